#include "platform/wzc/wzc.h"

#include "platform/crypto/sha1.h"
#include "platform/devices/device.h"
#include "platform/wzc/controls.h"

namespace os::wzc {
namespace {

constexpr std::array<uint8_t, 13> kPattern{0xA7, 0x1C, 0xE3, 0x58, 0x9D, 0x36, 0xCB,
                                           0x70, 0x2F, 0xB4, 0x69, 0xD2, 0x8E};
constexpr size_t kPatternStride = 7;
constexpr uint32_t kPassPhraseRounds = 4096;

Status StatusOf(const ControlResult& result) { return result ? kOk : result.error; }

}  // namespace

Result<Context> QueryContext() {
  Context context;
  const ControlResult result = ControlDevice(kDevice, kControlQueryContext, {}, MutableBytesOf(context));
  if (!result) return result.error;
  return context;
}

Status SetContext(const Context& context) {
  return StatusOf(ControlDevice(kDevice, kControlSetContext, BytesOf(context)));
}

KeyMaterial EncodeKeyMaterial(KeyMaterial material) {
  for (size_t k = 0; k < material.size(); ++k) material[k] ^= kPattern[kPatternStride * k % kPattern.size()];
  return material;
}

void Password2Key(Network& network, std::string_view pass_phrase) {
  DeriveKey(TextBytes(pass_phrase), TextBytes(network.ssid.text()), kPassPhraseRounds, network.key_material);
  network.key_length = sizeof network.key_material;
}

// A copy of the list, whose records get their data tokens here.
Status SetPreferredList(std::u16string_view adapter,
                        std::vector<PreferredNetwork> networks,  // NOLINT(performance-unnecessary-value-param)
                        uint32_t& fields_set) {
  Buffer name = ByteWriter().Append(TextBytes(adapter)).Take();
  Loans loans;
  ByteWriter request;
  request.Write(ListHeader{static_cast<uint32_t>(networks.size()), loans.Lend(name)});
  for (auto& [record, data] : networks) {
    record.eapol.data_size = static_cast<uint32_t>(data.size());
    record.eapol.data_token = data.empty() ? 0 : loans.Lend(data);
    request.Write(record);
  }
  fields_set = 0;
  return StatusOf(ControlDevice(kDevice, kControlSetList, request.bytes(), MutableBytesOf(fields_set), loans));
}

std::vector<PreferredNetwork> QueryPreferredList(std::u16string_view adapter) {
  const Buffer stored = ReadValue(kListsKey, adapter).value_or({}).data;
  std::vector<PreferredNetwork> networks;
  for (ByteReader reader(stored); reader.remaining() != 0;) {
    const auto record = reader.Read<Network>();
    const Bytes data = reader.Take(record.eapol.data_size);
    if (reader.ok()) networks.push_back({record, Buffer(data.begin(), data.end())});
  }
  return networks;
}

}  // namespace os::wzc

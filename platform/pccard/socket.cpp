#include "platform/pccard/socket.h"

#include <array>

#include "platform/base/text.h"
#include "platform/ndis/bindings.h"
#include "platform/pccard/pcmcia.h"

namespace os::pccard {
namespace {

constexpr uint8_t kFunctionTuple = 0x21;
constexpr uint8_t kEndOfChain = 0xFF;
constexpr uint8_t kUnknownFunction = 0xFF;
constexpr size_t kLongestDeviceKey = 128;

struct Socket {
  CriticalSection section;  // guards the information
  Buffer information;
  std::shared_ptr<ndis::Adapter> adapter;
};

// Never destroyed: the adapter runs until the process ends.
Socket& TheSocket() {
  static auto* const socket = new Socket;
  return *socket;
}

void SetInformation(Bytes information) {
  const Lock lock(TheSocket().section);
  TheSocket().information.assign(information.begin(), information.end());
}

uint8_t CardFunction() {
  const std::optional<uint32_t> position = FindTuple(kFunctionTuple);
  const Buffer data = position ? TupleData(*position).value_or(Buffer()) : Buffer();
  return data.empty() ? kUnknownFunction : data.front();
}

// The device key that the detector names, if it accepts the card.
std::optional<std::u16string> Ask(const RegistryKey& detector) {
  const Result<Library> library = Library::Load(detector.ReadString(u"Dll").value_or(u""));
  if (!library) return std::nullopt;
  const auto detect = library->Find<DetectEntry>(ToUtf8(detector.ReadString(u"Entry").value_or(u"")).c_str());
  std::array<char16_t, kLongestDeviceKey> device_key{};
  if (!detect || !detect(kSocket, CardFunction(), device_key.data(), device_key.size())) return std::nullopt;
  return std::u16string(FieldText(device_key));
}

std::optional<std::u16string> Detect() {
  const Result<RegistryKey> detectors = RegistryKey::Open(LocalMachine(u"Drivers\\PCMCIA\\Detect"));
  if (!detectors) return std::nullopt;
  for (const std::u16string& name : detectors->SubkeyNames().value_or({})) {
    const Result<RegistryKey> detector = detectors->OpenSubkey(name);
    if (!detector) continue;
    if (std::optional<std::u16string> device_key = Ask(*detector)) return device_key;
  }
  return std::nullopt;
}

}  // namespace

void CardArrived(Bytes information) {
  SetInformation(information);
  const std::optional<std::u16string> device_key = Detect();
  if (!device_key) return;
  const Result<std::u16string> miniport = ReadString(LocalMachine(u"Drivers\\PCMCIA\\" + *device_key), u"Miniport");
  if (miniport) TheSocket().adapter = ndis::AddAdapter(*miniport, kCardInterrupt);
}

void CardLeft() {
  SetInformation({});
  if (const auto adapter = std::exchange(TheSocket().adapter, nullptr)) ndis::RemoveAdapter(adapter);
}

std::optional<uint32_t> FindTuple(uint8_t code) {
  const Lock lock(TheSocket().section);
  const Bytes information = TheSocket().information;
  for (ByteReader chain(information); chain.remaining() > 0; chain.Skip(chain.U8())) {
    const auto position = static_cast<uint32_t>(information.size() - chain.remaining());
    const uint8_t found = chain.U8();
    if (found == kEndOfChain) break;
    if (found == code) return position;
  }
  return std::nullopt;
}

std::optional<Buffer> TupleData(uint32_t position) {
  const Lock lock(TheSocket().section);
  ByteReader chain(TheSocket().information);
  chain.Skip(size_t{position} + 1);
  const Bytes data = chain.Take(chain.U8());
  if (!chain.ok()) return std::nullopt;
  return Buffer(data.begin(), data.end());
}

}  // namespace os::pccard

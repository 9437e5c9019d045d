// Any bytes as a scan reply, down to the commands built from it, and as the buffer of every request that has a reader.

#include "wlan/qm47bg/commands.h"
#include "wlan/qm47bg/requests.h"

namespace wlan {
namespace {

// Both merges go into one list, so the second runs against whatever the first left there, and each
// entry that remains then goes through the association and ad hoc join builders.
void AsScanReply(os::Bytes bytes) {
  const Message reply(os::Buffer(bytes.begin(), bytes.end()));
  BssList list;
  list.Merge(reply, 3, false);
  list.Merge(reply, 3, true);
  list.Report();
  for (const Bss& bss : list.entries()) {
    command::Associate({}, bss, true);
    command::Associate({.data_rate = 3}, bss, false);
    command::AdHocJoin(bss);
  }
}

// A reader that refuses the buffer leaves its value empty, and nothing is built from it.
void AsRequest(os::Buffer buffer) {
  ndis::Request request{.buffer = buffer};
  if (const auto ssid = ReadSsid(request).value)
    command::AdHocStart(OwnNetwork(*ssid, 1, 0, SecurityKind::kWep, command::OwnRates({})));
  if (const auto key = ReadWepKey(request).value) command::AddWepKey(*key, std::nullopt);
  if (const auto key = ReadKey(request).value) command::SetTkipKey(Code::kGroupKey, *key);
  if (const auto access = ReadEepromRequest(request).value) command::ToolCommand(Code::kEeprom, Action::kSet, *access);
  if (const auto raw = ReadRawCommand(request).value) ReplyCodeFor(raw->code());
  // Appending copies the whole result, so each byte that a reader claims to have found is in fact
  // read.
  for (const auto& reading : {ReadRequestElements(request), ReadTestIndication(request)}) {
    if (reading.value) os::ByteWriter().Append(*reading.value);
  }
}

}  // namespace
}  // namespace wlan

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  wlan::AsScanReply({data, size});
  // The request gets a buffer of its own, because requests are written to while the fuzzer's data
  // is const.
  wlan::AsRequest({data, data + size});
  return 0;
}

// Object push, in both directions.
#include <algorithm>

#include "outside/rt_api/rt_api.h"
#include "outside/rt_api/stack_link.h"
#include "platform/files/file_system.h"

using rxbt::Ask;

namespace {

constexpr size_t kPieceSize = 256 * 1024;

int32_t SendContents(int32_t connection, os::File& file) {
  os::Buffer piece(kPieceSize);
  while (true) {
    const auto size = file.Read(piece);
    if (!size) return kRxFileError;
    if (*size == 0) return Ask(rxbt::kEndObject, {.handle = connection}).result;
    const rxbt::Reply reply = Ask(rxbt::kWriteObject, {.handle = connection, .payload = {piece.data(), *size}});
    if (reply.result != kRxOk) return reply.result;
  }
}

int32_t ReceiveContents(os::MutableBytes contents) {
  for (uint32_t offset = 0; offset < contents.size(); offset += kPieceSize) {
    const os::MutableBytes piece = contents.subspan(offset, std::min(kPieceSize, contents.size() - offset));
    if (const int32_t result = Ask(rxbt::kReadObject, {.values = {offset}, .payload = piece}).result) return result;
  }
  return kRxOk;
}

}  // namespace

int32_t rx_obex_initialize() { return Ask(__func__).result; }
int32_t rx_obex_deinitialize() { return Ask(__func__).result; }

int32_t rx_obex_opp_default_add_sdp(const RxObexService* /*service*/) { return Ask(__func__).result; }
int32_t rx_obex_opp_default_del_sdp(const RxObexService* /*service*/) { return Ask(__func__).result; }

int32_t rx_obex_opp_default_service(const RxObexService* service, const char16_t* name, uint32_t size) {
  if (!service || !name) return kRxBadArgument;
  if (const int32_t result = Ask(__func__).result) return result;

  // The name is the peer's, and may be a path.
  const os::Path file_name = os::FileNameOf(name);
  if (file_name.empty() || os::Climbs(file_name)) return kRxBadArgument;
  const std::u16string path = os::JoinPath(os::FieldText(service->inbox), file_name);
  if (os::GetFileInfo(path)) return kRxFileError;

  os::Buffer contents(size);
  if (const int32_t result = ReceiveContents(contents)) return result;
  return os::ReplaceFile(path, contents) ? kRxOk : kRxFileError;
}

int32_t rx_obex_connect(int32_t* connection, const RxObexConnect* record) {
  if (!record || record->peer.kind != kRxRfcommAddress) return kRxBadArgument;
  return rxbt::AskValue(__func__, connection, {.values = {record->peer.target}, .address = record->peer.address});
}

int32_t rx_obex_disconnect(int32_t connection) { return Ask(__func__, {.handle = connection}).result; }

int32_t rx_obex_opp_object_push(int32_t connection, uint32_t type, const char16_t* path, uint32_t /*flags*/) {
  if (!path) return kRxBadArgument;
  auto file = os::File::Open(path, os::Access::kRead, os::Creation::kOpenExisting, os::Share::kRead);
  if (!file) return kRxFileError;
  const rxbt::Reply reply = Ask(__func__, {.handle = connection, .values = {type}, .text = os::FileNameOf(path)});
  return reply.result == kRxOk ? SendContents(connection, *file) : reply.result;
}

// Whole files as data blocks.
#include "filelink/nexorlib/compatible_link.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/files/file_system.h"

namespace nexor {
namespace {

// Frecv collects the file here, so the destination is touched only after the last block has
// arrived.
constexpr os::Path kIncomingFile = u"\\Temp\\#$%#$%#$%";
// Counted in multibyte characters' bytes. In Fsend2 the comma and the mode count too, which leaves
// 256 bytes for the path with a one-digit mode.
constexpr size_t kLongestPathText = 258;
// Any other mode appends.
constexpr int16_t kReplace = 0;
constexpr uint8_t kEndOfTransmission = 1;

}  // namespace

// A file of two and a half blocks goes out marked start, more and end. If one block holds
// everything, the end mark replaces the start mark.
bool CompatibleLink::Fsend(os::Path path) {
  return Call("Fsend", fmt::format("({})", os::ToMultibyte(path)), [&] {
    auto file = os::File::Open(path, os::Access::kRead, os::Creation::kOpenExisting, os::Share::kRead);
    const auto info = file ? file->Info() : file.error();
    if (!info) return Fail(VTX_ERR_FREAD, kReadingFile);

    // The value is the size of the whole file and stays the same in each block.
    DataTransmitHeader header{.code2 = static_cast<uint8_t>(BlockKind::kFileData),
                              .value = static_cast<uint32_t>(info->size)};
    std::array<uint8_t, DataTransmitBlock::kMostData> buffer;
    uint64_t left = info->size;
    // The test is at the bottom so that an empty file still sends one block, empty and marked as
    // the end.
    do {
      const auto part = os::MutableBytes(buffer).first(std::min<uint64_t>(left, buffer.size()));
      // A short read is an error as well, since the header has already given the full size.
      if (file->Read(part) != part.size()) return Fail(VTX_ERR_FREAD, kReadingFile);
      header.code3 = left == info->size ? kStartOfFile : kMoreOfFile;
      left -= part.size();
      if (left == 0) header.code3 = kEndOfFile;
      if (!SendBlock(header, {}, part)) return false;
    } while (left > 0);
    return true;
  });
}

bool CompatibleLink::Frecv(os::Path destination, int16_t mode) {
  return Call("Frecv", fmt::format("({},{})", os::ToMultibyte(destination), mode), [&] {
    // Removes the collected file on every way out. ReceiveFileData has closed it by then, as its
    // file object ends with that call.
    const os::ScopeExit clean_up([] { DeleteTemporaryFile(kIncomingFile); });
    if (!ReceiveFileData(kIncomingFile)) return false;
    const bool stored = mode == kReplace ? os::CopyFile(kIncomingFile, destination, os::IfExists::kOverwrite).ok()
                                         : AppendReceivedPart(kIncomingFile, destination);
    return stored || Fail(VTX_ERR_FWRITE, kWritingFile);
  });
}

bool CompatibleLink::ReceiveFileData(os::Path path) {
  auto file = os::File::Open(path, os::Access::kReadWrite, os::Creation::kCreateAlways, os::Share::kReadWrite);
  if (!file) return Fail(VTX_ERR_FWRITE, kWritingFile);
  return ReceiveBlocks([&](const DataTransmitBlock& block) {
    if (BlockKind{block.header.code2} != BlockKind::kFileData) return Taken::kRefused;
    // Written before the end marks are looked at, because the last block can carry data too.
    if (!file->Write(block.data)) {
      Fail(VTX_ERR_FWRITE, kWritingFile);
      return Taken::kRefused;
    }
    return block.header.code0 == kEndOfTransmission || block.header.code3 == kEndOfFile ? Taken::kLast : Taken::kMore;
  });
}

bool CompatibleLink::Fsend2(os::Path path, os::Path destination, int16_t mode) {
  const std::string announcement = fmt::format("{},{}", os::ToMultibyte(destination), mode);
  return Call("Fsend2", fmt::format("({},{})", os::ToMultibyte(path), announcement), [&] {
    if (announcement.size() > kLongestPathText) return Fail(VTX_ERR_PARAM, kSending);
    // The end code is 0 because the file's blocks follow. Frecv2 ends the transmission with its
    // request, as it goes on to receive.
    return SendMessage(BlockKind::kFileAnnouncement, "Fsend2", os::TextBytes(announcement), 0) && Fsend(path);
  });
}

bool CompatibleLink::Frecv2(os::Path destination, os::Path source, int16_t mode) {
  const std::string wanted = os::ToMultibyte(source);
  return Call("Frecv2", fmt::format("({},{},{})", os::ToMultibyte(destination), wanted, mode), [&] {
    if (wanted.size() > kLongestPathText) return Fail(VTX_ERR_PARAM, kSending);
    return SendMessage(BlockKind::kFileRequest, "Frecv2", os::TextBytes(wanted), kEndOfTransmission) &&
           Frecv(destination, mode) && Drecv();
  });
}

bool CompatibleLink::IdleFsend2() {
  return Call("IdleFsend2", {}, [this] {
    // The PC's message holds the path, so it must be received first. An empty message then closes
    // the transmission.
    return Drecv() && Fsend(message.WideCopy()) &&
           SendMessage(BlockKind::kMessage, "IdleFsend2", {}, kEndOfTransmission);
  });
}

bool CompatibleLink::IdleFrecv2() {
  return Call("IdleFrecv2", {}, [this] {
    // The PC sends the path, a comma and the mode's digit.
    constexpr size_t kModeSuffix = 2;
    if (!Drecv()) return false;
    const std::string_view order = message.text();
    // Two characters or fewer leave no path. From "\in\a.txt,0" the last two are cut off, and '0'
    // becomes mode 0, which replaces the file.
    if (order.size() <= kModeSuffix) return Fail(VTX_ERR_RECTYPE, kReceiving);
    return Frecv(os::FromMultibyte(order.substr(0, order.size() - kModeSuffix)),
                 static_cast<int16_t>(order.back() - '0'));
  });
}

}  // namespace nexor

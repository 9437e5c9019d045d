// Files in both directions.
#include <fmt/core.h>

#include <fstream>

#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "sim/pc/conversation.h"

namespace sim::pc {
namespace {

namespace fs = std::filesystem;

constexpr uint8_t kMoreBlocks = 0xF0;
constexpr uint8_t kLastBlock = 0xF1;
// The block number in front and the marker behind.
constexpr size_t kBlockFraming = 2;

}  // namespace

// Announces the number of files and their total size, then sends the files one after another. The
// terminal hears the path that `name` makes, while the blocks are read from the original one.
void Conversation::SendFiles(const std::vector<Entry>& files, bool overwrite, const Naming& name) {
  if (files.empty()) End(kNoSuchFile);
  uint32_t total = 0;
  for (const Entry& file : files) total += file.size;
  Ask('S', 't', os::ByteWriter().U16(static_cast<uint16_t>(files.size())).U32(total).U8(overwrite).bytes());
  for (const Entry& file : files) {
    Entry announced = file;
    announced.path = name(file.path);
    Ask('S', 'i', announced.Encode());
    SendBlocks('S', file);
    model_.Record(fmt::format("sent {}", os::ToUtf8(file.path)));
  }
}

void Conversation::SendBlocks(char letter, const Entry& file) {
  std::ifstream source(Locate(file.path), std::ios::binary);
  Frame block{true, letter, 'd'};
  size_t left = file.size;
  // The test for index 0 gives an empty file its one block, of a number and a marker only. With a
  // frame length of 4, a file of 5 bytes goes out as 2, 2 and 1.
  for (uint32_t index = 0; index == 0 || left > 0; ++index) {
    StrikeLineFaults(index);
    const size_t size = std::min(left, desk_.frame_length - kBlockFraming);
    left -= size;
    block.data.resize(size + kBlockFraming);
    if (!source.read(reinterpret_cast<char*>(&block.data[1]), static_cast<std::streamsize>(size))) End(kNoSuchFile);
    // The number is one byte, so block 256 carries 0 again. The fault adds one to it before the
    // sum is made, so the sum still fits.
    block.data.front() = static_cast<uint8_t>(index + desk_.Strikes(Fault::kWrongNumber, index));
    block.data.back() = left > 0 ? kMoreBlocks : kLastBlock;
    os::Buffer bytes = block.Encode();
    if (desk_.Strikes(Fault::kBadSum, index)) ++bytes.back();
    line_.SendBytes(bytes);
    // A frame from the terminal in the middle of a file is taken for an early answer. The rest is
    // not sent, and Expect below reads that frame.
    if (line_.FrameComing()) break;
  }
  Expect(false, letter, 'd');
}

void Conversation::ReceiveFiles(const Frame& announcement, const Naming& name) {
  os::ByteReader reader(announcement.data);
  const uint16_t count = reader.U16();
  reader.Skip(sizeof(uint32_t));
  const bool overwrite = reader.U8() == 1;
  Answer(announcement);
  for (uint16_t done = 0; done < count; ++done) {
    // After an early answer some blocks of the last file are still on their way.
    Frame request = Next();
    while (request.Is(true, 'S', 'd')) request = Next();
    if (!request.Is(true, 'S', 'i')) End(kOutOfOrder);

    Entry entry = Entry::Decode(request.data);
    entry.path = name(entry.path);
    const auto old = drive_.Describe(entry.path);
    // Checked before ReceiveFile answers the request, so a protected file is refused before its
    // data is asked for.
    if (old && (old->attributes & kReadOnly) != 0 && !overwrite) End(kProtected);
    ReceiveFile(request, entry);
    model_.Record(fmt::format("received {}", os::ToUtf8(entry.path)));
  }
}

void Conversation::ReceiveFile(const Frame& request, const Entry& entry) {
  const HostPath place = Locate(entry.path);
  std::error_code error;
  // For a folder entry this is all the work; for a file it makes the missing folders above it. The
  // answer waits until that has succeeded.
  fs::create_directories((entry.attributes & kFolder) != 0 ? place : place.parent_path(), error);
  if (error) End(kCannotWrite);
  Answer(request);
  if ((entry.attributes & kFolder) != 0) return;

  // The data goes to a draft beside the target, and the rename puts it in place in one step. A
  // transfer that breaks off leaves an older file as it was.
  const HostPath draft = Locate(entry.path + u".part");
  const os::ScopeExit clean_up([&] { fs::remove(draft, error); });
  {
    // Declared before the stream, which still uses the buffer while it closes. The inner scope
    // closes the stream before the rename.
    std::vector<char> buffer(64 * 1024);
    std::ofstream file;
    file.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    file.open(draft, std::ios::binary);
    ReceiveBlocks('S', file);
  }
  fs::rename(draft, place, error);
  if (error || !drive_.Stamp(place, entry)) End(kCannotWrite);
  Answer({true, 'S', 'd'});
}

void Conversation::ReceiveBlocks(char letter, std::ostream& file) {
  for (uint32_t index = 0;; ++index) {
    const os::Buffer block = Expect(true, letter, 'd').data;
    // Compared as one byte, since the sender's number wraps after 255. The size test comes first,
    // because the front, the back and the length below rely on two bytes being there.
    if (block.size() < kBlockFraming || block.front() != static_cast<uint8_t>(index)) End(kWrongBlock);
    StrikeLineFaults(index);
    file.write(reinterpret_cast<const char*>(&block[1]), static_cast<std::streamsize>(block.size() - kBlockFraming));
    if (block.back() != kMoreBlocks || desk_.Strikes(Fault::kEarlyAnswer, index)) break;
  }
  // A failed write leaves the stream in a failed state, so this one test covers all the blocks.
  if (!file.flush()) End(kCannotWrite);
}

}  // namespace sim::pc

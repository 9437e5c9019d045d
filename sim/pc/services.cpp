// What the PC does for the terminal.
#include <fmt/core.h>

#include <fstream>
#include <sstream>

#include "platform/base/text.h"
#include "sim/pc/conversation.h"

namespace sim::pc {
namespace {

namespace fs = std::filesystem;

constexpr uint16_t kSessionId = 0x2A;
// The length of the answer that says a listing has no more files.
constexpr size_t kEmptyListing = 25;
constexpr size_t kDataNameField = 26;

std::u16string TextOf(os::Bytes bytes) { return os::FromMultibyte(os::FieldText(os::AsText(bytes))); }

std::vector<std::u16string> ItemsOf(os::Bytes bytes) {
  // The added separator lets the last item be cut off like the others: "a::b" gives "a" and "b".
  // An empty text gives one empty item, so the list is never empty.
  const std::u16string list = TextOf(bytes) + u"::";
  std::vector<std::u16string> items;
  for (size_t start = 0, end = 0; (end = list.find(u"::", start)) != list.npos; start = end + 2) {
    items.push_back(list.substr(start, end - start));
  }
  return items;
}

std::u16string AsItIs(std::u16string_view path) { return std::u16string(path); }

}  // namespace

// Answers one request that the terminal makes, chosen by its letter; the subcode is left to the
// method, except for 'S', where only the announcement of a transfer may open one.
void Conversation::Serve(const Frame& request) {
  if (!request.is_request) End(kOutOfOrder);
  switch (request.letter) {
    case 'S':
      // What is left of a file that was answered early.
      if (request.subcode == 'd') return;
      if (request.subcode != 't') End(kOutOfOrder);
      return ReceiveFiles(request, AsItIs);
    case 'R': return ServeList(request);
    case 'A': return ServeAppend(request);
    case 'D': return ServeDelete(request);
    case 'M': return ServeMove(request);
    case 'K': return ServeMakeFolder(request);
    case 'V': return ServeFileInfo(request);
    case 'U': return ServeSetFileInfo(request);
    case 'C': return ServeDiskInfo(request);
    case 'J': return ServeReadClock(request);
    case 'T': return ServeSetClock(request);
    case 'X': return ServeIdentification(request);
    case 'Z': return ServeData(request);
    case 'I':
    case 'P':
    case 'G': return ServeNotice(request);
    default: End(kUnknownFrame);
  }
}

// All the items are looked up before the first file goes out, so a pattern that fits nothing ends
// the request with nothing sent. A file that two items fit is sent twice.
void Conversation::ServeList(const Frame& request) {
  std::vector<Entry> files;
  for (const std::u16string& item : ItemsOf(request.data)) {
    const auto found = drive_.Find(item, request.subcode == 'w');
    if (found.empty()) End(kNoSuchFile);
    files.insert(files.end(), found.begin(), found.end());
  }
  SendFiles(files, /*overwrite=*/false, AsItIs);
}

void Conversation::ServeAppend(const Frame& request) {
  const std::u16string path = Entry::Decode(request.data).path;
  const HostPath place = Locate(path);
  if (const auto old = drive_.Describe(path); old && (old->attributes & kReadOnly) != 0) End(kProtected);
  Answer(request);
  // The blocks gather in memory and the file is opened only after the last of them, so a transfer
  // that breaks off adds nothing to it. A file that does not exist yet is created.
  std::ostringstream part;
  ReceiveBlocks('A', part);
  // Flushed within the test, so that a full disk is noticed before the terminal gets its answer.
  if (!(std::ofstream(place, std::ios::binary | std::ios::app) << part.view() << std::flush)) End(kCannotWrite);
  Answer({true, 'A', 'd'});
}

void Conversation::ServeDelete(const Frame& request) {
  // The two lowest bits of the character are flags: '2', which is 0x32, reaches into subfolders
  // but spares read-only files.
  const bool forced = (request.subcode & 1) != 0;
  const bool subfolders = (request.subcode & 2) != 0;
  os::ByteReader reader(request.data);
  const uint16_t count = reader.U16();
  const auto items = ItemsOf(reader.TakeRest());
  // The frame states how many items it holds. A list that does not split into that many is refused
  // before anything is deleted.
  if (count != items.size()) End(kBadPath);
  for (const std::u16string& item : items) {
    const auto files = drive_.Find(item, subfolders);
    std::error_code error;
    // Find returns files only, so an item that fits none may be a folder. The host removes it only
    // if it is empty.
    if (files.empty() && !fs::remove(Locate(item), error)) End(kNoSuchFile);
    for (const Entry& file : files) {
      // Files go one by one, so those deleted before a protected one stay deleted.
      if (((file.attributes & kReadOnly) != 0 && !forced) || !fs::remove(Locate(file.path), error)) End(kProtected);
    }
  }
  Answer(request);
}

void Conversation::ServeMove(const Frame& request) {
  const auto paths = ItemsOf(request.data);
  if (paths.size() != 2) End(kBadPath);
  if (!drive_.Describe(paths[0])) End(kNoSuchFile);
  const HostPath destination = Locate(paths[1]);
  std::error_code error;
  fs::create_directories(destination.parent_path(), error);
  // Sets the error anew, so only the rename decides. If the folder above could not be made, the
  // rename fails as well.
  fs::rename(Locate(paths[0]), destination, error);
  if (error) End(kCannotWrite);
  Answer(request);
}

void Conversation::ServeMakeFolder(const Frame& request) {
  const Entry folder = Entry::Decode(request.data);
  if ((folder.attributes & kFolder) == 0) End(kBadPath);
  std::error_code error;
  // A folder that is already there is no error, so asking twice gets the same answer.
  fs::create_directories(Locate(folder.path), error);
  if (error) End(kCannotWrite);
  Answer(request);
}

// Subcode 'f' starts a listing and any other goes on with it, one entry for each request. The rest
// stays in listing_ in between: three files take four requests, the last of which gets the empty
// answer.
void Conversation::ServeFileInfo(const Frame& request) {
  if (request.subcode == 'f') {
    const auto files = drive_.Find(TextOf(request.data), /*subfolders=*/false);
    listing_.assign(files.begin(), files.end());
  }
  if (listing_.empty()) return Answer(request, os::Buffer(kEmptyListing));
  Answer(request, listing_.front().Encode());
  listing_.pop_front();
}

void Conversation::ServeSetFileInfo(const Frame& request) {
  const Entry entry = Entry::Decode(request.data);
  if (!drive_.Describe(entry.path)) End(kNoSuchFile);
  // Only the time and the attributes are applied; the size in the entry is ignored.
  if (!drive_.Stamp(Locate(entry.path), entry)) End(kCannotWrite);
  Answer(request);
}

void Conversation::ServeDiskInfo(const Frame& request) {
  constexpr uint8_t kNoSuchDrive = 2;
  // The answer has 32 bits for a size, so a larger disk is reported as 4294967295 bytes and does
  // not wrap to a small number.
  const auto capped = [](uintmax_t bytes) { return static_cast<uint32_t>(std::min<uintmax_t>(bytes, UINT32_MAX)); };
  std::error_code error;
  const fs::space_info space = fs::space(drive_.root(), error);
  // Another drive, or a folder whose space cannot be read, gets an answer with a code, and the
  // conversation goes on.
  if (error || !os::EqualsNoCase(os::AsText(request.data), "C")) {
    return Answer(request, os::ByteWriter().U32(0).U32(0).U8(kNoSuchDrive).bytes());
  }
  Answer(request, os::ByteWriter().U32(capped(space.capacity)).U32(capped(space.available)).U8(0).bytes());
}

void Conversation::ServeReadClock(const Frame& request) {
  Answer(request, TimeBytes(os::ToCalendar({os::ToLocal(os::SystemTime()).steps + desk_.clock_offset})));
}

void Conversation::ServeSetClock(const Frame& request) {
  os::ByteReader reader(request.data);
  const os::CalendarTime time = ReadTime(reader);
  const auto wanted = os::ToFileTime(time);
  if (!wanted) End(kBadPath);
  // The host's clock is left alone. Set to 12:00 when it is 10:00, the PC keeps an offset of two
  // hours, and at 10:05 ServeReadClock gives 12:05.
  desk_.clock_offset = wanted->steps - os::ToLocal(os::SystemTime()).steps;
  model_.Record("clock set to " + TimeText(time));
  Answer(request);
}

os::Buffer Conversation::Identification() {
  return os::ByteWriter().U16(kSessionId).Append(os::TextBytes("1PC1WSimulated PC    ")).Take();
}

void Conversation::ServeIdentification(const Frame& request) {
  // The planned fault is used up by this, so the next request is answered.
  if (desk_.Strikes(Fault::kDeafOnce, Desk::kAtStart)) return;
  os::Buffer answer = Frame{false, request.letter, request.subcode, Identification()}.Encode();
  // Changed after encoding, so the sum no longer fits the bytes before it.
  if (desk_.Strikes(Fault::kGarbledId, Desk::kAtStart)) ++answer.back();
  line_.SendBytes(answer);
}

void Conversation::ServeData(const Frame& request) {
  // The fields are read in the order of the frame: 3 + 4 + 1 + 26 bytes, and from the 35th byte on
  // the data itself.
  os::ByteReader reader(request.data);
  const auto codes = reader.Read<std::array<uint8_t, 3>>();
  const uint32_t value = reader.U32();
  const uint8_t last_code = reader.U8();
  const std::u16string name = TextOf(reader.Take(kDataNameField));
  // Recorded before TakeRest empties the reader, as the size is what remains in it.
  model_.Record(fmt::format("data \"{}\" codes {} {} {} {} value {} size {}", os::ToUtf8(name), codes[0], codes[1],
                            codes[2], last_code, value, reader.remaining()));
  desk_.KeepData(reader.TakeRest());
  Answer(request);
}

void Conversation::ServeNotice(const Frame& request) {
  const std::string text = os::ToUtf8(TextOf(request.data));
  // An idle notice gives the PC the turn and gets no answer here; the other two take the turn away
  // and are answered.
  my_turn_ = request.letter == 'I';
  model_.Record(request.letter == 'G' ? "beep" : fmt::format("{} \"{}\"", my_turn_ ? "idle" : "message", text));
  if (!my_turn_) Answer(request);
}

}  // namespace sim::pc

// What the PC asks of the terminal. Answers go into the history.
#include <fmt/core.h>

#include <cstdio>
#include <fstream>

#include "platform/base/text.h"
#include "sim/pc/conversation.h"

namespace sim::pc {
namespace {

using Words = board::Arguments;

std::u16string Wide(const Words& words, size_t index) { return os::ToWide(words.Text(index)); }

// The text goes out in the multibyte encoding, not in UTF-8, and with a closing zero.
os::Buffer FrameText(std::string_view utf8) {
  return os::ByteWriter().Append(os::TextBytes(os::ToMultibyte(os::ToWide(utf8)))).U8(0).Take();
}

// The search starts at `first` so that a path or name that happens to read "tree" is not taken for
// the option.
bool HasOption(const Words& words, size_t first, std::string_view option) {
  for (size_t index = first; index < words.size(); ++index) {
    if (words.Text(index) == option) return true;
  }
  return false;
}

// Not checked for range, so that a terminal can be sent a bad one; but nothing may follow it.
os::CalendarTime ParseTime(const std::string& text) {
  os::CalendarTime time;
  int length = 0;
  // %n stores how many characters were used and is not among the six that sscanf counts.
  // "2024-05-06T12:34:56Z" fills all six fields but uses 19 of 20 characters, so it is refused. If
  // a field is missing, the count of fields already fails.
  if (std::sscanf(text.c_str(), "%hu-%hu-%huT%hu:%hu:%hu%n", &time.year, &time.month, &time.day, &time.hour,
                  &time.minute, &time.second, &length) != 6 ||
      static_cast<size_t>(length) != text.size()) {
    throw board::Refusal{"a time is written as 2024-05-06T12:34:56"};
  }
  return time;
}

// The words from `first` on are among `options`.
void CheckOptions(const Words& words, size_t first, std::initializer_list<std::string_view> options) {
  // Choice is called only for its refusal of a word outside the list; its result is not needed.
  for (size_t index = first; index < words.size(); ++index) words.Choice(index, options);
}

// The index of the first option must agree with the usage in Commands() and with the HasOption
// calls of the matching handler: 2 after two fixed words, 1 after one.
void CheckSend(const Words& words) { CheckOptions(words, 2, {"tree", "force"}); }
void CheckFetch(const Words& words) { CheckOptions(words, 2, {"tree"}); }
void CheckDelete(const Words& words) { CheckOptions(words, 1, {"tree", "force"}); }

// The values are thrown away; DoTouch parses the same words again when it runs.
void CheckTouch(const Words& words) {
  ParseTime(words.Text(1));
  words.Number(2);
}

void CheckClock(const Words& words) {
  // Without a word the command reads the terminal's clock, so there is nothing to check.
  if (words.size() > 0) ParseTime(words.Text(0));
}

void CheckData(const Words& words) {
  // NAME and TEXT may be anything; the numbers begin at word 2.
  for (size_t index = 2; index < words.size(); ++index) words.Number(index);
}

void CheckFrame(const Words& words) {
  words.Choice(0, {"answer", "request"});
  if (words.size() > 3) words.Hex(3);
}

void CheckBytes(const Words& words) { words.Hex(0); }

void CheckEnd(const Words& words) {
  if (words.size() > 0) words.Number(0);
}

}  // namespace

std::span<const Conversation::CommandRow> Conversation::Commands() {
  // Static, so that the returned span and the row pointers from FindCommand stay valid. A command
  // is added by its row alone: the first word of the usage is its name, and the check may be left
  // out.
  static constexpr CommandRow kCommands[] = {
      {"send PATTERN TERMINAL-FOLDER [tree] [force]", 2, 4, &Conversation::DoSend, CheckSend},
      {"fetch LIST FOLDER [tree]", 2, 3, &Conversation::DoFetch, CheckFetch},
      {"append FILE TERMINAL-FILE", 2, 2, &Conversation::DoAppend},
      {"delete LIST [tree] [force]", 1, 3, &Conversation::DoDelete, CheckDelete},
      {"move FROM TO", 2, 2, &Conversation::DoMove},
      {"mkdir PATH", 1, 1, &Conversation::DoMakeFolder},
      {"list PATTERN", 1, 1, &Conversation::DoList},
      {"touch PATH TIME ATTRIBUTES", 3, 3, &Conversation::DoTouch, CheckTouch},
      {"disk LETTER", 1, 1, &Conversation::DoDisk},
      {"clock [TIME]", 0, 1, &Conversation::DoClock, CheckClock},
      {"message TEXT", 1, 1, &Conversation::DoMessage},
      {"beep", 0, 0, &Conversation::DoBeep},
      {"identify", 0, 0, &Conversation::DoIdentify},
      {"data NAME TEXT [CODE0 CODE2 CODE3 VALUE]", 2, 6, &Conversation::DoData, CheckData},
      {"yield", 0, 0, &Conversation::DoYield},
      {"idle [TEXT]", 0, 1, &Conversation::DoIdle},
      {"frame request|answer LETTER SUBCODE [HEX]", 3, 4, &Conversation::DoFrame, CheckFrame},
      {"bytes HEX", 1, 1, &Conversation::DoBytes, CheckBytes},
      {"drop", 0, 0, &Conversation::DoDrop},
      {"end [STATUS]", 0, 1, &Conversation::DoEnd, CheckEnd},
  };
  return kCommands;
}

const Conversation::CommandRow* Conversation::FindCommand(std::string_view name) {
  for (const CommandRow& row : Commands()) {
    // For a usage of one word, such as "beep", find gives npos and substr keeps the whole text.
    if (row.usage.substr(0, row.usage.find(' ')) == name) return &row;
  }
  return nullptr;
}

void Conversation::RunCommand(const Desk::Command& command) {
  // The name must be one that FindCommand knows, as the result is used at once. The handler gets
  // the words after the name, so its word 0 is the first argument.
  const CommandRow& row = *FindCommand(command.front());
  (this->*row.run)(Words(std::span(command).subspan(1), row.usage, {}));
}

void Conversation::DoSend(const Words& words) {
  const std::u16string pattern = Wide(words, 0);
  // The part of each path after the pattern's directory is appended to TERMINAL-FOLDER, so files
  // found in subfolders keep them. No separator is put in between.
  SendFiles(drive_.Find(pattern, HasOption(words, 2, "tree")), HasOption(words, 2, "force"),
            [&](std::u16string_view path) { return Wide(words, 1).append(path.substr(DirectoryOf(pattern).size())); });
}

// The files keep their terminal folders below FOLDER.
void Conversation::DoFetch(const Words& words) {
  os::Buffer list = FrameText(words.Text(0));
  // A second zero after the one from FrameText closes the list.
  list.push_back(0);
  // Sent without Ask, because the terminal does not reply with an 'R' answer but with a request of
  // its own, 'S' with 't'.
  line_.Send({true, 'R', HasOption(words, 2, "tree") ? 'w' : 'r', list});
  ReceiveFiles(Expect(true, 'S', 't'), [&](std::u16string_view path) {
    if (!path.starts_with(u"C:\\")) End(kBadPath);
    // Dropping the three characters of "C:\" turns "C:\data\a.txt" with the folder "in\" into
    // "in\data\a.txt". FOLDER is joined as it stands.
    return Wide(words, 1).append(path.substr(3));
  });
}

void Conversation::DoAppend(const Words& words) {
  const auto file = drive_.Describe(Wide(words, 0));
  // Looked up first, so that a missing file ends the session before the terminal is asked to
  // append. End does not return, so the file can be used below.
  if (!file) End(kNoSuchFile);
  Ask('A', 'i', Entry{file->size, file->time, file->attributes, Wide(words, 1)}.Encode());
  SendBlocks('A', *file);
}

void Conversation::DoDelete(const Words& words) {
  const std::string& list = words.Text(0);
  uint16_t count = 1;
  // One more than the number of separators: "a::b::c" gives 3.
  for (size_t at = list.find("::"); at != list.npos; at = list.find("::", at + 2)) ++count;
  // Force is bit 0 and tree is bit 1, so both give 3. The flags travel as the subcode, which is
  // why Ask expects 0 in the answer to a 'D'.
  const int flags = (HasOption(words, 1, "force") ? 1 : 0) | (HasOption(words, 1, "tree") ? 2 : 0);
  Ask('D', static_cast<char>(flags), os::ByteWriter().U16(count).Append(FrameText(list)).bytes());
}

void Conversation::DoMove(const Words& words) { Ask('M', 0, FrameText(words.Text(0) + "::" + words.Text(1))); }

void Conversation::DoMakeFolder(const Words& words) {
  Ask('K', 0, Entry{.time = os::LocalTime(), .attributes = kFolder, .path = Wide(words, 0)}.Encode());
}

void Conversation::DoList(const Words& words) {
  // The first request has the subcode 'f' and the later ones 'n', each with the same pattern. An
  // answer with an empty path ends the list and is not recorded.
  for (char which = 'f';; which = 'n') {
    const Entry entry = Entry::Decode(Ask('V', which, FrameText(words.Text(0))).data);
    if (entry.path.empty()) return;
    model_.Record(fmt::format("file {} {} {} 0x{:02X}", os::ToUtf8(entry.path), entry.size, TimeText(entry.time),
                              entry.attributes));
  }
}

void Conversation::DoTouch(const Words& words) {
  Ask('U', 0, Entry{0, ParseTime(words.Text(1)), static_cast<uint8_t>(words.Number(2)), Wide(words, 0)}.Encode());
}

void Conversation::DoDisk(const Words& words) {
  const Frame answer = Ask('C', 0, os::TextBytes(words.Text(0)));
  os::ByteReader reader(answer.data);
  // Read before the call below, because the order in which a call's arguments are evaluated is not
  // fixed and the status byte follows the two sizes.
  const auto sizes = reader.Read<std::array<uint32_t, 2>>();
  model_.Record(fmt::format("disk {} status {} total {} free {}", words.Text(0), reader.U8(), sizes[0], sizes[1]));
}

void Conversation::DoClock(const Words& words) {
  if (words.size() > 0) {
    Ask('T', 0, TimeBytes(ParseTime(words.Text(0))));
    return;
  }
  const Frame answer = Ask('J', 0, {});
  os::ByteReader reader(answer.data);
  model_.Record("terminal's clock " + TimeText(ReadTime(reader)));
}

void Conversation::DoMessage(const Words& words) { Ask('P', 0, FrameText(words.Text(0))); }
void Conversation::DoBeep(const Words& /*words*/) { Ask('G', 0, {}); }

void Conversation::DoIdentify(const Words& /*words*/) {
  const Frame answer = Ask('X', 'x', Identification());
  os::ByteReader reader(answer.data);
  // The text begins after the first two bytes of the answer.
  reader.Skip(sizeof(uint16_t));
  model_.Record(fmt::format("terminal is {}", os::AsText(reader.TakeRest())));
}

// Unless the words say otherwise it is a whole message, and the PC's last for now.
void Conversation::DoData(const Words& words) {
  constexpr size_t kNameField = 26;
  const std::string text = os::ToMultibyte(Wide(words, 1));
  const auto number = [&](size_t index, size_t usual) { return index < words.size() ? words.Number(index) : usual; };
  os::ByteWriter block;
  // The order differs from the usage: VALUE, word 5, is written before CODE3, word 4, and the
  // second byte is fixed at 1. With NAME and "hello" alone the block starts 1, 1, 1, then 5 as 32
  // bits, then 3. The usual VALUE is the length after conversion to multibyte.
  block.U8(number(2, 1)).U8(1).U8(number(3, 1)).U32(number(5, text.size())).U8(number(4, 3));
  Ask('Z', 0, block.Field(os::TextBytes(words.Text(0)), kNameField).Append(os::TextBytes(text)).bytes());
}

// The commands that follow wait for the terminal's next idle notice.
void Conversation::DoYield(const Words& /*words*/) { my_turn_ = false; }

void Conversation::DoIdle(const Words& words) {
  const os::Bytes text = words.size() > 0 ? os::TextBytes(words.Text(0)) : os::Bytes();
  // An empty TEXT counts as none and gives subcode 0. No answer is awaited; the turn simply passes
  // to the terminal.
  line_.Send({true, 'I', text.empty() ? '\0' : 's', {text.begin(), text.end()}});
  my_turn_ = false;
}

// Whatever frame the terminal sends next counts as the answer.
void Conversation::DoFrame(const Words& words) {
  // A subcode that parses as a number is taken as its value, so "7" means 7 and not the character
  // '7'. Anything else gives its first character.
  const auto subcode = os::ParseNumber(words.Text(2));
  line_.Send({words.Choice(0, {"answer", "request"}) == 1, words.Text(1)[0],
              subcode ? static_cast<char>(*subcode) : words.Text(2)[0],
              words.size() > 3 ? words.Hex(3) : os::Buffer()});
  // The frame is dropped unseen, except that an 'E' request still ends the session through Next.
  Next();
}

void Conversation::DoBytes(const Words& words) { line_.SendBytes(words.Hex(0)); }
// Leaves through Run, which returns this text as the session's result; the terminal is sent no 'E'
// frame.
void Conversation::DoDrop(const Words& /*words*/) { throw HangUp{"disconnected"}; }
void Conversation::DoEnd(const Words& words) { End(words.size() > 0 ? words.Number(0) : kNormalEnd); }

}  // namespace sim::pc

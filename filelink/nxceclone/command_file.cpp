/*
 * Reads a command file and sends the files that its lines name over the link. RunCommandFile cuts
 * the text into lines, ParseSendLine turns each into a source, a destination and an overwrite
 * flag, and Send looks the source up and passes it to the engine. Lines without a send option are
 * skipped, and a failure leaves its reason in the link's status.
 */
#include "filelink/nxceclone/command_file.h"

#include <algorithm>

#include "filelink/engine/paths.h"
#include "platform/base/text.h"
#include "platform/files/file_system.h"

namespace nexor {
namespace {

constexpr size_t kLongestLine = 2047;

struct Word {
  std::string text;
  bool is_option = false;
};

// Blanks end a word, and a slash starts an option, whose text leaves the slash out. Quotes keep
// blanks and slashes in a word and are dropped themselves. So /SO "\My Documents\a.txt"
// \Backup\a.txt gives the option SO and two plain words.
std::vector<Word> SplitWords(std::string_view line) {
  std::vector<Word> words;
  bool in_word = false;
  bool in_quotes = false;
  for (size_t at = 0; at < line.size(); ++at) {
    const char c = line[at] == '\t' ? ' ' : line[at];
    // Comes before the test for a single slash, which would otherwise take a comment for two
    // options.
    if (!in_quotes && line.substr(at, 2) == "//") break;
    if (!in_quotes && (c == ' ' || c == '/')) {
      in_word = c == '/';
      if (in_word) words.push_back({.is_option = true});
      continue;
    }
    // A quote opens a word too, so "" yields an empty operand instead of none.
    if (!std::exchange(in_word, true)) words.emplace_back();
    if (c == '"') {
      in_quotes = !in_quotes;
    } else {
      words.back().text += c;
    }
  }
  return words;
}

bool FailToRead(StatusRegister& status, os::Error error) {
  const bool missing = error == os::Error::kFileNotFound || error == os::Error::kPathNotFound;
  return missing ? status.Fail(status::kFileNotFound) : status.FailOnFile(FileError::kRead, error);
}

bool Send(LinkSession& link, const SendLine& line) {
  const auto path = ToWide(line.source);
  // A path that is empty or cannot be converted is reported like a missing file.
  const auto source = path && !path->empty() ? os::GetFileInfo(*path) : os::Error::kFileNotFound;
  if (!source) return FailToRead(link.status(), source.error());
  LinkFileInfo info = LinkFileInfo::Of(*source, line.destination);
  // Rounds down to an even second: 37 becomes 36.
  info.time.second -= info.time.second % 2;

  LinkEngine& engine = link.engine();
  // The order is the transfer, then the item, then its contents; the first failure stops the rest.
  // A folder has no contents to send.
  return engine.LinkSendInfo(TransferInfo{1, info.size, line.overwrite}) && engine.LinkSendInfo(info) &&
         (info.is_folder() || engine.LinkSendFile(line.source));
}

}  // namespace

std::optional<SendLine> ParseSendLine(std::string_view line) {
  const std::vector<Word> words = SplitWords(line);
  const auto option = std::ranges::find_if(words, &Word::is_option);
  if (option == words.end()) return std::nullopt;
  const std::string letters = os::ToUpper(option->text);
  if (!letters.starts_with('S')) return std::nullopt;
  // The first operand is the source and the last one the destination, so any between them are
  // ignored. A lone operand leaves the destination empty.
  const auto operands = std::span(option + 1, words.end());
  return SendLine{.source = operands.empty() ? "" : operands.front().text,
                  .destination = operands.size() < 2 ? "" : operands.back().text,
                  .overwrite = letters.find('O') != letters.npos};
}

bool RunCommandFile(LinkSession& link, const std::string& path) {
  const auto contents = path.empty() ? os::Error::kFileNotFound : os::ReadFile(os::FromMultibyte(path));
  if (!contents) return FailToRead(link.status(), contents.error());
  std::string text(TextIn(*contents));
  // Lines may end in CR, LF or both. The empty line that CR LF leaves between them holds no option
  // and is skipped.
  std::ranges::replace(text, '\r', '\n');
  return std::ranges::all_of(os::Split(text, '\n'), [&](std::string_view line) {
    // Checked before parsing, so even a comment of 2048 bytes ends the run.
    if (line.size() > kLongestLine) return link.status().Fail(status::kBadParameter);
    const auto send = ParseSendLine(line);
    return !send || Send(link, *send);
  });
}

}  // namespace nexor

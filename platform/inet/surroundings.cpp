#include "platform/inet/surroundings.h"

#include <arpa/inet.h>
#include <fmt/format.h>

#include <algorithm>

#include "platform/base/text.h"
#include "platform/net/host_side.h"
#include "platform/posix/unit.h"

namespace posix {
namespace {

// A line is the key and the row's texts, with tabs between them.
bool HasKey(std::string_view line, std::string_view key) {
  return !line.empty() && os::EqualsNoCase(line.substr(0, line.find('\t')), key);
}

bool HoldsSeparator(std::string_view text) { return text.find_first_of("\t\n") != text.npos; }

}  // namespace

bool IsDottedAddress(std::string_view text) {
  in_addr address{};
  return inet_pton(AF_INET, std::string(text).c_str(), &address) == 1;
}

std::optional<SurroundingsTable::Row> SurroundingsTable::Find(std::string_view key) const {
  const std::string text = ReadHostText(HostPath());
  for (const std::string_view line : os::Split(text, '\n')) {
    if (!HasKey(line, key)) continue;
    const auto fields = os::Split(line, '\t');
    return Row(fields.begin() + 1, fields.end());
  }
  return std::nullopt;
}

os::Status SurroundingsTable::Set(std::string_view key, const std::optional<Row>& row) const {
  const auto before = ReadHostTextToChange(HostPath());
  if (!before) return before.error();
  std::string after;
  for (const std::string_view line : os::Split(*before, '\n')) {
    if (!line.empty() && !HasKey(line, key)) after += fmt::format("{}\n", line);
  }
  if (row) {
    Row fields = *row;
    fields.emplace(fields.begin(), key);
    if (std::ranges::any_of(fields, HoldsSeparator)) return os::Error::kInvalidParameter;
    after += fmt::format("{}\n", fmt::join(fields, "\t"));
  }
  return ReplaceHostText(HostPath(), after);
}

std::string SurroundingsTable::HostPath() const { return fmt::format("{}/{}", UnitFolder(), file_name_); }

}  // namespace posix

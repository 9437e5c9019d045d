/*
 * Redirects network endpoints by a small text file in the unit's folder, and reads and replaces
 * such files. A lookup parses the file anew, so a changed mapping counts from the next lookup on.
 * A change reads the file, edits the list and writes it back whole; nothing here locks the file
 * between those steps.
 */
#include "platform/net/host_side.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/base/text.h"
#include "platform/posix/unit.h"

namespace posix {
namespace {

// One mapping a line: "FROM TO".
std::string MapFile() { return UnitFolder() + "/net-map"; }

bool SameEndpoint(const Endpoint& a, const Endpoint& b) { return a.port == b.port && os::EqualsNoCase(a.host, b.host); }

std::vector<NetMapping> ParseMappings(std::string_view text) {
  std::vector<NetMapping> mappings;
  for (const std::string_view line : os::Split(text, '\n')) {
    const auto words = os::Split(line, ' ');
    if (words.size() != 2) continue;
    const auto from = Endpoint::Parse(words[0]);
    const auto to = Endpoint::Parse(words[1]);
    if (from && to) mappings.push_back({*from, *to});
  }
  return mappings;
}

}  // namespace

std::optional<Endpoint> Endpoint::Parse(std::string_view text) {
  const auto parts = os::Split(text, ':');
  // More than one colon is refused, and so are blanks and line breaks, which separate entries in
  // the map file.
  if (parts.size() != 2 || parts[0].empty() || text.find_first_of(" \n") != text.npos) return std::nullopt;
  const auto port = os::ParseNumber(parts[1]);
  // The range is checked before the cast, which would turn 65537 into port 1.
  if (!port || *port < 0 || *port > UINT16_MAX) return std::nullopt;
  return Endpoint{std::string(parts[0]), static_cast<uint16_t>(*port)};
}

std::string Endpoint::Text() const { return fmt::format("{}:{}", host, port); }

Endpoint MappedEndpoint(const Endpoint& wanted) {
  for (const NetMapping& mapping : NetMappings()) {
    // The first match is final: with A to B and B to C, a connection to A goes to B.
    if (SameEndpoint(mapping.from, wanted)) return mapping.to;
  }
  return wanted;
}

std::vector<NetMapping> NetMappings() { return ParseMappings(ReadHostText(MapFile())); }

os::Status SetNetMapping(const Endpoint& from, const std::optional<Endpoint>& to) {
  const auto stored = ReadHostTextToChange(MapFile());
  if (!stored) return stored.error();
  std::vector<NetMapping> mappings = ParseMappings(*stored);
  // Dropping the old entry first keeps one mapping for each source, and is all that a removal
  // needs.
  std::erase_if(mappings, [&](const NetMapping& mapping) { return SameEndpoint(mapping.from, from); });
  if (to) mappings.push_back({from, *to});
  std::string text;
  for (const NetMapping& mapping : mappings) text += fmt::format("{} {}\n", mapping.from.Text(), mapping.to.Text());
  return ReplaceHostText(MapFile(), text);
}

std::string ReadHostText(const std::string& path) { return ReadHostTextToChange(path).value_or(std::string()); }

os::Result<std::string> ReadHostTextToChange(const std::string& path) {
  const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) {
    if (errno == ENOENT) return std::string();
    return os::Error::kReadFault;
  }
  const auto contents = ReadAll(file.get());
  if (!contents) return os::Error::kReadFault;
  return std::string(os::AsText(*contents));
}

os::Status ReplaceHostText(const std::string& path, std::string_view text) {
  // The thread's id keeps simultaneous writers off each other's draft. The draft lies beside its
  // target because rename works only within one file system, where it swaps the file in one step.
  const std::string draft = fmt::format("{}.{}", path, gettid());
  const Descriptor file(open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (file && WriteAll(file.get(), os::TextBytes(text)) && rename(draft.c_str(), path.c_str()) == 0) return os::kOk;
  unlink(draft.c_str());
  return os::Error::kWriteFault;
}

}  // namespace posix

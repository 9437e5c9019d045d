/*
 * Runs `handheld` against the terminal, turning a non-zero status into an exception, and cuts text
 * into lines.
 */
#include "tests/journeys/clone/terminal.h"

#include <fmt/core.h>

#include <sstream>

namespace journey {

std::string Terminal::Handheld(std::vector<std::string> words) const {
  const test::CommandResult result = test::Handheld(*this, words);
  if (result.status != 0) throw posix::ControlError(fmt::format("handheld {}: {}", words.at(0), result.errors));
  return result.output;
}

Lines LinesOf(const std::string& text) {
  Lines lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    // "a\n\nb\n" gives "a" and "b"; a line with only spaces stays.
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace journey

// The command file of "/P": one entry a line, as in
//
//   /SO "\My Documents\a.txt" \Backup\a.txt   // "O" writes over a read-only file
#pragma once

#include <optional>
#include <string>

#include "filelink/engine/link_session.h"

namespace nexor {

struct SendLine {
  std::string source;
  std::string destination;
  bool overwrite = false;

  bool operator==(const SendLine&) const = default;
};

// Nothing for a line that sends nothing.
std::optional<SendLine> ParseSendLine(std::string_view line);

// Stops at the first line that fails.
bool RunCommandFile(LinkSession& link, const std::string& path);

}  // namespace nexor

// The command line of NXCE and NxceClone: a link option, then jobs and settings, each begun by a "/".
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "filelink/engine/link_job.h"

namespace nexor {

enum class WindowMode : uint8_t { kNormal, kHidden, kShrunk };

// What a run of the program is to do.
struct Order {
  LinkSettings link;
  std::vector<LinkJob> jobs;  // at least one
  WindowMode window_mode = WindowMode::kNormal;
  bool shows_file_names = true;
  bool shows_end_status = false;
};

struct Dialect {
  std::string_view option_letters;
  bool has_usb;
  // Settings may carry a serve job's identification, and take no job record of their own.
  bool has_setting_groups;
};

inline constexpr Dialect kNxceDialect{"SRADNTW8F", true, true};
inline constexpr Dialect kCloneDialect{"SRADNTW8P", false, false};

// The registry fills in what the line leaves open. Nothing when the line is rejected.
std::optional<Order> ParseCommandLine(std::string_view line, const Dialect& dialect);

// Whether the registry names a link and an address, so that an empty line will do.
bool HasLinkDefaults(const Dialect& dialect);

}  // namespace nexor

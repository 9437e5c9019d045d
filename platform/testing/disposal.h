#pragma once

#include <filesystem>

#include "platform/posix/unit_control.h"

namespace test {

// Ends a test's unit and removes the temporary folder around it.
inline void Dispose(const posix::UnitControl& unit) {
  try {
    unit.Cut();
  } catch (const posix::ControlError&) {
    // It was not running.
  }
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(unit.folder()).parent_path(), ignored);
}

}  // namespace test

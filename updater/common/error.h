#pragma once

#include <string>
#include <string_view>

#include "platform/base/result.h"
#include "platform/inet/error_text.h"

namespace updater {

// The last failure, as the user is told of it. It never returns to ok, so a step is judged by its own result.
struct SwuError {
  static SwuError Of(std::u16string_view title, std::u16string_view message) {
    return {false, std::u16string(title), std::u16string(message)};
  }
  // Ok for a status that is.
  static SwuError Of(std::u16string_view title, os::Status status) {
    return status ? SwuError{} : Of(title, os::ErrorText(status.error()));
  }

  bool ok = true;
  std::u16string title;
  std::u16string message;
};

}  // namespace updater

// The check that every change of options passes.
#pragma once

#include "laser/common/options.h"

namespace laser {

// Also the layout of the image that callers exchange with the settings file.
struct Settings {
  OBROptionBlock options = kBuiltInOptions;
  OBRCustomiseBlock customise{};
};
static_assert(sizeof(Settings) == 1404);

struct Limits {
  struct Lengths {
    uint32_t min;
    uint32_t max;
  };

  static Limits FromRegistry();

  std::array<Lengths, kSymbologyCount> lengths;  // of the symbologies whose length can be chosen
  bool compare_count_may_be_zero;
};

bool IsValidOutput(uint32_t output);

// Gives whatever may not be changed, and whatever is not valid, its value in `reference`. False when something was not
// valid.
[[nodiscard]] bool ValidateOptions(Settings& candidate, const Settings& reference, const Limits& limits);

}  // namespace laser

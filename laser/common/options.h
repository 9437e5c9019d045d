// The symbologies by their place in the options, and the options that the reader is built with.
#pragma once

#include <array>
#include <cstddef>

#include "obr.h"

namespace laser {

static_assert(sizeof(OBRSymbologyOption) == 6 && sizeof(OBROptionBlock) == 252 && sizeof(OBRCustomiseBlock) == 1152);

enum Symbology : size_t {
  kCode39,
  kNw7,
  kWpcAddon,
  kWpc,
  kUpceAddon,
  kUpce,
  kIdf,
  kItf,
  kCode93,
  kCode128,
  kMsi,
  kIata,
  kRss14,
  kRssLimited,
  kRssExpanded,
  kRss14Stacked,
  kRssExpandedStacked,
  kSymbologyCount,
};

// In the order of the exports' arguments and of the settings file's keys.
inline constexpr std::array kSymbologyFields{&OBRSymbologyOption::min, &OBRSymbologyOption::max,
                                             &OBRSymbologyOption::format, &OBRSymbologyOption::check,
                                             &OBRSymbologyOption::output_check};

constexpr bool IsEnabled(const OBROptionBlock& options, size_t symbology) {
  return (options.readable_codes >> symbology & 1) != 0;
}

// Whether the readable codes hold that symbology and nothing else, which lets it be shorter. Code 39 looks only at the
// bits of the symbologies; the others look at the whole word, so that a bit above them keeps their usual minimum.
constexpr bool IsOnlyOneEnabled(const OBROptionBlock& options, size_t symbology) {
  const uint32_t looked_at = symbology == kCode39 ? uint32_t{OBR_ALL_CODES} : UINT32_MAX;
  return (options.readable_codes & looked_at) == 1U << symbology;
}

constexpr void SetEnabled(OBROptionBlock& options, size_t symbology, bool enabled) {
  options.readable_codes = (options.readable_codes & ~(1U << symbology)) | uint32_t{enabled} << symbology;
}

inline constexpr OBROptionBlock kBuiltInOptions = [] {
  OBROptionBlock options{
      .readable_codes = OBR_ALL_CODES,
      .symbologies =
          {
              {0, 2, 52, 0, 0, 1},   // Code 39
              {0, 2, 63, 0, 0, 0},   // NW-7
              {0, 10, 18, 0, 1, 1},  // WPC Addon
              {0, 8, 13, 0, 1, 1},   // WPC
              {0, 9, 12, 0, 1, 1},   // UPC-E Addon
              {0, 7, 7, 0, 1, 1},    // UPC-E
              {0, 2, 67, 0, 1, 1},   // IDF
              {0, 4, 94, 0, 1, 1},   // ITF
              {0, 3, 70, 0, 1, 0},   // Code 93
              {0, 2, 98, 0, 1, 0},   // Code 128
              {0, 1, 57, 0, 1, 1},   // MSI
              {0, 4, 65, 0, 0, 1},   // IATA
              {0, 14, 14, 0, 1, 1},  // RSS-14
              {0, 14, 14, 0, 1, 1},  // RSS Limited
              {0, 1, 74, 0, 1, 1},   // RSS Expanded
              {0, 14, 14, 0, 1, 1},  // RSS-14 Stacked
              {0, 1, 74, 0, 1, 1},   // RSS Expanded Stacked
          },
      .read_mode = 1,
      .buzzer = 1,
      .led = 2,
      .output = OBR_TO_BUFFER,
      .suffix = OBR_SUFFIX_NONE,
      .compare_count = 3,
      .read_count = 1,
      .scan_time = 3,
      .filter_timer = 3,
      .keys = OBR_KEY_LEFT_TRIGGER | OBR_KEY_RIGHT_TRIGGER,
      .notification = 1,
  };
  for (OBRSymbologyOption& record : options.symbologies) record.reserved = 0xFF;
  return options;
}();

}  // namespace laser

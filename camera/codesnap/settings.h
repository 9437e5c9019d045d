// The symbologies, and the settings that the settings file holds.
#pragma once

#include <array>
#include <string_view>

#include "outside/glyphread/glyphread.h"

namespace codesnap {

enum Symbology : uint8_t { kQrCode, kDataMatrix, kPdf417 };
inline constexpr Symbology kEverySymbology[] = {kQrCode, kDataMatrix, kPdf417};

struct SymbologyFacts {
  std::string_view name;
  uint32_t decoder_bit;
  uint8_t capability_bit;  // in the EEPROM
  int32_t longest;
  int32_t default_maximum;
  char16_t code_id;
  char16_t letter;
};

inline constexpr SymbologyFacts kSymbologies[] = {
    {"QR Code", kSDecQrCode, 0x80, 3750, 500, u's', u'Q'},
    {"DataMatrix", kSDecDataMatrix, 0x40, 1500, 500, u'w', u'd'},
    {"PDF417", kSDecPdf417, 0x20, 2750, 240, u'r', u'L'},
};

// The symbologies that this unit may read.
struct Capabilities {
  uint8_t bits = 0;

  bool Has(Symbology symbology) const { return bits & kSymbologies[symbology].capability_bit; }
};

struct SymbologySettings {
  int32_t enable;  // as it was given
  int32_t minimum;
  int32_t maximum;

  bool enabled() const { return enable == 1; }
  bool operator==(const SymbologySettings&) const = default;
};

enum LedMode : int32_t { kLedOff, kLedOnRead, kLedOnReadAndFailure };

// From here on each level adds an attempt at every frame.
inline constexpr int32_t kUsualDeliberation = 2;
inline constexpr int32_t kMostDeliberation = 4;

struct Settings {
  std::array<SymbologySettings, std::size(kSymbologies)> symbologies{{
      {0, 1, kSymbologies[kQrCode].default_maximum},
      {0, 1, kSymbologies[kDataMatrix].default_maximum},
      {0, 1, kSymbologies[kPdf417].default_maximum},
  }};
  int32_t led = kLedOnRead;
  int32_t buzzer = 1;
  int32_t vibrator = 0;
  int32_t deliberation = kUsualDeliberation;

  bool operator==(const Settings&) const = default;
};

}  // namespace codesnap

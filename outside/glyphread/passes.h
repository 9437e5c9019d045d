// One look at an image, in one of the ways that the decoder knows.
#pragma once

#include <optional>
#include <string>

#include "outside/glyphread/glyphread.h"

namespace glyphread {

enum class Treatment : uint8_t { kNone, kSmoothed, kSharpened, kEnlarged };

struct Pass {
  Treatment treatment;
  bool inverse;
};

struct Symbol {
  uint32_t symbology;
  std::string data;
  int left;
  int top;
  int right;
  int bottom;
  int angle;
};

// How far the lightest grey level lies from the darkest.
int MeasureContrast(const SDecImage& image);

std::optional<Symbol> FindSymbol(const SDecImage& image, uint32_t symbologies, Pass pass);

}  // namespace glyphread

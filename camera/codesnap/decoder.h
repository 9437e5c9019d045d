// GlyphRead with its work area and its three parameter sets.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "outside/glyphread/glyphread.h"
#include "platform/base/bytes.h"

namespace codesnap {

enum Parameter : uint8_t { kContrast, kBlur, kSpill, kMissingPatterns, kNoFormatInfo, kPadding, kParameterCount };
using IMGDecodeParamSet = std::array<int32_t, kParameterCount>;

enum Effort : uint8_t { kNormal, kDeliberate, kVeryDeliberate, kEffortCount };

// What differs between camera frames and the caller's images.
struct Stepping {
  int32_t step_size = 100;
  uint32_t feedback_flags = 0;
};

struct Image {
  os::Bytes pixels;
  int32_t width;
  int32_t height;
  int32_t bits_per_pixel;
};

struct Symbol {
  uint32_t decoder_bit;
  os::Bytes data;  // until the next attempt
};

struct Attempt {
  int32_t result = IMG_OK;  // an IMG_ERR_ code if it was broken off
  std::optional<Symbol> symbol;
};

class Decoder {
 public:
  // Asked after each step that found nothing. Anything but IMG_OK breaks the attempt off.
  using Supervisor = std::function<int32_t(int32_t step_result)>;

  // Reads the parameter sets from the registry, and completes them there. Nothing when the decoder refuses to start.
  static std::optional<Decoder> Create();

  // Of the normal set.
  int32_t parameter(Parameter which) const { return sets_[kNormal][which]; }
  [[nodiscard]] bool SetParameter(Parameter which, int32_t value);

  // The normal set is in force again afterwards.
  Attempt Decode(const Image& image, uint32_t mask, Stepping stepping, Effort effort, const Supervisor& supervise);

  const IMGImageRecord& last_image() const { return image_; }

 private:
  Decoder() = default;

  bool Use(Effort effort);

  os::Buffer work_area_;
  os::Buffer data_;
  std::array<IMGDecodeParamSet, kEffortCount> sets_{};
  IMGImageRecord image_{};
};

}  // namespace codesnap

#pragma once

#include <optional>

#include "platform/base/bytes.h"

namespace hwbridge {

// Uncompressed sound: frames of one or two samples, each of 8 unsigned or 16 signed bits.
struct PcmSound {
  uint32_t rate;
  uint16_t channels;
  uint16_t bits;
  os::Buffer samples;

  size_t frames() const { return samples.size() / (channels * bits / 8); }
};

// Nothing when the file is no WAVE file, is cut short, or holds any other kind of sound.
std::optional<PcmSound> ParseWaveFile(os::Bytes file);

}  // namespace hwbridge

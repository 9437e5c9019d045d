#include "system/hwbridge/resampler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hwbridge::Resampler;
  std::optional<hwbridge::PcmSound> sound = hwbridge::ParseWaveFile({data, size});
  // A low output rate keeps the result small.
  const std::optional<Resampler> resampler = sound ? Resampler::Create(*std::move(sound), 4000) : std::nullopt;
  if (resampler) {
    os::Buffer output(resampler->converted_size());
    resampler->Convert(Resampler::kUnityGain, output);
  }
  return 0;
}

// The wave device: its power, and sounds that are forced to the loudspeaker.
#include <algorithm>
#include <cmath>

#include "hwbridge.h"
#include "platform/files/file.h"
#include "system/hwbridge/bridge.h"
#include "system/hwbridge/registry_table.h"
#include "system/hwbridge/resampler.h"

using namespace hwbridge;

namespace {

constexpr char16_t kWaveDevice[] = u"WAV1:";
constexpr os::KeyPath kWaveKey = os::LocalMachine(u"Drivers\\BuiltIn\\WaveDev\\Data");
constexpr uint32_t kDefaultOutputRate = 48000;
constexpr uint32_t kLoudest = 63;

// Loudest first.
using GainTable = std::array<uint32_t, kLoudest + 1>;

// The start of the mapping "AudioInfo"; the samples follow.
struct AudioInfo {
  uint32_t value;
  uint32_t size;
};

GainTable MakeGainTable(uint32_t full_gain) {
  constexpr double kRangeInDecibels = -100.0;
  constexpr double kExponentPerDecibel = 0.05;
  GainTable gains;
  for (uint32_t i = 0; i < gains.size(); ++i) {
    gains[i] = static_cast<uint32_t>(full_gain * std::exp(i * kRangeInDecibels / kLoudest * kExponentPerDecibel));
  }
  return gains;
}

std::optional<Resampler> LoadSound(const char16_t* path, uint32_t output_rate) {
  const os::Result<os::Buffer> file = os::ReadFile(path);
  std::optional<PcmSound> sound = file ? ParseWaveFile(*file) : std::nullopt;
  return sound ? Resampler::Create(*std::move(sound), output_rate) : std::nullopt;
}

}  // namespace

struct ForceSpeakerSound {
  GainTable gains;
  os::Mutex turn;
  os::Event offered;
  os::Event taken;
  os::Event played;
  Resampler resampler;

  bool Play(uint32_t volume, uint32_t value) const {
    const uint32_t gain = volume == 0 ? 0 : gains[kLoudest - std::min(volume, kLoudest)];
    if (!turn.Take()) return false;
    const bool handed_over = HandOver(gain, value);
    turn.Release().Ignore();
    return handed_over && played.Wait();
  }

  bool HandOver(uint32_t gain, uint32_t value) const {
    const AudioInfo info{value, resampler.converted_size()};
    const os::Result<os::Mapping> mapping = os::Mapping::Create(u"AudioInfo", sizeof info + info.size);
    if (!mapping || mapping->bytes().size() < sizeof info + info.size) return false;
    os::CopyBytes(mapping->bytes(), os::BytesOf(info));
    resampler.Convert(gain, mapping->bytes().subspan(sizeof info));
    // The answer to a player that died would make us close the mapping before the driver has opened it.
    taken.Reset();
    offered.Set();
    return static_cast<bool>(taken.Wait());
  }
};

int32_t HwBridge_SetAudioPowerState(uint32_t on) { return SwitchDevicePower(kWaveDevice, on != 0); }
int32_t HwBridge_GetAudioPowerState(uint32_t* on) { return QueryDevicePower(kWaveDevice, on); }

ForceSpeakerSound* HwBridge_RegisterAudioForceSpeaker(const char16_t* path) {
  RegValueEntry settings[]{{.name = u"OutputSampleRate", .value = kDefaultOutputRate},
                           {.name = u"OutputMultiplyGain", .value = Resampler::kUnityGain}};
  ReadRegValues(kWaveKey, settings);
  const auto& [rate, gain] = settings;

  os::Result<os::Mutex> turn = os::Mutex::Create(u"AudioPlayAudioForceSpeakerMutex");
  os::Result<os::Event> offered = os::Event::Open(u"AudioPlayAudioForceSpeakerSetEvent");
  os::Result<os::Event> taken = os::Event::Open(u"AudioPlayAudioForceSpeakerGetEvent");
  os::Result<os::Event> played = os::Event::Open(u"AudioPlayAudioForceSpeakerReturnEvent");
  if (!turn || !offered || !taken || !played) return nullptr;

  std::optional<Resampler> resampler = LoadSound(path, rate.value);
  if (!resampler) return nullptr;
  return new (std::nothrow) ForceSpeakerSound{MakeGainTable(gain.value), *std::move(turn),   *std::move(offered),
                                              *std::move(taken),         *std::move(played), *std::move(resampler)};
}

int32_t HwBridge_PlayAudioForceSpeaker(ForceSpeakerSound* sound, uint32_t volume, uint32_t value) {
  return sound && sound->Play(volume, value);
}

void HwBridge_UnregisterAudioForceSpeaker(ForceSpeakerSound* sound) { delete sound; }

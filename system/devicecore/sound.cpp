// The buzzer, the vibrator and the wave device.
#include <array>

#include "system/devicecore/system_library.h"

using namespace devicecore;

namespace {

constexpr Models kWithBuzzer{1, 2, 5, 7, 8, 9};
constexpr Models kWithVibrator{5, 7, 9};
constexpr Models kWithAudioSwitch{7, 9};

using IndexMap = std::array<int32_t, 9>;
constexpr IndexMap kBuzzerIndexMap{1, 2, 3, 4, 5, 6, kAbsent, kAbsent, 0};
constexpr IndexMap kVibratorIndexMap{kAbsent, 0, 1, 2, 4, 5, kAbsent, 3, 0};
constexpr IndexMap kModel5IndexMap{0, 1, 2, 3, 6, 7, 4, 5, kAbsent};  // for both

template <typename... Args>
int32_t ForwardForSound(const char* name, int32_t index, Args... args) {
  if (!On(kWithBuzzer) || !HasEntry(name)) return SYS_NOT_SUPPORTED;
  const int32_t sound = Entry(On({5}) ? kModel5IndexMap : kBuzzerIndexMap, index).value_or(kAbsent);
  return sound == kAbsent ? SYS_BAD_ARGUMENT : Call(name, sound, args...);
}

template <typename... Args>
int32_t ForwardForPattern(const char* name, int32_t index, Args... args) {
  if (!On(kWithVibrator)) return SYS_NOT_SUPPORTED;
  const std::optional<int32_t> pattern = Entry(On({5}) ? kModel5IndexMap : kVibratorIndexMap, index);
  return pattern ? Call(name, *pattern, args...) : SYS_BAD_ARGUMENT;
}

}  // namespace

int32_t SysPlayBuzzer(int32_t index, int32_t frequency, int32_t time) {
  return ForwardForSound("DSVPlayBuzzer", index, frequency, time);
}

int32_t SysStopBuzzer() { return Forward(kWithBuzzer, "DSVStopBuzzer"); }
int32_t SysSetBuzzerVolume(int32_t index, int32_t volume) {
  return ForwardForSound("DSVSetBuzzerVolume", index, volume);
}
int32_t SysGetBuzzerVolume(int32_t index) { return ForwardForSound("DSVGetBuzzerVolume", index); }
int32_t SysSetBuzzerMute(int32_t index, int32_t mute) { return ForwardForSound("DSVSetBuzzerMute", index, mute); }
int32_t SysGetBuzzerMute(int32_t index) { return ForwardForSound("DSVGetBuzzerMute", index); }

int32_t SysPlayVibrator(int32_t index, int32_t on_time, int32_t off_time, int32_t count) {
  return ForwardForPattern("DSVPlayVibrator", index, on_time, off_time, count);
}

int32_t SysStopVibrator() { return Forward(kWithVibrator, "DSVStopVibrator"); }
int32_t SysSetVibratorMute(int32_t index, int32_t mute) { return ForwardForPattern("DSVSetVibratorMute", index, mute); }
int32_t SysGetVibratorMute(int32_t index) { return ForwardForPattern("DSVGetVibratorMute", index); }

int32_t SysAudioOff() { return Forward(kWithAudioSwitch, "DSVSetAudioPowerState", 0); }
int32_t SysAudioOn() { return Forward(kWithAudioSwitch, "DSVSetAudioPowerState", 1); }
int32_t SysGetAudioPowerState() { return Forward(kWithAudioSwitch, "DSVGetAudioPowerState"); }

// The buzzer and the vibrator, whose drivers and settings are alike.
#include "directdsv.h"
#include "hwbridge.h"
#include "platform/devices/device.h"
#include "system/hwbridge/registry_table.h"

using namespace hwbridge;

namespace {

constexpr char16_t kBuzzer[] = u"BUZ1:";
constexpr char16_t kVibrator[] = u"VIB1:";
constexpr uint32_t kControlPlay = 0x1D0009;
constexpr uint32_t kControlStop = 0x1D000D;

struct BuzzerDriverRecord {
  uint32_t sound;
  uint32_t frequency;
  uint32_t time;
  uint32_t pause = 0;
  uint32_t count = 1;
  uint32_t volume;
};
static_assert(sizeof(BuzzerDriverRecord) == 24);

struct VibratorDriverRecord {
  uint32_t pattern;
  uint32_t on_time;
  uint32_t off_time;
  uint32_t count;
};
static_assert(sizeof(VibratorDriverRecord) == 16);

constexpr uint32_t kLongestSound = 31874;
constexpr VibratorDriverRecord kLongestVibration{.on_time = 16000, .off_time = 1000, .count = 20};

// By DSV_SOUND_ and DSV_VIBRATION_ value. The last of each mutes all the others.
using SettingsKeys = std::span<const os::KeyPath>;
constexpr os::KeyPath kSoundKeys[]{
    os::LocalMachine(u"Drivers\\BuiltIn\\Buzzer\\Tap"),     os::LocalMachine(u"Drivers\\BuiltIn\\Buzzer\\Click"),
    os::LocalMachine(u"Drivers\\BuiltIn\\Buzzer\\Alarm"),   os::LocalMachine(u"Drivers\\BuiltIn\\Buzzer\\Warning"),
    os::LocalMachine(u"Drivers\\BuiltIn\\Buzzer\\ScanEnd"), os::LocalMachine(u"Drivers\\BuiltIn\\Buzzer\\UserDef"),
    os::LocalMachine(u"Drivers\\BuiltIn\\Buzzer\\All"),
};
constexpr os::KeyPath kPatternKeys[]{
    os::LocalMachine(u"Drivers\\BuiltIn\\Vibrator\\Alarm"),   os::LocalMachine(u"Drivers\\BuiltIn\\Vibrator\\Warning"),
    os::LocalMachine(u"Drivers\\BuiltIn\\Vibrator\\ScanEnd"), os::LocalMachine(u"Drivers\\BuiltIn\\Vibrator\\WireRead"),
    os::LocalMachine(u"Drivers\\BuiltIn\\Vibrator\\UserDef"), os::LocalMachine(u"Drivers\\BuiltIn\\Vibrator\\All"),
};
constexpr char16_t kMute[] = u"Mute";
constexpr char16_t kVolume[] = u"Volume";

bool IsVolume(uint32_t volume) { return volume >= 1 && volume <= 3; }

bool SetMute(SettingsKeys keys, uint32_t index, bool mute) {
  return index < keys.size() && WriteNumber(KeyMode::kCreate, keys[index], kMute, mute);
}

bool GetMute(SettingsKeys keys, size_t index) { return index < keys.size() && ReadNumber(keys[index], kMute) != 0; }
bool IsSilenced(SettingsKeys keys, uint32_t index) { return GetMute(keys, index) || GetMute(keys, keys.size() - 1); }

}  // namespace

int32_t HwBridge_PlayBuzzer(uint32_t sound, uint32_t frequency, uint32_t time) {
  if (sound > DSV_SOUND_USER || (sound == DSV_SOUND_USER && time > kLongestSound)) return 0;
  if (IsSilenced(kSoundKeys, sound)) return 1;

  if (sound != DSV_SOUND_USER) {
    RegValueEntry rows[]{{u"Freq"}, {u"Time"}};
    if (ReadRegValues(kSoundKeys[sound], rows) != std::size(rows)) return 0;
    frequency = rows[0].value;
    time = rows[1].value;
  }
  const BuzzerDriverRecord record{
      .sound = sound, .frequency = frequency, .time = time, .volume = HwBridge_GetBuzzerVolume(sound)};
  return os::ControlDevice(kBuzzer, kControlPlay, os::BytesOf(record)).value;
}

int32_t HwBridge_StopBuzzer() { return os::ControlDevice(kBuzzer, kControlStop).value; }

int32_t HwBridge_SetBuzzerVolume(uint32_t sound, uint32_t volume) {
  return sound <= DSV_SOUND_USER && IsVolume(volume) &&
         WriteNumber(KeyMode::kCreate, kSoundKeys[sound], kVolume, volume);
}

uint32_t HwBridge_GetBuzzerVolume(uint32_t sound) {
  if (sound > DSV_SOUND_USER) return 0;
  const uint32_t volume = ReadNumber(kSoundKeys[sound], kVolume);
  return IsVolume(volume) ? volume : 0;
}

int32_t HwBridge_SetBuzzerMute(uint32_t sound, uint32_t mute) { return SetMute(kSoundKeys, sound, mute != 0); }
uint32_t HwBridge_GetBuzzerMute(uint32_t sound) { return GetMute(kSoundKeys, sound); }

int32_t HwBridge_PlayVibrator(uint32_t pattern, uint32_t count, uint32_t on_time, uint32_t off_time) {
  const bool too_long =
      count > kLongestVibration.count || on_time > kLongestVibration.on_time || off_time > kLongestVibration.off_time;
  if (pattern > DSV_VIBRATION_USER || (pattern == DSV_VIBRATION_USER && too_long)) return 0;
  if (IsSilenced(kPatternKeys, pattern)) return 1;

  VibratorDriverRecord record{pattern, on_time, off_time, count};
  if (pattern != DSV_VIBRATION_USER) {
    RegValueEntry rows[]{{u"OnTime"}, {u"OffTime"}, {u"Count"}};
    if (ReadRegValues(kPatternKeys[pattern], rows) != std::size(rows)) return 0;
    record = {pattern, rows[0].value, rows[1].value, rows[2].value};
  }
  return os::ControlDevice(kVibrator, kControlPlay, os::BytesOf(record)).value;
}

int32_t HwBridge_StopVibrator() {
  return os::ControlDevice(kVibrator, kControlStop, os::BytesOf(VibratorDriverRecord{})).value;
}

int32_t HwBridge_SetMuteVibrator(uint32_t pattern, uint32_t mute) { return SetMute(kPatternKeys, pattern, mute != 0); }
uint32_t HwBridge_GetMuteVibrator(uint32_t pattern) { return GetMute(kPatternKeys, pattern); }

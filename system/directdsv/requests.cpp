#include "directdsv.h"
#include "platform/base/text.h"
#include "platform/devices/device.h"
#include "system/directdsv/protocol.h"

using namespace dsv;

namespace {

constexpr int32_t kNoDriver = -1;
constexpr int32_t kNumericKeyMode = 1;

int32_t Send(Code code) { return os::ControlDevice(kDevice, code).value; }

template <os::Record Input>
int32_t Send(Code code, const Input& input) {
  return os::ControlDevice(kDevice, code, os::BytesOf(input)).value;
}

// For the requests that count as done whatever becomes of them.
template <os::Record... Input>
int32_t SendUnchecked(Code code, const Input&... input) {
  Send(code, input...);
  return 1;
}

template <os::Record Output>
int32_t Receive(Code code, Output& output) {
  return os::ControlDevice(kDevice, code, {}, os::MutableBytesOf(output)).value;
}

// The record as the driver has left it.
template <os::Record Output>
Output Query(Code code, Output preset = {}) {
  Receive(code, preset);
  return preset;
}

int32_t QueryWord(Code code) {
  int32_t word = 0;
  return Receive(code, word) ? word : 0;
}

int32_t QueryWordInto(Code code, int32_t* destination) {
  int32_t word = 0;
  const int32_t result = Receive(code, word);
  if (result) *destination = word;
  return result;
}

int32_t QueryKeyDefinition(Code code, int32_t key_code, void* destination) {
  const KeySelector key{kNumericKeyMode, key_code};
  KeyDefinition definition{};
  const int32_t result = os::ControlDevice(kDevice, code, os::BytesOf(key), definition).value;
  if (result) std::memcpy(destination, definition.data(), definition.size());
  return result;
}

int32_t EndOperation(Code code) {
  os::Result<os::Device> device = os::Device::Open(kDevice);
  if (!device) return kNoDriver;
  device->Control(code).Ignore();
  return device->Close().ok();
}

}  // namespace

// ---- Power ----

int32_t DSVSoftReset() { return EndOperation(kSoftReset); }
int32_t DSVPowerOff() { return EndOperation(kPowerOff); }
int32_t DSVAPODisable() { return Send(kDisableApo); }
int32_t DSVAPOEnable() { return Send(kEnableApo); }
int32_t DSVAPOGet() { return Send(kGetApo); }
int32_t DSVDisablePowerOff() { return Send(kDisablePowerOff); }
int32_t DSVEnablePowerOff() { return Send(kEnablePowerOff); }
int32_t DSVGetPowerOff() { return Send(kGetPowerOff); }
int32_t DSVSetBootableButtons(int32_t buttons) { return Send(kSetBootableButtons, buttons); }
int32_t DSVGetBootableButtons(int32_t* buttons) { return QueryWordInto(kGetBootableButtons, buttons); }
int32_t DSVSetWakeOnModules(int32_t modules) { return Send(kSetWakeOnModules, modules); }
int32_t DSVGetWakeOnModules(int32_t* modules) { return QueryWordInto(kGetWakeOnModules, modules); }
int32_t DSVSetVirtualOffMode(int32_t mode) { return Send(kSetVirtualOffMode, mode); }
int32_t DSVGetVirtualOffMode(int32_t* mode) { return QueryWordInto(kGetVirtualOffMode, mode); }

int32_t DSVSetOffMaskTime(int32_t time, int32_t storage_time, int32_t storage_flags) {
  return Send(kSetOffMaskTime, OffMaskTimeRequest{time, storage_time, storage_flags});
}

int32_t DSVGetOffMaskTime(int32_t* time, int32_t* storage_time, int32_t* storage_flags) {
  OffMaskTimeRequest request{};
  const int32_t result = Receive(kGetOffMaskTime, request);
  if (result) {
    *time = request.time;
    *storage_time = request.storage_time;
    *storage_flags = request.storage_flags;
  }
  return result;
}

int32_t DSVCheckCharger(int32_t timeout_ms) {
  ChargerCheckRequest request{.timeout_ms = timeout_ms};
  return Receive(kCheckCharger, request) ? request.result : DSV_CHARGER_ERROR;
}

int32_t DSVSetCPUMode(int32_t mode) { return Send(kSetCpuMode, CpuModeRequest{.mode = static_cast<uint32_t>(mode)}); }

int32_t DSVGetCPUMode(int32_t* mode) {
  *mode = static_cast<int32_t>(Query<CpuModeRequest>(kGetCpuMode).mode);
  return 1;
}

int32_t DSVSetBackupLife(int32_t life) {
  Send(kSetBackupLife, life);
  return life;
}

int32_t DSVGetBackupLife() { return QueryWord(kGetBackupLife); }

// ---- Cards ----

int32_t DSVCardDetectDisable(int32_t slot) { return SendUnchecked(kDisableCardDetect, CardDetectRequest{slot}); }
int32_t DSVCardDetectEnable(int32_t slot) { return SendUnchecked(kEnableCardDetect, CardDetectRequest{slot}); }
int32_t DSVCardDetectGet(int32_t slot) { return Query(kGetCardDetect, CardDetectRequest{slot}).enabled; }
int32_t DSVRenewPartition(int32_t card) { return Send(kRenewPartition, card); }

// ---- LEDs ----

int32_t DSVSetIndicator(int32_t indicator, int32_t duration, int32_t on_time, int32_t off_time) {
  return Send(kSetIndicator, IndicatorRequest{indicator, duration, on_time, off_time});
}

int32_t DSVPrepareLED(int32_t indicator, int32_t duration, int32_t on_time, int32_t off_time) {
  return Send(kPrepareLed, IndicatorRequest{indicator, duration, on_time, off_time});
}

int32_t DSVGetIndicator() { return Query<IndicatorRequest>(kGetIndicator).indicator; }
int32_t DSVUpdateLED(int32_t indicator) { return Send(kUpdateLed, IndicatorRequest{indicator}); }
int32_t DSVSetLEDControl(int32_t led, int32_t disabled) { return Send(kSetLedControl, IndexedValue{led, disabled}); }
int32_t DSVGetLEDControl(int32_t led) { return Send(kGetLedControl, IndexedValue{led}); }

// ---- Buzzer, vibrator and audio ----

int32_t DSVPlayBuzzer(int32_t sound, int32_t frequency, int32_t time) {
  return SendUnchecked(kPlayBuzzer, BuzzerRequest{sound, frequency, time});
}

int32_t DSVSetBuzzerVolume(int32_t sound, int32_t volume) {
  return SendUnchecked(kSetBuzzerVolume, BuzzerRequest{.sound = sound, .volume = volume});
}

int32_t DSVSetBuzzerMute(int32_t sound, int32_t mute) {
  return SendUnchecked(kSetBuzzerMute, BuzzerRequest{.sound = sound, .mute = mute});
}

int32_t DSVStopBuzzer() { return SendUnchecked(kStopBuzzer); }
int32_t DSVGetBuzzerVolume(int32_t sound) { return Query(kGetBuzzerVolume, BuzzerRequest{sound}).volume; }
int32_t DSVGetBuzzerMute(int32_t sound) { return Query(kGetBuzzerMute, BuzzerRequest{sound}).mute; }

int32_t DSVPlayVibrator(int32_t pattern, int32_t on_time, int32_t off_time, int32_t count) {
  return Send(kPlayVibrator, VibratorRequest{pattern, on_time, off_time, count});
}

int32_t DSVSetVibratorMute(int32_t pattern, int32_t mute) {
  return Send(kSetVibratorMute, VibratorRequest{.pattern = pattern, .mute = mute});
}

int32_t DSVStopVibrator() { return SendUnchecked(kStopVibrator); }
int32_t DSVGetVibratorMute(int32_t pattern) { return Query(kGetVibratorMute, VibratorRequest{pattern}).mute; }
int32_t DSVSetAudioPowerState(int32_t on) { return Send(kSetAudioPower, on); }
int32_t DSVGetAudioPowerState() { return QueryWord(kGetAudioPower); }

// ---- Display and touch panel ----

int32_t DSVSetDisplayPowerState(int32_t on) { return Send(kSetDisplayPower, on); }
int32_t DSVGetDisplayPowerState() { return QueryWord(kGetDisplayPower); }
int32_t DSVSet180Rotate(int32_t on) { return SendUnchecked(kSet180Rotate, on); }
int32_t DSVGet180Rotate() { return QueryWord(kGet180Rotate); }
int32_t DSVTouchPanelOn() { return SendUnchecked(kTouchPanelOn); }
int32_t DSVTouchPanelOff() { return SendUnchecked(kTouchPanelOff); }
int32_t DSVGetTouchPanelState() { return Send(kGetTouchPanelState); }

// ---- Keys ----

int32_t DSVSetFnButtons(int32_t state) { return Send(kSetFnButtons, state); }
int32_t DSVGetFnButtons() { return QueryWord(kGetFnButtons); }
int32_t DSVSetFnOperation(int32_t key, int32_t operation) {
  return Send(kSetFnOperation, IndexedValue{key, operation});
}
int32_t DSVGetFnOperation(int32_t key) { return Send(kGetFnOperation, IndexedValue{key}); }
int32_t DSVSetInputChangeButtons(int32_t mode) { return Send(kSetInputChange, mode); }
int32_t DSVGetInputChangeButtons() { return QueryWord(kGetInputChange); }
int32_t DSVSetKeyModeEnableBitState(int32_t bits) { return Send(kSetKeyModeBits, bits); }
int32_t DSVGetKeyModeEnableBitState() { return QueryWord(kGetKeyModeBits); }
int32_t DSVSetKeyLock(int32_t lock) { return Send(kSetKeyLock, lock); }
int32_t DSVGetKeyLock() { return QueryWord(kGetKeyLock); }
int32_t DSVSetTriggerKeyInterruptState(int32_t state) { return Send(kSetTriggerKeyState, state); }
int32_t DSVGetTriggerKeyInterruptState() { return QueryWord(kGetTriggerKeyState); }
int32_t DSVSetUserDefineKeyState(int32_t state) { return Send(kSetUserKeyState, state); }
int32_t DSVGetUserDefineKeyState() { return QueryWord(kGetUserKeyState); }
int32_t DSVSetResetUserDefineKeyState(int32_t state) { return Send(kSetResetUserKeyState, state); }
int32_t DSVGetResetUserDefineKeyState() { return QueryWord(kGetResetUserKeyState); }

int32_t DSVSetUserDefineKey(int32_t key_code, const void* definition) {
  UserDefineKeyRequest request{.key = {kNumericKeyMode, key_code}};
  std::memcpy(request.definition.data(), definition, request.definition.size());
  return Send(kSetUserKey, request);
}

int32_t DSVGetUserDefineKey(int32_t key_code, void* definition) {
  return QueryKeyDefinition(kGetUserKey, key_code, definition);
}

int32_t DSVGetDefaultKey(int32_t key_code, void* definition) {
  return QueryKeyDefinition(kGetDefaultKey, key_code, definition);
}

int32_t DSVDeleteUserDefineKey(int32_t key_code) {
  return Send(kDeleteUserKey, KeySelector{kNumericKeyMode, key_code});
}

// ---- Identity ----

int32_t DSVGetDeviceIDCode(char16_t* code) {
  DeviceIdCodeRequest request{};
  const bool read = Receive(kGetDeviceIdCode, request) != 0;
  const std::u16string_view text = read ? os::FieldText(request.code) : u"";
  code[text.copy(code, DSV_DEVICE_ID_SIZE - 1)] = u'\0';
  return read;
}

int32_t DSVGetUserIDCode(uint16_t* code) {
  uint16_t word = 0;
  const bool read = Receive(kGetUserIdCode, word) != 0;
  *code = read ? word : 0;
  return read;
}

int32_t DSVGetBootVersion(int32_t type, void* version) {
  std::array<uint8_t, DSV_BOOT_VERSION_SIZE> text{};
  os::Loans loans;
  const BootVersionRequest request{type, loans.Lend(text)};
  const int32_t result = os::ControlDevice(kDevice, kGetBootVersion, os::BytesOf(request), {}, loans).value;
  std::memcpy(version, text.data(), text.size());
  return result;
}

#include "system/dsvsys/bridge_requests.h"

#include "hwbridge.h"
#include "system/directdsv/protocol.h"
#include "system/dsvsys/charger_check.h"

namespace dsv {
namespace {

constexpr int32_t kDone = 1;

// ---- The ways in which a request carries its record ----

template <typename Record>
int32_t Take(const os::ControlRequest& request, int32_t (*action)(Record)) {
  const std::optional<Record> record = request.Input<Record>();
  return record ? action(*record) : os::Refuse(os::Error::kInvalidParameter);
}

template <typename Record>
int32_t Fill(const os::ControlRequest& request, int32_t (*action)(Record*)) {
  std::optional<Record> record = os::RecordFrom<Record>(request.output());
  if (!record) return os::Refuse(os::Error::kInvalidParameter);
  const int32_t result = action(&*record);
  os::CopyBytes(request.output(), os::BytesOf(*record));
  return result;
}

int32_t Report(const os::ControlRequest& request, uint32_t (*query)()) {
  if (request.output().size() < sizeof(uint32_t)) return os::Refuse(os::Error::kInvalidParameter);
  const uint32_t word = query();
  os::CopyBytes(request.output(), os::BytesOf(word));
  return kDone;
}

int32_t ReportKey(const os::ControlRequest& request, int32_t (*query)(uint32_t mode, uint32_t key, void* definition)) {
  const std::optional<KeySelector> key = request.Input<KeySelector>();
  if (!key || request.output().size() < sizeof(KeyDefinition)) return os::Refuse(os::Error::kInvalidParameter);
  return query(key->key_mode, key->key_code, request.output().data());
}

// ---- The records that hold more than one word ----

int32_t SetOffMaskTime(OffMaskTimeRequest in) {
  return HwBridge_SetOffMaskTime(in.time, in.storage_time, in.storage_flags);
}

int32_t GetOffMaskTime(OffMaskTimeRequest* out) {
  uint32_t time = 0;
  uint32_t storage_time = 0;
  uint32_t storage_flags = 0;
  const int32_t result = HwBridge_GetOffMaskTime(&time, &storage_time, &storage_flags);
  *out = {static_cast<int32_t>(time), static_cast<int32_t>(storage_time), static_cast<int32_t>(storage_flags)};
  return result;
}

int32_t SetIndicator(IndicatorRequest in) {
  return HwBridge_SetUserLED(in.indicator, in.duration, in.on_time, in.off_time);
}

int32_t GetIndicator(IndicatorRequest* out) {
  out->indicator = static_cast<int32_t>(HwBridge_GetUserLED());
  return kDone;
}

int32_t PrepareLed(IndicatorRequest in) {
  return HwBridge_PrepareLED(in.indicator, in.duration, in.on_time, in.off_time);
}

int32_t UpdateLed(IndicatorRequest in) {
  HwBridge_UpdateLED(in.indicator);
  return kDone;
}

int32_t RunChargerCheck(ChargerCheckRequest* out) {
  out->result = CheckCharger(out->timeout_ms);
  return kDone;
}

int32_t GetCardDetect(CardDetectRequest* out) {
  out->enabled = static_cast<int32_t>(HwBridge_CardDetectGet());
  return kDone;
}

int32_t GetBuzzerVolume(BuzzerRequest* out) {
  out->volume = static_cast<int32_t>(HwBridge_GetBuzzerVolume(out->sound));
  return kDone;
}

int32_t GetBuzzerMute(BuzzerRequest* out) {
  out->mute = static_cast<int32_t>(HwBridge_GetBuzzerMute(out->sound));
  return kDone;
}

int32_t GetVibratorMute(VibratorRequest* out) {
  out->mute = static_cast<int32_t>(HwBridge_GetMuteVibrator(out->pattern));
  return kDone;
}

int32_t GetBootVersion(BootVersionRequest in) {
  const os::Result<os::MutableBytes> buffer = os::BorrowBuffer(in.buffer, DSV_BOOT_VERSION_SIZE);
  return buffer ? HwBridge_GetBootVersion(in.type, buffer->data()) : os::Refuse(buffer.error());
}

int32_t PlayVibrator(VibratorRequest in) {
  return HwBridge_PlayVibrator(in.pattern, in.count, in.on_time, in.off_time);
}

int32_t SetUserKey(UserDefineKeyRequest in) {
  return HwBridge_SetUserDefineKey(in.key.key_mode, in.key.key_code, in.definition.data());
}

int32_t DisableCardDetect(CardDetectRequest in) { return HwBridge_CardDetectSet(in.slot, 0); }
int32_t EnableCardDetect(CardDetectRequest in) { return HwBridge_CardDetectSet(in.slot, 1); }
int32_t PlayBuzzer(BuzzerRequest in) { return HwBridge_PlayBuzzer(in.sound, in.frequency, in.time); }
int32_t SetBuzzerVolume(BuzzerRequest in) { return HwBridge_SetBuzzerVolume(in.sound, in.volume); }
int32_t SetBuzzerMute(BuzzerRequest in) { return HwBridge_SetBuzzerMute(in.sound, in.mute); }
int32_t SetVibratorMute(VibratorRequest in) { return HwBridge_SetMuteVibrator(in.pattern, in.mute); }
int32_t SetCpuMode(CpuModeRequest in) { return HwBridge_SetCPUMode(in.mode); }
int32_t GetCpuMode(CpuModeRequest* out) { return HwBridge_GetCPUMode(&out->mode); }
int32_t GetDeviceIdCode(DeviceIdCodeRequest* out) { return HwBridge_GetDeviceIDCode(out->code, out->raw); }
int32_t DeleteUserKey(KeySelector in) { return HwBridge_DeleteUserDefineKey(in.key_mode, in.key_code); }
int32_t SetFnOperation(IndexedValue in) { return HwBridge_SetFnOperation(in.index, in.value); }
int32_t GetFnOperation(IndexedValue in) { return static_cast<int32_t>(HwBridge_GetFnOperation(in.index)); }
int32_t SetLedControl(IndexedValue in) { return HwBridge_SetLEDControl(in.index, in.value); }
int32_t GetLedControl(IndexedValue in) { return static_cast<int32_t>(HwBridge_GetLEDControl(in.index)); }

}  // namespace

int32_t Relay(const os::ControlRequest& request) {
  switch (request.code()) {
    case kSoftReset: HwBridge_SoftReset(); return kDone;
    case kPowerOff: HwBridge_PowerOff(); return kDone;
    case kSetOffMaskTime: return Take(request, SetOffMaskTime);
    case kGetOffMaskTime: return Fill(request, GetOffMaskTime);
    case kSetBootableButtons: return Take(request, HwBridge_SetBootableButtons);
    case kGetBootableButtons: return Fill(request, HwBridge_GetBootableButtons);
    case kSetWakeOnModules: return Take(request, HwBridge_SetWakeOnModules);
    case kGetWakeOnModules: return Fill(request, HwBridge_GetWakeOnModules);
    case kSetVirtualOffMode: return Take(request, HwBridge_SetVirtualOffMode);
    case kGetVirtualOffMode: return Fill(request, HwBridge_GetVirtualOffMode);
    case kCheckCharger: return Fill(request, RunChargerCheck);
    case kSetCpuMode: return Take(request, SetCpuMode);
    case kGetCpuMode: return Fill(request, GetCpuMode);

    case kDisableCardDetect: return Take(request, DisableCardDetect);
    case kEnableCardDetect: return Take(request, EnableCardDetect);
    case kGetCardDetect: return Fill(request, GetCardDetect);
    case kRenewPartition: return Take(request, HwBridge_RenewPartition);

    case kSetIndicator: return Take(request, SetIndicator);
    case kGetIndicator: return Fill(request, GetIndicator);
    case kPrepareLed: return Take(request, PrepareLed);
    case kUpdateLed: return Take(request, UpdateLed);
    case kSetLedControl: return Take(request, SetLedControl);
    case kGetLedControl: return Take(request, GetLedControl);

    case kPlayBuzzer: return Take(request, PlayBuzzer);
    case kStopBuzzer: return HwBridge_StopBuzzer();
    case kSetBuzzerVolume: return Take(request, SetBuzzerVolume);
    case kGetBuzzerVolume: return Fill(request, GetBuzzerVolume);
    case kSetBuzzerMute: return Take(request, SetBuzzerMute);
    case kGetBuzzerMute: return Fill(request, GetBuzzerMute);
    case kPlayVibrator: return Take(request, PlayVibrator);
    case kStopVibrator: return HwBridge_StopVibrator();
    case kSetVibratorMute: return Take(request, SetVibratorMute);
    case kGetVibratorMute: return Fill(request, GetVibratorMute);
    case kSetAudioPower: return Take(request, HwBridge_SetAudioPowerState);
    case kGetAudioPower: return Fill(request, HwBridge_GetAudioPowerState);

    case kSetDisplayPower: return Take(request, HwBridge_SetDisplayPowerState);
    case kGetDisplayPower: return Fill(request, HwBridge_GetDisplayPowerState);
    case kSet180Rotate: return Take(request, HwBridge_Set180Rotate);
    case kGet180Rotate: return Fill(request, HwBridge_Get180Rotate);
    case kTouchPanelOn: return HwBridge_TouchPanelOn();
    case kTouchPanelOff: return HwBridge_TouchPanelOff();
    case kGetTouchPanelState: return HwBridge_GetTouchPanelMode() == 0;

    case kSetFnButtons: return Take(request, HwBridge_SetFnButtons);
    case kGetFnButtons: return Report(request, HwBridge_GetFnButtons);
    case kSetFnOperation: return Take(request, SetFnOperation);
    case kGetFnOperation: return Take(request, GetFnOperation);
    case kSetInputChange: return Take(request, HwBridge_SetInputChangeButtons);
    case kGetInputChange: return Report(request, HwBridge_GetInputChangeButtons);
    case kSetKeyLock: return Take(request, HwBridge_SetKeyLock);
    case kGetKeyLock: return Report(request, HwBridge_GetKeyLock);
    case kSetKeyModeBits: return Take(request, HwBridge_SetKeyModeEnableBitState);
    case kGetKeyModeBits: return Report(request, HwBridge_GetKeyModeEnableBitState);
    case kSetTriggerKeyState: return Take(request, HwBridge_SetTriggerKeyInterruptState);
    case kGetTriggerKeyState: return Report(request, HwBridge_GetTriggerKeyInterruptState);
    case kSetUserKey: return Take(request, SetUserKey);
    case kGetUserKey: return ReportKey(request, HwBridge_GetUserDefineKey);
    case kDeleteUserKey: return Take(request, DeleteUserKey);
    case kGetDefaultKey: return ReportKey(request, HwBridge_GetDefaultKey);
    case kSetUserKeyState: return Take(request, HwBridge_SetUserDefineKeyState);
    case kGetUserKeyState: return Report(request, HwBridge_GetUserDefineKeyState);
    case kSetResetUserKeyState: return Take(request, HwBridge_SetResetUserDefineKeyState);
    case kGetResetUserKeyState: return Report(request, HwBridge_GetResetUserDefineKeyState);

    case kGetDeviceIdCode: return Fill(request, GetDeviceIdCode);
    case kGetUserIdCode: return Fill(request, HwBridge_GetUserCode);
    case kGetBootVersion: return Take(request, GetBootVersion);

    default: return kDone;
  }
}

}  // namespace dsv

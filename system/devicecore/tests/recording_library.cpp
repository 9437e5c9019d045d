#include "system/devicecore/tests/recording_library.h"

#include <fmt/format.h>

#include <array>

Recording* TheRecording() {
  static Recording recording;
  return &recording;
}

namespace {

// `kinds` has a letter for each argument: i an integer, w a pointer to a word to fill, p any other pointer.
int32_t Note(const std::string& name, std::string_view kinds, std::array<void*, 4> arguments) {
  Recording& recording = *TheRecording();
  std::vector<std::string> texts;
  for (size_t i = 0; i < kinds.size(); ++i) {
    const auto number = static_cast<int32_t>(reinterpret_cast<intptr_t>(arguments[i]));
    texts.push_back(kinds[i] == 'i' ? std::to_string(number) : "*");
    if (kinds[i] == 'w') *static_cast<int32_t*>(arguments[i]) = recording.answer;
  }
  const std::string& call = recording.calls.emplace_back(fmt::format("{}({})", name, fmt::join(texts, ", ")));
  if (recording.results.contains(call)) return recording.results[call];
  return recording.results.contains(name) ? recording.results[name] : recording.usual_result;
}

}  // namespace

// Integers and pointers travel in the same registers, so one shape serves every entry.
#define ENTRY(name, kinds) \
  extern "C" int32_t name(void* a, void* b, void* c, void* d) { return Note(#name, kinds, {a, b, c, d}); }

ENTRY(DSVAPODisable, "")
ENTRY(DSVAPOEnable, "")
ENTRY(DSVAPOGet, "")
ENTRY(DSVCardDetectDisable, "i")
ENTRY(DSVCardDetectEnable, "i")
ENTRY(DSVCardDetectGet, "i")
ENTRY(DSVCheckCharger, "i")
ENTRY(DSVDeleteUserDefineKey, "i")
ENTRY(DSVDeleteUserDefineKeyEx, "ii")
ENTRY(DSVDisablePowerOff, "")
ENTRY(DSVDisplayOff, "")
ENTRY(DSVDisplayOn, "")
ENTRY(DSVEnablePowerOff, "")
ENTRY(DSVGet180Rotate, "")
ENTRY(DSVGetAudioPowerState, "")
ENTRY(DSVGetBLBattery, "w")
ENTRY(DSVGetBLExpower, "w")
ENTRY(DSVGetBLMaximum, "ww")
ENTRY(DSVGetBackupLife, "")
ENTRY(DSVGetBootableButtons, "w")
ENTRY(DSVGetBuzzerMute, "i")
ENTRY(DSVGetBuzzerVolume, "i")
ENTRY(DSVGetCPUMode, "w")
ENTRY(DSVGetDefaultKey, "ip")
ENTRY(DSVGetDeviceIDCode, "p")
ENTRY(DSVGetDisplayPowerState, "")
ENTRY(DSVGetEmuMouseState, "w")
ENTRY(DSVGetFnButtons, "")
ENTRY(DSVGetFnOperation, "i")
ENTRY(DSVGetIndicator, "")
ENTRY(DSVGetInputChangeButtons, "")
ENTRY(DSVGetKeyConversionExceptFnMode, "ip")
ENTRY(DSVGetKeyConversionFnMode, "iw")
ENTRY(DSVGetKeyConversionTurningOver, "iiw")
ENTRY(DSVGetKeyInputDisableEx, "")
ENTRY(DSVGetKeyLock, "")
ENTRY(DSVGetKeyModeEnableBitState, "")
ENTRY(DSVGetKeyNotRepeat, "")
ENTRY(DSVGetKeyRepeat, "w")
ENTRY(DSVGetKeyRepeatFalsehood, "w")
ENTRY(DSVGetLCDToggleHoldTime, "")
ENTRY(DSVGetLEDControl, "i")
ENTRY(DSVGetOffMaskTime, "www")
ENTRY(DSVGetPowerOff, "")
ENTRY(DSVGetPowerOffHoldTime, "")
ENTRY(DSVGetPowerOffKeySenseTime, "w")
ENTRY(DSVGetPowerOnHoldTime, "")
ENTRY(DSVGetPowerOnKeySenseTime, "w")
ENTRY(DSVGetResetUserDefineKeyState, "")
ENTRY(DSVGetSystemManagedVirtualOffMode, "w")
ENTRY(DSVGetTouchPanelState, "")
ENTRY(DSVGetTriggerKeyInterruptState, "")
ENTRY(DSVGetUserDefineKey, "ip")
ENTRY(DSVGetUserDefineKeyEx, "iip")
ENTRY(DSVGetUserDefineKeyState, "")
ENTRY(DSVGetUserIDCode, "p")
ENTRY(DSVGetVibratorMute, "i")
ENTRY(DSVGetVirtualOffMode, "w")
ENTRY(DSVGetWakeOnModules, "w")
ENTRY(DSVPlayBuzzer, "iii")
ENTRY(DSVPlayVibrator, "iiii")
ENTRY(DSVPowerOff, "")
ENTRY(DSVPrepareLED, "iiii")
ENTRY(DSVRenewPartition, "i")
ENTRY(DSVSet180Rotate, "i")
ENTRY(DSVSetAudioPowerState, "i")
ENTRY(DSVSetBLBattery, "i")
ENTRY(DSVSetBLExpower, "i")
ENTRY(DSVSetBackupLife, "i")
ENTRY(DSVSetBootableButtons, "i")
ENTRY(DSVSetBuzzerMute, "ii")
ENTRY(DSVSetBuzzerVolume, "ii")
ENTRY(DSVSetCPUMode, "i")
ENTRY(DSVSetDisplayPowerState, "i")
ENTRY(DSVSetEmuMouseState, "i")
ENTRY(DSVSetFnButtons, "i")
ENTRY(DSVSetFnOperation, "ii")
ENTRY(DSVSetIndicator, "iiii")
ENTRY(DSVSetInputChangeButtons, "i")
ENTRY(DSVSetKeyConversionExceptFnMode, "ii")
ENTRY(DSVSetKeyConversionFnMode, "ii")
ENTRY(DSVSetKeyConversionTurningOver, "iii")
ENTRY(DSVSetKeyInputDisableEx, "i")
ENTRY(DSVSetKeyLock, "i")
ENTRY(DSVSetKeyModeEnableBitState, "i")
ENTRY(DSVSetKeyNotRepeat, "i")
ENTRY(DSVSetKeyRepeat, "i")
ENTRY(DSVSetKeyRepeatFalsehood, "i")
ENTRY(DSVSetLCDToggleHoldTime, "i")
ENTRY(DSVSetLEDControl, "ii")
ENTRY(DSVSetOffMaskTime, "iii")
ENTRY(DSVSetPowerOffHoldTime, "i")
ENTRY(DSVSetPowerOffKeySenseTime, "i")
ENTRY(DSVSetPowerOnHoldTime, "i")
ENTRY(DSVSetPowerOnKeySenseTime, "i")
ENTRY(DSVSetResetUserDefineKeyState, "i")
ENTRY(DSVSetSystemManagedVirtualOffMode, "i")
ENTRY(DSVSetTriggerKeyInterruptState, "i")
ENTRY(DSVSetUserDefineKey, "ip")
ENTRY(DSVSetUserDefineKeyEx, "iip")
ENTRY(DSVSetUserDefineKeyState, "i")
ENTRY(DSVSetVibratorMute, "ii")
ENTRY(DSVSetVirtualOffMode, "i")
ENTRY(DSVSetWakeOnModules, "i")
ENTRY(DSVSoftReset, "")
ENTRY(DSVStopBuzzer, "")
ENTRY(DSVStopVibrator, "")
ENTRY(DSVTouchPanelOff, "")
ENTRY(DSVTouchPanelOn, "")
ENTRY(DSVUpdateLED, "i")
ENTRY(DSVWLANDisable, "")
ENTRY(DSVWLANEnable, "")
ENTRY(DSVWLANGet, "")

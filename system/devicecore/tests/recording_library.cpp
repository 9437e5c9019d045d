#include "system/devicecore/tests/recording_library.h"

#include <fmt/format.h>

#include "directdsv.h"

Recording* TheRecording() {
  static Recording recording;
  return &recording;
}

namespace {

// An integer shows as its value and a pointer as "*"; a pointer to a word is given the answer.
std::string Shown(int32_t number) { return std::to_string(number); }
std::string Shown(const void* /*pointer*/) { return "*"; }
std::string Shown(int32_t* word) {
  *word = TheRecording()->answer;
  return "*";
}

template <typename... Arguments>
int32_t Note(const std::string& name, Arguments... arguments) {
  Recording& recording = *TheRecording();
  const std::vector<std::string> texts{Shown(arguments)...};
  const std::string& call = recording.calls.emplace_back(fmt::format("{}({})", name, fmt::join(texts, ", ")));
  if (recording.results.contains(call)) return recording.results[call];
  return recording.results.contains(name) ? recording.results[name] : recording.usual_result;
}

}  // namespace

// The entries of all the models. Those that DirectDsv.dll has too are declared in directdsv.h, which checks them.
extern "C" {

int32_t DSVAPODisable() { return Note(__func__); }
int32_t DSVAPOEnable() { return Note(__func__); }
int32_t DSVAPOGet() { return Note(__func__); }
int32_t DSVCardDetectDisable(int32_t a) { return Note(__func__, a); }
int32_t DSVCardDetectEnable(int32_t a) { return Note(__func__, a); }
int32_t DSVCardDetectGet(int32_t a) { return Note(__func__, a); }
int32_t DSVCheckCharger(int32_t a) { return Note(__func__, a); }
int32_t DSVDeleteUserDefineKey(int32_t a) { return Note(__func__, a); }
int32_t DSVDeleteUserDefineKeyEx(int32_t a, int32_t b) { return Note(__func__, a, b); }
int32_t DSVDisablePowerOff() { return Note(__func__); }
int32_t DSVDisplayOff() { return Note(__func__); }
int32_t DSVDisplayOn() { return Note(__func__); }
int32_t DSVEnablePowerOff() { return Note(__func__); }
int32_t DSVGet180Rotate() { return Note(__func__); }
int32_t DSVGetAudioPowerState() { return Note(__func__); }
int32_t DSVGetBLBattery(int32_t* a) { return Note(__func__, a); }
int32_t DSVGetBLExpower(int32_t* a) { return Note(__func__, a); }
int32_t DSVGetBLMaximum(int32_t* a, int32_t* b) { return Note(__func__, a, b); }
int32_t DSVGetBackupLife() { return Note(__func__); }
int32_t DSVGetBootableButtons(int32_t* a) { return Note(__func__, a); }
int32_t DSVGetBuzzerMute(int32_t a) { return Note(__func__, a); }
int32_t DSVGetBuzzerVolume(int32_t a) { return Note(__func__, a); }
int32_t DSVGetCPUMode(int32_t* a) { return Note(__func__, a); }
int32_t DSVGetDefaultKey(int32_t a, void* b) { return Note(__func__, a, b); }
int32_t DSVGetDeviceIDCode(char16_t* a) { return Note(__func__, a); }
int32_t DSVGetDisplayPowerState() { return Note(__func__); }
int32_t DSVGetEmuMouseState(int32_t* a) { return Note(__func__, a); }
int32_t DSVGetFnButtons() { return Note(__func__); }
int32_t DSVGetFnOperation(int32_t a) { return Note(__func__, a); }
int32_t DSVGetIndicator() { return Note(__func__); }
int32_t DSVGetInputChangeButtons() { return Note(__func__); }
int32_t DSVGetKeyConversionExceptFnMode(int32_t a, void* b) { return Note(__func__, a, b); }
int32_t DSVGetKeyConversionFnMode(int32_t a, int32_t* b) { return Note(__func__, a, b); }
int32_t DSVGetKeyConversionTurningOver(int32_t a, int32_t b, int32_t* c) { return Note(__func__, a, b, c); }
int32_t DSVGetKeyInputDisableEx() { return Note(__func__); }
int32_t DSVGetKeyLock() { return Note(__func__); }
int32_t DSVGetKeyModeEnableBitState() { return Note(__func__); }
int32_t DSVGetKeyNotRepeat() { return Note(__func__); }
int32_t DSVGetKeyRepeat(int32_t* a) { return Note(__func__, a); }
int32_t DSVGetKeyRepeatFalsehood(int32_t* a) { return Note(__func__, a); }
int32_t DSVGetLCDToggleHoldTime() { return Note(__func__); }
int32_t DSVGetLEDControl(int32_t a) { return Note(__func__, a); }
int32_t DSVGetOffMaskTime(int32_t* a, int32_t* b, int32_t* c) { return Note(__func__, a, b, c); }
int32_t DSVGetPowerOff() { return Note(__func__); }
int32_t DSVGetPowerOffHoldTime() { return Note(__func__); }
int32_t DSVGetPowerOffKeySenseTime(int32_t* a) { return Note(__func__, a); }
int32_t DSVGetPowerOnHoldTime() { return Note(__func__); }
int32_t DSVGetPowerOnKeySenseTime(int32_t* a) { return Note(__func__, a); }
int32_t DSVGetResetUserDefineKeyState() { return Note(__func__); }
int32_t DSVGetSystemManagedVirtualOffMode(int32_t* a) { return Note(__func__, a); }
int32_t DSVGetTouchPanelState() { return Note(__func__); }
int32_t DSVGetTriggerKeyInterruptState() { return Note(__func__); }
int32_t DSVGetUserDefineKey(int32_t a, void* b) { return Note(__func__, a, b); }
int32_t DSVGetUserDefineKeyEx(int32_t a, int32_t b, void* c) { return Note(__func__, a, b, c); }
int32_t DSVGetUserDefineKeyState() { return Note(__func__); }
int32_t DSVGetUserIDCode(uint16_t* a) { return Note(__func__, a); }
int32_t DSVGetVibratorMute(int32_t a) { return Note(__func__, a); }
int32_t DSVGetVirtualOffMode(int32_t* a) { return Note(__func__, a); }
int32_t DSVGetWakeOnModules(int32_t* a) { return Note(__func__, a); }
int32_t DSVPlayBuzzer(int32_t a, int32_t b, int32_t c) { return Note(__func__, a, b, c); }
int32_t DSVPlayVibrator(int32_t a, int32_t b, int32_t c, int32_t d) { return Note(__func__, a, b, c, d); }
int32_t DSVPowerOff() { return Note(__func__); }
int32_t DSVPrepareLED(int32_t a, int32_t b, int32_t c, int32_t d) { return Note(__func__, a, b, c, d); }
int32_t DSVRenewPartition(int32_t a) { return Note(__func__, a); }
int32_t DSVSet180Rotate(int32_t a) { return Note(__func__, a); }
int32_t DSVSetAudioPowerState(int32_t a) { return Note(__func__, a); }
int32_t DSVSetBLBattery(int32_t a) { return Note(__func__, a); }
int32_t DSVSetBLExpower(int32_t a) { return Note(__func__, a); }
int32_t DSVSetBackupLife(int32_t a) { return Note(__func__, a); }
int32_t DSVSetBootableButtons(int32_t a) { return Note(__func__, a); }
int32_t DSVSetBuzzerMute(int32_t a, int32_t b) { return Note(__func__, a, b); }
int32_t DSVSetBuzzerVolume(int32_t a, int32_t b) { return Note(__func__, a, b); }
int32_t DSVSetCPUMode(int32_t a) { return Note(__func__, a); }
int32_t DSVSetDisplayPowerState(int32_t a) { return Note(__func__, a); }
int32_t DSVSetEmuMouseState(int32_t a) { return Note(__func__, a); }
int32_t DSVSetFnButtons(int32_t a) { return Note(__func__, a); }
int32_t DSVSetFnOperation(int32_t a, int32_t b) { return Note(__func__, a, b); }
int32_t DSVSetIndicator(int32_t a, int32_t b, int32_t c, int32_t d) { return Note(__func__, a, b, c, d); }
int32_t DSVSetInputChangeButtons(int32_t a) { return Note(__func__, a); }
int32_t DSVSetKeyConversionExceptFnMode(int32_t a, int32_t b) { return Note(__func__, a, b); }
int32_t DSVSetKeyConversionFnMode(int32_t a, int32_t b) { return Note(__func__, a, b); }
int32_t DSVSetKeyConversionTurningOver(int32_t a, int32_t b, int32_t c) { return Note(__func__, a, b, c); }
int32_t DSVSetKeyInputDisableEx(int32_t a) { return Note(__func__, a); }
int32_t DSVSetKeyLock(int32_t a) { return Note(__func__, a); }
int32_t DSVSetKeyModeEnableBitState(int32_t a) { return Note(__func__, a); }
int32_t DSVSetKeyNotRepeat(int32_t a) { return Note(__func__, a); }
int32_t DSVSetKeyRepeat(int32_t a) { return Note(__func__, a); }
int32_t DSVSetKeyRepeatFalsehood(int32_t a) { return Note(__func__, a); }
int32_t DSVSetLCDToggleHoldTime(int32_t a) { return Note(__func__, a); }
int32_t DSVSetLEDControl(int32_t a, int32_t b) { return Note(__func__, a, b); }
int32_t DSVSetOffMaskTime(int32_t a, int32_t b, int32_t c) { return Note(__func__, a, b, c); }
int32_t DSVSetPowerOffHoldTime(int32_t a) { return Note(__func__, a); }
int32_t DSVSetPowerOffKeySenseTime(int32_t a) { return Note(__func__, a); }
int32_t DSVSetPowerOnHoldTime(int32_t a) { return Note(__func__, a); }
int32_t DSVSetPowerOnKeySenseTime(int32_t a) { return Note(__func__, a); }
int32_t DSVSetResetUserDefineKeyState(int32_t a) { return Note(__func__, a); }
int32_t DSVSetSystemManagedVirtualOffMode(int32_t a) { return Note(__func__, a); }
int32_t DSVSetTriggerKeyInterruptState(int32_t a) { return Note(__func__, a); }
int32_t DSVSetUserDefineKey(int32_t a, const void* b) { return Note(__func__, a, b); }
int32_t DSVSetUserDefineKeyEx(int32_t a, int32_t b, const void* c) { return Note(__func__, a, b, c); }
int32_t DSVSetUserDefineKeyState(int32_t a) { return Note(__func__, a); }
int32_t DSVSetVibratorMute(int32_t a, int32_t b) { return Note(__func__, a, b); }
int32_t DSVSetVirtualOffMode(int32_t a) { return Note(__func__, a); }
int32_t DSVSetWakeOnModules(int32_t a) { return Note(__func__, a); }
int32_t DSVSoftReset() { return Note(__func__); }
int32_t DSVStopBuzzer() { return Note(__func__); }
int32_t DSVStopVibrator() { return Note(__func__); }
int32_t DSVTouchPanelOff() { return Note(__func__); }
int32_t DSVTouchPanelOn() { return Note(__func__); }
int32_t DSVUpdateLED(int32_t a) { return Note(__func__, a); }
int32_t DSVWLANDisable() { return Note(__func__); }
int32_t DSVWLANEnable() { return Note(__func__); }
int32_t DSVWLANGet() { return Note(__func__); }

}  // extern "C"

// What each function asks of the system library, on every model.
#include <fmt/format.h>

#include "devicecore.h"
#include "platform/files/file_system.h"
#include "platform/loader/library.h"
#include "system/devicecore/tests/recording_library.h"
#include "system/tests/support.h"

namespace system_test {
namespace {

constexpr auto kPlatformKey = os::LocalMachine(u"Platform");
constexpr char16_t kLibraryPath[] = u"\\Windows\\DirectDsv.dll";
constexpr std::array kModelCodes{u"none",  u"QL458", u"QL436", u"QL489", u"QL412",
                                 u"QL463", u"QM025", u"QM047", u"QL477", u"QM063"};
constexpr int32_t kUntouched = -99;

Recording& Recorded() { return *os::Library::Load(kLibraryPath)->Find<decltype(TheRecording)>("TheRecording")(); }
std::string TakeCalls() { return fmt::format("{}", fmt::join(std::exchange(Recorded().calls, {}), " ")); }

class Models : public testing::Test {
 protected:
  Models() { unit_.BootQuietly(); }

  void UseRecordingLibrary() const { unit_.Put(test::TestFile("DirectDsv.dll"), kLibraryPath); }

  static void BeModel(int model) {
    ASSERT_TRUE(os::WriteString(kPlatformKey, u"Name", std::u16string(u"VANTO ") + kModelCodes[model]));
  }

  // Runs a program on each model, the unknown one being 0.
  void OnEveryModel(const std::function<void()>& code) {
    UseRecordingLibrary();
    for (model_ = 0; model_ < std::ssize(kModelCodes); ++model_) {
      BeModel(model_);
      unit_.Run([&] {
        TakeCalls();
        code();
      });
    }
  }

  // An outcome reads "calls = result, words that were stored". On the models that are not listed it is "= -6".
  struct Outcome {
    std::string_view models;
    std::string_view text;
  };

  void Expect(const char* call, int32_t result, std::initializer_list<Outcome> outcomes) {
    std::string actual = fmt::format("{} = {}", TakeCalls(), result);
    for (int32_t* word : {&a_, &b_}) {
      if (*word != kUntouched) actual += fmt::format(", {}", std::exchange(*word, kUntouched));
    }
    std::string_view expected = "= -6";
    for (const Outcome& outcome : outcomes) {
      if (outcome.models.find('0' + model_) != std::string_view::npos) expected = outcome.text;
    }
    EXPECT_EQ(os::Trim(actual), expected) << call << " on model " << model_;
  }

  Terminal unit_;
  int model_ = 0;
  int32_t a_ = kUntouched;
  int32_t b_ = kUntouched;
};

#define EXPECT_CALLS(call, ...) Expect(#call, call, {__VA_ARGS__})

constexpr std::string_view kAll = "123456789";

TEST_F(Models, TheFirstCodeInThePlatformsNameDecides) {
  const auto expect_model = [&](int32_t expected) {
    unit_.Run([&] {
      int32_t model = -6;
      int32_t build = 0;
      int32_t version = 0;
      const int32_t result = SysGetModelName(&model, &build, &version);
      EXPECT_EQ(model, expected);
      EXPECT_THAT((std::array{result, build, version}),
                  expected > 0 ? ElementsAre(1, 5068, 500) : ElementsAre(-6, 0, 0));
    });
  };
  expect_model(7);
  const std::pair<std::u16string, int32_t> kNames[]{{u"QL458 QL463", 5},
                                                    {u"qm047", -6},
                                                    {u"QM047" + std::u16string(122, u' '), 7},
                                                    {u"QM047" + std::u16string(123, u' '), -6}};
  for (const auto& [name, model] : kNames) {
    ASSERT_TRUE(os::WriteString(kPlatformKey, u"Name", name));
    expect_model(model);
  }

  BeModel(7);
  ASSERT_TRUE(os::WriteFile(kLibraryPath, os::TextBytes("no library")));
  expect_model(-6);
}

TEST_F(Models, OurOwnLibraryLacksTheOtherModelsEntries) {
  BeModel(5);
  unit_.Run([&] {
    EXPECT_EQ(SysEnableWLAN(), -6);
    EXPECT_EQ(SysDisplayOff(), -6);
    EXPECT_EQ(SysGetAllKeyRepeat(), -6);
    EXPECT_EQ(SysSetAllKeyLock(1), -6);
    EXPECT_EQ(SysGetAllKeyLock(), 0);
    EXPECT_EQ(SysGetAPO(), 0);
  });
}

TEST_F(Models, Models3And6SetTheOffMaskTimeWhenTheyAreLoaded) {
  UseRecordingLibrary();
  const std::pair<int, std::string> kCases[]{
      {3, "DSVSetOffMaskTime(10000, 0, 0)"}, {6, "DSVSetOffMaskTime(10, 0, 0)"}, {7, ""}};
  for (const auto& each : kCases) {
    BeModel(each.first);
    unit_.Run([&] { EXPECT_EQ(TakeCalls(), each.second); });
  }
}

TEST_F(Models, PowerAndCards) {
  OnEveryModel([this] {
    Recorded().answer = 2500;
    EXPECT_CALLS(SysSoftReset(), {kAll, "DSVSoftReset() = 7"});
    EXPECT_CALLS(SysPowerOff(), {kAll, "DSVPowerOff() = 7"});
    EXPECT_CALLS(SysDisablePowerOff(), {kAll, "DSVDisablePowerOff() = 7"});
    EXPECT_CALLS(SysEnablePowerOff(), {kAll, "DSVEnablePowerOff() = 7"});
    EXPECT_CALLS(SysGetPowerOff(), {kAll, "DSVGetPowerOff() = 7"});
    EXPECT_CALLS(SysDisableAPO(), {kAll, "DSVAPODisable() = 7"});
    EXPECT_CALLS(SysEnableAPO(), {kAll, "DSVAPOEnable() = 7"});
    EXPECT_CALLS(SysGetAPO(), {kAll, "DSVAPOGet() = 7"});
    EXPECT_CALLS(SysSetOffMaskTime(4), {"12456", "DSVSetOffMaskTime(4, 0, 0) = 7"},
                 {"3", "DSVSetOffMaskTime(4000, 0, 0) = 7"},
                 {"789", "DSVGetOffMaskTime(*, *, *) DSVSetOffMaskTime(4, 2500, 2500) = 7"});
    EXPECT_CALLS(SysGetOffMaskTime(&a_), {kAll, "DSVGetOffMaskTime(*, *, *) = 7, 2500"},
                 {"3", "DSVGetOffMaskTime(*, *, *) = 7, 2"});
    EXPECT_CALLS(SysSetStorageOffMaskTime(4, 5),
                 {"789", "DSVGetOffMaskTime(*, *, *) DSVSetOffMaskTime(2500, 4, 5) = 7"});
    EXPECT_CALLS(SysGetStorageOffMaskTime(&a_, &b_), {"789", "DSVGetOffMaskTime(*, *, *) = 7, 2500, 2500"});
    EXPECT_CALLS(SysSetPowerOnKeyTime(4), {"3", "DSVSetPowerOnHoldTime(4) = 7"},
                 {"5", "DSVSetPowerOnKeySenseTime(4) = 7"});
    EXPECT_CALLS(SysGetPowerOnKeyTime(&a_), {"3", "DSVGetPowerOnHoldTime() = 1, 7"},
                 {"5", "DSVGetPowerOnKeySenseTime(*) = 7, 2500"});
    EXPECT_CALLS(SysSetPowerOffKeyTime(4), {"3", "DSVSetPowerOffHoldTime(4) = 7"},
                 {"5", "DSVSetPowerOffKeySenseTime(4) = 7"});
    EXPECT_CALLS(SysGetPowerOffKeyTime(&a_), {"3", "DSVGetPowerOffHoldTime() = 1, 7"},
                 {"5", "DSVGetPowerOffKeySenseTime(*) = 7, 2500"});
    EXPECT_CALLS(SysSetWakeOn(8), {"4", "DSVSetWakeOnModules(8) = 7"});
    EXPECT_CALLS(SysGetWakeOn(&a_), {"4", "DSVGetWakeOnModules(*) = 7, 0"});
    EXPECT_CALLS(SysCheckIOBOX(9), {"12456789", "DSVCheckCharger(9) = 7"});
    EXPECT_CALLS(SysCheckCharger(9), {"3", "DSVCheckCharger(9) = 7"});
    EXPECT_CALLS(SysRenewPartition(2), {"789", "DSVRenewPartition(2) = 7"});
    EXPECT_CALLS(SysDisableCardDetect(0), {"248", "DSVCardDetectDisable(0) = 7"}, {"6", "= -3"});
    EXPECT_CALLS(SysEnableCardDetect(1), {"268", "DSVCardDetectEnable(1) = 7"}, {"4", "= -3"});
    EXPECT_CALLS(SysGetCardDetect(2), {"6", "DSVCardDetectGet(2) = 7"}, {"248", "= -3"});
    EXPECT_CALLS(SysDisableWLAN(), {"1679", "DSVCardDetectDisable(0) = 7"}, {"5", "DSVWLANDisable() = 7"});
    EXPECT_CALLS(SysEnableWLAN(), {"1679", "DSVCardDetectEnable(0) = 7"}, {"5", "DSVWLANEnable() = 7"});
    EXPECT_CALLS(SysGetWLAN(), {"1679", "DSVCardDetectGet(0) = 7"}, {"5", "DSVWLANGet() = 7"});
    EXPECT_CALLS(SysSetBackupLife(2), {"1", "DSVSetBackupLife(2) = 7"});

    Recorded().usual_result = 0;
    EXPECT_CALLS(SysGetBackupLife(), {"1", "DSVGetBackupLife() = 3"});
    EXPECT_CALLS(SysSetStorageOffMaskTime(4, 5), {"789", "DSVGetOffMaskTime(*, *, *) = 0"});
  });
}

TEST_F(Models, BootKeysAreCheckedAsBitsAndConvertedAsWholeValues) {
  OnEveryModel([this] {
    EXPECT_CALLS(SysSetBootup(0x200), {kAll, "DSVSetBootableButtons(512) = 7"},
                 {"3", "DSVSetBootableButtons(256) = 7"});
    EXPECT_CALLS(SysSetBootup(0x100), {kAll, "= -3"}, {"6", "DSVSetBootableButtons(256) = 7"});
    EXPECT_CALLS(SysSetBootup(0x800), {"136", "= -3"}, {"245789", "DSVSetBootableButtons(2048) = 7"});
    EXPECT_CALLS(SysSetBootup(0x4000), {kAll, "= -3"}, {"5", "DSVSetBootableButtons(16384) = 7"});
    EXPECT_CALLS(SysSetBootup(0x20000), {kAll, "DSVSetBootableButtons(131072) = 7"},
                 {"79", "DSVSetBootableButtons(8192) = 7"});
    EXPECT_CALLS(SysSetBootup(0x30000), {kAll, "DSVSetBootableButtons(196608) = 7"});
    Recorded().answer = 0x4000;
    EXPECT_CALLS(SysGetBootup(&a_), {kAll, "DSVGetBootableButtons(*) = 7, 16384"},
                 {"79", "DSVGetBootableButtons(*) = 7, 65536"});
    Recorded().answer = 0x100;
    EXPECT_CALLS(SysGetBootup(&a_), {kAll, "DSVGetBootableButtons(*) = 7, 256"},
                 {"3", "DSVGetBootableButtons(*) = 7, 512"});
  });
}

TEST_F(Models, SpeedsAndVirtualOffSettings) {
  OnEveryModel([this] {
    EXPECT_CALLS(SysSetCPUMode(1), {kAll, "DSVSetCPUMode(1024) = 7"}, {"3", "DSVSetCPUMode(0) = 7"},
                 {"5", "DSVSetCPUMode(272) = 7"});
    EXPECT_CALLS(SysSetCPUMode(2), {kAll, "= -3"}, {"679", "DSVSetCPUMode(768) = 7"});
    EXPECT_CALLS(SysSetCPUMode(1536), {kAll, "= -3"}, {"679", "DSVSetCPUMode(1536) = 7"});
    EXPECT_CALLS(SysSetDefaultCPUMode(), {"1248", "DSVSetCPUMode(512) = 7"}, {"3", "DSVSetCPUMode(1) = 7"},
                 {"5", "DSVSetCPUMode(85) = 7"}, {"679", "DSVSetCPUMode(1280) = 7"});
    Recorded().answer = 768;
    EXPECT_CALLS(SysGetCPUMode(&a_), {kAll, "DSVGetCPUMode(*) = 7, 768"}, {"679", "DSVGetCPUMode(*) = 1, 2"});

    Recorded().answer = 0;
    EXPECT_CALLS(SysGetCPUMode(&a_), {kAll, "DSVGetCPUMode(*) = 7, 0"}, {"3", "DSVGetCPUMode(*) = 7, 1"},
                 {"679", "DSVGetCPUMode(*) = 1, 0"});
    EXPECT_CALLS(SysSetVirtualOffMode(1), {"5", "DSVSetVirtualOffMode(1) = 7"}, {"79", "DSVSetVirtualOffMode(0) = 7"});
    EXPECT_CALLS(SysSetVirtualOffMode(2), {"5", "DSVSetVirtualOffMode(2) = 7"}, {"79", "= -3"});
    EXPECT_CALLS(SysGetVirtualOffMode(&a_), {"5", "DSVGetVirtualOffMode(*) = 7, 0"},
                 {"79", "DSVGetVirtualOffMode(*) = 1, 3"});
    EXPECT_CALLS(SysSetVirtualOffModeEx(0), {"789", "= 0"});
    EXPECT_CALLS(SysSetSystemManagedVirtualOffMode(0), {"9", "DSVSetSystemManagedVirtualOffMode(1) = 7"});
    EXPECT_CALLS(SysGetSystemManagedVirtualOffMode(&a_), {"9", "DSVGetSystemManagedVirtualOffMode(*) = 7, 1"});
  });
}

TEST_F(Models, VirtualOffUndoesItsStepsWhenOneFails) {
  UseRecordingLibrary();
  unit_.Run([] {
    Recorded().usual_result = 1;
    Recorded().results = {{"DSVGetKeyLock", 1}, {"DSVAPOGet", 0}, {"DSVGetPowerOff", 0}, {"DSVDisablePowerOff", 0}};
    EXPECT_EQ(SysSetVirtualOffModeEx(1), 0);
    EXPECT_THAT(TakeCalls(), testing::EndsWith("DSVDisablePowerOff() DSVTouchPanelOn() DSVSetDisplayPowerState(1) "
                                               "DSVSetTriggerKeyInterruptState(1) DSVAPOEnable()"));
    EXPECT_EQ(SysSetVirtualOffModeEx(0), 0);

    // Here everything is as virtual off wants it already.
    Recorded().results = {
        {"DSVGetTouchPanelState", 0}, {"DSVGetDisplayPowerState", 0}, {"DSVGetTriggerKeyInterruptState", 0}};
    Recorded().answer = 512;
    EXPECT_EQ(SysSetVirtualOffModeEx(2), 1);
    EXPECT_THAT(TakeCalls(), Not(HasSubstr("Set")));
    EXPECT_EQ(SysSetVirtualOffModeEx(0), 1);
    EXPECT_EQ(TakeCalls(), "DSVSetCPUMode(1280)");
  });
}

TEST_F(Models, KeyLocksAndModes) {
  OnEveryModel([this] {
    constexpr std::string_view kWithFn = "1245789";
    constexpr std::string_view kWithModes = "124789";
    EXPECT_CALLS(SysSetFnKeyLock(1), {kWithFn, "DSVSetFnButtons(0) = 7"});
    EXPECT_CALLS(SysGetFnKeyLock(), {kWithFn, "DSVGetFnButtons() = 0"});
    EXPECT_CALLS(SysSetInputMode(10), {kWithFn, "DSVSetInputChangeButtons(6) = 7"});
    EXPECT_CALLS(SysGetInputMode(), {kWithFn, "DSVGetInputChangeButtons() = 11"});
    EXPECT_CALLS(SysSetAllKeyLock(1), {kAll, "DSVSetKeyLock(1) = 7"}, {"5", "DSVSetKeyInputDisableEx(268435448) = 7"},
                 {"6", "DSVSetKeyLock(4095) = 7"});
    EXPECT_CALLS(SysSetOneKeyLock(0), {"5", "DSVSetKeyInputDisableEx(0) = 7"}, {"6", "DSVSetKeyLock(0) = 7"});
    EXPECT_CALLS(SysGetAllKeyLock(), {kAll, "DSVGetKeyLock() = 7"}, {"5", "= 1"}, {"6", "DSVGetKeyLock() = 0"});
    EXPECT_CALLS(SysGetOneKeyLock(), {"5", "DSVGetKeyInputDisableEx() = 7"}, {"6", "DSVGetKeyLock() = 7"});
    EXPECT_CALLS(SysSetEnableTriggerKey(2), {kWithModes, "DSVSetTriggerKeyInterruptState(2) = 7"});
    EXPECT_CALLS(SysGetEnableTriggerKey(), {kWithModes, "DSVGetTriggerKeyInterruptState() = 7"});
    EXPECT_CALLS(SysSetEnableKeyMode(2), {kWithModes, "DSVSetKeyModeEnableBitState(2) = 7"});
    EXPECT_CALLS(SysGetEnableKeyMode(), {kWithModes, "DSVGetKeyModeEnableBitState() = 7"});

    Recorded().results["DSVSetFnOperation(1, 0)"] = 0;
    std::string put_back = "DSVSetFnOperation(0, 0) DSVSetFnOperation(1, 0)";
    for (int key = 0; key < 10; ++key) put_back += fmt::format(" DSVSetFnOperation({}, 1)", key);
    EXPECT_CALLS(SysSetFnKeyOperation(0x3FF), {"79", put_back + " = 0"});
  });
}

TEST_F(Models, UserKeysAndRepeat) {
  OnEveryModel([this] {
    int32_t definition[16] = {77};
    EXPECT_CALLS(SysSetNormalUserDefineKey(5, definition), {"4", "DSVSetUserDefineKey(18, *) = 7"},
                 {"5", "DSVSetKeyConversionExceptFnMode(27, 77) = 7"}, {"7", "DSVSetUserDefineKey(16, *) = 7"},
                 {"8", "DSVSetUserDefineKey(20, *) = 7"}, {"9", "DSVSetUserDefineKey(28, *) = 7"});
    EXPECT_CALLS(SysGetNormalUserDefineKey(16, definition), {"4789", "= -3"},
                 {"5", "DSVGetKeyConversionExceptFnMode(2, *) = 7"});
    EXPECT_CALLS(SysGetNormalUserDefineKey(35, definition), {"4579", "= -3"}, {"8", "DSVGetUserDefineKey(31, *) = 7"});
    EXPECT_CALLS(SysDeleteUserDefineKey(16), {"4789", "DSVDeleteUserDefineKey(2457) = 7"});
    EXPECT_CALLS(SysDeleteUserDefineKey(36), {"4789", "= -3"});
    EXPECT_CALLS(SysGetDefaultKey(-1, definition), {"4789", "= -3"});
    EXPECT_CALLS(SysGetDefaultKey(31, definition), {"4", "DSVGetDefaultKey(15, *) = 7"},
                 {"7", "DSVGetDefaultKey(18, *) = 7"}, {"8", "DSVGetDefaultKey(2457, *) = 7"},
                 {"9", "DSVGetDefaultKey(12, *) = 7"});
    EXPECT_CALLS(SysSetUserDefineKeyState(2), {"4789", "DSVSetUserDefineKeyState(2) = 7"});
    EXPECT_CALLS(SysGetUserDefineKeyState(), {"4789", "DSVGetUserDefineKeyState() = 7"});
    EXPECT_CALLS(SysSetResetUserDefineKeyState(2), {"4789", "DSVSetResetUserDefineKeyState(2) = 7"});
    EXPECT_CALLS(SysGetResetUserDefineKeyState(), {"4789", "DSVGetResetUserDefineKeyState() = 7"});
    EXPECT_CALLS(SysSetUserDefineKey(3, 24, definition), {"9", "DSVSetUserDefineKeyEx(3, 23, *) = 7"});
    EXPECT_CALLS(SysGetUserDefineKey(3, 32, definition), {"9", "DSVGetUserDefineKeyEx(3, 31, *) = 7"});
    EXPECT_CALLS(SysGetUserDefineKey(3, 2, definition), {"9", "= -3"});
    EXPECT_CALLS(SysDeleteUserDefineKeyEx(3, 2), {"9", "DSVDeleteUserDefineKeyEx(3, 2457) = 7"});
    EXPECT_CALLS(SysSetFnUserDefineKey(28, 9), {"5", "DSVSetKeyConversionFnMode(2457, 9) = 7"});
    EXPECT_CALLS(SysGetFnUserDefineKey(27, &a_), {"5", "DSVGetKeyConversionFnMode(15, *) = 7, 0"});
    EXPECT_CALLS(SysSetOtherUserDefineKey(3, 0x10004, 9), {"5", "DSVSetKeyConversionTurningOver(3, 26, 9) = 7"});
    EXPECT_CALLS(SysGetOtherUserDefineKey(3, 0x10002, &a_), {"5", "DSVGetKeyConversionTurningOver(3, 4, *) = 7, 0"});
    EXPECT_CALLS(SysSetKeyRepeat(2), {"5", "DSVSetKeyRepeat(2) = 7"});
    EXPECT_CALLS(SysGetKeyRepeat(&a_), {"5", "DSVGetKeyRepeat(*) = 7, 0"});
    EXPECT_CALLS(SysSetFakeRepeat(2), {"5", "DSVSetKeyRepeatFalsehood(2) = 7"});
    EXPECT_CALLS(SysGetFakeRepeat(&a_), {"5", "DSVGetKeyRepeatFalsehood(*) = 7, 0"});
    EXPECT_CALLS(SysSetAllKeyRepeat(1), {"5", "DSVSetKeyNotRepeat(0) = 7"});
    EXPECT_CALLS(SysGetAllKeyRepeat(), {"5", "DSVGetKeyNotRepeat() = 0"});
    EXPECT_CALLS(SysSetEmulateMouseState(2), {"9", "DSVSetEmuMouseState(2) = 7"});
    EXPECT_CALLS(SysGetEmulateMouseState(&a_), {"9", "DSVGetEmuMouseState(*) = 7, 0"});
  });
}

TEST_F(Models, LedsAndSounds) {
  OnEveryModel([this] {
    if (model_ != 6) {
      EXPECT_CALLS(SysSetLED(1, 3, 2, 2), {kAll, "DSVSetIndicator(2, 12, 2, 2) = 7"}, {"3", "= -3"},
                   {"5", "DSVSetIndicator(1, 744, 124, 124) = 7"});
    }
    EXPECT_CALLS(SysSetLED(4, 3, 2, 2), {kAll, "= -3"});
    EXPECT_CALLS(SysSetLED(5, 3, 2, 1), {kAll, "= -3"}, {"6", "DSVSetIndicator(5, 3, 2, 1) = 7"});
    EXPECT_CALLS(SysSetLED(9, 3, 2, 1), {kAll, "= -3"}, {"3", "DSVSetIndicator(2, 9, 2, 1) = 7"});
    EXPECT_CALLS(SysSetLED(13, 3, 2, 1), {kAll, "= -3"}, {"79", "DSVSetIndicator(6, 9, 2, 1) = 7"});
    EXPECT_CALLS(SysPrepareLED(2, 3, 2, 1), {"1248", "DSVPrepareLED(1, 9, 2, 1) = 7"});
    EXPECT_CALLS(SysUpdateLED(13), {"1248", "DSVUpdateLED(2457) = 7"});
    EXPECT_CALLS(SysUpdateLED(14), {"1248", "= -3"});
    EXPECT_CALLS(SysSetLEDState(1, 2), {"79", "DSVSetLEDControl(1, 2) = 7"});
    EXPECT_CALLS(SysGetLEDState(1), {"79", "DSVGetLEDControl(1) = 7"});
    Recorded().results["DSVGetIndicator"] = 2;
    EXPECT_CALLS(SysGetLED(), {kAll, "DSVGetIndicator() = 1"}, {"3", "DSVGetIndicator() = 9"},
                 {"56", "DSVGetIndicator() = 2"});
    Recorded().results["DSVGetIndicator"] = 0x24;
    EXPECT_CALLS(SysGetLED(), {kAll, "DSVGetIndicator() = 36"}, {"379", "DSVGetIndicator() = 43"});

    constexpr std::string_view kUsual = "12789";
    EXPECT_CALLS(SysPlayBuzzer(8, 5, 6), {kUsual, "DSVPlayBuzzer(0, 5, 6) = 7"}, {"5", "= -3"});
    EXPECT_CALLS(SysPlayBuzzer(6, 5, 6), {kUsual, "= -3"}, {"5", "DSVPlayBuzzer(4, 5, 6) = 7"});
    EXPECT_CALLS(SysStopBuzzer(), {"125789", "DSVStopBuzzer() = 7"});
    EXPECT_CALLS(SysSetBuzzerVolume(4, 2), {kUsual, "DSVSetBuzzerVolume(5, 2) = 7"},
                 {"5", "DSVSetBuzzerVolume(6, 2) = 7"});
    EXPECT_CALLS(SysGetBuzzerVolume(0), {kUsual, "DSVGetBuzzerVolume(1) = 7"}, {"5", "DSVGetBuzzerVolume(0) = 7"});
    EXPECT_CALLS(SysSetBuzzerMute(5, 1), {kUsual, "DSVSetBuzzerMute(6, 1) = 7"}, {"5", "DSVSetBuzzerMute(7, 1) = 7"});
    EXPECT_CALLS(SysGetBuzzerMute(9), {"125789", "= -3"});
    EXPECT_CALLS(SysPlayVibrator(0, 4, 5, 6), {"5", "DSVPlayVibrator(0, 4, 5, 6) = 7"},
                 {"79", "DSVPlayVibrator(2457, 4, 5, 6) = 7"});
    EXPECT_CALLS(SysStopVibrator(), {"579", "DSVStopVibrator() = 7"});
    EXPECT_CALLS(SysSetVibratorMute(7, 1), {"5", "DSVSetVibratorMute(5, 1) = 7"},
                 {"79", "DSVSetVibratorMute(3, 1) = 7"});
    EXPECT_CALLS(SysGetVibratorMute(9), {"579", "= -3"});
    EXPECT_CALLS(SysAudioOff(), {"79", "DSVSetAudioPowerState(0) = 7"});
    EXPECT_CALLS(SysAudioOn(), {"79", "DSVSetAudioPowerState(1) = 7"});
    EXPECT_CALLS(SysGetAudioPowerState(), {"79", "DSVGetAudioPowerState() = 7"});
  });
}

TEST_F(Models, Model6BlinksByItself) {
  UseRecordingLibrary();
  BeModel(6);
  const std::string round = "DSVSetIndicator(2, 1, 1, 1) DSVSetIndicator(0, 1, 1, 1)";
  unit_.RunSkippingWaits([&] {
    Recorded().results["DSVGetIndicator"] = 0;
    SysSetLED(0, 0, 0, 0);  // must not swallow the next blink
    TakeCalls();
    EXPECT_EQ(SysSetLED(2, 2, 8, 4), 1);
    os::Sleep(2 * 12 * 62ms - 1ms);
    EXPECT_EQ(TakeCalls(), round + " " + round);
    EXPECT_EQ(SysGetLED(), 2);
    os::Sleep(2ms);
    EXPECT_EQ(SysGetLED(), 0);

    SysSetLED(2, 100, 8, 4);
    os::Sleep(1ms);
    const os::Instant asked = os::Now();
    SysSetLED(3, 100, 1, 1);
    EXPECT_EQ(os::Now() - asked, 12 * 62ms - 1ms);
    os::Sleep(1ms);
    TakeCalls();
    SysSetLED(0, 4, 5, 6);
    os::Sleep(1s);
    EXPECT_EQ(TakeCalls(), "DSVSetIndicator(0, 4, 5, 6) DSVSetIndicator(0, 1, 1, 1)");
  });
}

TEST_F(Models, UnloadingEndsABlinkWithTheLedOut) {
  BeModel(6);
  unit_.Run([&] {
    SysSetLED(1, 100, 200, 200);
    EXPECT_TRUE(test::Eventually([&] { return unit_.Sim("leds status") == "6 red"; }));
  });
  EXPECT_EQ(unit_.Sim("leds status"), "");
}

TEST_F(Models, DisplayAndIdentity) {
  OnEveryModel([this] {
    char16_t id[32];
    EXPECT_CALLS(SysDisplayOff(), {"5", "DSVDisplayOff() = 1"}, {"79", "DSVSetDisplayPowerState(0) = 7"});
    EXPECT_CALLS(SysDisplayOn(), {"5", "DSVDisplayOn() = 1"}, {"79", "DSVSetDisplayPowerState(1) = 7"});
    EXPECT_CALLS(SysGetDisplayPowerState(), {"79", "DSVGetDisplayPowerState() = 7"});
    EXPECT_CALLS(SysTouchPanelOn(), {"7", "DSVTouchPanelOn() = 7"});
    EXPECT_CALLS(SysTouchPanelOff(), {"7", "DSVTouchPanelOff() = 7"});
    EXPECT_CALLS(SysGetTouchPanelState(), {"7", "DSVGetTouchPanelState() = 7"});
    EXPECT_CALLS(SysSet180Rotate(1), {"124789", "DSVSet180Rotate(1) = 7"});
    EXPECT_CALLS(SysGet180Rotate(), {"124789", "DSVGet180Rotate() = 7"});
    EXPECT_CALLS(SysSetBLBattery(2), {"1245789", "= 1"}, {"6", "DSVSetBLBattery(2) = 7"});
    EXPECT_CALLS(SysSetBLExpower(1), {"1245789", "= 1"}, {"6", "DSVSetBLExpower(1) = 7"});
    EXPECT_CALLS(SysGetBLMaximum(&a_, &b_), {"124789", "= 1, 8, 8"}, {"5", "= 1, 2, 2"},
                 {"6", "DSVGetBLMaximum(*, *) = 7, 0, 0"});
    EXPECT_CALLS(SysSetBLOffTime(4), {"3", "DSVSetLCDToggleHoldTime(4) = 7"});
    EXPECT_CALLS(SysGetBLOffTime(&a_), {"3", "DSVGetLCDToggleHoldTime() = 1, 7"});
    EXPECT_CALLS(SysSetContrast(9), {"5", "= 1"});
    EXPECT_CALLS(SysGetContrastMaximum(&a_), {"5", "= 1, 15"});
    EXPECT_CALLS(SysGetDeviceIDCode(id), {kAll, "DSVGetDeviceIDCode(*) = 7"});
    EXPECT_CALLS(SysGetUserIDCode(&a_), {kAll, "DSVGetUserIDCode(*) = 7, 0"}, {"0", "= -6, 0"});
  });
}

TEST_F(Models, SystemNamesFollowModelAndLanguage) {
  struct Case {
    int model;
    uint32_t language;
    int32_t index;
    int32_t result;
    std::u16string_view name;
  };
  constexpr Case kCases[]{
      {7, 1041, 15, 1, u"\\FlashDisk\\System Settings\\OBRDRV.ini"},
      {4, 1041, 15, 1, u""},
      {2, 1033, 2, 1, u"\\Storage Card"},
      {2, 1041, 2, 1, u"\\メモリ カード"},
      {4, 1041, 4, 1, u"\\SDカード"},
      {7, 1041, 4, 1, u"\\SDｶｰﾄﾞ"},
      {8, 1041, 1, 1, u""},
      {8, 1033, 10, 1, u"COM5"},
      {7, 1041, 0, 0, u""},
      {7, 1041, 17, 0, u""},
      {0, 1041, 1, -6, u""},
  };
  for (const Case& each : kCases) {
    BeModel(each.model);
    Set(os::LocalMachine(u"Nls"), u"DefaultLCID", each.language);
    unit_.Run([&] {
      std::u16string name(SYS_SYSTEM_NAME_SIZE, u'x');
      EXPECT_EQ(SysGetSystemName(each.index, name.data()), each.result);
      EXPECT_EQ(os::ToUtf8(os::FieldText(name)), os::ToUtf8(each.name));
      EXPECT_LE(SysGetSystemName(each.index, nullptr), 0);
    });
  }
}

}  // namespace
}  // namespace system_test

// The control codes and records of "DSV1:".
#pragma once

#include <array>
#include <cstdint>

#include "directdsv.h"

namespace dsv {

inline constexpr char16_t kDevice[] = u"DSV1:";

// The function area in the high byte, the operation in the low one.
enum Code : uint32_t {
  kSoftReset = 0x101,
  kPowerOff = 0x201,
  kDisableApo = 0x301,
  kEnableApo = 0x302,
  kGetApo = 0x303,
  kDisablePowerOff = 0x401,
  kEnablePowerOff = 0x402,
  kGetPowerOff = 0x403,
  kSetOffMaskTime = 0x501,
  kGetOffMaskTime = 0x502,
  kSetBootableButtons = 0x601,
  kGetBootableButtons = 0x602,
  kSetWakeOnModules = 0x701,
  kGetWakeOnModules = 0x702,
  kSetIndicator = 0xA01,
  kGetIndicator = 0xA02,
  kPrepareLed = 0xA03,
  kUpdateLed = 0xA04,
  kCheckCharger = 0xB01,
  kDisableCardDetect = 0xC01,
  kEnableCardDetect = 0xC02,
  kGetCardDetect = 0xC03,
  kSetFnButtons = 0xD01,
  kGetFnButtons = 0xD02,
  kSetInputChange = 0xE01,
  kGetInputChange = 0xE02,
  kSetKeyLock = 0xF01,
  kGetKeyLock = 0xF02,
  kPlayBuzzer = 0x1001,
  kStopBuzzer = 0x1002,
  kSetBuzzerVolume = 0x1003,
  kGetBuzzerVolume = 0x1004,
  kSetBuzzerMute = 0x1005,
  kGetBuzzerMute = 0x1006,
  kSetCpuMode = 0x1101,
  kGetCpuMode = 0x1102,
  kSet180Rotate = 0x1201,
  kGet180Rotate = 0x1202,
  kGetDeviceIdCode = 0x1301,
  kGetUserIdCode = 0x1302,
  kGetBackupLife = 0x1401,
  kSetBackupLife = 0x1402,
  kGetUserKey = 0x1501,
  kSetUserKey = 0x1502,
  kDeleteUserKey = 0x1503,
  kGetDefaultKey = 0x1504,
  kGetUserKeyState = 0x1601,
  kSetUserKeyState = 0x1602,
  kGetResetUserKeyState = 0x1701,
  kSetResetUserKeyState = 0x1702,
  kGetKeyModeBits = 0x1801,
  kSetKeyModeBits = 0x1802,
  kGetTriggerKeyState = 0x1901,
  kSetTriggerKeyState = 0x1902,
  kPlayVibrator = 0x1B01,
  kStopVibrator = 0x1B02,
  kSetVibratorMute = 0x1B03,
  kGetVibratorMute = 0x1B04,
  kSetDisplayPower = 0x1C01,
  kGetDisplayPower = 0x1C02,
  kSetAudioPower = 0x1D01,
  kGetAudioPower = 0x1D02,
  kTouchPanelOn = 0x1E01,
  kTouchPanelOff = 0x1E02,
  kGetTouchPanelState = 0x1E03,
  kRenewPartition = 0x1E04,
  kSetFnOperation = 0x1F01,
  kGetFnOperation = 0x1F02,
  kSetLedControl = 0x1F03,
  kGetLedControl = 0x1F04,
  kSetVirtualOffMode = 0x1F05,
  kGetVirtualOffMode = 0x1F06,
  kGetBootVersion = 0x2401,
};

// A query sends its record as the output buffer, with the words that select what is asked already set.

struct OffMaskTimeRequest {
  int32_t time;
  int32_t storage_time;
  int32_t storage_flags;
};
static_assert(sizeof(OffMaskTimeRequest) == 12);

struct IndicatorRequest {
  int32_t indicator;
  int32_t duration;
  int32_t on_time;
  int32_t off_time;
};
static_assert(sizeof(IndicatorRequest) == 16);

struct ChargerCheckRequest {
  int32_t timeout_ms;
  int32_t result;
};
static_assert(sizeof(ChargerCheckRequest) == 8);

struct CardDetectRequest {
  int32_t slot;
  int32_t enabled;
};
static_assert(sizeof(CardDetectRequest) == 8);

struct BuzzerRequest {
  int32_t sound;
  int32_t frequency;
  int32_t time;
  int32_t volume;
  int32_t mute;
};
static_assert(sizeof(BuzzerRequest) == 20);

struct VibratorRequest {
  int32_t pattern;
  int32_t on_time;
  int32_t off_time;
  int32_t count;
  int32_t mute;
};
static_assert(sizeof(VibratorRequest) == 20);

struct CpuModeRequest {
  uint32_t mode;
  uint32_t unused[2];
};
static_assert(sizeof(CpuModeRequest) == 12);

struct DeviceIdCodeRequest {
  char raw[DSV_DEVICE_ID_SIZE];
  char16_t code[DSV_DEVICE_ID_SIZE];
};
static_assert(sizeof(DeviceIdCodeRequest) == 96);

using KeyDefinition = std::array<uint8_t, DSV_KEY_DEFINITION_SIZE>;

struct KeySelector {
  int32_t key_mode;
  int32_t key_code;
};

struct UserDefineKeyRequest {
  KeySelector key;
  KeyDefinition definition;
};
static_assert(sizeof(KeySelector) == 8 && sizeof(UserDefineKeyRequest) == 72);

// For the Fn operations and the LED controls.
struct IndexedValue {
  int32_t index;
  int32_t value;
};
static_assert(sizeof(IndexedValue) == 8);

struct BootVersionRequest {
  int32_t type;
  uint32_t buffer;  // the token of DSV_BOOT_VERSION_SIZE lent bytes
};
static_assert(sizeof(BootVersionRequest) == 8);

}  // namespace dsv

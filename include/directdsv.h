/* DirectDsv.dll and its static twin: each function carries one request to the control driver "DSV1:".
 *
 * The library keeps no state, and any thread may call it. Unless a function says otherwise it returns non-zero for
 * success and 0 for failure, a missing driver included; one that returns a value gives 0 then. Programs that are to run
 * on every model call devicecore.h instead. */
#ifndef DIRECTDSV_H_
#define DIRECTDSV_H_

#include <stdint.h>
#include <uchar.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
  DSV_CPU_LOW = 0x200,
  DSV_CPU_MIDDLE = 0x300,
  DSV_CPU_HIGH = 0x400,
  DSV_CPU_AUTOMATIC = 0x500,
  DSV_CPU_13MHZ = 0x600 /* may be read, but not set */
};

/* What may wake the terminal. */
enum {
  DSV_BOOT_IO_BOX = 0x400,
  DSV_BOOT_RIGHT_TRIGGER = 0x800,
  DSV_BOOT_LEFT_TRIGGER = 0x1000,
  DSV_BOOT_CENTER_TRIGGER = 0x2000,
  DSV_BOOT_GUN_TRIGGER = 0x4000
};

/* 1 to 6 are the colours of the user's LED. The others each light an LED of the system, and plus 1 put it out. */
enum {
  DSV_INDICATOR_OFF = 0,
  DSV_INDICATOR_USER_NOTICE = 0x8,
  DSV_INDICATOR_WIRELESS_LAN = 0x10,
  DSV_INDICATOR_BLUETOOTH = 0x20,
  DSV_INDICATOR_SCAN_OK = 0x40,
  DSV_INDICATOR_SCAN_ERROR = 0x80,
  DSV_INDICATOR_DISK_ACCESS = 0x100
};

enum {
  DSV_SOUND_TAP,
  DSV_SOUND_CLICK,
  DSV_SOUND_ALARM,
  DSV_SOUND_WARNING,
  DSV_SOUND_SCAN_END,
  DSV_SOUND_USER,
  DSV_SOUND_ALL /* for muting only */
};

enum {
  DSV_VIBRATION_ALARM,
  DSV_VIBRATION_WARNING,
  DSV_VIBRATION_SCAN_END,
  DSV_VIBRATION_WIRE_READ,
  DSV_VIBRATION_USER,
  DSV_VIBRATION_ALL /* for muting only */
};

enum { DSV_CARD_CF = 1, DSV_CARD_SD = 2 };
enum { DSV_CHARGER_ERROR = -1, DSV_CHARGER_FOUND = 0, DSV_CHARGER_NOT_FOUND = 1 };

enum {
  DSV_KEY_DEFINITION_SIZE = 64, /* bytes */
  DSV_DEVICE_ID_SIZE = 32,      /* characters, with the NUL */
  DSV_BOOT_VERSION_SIZE = 8     /* bytes */
};

/* ---- Power ---- */

/* Resets the terminal. -1 without the driver. */
int32_t DSVSoftReset(void);
/* Suspends the terminal and returns non-zero after the resume. -1 without the driver. */
int32_t DSVPowerOff(void);

/* Holds off the automatic power-off, and gives up one such hold. Holds nest, and outlive their program. */
int32_t DSVAPODisable(void);
int32_t DSVAPOEnable(void);
/* 1 while the automatic power-off is held off. */
int32_t DSVAPOGet(void);

/* Locks the power key, and gives up one such lock (0 when there is none). Locks nest, outlive their program and end at
 * a suspend. */
int32_t DSVDisablePowerOff(void);
int32_t DSVEnablePowerOff(void);
/* 1 while the power key is locked. */
int32_t DSVGetPowerOff(void);

/* The seconds for which the power key is ignored after a resume, and after an access to the stores in `storage_flags`
 * (1 CF card, 2 SD card, 4 flash disk). A failed query stores nothing. */
int32_t DSVSetOffMaskTime(int32_t time, int32_t storage_time, int32_t storage_flags);
int32_t DSVGetOffMaskTime(int32_t* time, int32_t* storage_time, int32_t* storage_flags);

/* The DSV_BOOT_ bits of what wakes the terminal. A failed query stores nothing. */
int32_t DSVSetBootableButtons(int32_t buttons);
int32_t DSVGetBootableButtons(int32_t* buttons);

/* The modules that wake the terminal. This board has none, so both fail. */
int32_t DSVSetWakeOnModules(int32_t modules);
int32_t DSVGetWakeOnModules(int32_t* modules);

/* 0: while the power key is locked, its presses announce "off" and "on" in turn; 1: only "off", once. A failed query
 * stores nothing. */
int32_t DSVSetVirtualOffMode(int32_t mode);
int32_t DSVGetVirtualOffMode(int32_t* mode);

/* Waits for the cradle, at least 200 ms and for ever above one hour, and returns a DSV_CHARGER_ value. One check at a
 * time. */
int32_t DSVCheckCharger(int32_t timeout_ms);

/* A DSV_CPU_ value. The query always returns 1, and stores 0 when it fails. */
int32_t DSVSetCPUMode(int32_t mode);
int32_t DSVGetCPUMode(int32_t* mode);

/* This board keeps no backup life: setting it returns `life`, and the query 0. */
int32_t DSVSetBackupLife(int32_t life);
int32_t DSVGetBackupLife(void);

/* ---- Cards ---- */

/* Switches the card slot off or on, and always returns 1. There is one slot, so its number is not looked at. */
int32_t DSVCardDetectDisable(int32_t slot);
int32_t DSVCardDetectEnable(int32_t slot);
/* 1 while the slot is powered. */
int32_t DSVCardDetectGet(int32_t slot);
/* Dismounts the partition of a DSV_CARD_ and mounts it again. */
int32_t DSVRenewPartition(int32_t card);

/* ---- LEDs ---- */

/* Blinks an indicator; times count in steps of 62.5 ms, up to 255 for `on_time` and `off_time`, and three zeros mean
 * steadily on. The user-notice, wireless LAN and Bluetooth LEDs take their times from the registry instead. */
int32_t DSVSetIndicator(int32_t indicator, int32_t duration, int32_t on_time, int32_t off_time);
/* The colour of the user's LED, ORed with the indicators of the system's LEDs that are on. */
int32_t DSVGetIndicator(void);
/* Accepted and without effect on this board. */
int32_t DSVPrepareLED(int32_t indicator, int32_t duration, int32_t on_time, int32_t off_time);
int32_t DSVUpdateLED(int32_t indicator);
/* Whether an LED is kept dark: 0 Bluetooth, 1 wireless LAN, 2 scan OK, 3 scan error, 4 all. */
int32_t DSVSetLEDControl(int32_t led, int32_t disabled);
int32_t DSVGetLEDControl(int32_t led);

/* ---- Buzzer, vibrator and audio ---- */

/* Plays a DSV_SOUND_, or stops it. Only DSV_SOUND_USER takes the frequency (Hz) and time (up to 31874 ms) from here.
 * These and the two setters always return 1. */
int32_t DSVPlayBuzzer(int32_t sound, int32_t frequency, int32_t time);
int32_t DSVStopBuzzer(void);
/* A sound's volume, 1 to 3. */
int32_t DSVSetBuzzerVolume(int32_t sound, int32_t volume);
int32_t DSVGetBuzzerVolume(int32_t sound);
/* Whether a sound is muted. */
int32_t DSVSetBuzzerMute(int32_t sound, int32_t mute);
int32_t DSVGetBuzzerMute(int32_t sound);

/* Plays a DSV_VIBRATION_. Only DSV_VIBRATION_USER takes its times from here: on up to 16000 ms, off up to 1000 ms, up
 * to 20 times. */
int32_t DSVPlayVibrator(int32_t pattern, int32_t on_time, int32_t off_time, int32_t count);
/* Always returns 1. */
int32_t DSVStopVibrator(void);
/* Whether a pattern is muted. */
int32_t DSVSetVibratorMute(int32_t pattern, int32_t mute);
int32_t DSVGetVibratorMute(int32_t pattern);

/* Whether the wave device is powered. */
int32_t DSVSetAudioPowerState(int32_t on);
int32_t DSVGetAudioPowerState(void);

/* ---- Display and touch panel ---- */

/* Whether the display is powered. */
int32_t DSVSetDisplayPowerState(int32_t on);
int32_t DSVGetDisplayPowerState(void);
/* Whether the screen is upside down. Setting it always returns 1. */
int32_t DSVSet180Rotate(int32_t on);
int32_t DSVGet180Rotate(void);
/* Both always return 1. */
int32_t DSVTouchPanelOn(void);
int32_t DSVTouchPanelOff(void);
/* 1 while the touch panel is on. */
int32_t DSVGetTouchPanelState(void);

/* ---- Keys ---- */

/* Whether the Fn key works. */
int32_t DSVSetFnButtons(int32_t state);
int32_t DSVGetFnButtons(void);
/* Whether Fn with the digit `key` does its work. */
int32_t DSVSetFnOperation(int32_t key, int32_t operation);
int32_t DSVGetFnOperation(int32_t key);
/* The input mode: 0 and 1 numeric, 2 function, 3 lock, 4 upper case, 5 lower case, 6 IME. */
int32_t DSVSetInputChangeButtons(int32_t mode);
int32_t DSVGetInputChangeButtons(void);
/* The key modes that the user may switch to, a bit each. */
int32_t DSVSetKeyModeEnableBitState(int32_t bits);
int32_t DSVGetKeyModeEnableBitState(void);
/* Non-zero locks the keys. */
int32_t DSVSetKeyLock(int32_t lock);
int32_t DSVGetKeyLock(void);
/* Whether the trigger keys work. */
int32_t DSVSetTriggerKeyInterruptState(int32_t state);
int32_t DSVGetTriggerKeyInterruptState(void);

/* What the key with the code 0 to 31 sends in numeric mode, as DSV_KEY_DEFINITION_SIZE bytes: the user's definition,
 * and the keyboard's own. A failed query stores nothing. */
int32_t DSVSetUserDefineKey(int32_t key_code, const void* definition);
int32_t DSVGetUserDefineKey(int32_t key_code, void* definition);
int32_t DSVDeleteUserDefineKey(int32_t key_code);
int32_t DSVGetDefaultKey(int32_t key_code, void* definition);
/* Whether the user's definitions apply, and whether a reset puts an end to that. */
int32_t DSVSetUserDefineKeyState(int32_t state);
int32_t DSVGetUserDefineKeyState(void);
int32_t DSVSetResetUserDefineKeyState(int32_t state);
int32_t DSVGetResetUserDefineKeyState(void);

/* ---- Identity ---- */

/* The unit's ID, into DSV_DEVICE_ID_SIZE characters; empty after a failure. */
int32_t DSVGetDeviceIDCode(char16_t* code);
/* The customer's code; 0 after a failure. */
int32_t DSVGetUserIDCode(uint16_t* code);
/* The boot loader's version text 1 to 7, into DSV_BOOT_VERSION_SIZE bytes without a NUL. 0 when there is none. */
int32_t DSVGetBootVersion(int32_t type, void* version);

#ifdef __cplusplus
}
#endif

#endif /* DIRECTDSV_H_ */

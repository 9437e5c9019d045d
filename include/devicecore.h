/* DeviceCore.dll: the terminal's system functions, the same on all nine models.
 *
 * The models that have a function are given in brackets; without brackets, all have it. On any other model, on an
 * unknown one, or where the model's system library lacks the entry, it returns SYS_NOT_SUPPORTED. Otherwise, unless it
 * says so, it returns 1 for success and 0 for failure, or the value that it is asked for. Pointers are not checked. */
#ifndef DEVICECORE_H_
#define DEVICECORE_H_

#include <stdint.h>
#include <uchar.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
  SYS_SUCCESS = 1,
  SYS_BAD_ARGUMENT = -3, /* the model has no such key, LED, sound, slot or mode */
  SYS_NOT_SUPPORTED = -6
};

enum { SYS_CPU_LOW, SYS_CPU_HIGH, SYS_CPU_MIDDLE, SYS_CPU_AUTOMATIC };

enum {
  SYS_KEY_DEFINITION_SIZE = 64, /* bytes */
  SYS_DEVICE_ID_SIZE = 32,      /* characters, with the NUL */
  SYS_SYSTEM_NAME_SIZE = 64     /* characters, with the NUL */
};

/* ---- Identity ---- */

/* The model number, the image's build (left alone when it has none) and the system's version, as 500 for 5.0. */
int32_t SysGetModelName(int32_t* model, int32_t* build, int32_t* version);
/* The unit's ID, into SYS_DEVICE_ID_SIZE characters. */
int32_t SysGetDeviceIDCode(char16_t* code);
/* The customer's 16-bit code; 0 after any failure. */
int32_t SysGetUserIDCode(int32_t* code);
/* A name in the system's language, into SYS_SYSTEM_NAME_SIZE characters; empty when the model has no such thing. 1 to 4
 * are storage folders, 5 to 14 ports, 15 the laser reader's settings file and 16 the 2D reader's. */
int32_t SysGetSystemName(int32_t index, char16_t* name);

/* ---- Power ---- */

/* Resets the terminal. */
int32_t SysSoftReset(void);
/* Suspends the terminal, and returns after the resume. */
int32_t SysPowerOff(void);

/* Locks the power key, gives up one such lock, and tells whether there is one. Locks nest, outlive their program and
 * end at a suspend. */
int32_t SysDisablePowerOff(void);
int32_t SysEnablePowerOff(void);
int32_t SysGetPowerOff(void);

/* Holds off the automatic power-off, gives up one such hold, and tells whether there is one. Holds nest, and outlive
 * their program. */
int32_t SysDisableAPO(void);
int32_t SysEnableAPO(void);
int32_t SysGetAPO(void);

/* The seconds for which the power key is ignored after a resume. */
int32_t SysSetOffMaskTime(int32_t time);
int32_t SysGetOffMaskTime(int32_t* time);
/* [7 8 9] The same after an access to the stores in `flags`: 1 CF card, 2 SD card, 4 flash disk. */
int32_t SysSetStorageOffMaskTime(int32_t time, int32_t flags);
int32_t SysGetStorageOffMaskTime(int32_t* time, int32_t* flags);

/* [3 5] How long the power key must be held to switch on, and off. */
int32_t SysSetPowerOnKeyTime(int32_t time);
int32_t SysGetPowerOnKeyTime(int32_t* time);
int32_t SysSetPowerOffKeyTime(int32_t time);
int32_t SysGetPowerOffKeyTime(int32_t* time);

/* What wakes the terminal. On models 7 and 9: 0x400 the cradle, 0x800 the right and 0x1000 the left trigger; or, each
 * by itself, 0x10000 the gun grip's and 0x20000 the centre trigger. */
int32_t SysSetBootup(int32_t bits);
int32_t SysGetBootup(int32_t* bits);
/* [4] The modules that wake the terminal; only 16 reads back. */
int32_t SysSetWakeOn(int32_t mask);
int32_t SysGetWakeOn(int32_t* mask);
/* [1] For how long the memory is kept without the main battery. */
int32_t SysSetBackupLife(int32_t life);
int32_t SysGetBackupLife(void);

/* [all but 3] Waits for the cradle, at least 200 ms: 0 found, 1 not found in time, -1 failed. */
int32_t SysCheckIOBOX(int32_t timeout_ms);
/* [3] The same for the charger. */
int32_t SysCheckCharger(int32_t timeout_ms);

/* A SYS_CPU_ value. Only models 6, 7 and 9 have the last two. */
int32_t SysSetCPUMode(int32_t mode);
int32_t SysGetCPUMode(int32_t* mode);
/* Automatic where the model has it, else low. */
int32_t SysSetDefaultCPUMode(void);

/* [5 7 9] With 1, presses of the locked power key broadcast "off" and "on" in turn; with 0, only "off", once. */
int32_t SysSetVirtualOffMode(int32_t mode);
/* [5 7 9] On models 7 and 9: 3 with that setting and 0 without; inside SysSetVirtualOffModeEx, 1 and 2. */
int32_t SysGetVirtualOffMode(int32_t* mode);
/* [7 9; 8 returns 0] With 1 or 2, makes the terminal look switched off while it runs on: no display, touch panel, keys
 * or power-off, and low speed. With 0, undoes that and selects automatic speed. The state belongs to the calling
 * process, whose threads must take turns; asking for the state that it is in already fails. */
int32_t SysSetVirtualOffModeEx(int32_t mode);
/* [9] Whether the system enters virtual off by itself: 0 or 1. */
int32_t SysSetSystemManagedVirtualOffMode(int32_t mode);
int32_t SysGetSystemManagedVirtualOffMode(int32_t* mode);

/* ---- Cards ---- */

/* [2 4 6 8] Switches a card slot off or on, and tells whether it is on. */
int32_t SysDisableCardDetect(int32_t slot);
int32_t SysEnableCardDetect(int32_t slot);
int32_t SysGetCardDetect(int32_t slot);
/* [1 5 6 7 9] The same for the wireless LAN card. */
int32_t SysDisableWLAN(void);
int32_t SysEnableWLAN(void);
int32_t SysGetWLAN(void);
/* [7 8 9] Dismounts a card's partition and mounts it again: 1 CF card, 2 SD card. */
int32_t SysRenewPartition(int32_t kind);

/* ---- Key locks and modes ---- */

/* [all but 3 and 6] Whether the Fn key is locked. */
int32_t SysSetFnKeyLock(int32_t lock);
int32_t SysGetFnKeyLock(void);
/* [7 9] Bit k switches off Fn with the digit k. After a failure all ten are on. */
int32_t SysSetFnKeyOperation(int32_t bits);
int32_t SysGetFnKeyOperation(void);
/* [all but 3 and 6] The input mode: 0 and 1 numeric, 2 function, 3 lock, 4 upper case, 5 lower case, 10 IME. */
int32_t SysSetInputMode(int32_t mode);
int32_t SysGetInputMode(void);
/* Whether all keys are locked: 0 or 1. */
int32_t SysSetAllKeyLock(int32_t lock);
int32_t SysGetAllKeyLock(void);
/* [5 6] The keys that are locked, a bit each. */
int32_t SysSetOneKeyLock(int32_t bits);
int32_t SysGetOneKeyLock(void);
/* [1 2 4 7 8 9] Whether the trigger keys work. */
int32_t SysSetEnableTriggerKey(int32_t state);
int32_t SysGetEnableTriggerKey(void);
/* [1 2 4 7 8 9] The key modes that the user may switch to, a bit each. */
int32_t SysSetEnableKeyMode(int32_t bits);
int32_t SysGetEnableKeyMode(void);

/* ---- User-defined keys. Keys are numbered 0 to 35, and no model has them all. ---- */

/* [4 5 7 8 9] What a key sends: SYS_KEY_DEFINITION_SIZE bytes, on model 5 one 32-bit word. */
int32_t SysSetNormalUserDefineKey(int32_t key, const void* definition);
int32_t SysGetNormalUserDefineKey(int32_t key, void* definition);
/* [4 7 8 9] Removes that definition; reads the keyboard's own. */
int32_t SysDeleteUserDefineKey(int32_t key);
int32_t SysGetDefaultKey(int32_t key, void* definition);
/* [4 7 8 9] Whether the definitions apply, and whether a reset puts an end to that. */
int32_t SysSetUserDefineKeyState(int32_t state);
int32_t SysGetUserDefineKeyState(void);
int32_t SysSetResetUserDefineKeyState(int32_t state);
int32_t SysGetResetUserDefineKeyState(void);
/* [9] A key's definition in one key mode. */
int32_t SysSetUserDefineKey(int32_t mode, int32_t key, const void* definition);
int32_t SysGetUserDefineKey(int32_t mode, int32_t key, void* definition);
int32_t SysDeleteUserDefineKeyEx(int32_t mode, int32_t key);
/* [5] What a key sends together with Fn. */
int32_t SysSetFnUserDefineKey(int32_t key, int32_t value);
int32_t SysGetFnUserDefineKey(int32_t key, int32_t* value);
/* [5] What a key sends in another mode. Only the low 16 bits of `key` count. */
int32_t SysSetOtherUserDefineKey(int32_t mode, int32_t key, int32_t value);
int32_t SysGetOtherUserDefineKey(int32_t mode, int32_t key, int32_t* value);

/* [5] The keys' repeat setting, that of the simulated repeat, and whether any key repeats. */
int32_t SysSetKeyRepeat(int32_t repeat);
int32_t SysGetKeyRepeat(int32_t* repeat);
int32_t SysSetFakeRepeat(int32_t repeat);
int32_t SysGetFakeRepeat(int32_t* repeat);
int32_t SysSetAllKeyRepeat(int32_t on);
int32_t SysGetAllKeyRepeat(void);
/* [9] Whether the cursor keys move a mouse pointer. */
int32_t SysSetEmulateMouseState(int32_t state);
int32_t SysGetEmulateMouseState(int32_t* state);

/* ---- LEDs ---- */

/* Blinks the LED `count` times, with times in steps of about 62 ms. `led` is 0 for off, else a colour: 1 to 3, and also
 * 11 to 13 on models 7 and 9 and 5 to 7 on model 6; 8 to 10 on model 3. On model 6 a process's threads must take turns,
 * and the call waits for the round of an earlier blink to end. */
int32_t SysSetLED(int32_t led, int32_t count, int32_t on_time, int32_t off_time);
/* The colour that is showing. Models 7 and 9 add a bit for each LED of the system that is on. */
int32_t SysGetLED(void);
/* [1 2 4 8] Sets a blink up, and starts it. */
int32_t SysPrepareLED(int32_t led, int32_t count, int32_t on_time, int32_t off_time);
int32_t SysUpdateLED(int32_t led);
/* [7 9] Whether an LED is kept dark: 0 Bluetooth, 1 wireless LAN, 2 scan OK, 3 scan error, 4 all. */
int32_t SysSetLEDState(int32_t led, int32_t state);
int32_t SysGetLEDState(int32_t led);

/* ---- Buzzer [1 2 5 7 8 9]. Except on model 5 the sounds are 0 click, 1 alarm, 2 warning, 3 scan end, 4 the caller's
 * own, 5 all (for muting) and 8 tap. Playing, stopping and setting return 1 whatever the buzzer does. ---- */

/* Only the caller's own sound takes the frequency (Hz) and time (ms) from here. */
int32_t SysPlayBuzzer(int32_t index, int32_t frequency, int32_t time);
int32_t SysStopBuzzer(void);
/* A sound's volume, 1 to 3. */
int32_t SysSetBuzzerVolume(int32_t index, int32_t volume);
int32_t SysGetBuzzerVolume(int32_t index);
/* A sound's own mute setting. */
int32_t SysSetBuzzerMute(int32_t index, int32_t mute);
int32_t SysGetBuzzerMute(int32_t index);

/* ---- Vibrator [5 7 9]. Except on model 5 the patterns are 1 and 8 alarm, 2 warning, 3 scan end, 4 the caller's own,
 * 5 all (for muting) and 7 wire read. ---- */

/* Only the caller's own pattern takes its times from here: on up to 16000 ms, off up to 1000 ms, up to 20 times. */
int32_t SysPlayVibrator(int32_t index, int32_t on_time, int32_t off_time, int32_t count);
int32_t SysStopVibrator(void);
/* A pattern's own mute setting. */
int32_t SysSetVibratorMute(int32_t index, int32_t mute);
int32_t SysGetVibratorMute(int32_t index);

/* ---- Audio, display and touch panel ---- */

/* [7 9] Switches the wave device, and tells whether it is on. */
int32_t SysAudioOff(void);
int32_t SysAudioOn(void);
int32_t SysGetAudioPowerState(void);

/* [5 7 9] Switches the display. */
int32_t SysDisplayOff(void);
int32_t SysDisplayOn(void);
/* [7 9] Whether it is on. */
int32_t SysGetDisplayPowerState(void);
/* [1 2 4 7 8 9] Whether the screen is upside down. */
int32_t SysSet180Rotate(int32_t on);
int32_t SysGet180Rotate(void);

/* [7] Switches the touch panel, and tells whether it is on. */
int32_t SysTouchPanelOn(void);
int32_t SysTouchPanelOff(void);
int32_t SysGetTouchPanelState(void);

/* [all but 3] The backlight's level on battery and on external power, and the highest of each. A failed query stores
 * nothing; a level that the display refuses is not reported. */
int32_t SysSetBLBattery(int32_t level);
int32_t SysGetBLBattery(int32_t* level);
int32_t SysSetBLExpower(int32_t level);
int32_t SysGetBLExpower(int32_t* level);
int32_t SysGetBLMaximum(int32_t* battery, int32_t* external);
/* [3] How long the key must be held to switch the backlight. */
int32_t SysSetBLOffTime(int32_t time);
int32_t SysGetBLOffTime(int32_t* time);
/* [5] The display's contrast, and its highest level. */
int32_t SysSetContrast(int32_t level);
int32_t SysGetContrast(int32_t* level);
int32_t SysGetContrastMaximum(int32_t* maximum);

#ifdef __cplusplus
}
#endif

#endif /* DEVICECORE_H_ */

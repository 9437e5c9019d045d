/* HwBridge.dll: small operations on the terminal's devices, for drivers.
 *
 * Unless a function says otherwise it returns 1 for success and 0 for failure; one that returns a value gives 0 for a
 * failure too. Pointers are not checked. The DSV_ constants are those of directdsv.h. The library refuses to load when
 * it cannot map the board. */
#ifndef HWBRIDGE_H_
#define HWBRIDGE_H_

#include <stdint.h>
#include <uchar.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Keyboard. A change that the keyboard driver must confirm waits for it without a limit. ---- */

/* Whether the Fn key works. */
int32_t HwBridge_SetFnButtons(uint32_t buttons);
uint32_t HwBridge_GetFnButtons(void);
/* Whether Fn with the digit `index` does its work: bit 0 of `operation`. */
int32_t HwBridge_SetFnOperation(uint32_t index, uint32_t operation);
uint32_t HwBridge_GetFnOperation(uint32_t index);
/* The input mode, 0 to 6. Fails when the driver stays in another mode. */
int32_t HwBridge_SetInputChangeButtons(uint32_t input_change);
uint32_t HwBridge_GetInputChangeButtons(void);
/* Non-zero locks the keys. */
int32_t HwBridge_SetKeyLock(uint32_t lock);
uint32_t HwBridge_GetKeyLock(void);
/* The key modes that the user may switch to, a bit each. */
int32_t HwBridge_SetKeyModeEnableBitState(uint32_t bits);
uint32_t HwBridge_GetKeyModeEnableBitState(void);
/* Whether the trigger keys work. */
int32_t HwBridge_SetTriggerKeyInterruptState(uint32_t state);
uint32_t HwBridge_GetTriggerKeyInterruptState(void);

/* The user's definition of key 0 to 31 in a key mode: 64 bytes for 1 numeric, 2 kana, 3 upper case, 4 lower case,
 * 5 function, 6 lock and 7 IME; one 32-bit word for 8, the Fn action. Deleting one that is not there succeeds. */
int32_t HwBridge_SetUserDefineKey(uint32_t mode, uint32_t key, const void* definition);
int32_t HwBridge_GetUserDefineKey(uint32_t mode, uint32_t key, void* definition);
int32_t HwBridge_DeleteUserDefineKey(uint32_t mode, uint32_t key);
/* The keyboard's own definition, 64 bytes; non-zero when it has one. */
int32_t HwBridge_GetDefaultKey(uint32_t mode, uint32_t key, void* definition);
/* Whether the user's definitions apply, and whether a reset puts an end to that. */
int32_t HwBridge_SetUserDefineKeyState(uint32_t state);
uint32_t HwBridge_GetUserDefineKeyState(void);
int32_t HwBridge_SetResetUserDefineKeyState(uint32_t state);
uint32_t HwBridge_GetResetUserDefineKeyState(void);
/* Whether a letter is fixed by itself after `time` ms. The query returns the state; its `time` may be null. */
int32_t HwBridge_SetAutoFixPageState(uint32_t state, uint32_t time);
uint32_t HwBridge_GetAutoFixPageState(uint32_t* time);

/* ---- Sound, buzzer and vibrator ---- */

/* Whether the wave device is powered. A failed query stores 0. */
int32_t HwBridge_SetAudioPowerState(uint32_t on);
int32_t HwBridge_GetAudioPowerState(uint32_t* on);

/* A sound that is played on the loudspeaker whatever the user's volume. */
typedef struct ForceSpeakerSound ForceSpeakerSound;
/* Loads a PCM WAVE file of one or two channels and 8 or 16 bits. Null for any other file, or without a wave driver. */
ForceSpeakerSound* HwBridge_RegisterAudioForceSpeaker(const char16_t* path);
/* Plays it at a volume from 0 (silence) to 63 or more (loudest), and waits for its end. `value` goes to the driver. */
int32_t HwBridge_PlayAudioForceSpeaker(ForceSpeakerSound* sound, uint32_t volume, uint32_t value);
/* Frees it. Null is ignored. */
void HwBridge_UnregisterAudioForceSpeaker(ForceSpeakerSound* sound);

/* Plays a DSV_SOUND_, or stops it; a muted one counts as played. Only DSV_SOUND_USER takes the frequency (Hz) and time
 * (up to 31874 ms) from here. */
int32_t HwBridge_PlayBuzzer(uint32_t sound, uint32_t frequency, uint32_t time);
int32_t HwBridge_StopBuzzer(void);
/* A sound's volume, 1 to 3. */
int32_t HwBridge_SetBuzzerVolume(uint32_t sound, uint32_t volume);
uint32_t HwBridge_GetBuzzerVolume(uint32_t sound);
/* A sound's own mute setting. */
int32_t HwBridge_SetBuzzerMute(uint32_t sound, uint32_t mute);
uint32_t HwBridge_GetBuzzerMute(uint32_t sound);

/* Plays a DSV_VIBRATION_, or stops it; a muted one counts as played. Only DSV_VIBRATION_USER takes its times from here:
 * up to 20 times, on up to 16000 ms, off up to 1000 ms. */
int32_t HwBridge_PlayVibrator(uint32_t pattern, uint32_t count, uint32_t on_time, uint32_t off_time);
int32_t HwBridge_StopVibrator(void);
/* A pattern's own mute setting. */
int32_t HwBridge_SetMuteVibrator(uint32_t pattern, uint32_t mute);
uint32_t HwBridge_GetMuteVibrator(uint32_t pattern);

/* ---- LEDs ---- */

/* Lights or puts out a DSV_INDICATOR_; a disabled one counts as lit. Times count in steps of 62.5 ms, up to 255 for
 * `on` and `off`, and three zeros mean steadily on. The user-notice, wireless LAN and Bluetooth LEDs take their times
 * from the registry instead. Nothing stays on for more than 30 minutes. */
int32_t HwBridge_SetUserLED(uint32_t code, uint32_t total, uint32_t on, uint32_t off);
int32_t HwBridge_StopUserLED(uint32_t code);
/* The colour of the user's LED, ORed with the indicators of the system's LEDs that are on. */
uint32_t HwBridge_GetUserLED(void);
/* Whether an LED is kept dark: 0 Bluetooth, 1 wireless LAN, 2 scan OK, 3 scan error, 4 all. */
int32_t HwBridge_SetLEDControl(uint32_t type, uint32_t disable);
uint32_t HwBridge_GetLEDControl(uint32_t type);
/* Accepted and without effect on this board. */
int32_t HwBridge_PrepareLED(uint32_t code, uint32_t total, uint32_t on, uint32_t off);
int32_t HwBridge_UpdateLED(uint32_t code);

/* ---- Display and touch panel ---- */

/* Whether the display is at full power. A failed query stores 0. */
int32_t HwBridge_SetDisplayPowerState(uint32_t on);
int32_t HwBridge_GetDisplayPowerState(uint32_t* on);
/* Whether the screen is upside down. */
int32_t HwBridge_Set180Rotate(uint32_t on);
int32_t HwBridge_Get180Rotate(uint32_t* on);
/* Both always succeed. */
int32_t HwBridge_TouchPanelOn(void);
int32_t HwBridge_TouchPanelOff(void);
/* 0 while the touch panel is on, 1 while it is off. */
uint32_t HwBridge_GetTouchPanelMode(void);

/* ---- Cards ---- */

/* Switches the card slot, for later boots too, and always returns 1. There is one slot, so its number is not used. */
int32_t HwBridge_CardDetectSet(uint32_t slot, uint32_t enable);
/* 1 while the slot is powered. */
uint32_t HwBridge_CardDetectGet(void);
/* Dismounts the partition of a DSV_CARD_ and mounts it again 100 ms later. */
int32_t HwBridge_RenewPartition(uint32_t card);

/* ---- Power ---- */

/* Suspends the terminal, and returns after the resume. */
int32_t HwBridge_PowerOff(void);
/* Returns only when it has failed. */
int32_t HwBridge_SoftReset(void);
/* Locks and unlocks the power key. They do not nest. */
int32_t HwBridge_DisablePowerOff(void);
int32_t HwBridge_EnablePowerOff(void);
/* A DSV_CPU_ value. */
int32_t HwBridge_SetCPUMode(uint32_t mode);
int32_t HwBridge_GetCPUMode(uint32_t* mode);
/* The DSV_BOOT_ bits of what wakes the terminal. */
int32_t HwBridge_SetBootableButtons(uint32_t buttons);
int32_t HwBridge_GetBootableButtons(uint32_t* buttons);
/* The seconds for which the power key is ignored after a resume, and after an access to the stores in `storage_flags`
 * (1 CF card, 2 SD card, 4 flash disk). */
int32_t HwBridge_SetOffMaskTime(uint32_t ready_time, uint32_t storage_time, uint32_t storage_flags);
int32_t HwBridge_GetOffMaskTime(uint32_t* ready_time, uint32_t* storage_time, uint32_t* storage_flags);
/* 0: while the power key is locked, its presses announce "off" and "on" in turn; 1: only "off", once. */
int32_t HwBridge_SetVirtualOffMode(uint32_t mode);
int32_t HwBridge_GetVirtualOffMode(uint32_t* mode);
/* This board has no wake-up modules, so both fail. */
int32_t HwBridge_SetWakeOnModules(uint32_t modules);
int32_t HwBridge_GetWakeOnModules(uint32_t* modules);

/* ---- Identity ---- */

/* The unit's ID of up to 16 characters, as two texts with their NULs. */
int32_t HwBridge_GetDeviceIDCode(char16_t* wide, char* narrow);
/* The customer's code. */
int32_t HwBridge_GetUserCode(uint16_t* code);
/* The boot loader's version text 1 to 7, into 8 bytes without a NUL. Fails when there is none. */
int32_t HwBridge_GetBootVersion(uint32_t type, void* version);

#ifdef __cplusplus
}
#endif

#endif /* HWBRIDGE_H_ */

/* The laser barcode reader: what ScanHal.dll and LaserCore.dll have in common. Include scanhal.h or lasercore.h.
 *
 * A process has two sets of options. The working ones are what the setters change and the next open uses; the saved
 * ones come from the driver, or from the settings file, and go back to the driver at each close. Every function
 * returns 0 for success, unless it says otherwise, and OBR_DRIVER_ERROR when a request to the driver fails. Make
 * one call at a time. Pointers are not checked. Brackets give what ScanHal allows; the old models are the QL458 and
 * the QL436. */
#ifndef OBR_H_
#define OBR_H_

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Results other than 0. Any other is a word of the driver's, passed on. */
enum {
  OBR_BAD_ARGUMENT = -2,
  OBR_VALUE_NOT_SUPPORTED = -3, /* only from ScanHal: not on this model */
  OBR_NOT_SUPPORTED = -6,       /* only from ScanHal: this model has no such function */
  OBR_SESSION_OPEN = (int32_t)0xFFFF0700,
  OBR_NO_SESSION = (int32_t)0xFFFF0701,
  OBR_DRIVER_ERROR = (int32_t)0xFFFF0703,
  OBR_TRIGGER_IN_USE = (int32_t)0xFFFF0705,
  OBR_FILE_ERROR = (int32_t)0xFFFF0706,
  OBR_CAMERA_IN_USE = (int32_t)0xFFFF0711
};

/* The symbology of a read, and the bits of `readable_codes`. Bit n belongs to symbologies[n]. */
enum {
  OBR_NONE = -1,
  OBR_CD39 = 0x1,
  OBR_NW_7 = 0x2,
  OBR_WPCA = 0x4,
  OBR_WPC = 0x8,
  OBR_UPEA = 0x10,
  OBR_UPE = 0x20,
  OBR_IDF = 0x40,
  OBR_ITF = 0x80,
  OBR_CD93 = 0x100,
  OBR_CD128 = 0x200,
  OBR_MSI = 0x400,
  OBR_IATA = 0x800,
  OBR_RSS14 = 0x1000,
  OBR_RSSLTD = 0x2000,
  OBR_RSSEXP = 0x4000,
  OBR_RSS14S = 0x8000,
  OBR_RSSEXPS = 0x10000,
  OBR_ALL_CODES = 0x1FFFF
};

/* The high bits of the option word of OBROpen. */
#define OBR_CHECK_DIGIT 0x80000000u
#define OBR_OUTPUT_CHECK_DIGIT 0x40000000u

enum {
  OBR_KEY_LEFT_TRIGGER = 0x1,
  OBR_KEY_RIGHT_TRIGGER = 0x2,
  OBR_KEY_LEFT = 0x8,
  OBR_KEY_RIGHT = 0x10,
  OBR_KEY_UP = 0x20,
  OBR_KEY_DOWN = 0x40,
  OBR_KEY_GRIP = 0x80,
  OBR_KEY_CENTRE_TRIGGER = 0x100
};

enum { OBR_TO_BUFFER = 0, OBR_TO_CLIPBOARD = 3, OBR_TO_KEYBOARD = 4 };
enum { OBR_SUFFIX_CR, OBR_SUFFIX_LF, OBR_SUFFIX_CRLF, OBR_SUFFIX_TAB, OBR_SUFFIX_NONE };
enum { OBR_DISABLE, OBR_ENABLE, OBR_KEEP };
enum { OBR_DATA_SIZE = 100, OBR_CUSTOMISE_RECORD_SIZE = 32 };

typedef struct OBRSymbologyOption {
  uint8_t reserved;
  uint8_t min; /* the fewest and the most characters */
  uint8_t max;
  uint8_t format;       /* of the output; its meaning depends on the symbology */
  uint8_t check;        /* 0: the check character is not verified; MSI and IATA have three ways to do so */
  uint8_t output_check; /* 1: the check character is part of the data */
} OBRSymbologyOption;

/* 252 bytes. */
typedef struct OBROptionBlock {
  uint32_t readable_codes;
  OBRSymbologyOption symbologies[32];
  uint8_t read_mode;  /* 0 single, 1 continuous; up to 5 */
  uint8_t gain;       /* 0 to 3, or 0x80 */
  uint8_t buzzer;     /* 0 or 1 */
  uint8_t led;        /* 0 off, 1 on, 2 on except for errors */
  uint8_t output;     /* OBR_TO_..., or 2 */
  uint8_t suffix;     /* OBR_SUFFIX_... */
  uint8_t multi_step; /* 0 or 1 */
  uint8_t reserved;
  int32_t compare_count; /* 1 to 9 */
  int32_t read_count;    /* 1 to 9 */
  int32_t scan_time;     /* 1 to 9 */
  int32_t filter;        /* 0 off, 1 software, 2 hardware, 3 both */
  int32_t filter_timer;  /* 1 to 8 */
  int32_t driver_word;   /* cannot be changed */
  int32_t vibrator;      /* 0 or 1 */
  int32_t keys;          /* OBR_KEY_...: those that start a scan */
  int32_t swing;         /* 0 off, 1 wide, 2 medium, 3 narrow */
  int32_t focus;         /* 0 or 1 */
  int32_t notification;  /* 0 off; up to 3 */
  int32_t decode_level;  /* 0 standard, 1 advanced */
} OBROptionBlock;

/* 1152 bytes. */
typedef struct OBRCustomiseBlock {
  uint8_t records[32][OBR_CUSTOMISE_RECORD_SIZE];
  int32_t learning;     /* 0 or 1 */
  int32_t bar_width;    /* 0 to 8 */
  int32_t margin_check; /* 0 to 3 */
  uint8_t reserved[116];
} OBRCustomiseBlock;

/* ---- The session ---- */

/* Takes the reader and gives it the working options. `window`, which may be 0, gets the notification message after
 * each read. An option word other than 0 first replaces the working options by the saved ones, with its low 17 bits
 * as the readable codes and OBR_CHECK_DIGIT and OBR_OUTPUT_CHECK_DIGIT applied to every symbology that has them.
 * OBR_SESSION_OPEN, OBR_DRIVER_ERROR (also when another program has the reader), OBR_TRIGGER_IN_USE,
 * OBR_CAMERA_IN_USE. */
int32_t OBROpen(uint32_t window, uint32_t option_word);
/* Gives the driver the saved options back and frees it; reads that are still waiting stay available. 0 without a
 * session. After a failure the session is still open. */
int32_t OBRClose(void);
/* Scan without a trigger key, and stop. OBR_NO_SESSION. [not on the old models] */
int32_t OBRStartScanning(int32_t mode);
int32_t OBRStopScanning(void);

/* ---- Taking reads, with or without a session ---- */

/* The oldest read: up to OBR_DATA_SIZE bytes with no terminator, its symbology and its length. The code is OBR_NONE
 * when none is waiting. */
int32_t OBRGets(uint8_t* data, int32_t* code, int32_t* length);
/* Returns the next character and stores its symbology; 0 and OBR_NONE when none is waiting. [not on the QL463] */
int32_t OBRGetc(int32_t* code);
/* Drops the waiting reads. */
int32_t OBRClearBuff(void);
/* The driver's word on the last scan; without a session, as it was at the close. */
int32_t OBRGetLastEventStatus(int32_t* status);

/* ---- The options as a whole ---- */

/* The working options. */
int32_t OBRGetAllOptions(OBROptionBlock* options);
/* Invalid fields keep their old values and give OBR_BAD_ARGUMENT; the rest is installed all the same. Fixed bytes,
 * and the records of disabled symbologies, are dropped silently. */
int32_t OBRSetAllOptions(const OBROptionBlock* options);
/* Makes the saved options the working ones. OBR_SESSION_OPEN. */
int32_t OBRSetDefaultSymbology(void);

/* ---- The settings file, "\FlashDisk\System Settings\OBRDRV.ini" ---- */

/* Reads the file into the saved options; follow it with OBRSetDefaultSymbology. OBR_FILE_ERROR: there is none, and
 * the built-in options are taken. OBR_BAD_ARGUMENT: a line is too long, and nothing changes. */
int32_t OBRLoadConfigFile(void);
/* Writes the working options. After OBR_FILE_ERROR the old file is as it was. */
int32_t OBRSaveConfigFile(void);

/* ---- Single options ---- */

/* Each pair reads and changes the field of OBROptionBlock that is named. A setter gives OBR_SESSION_OPEN during a
 * session, and OBR_BAD_ARGUMENT when the value, or another field, was not valid.
 *
 * readable_codes. [the old models refuse the RSS codes] */
int32_t OBRGetScanningCode(int32_t* value);
int32_t OBRSetScanningCode(int32_t value);
/* read_mode. [only 0 and 1] */
int32_t OBRGetScanningType(uint8_t* value);
int32_t OBRSetScanningType(int32_t value);
/* gain. [QM063, QL477, QM047] */
int32_t OBRGetGainControl(int32_t* value);
int32_t OBRSetGainControl(int32_t value);
/* buzzer. */
int32_t OBRGetBuzzer(uint8_t* value);
int32_t OBRSetBuzzer(int32_t value);
/* led. */
int32_t OBRGetLED(uint8_t* value);
int32_t OBRSetLED(int32_t value);
/* output, which may be changed during a session too. [the old models refuse the keyboard] */
int32_t OBRGetBuffType(uint8_t* value);
int32_t OBRSetBuffType(uint32_t value);
/* suffix. [the old models refuse "none"] */
int32_t OBRGetSuffixChar(uint8_t* value);
int32_t OBRSetSuffixChar(int32_t value);
/* multi_step. */
int32_t OBRGetMultiStepReading(uint8_t* value);
int32_t OBRSetMultiStepReading(int32_t value);
/* compare_count. */
int32_t OBRGetCheckCounter(int32_t* value);
int32_t OBRSetCheckCounter(int32_t value);
/* read_count. */
int32_t OBRGetScanningCounter(int32_t* value);
int32_t OBRSetScanningCounter(int32_t value);
/* scan_time. */
int32_t OBRGetScanningTimeout(int32_t* value);
int32_t OBRSetScanningTimeout(int32_t value);
/* filter_timer. */
int32_t OBRGetFilterOnTimer(int32_t* value);
int32_t OBRSetFilterOnTimer(int32_t value);
/* vibrator. [not on the old models] */
int32_t OBRGetVibrator(int32_t* value);
int32_t OBRSetVibrator(int32_t value);
/* keys. [not on the QL458; up and down only on the QL436] */
int32_t OBRGetScanningKey(int32_t* value);
int32_t OBRSetScanningKey(int32_t value);
/* focus. [not on the old models] */
int32_t OBRGetFocus(int32_t* value);
int32_t OBRSetFocus(int32_t value);
/* decode_level. */
int32_t OBRGetDecodeLevel(int32_t* value);
int32_t OBRSetDecodeLevel(int32_t value);
/* notification, with the message that goes to the window of the next open. The getter's `message` may be null. */
int32_t OBRGetScanningNotification(int32_t* value, int32_t* message);
int32_t OBRSetScanningNotification(int32_t value, int32_t message);
/* learning, bar_width and margin_check of OBRCustomiseBlock. [QM063, QL477, QM047] */
int32_t OBRGetDecodeLearningMode(int32_t* value);
int32_t OBRSetDecodeLearningMode(int32_t value);
int32_t OBRGetBarWidthAdjustment(int32_t* value);
int32_t OBRSetBarWidthAdjustment(int32_t value);
int32_t OBRGetMarginCheckRatio(int32_t* value);
int32_t OBRSetMarginCheckRatio(int32_t value);

/* ---- The options of one symbology ---- */

/* Whether it is enabled, as 0 or 1, and the fields of its OBRSymbologyOption. [RSS not on the old models, and the
 * stacked ones not on the QL463] */
int32_t OBRGetCode39Option(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                           uint8_t* output_check);
int32_t OBRGetNW7Option(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                        uint8_t* output_check);
int32_t OBRGetWPCAddonOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                             uint8_t* output_check);
int32_t OBRGetWPCOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                        uint8_t* output_check);
int32_t OBRGetUPCEAddonOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                              uint8_t* output_check);
int32_t OBRGetUPCEOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                         uint8_t* output_check);
int32_t OBRGetIDFOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                        uint8_t* output_check);
int32_t OBRGetITFOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                        uint8_t* output_check);
int32_t OBRGetCode93Option(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                           uint8_t* output_check);
int32_t OBRGetCode128Option(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                            uint8_t* output_check);
int32_t OBRGetMSIOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                        uint8_t* output_check);
int32_t OBRGetIATAOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                         uint8_t* output_check);
int32_t OBRGetRSS14Option(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                          uint8_t* output_check);
int32_t OBRGetRSSLimitedOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                               uint8_t* output_check);
int32_t OBRGetRSSExpandedOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                                uint8_t* output_check);
int32_t OBRGetRSS14StackedOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                                 uint8_t* output_check);
int32_t OBRGetRSSExpandedStackedOption(int32_t* enabled, uint8_t* min, uint8_t* max, uint8_t* format, uint8_t* check,
                                       uint8_t* output_check);
/* `enable` is OBR_DISABLE, OBR_ENABLE or OBR_KEEP. A format that is not among the arguments becomes 0. The results
 * are those of the other setters. */
int32_t OBRSetCode39Option(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check,
                           int32_t output_check);
int32_t OBRSetNW7Option(int32_t enable, int32_t min, int32_t max, int32_t format);
int32_t OBRSetWPCAddonOption(int32_t enable, int32_t check);
int32_t OBRSetWPCOption(int32_t enable, int32_t check);
int32_t OBRSetUPCEAddonOption(int32_t enable, int32_t check, int32_t output_check);
int32_t OBRSetUPCEOption(int32_t enable, int32_t check, int32_t output_check);
int32_t OBRSetIDFOption(int32_t enable, int32_t min, int32_t max, int32_t check, int32_t output_check);
int32_t OBRSetITFOption(int32_t enable, int32_t min, int32_t max, int32_t check, int32_t output_check);
int32_t OBRSetMSIOption(int32_t enable, int32_t min, int32_t max, int32_t check, int32_t output_check);
int32_t OBRSetCode93Option(int32_t enable, int32_t min, int32_t max, int32_t check);
int32_t OBRSetIATAOption(int32_t enable, int32_t min, int32_t max, int32_t check);
int32_t OBRSetCode128Option(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check);
int32_t OBRSetRSSExpandedOption(int32_t enable, int32_t min, int32_t max);
int32_t OBRSetRSSExpandedStackedOption(int32_t enable, int32_t min, int32_t max);
/* These have fixed lengths, whatever `min` and `max` say. [not on the old models] */
int32_t OBRSetRSS14Option(int32_t enable, int32_t min, int32_t max, int32_t format);
int32_t OBRSetRSSLimitedOption(int32_t enable, int32_t min, int32_t max, int32_t format);
int32_t OBRSetRSS14StackedOption(int32_t enable, int32_t min, int32_t max, int32_t format);
int32_t OBRSetWPCAddonOptionEx(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check,
                               int32_t output_check);
int32_t OBRSetWPCOptionEx(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check,
                          int32_t output_check);
int32_t OBRSetUPCEAddonOptionEx(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check,
                                int32_t output_check);
int32_t OBRSetUPCEOptionEx(int32_t enable, int32_t min, int32_t max, int32_t format, int32_t check,
                           int32_t output_check);

/* ---- Maintenance ---- */

/* Adjusts the swing angle and stores the result. OBR_DRIVER_ERROR without a session. [not on the old models] */
int32_t OBRSaveCalibration(void);

#ifdef __cplusplus
}
#endif

#endif /* OBR_H_ */

/* CodeSnap.dll: reads QR Code, DataMatrix and PDF417 symbols with the camera. Applications reach it through SnapHal.dll
 * (snaphal.h), and open the camera themselves (CAMOpen).
 *
 * Every function returns IMG_OK or an IMG_ERR_ code. Before IMGInit that is IMG_ERR_NOT_INITIALISED, except where it
 * says otherwise; for a null pointer or a value out of range it is IMG_ERR_ARGUMENT. */
#ifndef CODESNAP_H_
#define CODESNAP_H_

#include <stdint.h>
#include <uchar.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
  IMG_OK = 0,
  IMG_ERR_NOT_INITIALISED = 1,
  IMG_ERR_ARGUMENT = 2,
  IMG_ERR_DECODER = 3,       /* from IMGInit also: the EEPROM cannot be read */
  IMG_ERR_NOT_AVAILABLE = 4, /* this unit may not read the symbology */
  IMG_ERR_FILE = 5,
  IMG_ERR_STOPPED = 6,
  IMG_ERR_NO_DECODE = 7, /* no enabled symbol of an accepted length was found in time */
  IMG_ERR_MEMORY = 8,
  IMG_ERR_CAMERA = 9,
  IMG_ERR_IN_USE = 10,
  IMG_ERR_DEVICE = 11,     /* the EEPROM cannot be read, or the decode preview cannot be drawn */
  IMG_ERR_CAMERA_BUSY = 12 /* a device that cannot run beside the camera is running */
};

/* An image as the decoder is given it, with what the decoder found out. */
typedef struct IMGImageRecord {
  uint32_t size; /* of this record */
  const uint8_t* pixels;
  int32_t width;
  int32_t height;
  int32_t bits_per_pixel;
  uint32_t layout; /* 0x80000000: the top row comes first */
  uint32_t reserved[2];
  uint32_t feedback_flags;
  int32_t feedback[6]; /* for flags 0 to 3: left, top, right and bottom of the symbol; 4: its angle; 5: passes made */
} IMGImageRecord;

/* Called after each decoding step that found nothing, with 1 while the attempt goes on. Returning 0 stops the read. */
typedef int32_t (*IMGDecodeCallback)(int32_t step_result);

/* Takes the library for this process; one process at a time can have it. No symbology is enabled at first.
 * IMG_ERR_IN_USE, IMG_ERR_DECODER, IMG_ERR_NOT_AVAILABLE, IMG_ERR_MEMORY; it stays uninitialised after a failure. */
int32_t IMGInit(void);

/* Gives it back. */
int32_t IMGDeinit(void);

/* Looks through the camera until a symbol is read or `timeout_ms` have passed, then switches the camera off; a preview
 * ends. `callback` may be null.
 *
 * text       receives the text and a NUL; it must hold the largest accepted length and one more.
 * code_id    receives 's' for QR Code, 'w' for DataMatrix, 'r' for PDF417.
 * symbology  receives 'Q', 'd' or 'L'.
 * modifier   receives 0.
 * length     receives the number of characters.
 *
 * The last four are 0 when nothing was read: IMG_ERR_NO_DECODE, IMG_ERR_STOPPED, IMG_ERR_CAMERA, IMG_ERR_CAMERA_BUSY,
 * IMG_ERR_DECODER, IMG_ERR_DEVICE. */
int32_t IMGWaitForDecode(uint32_t timeout_ms, char16_t* text, char16_t* code_id, char16_t* symbology,
                         char16_t* modifier, uint32_t* length, IMGDecodeCallback callback);

/* The same with the symbol's bytes, unconverted and without a NUL. */
int32_t IMGWaitForDecodeRaw(uint32_t timeout_ms, uint8_t* bytes, char16_t* code_id, char16_t* symbology,
                            char16_t* modifier, uint32_t* length, IMGDecodeCallback callback);

/* From another thread: ends the read under way with IMG_ERR_STOPPED. */
int32_t IMGStopDecode(void);

/* Read a symbol from the caller's image: 8, 24 or 32 bits a pixel, rows from the top and without padding. The outputs
 * are those of IMGWaitForDecode and IMGWaitForDecodeRaw; no indicator is played. IMG_ERR_NO_DECODE, IMG_ERR_DECODER,
 * IMG_ERR_MEMORY. */
int32_t IMGDecodeImage(const uint8_t* image, int32_t width, int32_t height, int32_t bits_per_pixel, char16_t* text,
                       char16_t* code_id, char16_t* symbology, char16_t* modifier, uint32_t* length);
int32_t IMGDecodeImageRaw(const uint8_t* image, int32_t width, int32_t height, int32_t bits_per_pixel, uint8_t* bytes,
                          char16_t* code_id, char16_t* symbology, char16_t* modifier, uint32_t* length);

/* Whether a symbology is read (1), and the lengths accepted: within 1 to 3750 for QR Code, 1500 for DataMatrix and
 * 2750 for PDF417; at first up to 500, 500 and 240. IMG_ERR_NOT_AVAILABLE, IMG_ERR_DEVICE. */
int32_t IMGGetQR(int32_t* enable, int32_t* minimum, int32_t* maximum);
int32_t IMGSetQR(int32_t enable, int32_t minimum, int32_t maximum);
int32_t IMGGetDataMatrix(int32_t* enable, int32_t* minimum, int32_t* maximum);
int32_t IMGSetDataMatrix(int32_t enable, int32_t minimum, int32_t maximum);
int32_t IMGGetPDF417(int32_t* enable, int32_t* minimum, int32_t* maximum);
int32_t IMGSetPDF417(int32_t enable, int32_t minimum, int32_t maximum);

/* Whether light symbols on a dark ground are read (1). At first they are, although Get reports 0. */
int32_t IMGGetBrightnessInverse(int32_t* inverse);
int32_t IMGSetBrightnessInverse(int32_t inverse);

/* The LED: 0 stays dark, 1 (the default) shows a read, 2 also shows a failure. */
int32_t IMGGetLED(int32_t* mode);
int32_t IMGSetLED(int32_t mode);

/* Whether a read sounds the buzzer (1, the default) or not (0). */
int32_t IMGGetBuzzer(int32_t* on);
int32_t IMGSetBuzzer(int32_t on);

/* Whether a read runs the vibrator (1) or not (0, the default). */
int32_t IMGGetVibrator(int32_t* on);
int32_t IMGSetVibrator(int32_t on);

/* The attempts at each camera frame: one for 0 to 2 (the default), two for 3, three for 4. */
int32_t IMGGetDeliberation(int32_t* level);
int32_t IMGSetDeliberation(int32_t level);

/* The decoder's parameters for the first attempt: contrast 0 to 255, blur -2 to 2, spill -10 to 10, the others 0 or 1.
 * They start with the values of HKEY_LOCAL_MACHINE "Drivers\VANTO\CodeSnapCE\Normal". */
int32_t IMGGetContrast(int32_t* value);
int32_t IMGSetContrast(int32_t value);
int32_t IMGGetBlur(int32_t* value);
int32_t IMGSetBlur(int32_t value);
int32_t IMGGetSpill(int32_t* value);
int32_t IMGSetSpill(int32_t value);
int32_t IMGGetQrMissingPatterns(int32_t* value);
int32_t IMGSetQrMissingPatterns(int32_t value);
int32_t IMGGetQrNoFormatInfo(int32_t* value);
int32_t IMGSetQrNoFormatInfo(int32_t value);
int32_t IMGGetCheckQrPadding(int32_t* value);
int32_t IMGSetCheckQrPadding(int32_t value);

/* How much work one decoding step does, for camera frames and for the caller's images; 100 each by default. */
int32_t IMGGetDecodeStepSize(int32_t* camera_step, int32_t* image_step);
int32_t IMGSetDecodeStepSize(int32_t camera_step, int32_t image_step);

/* Which feedback the decoder leaves in the image record, for camera frames and for the caller's images. A flag that is
 * not 0 is on; Get gives flag k as 0 or 1 << k. */
int32_t IMGGetFreedBackWaitForDecode(int32_t* f0, int32_t* f1, int32_t* f2, int32_t* f3, int32_t* f4, int32_t* f5);
int32_t IMGSetFreedBackWaitForDecode(int32_t f0, int32_t f1, int32_t f2, int32_t f3, int32_t f4, int32_t f5);
int32_t IMGGetFreedBackDecodeImage(int32_t* f0, int32_t* f1, int32_t* f2, int32_t* f3, int32_t* f4, int32_t* f5);
int32_t IMGSetFreedBackDecodeImage(int32_t f0, int32_t f1, int32_t f2, int32_t f3, int32_t f4, int32_t f5);

/* The image record of the last read, whose `pixels` must not be used. Needs no IMGInit. */
int32_t IMGGetFreeBackTestsResult(IMGImageRecord* record);

/* As CAMStartPreview; with `markers` 1 it shows where to hold the symbol. IMG_ERR_CAMERA, IMG_ERR_CAMERA_BUSY. */
int32_t IMGStartPreview(uint32_t window, int32_t x, int32_t y, int32_t size, int32_t markers);

/* Needs no IMGInit. IMG_ERR_CAMERA, also when no preview runs. */
int32_t IMGStopPreview(void);

/* Whether (1) and where the frames are shown during a read, in the size CAM_SIZE_213X160, CAM_SIZE_320X240 or
 * CAM_SIZE_426X320. Get does not use `window`. */
int32_t IMGGetDecodePreview(int32_t* on, uint32_t* window, int32_t* x, int32_t* y, int32_t* size);
int32_t IMGSetDecodePreview(int32_t on, uint32_t window, int32_t x, int32_t y, int32_t size);

/* The library's revision, into a buffer of at least 21 characters. Needs no IMGInit. */
int32_t IMGGetRevision(char16_t* text);

/* This decoder has no print weight: they change and store nothing. Get needs no IMGInit. */
int32_t IMGGetPrintWeight(int32_t* weight);
int32_t IMGSetPrintWeight(int32_t weight);

/* The symbologies, indicators and deliberation in a text file, whose path has 1 to 260 characters. What the file
 * lacks is loaded as 0, and what is out of range as its default. IMG_ERR_FILE. */
int32_t IMGLoadConfigFile(const char16_t* path);
int32_t IMGSaveConfigFile(const char16_t* path);

#ifdef __cplusplus
}
#endif

#endif /* CODESNAP_H_ */

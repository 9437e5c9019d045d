/* SnapHal.dll: the 2D imager, on whichever terminal model has one. It has every function of codesnap.h, and those
 * below besides. Where the model's library is missing, all give IMG_ERR_NOT_AVAILABLE. */
#ifndef SNAPHAL_H_
#define SNAPHAL_H_

#include "codesnap.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
  IMG_ERR_BAD_PARAMETER = 15, /* a stored setting is not valid */
  IMG_MODE_SINGLE = 0,        /* a trigger reads one symbol */
  IMG_MODE_MULTIPLE = 1       /* a trigger reads several in a row */
};

/* Take the imager for this process and give it back, with the results of IMGInit and IMGDeinit. */
int32_t IMGConnect(void);
int32_t IMGDisconnect(void);

/* The IMG_MODE_ and the number of symbols that a trigger reads: "DecodeMode" and "DecodeCount" (1 to 10) of
 * HKEY_CURRENT_USER "Software\VANTO\Imager". `reserved` is not used. IMG_OK, IMG_ERR_ARGUMENT for a null pointer,
 * IMG_ERR_BAD_PARAMETER. */
int32_t IMGGetDecodeMode(int32_t* mode, int32_t* count, char16_t* reserved);

#ifdef __cplusplus
}
#endif

#endif /* SNAPHAL_H_ */

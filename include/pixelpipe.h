/* PixelPipe.dll: the camera's image processing. Camera.dll is its user. Calls must not overlap. */
#ifndef PIXELPIPE_H_
#define PIXELPIPE_H_

#include <stdint.h>

#include "photohal.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
  IPL_OK = 0,
  IPL_ERR_NOT_INITIALISED = -1,
  IPL_ERR_ARGUMENT = -2,
  IPL_ERR_ENHANCEMENT = -3,
  IPL_ERR_INITIALISED = -11,
  IPL_ERR_MEMORY = -12,
  IPL_ERR_FILE = -41,
  IPL_ERR_NO_SHADING = -101 /* the shading file is neither in the calibration folder nor in \Windows */
};

/* Reads the tuning values from the registry, and writes the defaults of those that are missing. IPL_OK,
 * IPL_ERR_INITIALISED, IPL_ERR_MEMORY. */
int32_t IPLInit(void);

/* Drops the tuning and the calibration data. Always IPL_OK. */
int32_t IPLDeinit(void);

/* Merges a burst of YUV 4:2:2 frames of 320 x 240 or 640 x 480, which `info` describes, into one such frame in `out`.
 * The frames are changed. `flag` must be 0. IPL_OK, IPL_ERR_ARGUMENT, IPL_ERR_NOT_INITIALISED, IPL_ERR_NO_SHADING,
 * IPL_ERR_MEMORY, IPL_ERR_ENHANCEMENT. */
int32_t IPLDigitalFlash(uint8_t* out, uint8_t* frames, int32_t flag, const CamCaptureInfo* info);

/* Converts YUV 4:2:2 to blue, green and red bytes. IPL_OK; IPL_ERR_ARGUMENT for a null pointer. */
int32_t IPLConvertYUVtoRGB888(uint8_t* bgr, const uint8_t* yuv, int32_t width, int32_t height);

/* Writes `rows` rows of `row_bytes` blue, green and red bytes, the top one first, as a BMP picture of width x height.
 * `file` is an os::File that is open for writing, and stays so; `reserved` is not used. IPL_OK, IPL_ERR_ARGUMENT,
 * IPL_ERR_MEMORY, IPL_ERR_FILE. */
int32_t IPLMakeBmpFile(void* file, const uint8_t* pixels, int32_t reserved, int32_t width, int32_t height,
                       int32_t row_bytes, int32_t rows);

#ifdef __cplusplus
}
#endif

#endif /* PIXELPIPE_H_ */

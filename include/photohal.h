/* PhotoHal.dll: the camera, on whichever terminal model has one.
 *
 * A program opens the camera, starts a preview in one of its windows, and takes pictures while the preview runs. Every
 * function returns CAM_OK or one of the negative CAM_ERR_ codes unless it says otherwise. All but CAMOpen,
 * CAMRedrawPreview and those of a model that lacks them give CAM_ERR_NOT_OPEN before CAMOpen; a null pointer gives
 * CAM_ERR_ARGUMENT. The settings return to their defaults at each CAMOpen, and may be changed at any time. */
#ifndef PHOTOHAL_H_
#define PHOTOHAL_H_

#include <stdint.h>
#include <uchar.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
  CAM_OK = 0,
  CAM_ERR_NOT_OPEN = -1,
  CAM_ERR_ARGUMENT = -2,
  CAM_ERR_DEVICE = -3,          /* the hardware failed, or no frame came in time */
  CAM_ERR_DEVICE_CONFLICT = -4, /* a device that cannot run beside the camera is running */
  CAM_ERR_UNSUPPORTED = -6,     /* this model does not offer the function */
  CAM_ERR_IN_USE = -11,         /* already open or previewing; from CAMOpen also: there is no camera */
  CAM_ERR_MEMORY = -12,
  CAM_ERR_PREVIEW = -21,    /* the preview did not start */
  CAM_ERR_NO_PREVIEW = -31, /* the function needs a running preview */
  CAM_ERR_FILE = -41,       /* the image file could not be written */
  CAM_ERR_PREVIEW_SIZE = -51
};

/* Image sizes. Two are captured a little wider than they are shown and stored; frames in memory keep that width. */
enum CamSizeCode {
  CAM_SIZE_160X120 = 5,
  CAM_SIZE_213X160 = 10, /* captured 224 wide */
  CAM_SIZE_320X240 = 20,
  CAM_SIZE_384X288 = 26, /* frames for decoding only */
  CAM_SIZE_426X320 = 30, /* captured 432 wide */
  CAM_SIZE_640X480 = 40,
  CAM_SIZE_800X600 = 50,
  CAM_SIZE_1024X768 = 60,
  CAM_SIZE_1160X870 = 70
};

enum { CAM_FILE_BMP = 0, CAM_FILE_JPEG = 1 };

/* Frames in memory, top row first. */
enum {
  CAM_PIXELS_YUV422 = 0, /* U, Y0, V, Y1 for each pair of pixels */
  CAM_PIXELS_BGR24 = 1,  /* blue, green, red */
  CAM_PIXELS_LUMA = 2    /* one byte; frames for decoding only */
};

typedef struct CamImageSettings {
  int32_t quality; /* of JPEG files: 50, 75 (the default), 85 or 95 */
  int32_t variant; /* 1 (the default) 4:2:2; 2 4:2:0; 3 and 4 as 1, with a thumbnail of 160 x 120 or 320 x 240 */
} CamImageSettings;

/* What a burst delivered. */
typedef struct CamCaptureInfo {
  uint32_t width;
  uint32_t height;
  uint32_t row_bytes;
  uint32_t rows;
  uint32_t bits_per_pixel;
  uint32_t frame_count;
  uint32_t exposure_time;
  uint32_t sensor_gain[2]; /* the sensor's registers 245 and 246 */
  float colour_gain[2];    /* red and blue, 1.0 = unity */
} CamCaptureInfo;

/* Takes the camera for this process; one process at a time can have it. CAM_ERR_IN_USE, CAM_ERR_MEMORY. */
int32_t CAMOpen(void);

/* Ends the preview, switches the illumination off and gives the camera back. */
int32_t CAMClose(void);

/* Switches the camera on and shows what it sees at x, y of the window's client area, in a size up to
 * CAM_SIZE_426X320. The preview comes back by itself after a suspend. CAM_ERR_IN_USE, CAM_ERR_DEVICE_CONFLICT,
 * CAM_ERR_PREVIEW. */
int32_t CAMStartPreview(uint32_t window, int32_t x, int32_t y, int32_t size);

/* Switches the camera off and has the window repainted. CAM_ERR_NO_PREVIEW. */
int32_t CAMStopPreview(void);

/* Not needed on this model, whose preview redraws itself: CAM_ERR_UNSUPPORTED. */
int32_t CAMRedrawPreview(void);

/* Takes a picture into a file (CAM_FILE_ format, path of at most 259 characters), after which the preview goes on.
 * With the digital flash on, the size is CAM_SIZE_320X240 or CAM_SIZE_640X480. CAM_ERR_NO_PREVIEW, CAM_ERR_DEVICE,
 * CAM_ERR_FILE, CAM_ERR_MEMORY. */
int32_t CAMSingleCapture(const char16_t* path, int32_t format, int32_t size);

/* Takes a picture into a buffer that holds one frame of CAM_PIXELS_YUV422 or CAM_PIXELS_BGR24, and switches the camera
 * off. CAM_ERR_NO_PREVIEW, CAM_ERR_DEVICE, CAM_ERR_MEMORY. */
int32_t CAMSingleCaptureEx(uint8_t* buffer, int32_t size, int32_t format);

/* Takes 2 to 20 preview frames, 5 or 15 a second, into files numbered from 01: "pic.jpg" (at most 257 characters)
 * gives "pic01.jpg" and so on. On this model only Camera.dll offers it. CAM_ERR_PREVIEW_SIZE unless the preview is
 * CAM_SIZE_213X160; CAM_ERR_NO_PREVIEW, CAM_ERR_DEVICE, CAM_ERR_FILE. */
int32_t CAMContinuousCapture(const char16_t* path, int32_t format, int32_t count, int32_t rate);

/* Takes 1 to 8 frames of CAM_SIZE_320X240 or CAM_SIZE_640X480 into a buffer that holds them back to back, fills in
 * `info` and switches the camera off. With `still` 1 each frame is a still exposure; with 0, which only the smaller
 * size allows, they are consecutive video frames. CAM_ERR_NO_PREVIEW, CAM_ERR_DEVICE; CAM_ERR_MEMORY: no buffer. */
int32_t CAMContinuousCaptureEx(uint8_t* buffer, int32_t size, int32_t format, int32_t count, int32_t still,
                               CamCaptureInfo* info);

/* How JPEG files are written. */
int32_t CAMGetImageSettings(CamImageSettings* settings);
int32_t CAMSetImageSettings(const CamImageSettings* settings);

/* The white balance: 0 automatic (the default), 1 outdoors, 2 fluorescent, 3 incandescent. Get returns the value. */
int32_t CAMGetLightMode(void);
int32_t CAMSetLightMode(int32_t mode);

/* The zoom step, 1 (the default) to 4. Get returns the value. */
int32_t CAMGetDigitalZoom(void);
int32_t CAMSetDigitalZoom(int32_t zoom);

/* The sensitivity, 0 to 24; 12 by default. Get returns the value. */
int32_t CAMGetSensitivity(void);
int32_t CAMSetSensitivity(int32_t level);

/* The aperture: 1 (the default), or 2 for reading symbols. */
int32_t CAMGetIris(int32_t* iris);
int32_t CAMSetIris(int32_t iris);

/* Switches the illumination LED on (1) or off. */
int32_t CAMIlluminationOn(int32_t on);

/* Its brightness in per cent; 100 by default. */
int32_t CAMGetIllumination(int32_t* level);
int32_t CAMSetIllumination(int32_t level);

/* The suppression of lamp flicker, 0 to 2; 1 by default. 0 and 1 act alike. */
int32_t CAMGetFlickerless(int32_t* mode);
int32_t CAMSetFlickerless(int32_t mode);

/* 1 sets the sensor up for the digital flash, and so switches that on; 0 (the default) off. */
int32_t CAMGetImageProcessMode(int32_t* mode);
int32_t CAMSetImageProcessMode(int32_t mode);

/* With mode 1 a picture is merged from `count` frames (1 to 8, 4 by default), taken with `still` (1 by default) as in
 * CAMContinuousCaptureEx. Any other mode switches that off and leaves both alone. `reserved` is not used; where Get is
 * given one, it receives 0. */
int32_t CAMGetDigitalFlashMode(int32_t* mode, int32_t* count, int32_t* still, int32_t* reserved);
int32_t CAMSetDigitalFlashMode(int32_t mode, int32_t count, int32_t still, int32_t reserved);

#ifdef __cplusplus
}
#endif

#endif /* PHOTOHAL_H_ */

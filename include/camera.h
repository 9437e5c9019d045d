/* Camera.dll: this model's camera library. It has every function of photohal.h, and those below besides.
 *
 * Applications link PhotoHal.dll, which forwards to this library. Called directly, CAMContinuousCapture works and
 * CAMRedrawPreview always gives CAM_ERR_PREVIEW_SIZE. */
#ifndef CAMERA_H_
#define CAMERA_H_

#include "photohal.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
  CAM_SENSOR_DEVICE = 1,     /* the only device with registers */
  CAM_PREVIEW_MARKERS = 257, /* the preview mode that shows where to hold a symbol */
  CAM_VERSION_NAME_LENGTH = 80
};

/* A module's version, as the driver hands it over. */
typedef struct CamVersionRecord {
  uint32_t major;
  uint32_t minor;
  uint32_t build;
  char16_t name[CAM_VERSION_NAME_LENGTH];
} CamVersionRecord;

/* Switches the camera on (1) or off without a preview, for CAMSingleCaptureForDecode. While a preview runs it does
 * nothing. CAM_ERR_DEVICE, CAM_ERR_DEVICE_CONFLICT. */
int32_t CAMPowerOnCamera(int32_t on);

/* Takes one silent frame of CAM_SIZE_384X288 and CAM_PIXELS_LUMA. `next` is 0 for the first, which sets the sensor up,
 * and 1 for those that follow. A preview ends; the camera stays on. CAM_ERR_NO_PREVIEW: the camera is off.
 * CAM_ERR_DEVICE. */
int32_t CAMSingleCaptureForDecode(uint8_t* buffer, int32_t size, int32_t format, int32_t next);

/* CAM_PREVIEW_MARKERS, or any other mode for a plain preview; `reserved` is not used. Also CAM_OK when not open. */
int32_t CAMSetPreviewMode(int32_t mode, int32_t reserved);

/* A register of CAM_SENSOR_DEVICE. With the camera off, a read gives CAM_ERR_DEVICE and a write CAM_ERR_NO_PREVIEW. */
int32_t CAMReadCameraRegister(int32_t device, uint8_t number, uint8_t* value);
int32_t CAMWriteCameraRegister(int32_t device, uint8_t number, uint8_t value);

/* The file name (CAM_VERSION_NAME_LENGTH characters) and version of the driver, and of its hardware layer. They return
 * 1, or 0 when the camera is not open or a pointer is null. */
int32_t CAMGetDriverVersion(char16_t* name, uint32_t* major, uint32_t* minor, uint32_t* build);
int32_t CAMGetDriverVersionHW(char16_t* name, uint32_t* major, uint32_t* minor, uint32_t* build);

/* Hands the driver its image-log flag, which has no effect. */
int32_t CAMSetImageLog(int32_t flag);

#ifdef __cplusplus
}
#endif

#endif /* CAMERA_H_ */

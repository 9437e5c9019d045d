/* SensorIo.dll: the camera's hardware layer, for the driver FrameSvc alone.
 *
 * A function returns 1 for success and 0 for failure unless it says otherwise, and always 0 outside sensorio_InitDll
 * and sensorio_DeInitDll. It explains a failure on the debug output. `size` is a CamSizeCode and `zoom` 1 to 4. */
#ifndef SENSORIO_H_
#define SENSORIO_H_

#include <stdint.h>

#include "camera.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What is received. Frame buffer i lies i frames behind the picture address. */
enum {
  SENSORIO_PREVIEW = 1,      /* RGB565 without end, alternating between two buffers */
  SENSORIO_STILL = 2,        /* one frame of YUV 4:2:2 */
  SENSORIO_DECODE = 4,       /* one frame of luminance */
  SENSORIO_NEXT_DECODE = 16, /* for receiving only: another, a VSYNC sooner */
  SENSORIO_SERIES = 8,       /* RGB565 into a buffer for each frame, which is received as one of the next two */
  SENSORIO_SERIES_THIRDS = 0x108,
  SENSORIO_SERIES_ALL = 0x408,
  SENSORIO_STILL_BURST = 0x1002, /* still exposures, one after the other into one buffer */
  SENSORIO_VIDEO_BURST = 0x1008  /* consecutive frames of YUV 4:2:2, into a buffer for each */
};

typedef struct SensorImageInfo {
  uint32_t capture_width;
  uint32_t capture_height;
  uint32_t output_width;
  uint32_t output_height;
  uint32_t offset; /* of the last frame signalled, from the picture address */
} SensorImageInfo;

/* Reads the sensor's tables from the registry, maps the hardware and starts the receive thread. */
int32_t sensorio_InitDll(void);

/* Ends the thread and switches the camera off. Always 1. */
int32_t sensorio_DeInitDll(void);

/* Starts the clocks and sets up the pins, the capture interface and the DMA controller. */
int32_t sensorio_InitHardware(void);

/* Powers the sensor and loads its start-up registers, which takes 569 ms. After a failure it is off again. */
int32_t sensorio_TurnOnCamera(void);

/* Switch the camera off, and stop the DMA channel. None of them waits. */
int32_t sensorio_DeInitCamera(void);
int32_t sensorio_DeInitCamera_InPowerHandler(void);
void sensorio_DeInitDMA_InPowerHandler(void);

/* Sets the sensor, the capture interface and the DMA chains up for `count` frames of a type; `digital_flash` 1 chooses
 * the register lists for that. */
int32_t sensorio_SetCaptureMode(int32_t type, int32_t size, int32_t zoom, int32_t count, int32_t digital_flash);

/* Starts receiving. `event` is an os::Event that is set for each frame, and must last until the next start. A preview
 * returns with its first frame, and fails if that takes more than a second. */
int32_t sensorio_StartReceiveImages(const void* event, int32_t size, int32_t type);

/* Stops the capture interface, with `disable` for good. Outside a power handler it waits for the two VSYNCs that end a
 * still exposure. */
int32_t sensorio_StopReceiveImages(int32_t disable, int32_t in_power_handler);

/* Fills the record in and returns it. */
SensorImageInfo* sensorio_GetReceivedImageInfo(SensorImageInfo* info);

/* Where the frames lie, or null. */
uint8_t* sensorio_GetPictureAddress(void);

/* The resume flag makes the next wait of this library give up. It is not set while the receive thread is idle. Reset
 * also forgets a still exposure that has not ended. */
int32_t sensorio_SetResumeFlag(void);
int32_t sensorio_ResetResumeFlag(void);

/* One register of the sensor; `device` is not used. */
int32_t sensorio_ReadRegister(int32_t device, uint8_t number, uint8_t* value);
int32_t sensorio_WriteRegister(int32_t device, uint8_t number, uint8_t value);

/* The settings of photohal.h. They may be changed while frames are received. */
int32_t sensorio_CAMSetDigitalZoom(int32_t type, int32_t size, int32_t zoom);
int32_t sensorio_CAMSetLightMode(int32_t mode);
int32_t sensorio_CAMSetIris(int32_t iris);
int32_t sensorio_CAMSetSensitivity(int32_t level);
int32_t sensorio_CAMSetFlickerMode(int32_t mode);
int32_t sensorio_CAMSetImageProcessMode(int32_t digital_flash);

/* The LED's level in per cent, and whether it is on (1). Neither needs the camera to be on. */
int32_t sensorio_SetIllumination(int32_t level);
int32_t sensorio_IlluminationOn(int32_t on);

/* The exposure of the last still frame, and the colour gains of the last burst, as in CamCaptureInfo. */
int32_t sensorio_GetAEStatus(uint32_t* exposure_time, uint32_t* gain_245, uint32_t* gain_246, float* red_gain,
                             float* blue_gain);

/* This library's name and version. It needs no sensorio_InitDll. */
int32_t sensorio_GetDriverVersion(CamVersionRecord* version);

/* Appends at most 255 bytes, formatted as by printf, to "\QM047Cam.log". It needs no sensorio_InitDll. */
int32_t sensorio_MakeLog(const char* format, ...);

#ifdef __cplusplus
}
#endif

#endif /* SENSORIO_H_ */

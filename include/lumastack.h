/* LumaStack.dll: merges a burst of low-light camera frames into one brighter image.
 *
 * A frame is packed YUV 4:2:2, Width x Height x 2 bytes, in the order U, Y0, V, Y1 for each pair of pixels. */
#ifndef LUMASTACK_H_
#define LUMASTACK_H_

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The failures of LumaStack. */
enum {
  LUMA_ERR_CANNOT_ALLOCATE_HEAP = -1, /* out of memory */
  LUMA_ERR_PARAM_ID_MISMATCH = -2,    /* FormatId is not 0 */
  LUMA_ERR_ILLEGAL_PARAM = -3,        /* a null argument, InputFormat not 0, or FrameCount outside 1..16 */
  LUMA_ERR_UNSUPPORTED_MODE = -4,     /* the size is neither 320 x 240 nor 640 x 480 */
  LUMA_ERR_SHORT_OF_ARRAYSIZE = -5    /* an internal filter would need too many taps */
};

/* A piecewise-linear curve over the chroma magnitude. The minus side serves colours whose U and V are both below
 * neutral, the plus side all others. Breakpoints are in byte levels from neutral, nearest first; slope i holds up to
 * breakpoint i, and the last slope beyond the last breakpoint. */
typedef struct UVGammaTable {
  int8_t MinusBreakpoints[6];
  int8_t PlusBreakpoints[6];
  float MinusSlopes[7];
  float PlusSlopes[7];
} UVGammaTable;

/* The description of a burst, its calibration data and the tuning values. */
typedef struct EnhanceParams {
  uint16_t InputFormat; /* 0: packed YUV 4:2:2, the only format */
  uint16_t Width;       /* 320 or 640 */
  uint16_t Height;      /* 240 or 480 */
  uint16_t LineBytes;   /* bytes per captured line; not read */
  uint16_t Lines;       /* captured lines; not read */
  /* 1 to 8 are meant. Up to 16 are taken, but beyond 8 the histograms and curves miss the brightest levels. */
  uint16_t FrameCount;
  uint16_t FormatId;   /* must be 0 */
  uint32_t Exposure;   /* exposure reading; not read */
  uint8_t SensorGainA; /* first sensor gain reading */
  uint8_t SensorGainB; /* second sensor gain reading; scales the black and line data, 64 = 1.0 */
  float ColorGainA;    /* red channel gain reading, 1.0 = unity; 0 skips the colour matrix */
  float ColorGainB;    /* blue channel gain reading, likewise */

  int8_t* BlackData;          /* black frame, Width x Height x 2 bytes in frame layout, or null; scaled in place */
  const uint8_t* ShadingData; /* 640 x 480 luma gains of 1 + byte / 128, whatever the size of the frames, or null */
  uint8_t BlackParam;         /* strength of the black frame, 128 = 1.0 */
  uint8_t BlackOffset;        /* fixed black level, 0 = automatic */
  float BlackMinimum;         /* percentage of the picture that the automatic black level turns black */
  uint8_t ShadParam;          /* strength of the shading correction, 128 = 1.0; 0 means 128 */
  uint8_t BlueEdit;           /* non-zero skips the colour matrix */

  float HistMinimum;    /* percentage of dark samples that the stretch clips; outside 0..100 skips the stretch */
  float HistMax;        /* percentage of bright samples above the stretch's target, likewise */
  uint8_t StretchType;  /* 1 = one common stretch for red, green and blue, else one for each */
  uint8_t YRange;       /* target of the stretch in 1/256 of full scale, 0 = 70 % */
  uint8_t ColorBalance; /* 2 = always balance the colour, 0 = only at the sensor gains 88 and 96, else never */
  float GammaParam;     /* gamma; 0 or less = automatic, and the value chosen is written back here */

  /* The colour matrix. If any of the four is out of its range, a built-in matrix is used. */
  uint8_t RYMatrix; /* cross term of the red difference, 0..63 */
  uint8_t BYMatrix; /* cross term of the blue difference, 0..63 */
  uint8_t RYGain;   /* gain of the red difference, 1..127 */
  uint8_t BYGain;   /* gain of the blue difference, 1..127 */

  int8_t* LineData;                 /* line profile, Width x 2 bytes in 1/16 level, or null; scaled in place */
  uint8_t LineParam;                /* strength of the line profile, 128 = 1.0 */
  uint8_t UVGamma;                  /* 1 = apply the chroma curve */
  const UVGammaTable* UVGammaCurve; /* the chroma curve, or null for the built-in one */
} EnhanceParams;

/* Aligns every frame of a burst to the first, adds them up, and corrects and tone-maps the sum.
 *
 * params  the burst's description; GammaParam, *BlackData and *LineData may be changed.
 * frames  FrameCount frames back to back; the black frame is subtracted from them in place.
 * out     receives one frame; untouched on failure.
 *
 * Returns the number of frames in the image, from 1 to FrameCount (one that cannot be aligned is left out), or a
 * negative LUMA_ERR_ code. Needs no running terminal. Calls must not overlap: the search for each frame starts
 * from the shift of the last frame accepted, in this call or an earlier one. */
int32_t LumaStack(EnhanceParams* params, uint8_t* frames, uint8_t* out);

#ifdef __cplusplus
}
#endif

#endif /* LUMASTACK_H_ */

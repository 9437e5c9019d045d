// GlyphRead.dll: the 2D symbol decoder. All its state lies in a work area that the caller provides.
#pragma once

#include <cstdint>

#include "codesnap.h"

// The symbology mask.
inline constexpr uint32_t kSDecQrCode = 0x20;
inline constexpr uint32_t kSDecDataMatrix = 0x200;
inline constexpr uint32_t kSDecPdf417 = 0x800;
inline constexpr uint32_t kSDecInverse = 0x10000;  // light symbols on a dark ground too

// Long parameters. Of those without an effect named here, this decoder only checks the range.
inline constexpr int32_t kSDecContrast = 101;         // 0 to 255; an image with less is not searched
inline constexpr int32_t kSDecBlur = 102;             // -2 to 2; above 0, smoothed and sharpened copies are tried
inline constexpr int32_t kSDecSpill = 103;            // -10 to 10
inline constexpr int32_t kSDecMissingPatterns = 104;  // 1: an enlarged copy with a quiet zone added is tried
inline constexpr int32_t kSDecNoFormatInfo = 105;     // 0 or 1
inline constexpr int32_t kSDecPadding = 106;          // 0 or 1

inline constexpr int32_t kSDecOk = 0;  // from a step: a symbol was decoded
inline constexpr int32_t kSDecMoreSteps = 1;
inline constexpr int32_t kSDecNoSymbol = 2;
inline constexpr int32_t kSDecBadArgument = 3;

inline constexpr uint32_t kSDecTopRowFirst = 0x80000000;

using SDecImage = IMGImageRecord;

struct SDecOptions {
  uint32_t size = sizeof(SDecOptions);
  uint32_t symbologies = 0;  // after a decode: the one found, with kSDecInverse if it was
  uint32_t symbol_count = 1;
  uint32_t smallest_symbol = 40;  // in pixels; a hint
};

struct SDecResult {
  uint32_t size = sizeof(SDecResult);
  uint32_t capacity = 0;
  uint8_t* data = nullptr;  // text is in code page 932
  uint16_t length = 0;
};

extern "C" {

// All but the last return kSDecOk or kSDecBadArgument.
int32_t SDecGetWorkAreaSize(uint32_t* size);
// The area is aligned for any type. It needs no clearing up.
int32_t SDecInitializeWorkArea(void* area, uint32_t size);
int32_t SDecSetLongParameter(void* area, int32_t parameter, int32_t value);
// Begins an attempt at an image of 8, 24 or 32 bits a pixel. The records must last until its last step.
int32_t SDecPrepareDecoding(void* area, SDecImage* image, SDecOptions* options, SDecResult* result);
// The first step measures the contrast. Each other makes a pass for every 100 of `step_size`, and at least one.
int32_t SDecDecodingStep(void* area, int32_t step_size);
}

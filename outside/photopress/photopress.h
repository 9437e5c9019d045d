// PhotoPress.dll: the JPEG encoder.
#pragma once

#include <cstdint>

#include "platform/files/file.h"

enum class JpegInput : uint32_t {
  kBgr24 = 3001,
  kYuv422 = 3002,  // U, Y0, V, Y1
};

enum class JpegSampling : uint32_t { k422 = 3003, k420 = 3004 };

// The picture is the top left corner of the source, whose rows are not padded.
struct JpegEncodeRecord {
  int32_t source_width;
  int32_t source_height;
  int32_t width;
  int32_t height;
  int32_t components;  // 3
  JpegInput input;
  int32_t quality;  // 1 to 100
  JpegSampling sampling;
};

// A thumbnail to be embedded.
struct JpegSizeRecord {
  int32_t wanted;
  int32_t width;
  int32_t height;
};

inline constexpr uint32_t kJpegJfif = 3021;  // the only container

inline constexpr uint32_t kJpegDone = 3005;
inline constexpr uint32_t kJpegBadArgument = 3006;
inline constexpr uint32_t kJpegNoMemory = 3007;
inline constexpr uint32_t kJpegWriteFailed = 3008;

// Writes the picture at the file's position, and leaves the file open.
extern "C" uint32_t JPGEncodeToFileEx(os::File* file, const uint8_t* pixels, const JpegEncodeRecord* record,
                                      const JpegSizeRecord* thumbnail, uint32_t container);

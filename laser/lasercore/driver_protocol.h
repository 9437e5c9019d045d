// The requests of the laser driver, "LSC1:".
#pragma once

#include <array>
#include <string_view>

#include "lasercore.h"

namespace laser {

inline constexpr std::u16string_view kDeviceName = u"LSC1:";

// The values are written out because they are the driver's request numbers: 12 is left out, so
// kWriteLog must stay 13.
enum class LaserControlCode : uint32_t {
  kOpenSession = 0,
  kCloseSession = 1,
  kStartScanning = 2,
  kStopScanning = 3,
  kSetOptions = 4,
  kGetOptions = 5,
  kNextRead = 6,
  kReadStatus = 7,
  kClearBuffer = 8,
  kLastEvent = 9,
  kSaveCalibration = 10,
  kGetCalibration = 11,
  kWriteLog = 13,
  kDumpBuffer = 14,
  kLaserOn = 15,
  kLaserOff = 16,
  kScanTest = 17,
  kSetCustomise = 18,
  kGetCustomise = 19,
  kNextCharacter = 20,
  kSetScanTestMode = 21,
  kGetScanTestMode = 22,
  kSetSwing = 23,
  kGetSwing = 24,
  kSetMarginCheck = 25,
  kGetMarginCheck = 26,
  kSetReadTwice = 27,
  kGetReadTwice = 28,
  kDecode = 29,
};

using ReadData = std::array<uint8_t, OBR_DATA_SIZE>;

struct OpenRequest {
  uint32_t window;
  uint32_t option_word;
  int32_t message;
};
static_assert(sizeof(OpenRequest) == 12);

// The options take 252 bytes, and the unused word brings the answer to 256.
struct OptionsAnswer {
  OBROptionBlock options;
  uint32_t unused;
};
static_assert(sizeof(OptionsAnswer) == 256);

// The data come first here, 100 bytes, so the three words lie at offsets 100, 104 and 108.
// OBRRingRecord has its words in front, so neither can be copied whole onto the other.
struct OBRReadResult {
  ReadData data;
  int32_t code;
  int32_t length;
  int32_t result;
};
static_assert(sizeof(OBRReadResult) == 112);

struct CharacterAnswer {
  int32_t character;
  int32_t code;
};

struct StatusAnswer {
  int32_t bytes;
  int32_t reads;
  int32_t result;
};

struct EventAnswer {
  int32_t status;
  int32_t result;
};

struct OBRRingRecord {
  int32_t code;
  int32_t length;
  ReadData data;
};

// Nine records of 108 bytes and four words make 988 bytes. Equal indices fit both an empty and a
// full ring; the count tells them apart.
struct OBRReadRing {
  std::array<OBRRingRecord, 9> records;
  int32_t write_index;
  int32_t read_index;
  int32_t count;
  int32_t position;  // of the next character, in the record at the read index
};
static_assert(sizeof(OBRReadRing) == 988);

// The result lies behind 48 bytes of data and 16 unused ones, at offset 64.
struct CalibrationAnswer {
  std::array<uint8_t, OBR_CALIBRATION_SIZE> data;
  std::array<uint8_t, 16> unused;
  int32_t result;
};
static_assert(sizeof(CalibrationAnswer) == 68);

// The last word is reserved.
using SwingParameters = std::array<int32_t, 6>;

// The size is 4 + 1024 * 4 = 4100 bytes, however few samples are filled in.
struct DecodeRequest {
  uint32_t count;
  std::array<uint32_t, 1024> samples;
};
static_assert(sizeof(DecodeRequest) == 4100);

struct DecodeAnswer {
  int32_t result;
  int32_t length;
  ReadData data;
};
static_assert(sizeof(DecodeAnswer) == 108);

}  // namespace laser

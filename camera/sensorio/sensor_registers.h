// The registers of the sensor that this library works with by name. The others come from lists.
#pragma once

#include <cstdint>

namespace camera::reg {

inline constexpr uint8_t kIris = 7;
inline constexpr uint8_t kFirstIris = 0x80;
inline constexpr uint8_t kSecondIris = 0x10;

inline constexpr uint8_t kShutter = 8;
inline constexpr uint8_t kShutterRelease = 1 << 3;
inline constexpr int kExtraFramesShift = 4;

inline constexpr uint8_t kOutput = 9;
inline constexpr uint8_t kOutputFormat = 0x37;
inline constexpr uint8_t kOutputRgb565 = 0x21;  // otherwise YUV 4:2:2

inline constexpr uint8_t kExposureControl = 120;
inline constexpr uint8_t kFlickerBits = 0xE0;
inline constexpr uint8_t kFlickerSuppression = 0x40;

inline constexpr uint8_t kSensitivity = 122;

inline constexpr uint8_t kManualExposureLow = 131;
inline constexpr uint8_t kManualExposureHigh = 132;

// Timing values that are given for a clock of 27 MHz.
inline constexpr uint8_t kLineTiming = 142;
inline constexpr uint8_t kFirstPeriod = 145;
inline constexpr uint8_t kSecondPeriod = 146;
inline constexpr uint8_t kFirstPeriodRest = 147;
inline constexpr uint8_t kSecondPeriodRest = 148;
inline constexpr uint8_t kPeriodControl = 149;

inline constexpr uint8_t kWhiteBalance = 150;
inline constexpr uint8_t kFixedBalance = 140;
inline constexpr uint8_t kAutomaticBalance = 141;
inline constexpr uint8_t kRedGain = 174;
inline constexpr uint8_t kBlueGain = 175;

inline constexpr uint8_t kExposureLow = 243;
inline constexpr uint8_t kExposureHigh = 244;
inline constexpr uint8_t kFirstGain = 245;
inline constexpr uint8_t kSecondGain = 246;
inline constexpr uint8_t kExposureTop = 247;  // bits 3 and 4
inline constexpr uint8_t kMeasuredRedGain = 254;
inline constexpr uint8_t kMeasuredBlueGain = 255;

}  // namespace camera::reg

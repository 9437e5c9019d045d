// Requests that service tools pass straight to the driver. The arguments and results are those of the exports.
#pragma once

#include "laser/lasercore/reader.h"

namespace laser {

int32_t SaveCalibration(const LaserReader& reader);
int32_t GetCalibration(const LaserReader& reader, uint8_t* data);
int32_t SwitchLaser(const LaserReader& reader, LaserControlCode on_or_off);
int32_t ScanTest(const LaserReader& reader, int32_t count, void* samples);
int32_t GetScanTestMode(const LaserReader& reader, int32_t& mode);
int32_t GetSwingParameters(const LaserReader& reader, std::array<int32_t*, 5> parameters);
int32_t GetMarginCheck(const LaserReader& reader, uint8_t& control);
int32_t Decode(const LaserReader& reader, const uint8_t* start, const uint8_t* end, uint8_t* data, int16_t& length);

}  // namespace laser

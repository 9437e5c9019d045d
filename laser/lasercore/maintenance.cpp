#include "laser/lasercore/maintenance.h"

namespace laser {
namespace {

using enum LaserControlCode;

// Some of these requests have always reported a missing session as the driver's error, and callers test for that.
int32_t BlameDriver(int32_t result) { return result == OBR_NO_SESSION ? OBR_DRIVER_ERROR : result; }

}  // namespace

int32_t SaveCalibration(const LaserReader& reader) { return BlameDriver(reader.AskWord(kSaveCalibration)); }

int32_t GetCalibration(const LaserReader& reader, uint8_t* data) {
  CalibrationAnswer answer{};
  if (reader.Request(kGetCalibration, {}, os::MutableBytesOf(answer)) != kDone) return OBR_DRIVER_ERROR;
  os::CopyBytes({data, answer.data.size()}, answer.data);
  return answer.result;
}

int32_t SwitchLaser(const LaserReader& reader, LaserControlCode on_or_off) {
  return BlameDriver(reader.Request(on_or_off, {}, {}));
}

int32_t ScanTest(const LaserReader& reader, int32_t count, void* samples) {
  const int64_t size = int64_t{sizeof(uint32_t)} + int64_t{count} * OBR_TEST_SCAN_SIZE;
  if (count < 0 || size > UINT32_MAX) return OBR_BAD_ARGUMENT;
  const os::MutableBytes output(static_cast<uint8_t*>(samples), static_cast<size_t>(size));
  return BlameDriver(reader.Request(kScanTest, os::BytesOf(count), output));
}

int32_t GetScanTestMode(const LaserReader& reader, int32_t& mode) {
  std::array<int32_t, 2> answer{};
  const int32_t result = reader.RequestAnyTime(kGetScanTestMode, {}, os::MutableBytesOf(answer));
  if (result == kDone) mode = answer[0];
  return result;
}

int32_t GetSwingParameters(const LaserReader& reader, std::array<int32_t*, 5> parameters) {
  SwingParameters answer{};
  const int32_t result = reader.Request(kGetSwing, {}, os::MutableBytesOf(answer));
  if (result != kDone) return result;
  for (size_t i = 0; i < parameters.size(); ++i) *parameters[i] = answer[i];
  return kDone;
}

int32_t GetMarginCheck(const LaserReader& reader, uint8_t& control) {
  std::array<uint8_t, 8> answer{};
  const int32_t result = reader.Request(kGetMarginCheck, {}, answer);
  if (result == kDone) control = answer[0];
  return result;
}

int32_t Decode(const LaserReader& reader, const uint8_t* start, const uint8_t* end, uint8_t* data, int16_t& length) {
  DecodeRequest request{};
  if (end < start) return OBR_BAD_ARGUMENT;
  const size_t count = static_cast<size_t>(end - start) / sizeof(uint32_t);
  if (count > request.samples.size()) return OBR_BAD_ARGUMENT;
  request.count = static_cast<uint32_t>(count);
  os::CopyBytes(os::MutableBytesOf(request.samples), {start, count * sizeof(uint32_t)});

  DecodeAnswer answer{};
  const int32_t result = reader.Request(kDecode, os::BytesOf(request), os::MutableBytesOf(answer));
  if (result != kDone) return result;
  length = static_cast<int16_t>(CopyRead(answer.data, answer.length, data));
  return answer.result;
}

}  // namespace laser

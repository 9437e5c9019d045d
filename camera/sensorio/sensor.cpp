/*
 * Drives the sensor through its registers: brings it up, applies lists and single settings, opens
 * and closes the shutter, and reads back exposure and gains. StartUp comes first after power-on,
 * since the later changes build on the register contents that it leaves. Each register access is a
 * bus transaction of its own. The measurements are stored in exposure_ under exposure_section_,
 * and exposure() hands out a copy.
 */
#include "camera/sensorio/sensor.h"

#include <algorithm>

#include "camera/sensorio/sensor_registers.h"

namespace camera {
namespace {

constexpr RegisterValue kStartUpList[] = {
    {237, 166}, {245, 17},  {9, 161},  {12, 93},   {13, 5},   {14, 149},  {15, 2},    {16, 214},  {17, 3},
    {26, 20},   {189, 128}, {34, 70},  {253, 135}, {84, 60},  {85, 60},   {86, 0},    {87, 0},    {88, 96},
    {89, 5},    {90, 10},   {91, 20},  {92, 35},   {93, 50},  {94, 110},  {95, 55},   {96, 74},   {97, 40},
    {98, 42},   {99, 43},   {100, 68}, {101, 24},  {102, 24}, {103, 34},  {104, 39},  {105, 21},  {106, 60},
    {107, 9},   {108, 60},  {109, 9},  {117, 18},  {63, 187}, {241, 197}, {242, 197}, {243, 34},  {112, 250},
    {113, 0},   {118, 30},  {119, 0},  {128, 88},  {129, 64}, {130, 96},  {158, 125}, {159, 138}, {160, 46},
    {161, 69},  {162, 69},  {163, 46}, {164, 16},  {229, 51}, {120, 23},  {212, 120}, {214, 107}, {215, 255},
};
// Registers 212, 214 and 215 already get other values from the start-up list; these replace them
// once the sensor has settled.
constexpr RegisterValue kFinalList[] = {{212, 48}, {214, 43}, {215, 129}, {7, 0}};

constexpr auto kSettleTime = 500ms;
constexpr uint8_t kHighestSensitivity = 255;

// The board clocks the sensor at 26 MHz, and its timing values are given for 27.
constexpr uint32_t kScaledClock = 26 * 1024;
constexpr uint32_t kNominalClock = 27;

// A period of nine whole bits, and the rest in sixteenths.
struct Period {
  uint32_t whole;
  uint32_t sixteenths;

  // Works in sixteenths scaled by 1024, so the result has fourteen bits below the whole part. The
  // rest is rounded to the nearest sixteenth: 28 becomes 26 and 15 sixteenths. Rounding can give
  // 16, which still fits the five bits of its field.
  Period Rescaled() const {
    const uint32_t scaled = (sixteenths + whole * 16) * kScaledClock / kNominalClock;
    return {scaled >> 14, ((scaled & 0x3FFF) + 512) >> 10};
  }
};

uint8_t Low(uint32_t value) { return static_cast<uint8_t>(value); }

// The scale grows coarser towards the top.
float DecodeGain(uint8_t code) {
  // The steps are 1/128, 1/64 and 1/32, and the pieces meet at 1.0 for 128 and 2.0 for 192. A code
  // of 160 gives 1.5, and 224 gives 3.0.
  if (code <= 128) return static_cast<float>(code) / 128;
  if (code <= 192) return static_cast<float>(code - 64) / 64;
  return static_cast<float>(code - 128) / 32;
}

}  // namespace

bool Sensor::StartUp() {
  if (!WriteAll(kStartUpList) || !CalibrateShutter()) return false;
  os::Sleep(kSettleTime);
  return WriteAll(kFinalList);
}

bool Sensor::CalibrateShutter() {
  RegisterValue registers[] = {{reg::kLineTiming},      {reg::kFirstPeriod},      {reg::kSecondPeriod},
                               {reg::kFirstPeriodRest}, {reg::kSecondPeriodRest}, {reg::kPeriodControl},
                               {reg::kExposureHigh}};
  if (!ReadAll(registers)) return false;
  auto& [timing, first, second, first_rest, second_rest, control, timing_rest] = registers;

  // The line length has its upper bits in the timing register, from bit 2 up, and its low three in
  // register 244. With 108 and 0 it is 27 << 3, or 216, and becomes 208, stored as 104 and 0.
  const uint32_t old_line = (timing.value >> 2) << 3 | (timing_rest.value & 7);
  const uint32_t line = (old_line * kScaledClock + 512) / (kNominalClock * 1024);
  // The ninth bits of both periods lie in the first one's rest.
  const Period a = Period{first.value | (first_rest.value & 0x20U) << 3, first_rest.value & 0x1FU}.Rescaled();
  const Period b = Period{second.value | (first_rest.value & 0x40U) << 2, second_rest.value & 0x1FU}.Rescaled();

  timing.value = Low((timing.value & 3) | (line >> 1 & 0xFC));
  first.value = Low(a.whole);
  second.value = Low(b.whole);
  first_rest.value = Low((first_rest.value & 0x80) | (b.whole >> 8 & 1) << 6 | (a.whole >> 8 & 1) << 5 | a.sixteenths);
  second_rest.value = Low((second_rest.value & 0x20) | b.sixteenths | 0x80);
  control.value |= 0x8A;
  timing_rest.value = Low((timing_rest.value & ~7U) | (line & 7));
  return WriteAll(registers);
}

bool Sensor::SetOutput(bool rgb565) {
  return Modify(reg::kOutput, reg::kOutputFormat, rgb565 ? reg::kOutputRgb565 : 0) == Outcome::kDone;
}

bool Sensor::SetSize(std::span<const SizeRegister> table, int32_t zoom) {
  // Zooms 1 to 4 pick columns 0 to 3, and others take the first. An empty table writes nothing and
  // counts as done.
  const int column = zoom >= 1 && zoom <= kZoomSteps ? zoom - 1 : 0;
  return std::ranges::all_of(table, [&](const auto& row) { return bus_.Write(row.number, row.value_at_zoom[column]); });
}

// The flicker bit outlives a change of list: the other bits of the exposure control are replaced
// by the list's own.
bool Sensor::Apply(const RegisterList& list) {
  return WriteAll(list.values) &&
         Modify(reg::kExposureControl, Low(~reg::kFlickerSuppression), list.exposure_control) == Outcome::kDone;
}

Sensor::Outcome Sensor::SetIris(int32_t iris) {
  // Other values change no bits but still read and write the register, so a failing bus is
  // reported.
  if (iris != 1 && iris != 2) return Modify(reg::kIris, 0, 0);
  return Modify(reg::kIris, reg::kFirstIris | reg::kSecondIris, iris == 1 ? reg::kFirstIris : reg::kSecondIris);
}

Sensor::Outcome Sensor::SetFlickerMode(int32_t mode) {
  return Modify(reg::kExposureControl, reg::kFlickerBits, mode >= 2 ? reg::kFlickerSuppression : 0);
}

bool Sensor::SetSensitivity(int32_t level) {
  const bool listed = level >= 0 && level < kSensitivityLevels;
  return bus_.Write(reg::kSensitivity, listed ? tables_.sensitivity[level] : kHighestSensitivity);
}

// The register counts the frames beyond the first, so four set 3 << 4 | 8, which is 56. At least
// one frame must be asked for.
bool Sensor::ReleaseShutter(int32_t frames) {
  return Modify(reg::kShutter, 0, Low((frames - 1) << reg::kExtraFramesShift | reg::kShutterRelease)) == Outcome::kDone;
}

Sensor::Outcome Sensor::CloseShutter() { return Modify(reg::kShutter, reg::kShutterRelease, 0); }

Sensor::Outcome Sensor::CloseShutterIfReleased() {
  const auto shutter = bus_.Read(reg::kShutter);
  if (!shutter) return Outcome::kReadFailed;
  if (!(*shutter & reg::kShutterRelease)) return Outcome::kDone;
  return bus_.Write(reg::kShutter, *shutter & ~reg::kShutterRelease) ? Outcome::kDone : Outcome::kWriteFailed;
}

bool Sensor::ShareExposure(int32_t frames) {
  RegisterValue registers[] = {{reg::kExposureLow}, {reg::kExposureHigh}};
  if (!ReadAll(registers)) return false;
  const auto& [low, high] = registers;
  // The divisor is in thousandths, and LoadLists lets no 0 through. An exposure of 2000 with a
  // divisor of 2000 becomes 1000, written as 232 and 3.
  const uint32_t divisor = tables_.exposure_divisors[std::clamp(frames, 1, kLongestBurst) - 1];
  const uint32_t exposure = (high.value << 8 | low.value) * 1000 / divisor;
  return bus_.Write(reg::kManualExposureLow, Low(exposure)) && bus_.Write(reg::kManualExposureHigh, Low(exposure >> 8));
}

void Sensor::MeasureExposure() {
  constexpr uint32_t kClocksPerLine = 1374;
  constexpr uint32_t kClocksPerUnit = 208;

  RegisterValue registers[] = {
      {reg::kExposureLow}, {reg::kExposureHigh}, {reg::kExposureTop}, {reg::kFirstGain}, {reg::kSecondGain}};
  if (!ReadAll(registers)) return;
  const auto& [low, high, top, first_gain, second_gain] = registers;
  // Eighteen bits at most, so the product below stays within 32. With 8 in the top register, bit
  // 16 is set and adds 65536.
  const uint32_t lines = (top.value >> 3 & 3) << 16 | high.value << 8 | low.value;

  // The lock is taken only after the bus reads, so that exposure() does not wait for I2C.
  const os::Lock lock(exposure_section_);
  exposure_.time = lines * kClocksPerLine / kClocksPerUnit;
  exposure_.sensor_gain[0] = first_gain.value;
  exposure_.sensor_gain[1] = second_gain.value;
}

void Sensor::MeasureColourGains() {
  RegisterValue registers[] = {{reg::kMeasuredRedGain}, {reg::kMeasuredBlueGain}};
  if (!ReadAll(registers)) return;
  const os::Lock lock(exposure_section_);
  exposure_.colour_gain[0] = DecodeGain(registers[0].value);
  exposure_.colour_gain[1] = DecodeGain(registers[1].value);
}

// The copy is taken under the lock, so time and sensor gains come from one reading; the colour
// gains are measured separately.
ExposureStatus Sensor::exposure() {
  const os::Lock lock(exposure_section_);
  return exposure_;
}

// Clears before it sets, so a bit in both masks ends up set. The bus locks the read and the write
// separately, so two changes of one register must not overlap.
Sensor::Outcome Sensor::Modify(uint8_t number, uint8_t clear, uint8_t set) {
  const auto value = bus_.Read(number);
  if (!value) return Outcome::kReadFailed;
  return bus_.Write(number, Low((*value & ~clear) | set)) ? Outcome::kDone : Outcome::kWriteFailed;
}

bool Sensor::WriteAll(std::span<const RegisterValue> values) {
  return std::ranges::all_of(values, [&](RegisterValue entry) { return bus_.Write(entry.number, entry.value); });
}

bool Sensor::ReadAll(std::span<RegisterValue> values) {
  for (RegisterValue& entry : values) {
    const auto value = bus_.Read(entry.number);
    if (!value) return false;
    entry.value = *value;
  }
  return true;
}

}  // namespace camera

// The camera module's sensor: what is written to its registers, and what is read from them.
#pragma once

#include "camera/sensorio/sensor_bus.h"
#include "camera/sensorio/sensor_tables.h"

namespace camera {

struct ExposureStatus {
  uint32_t time = 0;
  uint32_t sensor_gain[2] = {};
  float colour_gain[2] = {};
};

class Sensor {
 public:
  // Which access of a change failed. The log tells them apart.
  enum class Outcome : uint8_t { kDone, kReadFailed, kWriteFailed };

  Sensor(const os::Region& i2c_unit, SensorTables tables) : bus_(i2c_unit), tables_(std::move(tables)) {}

  SensorBus& bus() { return bus_; }
  const SensorTables& tables() const { return tables_; }

  // After power-on.
  [[nodiscard]] bool StartUp();

  [[nodiscard]] bool SetOutput(bool rgb565);
  [[nodiscard]] bool SetSize(std::span<const SizeRegister> table, int32_t zoom);
  [[nodiscard]] bool Apply(const RegisterList& list);

  [[nodiscard]] Outcome SetIris(int32_t iris);
  [[nodiscard]] Outcome SetFlickerMode(int32_t mode);
  [[nodiscard]] bool SetSensitivity(int32_t level);

  // A still exposure of so many frames, and its end.
  [[nodiscard]] bool ReleaseShutter(int32_t frames);
  [[nodiscard]] Outcome CloseShutter();
  [[nodiscard]] Outcome CloseShutterIfReleased();

  // Shortens the present exposure for a digital-flash burst of so many frames.
  [[nodiscard]] bool ShareExposure(int32_t frames);

  // A reading that fails leaves the one before it.
  void MeasureExposure();
  void MeasureColourGains();
  ExposureStatus exposure();

 private:
  Outcome Modify(uint8_t number, uint8_t clear, uint8_t set);
  bool WriteAll(std::span<const RegisterValue> values);
  bool ReadAll(std::span<RegisterValue> values);
  bool CalibrateShutter();

  SensorBus bus_;
  const SensorTables tables_;
  os::CriticalSection exposure_section_;
  ExposureStatus exposure_;
};

}  // namespace camera

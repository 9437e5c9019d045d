// The camera module: 256 registers on I2C, and the frames that they ask for.
#pragma once

#include <array>
#include <functional>

#include "sim/board/i2c_unit.h"
#include "sim/camera/scene.h"

namespace sim {

// What the sensor puts on its data lines: two bytes for each pixel.
struct SensorFrame {
  imaging::Size size;
  bool rgb565 = false;  // otherwise U, Y0, V, Y1
  os::Buffer bytes;
};

class ImageSensor final : public I2cTarget {
 public:
  using Recorder = std::function<void(std::string_view)>;

  explicit ImageSensor(Recorder record) : record_(std::move(record)) {}

  // The registers take their power-on values at each change.
  void SetPowered(bool powered);
  bool powered() const;
  uint8_t Register(uint8_t number) const;
  void SetRegister(uint8_t number, uint8_t value);

  void Show(Scene scene);
  // The scene moves on whether anybody takes the frame or not.
  void BeginFrame();
  // Valid until the next call, which only one thread makes.
  const SensorFrame& Frame();

  bool Addressed(bool reading) override;
  bool Receive(uint8_t byte) override;
  uint8_t Send() override;

 private:
  // All that decides the pixels of a frame.
  struct Exposure {
    const imaging::Picture* view = nullptr;
    std::array<uint8_t, 7> geometry{};
    bool rgb565 = false;

    bool operator==(const Exposure&) const = default;
  };

  static SensorFrame Render(const Exposure& exposure);

  const Recorder record_;
  mutable os::CriticalSection section_;
  bool powered_ = false;
  std::array<uint8_t, 256> registers_{};
  uint8_t selected_ = 0;
  bool expects_number_ = false;

  Scene scene_;
  uint64_t frames_begun_ = 0;
  Exposure rendered_;
  SensorFrame frame_;
};

}  // namespace sim

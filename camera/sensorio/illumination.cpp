#include "camera/sensorio/illumination.h"

#include "outside/cameraport/camera_port.h"

namespace camera {
namespace {

constexpr auto kPin = camera_port::kIlluminationPin;

constexpr uint32_t kPrescaler = 127;
constexpr uint32_t kPeriod = 1000;
constexpr uint32_t kLeastDuty = 250;  // below this the LED does not light

}  // namespace

void Illumination::SetLevel(int32_t percent) {
  level_ = percent;
  if (percent > 0) SetDuty();
  if (percent > 0 && on_) {
    Light();
  } else {
    Darken();
  }
}

void Illumination::Switch(bool on) {
  on_ = on;
  if (!on || level_ <= 0) return Darken();
  SetDuty();
  Light();
}

void Illumination::SetDuty() const {
  hardware_.pwm.Write(camera_port::kPwmDuty, level_ * (kPeriod - kLeastDuty) / kFullLevel + kLeastDuty);
  hardware_.pwm.Write(camera_port::kPwmPrescaler, kPrescaler);
  hardware_.pwm.Write(camera_port::kPwmPeriod, kPeriod - 1);
}

void Illumination::Light() const {
  hardware_.pins.Modify(kPin.direction(), 0, kPin.bit());
  hardware_.pins.Modify(kPin.set(), kPin.bit(), 0);
  hardware_.pins.Modify(kPin.clear(), kPin.bit(), 0);
  hardware_.pins.Modify(kPin.function(), 0, kPin.function_bits(camera_port::kPwmFunction));
  hardware_.control.Modify(camera_port::kCameraControl, 0, camera_port::kIlluminationEnable);
}

void Illumination::Darken() const {
  hardware_.control.Modify(camera_port::kCameraControl, camera_port::kIlluminationEnable, 0);
  hardware_.pins.Modify(kPin.direction(), 0, kPin.bit());
  hardware_.pins.Modify(kPin.clear(), 0, kPin.bit());
  hardware_.pins.Modify(kPin.function(), kPin.function_bits(), 0);
}

}  // namespace camera

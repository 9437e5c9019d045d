// The parts of the board that the camera uses, with its supply, clocks and pins.
#pragma once

#include <optional>

#include "platform/devices/hardware.h"

namespace camera {

struct Hardware {
  static std::optional<Hardware> Map();

  // The clocks and the pins.
  void Connect() const;
  // Takes the sensor through its power and reset sequence.
  void PowerOn() const;
  // Also stops the clocks and parks the pins. It does not wait.
  void PowerOff() const;

  void IgnoreVsync() const;
  // While this is set, the wireless driver keeps off the bus.
  void SetBusBusy(bool busy) const;

  os::Region i2c;
  os::Region dma;
  os::Region pins;
  os::Region capture;
  os::Region control;
  os::Region pwm;
  os::Region clock_enables;
  os::Region shared_page;
};

}  // namespace camera

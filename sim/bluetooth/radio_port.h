#pragma once

#include "sim/bluetooth/stack.h"

namespace sim::bluetooth {

inline constexpr std::u16string_view kSerialServiceName = u"Bluetooth Serial Port";
inline constexpr std::u16string_view kSharedServiceName = u"Shared Serial Port";

// A virtual serial port of the kit. Opening "COM6:" calls the bound peer, opening "COM7:" waits for a peer's call;
// either blocks until the link is up or dropped.
class RadioPort : public os::SerialDevice {
 public:
  RadioPort(std::u16string_view name, Stack& stack, Profile profile)
      : SerialDevice(name), stack_(stack), profile_(profile) {}

 private:
  os::Status Connect() override;
  void Disconnect(bool used) override;
  os::Result<size_t> Transmit(os::Bytes bytes, os::Deadline deadline) override;

  int32_t CallPeer();
  int32_t AwaitCall();

  Stack& stack_;
  const Profile profile_;
};

}  // namespace sim::bluetooth

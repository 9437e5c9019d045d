#pragma once

#include "sim/bluetooth/stack.h"

namespace sim::bluetooth {

// The device through which the kit's API library reaches the stack. Each process has it open once.
class StackDevice : public os::StreamDevice {
 public:
  explicit StackDevice(Stack& stack) : stack_(stack) {}

  os::Result<std::unique_ptr<Session>> Open(os::Access access, os::Share share) override;

 private:
  Stack& stack_;
};

}  // namespace sim::bluetooth

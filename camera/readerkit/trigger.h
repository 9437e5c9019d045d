#pragma once

#include "platform/ui/window.h"

namespace reader {

// The three trigger keys, as hot keys of a window. A process has one of these.
class Trigger {
 public:
  // False when another program holds one of them. They are given back when the window goes.
  [[nodiscard]] static bool Register(const ui::Window& window);

  // For each hot key message: whether it is a fresh pull. A key that is up again by now is none.
  bool Pulled(int hot_key_id, bool down);

  // An IMGDecodeCallback: the read goes on while the key of the last pull is held.
  static int32_t WhileHeld(int32_t step_result);

 private:
  bool armed_ = true;
};

}  // namespace reader

#pragma once

#include "camera/snapreader/options.h"
#include "platform/ui/handle.h"

namespace reader {

// The camera and the imager while this program holds them: aiming, reading, and typing what was read.
class Wedge {
 public:
  // kNoClipboard: the clipboard took no text, for another reason than memory. It ends the reads without a message.
  enum class Trouble : uint8_t { kNone, kNoConnection, kBadSetting, kNoMemory, kNoClipboard };

  Wedge() = default;
  Wedge(const Wedge&) = delete;
  Wedge& operator=(const Wedge&) = delete;
  ~Wedge() { Disconnect(); }

  // Loads the settings too. After kBadSetting it is connected all the same.
  Trouble Connect();
  void Disconnect();

  bool aiming() const { return aiming_; }
  Trouble Aim(ui::Handle window);
  // Reads for as long as the trigger is held, which ends the aiming.
  Trouble Read(ui::Handle window);

 private:
  Trouble LoadSettings();

  bool camera_open_ = false;
  bool imager_connected_ = false;
  bool aiming_ = false;
  Options options_;
  int32_t reads_per_pull_ = 1;
  // As the settings program left them.
  int32_t led_ = 0;
  int32_t buzzer_ = 0;
};

}  // namespace reader

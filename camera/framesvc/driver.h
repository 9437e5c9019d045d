// The driver as a whole, from CAM_Init to CAM_Deinit.
#pragma once

#include "camera/framesvc/captures.h"
#include "camera/framesvc/gate.h"
#include "platform/devices/driver.h"
#include "platform/kernel/thread.h"

namespace camera {

class Driver {
 public:
  // What the preview thread waits for.
  struct Events {
    os::Event frame;
    os::Event exit;
    os::Event resumed;
  };

  // Null, with the reason logged, when there is no camera or something that the driver needs is missing.
  static std::unique_ptr<Driver> Load();

  Driver(Events events, CaptureResources resources, uint16_t marker_colour);
  ~Driver();

  // One client at a time.
  [[nodiscard]] bool Open();
  void Close();
  bool Control(const os::ControlRequest& request);

  void PowerDown();
  void PowerUp();

 private:
  bool StartPreviewThread();
  void EndPreviewThread();
  void RunPreviewThread();
  void Resume();

  const Events events_;
  Gate gate_;
  CameraState camera_;
  Captures captures_;
  std::atomic<bool> open_ = false;
  os::Thread preview_thread_;
};

}  // namespace camera

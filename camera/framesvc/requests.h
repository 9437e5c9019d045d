// The control codes of "CAM1:": their checks, and what each calls.
#pragma once

#include "camera/framesvc/captures.h"
#include "platform/devices/driver.h"

namespace camera {

struct Reply {
  int32_t out;
  bool succeeded;  // the result of the control call, which is true for some failures too
};

// Nothing for a code that the driver does not know.
std::optional<Reply> HandleRequest(const os::ControlRequest& request, CameraState& camera, Captures& captures);

}  // namespace camera

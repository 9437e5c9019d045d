// A stream device as an object, for those that the platform and the simulation provide from inside the device manager.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/devices/driver.h"
#include "platform/files/file.h"

namespace os {

class StreamDevice {
 public:
  // One open of the device. It is destroyed after it was closed or its process died, once its last request is over.
  // The threads of a dead process's requests are cancelled.
  class Session {
   public:
    virtual ~Session() = default;

    // As driver::IOControl.
    virtual int32_t Control(const ControlRequest& /*request*/) { return Refuse(Error::kNotSupported); }
    virtual Result<size_t> Read(MutableBytes /*buffer*/) { return Error::kNotSupported; }
    virtual Result<size_t> Write(Bytes /*bytes*/) { return Error::kNotSupported; }
    // Requests may still be blocked in the session: this is the moment to release them.
    virtual Status Close() { return kOk; }
  };

  virtual ~StreamDevice() = default;

  virtual Result<std::unique_ptr<Session>> Open(Access access, Share share) = 0;
  virtual void PowerDown() {}
  virtual void PowerUp() {}
  // Whether a suspend may open the device to ask for its power capabilities (platform/power/power.h).
  virtual bool FollowsSystemPower() const { return false; }
};

// Only inside the device manager. kAlreadyExists: the name, such as "BUZ1:", is taken.
Status AddDevice(std::u16string_view name, std::shared_ptr<StreamDevice> device);
// The same for a device whose opens have no state of their own, and which answers nothing but control requests.
Status AddControlDevice(std::u16string_view name, std::function<int32_t(const ControlRequest&)> control);
// Sessions that are open live on. kDeviceNotFound: there is none.
Status RemoveDevice(std::u16string_view name);

}  // namespace os

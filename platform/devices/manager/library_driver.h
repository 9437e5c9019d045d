#pragma once

#include <memory>
#include <string>

#include "platform/devices/stream_device.h"
#include "platform/loader/library.h"

namespace devices {

// A driver in a library (platform/devices/driver.h), as a stream device. Destroying it unloads the driver.
class LibraryDriver final : public os::StreamDevice {
 public:
  // `entry_prefix` goes before each entry's name: "DSV_", or nothing. The errors are those of os::Library::Load.
  static os::Result<std::shared_ptr<LibraryDriver>> Load(std::u16string_view file, const std::string& entry_prefix);

  LibraryDriver(os::Library library, std::string file_name, const std::string& entry_prefix);
  ~LibraryDriver() override;

  // False when the driver declines.
  bool Init(const std::u16string& active_key);

  os::Result<std::unique_ptr<Session>> Open(os::Access access, os::Share share) override;
  void PowerDown() override;
  void PowerUp() override;
  bool FollowsSystemPower() const override { return true; }

 private:
  class DriverSession;

  // Null where the library has none.
  struct Entries {
    os::driver::Init* init;
    os::driver::PreDeinit* pre_deinit;
    os::driver::Deinit* deinit;
    os::driver::Open* open;
    os::driver::PreClose* pre_close;
    os::driver::Close* close;
    os::driver::IOControl* control;
    os::driver::Read* read;
    os::driver::Write* write;
    os::driver::PowerDown* power_down;
    os::driver::PowerUp* power_up;
  };

  template <typename Entry, typename... Args>
  auto Call(Entry* entry, Args... args) const;

  const std::string file_name_;
  std::optional<os::Library> library_;
  Entries entries_;
  uintptr_t context_ = 0;
};

}  // namespace devices

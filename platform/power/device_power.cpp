/*
 * Reads and sets the power states of devices by opening them by name and sending control codes,
 * and takes all devices through a suspend and back. A successful Set is remembered by name.
 * Suspend lowers devices without touching that memory, so Resume can look up the state to restore.
 * Resume works from the two lists that Suspend fills and then clears them, so the calls have to
 * alternate.
 */
#include "platform/power/device_power.h"

#include "platform/base/text.h"
#include "platform/devices/device.h"

namespace power {
namespace {

using State = os::DevicePowerState;

// An open device that has reported its power capabilities.
class ManagedDevice {
 public:
  static os::Result<ManagedDevice> Open(std::u16string_view name) {
    auto device = os::Device::Open(name, os::Access::kReadWrite, os::Share::kReadWrite);
    os::PowerCapabilities capabilities{};
    if (!device || !device->Control(os::kControlPowerCapabilities, {}, os::MutableBytesOf(capabilities)) ||
        capabilities.states == 0) {
      return os::Error::kDeviceNotFound;
    }
    return ManagedDevice(*std::move(device), capabilities.states);
  }

  // States of 0x11 have bits 0 and 4, so Has(kD3) is false and Suspend falls back to D4.
  bool Has(State state) const { return states_ & (1u << static_cast<uint32_t>(state)); }

  os::Result<State> Get() const {
    State state{};
    const os::Status asked = Control(os::kControlGetPower, state);
    if (!asked) return asked.error();
    return state;
  }

  os::Status Set(State state) const { return Control(os::kControlSetPower, state); }

 private:
  ManagedDevice(os::Device device, uint8_t states) : device_(std::move(device)), states_(states) {}

  os::Status Control(uint32_t code, State& state) const {
    const os::ControlResult result = device_.Control(code, {}, os::MutableBytesOf(state));
    if (result) return os::kOk;
    // A failure without an error code of its own becomes a general one, so that no failed call is
    // reported as kNone.
    return result.error == os::Error::kNone ? os::Error::kGeneralFailure : result.error;
  }

  os::Device device_;
  uint8_t states_;
};

}  // namespace

os::Result<State> DevicePower::Get(std::u16string_view name) {
  const auto device = ManagedDevice::Open(name);
  if (!device) return device.error();
  // A driver that does not answer the query is taken to be in the state last set, or in D0 if none
  // was.
  return device->Get().value_or(LastSet(name));
}

os::Status DevicePower::Set(std::u16string_view name, State state) {
  if (state > State::kD4) return os::Error::kInvalidParameter;
  const auto device = ManagedDevice::Open(name);
  if (!device) return device.error();
  if (const os::Status set = device->Set(state); !set) return set;
  // The driver has been called by now, so a slow one does not hold up LastSet.
  const os::Lock lock(section_);
  last_set_[os::ToUpper(name)] = state;
  return os::kOk;
}

State DevicePower::LastSet(std::u16string_view name) {
  const os::Lock lock(section_);
  const auto entry = last_set_.find(os::ToUpper(name));
  return entry == last_set_.end() ? State::kD0 : entry->second;
}

void DevicePower::Suspend() {
  suspended_ = devices::ListDevices();
  for (auto entry = suspended_.rbegin(); entry != suspended_.rend(); ++entry) {
    // A device that was set to D4 stays as it is and is not listed, so Resume leaves it off too.
    if (!entry->device->FollowsSystemPower() || LastSet(entry->name) == State::kD4) continue;
    const auto device = ManagedDevice::Open(entry->name);
    if (device && device->Set(device->Has(State::kD3) ? State::kD3 : State::kD4)) lowered_.push_back(entry->name);
  }
  for (auto entry = suspended_.rbegin(); entry != suspended_.rend(); ++entry) entry->device->PowerDown();
}

void DevicePower::Resume() {
  for (const devices::TableEntry& entry : suspended_) entry.device->PowerUp();
  // The list is in reverse load order: with TST1 loaded before TST2 it holds TST2, TST1. Walking
  // it backwards restores TST1 first.
  for (auto name = lowered_.rbegin(); name != lowered_.rend(); ++name) {
    if (const auto device = ManagedDevice::Open(*name)) device->Set(LastSet(*name)).Ignore();
  }
  suspended_.clear();
  lowered_.clear();
}

}  // namespace power

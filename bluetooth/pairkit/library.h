#pragma once

#include <atomic>

#include "bluetooth/pairkit/connection_status.h"
#include "bluetooth/pairkit/discovery.h"
#include "bluetooth/pairkit/headset.h"
#include "bluetooth/pairkit/obex.h"
#include "bluetooth/pairkit/restart_watch.h"
#include "bluetooth/pairkit/selections.h"
#include "bluetooth/pairkit/serial_link.h"
#include "platform/ui/window.h"

namespace pairkit {

// The library's state in this process, and its life cycle.
class Library {
 public:
  static Library& Instance();

  int32_t Initialize();
  int32_t DeInitialize();
  // Takes down whatever is up, whatever fails on the way.
  void Abandon();

  BtLibraryStatus status() const;
  // BT_OK when operations may run, or the reason why not.
  int32_t Guard() const;
  // As of the last initialisation.
  bool obex_off() const { return obex_off_; }

  BtConnectionStatus& connections() { return connections_; }
  Discovery& discovery() { return discovery_; }
  BtSelectedPorts& selections() { return selections_; }
  SerialLink& serial() { return serial_; }
  Headset& headset() { return headset_; }

 private:
  // What has been brought up.
  enum BtInitFlags : uint32_t {
    kMarkerWindow = 0x1,
    kRestartWatch = 0x2,
    kKitStarted = 0x4,
    kRadioInUse = 0x10,
    kPinSaved = 0x20,
    kObexStarted = 0x200,
    kObexService = 0x400,
    kHeadsetObject = 0x800,
    kReady = 0xE37,
  };

  enum class OnFailure : uint8_t { kStop, kGoOn };

  static void OnStackEvent(const RxStackEvent* event);
  static int32_t OnObexEvent(int32_t service, const char16_t* name, uint32_t size, uint32_t done, uint32_t state);

  int32_t BringUp();
  int32_t StartKit();
  bool StartObex();
  void ReplacePin();
  int32_t TakeDown(OnFailure on_failure);
  int32_t ReleaseProfiles(OnFailure on_failure);
  // Clears a flag, and tells whether it was set.
  bool Take(BtInitFlags flag) { return (flags_.fetch_and(~uint32_t{flag}) & flag) != 0; }

  std::atomic<uint32_t> flags_ = 0;
  bool obex_off_ = false;
  bool auto_register_ = false;
  char16_t saved_pin_[kRxLongestPin + 1] = {};
  int32_t obex_service_ = 0;
  std::optional<ui::Window> marker_;
  RestartWatch restart_;
  BtConnectionStatus connections_;
  Discovery discovery_;
  BtSelectedPorts selections_;
  SerialLink serial_;
  Headset headset_{connections_};
};

}  // namespace pairkit

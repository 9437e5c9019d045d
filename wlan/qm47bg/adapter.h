// One wireless adapter: the handlers that NDIS calls, and the pieces that share its work. NDIS runs one handler or
// timer function at a time, so nothing here is locked.
#pragma once

#include "wlan/qm47bg/association.h"
#include "wlan/qm47bg/card.h"
#include "wlan/qm47bg/command_queue.h"
#include "wlan/qm47bg/link.h"
#include "wlan/qm47bg/power_save.h"
#include "wlan/qm47bg/receiver.h"
#include "wlan/qm47bg/roaming.h"
#include "wlan/qm47bg/scanner.h"
#include "wlan/qm47bg/security.h"
#include "wlan/qm47bg/settings.h"
#include "wlan/qm47bg/transmitter.h"

namespace wlan {

// What lasts from DriverEntry until the library is unloaded.
struct Driver {
  std::optional<ndis::Wrapper> wrapper;
  uint8_t reset_count = 0;
};

// What the card has said about itself.
struct Hardware {
  bool specified = false;
  ndis::HardwareStatus status = ndis::HardwareStatus::kInitialising;
  MacAddress permanent_address = ndis::kBroadcastAddress;
  MacAddress current_address = ndis::kBroadcastAddress;
  uint8_t region_code = 0;
  uint32_t firmware_release = 0;
  uint32_t capabilities = 0;

  bool SupportsWpa() const { return capabilities & 1; }
};

// Which frames the protocols want.
struct Filters {
  static constexpr uint32_t kDirected = 1 << 0;
  static constexpr uint32_t kMulticast = 1 << 1;
  static constexpr uint32_t kAllMulticast = 1 << 2;
  static constexpr uint32_t kBroadcast = 1 << 3;

  uint32_t packets = kDirected | kBroadcast;
  uint32_t privacy = 0;
  os::Buffer multicast_addresses;
};

bool DisplayIsOn();

class WlanAdapter final : public ndis::Miniport {
 public:
  WlanAdapter(Driver& driver, ndis::Host& ndis_host) : host(ndis_host), driver_(driver) {}

  Status Initialize(std::span<const ndis::Medium> media, size_t& selected) override;
  void Halt() override;
  bool CheckForHang() override;
  Status Reset() override;
  void SurpriseRemoved() override;
  void Shutdown() override;

  Status QueryInformation(ndis::Request& request) override;
  Status SetInformation(ndis::Request& request) override;

  Status Send(ndis::Packet& packet) override { return transmitter.Send(packet); }
  void SendPackets(std::span<ndis::Packet* const> packets) override { transmitter.SendPackets(packets); }
  void CancelSendPackets(uint32_t cancel_id) override { transmitter.CancelSendPackets(cancel_id); }
  void ReturnPacket(ndis::Packet& packet) override { receiver.ReturnPacket(packet); }

  InterruptClaim Isr() override;
  void HandleInterrupt() override;
  void DisableInterrupt() override { card.MaskInterrupts(); }
  void EnableInterrupt() override { card.UnmaskInterrupts(); }

  Status SetPowerState(ndis::PowerState state);

  // Commands that tell the firmware what is set at present.
  Message MacControl() const;
  std::array<Message, 2> ThresholdCommands() const;

  ndis::Host& host;
  Settings settings;
  CardIo card;
  Hardware hardware;
  Filters filters;
  ndis::PowerState power_state = ndis::PowerState::kD0;
  bool removed = false;  // from then on all work is refused

  CommandQueue commands{*this};
  Link link{*this};
  Security security{*this};
  Scanner scanner{*this};
  Association association{*this};
  Roaming roaming{*this};
  PowerSave power_save{*this};
  Transmitter transmitter{*this};
  Receiver receiver{*this};

 private:
  bool StartCard();
  void SendConfiguration();
  void StopWork();
  void LeaveFullPower();
  void LeaveLightSleep();
  bool LeaveD3();

  Driver& driver_;
  uint16_t interrupt_causes_ = 0;
};

}  // namespace wlan

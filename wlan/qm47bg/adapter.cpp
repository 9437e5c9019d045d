// The adapter's life: start, interrupts, power states, recovery and end.

#include "wlan/qm47bg/adapter.h"

#include <algorithm>

#include "hwbridge.h"
#include "platform/base/text.h"
#include "wlan/qm47bg/commands.h"
#include "wlan/qm47bg/firmware.h"
#include "wlan/qm47bg/replies.h"

namespace wlan {
namespace {

using ndis::PowerState;

constexpr auto kSpecificationTime = 10ms;
constexpr auto kCoexistenceTime = 10ms;
constexpr auto kFirstDisconnectReport = 500ms;
constexpr auto kSlotOffTime = 500ms;
constexpr uint32_t kSlot = 0;

}  // namespace

bool DisplayIsOn() {
  uint32_t on = 0;
  HwBridge_GetDisplayPowerState(&on);
  return on == 1;
}

// ---- Start ----

Status WlanAdapter::Initialize(std::span<const ndis::Medium> media, size_t& selected) {
  selected = std::ranges::find(media, ndis::Medium::k802_3) - media.begin();
  if (selected == media.size()) return Status::kUnsupportedMedia;

  const os::Result<ndis::Keywords> keywords = host.OpenKeywords();
  if (!keywords) return Status::kFailure;
  settings = ReadSettings(*keywords);
  link.mode = static_cast<ndis::InfrastructureMode>(settings.infrastructure);
  security.Configure();
  host.SetAttributes({.hang_check_period = std::chrono::seconds(settings.hang_check_seconds),
                      .flags = ndis::kSurpriseRemovalAllowed,
                      .interface_type = ndis::InterfaceType::kPcCard});

  if (!StartCard()) return Status::kFailure;
  SendConfiguration();
  if (!keywords->WriteString(u"NetworkAddress", os::ToWide(os::ToHex(hardware.current_address)))) {
    return Status::kFailure;
  }
  commands.Send(command::WakeUpPeriod(Action::kSet, settings.wake_up_period));
  link.ReportDisconnectAfter(kFirstDisconnectReport);
  return Status::kSuccess;
}

bool WlanAdapter::StartCard() {
  if (!card.Open()) return false;
  // That loader belongs to a card that has been running; after power-up it means trouble.
  const FirmwareState state = CardFirmwareState(card);
  if (state == FirmwareState::kLoaderWaiting || !LoadFirmware(card, state) || !host.RegisterInterrupt()) return false;

  card.UnmaskInterrupts();
  commands.Send(command::HardwareSpecification(hardware.current_address));
  host.SleepServingInterrupts(kSpecificationTime);
  if (!hardware.specified) Log("HW_SPEC NG,E\r\n");
  return hardware.specified;
}

void WlanAdapter::SendConfiguration() {
  for (const Message& threshold : ThresholdCommands()) commands.Send(threshold);
  commands.Send(command::BandAndChannel(settings.band_config, link.channel));
  commands.Send(command::SetDataRate(settings.FixedRateIndex()));
  commands.Send(MacControl());
  if (settings.bt_mode != 0) {
    commands.Send(command::Coexistence(settings));
    os::Sleep(kCoexistenceTime);
  }
  if (settings.qos != 0) commands.Send(command::Qos(settings.qos));
}

std::array<Message, 2> WlanAdapter::ThresholdCommands() const {
  return {command::SetMib(command::MibObject::kFragmentationThreshold, settings.fragmentation_threshold),
          command::SetMib(command::MibObject::kRtsThreshold, settings.rts_threshold)};
}

Message WlanAdapter::MacControl() const {
  if (filters.packets == 0) return command::MacControl(command::kTransmitOn);
  return command::MacControl(command::kTransmitOn | command::kReceiveOn | (security.wep_on() ? command::kWepOn : 0) |
                             (filters.packets & Filters::kAllMulticast ? command::kAllMulticast : 0));
}

// ---- Interrupts ----

ndis::Miniport::InterruptClaim WlanAdapter::Isr() {
  if (power_save.asleep() && card.FirmwareByte() != reg::kFirmwareRunning) return {.recognised = true};
  if (!power_save.on() || !link.connected()) card.MaskInterrupts();

  const uint16_t word = card.Read(reg::kCardInterruptCause);
  const uint16_t causes = word & reg::kAllInterrupts;
  if (word == reg::kNoCard || causes == 0) {
    card.UnmaskInterrupts();
    return {.recognised = word == reg::kNoCard};
  }
  interrupt_causes_ |= causes;
  card.Write(reg::kCardInterruptCause, causes);
  return {.recognised = true, .queue_handler = true};
}

void WlanAdapter::HandleInterrupt() {
  if (removed) return;
  const uint16_t causes = std::exchange(interrupt_causes_, 0);
  if (causes & (reg::kFrameReceived | reg::kFrameSent | reg::kCommandReply)) power_save.CardInterrupted();
  if (causes & reg::kFrameReceived) receiver.Receive();
  if (causes & reg::kFrameSent) transmitter.FrameDone();
  if (causes & reg::kCommandReply) commands.TakeReply();
  if (causes & reg::kMacEvent) {
    const uint8_t event = reg::EventCode(card.Read(reg::kCardStatus));
    card.Write(reg::kCardStatus, 0);
    HandleMacEvent(*this, event);
  }
  card.UnmaskInterrupts();
}

// ---- Power states ----

Status WlanAdapter::SetPowerState(PowerState state) {
  if (state < PowerState::kD0 || state > PowerState::kD3) return Status::kInvalidData;
  if (state == power_state) return Status::kSuccess;
  if (power_state == PowerState::kD0) {
    LeaveFullPower();
  } else if (power_state != PowerState::kD3) {
    LeaveLightSleep();
  } else if (!LeaveD3()) {
    return Status::kFailure;
  }
  power_state = state;
  return Status::kSuccess;
}

void WlanAdapter::LeaveFullPower() {
  if (link.connected()) {
    if (power_save.on()) power_save.RequestWake();
    transmitter.CleanUp();
    link.GoDown();
    link.current.record.ssid = {};
    scanner.list().Clear();
    commands.Send(link.LeaveCommand());
    Log("DISCONNECT7,I\r\n");
    host.IndicateStatus(Status::kMediaDisconnect);
  }
  StopWork();
  security.MarkKeysAbsent();
  card.MaskInterrupts();
}

void WlanAdapter::LeaveLightSleep() {
  commands.Flush();
  hardware.status = ndis::HardwareStatus::kReady;
  link.GoDown();
  scanner.list().Clear();
  Log("DISCONNECT8,I\r\n");
  host.IndicateStatus(Status::kMediaDisconnect);
  card.UnmaskInterrupts();
}

bool WlanAdapter::LeaveD3() {
  removed = false;
  const FirmwareState found = CardFirmwareState(card);
  if (!LoadFirmware(card, found)) return false;
  card.UnmaskInterrupts();
  link.GoDownAndReportSoon();
  association.AllowOneRetry();
  if (found == FirmwareState::kRunning) return true;

  hardware.status = ndis::HardwareStatus::kReady;
  hardware.current_address = ndis::kBroadcastAddress;
  commands.Send(command::HardwareSpecification(hardware.current_address));
  SendConfiguration();
  return true;
}

// ---- Recovery ----

bool WlanAdapter::CheckForHang() {
  if (driver_.reset_count != 0) {
    Log("Hang Dauble reset:{},W\r\n", std::exchange(driver_.reset_count, 0));
    return true;
  }
  if (removed) {
    Log("Hang Surprise,W\r\n");
    return true;
  }
  if (power_state != PowerState::kD0) return false;
  if (commands.TakeTimeOutCount() > CommandQueue::kToleratedTimeOuts) {
    Log("Hang ucNumCmdTimeOut,W\r\n");
    return true;
  }
  if (power_save.ExpectsScratch() && card.Read(reg::CARD_REG_SCRATCH) == 0) {
    Log("Hang usVal=0,W\r\n");
    return true;
  }
  const PowerSave::Health health = power_save.CheckCycle();
  if (health == PowerSave::Health::kSound) roaming.CheckFrameLevels();
  return health == PowerSave::Health::kHung;
}

// Without power the card leaves the socket, and when it returns the driver is loaded afresh.
Status WlanAdapter::Reset() {
  Log("QM047DrvReset,W\r\n");
  StopWork();
  if (!HwBridge_CardDetectGet()) {
    Log("QM047DrvReset PanelOff,W\r\n");
    return Status::kSuccess;
  }
  HwBridge_CardDetectSet(kSlot, 0);
  os::Sleep(kSlotOffTime);
  HwBridge_CardDetectSet(kSlot, 1);
  Log("QM047DrvReset Enable End,W\r\n");
  ++driver_.reset_count;
  return Status::kSuccess;
}

// ---- The end ----

// Stops every timer, and completes every frame and request.
void WlanAdapter::StopWork() {
  link.StopTimer();
  roaming.Stop();
  power_save.Stop();
  transmitter.CleanUp();
  commands.Flush();
}

void WlanAdapter::SurpriseRemoved() {
  removed = true;
  card.MaskInterrupts();
  StopWork();
}

void WlanAdapter::Shutdown() {
  commands.Send({.message = command::MacReset(), .purpose = CmdNode::Purpose::kShutdown});
}

void WlanAdapter::Halt() {
  Log("QM047DrvHalt,I\r\n");
  if (!driver_.wrapper) return;
  link.GoDown();
  SurpriseRemoved();
  driver_.wrapper.reset();
}

}  // namespace wlan

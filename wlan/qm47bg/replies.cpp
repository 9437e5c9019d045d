#include "wlan/qm47bg/replies.h"

#include "wlan/qm47bg/adapter.h"

namespace wlan {
namespace {

using Purpose = CmdNode::Purpose;

// Result words.
constexpr uint16_t kRefused = 1;
constexpr uint16_t kUnsupported = 2;

constexpr uint32_t kRadioOn = 1 << 0;

enum class MacEvent : uint8_t {
  kLinkLostAfterScan = 2,
  kLinkLost = 3,
  kCommandFinished = 5,
  kDeauthenticated = 8,
  kDisassociated = 9,
  kAwake = 10,
  kSleepRequest = 11,
  kPairwiseMicFailure = 13,
  kGroupMicFailure = 14,
  kVendor = 18,
};

void TakeHardwareSpecification(WlanAdapter& adapter, const Message& reply) {
  Hardware& hardware = adapter.hardware;
  hardware.specified = true;
  hardware.status = ndis::HardwareStatus::kReady;
  for (MacAddress* address : {&hardware.permanent_address, &hardware.current_address}) {
    if (*address == ndis::kBroadcastAddress) *address = reply.At<MacAddress>(16);
  }
  hardware.region_code = reply.At<uint8_t>(23);
  hardware.firmware_release = reply.At<uint32_t>(26);
  hardware.capabilities = reply.At<uint32_t>(42);
}

void TakeRadioControl(WlanAdapter& adapter, const Message& reply) {
  adapter.power_state = reply.At<uint8_t>(10) & kRadioOn ? ndis::PowerState::kD0 : ndis::PowerState::kD3;
  adapter.link.GoDownAndReportSoon();
}

bool IsRegisterAccess(Code code) { return code >= Code::kMacRegister && code <= Code::kRfChannel; }

Status StatusOfFailure(const CmdNode& command, const Message* reply) {
  if (!reply) return Status::kFailure;
  if (command.purpose == Purpose::kPassThrough) {
    return IsRegisterAccess(reply->code()) ? Status::kNotAccepted : Status::kFailure;
  }
  switch (reply->header().result) {
    case kRefused: return Status::kNotAccepted;
    case kUnsupported: return Status::kNotSupported;
    default: return Status::kFailure;
  }
}

}  // namespace

void HandleReply(WlanAdapter& adapter, CmdNode& command, const Message& reply) {
  switch (reply.code()) {
    case Code::kHardwareSpecification: TakeHardwareSpecification(adapter, reply); break;
    case Code::kMacReset: adapter.commands.Send(adapter.MacControl()); break;
    case Code::kScan: adapter.scanner.TakeReply(reply, command.purpose == Purpose::kLastScanPart); break;
    case Code::kStatus:
      adapter.hardware.status = ndis::HardwareStatus::kReady;
      adapter.link.speed = reply.At<uint32_t>(24);
      break;
    case Code::kAssociationResult:
    case Code::kReassociate: adapter.association.TakeResult(reply, command.ticket); break;
    case Code::kAdHocStart:
    case Code::kAdHocJoin: adapter.association.TakeAdHocResult(reply, command.ticket); break;
    case Code::kDeauthenticate:
    case Code::kDisassociate:
    case Code::kAdHocStop:
      if (!adapter.roaming.ContinueMove()) adapter.link.Disconnect();
      break;
    case Code::kGroupKey:
      if (adapter.security.encryption() == ndis::EncryptionStatus::kTkipEnabled) adapter.power_save.AwaitKeySettling();
      break;
    case Code::kBandAndChannel:
      if (reply.action() == Action::kGet) adapter.settings.band_config = reply.At<uint16_t>(10);
      break;
    case Code::kRadioControl: TakeRadioControl(adapter, reply); break;
    case Code::kSignalLevel: adapter.roaming.TakeLevel(reply, command.purpose == Purpose::kLevelPoll); break;
    case Code::kPowerSave:
      if (reply.action() == Action::kExitPowerSave) adapter.power_save.Exited();
      break;
    default: break;
  }

  ndis::Request* const request = command.ticket.request();
  command.ticket.Complete(request && command.read_reply ? command.read_reply(reply, *request) : Status::kSuccess);
}

void HandleFailure(WlanAdapter& adapter, CmdNode& command, const Message* reply) {
  switch (command.message.code()) {
    case Code::kMacReset:
    case Code::kStatus:
      if (reply) adapter.hardware.status = ndis::HardwareStatus::kNotReady;
      break;
    case Code::kScan: adapter.scanner.PartFailed(command.purpose == Purpose::kLastScanPart); break;
    case Code::kAssociate:
    case Code::kAssociationResult:
    case Code::kReassociate:
    case Code::kAdHocStart:
    case Code::kAdHocJoin: adapter.association.CommandFailed(); break;
    case Code::kDeauthenticate: adapter.roaming.StayAfterAll(); break;
    default: break;
  }
  command.ticket.Complete(StatusOfFailure(command, reply));
}

void HandleMacEvent(WlanAdapter& adapter, uint8_t code) {
  const auto event = static_cast<MacEvent>(code);
  if (event == MacEvent::kLinkLost || event == MacEvent::kDeauthenticated) Log("MacEvt Code:0x{:x},I\r\n", code);

  switch (event) {
    case MacEvent::kLinkLostAfterScan:
    case MacEvent::kLinkLost: adapter.link.Lose(); break;
    case MacEvent::kCommandFinished: adapter.commands.TakeReply(); break;
    case MacEvent::kDisassociated:
      if (adapter.roaming.moving()) break;
      adapter.scanner.list().Clear();
      adapter.link.Lose();
      break;
    case MacEvent::kAwake: adapter.power_save.CardWoke(); break;
    case MacEvent::kSleepRequest: adapter.power_save.CardAsksToSleep(); break;
    case MacEvent::kPairwiseMicFailure:
      Log("MacEvt _ERR_UNICAST\r\n");
      adapter.link.ReportMicFailure(Link::MicFailure::kPairwise);
      break;
    case MacEvent::kGroupMicFailure:
      Log("MacEvt _ERR_MULTICAST\r\n");
      adapter.link.ReportMicFailure(Link::MicFailure::kGroup);
      break;
    case MacEvent::kVendor: adapter.commands.Send(Message(Code::kVendor68, sizeof(CmdHeader))); break;
    default: break;
  }
}

}  // namespace wlan

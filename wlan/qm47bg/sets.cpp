// The SetInformation handler.

#include "wlan/qm47bg/adapter.h"
#include "wlan/qm47bg/commands.h"
#include "wlan/qm47bg/tool_requests.h"

namespace wlan {
namespace {

using namespace os::ndis;
using command::MibObject;

constexpr uint32_t kEstimatedLengthOption = 1 << 0;
constexpr uint32_t kWakeOnLinkChange = 1 << 2;
// The only value that OID_802_11_RELOAD_DEFAULTS accepts here.
constexpr uint32_t kReloadWepKeys = 0;

// The values of the firmware's privacy filter.
constexpr uint32_t kAcceptAll = 19;
constexpr uint32_t kAcceptOnlyProtected = 27;

// Least sizes for OIDs whose handling reads a fixed part without checking it again. An OID that is
// not listed is checked by its own handler, as the packet filter is by ReadExactlyOneWord and the
// WEP key by ReadWepKey.
constexpr LeastLength kNeeds[] = {
    {OID_GEN_PROTOCOL_OPTIONS, 4},
    {OID_802_11_BSSID, sizeof(MacAddress)},
    {OID_802_11_INFRASTRUCTURE_MODE, 4},
    {OID_802_11_REMOVE_WEP, 4},
    {OID_802_11_AUTHENTICATION_MODE, 4},
    {OID_802_11_PRIVACY_FILTER, 4},
    {OID_802_11_ENCRYPTION_STATUS, 4},
    {OID_802_11_RELOAD_DEFAULTS, 4},
    {OID_802_11_REMOVE_KEY, sizeof(KeyRemoval)},
    {OID_802_11_NETWORK_TYPE_IN_USE, 4},
    {OID_802_11_FRAGMENTATION_THRESHOLD, 4},
    {OID_802_11_RTS_THRESHOLD, 4},
    {OID_802_11_CONFIGURATION, sizeof(Configuration)},
    {OID_PNP_SET_POWER, 4},
    {OID_PNP_ENABLE_WAKE_UP, 4},
};

// Unlike Need, this refuses a longer buffer too: 8 bytes fail just as 2 do, and both report that 4
// are needed.
Status ReadExactlyOneWord(Request& request) {
  if (request.buffer.size() != sizeof(uint32_t)) {
    request.needed = sizeof(uint32_t);
    return Status::kInvalidLength;
  }
  request.transferred = sizeof(uint32_t);
  return Status::kSuccess;
}

Status SetPacketFilter(WlanAdapter& adapter, Request& request) {
  constexpr uint32_t kSupported =
      Filters::kDirected | Filters::kMulticast | Filters::kAllMulticast | Filters::kBroadcast;
  if (ReadExactlyOneWord(request) != Status::kSuccess) return Status::kInvalidLength;
  // One unsupported bit refuses the whole set and leaves the old filter in place.
  if (WordAt(request, 0) & ~kSupported) return Status::kNotSupported;
  // Stored before the command is built, because MacControl is passed no filter and can only find
  // the new one in the adapter.
  adapter.filters.packets = WordAt(request, 0);
  return adapter.commands.SendFor(request, adapter.MacControl());
}

Status SetMulticastList(WlanAdapter& adapter, Request& request) {
  const os::Bytes addresses = request.buffer;
  // The buffer must hold whole six-byte addresses: 12 bytes make two and 13 are refused. An empty
  // buffer passes and empties the list.
  if (addresses.size() % sizeof(MacAddress) != 0) return Status::kInvalidLength;
  if (addresses.size() / sizeof(MacAddress) > command::kMostMulticastAddresses) return Status::kInvalidData;
  adapter.filters.multicast_addresses.assign(addresses.begin(), addresses.end());
  request.transferred = addresses.size();
  return adapter.commands.SendFor(request, command::MulticastList(Action::kSet, addresses));
}

Status SetConfiguration(Link& link, const Request& request) {
  // Once a configuration with a nonzero length is stored, further sets fail.
  if (link.configuration.length != 0) return Status::kFailure;
  link.configuration = os::ByteReader(request.buffer).Read<Configuration>();
  // A frequency of 2437000 kHz gives channel 6, and one that belongs to no channel falls back to
  // 1. The scanner returns to this channel after a scan.
  link.channel = ChannelOfKilohertz(link.configuration.frequency).value_or(1);
  return Status::kSuccess;
}

Status IndicateTestStatus(Host& host, Request& request) {
  const Reading<os::Bytes> details = ReadTestIndication(request);
  if (details.value) host.IndicateStatus(Status::kMediaSpecific, *details.value);
  // Serves both outcomes, since refusal stays kSuccess when the details were read.
  return details.refusal;
}

}  // namespace

// The checks run from the widest to the narrowest: removal, power state, buffer size, then the OID
// itself. Cases that use SendFor tie the request to a command for the card, while the others
// answer from the adapter's own state.
Status WlanAdapter::SetInformation(Request& request) {
  if (removed) return Status::kNotAccepted;
  // Setting the power state must stay possible in D3, as it is the way back out.
  if (power_state == PowerState::kD3 && request.oid != OID_PNP_SET_POWER) return Status::kAdapterRemoved;
  if (Need(request, kNeeds) != Status::kSuccess) return Status::kInvalidLength;

  // Can be read for every OID, even with an empty buffer, because WordAt gives zero beyond the
  // end. Where a zero would be mistaken for a real value, kNeeds or the handler has to check the
  // size.
  const uint32_t word = WordAt(request, 0);
  switch (request.oid) {
    case OID_GEN_CURRENT_PACKET_FILTER: return SetPacketFilter(*this, request);
    case OID_GEN_CURRENT_LOOKAHEAD: return ReadExactlyOneWord(request);  // frames are always indicated whole
    case OID_GEN_PROTOCOL_OPTIONS: return word & kEstimatedLengthOption ? Status::kNotSupported : Status::kSuccess;
    case OID_802_3_MULTICAST_LIST: return SetMulticastList(*this, request);

    case OID_802_11_SSID: return association.SetSsid(request);
    case OID_802_11_INFRASTRUCTURE_MODE: return association.SetMode(static_cast<InfrastructureMode>(word));
    case OID_802_11_DISASSOCIATE:
      // Without a link there is nothing to leave, so the set succeeds with no command.
      return link.connected() ? commands.SendFor(request, link.LeaveCommand()) : Status::kSuccess;
    case OID_802_11_CONFIGURATION: return SetConfiguration(link, request);
    // Only the record changes and nothing is sent. kNeeds guarantees a whole address in the
    // buffer.
    case OID_802_11_BSSID: os::CopyBytes(link.current.record.bssid, request.buffer); return Status::kSuccess;
    case OID_802_11_BSSID_LIST_SCAN: scanner.RequestListScan(); return Status::kSuccess;

    case OID_802_11_AUTHENTICATION_MODE: return security.SetAuthenticationMode(request);
    case OID_802_11_ENCRYPTION_STATUS: return security.SetEncryptionStatus(request);
    case OID_802_11_ADD_WEP: return security.AddWep(request);
    case OID_802_11_REMOVE_WEP: return security.RemoveWep(request);
    case OID_802_11_ADD_KEY: return security.AddKey(request);
    case OID_802_11_REMOVE_KEY: return security.RemoveKey(request);
    case OID_802_11_ASSOCIATION_INFORMATION: return security.SetAssociationInformation(request);
    case OID_802_11_TEST: return IndicateTestStatus(host, request);
    case OID_802_11_RELOAD_DEFAULTS:
      if (word != kReloadWepKeys) return Status::kInvalidData;
      // Drops a WEP key or removal that no SSID has claimed, so the next RestoreWepKey goes by the
      // SSID's remembered key.
      security.ForgetPendingKey();
      return Status::kSuccess;
    case OID_802_11_PRIVACY_FILTER:
      // Any nonzero word selects kAcceptOnlyProtected for the firmware, while filters.privacy
      // keeps the word as it was given.
      filters.privacy = word;
      return commands.SendFor(request,
                              command::SetMib(MibObject::kPrivacyFilter, word ? kAcceptOnlyProtected : kAcceptAll));

    case OID_802_11_FRAGMENTATION_THRESHOLD:
      settings.fragmentation_threshold = static_cast<int32_t>(word);
      return commands.SendFor(request, command::SetMib(MibObject::kFragmentationThreshold, word));
    case OID_802_11_RTS_THRESHOLD:
      settings.rts_threshold = static_cast<int32_t>(word);
      return commands.SendFor(request, command::SetMib(MibObject::kRtsThreshold, word));
    case OID_802_11_NETWORK_TYPE_IN_USE:
      // Nothing is switched: naming direct sequence succeeds and any other type is refused.
      return static_cast<NetworkType>(word) == NetworkType::kDirectSequence ? Status::kSuccess : Status::kInvalidData;

    // The card has no use for a machine name, and the rest is the registry's to say.
    case OID_GEN_MACHINE_NAME:
    // These succeed without changing anything.
    case OID_802_11_TX_POWER_LEVEL:
    case OID_802_11_RSSI_TRIGGER:
    case OID_802_11_RX_ANTENNA_SELECTED:
    case OID_802_11_TX_ANTENNA_SELECTED:
    case OID_802_11_DESIRED_RATES:
    case OID_802_11_POWER_MODE: return Status::kSuccess;

    case OID_PNP_SET_POWER: return SetPowerState(static_cast<PowerState>(word));
    // Only bit 2 counts: 5 succeeds because it includes 4, while 3 and 0 are not supported.
    case OID_PNP_ENABLE_WAKE_UP: return word & kWakeOnLinkChange ? Status::kSuccess : Status::kNotSupported;
    case OID_PNP_ADD_WAKE_UP_PATTERN:
    case OID_PNP_REMOVE_WAKE_UP_PATTERN: return Status::kNotSupported;

    // An OID without a case above goes to the tool handler, whose status is the final answer.
    default: return SetForTool(*this, request);
  }
}

}  // namespace wlan

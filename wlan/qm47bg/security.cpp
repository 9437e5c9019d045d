/*
 * Turns the sets of authentication mode, encryption status and keys into commands for the card,
 * and keeps the state that later sets and joins depend on. A change to the WEP keys waits in
 * pending_key_ until RestoreWepKey or KeepWepKeyFor ties it to an SSID, because the key arrives
 * without naming its network. Installing a WPA key raises encryption_ from a key-absent to an
 * enabled status, and a disconnection lowers it again. PrepareWpa and RecordResponse gather the
 * two halves of the association exchange, which AssociationInformation lays out in one buffer.
 */
#include "wlan/qm47bg/security.h"

#include <cstddef>
#include <utility>

#include "wlan/qm47bg/adapter.h"
#include "wlan/qm47bg/commands.h"

namespace wlan {
namespace {

using ndis::AuthenticationMode;
using ndis::EncryptionStatus;

constexpr uint16_t kMacWithoutWep = command::kReceiveOn | command::kTransmitOn | command::kEthernetFraming;
constexpr uint16_t kMacWithWep = kMacWithoutWep | command::kWepOn;

constexpr uint32_t kAesKeySize = 16;
constexpr uint32_t kTkipKeySize = 32;

// Which fixed fields of the association information are valid.
constexpr uint16_t kCapabilityField = 1 << 0;
constexpr uint16_t kListenIntervalField = 1 << 1;
constexpr uint16_t kAllFields = 0x07;
constexpr size_t kLongestResponseElements = 256;

bool IsWpaMode(AuthenticationMode mode) {
  return mode == AuthenticationMode::kWpa || mode == AuthenticationMode::kWpaPsk ||
         mode == AuthenticationMode::kWpaNone;
}

// The index keeps its flags, because WepKeyCommand tests the transmit flag in it.
ndis::WepKey AsWepKey(const ndis::Key& key) {
  ndis::WepKey wep{.length = key.length, .index = key.index, .key_length = key.key_length};
  os::CopyBytes(wep.material, key.material);
  return wep;
}

}  // namespace

void Security::Configure() {
  const Settings& settings = adapter_.settings;
  authentication_ = settings.shared_key ? AuthenticationMode::kShared : AuthenticationMode::kOpen;
  // WepStatus 0 has the card start with WEP on, until an encryption status is set; the status starts disabled anyway.
  wep_on_ = settings.wep_status == 0;
  // Nothing is sent yet: RestoreWepKey sends this key when an SSID has none of its own and WEP is
  // on.
  current_key_ = settings.wep_key;
}

// ---- Modes ----

Status Security::SetAuthenticationMode(ndis::Request& request) {
  const auto mode = static_cast<AuthenticationMode>(WordAt(request, 0));
  const bool plain = mode == AuthenticationMode::kOpen || mode == AuthenticationMode::kShared;
  // An unknown mode, or a WPA mode on hardware without WPA, is refused before the stored mode or
  // the link is touched.
  if (!plain && !(IsWpaMode(mode) && adapter_.hardware.SupportsWpa())) return Status::kNotSupported;
  authentication_ = mode;
  adapter_.link.Leave();
  const std::optional<Message> authenticate = command::Authenticate(adapter_.link.current.record.bssid, mode);
  return authenticate ? adapter_.commands.SendFor(request, *authenticate) : Status::kFailure;
}

// Goes by numeric order: every status from kTkipEnabled upward counts as WPA, and so would a new
// one added above it.
bool Security::InWpaState() const { return encryption_ >= EncryptionStatus::kTkipEnabled; }

Status Security::SetEncryptionStatus(ndis::Request& request) {
  using enum EncryptionStatus;
  switch (static_cast<EncryptionStatus>(WordAt(request, 0))) {
    case kDisabled: return DisableEncryption(request);
    // Both forms of a method make the same request; the handler, not the caller, picks the status
    // that is stored.
    case kWepEnabled:
    case kWepKeyAbsent: return EnableWep(request);
    case kTkipEnabled:
    case kTkipKeyAbsent: return EnableWpa(request, kTkipEnabled, kTkipKeyAbsent);
    case kAesEnabled:
    case kAesKeyAbsent: return EnableWpa(request, kAesEnabled, kAesKeyAbsent);
    default: return Status::kInvalidData;
  }
}

// The card's own flag, and not the status, says whether it has WEP to turn off: WepStatus may have turned it on in the
// disabled status.
Status Security::DisableEncryption(ndis::Request& request) {
  // Read before encryption_ is overwritten, since the choice of commands depends on the old
  // status.
  const bool rsn_on = InWpaState();
  encryption_ = EncryptionStatus::kDisabled;
  if (std::exchange(wep_on_, false)) {
    const Message wep_off = command::MacControl(kMacWithoutWep);
    // The request goes with the last command of the sequence. With WEP and RSN both on, the MAC
    // control is sent on its own and EnableRsn(false) carries the request; with both off, nothing
    // is sent and the set succeeds at once.
    if (!rsn_on) return adapter_.commands.SendFor(request, wep_off);
    adapter_.commands.Send(wep_off);
  }
  return rsn_on ? adapter_.commands.SendFor(request, command::EnableRsn(false)) : Status::kSuccess;
}

Status Security::EnableWep(ndis::Request& request) {
  if (InWpaState()) {
    adapter_.link.Leave();
    adapter_.commands.Send(command::EnableRsn(false));
  }
  encryption_ = EncryptionStatus::kWepEnabled;
  wep_on_ = true;
  return adapter_.commands.SendFor(request, command::MacControl(kMacWithWep));
}

Status Security::EnableWpa(ndis::Request& request, EncryptionStatus enabled, EncryptionStatus key_absent) {
  if (!adapter_.hardware.SupportsWpa()) return Status::kNotSupported;
  // Only a status that already has a key for this cipher keeps the link. A key-absent status
  // differs from enabled too, so setting the same cipher again before its key arrives also leaves.
  if (encryption_ != enabled) adapter_.link.Leave();
  // Stored as key-absent even when the enabled form was asked for; InstallWpaKey raises it once a
  // key is there.
  encryption_ = key_absent;
  // The card would take a WPA network's frames for WEP ones; and the packet filter's MAC control keeps to the flag.
  if (!std::exchange(wep_on_, false)) return Status::kSuccess;
  return adapter_.commands.SendFor(request, command::MacControl(kMacWithoutWep));
}

void Security::Disconnected() {
  ForgetPendingKey();
  MarkKeysAbsent();
}

void Security::MarkKeysAbsent() {
  using enum EncryptionStatus;
  if (encryption_ == kWepEnabled) encryption_ = kWepKeyAbsent;
  if (encryption_ == kTkipEnabled) encryption_ = kTkipKeyAbsent;
  if (encryption_ == kAesEnabled) encryption_ = kAesKeyAbsent;
}

// ---- WEP keys ----

// The command replaces all four keys in the card, so the transmit key must go along with any other.
Message Security::WepKeyCommand(const ndis::WepKey& key) {
  // A key without the transmit flag travels with the remembered transmit key, if there is one.
  if (!(key.index & ndis::kTransmitKey)) return command::AddWepKey(key, transmit_key_);
  // A key for which WepKeyType gives 0 is still sent, but does not displace the remembered
  // transmit key.
  if (command::WepKeyType(key) != 0) transmit_key_ = key;
  return command::AddWepKey(key, std::nullopt);
}

// Whatever the number, both remembered keys are dropped, so neither is sent again by a later
// command. The removal itself is left pending, for RestoreWepKey to strike the key from the SSID's
// memory.
Message Security::WepRemovalCommand(uint32_t number) {
  transmit_key_.reset();
  current_key_.reset();
  pending_key_ = RemovedKey{number};
  return command::RemoveWepKey(number);
}

Status Security::AddWep(ndis::Request& request) {
  const Reading<ndis::WepKey> key = ReadWepKey(request);
  if (!key.value) return key.refusal;
  pending_key_ = *key.value;
  return adapter_.commands.SendFor(request, WepKeyCommand(*key.value));
}

Status Security::RemoveWep(ndis::Request& request) {
  const uint32_t number = WordAt(request, 0);
  // The word is compared with its flags, so only plain 0 to 3 pass.
  if (number >= kWepKeyCount) return Status::kInvalidData;
  return adapter_.commands.SendFor(request, WepRemovalCommand(number));
}

// Acts on what is pending. A removal is carried over to the SSID's memory; with no change pending,
// the SSID's key is recalled; a new key is left alone, as AddWep or AddKey has already queued it
// for the card and KeepWepKeyFor will claim it.
void Security::RestoreWepKey(const Ssid& ssid) {
  if (const auto* removed = std::get_if<RemovedKey>(&pending_key_)) {
    wep_keys_.Forget(ssid, removed->number);
    ForgetPendingKey();
  } else if (std::holds_alternative<std::monostate>(pending_key_)) {
    const std::optional<ndis::WepKey> remembered = wep_keys_.Recall(ssid);
    if (remembered) current_key_ = remembered;
    // A recalled key is sent even with WEP off, the fallback only with WEP on. Either way
    // current_key_ holds a value when it is dereferenced.
    if (remembered || (current_key_ && wep_on_)) adapter_.commands.Send(WepKeyCommand(*current_key_));
  }
}

void Security::KeepWepKeyFor(const Ssid& ssid) {
  const auto* key = std::get_if<ndis::WepKey>(&pending_key_);
  // Null both when nothing is pending and when a removal is, and neither gives the network a key
  // to remember.
  if (!key) return;
  wep_keys_.Remember(ssid, *key);
  current_key_ = *key;
  ForgetPendingKey();
}

// ---- WPA keys ----

Status Security::AddKey(ndis::Request& request) {
  const Reading<ndis::Key> reading = ReadKey(request);
  if (!reading.value) return reading.refusal;
  const ndis::Key& key = *reading.value;
  const Link& link = adapter_.link;

  if (key.index & ndis::kPairwiseKey) {
    // A pairwise key belongs to one station and is used for sending, so it needs the transmit flag
    // and an address other than broadcast.
    if (!(key.index & ndis::kTransmitKey) || key.bssid == ndis::kBroadcastAddress) return Status::kInvalidData;
    return link.connected() ? InstallWpaKey(request, Code::kPairwiseKey, key) : Status::kSuccess;
  }

  // The length alone tells the kinds apart: WEP keys of 5 or 13 bytes fall below the 16 of an AES
  // key.
  const bool wep = key.key_length < kAesKeySize;
  if (wep && KeyNumber(key.index) >= kWepKeyCount) return Status::kInvalidData;
  group_keys_.Add(key);
  if (wep) {
    pending_key_ = AsWepKey(key);
    // Sent without the request, so the set is answered with the result of queueing and does not
    // wait for the card.
    return adapter_.commands.Send(WepKeyCommand(AsWepKey(key)));
  }
  // A group key for another network stays in group_keys_ and is not sent to the card from here.
  const bool for_this_network = link.connected() && key.bssid == link.current.record.bssid;
  return for_this_network ? InstallWpaKey(request, Code::kGroupKey, key) : Status::kSuccess;
}

Status Security::InstallWpaKey(ndis::Request& request, Code code, const ndis::Key& key) {
  // The key's length picks the cipher, and with it the new status: 32 bytes mean TKIP and 16 mean
  // AES. A key of another length changes nothing.
  switch (key.key_length) {
    case kTkipKeySize:
      encryption_ = EncryptionStatus::kTkipEnabled;
      return adapter_.commands.SendFor(request, command::SetTkipKey(code, key));
    case kAesKeySize:
      encryption_ = EncryptionStatus::kAesEnabled;
      return adapter_.commands.SendFor(request, command::KeyAction(code, Action::kSetAesKey, key.material));
    default: return Status::kSuccess;
  }
}

Status Security::RemoveKey(ndis::Request& request) {
  // SetInformation has already checked through kNeeds that the buffer holds a whole KeyRemoval.
  const auto removal = os::ByteReader(request.buffer).Read<ndis::KeyRemoval>();
  // Pairwise keys go straight to the card; no copy is kept here.
  if (removal.index & ndis::kTransmitKey) return Status::kSuccess;
  // For the broadcast address the table is given no BSSID, and the card is sent nothing.
  if (removal.bssid == ndis::kBroadcastAddress) {
    return group_keys_.Remove(std::nullopt, removal.index) ? Status::kSuccess : Status::kFailure;
  }
  if (removal.index >= kWepKeyCount) return Status::kInvalidData;
  if (!group_keys_.Remove(removal.bssid, removal.index)) return Status::kFailure;
  adapter_.commands.Send(WepRemovalCommand(removal.index));
  return Status::kSuccess;
}

// ---- The association's exchange, which a supplicant needs for its handshake ----

void Security::PrepareWpa(const Bss& bss, Message& associate) {
  if (!adapter_.hardware.SupportsWpa() || !IsWpaMode(authentication_)) return;

  if (!(exchange_.request_fields & kCapabilityField)) {
    exchange_.request_capability = associate.At<uint16_t>(command::kAssociateCapability);
  }
  if (!(exchange_.request_fields & kListenIntervalField)) {
    exchange_.listen_interval = associate.At<uint16_t>(command::kAssociateListenInterval);
  }
  // Writing the recorded values back makes the message agree with what AssociationInformation
  // reports.
  associate.Put16(command::kAssociateCapability, exchange_.request_capability);
  associate.Put16(command::kAssociateListenInterval, exchange_.listen_interval);
  exchange_.request_fields = kAllFields;
  exchange_.access_point = bss.record.bssid;
  os::ByteWriter elements;
  for (const Element& element : bss.Elements()) {
    // The request elements are built from the access point's own, in their order, and replace
    // those that SetAssociationInformation stored.
    if (element.id == ElementId::kSsid || element.id == ElementId::kSupportedRates ||
        element.id == ElementId::kVendor) {
      elements.Append(element.whole);
    }
  }
  request_elements_ = elements.Take();

  CommandQueue& commands = adapter_.commands;
  // These must be queued before the caller sends the association, which relies on them.
  commands.Send(command::EnableRsn(true));
  if (const auto authenticate = command::Authenticate(bss.record.bssid, authentication_)) commands.Send(*authenticate);
  if (const auto key_management = command::KeyManagement(authentication_)) commands.Send(*key_management);
  // EnableWpa sets the key-absent status and a disconnection restores it, so it is the one a fresh
  // join starts from. AES gets no cipher commands here.
  if (encryption_ == EncryptionStatus::kTkipKeyAbsent) {
    commands.Send(command::TkipCipher(Code::kPairwiseCipher));
    commands.Send(command::TkipCipher(Code::kGroupCipher));
  }
}

void Security::RecordResponse(const Message& result) {
  if (!adapter_.hardware.SupportsWpa()) return;
  exchange_.response_fields = kAllFields;
  exchange_.response_capability = result.At<uint16_t>(8) & ~kQosCapability;
  exchange_.status_code = result.At<uint16_t>(10);
  exchange_.association_id = result.At<uint16_t>(12);
  // The length word at 14 comes from the reply, so it is capped: 300 would keep 256 bytes.
  const os::Bytes elements = result.Slice(16, std::min<size_t>(result.At<uint16_t>(14), kLongestResponseElements));
  response_elements_.assign(elements.begin(), elements.end());
}

Status Security::SetAssociationInformation(ndis::Request& request) {
  const Reading<os::Bytes> elements = ReadRequestElements(request);
  if (!elements.value) return elements.refusal;
  request_elements_.assign(elements.value->begin(), elements.value->end());
  return Status::kSuccess;
}

os::Buffer Security::AssociationInformation() const {
  // Padding keeps the response elements on a multiple of four from the header's end. With 22 bytes
  // of request elements the field takes 24, so the response starts at the header's size plus 24,
  // while request_ie_length still says 22.
  const size_t request_field = RoundUp(request_elements_.size(), 4);
  ndis::AssociationInformation header = exchange_;
  header.length = sizeof header;
  header.request_ie_offset = sizeof header;
  header.request_ie_length = request_elements_.size();
  header.response_ie_offset = sizeof header + request_field;
  header.response_ie_length = response_elements_.size();
  return os::ByteWriter().Write(header).Field(request_elements_, request_field).Append(response_elements_).Take();
}

// ---- The kind of network that can be joined ----

SecurityKind Security::kind() const {
  // Encryption is tested first, so an adapter in a WPA mode with encryption disabled still matches
  // open networks.
  if (!encrypts()) return SecurityKind::kOpen;
  return IsWpaMode(authentication_) ? SecurityKind::kWpa : SecurityKind::kWep;
}

}  // namespace wlan

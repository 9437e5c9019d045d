// The firmware's commands, built from plain values.
#pragma once

#include "wlan/qm47bg/bss.h"
#include "wlan/qm47bg/message.h"
#include "wlan/qm47bg/settings.h"

namespace wlan::command {

enum class MibObject : uint16_t { kBssType = 0, kRtsThreshold = 5, kFragmentationThreshold = 8, kPrivacyFilter = 9 };

// Bits of the MAC control word.
inline constexpr uint16_t kReceiveOn = 1 << 0;
inline constexpr uint16_t kTransmitOn = 1 << 1;
inline constexpr uint16_t kWepOn = 1 << 3;
inline constexpr uint16_t kEthernetFraming = 1 << 4;
inline constexpr uint16_t kAllMulticast = 1 << 8;

inline constexpr size_t kMostMulticastAddresses = 32;

// ---- Setting the card up and asking it ----

Message HardwareSpecification(const MacAddress& current);
Message MacReset();
Message MacControl(uint16_t word);
Message MulticastList(Action action, os::Bytes addresses);
Message GetMib(MibObject object);
Message SetMib(MibObject object, uint32_t value);
Message SetBssType(ndis::InfrastructureMode mode);
Message BandAndChannel(uint32_t band, uint32_t channel);
Message RfChannel(Action action, uint32_t channel);
Message SetDataRate(std::optional<uint8_t> rate_index);
Message GetDataRates();
Message GetTransmitPower();
Message Coexistence(const Settings& settings);
Message Qos(uint32_t value);
Message SignalLevel();
Message Counters();
Message PowerSave(Action action, uint32_t wake_up_period);
Message WakeUpPeriod(Action action, uint32_t period);

// ---- Keys ----

// Nothing for a mode that the firmware has no algorithm or key management for.
std::optional<Message> Authenticate(const MacAddress& bssid, ndis::AuthenticationMode mode);
std::optional<Message> KeyManagement(ndis::AuthenticationMode mode);
Message EnableRsn(bool on);
// `code` is kPairwiseCipher or kGroupCipher.
Message TkipCipher(Code code);
// The firmware's number for a key of that length; 0 for one that it does not take.
uint8_t WepKeyType(const ndis::WepKey& key);
// `transmit_key`, if there is one, goes along and stays the one in use.
Message AddWepKey(const ndis::WepKey& key, const std::optional<ndis::WepKey>& transmit_key);
Message RemoveWepKey(uint32_t index);
// `code` is kPairwiseKey or kGroupKey.
Message SetTkipKey(Code code, const ndis::Key& key);
Message KeyAction(Code code, Action action, os::Bytes key = {});

// ---- Networks ----

inline constexpr size_t kAssociateCapability = 16;
inline constexpr size_t kAssociateListenInterval = 18;

Message Scan(const Settings& settings, std::span<const uint8_t> channels, const Ssid& ssid);
// The request asks for privacy exactly when `encrypts`, whatever the access point offers.
Message Associate(const Settings& settings, const Bss& bss, bool encrypts);
Message Deauthenticate(const MacAddress& bssid);
Message AdHocStart(const Bss& bss);
Message AdHocJoin(const Bss& bss);
Message AdHocStop();

// What the adapter offers in a scan and in a network that it starts.
os::Bytes OwnRates(const Settings& settings);

// ---- The maker's tools ----

// `request` is the tool's buffer, which holds the arguments from byte 4 on and is long enough for them. `code` is that
// of the EEPROM, a register or one of the vendor commands.
Message ToolCommand(Code code, Action action, os::Bytes request);

}  // namespace wlan::command

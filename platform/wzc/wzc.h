// Wireless Zero Configuration: the service that keeps each wireless adapter on one of its preferred networks. It is
// there from "Order" 32 of the boot on. Link `wzc_client`.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/result.h"
#include "platform/ndis/oids.h"

namespace os::wzc {

// The service's timers, in milliseconds. Each boot starts with these.
struct Context {
  uint32_t tmTr = 3000;   // for a scan to end, and after an adapter has refused a setting
  uint32_t tmTc = 60000;  // between checks of an association
  uint32_t tmTp = 2000;   // for an association to come about
  uint32_t tmTf = 60000;  // after every preferred network has failed
  uint32_t tmTd = 5000;   // after the link was lost, for the adapter to find it again by itself
};
static_assert(sizeof(Context) == 20);

// kDeviceNotFound, here and below: the service is not running.
Result<Context> QueryContext();
Status SetContext(const Context& context);

// Network::flags.
inline constexpr uint32_t kKeyPresent = 0x1;
inline constexpr uint32_t kKeyHexadecimal = 0x2;
inline constexpr uint32_t kEapolOn = 0x10;

enum class EapType : uint32_t { kNone = 0, kMd5 = 4, kTls = 13, kPeap = 25 };

inline constexpr uint32_t kEapEnabled = 0x80000000;

// The service only records these: it runs no 802.1X exchange.
struct EapolParams {
  uint32_t enabled = 0;
  uint32_t flags = 0;
  EapType type = EapType::kNone;
  uint32_t data_size = 0;
  uint32_t data_token = 0;  // SetPreferredList fills in both
};

using KeyMaterial = std::array<uint8_t, 32>;

struct Network {
  uint32_t length = sizeof(Network);
  uint32_t flags = 0;
  std::array<uint8_t, 8> reserved_address{};
  ndis::Ssid ssid;
  ndis::EncryptionStatus privacy{};
  std::array<uint8_t, 40> reserved_radio{};
  ndis::InfrastructureMode mode{};
  std::array<uint8_t, 8> reserved_rates{};
  uint32_t key_index = 0;
  uint32_t key_length = 0;
  KeyMaterial key_material{};  // encoded
  ndis::AuthenticationMode authentication{};
  std::array<uint8_t, 8> reserved_user{};
  EapolParams eapol;
  std::array<uint8_t, 8> reserved_network{};
  ndis::EncryptionStatus multicast_cipher{};
  uint32_t reserved_medium = 0;
};
static_assert(sizeof(Network) == 196);

// Key material travels and is stored combined with a pattern of the service's. Applied twice, this gives the key back.
KeyMaterial EncodeKeyMaterial(KeyMaterial material);

// Puts the WPA key for this pass phrase and the record's SSID into the record, not yet encoded.
void Password2Key(Network& network, std::string_view pass_phrase);

struct PreferredNetwork {
  Network record;
  Buffer connection_data;  // of the EAP method
};

// Of the adapter's entry, the field that SetPreferredList sets.
inline constexpr uint32_t kPreferredListField = 0x40000;

// Replaces the adapter's list, which outlives a reset, and has the adapter join the first network that it can.
// kNotFound: the adapter is not bound. kInvalidData: a record is malformed. `fields_set` tells, whatever the status,
// the fields of the entry that the service has set: kPreferredListField, or none.
Status SetPreferredList(std::u16string_view adapter, std::vector<PreferredNetwork> networks, uint32_t& fields_set);
// The adapter need not be bound, nor the service running.
std::vector<PreferredNetwork> QueryPreferredList(std::u16string_view adapter);

}  // namespace os::wzc

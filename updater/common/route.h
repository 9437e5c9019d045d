// How the terminal reaches a server.
#pragma once

#include <optional>
#include <string>

#include "nexortypes.h"
#include "updater/common/text.h"

namespace updater {

enum class RouteType : uint8_t { kNone, kHttp, kFtp, kShare, kHostXfer };

inline constexpr Keyword<RouteType> kRouteTypes[] = {
    {u"HTTP", RouteType::kHttp},
    {u"FTP", RouteType::kFtp},
    {u"SHARE", RouteType::kShare},
    {u"HostXfer", RouteType::kHostXfer},
};

enum class LinkDevice : uint8_t { kNone, kCom1, kIrda, kLan, kUsb };

inline constexpr Keyword<LinkDevice> kLinkDevices[] = {
    {u"COM1", LinkDevice::kCom1},
    {u"IrDA", LinkDevice::kIrda},
    {u"LAN", LinkDevice::kLan},
    {u"USB", LinkDevice::kUsb},
};

inline constexpr Keyword<uint16_t> kComSettings[] = {
    {u"NXR_B1200", NXR_B1200}, {u"NXR_B2400", NXR_B2400}, {u"NXR_B19K", NXR_B19K},
    {u"NXR_B38K", NXR_B38K},   {u"NXR_B57K", NXR_B57K},   {u"NXR_B115K", NXR_B115K},
};

// What is asked of the terminal before a route is used. The levels go from 0 to 4.
struct RouteChecks {
  static constexpr uint8_t kDefaultLevel = 2;

  bool battery = true;
  uint8_t battery_level = kDefaultLevel;
  bool wlan = true;
  uint8_t wlan_level = kDefaultLevel;

  bool operator==(const RouteChecks&) const = default;
};

// It keeps the settings of every type, whichever is chosen. Addresses have no scheme and may go on with a folder.
struct SwuRoute {
  // What is wrong with the chosen type's settings; nothing when they will do.
  std::optional<std::u16string> Validate() const;

  bool UsesNetwork() const;
  // The server's name or address; empty when the route has none.
  std::u16string Host() const;
  // Stores a server in the settings of the chosen type, as far as that has them.
  void SetServer(std::u16string_view address, std::u16string_view user, std::u16string_view password);

  bool operator==(const SwuRoute&) const = default;

  RouteType type = RouteType::kNone;
  std::u16string http_server_url;
  std::u16string ftp_server_address;
  std::u16string ftp_login_user;
  std::u16string ftp_login_password;
  std::u16string host_xfer_server_address;
  LinkDevice host_xfer_device = LinkDevice::kNone;
  std::u16string host_xfer_com_setting;
  std::u16string host_xfer_route_path;
  std::u16string shared_server_address;
  std::u16string shared_login_user;
  std::u16string shared_login_password;
  RouteChecks checks;
};

// A route as a caller of the library describes it. Any text may be null.
struct RouteTexts {
  const char16_t* type;
  const char16_t* address;
  const char16_t* user;
  const char16_t* password;
  const char16_t* device;
  const char16_t* root_path;
  const char16_t* com_setting;
};

// Nothing when a text is unknown, or null although the route needs it.
std::optional<SwuRoute> RouteFromTexts(const RouteTexts& texts);

}  // namespace updater

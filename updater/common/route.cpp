#include "updater/common/route.h"

#include <tuple>

#include "platform/inet/url.h"
#include "platform/registry/registry.h"

namespace updater {
namespace {

constexpr auto kUseWlanKey = os::LocalMachine(u"Software\\VANTO\\SwuUpdate\\UseWLAN");

// Empty for a route without a server.
std::u16string_view ServerOf(const SwuRoute& route) {
  if (!route.UsesNetwork()) return {};
  switch (route.type) {
    case RouteType::kHttp: return route.http_server_url;
    case RouteType::kFtp: return route.ftp_server_address;
    case RouteType::kShare: return route.shared_server_address;
    default: return route.host_xfer_server_address;
  }
}

const char16_t* LinkFault(const SwuRoute& route) {
  switch (route.host_xfer_device) {
    case LinkDevice::kNone: return u"NEXOR接続情報に誤りがあります";
    case LinkDevice::kCom1: return route.host_xfer_com_setting.empty() ? u"NEXOR COM接続情報がありません" : nullptr;
    case LinkDevice::kLan:
      return route.host_xfer_server_address.empty() ? u"NEXOR サーバアドレスの指定がありません" : nullptr;
    default: return nullptr;
  }
}

const char16_t* Fault(const SwuRoute& route) {
  switch (route.type) {
    case RouteType::kHttp:
      if (route.http_server_url.empty()) return u"接続URLの指定がありません";
      return os::internet::SplitUrl(route.http_server_url) ? nullptr : u"接続URLの指定に誤りがあります";
    case RouteType::kFtp:
    case RouteType::kShare: return ServerOf(route).empty() ? u"サーバの指定がありません" : nullptr;
    case RouteType::kHostXfer: return LinkFault(route);
    default: return nullptr;
  }
}

bool SetLink(SwuRoute& route, const RouteTexts& texts) {
  if (texts.root_path == nullptr || texts.device == nullptr) return false;
  route.host_xfer_route_path = texts.root_path;
  route.host_xfer_device = FindKeyword(kLinkDevices, texts.device, Match::kBeginning).value_or(LinkDevice::kNone);
  if (route.host_xfer_device == LinkDevice::kLan) {
    if (texts.address != nullptr) route.host_xfer_server_address = texts.address;
    return texts.address != nullptr;
  }
  if (route.host_xfer_device != LinkDevice::kCom1) return route.host_xfer_device != LinkDevice::kNone;
  const auto speed = texts.com_setting != nullptr ? FindKeyword(kComSettings, texts.com_setting) : std::nullopt;
  if (speed) route.host_xfer_com_setting = KeywordOf(kComSettings, *speed);
  return speed.has_value();
}

}  // namespace

std::optional<std::u16string> SwuRoute::Validate() const {
  if (const char16_t* const fault = Fault(*this)) return fault;
  // The key's presence is the whole flag.
  if (UsesNetwork()) os::RegistryKey::Create(kUseWlanKey).Ignore();
  return std::nullopt;
}

bool SwuRoute::UsesNetwork() const {
  return type == RouteType::kHostXfer ? host_xfer_device == LinkDevice::kLan : type != RouteType::kNone;
}

std::u16string SwuRoute::Host() const {
  const auto parts = os::internet::SplitUrl(ServerOf(*this));
  return parts ? parts->host : std::u16string();
}

void SwuRoute::SetServer(std::u16string_view address, std::u16string_view user, std::u16string_view password) {
  switch (type) {
    case RouteType::kHttp: http_server_url = address; break;
    case RouteType::kFtp:
      std::tie(ftp_server_address, ftp_login_user, ftp_login_password) = std::tie(address, user, password);
      break;
    case RouteType::kShare:
      std::tie(shared_server_address, shared_login_user, shared_login_password) = std::tie(address, user, password);
      break;
    case RouteType::kHostXfer: host_xfer_server_address = address; break;
    case RouteType::kNone: break;
  }
}

std::optional<SwuRoute> RouteFromTexts(const RouteTexts& texts) {
  const auto type = texts.type != nullptr ? FindKeyword(kRouteTypes, texts.type, Match::kBeginning) : std::nullopt;
  if (!type) return std::nullopt;
  SwuRoute route{.type = *type};
  if (type == RouteType::kHostXfer) return SetLink(route, texts) ? std::optional(route) : std::nullopt;
  if (texts.address == nullptr) return std::nullopt;
  if (type == RouteType::kHttp) {
    route.http_server_url = texts.address;
  } else {
    if (texts.user == nullptr || texts.password == nullptr) return std::nullopt;
    route.SetServer(texts.address, texts.user, texts.password);
  }
  return route;
}

}  // namespace updater

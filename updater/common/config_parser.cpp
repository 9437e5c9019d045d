#include <utility>

#include "platform/inet/url.h"
#include "updater/common/config.h"

namespace updater {
namespace {

using Elements = std::vector<CSwcElement>;

constexpr Keyword<uint8_t> kOtherLevels[] = {{u"1", 1}, {u"3", 3}, {u"4", 4}};

CSwcElement UrlLeaf(std::u16string_view name, std::u16string& target) {
  return Leaf(name, target, [](std::u16string_view text) {
    return os::internet::SplitUrl(text) ? std::optional(std::u16string(text)) : std::nullopt;
  });
}

CSwcElement Server(std::u16string_view name, std::u16string& address, std::u16string& user, std::u16string& password) {
  return Container(name, {TextLeaf(u"service", address), TextLeaf(u"user", user), TextLeaf(u"passwd", password)});
}

CSwcElement Route(std::u16string_view name, SwuRoute& route) {
  Elements link = {
      TextLeaf(u"service", route.host_xfer_server_address),
      KeywordLeaf(u"NXType", route.host_xfer_device, kLinkDevices),
      TextLeaf(u"NXCom", route.host_xfer_com_setting),
      TextLeaf(u"NXRoot", route.host_xfer_route_path),
  };
  Elements children = {
      KeywordLeaf(u"type", route.type, kRouteTypes),
      Server(u"ftp", route.ftp_server_address, route.ftp_login_user, route.ftp_login_password),
      Container(u"http", {UrlLeaf(u"service", route.http_server_url)}),
      Container(u"hostxfer", std::move(link)),
      Server(u"share", route.shared_server_address, route.shared_login_user, route.shared_login_password),
  };
  return Container(name, std::move(children));
}

void ReadCheck(RouteChecks& checks, std::u16string_view name, std::u16string_view value) {
  const bool off = os::EqualsNoCase(value, u"no");
  const auto level = FindKeyword(kOtherLevels, value);
  if (off && os::EqualsNoCase(name, u"battery")) checks.battery = false;
  if (off && os::EqualsNoCase(name, u"wlan")) checks.wlan = false;
  if (level && os::EqualsNoCase(name, u"batterylevel")) checks.battery_level = *level;
  if (level && os::EqualsNoCase(name, u"wlanlevel")) checks.wlan_level = *level;
}

class CSwcConfigParser {
 public:
  Parsed<CSwuConfig> Parse(os::Path path, os::Bytes contents) {
    const CSwcElement root{
        .name = u"sysconf",
        .children = [this] { return RootChildren(); },
        .on_attribute = [this](auto name, auto value) { ReadAttribute(name, value); },
        .refuses_late = [this] { return spec_ver_ == kNoRoutes; },
    };
    auto message = ReadDocument({root, u"設定ファイルの書式に誤りがあります"}, path, contents);
    if (message) return {.message = *std::move(message)};
    return {std::move(config_)};
  }

 private:
  // The values of SpecVer that do not mean the newer element set.
  static constexpr int32_t kNoRoutes = 0;
  static constexpr int32_t kOlderSet = 1;

  // Which settings its address and login belong to is only known at its end.
  struct LogServer {
    RouteType protocol = RouteType::kNone;
    std::u16string address;
    std::u16string user;
    std::u16string password;
    LinkDevice device = LinkDevice::kNone;
    std::u16string com_setting;
    std::u16string route_path;
  };

  void ReadAttribute(std::u16string_view name, std::u16string_view value) {
    const bool on = os::EqualsNoCase(value, u"yes");
    if (on && os::EqualsNoCase(name, u"complete")) config_.complete = true;
    if (on && os::EqualsNoCase(name, u"noupdate")) config_.noupdate = true;
    ReadCheck(config_.download.checks, name, value);
    ReadCheck(config_.upload.checks, name, value);
  }

  Elements RootChildren() {
    Elements children = RouteElements();
    children.push_back(Identities());
    children.push_back(Leaf(u"SpecVer", spec_ver_, LeadingNumber));
    children.push_back(TextLeaf(u"BackUpDataPath", config_.back_up_data_path));
    children.push_back(CatalogList());
    return children;
  }

  CSwcElement Identities() {
    return Container(u"identities",
                     {TextLeaf(u"CorpCode", config_.corp_code), TextLeaf(u"StoreCode", config_.store_code),
                      TextLeaf(u"HtNo", config_.ht_no), Leaf(u"SystemVer", config_.system_ver, ParseVersion)});
  }

  CSwcElement CatalogList() {
    const auto append = [this](std::u16string_view name) {
      config_.catalogs.emplace_back(name);
      return true;
    };
    return Container(u"VerFile", {{.name = u"VerFileName", .store = append}});
  }

  Elements RouteElements() {
    if (spec_ver_ == kNoRoutes) return {};
    if (spec_ver_ == kOlderSet) return OlderRouteElements();
    return {Route(u"download", config_.download), Route(u"upload", config_.upload)};
  }

  Elements OlderRouteElements() {
    SwuRoute& route = config_.download;
    Elements ftp = {
        UnusedLeaf(u"FtpServerName"),
        TextLeaf(u"FtpServerAddress", route.ftp_server_address),
        TextLeaf(u"FtpLoginUser", route.ftp_login_user),
        TextLeaf(u"FtpLoginPassword", route.ftp_login_password),
    };
    Elements link = {
        KeywordLeaf(u"HostXferDevice", route.host_xfer_device, kLinkDevices),
        TextLeaf(u"HostXferServerAddress", route.host_xfer_server_address),
        TextLeaf(u"HostXferComSetting", route.host_xfer_com_setting),
        TextLeaf(u"HostXferRoutePath", route.host_xfer_route_path),
    };
    return {
        KeywordLeaf(u"SwuUpdate", route.type, kRouteTypes),
        Container(u"ftp", std::move(ftp)),
        Container(u"http", {UrlLeaf(u"HttpServerURL", route.http_server_url)}),
        Container(u"hostxfer", std::move(link)),
        LogServerElement(),
    };
  }

  CSwcElement LogServerElement() {
    Elements children = {
        KeywordLeaf(u"LogServerProtocol", log_server_.protocol, kRouteTypes),
        UnusedLeaf(u"LogServerName"),
        TextLeaf(u"LogServerAddress", log_server_.address),
        TextLeaf(u"LogServerLoginUser", log_server_.user),
        TextLeaf(u"LogServerLoginPassword", log_server_.password),
        KeywordLeaf(u"LogHostXferDevice", log_server_.device, kLinkDevices),
        TextLeaf(u"LogHostXferComSetting", log_server_.com_setting),
        TextLeaf(u"LogHostXferRoutePath", log_server_.route_path),
    };
    CSwcElement element = Container(u"LogServer", std::move(children));
    element.on_end = [this] { SetUploadRoute(std::exchange(log_server_, {})); };
    return element;
  }

  void SetUploadRoute(const LogServer& server) {
    SwuRoute& route = config_.upload;
    route.type = server.protocol;
    route.SetServer(server.address, server.user, server.password);
    route.host_xfer_device = server.device;
    route.host_xfer_com_setting = server.com_setting;
    route.host_xfer_route_path = server.route_path;
  }

  CSwuConfig config_;
  int32_t spec_ver_ = kOlderSet;
  LogServer log_server_;
};

}  // namespace

Parsed<CSwuConfig> ParseConfig(os::Path path, os::Bytes contents) { return CSwcConfigParser().Parse(path, contents); }

Parsed<CSwuConfig> LoadConfig(os::Path path) {
  const auto [contents, message] = LoadDocument(path);
  return contents ? ParseConfig(path, *contents) : Parsed<CSwuConfig>{.message = message};
}

}  // namespace updater

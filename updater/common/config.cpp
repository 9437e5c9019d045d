#include "updater/common/config.h"

#include <set>

#include "platform/base/text.h"
#include "platform/xml/writer.h"

namespace updater {
namespace {

using os::xml::Writer;

// The file has the checks once, for both routes.
Writer::Attributes RootAttributes(const CSwuConfig& config) {
  constexpr uint8_t kDefault = RouteChecks::kDefaultLevel;
  const RouteChecks& down = config.download.checks;
  const RouteChecks& up = config.upload.checks;
  Writer::Attributes attributes;
  if (config.complete) attributes.push_back({"complete", u"yes"});
  if (config.noupdate) attributes.push_back({"noupdate", u"yes"});
  if (!down.battery || !up.battery) attributes.push_back({"battery", u"no"});
  if (down.battery_level != kDefault || up.battery_level != kDefault) {
    attributes.push_back({"batterylevel", os::DecimalText(down.battery_level)});
  }
  if (!down.wlan || !up.wlan) attributes.push_back({"wlan", u"no"});
  if (down.wlan_level != kDefault || up.wlan_level != kDefault) {
    attributes.push_back({"wlanlevel", os::DecimalText(down.wlan_level)});
  }
  return attributes;
}

void WriteServer(Writer& xml, std::string_view name, std::u16string_view address, std::u16string_view user = {},
                 std::u16string_view password = {}) {
  xml.Open(name);
  xml.LeafUnlessEmpty("service", address);
  xml.LeafUnlessEmpty("user", user);
  xml.LeafUnlessEmpty("passwd", password);
  xml.Close();
}

void WriteRoute(Writer& xml, std::string_view name, const SwuRoute& route) {
  xml.Open(name);
  xml.Leaf("type", KeywordOf(kRouteTypes, route.type));
  WriteServer(xml, "ftp", route.ftp_server_address, route.ftp_login_user, route.ftp_login_password);
  WriteServer(xml, "http", route.http_server_url);
  xml.Open("hostxfer");
  xml.LeafUnlessEmpty("service", route.host_xfer_server_address);
  xml.Leaf("NXType", KeywordOf(kLinkDevices, route.host_xfer_device));
  xml.LeafUnlessEmpty("NXCom", route.host_xfer_com_setting);
  xml.LeafUnlessEmpty("NXRoot", route.host_xfer_route_path);
  xml.Close();
  WriteServer(xml, "share", route.shared_server_address, route.shared_login_user, route.shared_login_password);
  xml.Close();
}

}  // namespace

std::optional<std::u16string> CSwuConfig::Validate() const {
  if (const auto fault = download.Validate()) return u"受信プロトコル " + *fault;
  if (const auto fault = upload.Validate()) return u"送信プロトコル " + *fault;
  if (catalogs.empty()) return u"更新カタログ情報の指定がありません";
  std::set<std::u16string_view> seen;
  for (const std::u16string& name : catalogs) {
    if (!seen.insert(name).second) return Fill("更新カタログファイル[{}]が重複しています", name);
  }
  return std::nullopt;
}

void CSwuConfig::Merge(const CSwuConfig& from_server) {
  complete = from_server.complete;
  noupdate = from_server.noupdate;
  download.checks = from_server.download.checks;
  upload.checks = from_server.upload.checks;
  catalogs = from_server.catalogs;
}

std::optional<std::string> ConfigDocument(const CSwuConfig& config) {
  Writer xml;
  xml.Open("sysconf", RootAttributes(config));
  xml.Leaf("SpecVer", u"2");
  xml.Open("identities");
  xml.Leaf("CorpCode", config.corp_code);
  xml.Leaf("StoreCode", config.store_code);
  xml.Leaf("HtNo", config.ht_no);
  xml.Leaf("SystemVer", VersionText(config.system_ver));
  xml.Close();
  WriteRoute(xml, "download", config.download);
  WriteRoute(xml, "upload", config.upload);
  xml.Leaf("BackUpDataPath", config.back_up_data_path);
  if (!config.catalogs.empty()) xml.Open("VerFile");
  for (const std::u16string& name : config.catalogs) xml.Leaf("VerFileName", name);
  return xml.Finish();
}

}  // namespace updater

#include "platform/registry/registry.h"
#include "platform/testing/unit.h"
#include "updater/common/update_log.h"

namespace updater {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

Parsed<CSwuConfig> Config(std::string_view xml) { return ParseConfig(u"\\a\\c.xml", os::TextBytes(xml)); }
Parsed<CSwuUpdateCatalog> Catalog(std::string_view xml) { return ParseCatalog(u"k.xml", os::TextBytes(xml)); }

std::string Newer(std::string_view body) { return fmt::format("<sysconf><SpecVer>2</SpecVer>{}</sysconf>", body); }

std::string Release(std::string_view lists) {
  return fmt::format(
      "<ModuleIdentities><identities><title>T</title><savepath>p</savepath></identities><release>{}</release>"
      "</ModuleIdentities>",
      lists);
}

std::string Repeated(std::string_view text, int times) {
  std::string all;
  while (times-- > 0) all += text;
  return all;
}

std::string Compact(std::string document) {
  std::erase_if(document, [](char c) { return c == '\r' || c == '\n' || c == '\t'; });
  return document.substr(document.find("?>") + 2);
}

TEST(UpdaterConfig, IsWrittenAsItWasRead) {
  const std::string document =
      R"(<sysconf complete="yes" noupdate="yes" battery="no" batterylevel="4" wlan="no" wlanlevel="1">)"
      "<SpecVer>2</SpecVer><identities><CorpCode>会社</CorpCode><StoreCode>0001</StoreCode><HtNo></HtNo>"
      "<SystemVer>01.0002.03</SystemVer></identities>"
      "<download><type>HostXfer</type><ftp><service>f</service><user>fu</user><passwd>a&amp;&lt;b</passwd></ftp>"
      "<http><service>h/base</service></http><hostxfer><service>pc</service><NXType>IrDA</NXType>"
      "<NXCom>NXR_B19K</NXCom><NXRoot>C:\\up</NXRoot></hostxfer>"
      "<share><service>s/t</service><user>su</user><passwd>sp</passwd></share></download>"
      "<upload><type></type><ftp></ftp><http></http><hostxfer><NXType></NXType></hostxfer><share></share></upload>"
      "<BackUpDataPath>\\b</BackUpDataPath>"
      "<VerFile><VerFileName>a&amp;b.xml</VerFileName><VerFileName>c.xml</VerFileName></VerFile></sysconf>";
  CSwuConfig config = Config(document).record.value();
  EXPECT_EQ(config.download.ftp_login_password, u"a&<b");
  EXPECT_EQ(config.upload.checks, (RouteChecks{false, 4, false, 1}));
  EXPECT_EQ(config.system_ver, 1'000'203U);
  EXPECT_EQ(Compact(*ConfigDocument(config)), document);

  config.ht_no = u"\x01";
  EXPECT_FALSE(ConfigDocument(config)) << "the file could not be read again";
  EXPECT_THAT(*ConfigDocument({.upload = {.checks = {.battery_level = 3}}}),
              HasSubstr(R"(<sysconf batterylevel="2">)"));
  EXPECT_THAT(*ConfigDocument({}), Not(HasSubstr("VerFile")));
}

TEST(UpdaterConfig, ReadsTheOlderElementSet) {
  const CSwuConfig expected{
      .download = {.type = RouteType::kFtp,
                   .http_server_url = u"h",
                   .ftp_server_address = u"f",
                   .ftp_login_user = u"u",
                   .host_xfer_device = LinkDevice::kUsb,
                   .checks = {.battery = false}},
      .upload = {.type = RouteType::kShare,
                 .host_xfer_route_path = u"r",
                 .shared_server_address = u"s/t",
                 .shared_login_password = u"p",
                 .checks = {.battery = false}},
  };
  EXPECT_EQ(Config(R"(<x:SYSCONF xmlns:x="urn:x" Battery="NO" batterylevel="5" complete="true">stray
      <SwuUpdate> ftp </SwuUpdate><http><HttpServerURL>h</HttpServerURL></http>
      <ftp><FtpServerName>n</FtpServerName><FtpServerAddress>f</FtpServerAddress><FtpLoginUser>u</FtpLoginUser></ftp>
      <hostxfer><HostXferDevice>usb</HostXferDevice></hostxfer>
      <LogServer><LogServerAddress>s/t</LogServerAddress><LogServerLoginPassword>p</LogServerLoginPassword>
      <LogHostXferRoutePath>r</LogHostXferRoutePath><LogServerProtocol>SHARE</LogServerProtocol></LogServer>
      </x:SYSCONF>)")
                .record,
            expected);
}

TEST(UpdaterConfig, ReadsThreeEncodingsAndCutsLongTexts) {
  const std::u16string body = u"<sysconf><BackUpDataPath>表ｱ\\</BackUpDataPath></sysconf>";
  for (const std::string& bytes : {os::ToUtf8(body), std::string(os::AsText(os::TextBytes(u"\uFEFF" + body))),
                                   R"(<?xml version="1.0" encoding="shift_jis"?>)" + os::ToMultibyte(body)}) {
    EXPECT_EQ(Config(bytes).record.value().back_up_data_path, u"表ｱ\\");
  }
  const auto huge = Config(Newer("<BackUpDataPath>  " + Repeated("x&amp;", 100'000) + "</BackUpDataPath>"));
  EXPECT_EQ(os::ToUtf8(huge.record.value().back_up_data_path), Repeated("x&", 511));
}

TEST(UpdaterConfig, NeverReadsAnExternalEntity) {
  const auto parsed =
      Config(fmt::format("<!DOCTYPE sysconf [<!ENTITY e SYSTEM 'file://{}'>]>{}", test::SourceFile(".gitignore"),
                         Newer("<BackUpDataPath>&e;</BackUpDataPath>")));
  EXPECT_EQ(parsed.record.value().back_up_data_path, u"");
}

TEST(UpdaterConfig, SaysWhereAndWhyAFileCannotBeRead) {
  EXPECT_EQ(
      os::ToUtf8(Config("<sysconf>\n  <download/></sysconf>").message),
      "c.xmlの解析中にエラーが発生しました\r\n\r\n2行: 3列: <sysconf>要素に、<download>要素を含むことはできません");
  std::string bomb = "<!DOCTYPE sysconf [<!ENTITY e0 'xxxxxxxx'>";
  for (int level = 1; level < 12; ++level) {
    bomb += fmt::format("<!ENTITY e{} '{}'>", level, Repeated(fmt::format("&e{};", level - 1), 10));
  }
  const std::pair<std::string, const char*> kCases[] = {
      {Newer("<LogServer/>"), "<sysconf>要素に、<LogServer>要素を含むことはできません"},
      {"<sysconf><SpecVer>0</SpecVer><download/></sysconf>", "<sysconf>の書式に誤りがあります"},
      {Newer("<BackUpDataPath><b/></BackUpDataPath>"), "<BackUpDataPath>の書式に誤りがあります"},
      {Newer("<upload><type>HTTPS</type></upload>"), "<type>の指定に誤りがあります:\"HTTPS\""},
      {Newer("<upload><hostxfer><NXType>COM2</NXType></hostxfer></upload>"), "<NXType>の指定に誤りがあります:\"COM2\""},
      {Newer("<upload><http><service>a b</service></http></upload>"), "<service>の指定に誤りがあります:\"a b\""},
      {Newer("<identities><SystemVer>1.2</SystemVer></identities>"), "<SystemVer>の指定に誤りがあります:\"1.2\""},
      {"<identities/>", "設定ファイルの書式に誤りがあります"},
      {Repeated("<sysconf>", 50'000) + Repeated("</sysconf>", 50'000), "設定ファイルの書式に誤りがあります"},
      {"", "1行: 1列: "},
      {"<sysconf><SpecVer>", "1行: "},
      {bomb + "]><sysconf>&e11;</sysconf>", "1行: "},
  };
  for (const auto& [document, reason] : kCases) {
    EXPECT_THAT(os::ToUtf8(Config(document).message), HasSubstr(reason)) << document.substr(0, 80);
  }
}

TEST(UpdaterConfig, IsValidatedRouteByRouteAndThenByItsCatalogs) {
  using enum RouteType;
  const test::Unit unit;
  constexpr auto kUseWlan = os::LocalMachine(u"Software\\VANTO\\SwuUpdate\\UseWLAN");
  const std::pair<CSwuConfig, const char*> kCases[] = {
      {{.download = {kHttp}, .upload = {kFtp}}, "受信プロトコル 接続URLの指定がありません"},
      {{.download = {kHttp, u"a:b"}}, "受信プロトコル 接続URLの指定に誤りがあります"},
      {{.upload = {kFtp}}, "送信プロトコル サーバの指定がありません"},
      {{.upload = {kShare}}, "送信プロトコル サーバの指定がありません"},
      {{.upload = {kHostXfer}}, "送信プロトコル NEXOR接続情報に誤りがあります"},
      {{.upload = {.type = kHostXfer, .host_xfer_device = LinkDevice::kCom1}},
       "送信プロトコル NEXOR COM接続情報がありません"},
      {{.upload = {.type = kHostXfer, .host_xfer_device = LinkDevice::kLan}},
       "送信プロトコル NEXOR サーバアドレスの指定がありません"},
      {{.upload = {.type = kHostXfer, .host_xfer_device = LinkDevice::kIrda}}, "更新カタログ情報の指定がありません"},
      {{.catalogs = {u"a.xml", u"b.xml", u"a.xml"}}, "更新カタログファイル[a.xml]が重複しています"},
      {{.catalogs = {u"a.xml", u"A.xml"}}, ""},
  };
  for (const auto& [config, fault] : kCases) EXPECT_EQ(os::ToUtf8(config.Validate().value_or(u"")), fault);
  EXPECT_FALSE(os::KeyExists(kUseWlan));
  EXPECT_FALSE((SwuRoute{kHttp, u"host:8080/base"}.Validate()));
  EXPECT_TRUE(os::KeyExists(kUseWlan));
}

TEST(UpdaterCatalog, KeepsEveryFieldAndLeavesOutWhatIsAsNew) {
  const std::string full =
      R"(<list magic="1"><title disp="no">題</title><module attr="r">m.cab</module><state>3</state>)"
      "<version>error version</version><date>d</date><type>CAB</type><destination>\\W</destination>"
      "<copytowork>yes</copytowork><execution>yes</execution><reset>no</reset><parameter>/p</parameter>"
      "<deleted>yes</deleted><comparison>versiondown</comparison><size>12</size><checksum>ab</checksum></list>";
  const std::string plain =
      R"(<list><title disp="yes">t</title><module attr="h">m</module><destination>.</destination>)"
      "<version>1.2.3.4</version><comparison>other</comparison><size>kB</size><reset>YES</reset></list>";
  const CSwuUpdateCatalog catalog = Catalog(Release(full + plain)).record.value();
  EXPECT_EQ(catalog.modules.at(1), (SwuModule{.title = u"t", .module = u"m", .version = 1'000'203}));
  EXPECT_THAT(Compact(*CatalogDocument(catalog)),
              EndsWith("<version>00.0000.00</version><date></date><savepath>p</savepath></identities><release>" + full +
                       R"(<list magic="1"><title>t</title><module>m</module><version>01.0002.03</version></list>)"
                       "</release></ModuleIdentities>"));
}

TEST(UpdaterCatalog, SaysWhyItCannotBeUsed) {
  const std::pair<std::string, const char*> kCases[] = {
      {"<ModuleIdentities/>", "システム名称の指定がありません"},
      {"<ModuleIdentities><identities><title>T</title></identities></ModuleIdentities>",
       "ルートパスの指定がありません"},
      {Release("<list/>"), "表示名称の指定がありません"},
      {Release("<list><title>t</title></list>"), "ファイル名の指定がありません"},
      {Release("<list><reset>1</reset></list>"), "<reset>の指定に誤りがあります:\"1\""},
      {Release("<list><version>ERROR VERSION</version></list>"), "<version>の指定に誤りがあります:\"ERROR VERSION\""},
      {Release("<module/>"), "<release>要素に、<module>要素を含むことはできません"},
      {"<release/>", "更新カタログファイルの書式に誤りがあります"},
  };
  for (const auto& [document, reason] : kCases) EXPECT_THAT(os::ToUtf8(Catalog(document).message), EndsWith(reason));
}

TEST(UpdateLog, AsksForAnUpdateOnlyInTheDirectionOfTheComparison) {
  struct Case {
    const char16_t* installed;
    const char16_t* offered;
    bool versiondown;
    bool needed;
  };
  constexpr Case kCases[] = {
      {u"1.2.2", u"1.2.3", false, true},         {u"1.2.3", u"1.2.3", false, false},
      {u"1.10.5", u"1.1.5", false, false},       {u"1.2.4", u"1.2.3", true, true},
      {u"1.2.3", u"1.2.3", true, false},         {u"1.2.2", u"1.2.3", true, false},
      {u"error version", u"0.0.0", false, true}, {u"1.1.0", u"1.0.101", false, true},
  };
  for (const Case& c : kCases) {
    CSwuUpdateLog log({.modules = {{.module = u"m", .version = *ParseVersion(c.installed)}}});
    CSwuUpdateCatalog catalog{
        .modules = {{.module = u"m", .version = *ParseVersion(c.offered), .versiondown = c.versiondown}}};
    EXPECT_EQ(log.Compare(catalog), c.needed) << os::ToUtf8(c.installed) << " " << os::ToUtf8(c.offered);
    EXPECT_EQ(catalog.modules[0].state, c.needed ? ModuleState::kToFetch : ModuleState::kInstalled);
  }
}

TEST(UpdateLog, ReportsEveryModuleThatItHasMet) {
  const test::Unit unit;
  unit.BootWithClockStopped();
  unit.Run([] {
    ASSERT_TRUE(os::SetLocalTime({.year = 2009, .month = 3, .day = 4, .hour = 5, .minute = 6, .second = 7}));
    const CSwuConfig config{.store_code = u"1", .ht_no = u"2"};
    CSwuUpdateLog log = CSwuUpdateLog::NewFor(config);
    CSwuUpdateCatalog catalog{
        .modules = {{.title = u"題", .module = u"a"}, {.title = u"B", .module = u"b", .date = u"x"}}};
    EXPECT_TRUE(log.Compare(catalog));
    log.Stamp(u"a", 2'000'304);
    log.Stamp(u"B", 1);
    EXPECT_EQ(log.catalog().modules[0].date, u"20090304050607");
    EXPECT_EQ(log.Csv(config), "1,2,20090304,      ,\x91\xE8,a,02.0003.04,1\r\n1,2,,      ,B,b,4294.9672.95,1\r\n");
    EXPECT_THAT(Compact(*CatalogDocument(log.catalog())),
                StartsWith("<ModuleIdentities><identities><title>1-2SwuUpdate.log</title><version>00.0000.00</version>"
                           "<date>20090304</date><savepath>SwuUpdate</savepath>"));
  });
}

}  // namespace
}  // namespace updater

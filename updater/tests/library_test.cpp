#include "platform/loader/library.h"
#include "platform/base/text.h"
#include "platform/files/faults.h"
#include "swucommon.h"
#include "updater/tests/site.h"

namespace {

using namespace test;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

std::string LastMessage() {
  char16_t message[SWU_TEXT_SIZE] = {};
  SwuGetErrorMessage(message, SWU_TEXT_SIZE);
  return os::ToUtf8(message);
}

class UpdaterLibrary : public testing::Test, protected Site {
 protected:
  UpdaterLibrary() { unit.BootWithClockStopped(); }

  char16_t text_[SWU_TEXT_SIZE] = u"untouched";
};

TEST_F(UpdaterLibrary, SaysWhyACallFails) {
  unit.Run([&] {
    EXPECT_EQ(SwuGetFtpServerAddressEx(text_, SWU_DOWNLOAD_ROUTE), 0);
    EXPECT_EQ(SwuGetErrorMessage(text_, 10), 10);
    EXPECT_EQ(os::ToUtf8(text_), "untouched");
    EXPECT_EQ(SwuGetErrorMessage(text_, 11), 0);
    EXPECT_EQ(os::ToUtf8(text_), "設定情報がありません");

    const std::pair<int32_t (*)(), const char*> kCalls[] = {
        {SwuReadConfig, "設定ファイルが見つかりません"},
        {SwuWriteConfig, "設定情報がありません"},
        {SwuReadLocalConfig, "設定ファイルが見つかりません"},
        {[] { return SwuSetFtpLoginUserEx(nullptr, 0); }, "引数に誤りがあります"},
        {[] { return SwuSetHTCode(nullptr); }, "設定情報がありません"},
        {[] { return SwuGetNeedUpdateEx(nullptr); }, "引数に誤りがあります"},
        {SwuGetInstallFileInformation, "サポートされていない命令です"},
        {[] { return SwuGetErrorMessage(nullptr, 99); }, "引数に誤りがあります"},
    };
    for (const auto& [call, message] : kCalls) {
      EXPECT_EQ(call(), 0);
      EXPECT_EQ(LastMessage(), message);
    }
  });
}

TEST_F(UpdaterLibrary, ReachesEachFieldOfTheChosenRoute) {
  struct Field {
    std::string name;
    const char16_t* text;
    const char* saved_as;
    bool has_plain_form = true;
  };
  const Field kFields[] = {
      {"FtpServerAddress", u"a", "<ftp>\r\n\t\t\t<service>a<"},
      {"FtpLoginUser", u"b", "<service>a</service>\r\n\t\t\t<user>b<"},
      {"FtpLoginPassword", u"c", "<user>b</user>\r\n\t\t\t<passwd>c<"},
      {"HTTPServerURL", u"d", "<http>\r\n\t\t\t<service>d<"},
      {"HostXferServerAddress", u"e", "<hostxfer>\r\n\t\t\t<service>e<"},
      {"HostXferDevice", u"USB", "<NXType>USB<"},
      {"HostXferComSetting", u"f", "<NXCom>f<"},
      {"HostXferRoutePath", u"g", "<NXRoot>g<"},
      {"SharedServerAddress", u"h", "<share>\r\n\t\t\t<service>h<", false},
      {"SharedLoginUser", u"i", "<service>h</service>\r\n\t\t\t<user>i<", false},
      {"SharedLoginPassword", u"j", "<user>i</user>\r\n\t\t\t<passwd>j<", false},
      {"CommunicationRoute", u"SHARE", "<type>SHARE<"},
  };
  Configure({});
  unit.Run([&] {
    const auto library = os::Library::Load(u"SwuCommon.dll");
    ASSERT_EQ(SwuReadLocalConfig(), 1);
    for (const Field& field : kFields) {
      SCOPED_TRACE(field.name);
      const std::string get = "SwuGet" + field.name;
      const std::string set = "SwuSet" + field.name;
      EXPECT_EQ(library->Find<decltype(SwuSetHTTPServerURLEx)>((set + "Ex").c_str())(field.text, SWU_UPLOAD_ROUTE), 1);
      EXPECT_EQ(library->Find<decltype(SwuGetHTTPServerURLEx)>((get + "Ex").c_str())(text_, SWU_UPLOAD_ROUTE), 1);
      EXPECT_EQ(std::u16string(text_), field.text);
      EXPECT_EQ(SwuWriteConfig(), 1);
      const std::string saved = TextOf(kLocalConfig);
      EXPECT_THAT(saved.substr(saved.find("<upload>")), HasSubstr(field.saved_as));
      if (!field.has_plain_form) continue;

      text_[0] = u'\0';
      EXPECT_EQ(library->Find<decltype(SwuSetHTTPServerURL)>(set.c_str())(field.text), 1);
      EXPECT_EQ(library->Find<decltype(SwuGetHTTPServerURL)>(get.c_str())(text_), 1);
      EXPECT_EQ(std::u16string(text_), field.text);
      EXPECT_THAT(TextOf(kLocalConfig).substr(0, TextOf(kLocalConfig).find("<upload>")), HasSubstr(field.saved_as));
    }
  });
}

TEST_F(UpdaterLibrary, MatchesKeywordsByTheirBeginning) {
  Configure({});
  unit.Run([&] {
    ASSERT_EQ(SwuReadLocalConfig(), 1);
    EXPECT_EQ(SwuGetCommunicationRouteEx(text_, SWU_UPLOAD_ROUTE), 0);
    EXPECT_EQ(SwuGetHostXferDeviceEx(text_, SWU_UPLOAD_ROUTE), 1);
    EXPECT_EQ(os::ToUtf8(text_), "untouched");
    EXPECT_EQ(SwuSetCommunicationRouteEx(u"https", -1), 1);
    EXPECT_EQ(SwuSetCommunicationRouteEx(u"FT", -1), 0);
    EXPECT_EQ(SwuGetCommunicationRouteEx(text_, SWU_DOWNLOAD_ROUTE), 1);
    EXPECT_EQ(os::ToUtf8(text_), "HTTP");
    EXPECT_EQ(LastMessage(), "");
  });
}

TEST_F(UpdaterLibrary, SavesAnOlderFileInTheNewerSetAndKeepsItWhenThatFails) {
  const std::string older = "<sysconf><VerFile><VerFileName>a.xml</VerFileName></VerFile></sysconf>";
  PutText(kLocalConfig, older);
  unit.Run([&] {
    ASSERT_EQ(SwuReadLocalConfig(), 1);
    EXPECT_EQ(SwuSetHTCode(u"7"), 1);
    EXPECT_EQ(SwuSetStoreCode(u"8"), 1);
    posix::PlanFault(posix::Fault::kFail, 1);
    EXPECT_EQ(SwuWriteConfig(), 0);
    EXPECT_EQ(LastMessage(), "書き込みに失敗しました");
    EXPECT_EQ(TextOf(kLocalConfig), older);
    EXPECT_EQ(SwuWriteConfig(), 1);
  });
  EXPECT_THAT(TextOf(kLocalConfig), AllOf(HasSubstr("<SpecVer>2<"), HasSubstr("<HtNo>7<"), HasSubstr("<StoreCode>8<")));
}

TEST_F(UpdaterLibrary, TakesTheCatalogsAndChecksFromTheServerButNotItsRoutes) {
  Configure({.catalogs = {"stale.xml"}});
  PutOnServer("SwuConfig.xml", ConfigFile{.download = kHttpRoute, .attributes = R"(wlanlevel="3")"}.Text());
  Offer({{}});
  unit.Run([] {
    int32_t needed = -1;
    EXPECT_EQ(SwuGetNeedUpdate(&needed), 1);
    EXPECT_EQ(needed, 1);
  });
  EXPECT_THAT(TextOf(kLocalConfig), AllOf(HasSubstr(R"(<sysconf wlanlevel="3">)"), HasSubstr("apps.xml"),
                                          HasSubstr("SHARE"), Not(HasSubstr("stale")), Not(HasSubstr("updates/"))));
  EXPECT_THAT(TextOf(kManagement + u"\\Download\\SwuConfig.tgt"), HasSubstr("<VerFileName>apps.xml<"));
}

TEST_F(UpdaterLibrary, ReplacesTheConfigurationOnlyWithOneThatHasArrived) {
  PutText(kLocalConfig, "working");
  PutOnServer("SwuConfig.xml", "as it came");
  unit.Run([] {
    constexpr const char16_t* kRefused[][7] = {
        {nullptr, u"a"},
        {u"HTT", u"a"},
        {u"HTTP"},
        {u"FTP", u"a", u"user"},
        {u"HostXfer", u"a", u"", u"", u"USB"},
        {u"HostXfer", nullptr, u"", u"", u"LAN", u"C:"},
        {u"HostXfer", u"a", u"", u"", u"COM2", u"C:", u"NXR_B19K"},
        {u"HostXfer", u"a", u"", u"", u"COM1", u"C:", u"NXR_B9600"},
    };
    for (const auto& a : kRefused) {
      SwuGetFtpServerName();
      EXPECT_EQ(SwuGetFirstDownloadConfig(a[0], a[1], a[2], a[3], a[4], a[5], a[6]), 0);
      EXPECT_EQ(LastMessage(), "引数に誤りがあります");
    }
    EXPECT_EQ(SwuGetFirstDownloadConfig(u"share", u"127.0.0.1/root", u"shop", u"secret", nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(TextOf(kLocalConfig), "working");
    EXPECT_EQ(SwuGetFirstDownloadConfig(u"share", u"127.0.0.1/root/base", u"shop", u"secret", {}, {}, {}), 1);
    EXPECT_EQ(TextOf(kLocalConfig), "as it came");
  });
}

}  // namespace

#include "updater/common/engine.h"

#include <fmt/core.h>

#include "platform/files/faults.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/loader/library.h"
#include "platform/testing/faults.h"
#include "updater/common/file_utilities.h"
#include "updater/common/transfer.h"
#include "updater/tests/site.h"

namespace updater {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

SwuRoute RouteTo(RouteType type, std::u16string_view server, std::u16string_view user = u"shop",
                 std::u16string_view password = u"secret") {
  SwuRoute route{.type = type};
  route.SetServer(server, user, password);
  return route;
}

// What has arrived, or the message.
std::string Fetch(const SwuRoute& route, os::Path directory, os::Path name) {
  const TransferFile file{directory, name, u"\\Temp\\in"};
  const SwuError outcome = RunDownload(route, file);
  return outcome.ok ? TextOf(file.LocalPath()) : "! " + os::ToUtf8(outcome.message);
}

std::string Send(const SwuRoute& route) { return os::ToUtf8(RunUpload(route, u"\\Temp\\", u"up.log").message); }

std::string Failure(os::Error error) { return "! " + os::ToUtf8(os::ErrorText(error)); }

class UpdateEngine : public testing::Test, protected Site {
 protected:
  UpdateEngine() { unit.BootWithClockStopped(); }

  void WithEngine(const std::function<void(CSwuEngine&)>& code) const {
    unit.Run([&] {
      CSwuEngine engine;
      ASSERT_TRUE(engine.GetFolderPath());
      code(engine);
    });
  }
};

TEST_F(UpdateEngine, FetchesOverHttp) {
  ServeHttp();
  PutOnServer("files/名 #1", "one");
  PutOnServer("empty", "");
  unit.Run([] {
    const SwuRoute route = RouteTo(RouteType::kHttp, u"updates:8080/base");
    EXPECT_EQ(Fetch(route, u"files", u"名 #1"), "one");
    EXPECT_EQ(Fetch(route, u"", u"empty"), "");
    EXPECT_EQ(Fetch(route, u"", u"missing"), "! エラーが発生しました[404]");
    EXPECT_EQ(Fetch(RouteTo(RouteType::kHttp, u"updates/moved/base/"), u"files", u"名 #1"), "one");
    EXPECT_THAT(Fetch(RouteTo(RouteType::kHttp, u"updates/escape"), u"", u"x"), StartsWith("! "));
    EXPECT_EQ(Send(route), "アップロードに失敗しました");

    for (const auto& [directory, name] :
         {std::pair<os::Path, os::Path>{u"..", u"x"}, {u"", u"a/../../x"}, {u"files", u"..\\x"}, {u"a\\b", u"x"}}) {
      EXPECT_EQ(Fetch(route, directory, name), "! ダウンロードに失敗しました");
    }
    EXPECT_EQ(Fetch({}, u"", u"empty"), "! ダウンロードに失敗しました");
  });
  EXPECT_EQ(HttpRequests(1).at(0), "GET /base/files/%E5%90%8D%20%231 HTTP/1.1|SwuAgent|updates:8080/base");
}

TEST_F(UpdateEngine, FailsACutBodyAndGivesUpOnAStalledServerAfterThreeMinutes) {
  constexpr std::string_view kHalf = "HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nhalf";
  ScriptedServer server;
  unit.Sim("net map updates:80 " + server.endpoint());
  Process fetching = unit.Start([] {
    const SwuRoute route = RouteTo(RouteType::kHttp, u"updates");
    EXPECT_EQ(Fetch(route, u"", u"cut"), Failure(os::Error{12031}));
    const os::Instant start = os::Now();
    EXPECT_EQ(Fetch(route, u"", u"stalled"), "! タイムアウトが発生しました");
    EXPECT_EQ(os::Now() - start, 180'010ms);
  });
  server.Answer(kHalf);
  server.HangUp();
  server.Answer(kHalf);
  unit.Advance(181s);
  fetching.Join();
}

TEST_F(UpdateEngine, FetchesAndSendsOverFtp) {
  ServeFtp();
  PutOnServer("files/50% a", "half");
  std::string log;
  for (int line = 0; log.size() < 10'000; ++line) log += fmt::format("{:05}\n", line);
  log.resize(10'000);
  PutText(u"\\Temp\\up.log", log);
  PutOnServer("up.log", "the last log");
  unit.Run([] {
    const auto held = os::File::Open(u"\\Temp\\up.log", os::Access::kWrite, os::Creation::kOpenExisting);
    ASSERT_TRUE(held);
    EXPECT_EQ(Send(RouteTo(RouteType::kFtp, u"updates/base")), os::ToUtf8(os::ErrorText(os::Error::kSharingViolation)));
  });
  EXPECT_EQ(OnServer("up.log"), "the last log") << "a log that cannot be read leaves the server's whole";
  unit.Run([] {
    const SwuRoute route = RouteTo(RouteType::kFtp, u"updates/base");
    const SwuRoute anonymous = RouteTo(RouteType::kFtp, u"updates/base", u"");
    EXPECT_EQ(Fetch(anonymous, u"files", u"50% a"), "half");
    EXPECT_EQ(Fetch(route, u"files", u"missing"), "! FTPエラーが発生しました");
    EXPECT_EQ(Fetch(RouteTo(RouteType::kFtp, u"updates", u"shop", u"wrong"), u"", u"x"), Failure(os::Error{12014}));
    EXPECT_EQ(Fetch(route, u"", u"x\r\nDELE y"), Failure(os::Error{12005}));
    EXPECT_THAT(Send(anonymous), StartsWith("550 "));
    EXPECT_EQ(Send(route), "");
  });
  EXPECT_EQ(OnServer("up.log"), log);
}

TEST_F(UpdateEngine, ReachesAShareOnlyAfterItsLogin) {
  PutOnServer("files/a", "one");
  unit.Run([] {
    const auto fetch = [](std::u16string_view server, std::u16string_view user, std::u16string_view password) {
      return Fetch(RouteTo(RouteType::kShare, server, user, password), u"FILES", u"A");
    };
    EXPECT_EQ(fetch(u"127.0.0.1/root/base", u"", u""), Failure(os::Error::kAccessDenied));
    EXPECT_EQ(fetch(u"127.0.0.1/root/base", u"shop", u"wrong"), Failure(os::Error{1326}));
    EXPECT_EQ(fetch(u"127.0.0.1/other", u"shop", u"secret"), Failure(os::Error{53}));
    EXPECT_EQ(fetch(u"127.0.0.1\\Root\\base", u"shop", u"secret"), "one");
    EXPECT_EQ(fetch(u"127.0.0.1/root/base", u"guest", u""), "one") << "the connection that exists is used";
  });
}

TEST_F(UpdateEngine, ReportsTheFileLinksErrorsAndClosesItsSession) {
  ServeLink();
  PutOnServer("files/a", "one");
  unit.RunSkippingWaits([] {
    SwuRoute route = RouteTo(RouteType::kHostXfer, u"localhost");
    route.host_xfer_route_path = u"C:\\base";
    EXPECT_EQ(Fetch(route, u"files", u"a"), "! 0x00001002") << "no port";
    route.host_xfer_device = LinkDevice::kCom1;
    route.host_xfer_com_setting = u"nxr_b38k";
    EXPECT_EQ(Fetch(route, u"files", u"a"), "! 0x00001002") << "a port that this model lacks";

    // Were the library unloaded between the two, a session left open would go unnoticed.
    const auto library = os::Library::Load(u"NexorLib.dll");
    route.host_xfer_device = LinkDevice::kLan;
    EXPECT_THAT(Fetch(route, u"files", u"missing"), testing::MatchesRegex("! 0x[0-9a-f]{8}"));
    EXPECT_EQ(Fetch(route, u"files", u"a"), "one");
  });
  PutText(u"\\Windows\\NexorLib.dll", "no library");
  unit.Run([] { EXPECT_EQ(Fetch({RouteType::kHostXfer}, u"", u"a"), "! ライブラリがロードできませんでした"); });
}

TEST_F(UpdateEngine, LosesNoFileInAMove) {
  ForEachFailingChange(
      [] {
        ASSERT_TRUE(DeleteAnyFile(u"\\Temp\\to"));
        PutText(u"\\Temp\\from", "new");
        PutText(u"\\Temp\\to", "old");
        ASSERT_TRUE(os::SetAttributes(u"\\Temp\\to", os::attribute::kReadOnly));
      },
      [] { return MoveFileReplace(u"\\Temp\\from", u"\\Temp\\to").ok(); },
      [](bool moved) {
        EXPECT_EQ(TextOf(u"\\Temp\\to"), moved ? "new" : "old");
        EXPECT_EQ(TextOf(u"\\Temp\\from"), moved ? "" : "new");
      });

  PutText(u"\\Temp\\from", "newer");
  {
    const auto in_use = os::File::Open(u"\\Temp\\to", os::Access::kRead, os::Creation::kOpenExisting);
    EXPECT_EQ(MoveFileReplace(u"\\Temp\\from", u"\\Temp\\to").error(), os::Error::kSharingViolation);
  }
  EXPECT_EQ(TextOf(u"\\Temp\\to"), "new");

  ASSERT_TRUE(os::CopyFile(u"\\Windows\\SwuWatchdog.exe", u"\\Temp\\running.exe", os::IfExists::kFail));
  unit.Start(u"\\Temp\\running.exe", u"");
  EXPECT_TRUE(MoveFileReplace(u"\\Temp\\from", u"\\Temp\\running.exe"));
  EXPECT_EQ(TextOf(u"\\Temp\\running.exe"), "newer");
}

TEST_F(UpdateEngine, ImportsOlderCatalogsAndDeletesThemOnlyOnceTheLogIsSaved) {
  Configure({});
  Offer({{}});
  PutText(kManagement + u"\\old.xml", OnServer("apps.xml"));
  PutText(kManagement + u"\\bad.xml", "<");
  PutText(kManagement + u"\\SwuConfig.log", "unreadable");
  WithEngine([](CSwuEngine& engine) {
    ASSERT_TRUE(engine.ReadLocalConfig());
    posix::PlanFault(posix::Fault::kFail, 1);
    engine.ReadUpdateLog();
    EXPECT_EQ(engine.error().title, u"更新ログ保存");
    EXPECT_TRUE(os::FileExists(kManagement + u"\\old.xml"));
    EXPECT_EQ(engine.CheckNeedUpdate(), false) << "the imported module is as new as the offered one";
    EXPECT_THAT(engine.ReadTarget().value(), ElementsAre());
  });
  EXPECT_THAT(NamesIn(kManagement), ElementsAre("bad.xml", "Download", "Startup", "SwuConfig.log", "SwuConfig.xml"));
}

TEST_F(UpdateEngine, WritesNoTargetWhenACatalogFails) {
  Configure({.catalogs = {"apps.xml", "second.xml"}});
  Offer({{}});
  WithEngine([&](CSwuEngine& engine) {
    ASSERT_TRUE(engine.ReadConfig());
    EXPECT_EQ(engine.CheckNeedUpdate(), std::nullopt);
    EXPECT_EQ(engine.error().title, u"カタログファイル取得");
    PutOnServer("second.xml", "<ModuleIdentities/>");
    EXPECT_EQ(engine.CheckNeedUpdate(), std::nullopt);
    EXPECT_EQ(engine.error().title, u"カタログファイル解析");
    EXPECT_FALSE(engine.ReadTarget());
    EXPECT_EQ(os::ToUtf8(engine.error().message),
              "SwuConfig.tgtの解析中にエラーが発生しました\r\n\r\nファイルが見つかりません");
  });
  EXPECT_THAT(NamesIn(kManagement + u"\\Download"), ElementsAre("apps.xml"));
  EXPECT_THAT(TextOf(kManagement + u"\\SwuConfig.log"), Not(HasSubstr("hello.txt")));
}

}  // namespace
}  // namespace updater

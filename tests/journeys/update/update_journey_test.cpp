// A factory terminal joins the shop's wireless network, fetches a customer's program over it, and that program's
// picture reaches the PC. Everything is done as a user does it: through the screen, `handheld` and the surroundings.
#include <fmt/core.h>

#include <cstring>
#include <filesystem>

#include "platform/base/text.h"
#include "platform/kernel/process.h"
#include "platform/net/host_side.h"
#include "tests/journeys/network/network.h"
#include "updater/tests/site.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

using journey::kNetwork;
using journey::kPassphrase;
constexpr std::string_view kLabel = "SHELF-12B";
constexpr std::string_view kQrCode = "BIN-0427";
// The path that shelf_check.cpp writes to and shows; the two must stay equal.
constexpr std::string_view kPicture = R"(\My Documents\shelf.jpg)";
constexpr std::string_view kProgram = R"(\Program Files\ShelfCheck\ShelfCheck.exe)";

namespace airprobe {
constexpr int kSsid = 1020, kEncrypted = 1026, kState = 1048, kBackToList = 2;
}
namespace updater {
constexpr int kWarning = 1043;
}
namespace shelfcheck {
// These repeat the control ids in shelf_check.cpp and must change with them. The namespace keeps
// them apart from the texts of the same names above.
constexpr int kLabel = 101, kCode = 102, kPicture = 103;
}
namespace snapalbum {
constexpr int kList = 5003, kStatusBar = 5002, kProperties = 40006, kDimensions = 1123;
}

std::string Md5Sum(const std::string& host_file) {
  // md5sum prints 32 hexadecimal digits and then the file's name; only the digits belong in the
  // manifest.
  return test::RunCommand({"md5sum", host_file}).output.substr(0, 32);
}

// A shortcut, as the shell reads it: the length of the command, then the command.
std::string ShortcutTo(std::string_view program) {
  const std::u16string command = os::ToWide(fmt::format("\"{}\"", program));
  // The length counts UTF-16 units and includes the quotes, which the space in the path makes
  // necessary. For kProgram that is 40 + 2, so the text begins with 42#.
  return fmt::format("{}#{}", command.size(), os::ToUtf8(command));
}

// The stages of one long journey on a single unit. Each stage works on what the earlier ones left
// there: the joined network, the installed program, the picture. They are therefore void helpers
// to be called in the test's order, not tests of their own.
class UpdateJourney : public testing::Test, protected test::Site {
 protected:
  UpdateJourney() {
    // The surroundings are set before the unit boots: the access point is already there when
    // WifiSetup's settings take effect, and the camera already faces the QR Code.
    journey::PutInRange(unit);
    unit.Sim({"camera", "scene", QrCodePicture()});
  }

  std::string QrCodePicture() const {
    std::string file = scratch_ + "/code.png";
    const test::CommandResult made =
        test::RunCommand({"zint", "-b", "QRCODE", "-d", std::string(kQrCode), "--scale", "4", "-o", file});
    // An EXPECT, since googletest's ASSERT macros return without a value and this method has to
    // return the file's name.
    EXPECT_EQ(made.status, 0) << made.errors;
    return file;
  }

  void Run(std::initializer_list<std::string> words) const {
    std::vector<std::string> command{"run"};
    command.insert(command.end(), words);
    const test::CommandResult run = test::Handheld(unit, command);
    ASSERT_EQ(run.status, 0) << run.errors;
  }

  // What `handheld get` fetches; empty if it cannot.
  std::string Get(std::string_view terminal_path) const {
    const std::string copy = scratch_ + "/fetched";
    // Without this, a failed `get` would leave the copy of an earlier call to be read as if it
    // were the new one.
    std::filesystem::remove(copy);
    test::Handheld(unit, {"get", std::string(terminal_path), copy});
    return posix::ReadHostText(copy);
  }

  // The names that `handheld ls` lists.
  std::vector<std::string> List(std::string_view terminal_folder) const {
    const test::CommandResult listed = test::Handheld(unit, {"ls", std::string(terminal_folder)});
    std::vector<std::string> names;
    for (const std::string_view line : os::Split(listed.output, '\n')) {
      // The name is what follows the last space, so this suits only names without spaces. In a
      // line with no space, rfind gives npos, which wraps to 0 when 1 is added, and the whole line
      // is taken.
      if (!line.empty()) names.emplace_back(line.substr(line.rfind(' ') + 1));
    }
    return names;
  }

  // The join is real: the unit's frames pass the access point, which holds the key of the pass phrase.
  void ExpectToJoin() const {
    // Joins comes first because it also gives the unit time to set its key; a frame sent earlier
    // could be dropped.
    ASSERT_TRUE(journey::Joins(unit));
    ASSERT_TRUE(journey::CarriesAFrame(unit));
    const std::string applied = Get(R"(\Temp\WLANLOG.TXT)");
    // The log may tell how long the pass phrase is, 14 characters for "forklift-seven", but must
    // not contain the phrase itself.
    EXPECT_THAT(applied, AllOf(HasSubstr(fmt::format("SSID={}\r\nSECURITY=WPA\r\nAUTH=PSK\r\n", kNetwork)),
                               HasSubstr(fmt::format("KEYDATA length = {}", std::strlen(kPassphrase))),
                               Not(HasSubstr(kPassphrase))));
  }

  void ExpectAirProbeToShowTheNetwork() const {
    Run({"AirProbe"});
    screen.WaitForWindow("AirProbe");
    unit.Advance(20s);
    screen.Key("Down");
    screen.Key("Enter");
    EXPECT_EQ(screen.Text(airprobe::kSsid), kNetwork);
    EXPECT_EQ(screen.Text(airprobe::kEncrypted), "あり");
    EXPECT_EQ(screen.Text(airprobe::kState), fmt::format("Connected to {}", kNetwork));
    screen.Click(airprobe::kBackToList);
    screen.Key("Ctrl+Q");
    screen.WaitForNoWindow("AirProbe");
  }

  // The cabinet is run by the installer and then removed; the shortcut makes the program start with the terminal.
  void OfferTheProgram() const {
    const std::string cabinet = test::TestFile("ShelfCheck.cab");
    PutOnServer("files/ShelfCheck.cab", posix::ReadHostText(cabinet));
    PutOnServer("files/ShelfCheck.lnk", ShortcutTo(kProgram));
    // The shortcut has to be on the server by now, since its checksum is taken from the served
    // file. The cabinet is executed without a reset; the shortcut is only copied to the StartUp
    // folder, and as the last entry it asks for the reset, so one restart serves both.
    PutOnServer(
        "apps.xml",
        fmt::format("<ModuleIdentities><identities><title>Shelf tools</title><savepath>files</savepath>"
                    "</identities><release>"
                    "<list><title>ShelfCheck</title><module>ShelfCheck.cab</module><version>1.0.0</version>"
                    "<type>cab</type><execution>yes</execution><reset>no</reset><checksum>{}</checksum></list>"
                    "<list><title>ShelfCheck start</title><module>ShelfCheck.lnk</module>"
                    "<version>1.0.0</version><destination>{}</destination><reset>yes</reset>"
                    "<checksum>{}</checksum></list>"
                    "</release></ModuleIdentities>",
                    Md5Sum(cabinet), os::ToUtf8(test::kStartUp), Md5Sum(server_root_ + "/base/files/ShelfCheck.lnk")));
  }

  // On a weak battery the updater waits until the terminal is on its charger, and on a weak signal until it is nearer
  // the access point.
  void UpdateOverHttpAndReset() {
    ServeHttp();
    Configure({.download = test::kHttpRoute, .attributes = ""});
    OfferTheProgram();
    // Both obstacles are in place before the updater starts. They are then lifted one at a time,
    // so that each warning is seen by itself: first the battery's, then, once mains power is back,
    // the signal's.
    unit.Sim("power mains off");
    unit.Sim("power battery 30");
    unit.Sim(fmt::format("air level {} -70", kNetwork));
    StartUpdater(u"");
    screen.WaitForWindow("Field Package Manager  Ver.2.0");
    screen.Click("更新開始");
    Await([&] { return screen.FindWindow("警告").has_value(); });
    EXPECT_THAT(screen.Text(updater::kWarning), StartsWith("電池残量が不足しているため"));
    unit.Sim("power mains on");
    Await([&] {
      // The second warning is recognised by its text, as the first uses the same control. The
      // control may be absent at the moment of a poll, so the result is tested before it is read.
      const auto warning = screen.Find(updater::kWarning);
      return warning && warning->text.starts_with("電波強度が不足しているため");
    });
    unit.Sim(fmt::format("air level {} {}", kNetwork, journey::kLevel));
    EXPECT_EQ(AwaitMessage(), "Field Package Manager: 更新が完了しました\r\n\r\n再起動を行います");
    // The order matters: the configuration, the manifest, and then the files as the manifest lists
    // them.
    EXPECT_THAT(HttpRequests(4), ElementsAre(StartsWith("GET /base/SwuConfig.xml "), StartsWith("GET /base/apps.xml "),
                                             StartsWith("GET /base/files/ShelfCheck.cab "),
                                             StartsWith("GET /base/files/ShelfCheck.lnk ")));
    EXPECT_FALSE(screen.FindWindow("ShelfCheck")) << "it starts only with the terminal";
    screen.Click(ui::kOk);
    EXPECT_EQ(AwaitExit(), std::nullopt) << "it resets";
    // The first boot was the factory unit's, the second followed WifiSetup's reset, and this is
    // the updater's.
    unit.AwaitBoot(3);
    EXPECT_THAT(List(os::ToUtf8(test::kStartUp)), ElementsAre("ShelfCheck.lnk"));
    EXPECT_THAT(List(R"(\Program Files\ShelfCheck)"), ElementsAre("ShelfCheck.exe"));

    const std::string log = Get(R"(\Temp\0001-002SwuUpdate.log)");
    // The manifest's version 1.0.0 appears in the log padded to 01.0000.00.
    EXPECT_THAT(log, AllOf(HasSubstr(",ShelfCheck,ShelfCheck.cab,01.0000.00,1\r\n"),
                           HasSubstr(",ShelfCheck start,ShelfCheck.lnk,01.0000.00,1\r\n")));
  }

  void CheckTheShelf() const {
    // Nothing starts the program here; the shortcut must have done so during the boot.
    screen.WaitForWindow("ShelfCheck");
    EXPECT_EQ(screen.Text(shelfcheck::kLabel), "Scan the shelf's label");
    EXPECT_EQ(unit.Sim(fmt::format("laser scan code39 {}", kLabel)), "read");
    // The program fills in the picture's line last, after the label and the code, so once it has
    // text the other two are final. It stays empty if the camera cannot be opened, and the wait
    // then fails.
    ASSERT_TRUE(unit.AdvanceUntil([&] { return !screen.Text(shelfcheck::kPicture).empty(); }, 30s, 100ms));
    EXPECT_EQ(screen.Text(shelfcheck::kLabel), fmt::format("Label: {}", kLabel));
    EXPECT_EQ(screen.Text(shelfcheck::kCode), fmt::format("QR Code: {}", kQrCode));
    EXPECT_EQ(screen.Text(shelfcheck::kPicture), fmt::format("Picture: {}", kPicture));
    screen.Close();
    screen.WaitForNoWindow("ShelfCheck");
  }

  void ExpectSnapAlbumToShowThePicture() const {
    Run({"SnapAlbum.exe"});
    screen.WaitForWindow("ｽﾅｯﾌﾟｱﾙﾊﾞﾑ");
    EXPECT_THAT(screen.Entries(snapalbum::kList), ElementsAre("shelf"));
    screen.DoubleClick({snapalbum::kList, "shelf"});
    EXPECT_THAT(screen.Entries(snapalbum::kStatusBar), ElementsAre("shelf.jpg", "1/1"));
    screen.Click(snapalbum::kProperties);
    // The size of the capture that the program asks for, not of its 213 by 160 preview.
    EXPECT_EQ(screen.Text(snapalbum::kDimensions), "640（幅）×480（高さ）ﾋﾟｸｾﾙ");
    screen.Key("Esc");
  }

  void SendThePictureToThePc() const {
    const std::string drive = scratch_ + "/pc";
    std::filesystem::create_directories(drive);
    // The inner command runs first: the PC listens on a free port, as port 0 requests, and its
    // answer becomes the target to which the unit's fixed address is mapped.
    unit.Sim({"net", "map", "127.0.0.1:50021", unit.Sim({"pc", "serve", "lan", drive, "127.0.0.1:0"})});
    // It waits a moment for the PC to drop the line.
    const uint32_t nxce = unit.Start(u"\\Windows\\NXCE.exe",
                                     os::ToWide(fmt::format(R"(/Y={{LAN,127.0.0.1,}} /S "{}" C:\in\)", kPicture)));
    ASSERT_TRUE(unit.AdvanceUntil([&] { return unit.ExitCode(nxce, false) != os::kStillRunning; }, 30s, 100ms));
    EXPECT_EQ(unit.ExitCode(nxce, false), 0U);
    const std::string picture = Get(kPicture);
    // Get returns an empty text on failure, and a missing copy could read as empty too; two such
    // texts would compare equal.
    ASSERT_GT(picture.size(), 0U);
    EXPECT_EQ(posix::ReadHostText(drive + "/in/shelf.jpg"), picture);
  }

  // Members are initialised in the order of declaration, so this one must stay above server_root_,
  // which is built from it.
  const std::string scratch_ = unit.ScratchFolder();
  const std::string server_root_ = scratch_ + "/root";
};

// A fatal assertion leaves only the helper it stands in, so each stage is wrapped to end the whole
// test there. The last needs no wrapping, as nothing follows it.
TEST_F(UpdateJourney, BringsAProgramOverTheAirWhosePictureReachesThePcUnchanged) {
  ASSERT_NO_FATAL_FAILURE(journey::BootAndEnterNetwork(unit, screen));
  ASSERT_NO_FATAL_FAILURE(ExpectToJoin());
  ASSERT_NO_FATAL_FAILURE(ExpectAirProbeToShowTheNetwork());
  ASSERT_NO_FATAL_FAILURE(UpdateOverHttpAndReset());
  ASSERT_NO_FATAL_FAILURE(CheckTheShelf());
  ASSERT_NO_FATAL_FAILURE(ExpectSnapAlbumToShowThePicture());
  SendThePictureToThePc();
}

}  // namespace

#include "netcfg/airprobe/model/ip_information.h"
#include "netcfg/airprobe/model/net_events.h"
#include "netcfg/airprobe/model/station_list.h"
#include "netcfg/airprobe/model/survey_log.h"
#include "netcfg/common/applet_key.h"
#include "netcfg/tests/netcfg_unit.h"
#include "platform/files/faults.h"
#include "platform/netui/netui.h"
#include "platform/screen/driver.h"
#include "platform/ui/ui.h"

namespace netcfg {
namespace {

constexpr os::Path kProgram = u"\\Windows\\AirProbe.exe";
constexpr os::Path kSurveyLog = u"\\Temp\\SiteSurvey.txt";
constexpr int kSsid = 1020, kAddress = 1028, kBusy = 1035, kLog = 1046, kState = 1048, kLogText = 1049,
              kScrollBar = 2021;

TEST(ScanList, IsReadUpToTheFirstItemThatDoesNotFit) {
  using namespace os::ndis;
  const BssRecord old{.length = 124,
                      .bssid = {0, 1, 2, 3, 4, 0xAB},
                      .ssid = Ssid::From("Old"),
                      .privacy = 1,
                      .level = -200,
                      .configuration = {.frequency = 2484},
                      .mode = InfrastructureMode::kAdHoc,
                      .rates = {0x82, 0x96}};
  const BssRecord fast{.length = 120,
                       .ssid = {.length = 1000},
                       .level = -10,
                       .configuration = {.frequency = 2413},
                       .mode = InfrastructureMode::kInfrastructure,
                       .rates = {0x8C}};
  for (const uint32_t bad_length : {0U, 119U, 121U, UINT32_MAX}) {
    os::ByteWriter answer;
    answer.U32(1000).Write(old).Zeros(4).Write(fast).Write(BssRecord{.length = bad_length});
    EXPECT_THAT(ParseScanList(answer.bytes()), ElementsAre(FieldsAre(0, 1, true, 14, 1, u"0001020304AB", u"Old"),
                                                           FieldsAre(100, 2, false, 0, 2, kNoBssid, u"")));
  }
}

TEST(Stations, KeepTheirSelectionThroughSortingFilteringAndScans) {
  const auto station = [](const char16_t* name, int signal, uint32_t standards) {
    return SurveyStation{.signal = signal, .standards = standards, .type = kAccessPoint, .bssid = name, .ssid = name};
  };
  const std::vector heard{station(u"c", 10, 3), station(u"B", 40, 2), station(u"a", 30, 1), station(u"b", 20, 3)};
  StationList list;
  const auto rows = [&] {
    std::string text;
    for (int row = 0; row < list.row_count(); ++row) {
      text += (row == list.top_row() ? "^" : "") + os::ToUtf8(list.AtRow(row).ssid) +
              (row == list.selected_row() ? "*" : "");
    }
    return text;
  };

  list.SetRowsPerPage(2);
  list.Replace(heard);
  list.MoveSelection(-1);
  EXPECT_EQ(rows(), "^a*bBc");
  list.SortBy(SortKey::kSsid);
  EXPECT_EQ(rows(), "cB^ba*");
  list.SortBy(SortKey::kSignal);
  EXPECT_EQ(rows(), "c^ba*B");
  list.SetFilters({.standard = kStandardB});
  list.MoveSelection(1);
  EXPECT_EQ(rows(), "c^ba*");
  list.Replace({heard[0]});
  list.Replace(heard);
  EXPECT_EQ(rows(), "^cba");
}

class Survey : public NetcfgUnit {
 protected:
  void Start() {
    process_ = unit_.Start(kProgram, u"");
    screen_.WaitForWindow("AirProbe");
    ASSERT_TRUE(
        unit_.AdvanceUntil([&] { return !LinesOf(kSurveyLog).empty() && !screen_.Get(kBusy).visible; }, 60s, 500ms));
  }

  void SendEvent(uint32_t type, const std::string& text) const {
    unit_.Run([&] {
      const auto queue = os::MessageQueue::Create(netui::kEventQueue, netui::kEventQueueLimits);
      EXPECT_TRUE(queue->Write(os::ByteWriter().U32(type).Append(os::TextBytes(os::ToWide(text))).U16(0).bytes()));
    });
    unit_.Settle();
  }

  void ExpectTidy() const {
    for (const auto orientation : {ui::Orientation::kLandscape, ui::Orientation::kPortrait}) {
      screen_.Turn(orientation);
      EXPECT_THAT(screen_.Clipped(), IsEmpty());
    }
  }

  screen::Driver screen_{unit_};
  uint32_t process_ = 0;
};

TEST_F(Survey, ListsWhatTheCardHears) {
  unit_.Sim("eeprom write 10 0E00");
  for (const char* station : {"Far 1 -90", "Near 14 -40 wep=0123456789", "Peer 3 -70 adhoc"}) {
    unit_.Sim(std::string("air add ") + station);
  }
  for (const char* name : {"X1", "X2", "X3"}) unit_.Sim({"air", "add", name, "11", "-80"});
  BootJoined("6 -65");
  Start();
  EXPECT_THAT(LinesOf(kSurveyLog), ElementsAre(MatchesRegex("[0-9/]{10} [0-9:]{8}"), "Far 0 1", "Near 100 14",
                                               "Peer 40 3", "TestNet 50 6", "X1 20 11", "X2 20 11", "X3 20 11"));
  EXPECT_FALSE(screen_.Get(kScrollBar).visible);
  screen_.Turn(ui::Orientation::kLandscape);
  EXPECT_TRUE(screen_.Get(kScrollBar).visible);
  ExpectTidy();

  screen_.Drag({84, 54}, {60, 54});
  EXPECT_EQ(screen_.Get(2002).bounds.left, 60);
  screen_.DoubleTap({130, 84 + 21 + 10});
  EXPECT_EQ(screen_.Text(kSsid), "Near");
  EXPECT_EQ(screen_.Text(1026), "あり");
  EXPECT_FALSE(screen_.Get(kAddress).visible);

  screen_.Click(40004);
  ExpectTidy();
  screen_.Click("アドホックのみ");
  screen_.Click(ui::kOk);
  EXPECT_EQ(os::ReadDword(kSurveyKey, u"Station"), 1U);
  screen_.Click("一覧表示に戻る");
  unit_.Advance(8s);
  screen_.Key("Down");
  screen_.Key("Enter");
  EXPECT_EQ(screen_.Text(kSsid), "Peer");
}

TEST_F(Survey, ShowsTheAssociationAndItsAddresses) {
  unit_.Sim("net lease QM47BG1 10.0.0.7 255.0.0.0 10.0.0.1 10.0.0.2 10.0.0.3 10.0.0.4");
  ASSERT_TRUE(os::WriteString(kSurveyKey, u"Ping", u"\\Windows\\Signal.exe"));
  BootJoined("6 -65", "[TCPIP]|DNS1=9.9.9.9");
  Start();
  screen_.Key("Down");
  screen_.Key("Enter");
  EXPECT_EQ(screen_.Text(kState), "Connected to TestNet");
  EXPECT_EQ(screen_.Text(1027), "0200000000AB");
  EXPECT_EQ(screen_.Text(kAddress), "10.0.0.7");
  EXPECT_FALSE(screen_.Get("FTP").visible);
  ExpectTidy();

  screen_.Click("more...");
  Lines values;
  for (const screen::Element& row : screen_.Get(1050).children) {
    if (row.kind == "row") values.push_back(row.cells.at(1));
  }
  EXPECT_THAT(values, ElementsAre("00 A0 C6 47 00 01", "10.0.0.7", "255.0.0.0", "10.0.0.1", "10.0.0.1", HasSubstr("/"),
                                  HasSubstr("/"), "9.9.9.9", "10.0.0.3", "10.0.0.4", ""));
  screen_.Click("CLOSE");

  unit_.Sim("air remove TestNet");
  unit_.Advance(60s);
  EXPECT_EQ(screen_.Text(kState), "Not Connected");
  EXPECT_EQ(screen_.Text(1027), "000000000000");
  screen_.Click("Ping");
  // Signal asks the adapter first, which answers once its scan for the lost network is over.
  unit_.Advance(2s);
  screen_.WaitForWindow("Signal");
}

TEST_F(Survey, KeepsTheNewestFifteenEventsFromRunToRun) {
  unit_.BootWithClockStopped();
  unit_.Advance(6s);
  Start();
  screen_.Click(40003);
  SendEvent(1, "Authenticating");
  EXPECT_EQ(screen_.Text(kState), "Authenticating");

  screen_.Click(kLog);
  std::string expected;
  for (int line = 1; line <= 16; ++line) {
    SendEvent(2, fmt::format("line {}", line));
    if (line >= 2) expected += fmt::format("{}line {}", line > 2 ? "\r\n" : "", line);
  }
  EXPECT_EQ(screen_.Text(kLogText), expected);
  screen_.Close();
  screen_.Click(40005);
  screen_.Key("Ctrl+Q");
  ASSERT_TRUE(unit_.AdvanceUntil([&] { return unit_.ExitCode(process_, false) == 0U; }));

  Start();
  screen_.Click(40003);
  screen_.Click(kLog);
  EXPECT_EQ(screen_.Text(kLogText), expected);
}

TEST_F(Survey, DistrustsTheStoredRing) {
  const std::u16string unterminated(15 * 127, u'x');
  ASSERT_TRUE(os::WriteValue(kSurveyKey, u"QueueData", os::RegistryValue::Binary(os::TextBytes(unterminated))));
  const std::tuple<int, int, size_t> kCases[] = {
      {0, -1, 126}, {3, 4, 15 * 128 - 2}, {1, -1, 0}, {15, 0, 0}, {0, -7, 0}};
  for (const auto& [newest, oldest, length] : kCases) {
    ASSERT_TRUE(os::WriteDword(kSurveyKey, u"NewIndex", newest) && os::WriteDword(kSurveyKey, u"OldIndex", oldest));
    EXPECT_EQ(NetEventRing::Load().Text().size(), length) << newest << " " << oldest;
  }
}

TEST_F(Survey, CutsItsLogToWholeLines) {
  std::string old;
  for (int line = 0; line < 614; ++line) old += fmt::format("{:08}\r\n", line);
  PutFile(kSurveyLog, old);
  unit_.BootWithClockStopped();
  unit_.Run([] { WriteSurveyLog(std::vector{SurveyStation{.signal = 50, .channel = 6, .ssid = u"Net"}}); });
  EXPECT_THAT(TextOf(kSurveyLog), AllOf(StartsWith("00000003\r\n"), EndsWith("\r\nNet 50 6\r\n"), SizeIs(6141)));
}

TEST_F(Survey, PostsTheEndMessageWhenTheHandOverCannotBeWritten) {
  struct Receiver : ui::Window {
    int32_t OnMessage(const ui::Message& message) override { return received = message.number; }
    uint32_t received = 0;
  };
  BootJoined();
  Start();
  screen_.Key("Down");
  unit_.Run([] {
    Receiver receiver;
    ASSERT_TRUE(receiver.Create({.title = kReceiverTitle, .style = ui::kHidden}));
    posix::PlanFault(posix::Fault::kFail, 1);
    ui::InjectText(u"\n");
    ui::DispatchUntil([&] { return receiver.received != 0; });
    EXPECT_EQ(receiver.received, ui::RegisterMessage(kSurveyEndMessage));
  });
}

TEST_F(Survey, ComplainsOnlyAfterSeveralRefusedScans) {
  BootJoined();
  Start();
  unit_.Sim("slot card out");
  unit_.Advance(9s);
  EXPECT_EQ(screen_.MessageText(), "");
  ASSERT_TRUE(unit_.AdvanceUntil([&] { return !screen_.MessageText().empty(); }, 30s, 1s));
  EXPECT_EQ(screen_.MessageText(), "スキャンの開始に失敗しました。");
}

TEST_F(Survey, SaysWhatItLacks) {
  const auto message_at_start = [&] {
    process_ = unit_.Start(kProgram, u"");
    EXPECT_TRUE(test::Eventually([&] { return !screen_.MessageText().empty(); }));
    return screen_.MessageText();
  };
  unit_.Sim("slot card out");
  unit_.BootWithClockStopped();
  EXPECT_EQ(message_at_start(), "デバイスが見つかりませんでした。");
  screen_.Click(ui::kOk);
  EXPECT_EQ(unit_.Run(kProgram, u""), 0U);
  EXPECT_EQ(screen_.Foreground().class_name, "WCE_VANTO_AirProbe");

  ASSERT_TRUE(os::DeleteKey(os::LocalMachine(u"Drivers\\BuiltIn\\NDIS")));
  unit_.Reset();
  EXPECT_EQ(message_at_start(), "ハンドルが取得できませんでした。");
  screen_.Click(ui::kOk);

  unit_.Sim("eeprom write 32 00000000");
  EXPECT_EQ(message_at_start(), "このアプリケーションは、この本体モデルでは、実行できません。");
}

}  // namespace
}  // namespace netcfg

#include "netcfg/signal/signal_log.h"
#include "netcfg/tests/netcfg_unit.h"
#include "platform/screen/driver.h"

namespace netcfg {
namespace {

constexpr os::Path kLog = u"\\temp\\SignalStrengthLog.txt";
constexpr os::Path kBackup = u"\\temp\\SignalStrengthLog.bak";

class SignalMonitor : public NetcfgUnit {
 protected:
  std::string LineAfter(os::Duration span) const {
    unit_.Advance(span);
    const Lines lines = LinesOf(kLog);
    return lines.empty() ? "" : lines.back();
  }

  screen::Driver screen_{unit_};
};

TEST_F(SignalMonitor, ChartsAndLogsTheAssociation) {
  BootJoined("6 -65");
  unit_.Start(u"\\Windows\\Signal.exe", u"");
  screen_.WaitForWindow("Signal");
  EXPECT_EQ(LineAfter(30s), "");
  EXPECT_EQ(screen_.Text(1000), "02:00:00:00:00:AB");
  // 50 % is half-way up the chart.
  EXPECT_EQ(screen_.Capture().At(16 + 197, 20 + 14 + 100), ui::Rgb(255, 255, 0));
  for (const auto orientation : {ui::Orientation::kLandscape, ui::Orientation::kPortrait}) {
    screen_.Turn(orientation);
    EXPECT_THAT(screen_.Clipped(), IsEmpty());
  }

  screen_.Click("START");
  EXPECT_THAT(LineAfter(1s), MatchesRegex("[0-9/]{10},[0-9:]{8},-065,50,02:00:00:00:00:AB,06"));
  unit_.Sim("air level TestNet -40");
  EXPECT_THAT(LineAfter(120s), HasSubstr(",-040,99,"));
  unit_.Sim("air remove TestNet");
  screen_.Click("Disp");
  const std::string last = LineAfter(60s);
  EXPECT_THAT(last, EndsWith(",-100,00,00:00:00:00:00:00,00"));
  screen_.Close();
  screen_.Click("STOP");
  EXPECT_EQ(LineAfter(5s), last);

  screen_.Click("Disp");
  unit_.Advance(100ms);
  EXPECT_THAT(screen_.Text(1005), AllOf(StartsWith(last.substr(0, 5)), EndsWith(last + "\r\n"), SizeIs(20 * 50)));
}

TEST_F(SignalMonitor, StartsAFullLogAnewUnderItsViewer) {
  unit_.BootWithClockStopped();
  PutFile(kBackup, "older");
  PutFile(kLog, std::string(102400 - 51, 'x') + "\n");
  unit_.Run([] {
    LogFollower viewer;
    LogSample({});
    EXPECT_THAT(viewer.ReadNewText(), SizeIs(50));
    EXPECT_EQ(TextOf(kBackup), "older");
    LogSample({});
    EXPECT_THAT(viewer.ReadNewText(), SizeIs(50));
  });
  EXPECT_THAT(TextOf(kBackup), SizeIs(102400));
  EXPECT_THAT(LinesOf(kLog), SizeIs(1));
}

}  // namespace
}  // namespace netcfg

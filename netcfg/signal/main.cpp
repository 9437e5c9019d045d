// Signal.exe: charts the signal of the current association once a second, and logs it on request.
#include "netcfg/common/icons.h"
#include "netcfg/signal/chart.h"
#include "platform/base/text.h"
#include "platform/kernel/process.h"
#include "platform/ui/ui.h"

namespace netcfg {
namespace {

constexpr std::u16string_view kTitle = u"Signal";
constexpr uint32_t kTimer = 100;
constexpr auto kPeriod = 1000ms;

enum : int { kBssidId = 1000, kChannelId = 1001, kLoggingId = 1003, kDisplayId = 1004, kLogTextId = 1005 };

constexpr ui::Control kLogControls[] = {
    {ui::kEdit, kLogTextId, u"", {2, 2, 238, 272}, ui::kMultiLine | ui::kReadOnly, {2, 2, 318, 192}},
};

class LogDialog : public ui::Dialog {
 public:
  LogDialog() : Dialog({.title = u"Log", .controls = kLogControls}) {}

 private:
  static constexpr auto kFirstTick = 100ms;
  static constexpr size_t kMostCharacters = 10240;
  static constexpr size_t kDroppedCharacters = 9216;

  void OnInit() override { SetTimer(kTimer, kFirstTick); }

  void OnTimer(uint32_t /*id*/) override {
    SetTimer(kTimer, kPeriod);
    const std::u16string added = follower_.ReadNewText();
    if (added.empty()) return;
    text_ += added;
    if (text_.size() >= kMostCharacters) text_.erase(0, kDroppedCharacters);
    Item(kLogTextId).SetText(text_);
    Item<ui::Edit>(kLogTextId).SetCaret(ui::Edit::kEnd);
  }

  LogFollower follower_;
  std::u16string text_;
};

// The turned screen is too low for the whole bitmap, so there it is squeezed.
constexpr ui::Rect kPortraitChart = ui::At(16, 14, Chart::kSide, Chart::kSide);
constexpr ui::Rect kLandscapeChart = ui::At(16, 14, Chart::kSide, 170);

constexpr ui::Control kControls[] = {
    {ui::kLabel, ui::kNoId, u"BSSID:", {4, 224, 46, 242}, ui::kPlain, {244, 6, 318, 22}},
    {ui::kLabel, kBssidId, u"00:00:00:00:00:00", {46, 224, 160, 242}, ui::kPlain, {244, 22, 320, 38}},
    {ui::kLabel, ui::kNoId, u"Channel:", {164, 224, 218, 242}, ui::kPlain, {244, 50, 318, 66}},
    {ui::kLabel, kChannelId, u"0", {218, 224, 238, 242}, ui::kPlain, {244, 66, 318, 82}},
    {ui::kLabel, ui::kNoId, u"Logging:", {4, 246, 60, 268}, ui::kPlain, {244, 112, 318, 128}},
    {ui::kButton, kLoggingId, u"START", {62, 246, 132, 268}, ui::kPlain, {246, 130, 316, 152}},
    {ui::kButton, kDisplayId, u"Disp", {164, 246, 234, 268}, ui::kPlain, {246, 162, 316, 184}},
};

// From the top down.
constexpr std::pair<std::u16string_view, std::u16string_view> kScale[] = {
    {u"100", u"-40"}, {u"80", u"-50"}, {u"60", u"-60"}, {u"40", u"-70"}, {u"20", u"-80"}, {u"0", u"-90"},
};
constexpr ui::Font kSmallFont{.height = 8};

void PaintScale(const ui::Canvas& canvas, ui::Rect chart) {
  constexpr int kHeight = 10, kRightWidth = 24;
  const auto paint = [&](int middle, std::u16string_view left, std::u16string_view right) {
    const int top = middle - kHeight / 2;
    canvas.Text(ui::At(0, top, chart.left - 1, kHeight), left, {.align = ui::Align::kRight, .font = kSmallFont});
    canvas.Text(ui::At(chart.right + 2, top, kRightWidth, kHeight), right, {.font = kSmallFont});
  };
  paint(chart.top - kHeight + 1, u"%", u"dBm");
  constexpr int kSteps = std::size(kScale) - 1;
  for (int step = 0; step <= kSteps; ++step) {
    paint(chart.top + chart.Height() * step / kSteps, kScale[step].first, kScale[step].second);
  }
}

std::optional<int> TriggerPercentage(const os::Result<os::ndis::Uio>& uio) {
  const auto level = uio ? uio->Query<int32_t>(kAdapterName, os::ndis::OID_802_11_RSSI_TRIGGER) : std::nullopt;
  return level ? std::optional(ChartPercentage(*level)) : std::nullopt;
}

class SignalDialog : public ui::Dialog {
 public:
  SignalDialog() : Dialog({.title = kTitle, .controls = kControls, .icon = kSignalIcon}) {}

 private:
  static bool IsPortrait() { return ui::ScreenOrientation() == ui::Orientation::kPortrait; }
  static ui::Rect ChartArea() { return IsPortrait() ? kPortraitChart : kLandscapeChart; }

  void OnInit() override { SetTimer(kTimer, kPeriod); }

  void OnSize(ui::Size /*client*/) override {
    Item(kBssidId).SetFont(IsPortrait() ? ui::Font{} : kSmallFont);
    Invalidate();
  }

  void OnTimer(uint32_t /*id*/) override {
    const Sample sample = uio_ ? TakeSample(*uio_) : Sample{};
    Item(kBssidId).SetText(os::ToWide(sample.BssidText()));
    Item(kChannelId).SetText(os::DecimalText(sample.channel));
    chart_.Add(sample);
    chart_.Paint(ui::Canvas(*this), ChartArea());
    if (logging_) LogSample(sample);
  }

  void OnCommand(int id) override {
    if (id == kDisplayId) LogDialog().Run(*this);
    if (id != kLoggingId) return;
    logging_ = !logging_;
    Item(kLoggingId).SetText(logging_ ? u"STOP" : u"START");
  }

  void OnPaint(const ui::Canvas& canvas, ui::Rect invalid) override {
    canvas.Fill(invalid, ui::kFaceColor);
    PaintScale(canvas, ChartArea());
    chart_.Paint(canvas, ChartArea());
  }

  const os::Result<os::ndis::Uio> uio_ = os::ndis::Uio::Open();
  Chart chart_{TriggerPercentage(uio_)};
  bool logging_ = false;
};

}  // namespace
}  // namespace netcfg

uint32_t ProgramMain(std::u16string_view /*command_line*/) {
  if (const ui::Handle running = ui::FindWindow({}, netcfg::kTitle)) {
    running.BringToFront();
  } else {
    netcfg::SignalDialog().Run();
  }
  return 0;
}

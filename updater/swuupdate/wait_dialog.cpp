#include "updater/swuupdate/wait_dialog.h"

#include "updater/common/scaled_dialog.h"

namespace updater {
namespace {

using Verdict = EnvironmentWait::Verdict;

constexpr auto kSilentPeriod = 1000ms;
constexpr auto kWarningPeriod = 3000ms;

constexpr int kIconId = 20;
constexpr int kTextId = 1043;

constexpr ui::Control kControls[] = {
    {ui::kImage, kIconId, u"", ui::At(8, 8, 32, 32)},
    {ui::kLabel, kTextId, u"", {48, 8, 224, 84}, ui::kMultiLine},
    {ui::kButton, ui::kOk, u"継続", ui::At(28, 92, 80, 24), ui::kDefault},
    {ui::kButton, ui::kCancel, u"中止", ui::At(120, 92, 80, 24)},
};
constexpr ui::Form kForm{
    .title = u"警告", .style = ui::kHidden | ui::kTopmost, .size = {228, 122}, .controls = kControls};

struct Warning {
  std::u16string_view text;
  std::u16string_view timer_name;
};

constexpr Warning kWirelessWarning{
    u"電波強度が不足しているため、\r\n処理を中断しています\r\n\r\n電波環境の良好な場所に\r\n移動してください",
    u"NET_ICON_TIMER"};
constexpr Warning kBatteryWarning{
    u"電池残量が不足しているため、\r\n処理を中断しています\r\n\r\n電池交換を行い\r\n処理を継続してください",
    u"BAT_ICON_TIMER"};

class CSwuEnvWaitDlg : public ScaledDialog {
 public:
  explicit CSwuEnvWaitDlg(EnvironmentWait wait)
      : ScaledDialog(kForm),
        wait_(wait),
        warning_(wait.subject() == EnvironmentWait::Subject::kBattery ? kBatteryWarning : kWirelessWarning) {}

 private:
  void OnInit() override {
    Item(kIconId).SetIcon(ui::StockIcon::kWarning);
    Item(kTextId).SetText(warning_.text);
    OnTimer(ui::RegisterMessage(warning_.timer_name));
  }

  void OnTimer(uint32_t id) override {
    const Verdict verdict = wait_.Check();
    if (verdict == Verdict::kGoOn) return End(ui::kOk);
    if (verdict == Verdict::kStop) return End(ui::kCancel);
    SetTimer(id, verdict == Verdict::kWarn ? kWarningPeriod : kSilentPeriod);
    if (verdict == Verdict::kWarn && !IsVisible()) Show();
  }

  EnvironmentWait wait_;
  const Warning& warning_;
};

}  // namespace

bool RunWaitDialog(EnvironmentWait wait) { return CSwuEnvWaitDlg(wait).Run() != ui::kCancel; }

}  // namespace updater

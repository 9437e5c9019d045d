// The page of actions with its calibration window, and the version page.
#include <utility>

#include "laser/common/icon.h"
#include "laser/lasersetup/setup_page.h"

namespace lasersetup {
namespace {

constexpr std::u16string_view kSettingFailed = u"設定が失敗しました";
constexpr std::u16string_view kCalibration = u"OBRｷｬﾘﾌﾞﾚｰｼｮﾝ";

constexpr ui::Control kCalibrationControls[] = {
    {ui::kLabel, ui::kNoId, u"ﾄﾘｶﾞｷｰを押すと、ﾚｰｻﾞｽｷｬﾅの振れ角調整を開始します。", ui::At(12, 14, 186, 44),
     ui::kMultiLine},
};

class CalibrationDialog : public ui::Dialog {
 public:
  CalibrationDialog()
      : Dialog({.title = kCalibration, .style = ui::kOkButton, .size = {210, 64}, .controls = kCalibrationControls}) {}

 private:
  void OnInit() override {
    if (session_.is_open()) return;
    Report(false, {}, kSettingFailed);
    End(ui::kCancel);
  }

  bool OnKey(const ui::KeyEvent& event) override {
    if (event.key != ui::Key::kF21 && event.key != ui::Key::kF24) return false;
    if (event.down && !event.repeat && !std::exchange(triggered_, true)) {
      Report(session_.Calibrate(), u"設定が成功しました", kSettingFailed);
      End(ui::kOk);
    }
    return true;
  }

  const CalibrationSession session_;
  bool triggered_ = false;
};

enum : int { kCalibrateId = 1700, kDefaultsId, kLogId };

constexpr ui::Control kOthersControls[] = {
    {ui::kButton, kCalibrateId, kCalibration, ui::At(40, 30, 160, 30), ui::kPlain, ui::At(80, 20, 160, 30)},
    {ui::kButton, kDefaultsId, u"ﾃﾞﾌｫﾙﾄ設定に戻す", ui::At(40, 84, 160, 30), ui::kPlain, ui::At(80, 68, 160, 30)},
    {ui::kButton, kLogId, u"ﾛｸﾞ情報を取得する", ui::At(40, 138, 160, 30), ui::kPlain, ui::At(80, 116, 160, 30)},
};

class OthersPage : public SetupPage {
 public:
  explicit OthersPage(Settings& settings) : SetupPage({.title = u"その他", .controls = kOthersControls}, settings) {}

 private:
  void OnCommand(int id) override {
    switch (id) {
      case kCalibrateId: CalibrationDialog().Run(); break;
      case kDefaultsId:
        settings_.options = laser::kBuiltInOptions;
        Report(settings_.Save(), u"デフォルト設定に戻しました", kSettingFailed);
        break;
      case kLogId: Report(SaveDriverLog(), u"ログ情報取得しました", u"ログ情報取得に失敗しました"); break;
      default: break;
    }
  }
};

constexpr int kIconId = 1800;

constexpr ui::Control kVersionControls[] = {
    {ui::kImage, kIconId, u"", ui::At(104, 50, 32, 32), ui::kPlain, ui::At(144, 30, 32, 32)},
    {ui::kLabel, ui::kNoId, kTitle, ui::At(20, 96, 200, 18), ui::kCentred, ui::At(60, 76, 200, 18)},
    {ui::kLabel, ui::kNoId, u"LaserSetup Version 1.03", ui::At(20, 118, 200, 18), ui::kCentred,
     ui::At(60, 98, 200, 18)},
};

class VersionPage : public SetupPage {
 public:
  explicit VersionPage(Settings& settings)
      : SetupPage({.title = u"ﾊﾞｰｼﾞｮﾝ情報", .controls = kVersionControls}, settings) {}

 private:
  void OnInit() override { Item(kIconId).SetIcon(laser::kIcon); }
};

}  // namespace

PagePointer MakeOthersPage(Settings& settings) { return std::make_unique<OthersPage>(settings); }
PagePointer MakeVersionPage(Settings& settings) { return std::make_unique<VersionPage>(settings); }

}  // namespace lasersetup

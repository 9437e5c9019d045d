#include <utility>

#include "apps/snapalbum/backlight.h"
#include "apps/snapalbum/dialogs.h"
#include "outside/formkit/formkit.h"

namespace album {
namespace {

enum Id : int { kDescriptionId = 1027, kBatteryId = 1158, kExternalId = 1159 };

constexpr ui::Control kControls[] = {
    {ui::kLabel, kDescriptionId, {}, {8, 8, 216, 40}, ui::kMultiLine},
    {ui::kGroupBox, ui::kNoId, u"ﾊﾞｯﾃﾘｰ使用時に", {8, 44, 216, 94}},
    {ui::kLabel, ui::kNoId, u"暗い", {16, 62, 44, 86}},
    {ui::kTrackbar, kBatteryId, {}, {46, 62, 168, 86}},
    {ui::kLabel, ui::kNoId, u"明るい", {172, 62, 212, 86}},
    {ui::kGroupBox, ui::kNoId, u"外部電源使用時に", {8, 100, 216, 150}},
    {ui::kLabel, ui::kNoId, u"暗い", {16, 118, 44, 142}},
    {ui::kTrackbar, kExternalId, {}, {46, 118, 168, 142}},
    {ui::kLabel, ui::kNoId, u"明るい", {172, 118, 212, 142}},
};

struct Slider {
  Id id;
  int32_t Backlight::*level;
  int32_t (*set)(int32_t);
};

constexpr Slider kSliders[] = {
    {kBatteryId, &Backlight::battery, SysSetBLBattery},
    {kExternalId, &Backlight::external, SysSetBLExpower},
};

// A level takes effect as its trackbar moves, and Cancel takes it back.
class BrightnessDialog final : public CAutoDlg {
 public:
  explicit BrightnessDialog(std::u16string_view description)
      : CAutoDlg({.title = u"画面の明るさ", .style = ui::kOkButton, .size = {224, 158}, .controls = kControls}),
        description_(description) {}

 private:
  void OnInit() override {
    Item(kDescriptionId).SetText(description_);
    const Backlight highest = Backlight::Highest();
    for (const Slider& slider : kSliders) {
      Item<ui::Range>(slider.id).SetRange(0, highest.*slider.level);
      Item<ui::Range>(slider.id).SetPosition(known_.*slider.level);
    }
  }

  void OnNotice(const ui::Notice& notice) override {
    for (const Slider& slider : kSliders) {
      if (notice.id != slider.id || notice.type != ui::Notice::kChanged) continue;
      slider.set(notice.value);
      known_.*slider.level = notice.value;
    }
  }

  // What another program has set meanwhile is not this dialog's to take back.
  void OnActivate(bool active) override {
    if (!active) return;
    const Backlight present = Backlight::Present();
    for (const Slider& slider : kSliders) {
      const int32_t level = present.*slider.level;
      if (std::exchange(known_.*slider.level, level) == level) continue;
      Item<ui::Range>(slider.id).SetPosition(level);
      to_restore_.*slider.level = level;
    }
  }

  void OnCancel() override {
    to_restore_.Apply();
    End(ui::kCancel);
  }

  std::u16string_view description_;
  Backlight known_ = Backlight::Present();
  Backlight to_restore_ = known_;
};

}  // namespace

void AdjustBrightness(ui::Handle owner, std::u16string_view description) { BrightnessDialog(description).Run(owner); }

}  // namespace album

// The card's power, its power saving, the standard, and the level at which it starts to roam.
#include "netcfg/wifisetup/pages.h"
#include "platform/base/text.h"

namespace netcfg {
namespace {

enum : int {
  kLevelId = 1008,
  kSaveOffId = 1064,
  kSaveOnId = 1065,
  kBandBId = 1066,
  kBandBgId = 1067,
  kPowerOnId = 1097,
  kPowerOffId = 1098,
  kEasyRoamingId = 1112,
  kNoRoamingId = 1113,
  kStandardRoamingId = 1114,
};

constexpr Line kPowerLine{10, 4}, kSaveLine{36, 24}, kBandLine{62, 44};
constexpr Line kRoamingTop{92, 68}, kPresetLine{114, 88, 32}, kLevelLine{158, 130, 20}, kRoamingBottom{192, 164};

constexpr ui::Control kControls[] = {
    Label(kPowerLine, 6, 86, u"WLAN電源："),
    On(kPowerLine, 90, 150, ui::kRadio, kPowerOnId, u"オン"),
    On(kPowerLine, 160, 220, ui::kRadio, kPowerOffId, u"オフ"),
    Label(kSaveLine, 6, 86, u"省電力:"),
    On(kSaveLine, 90, 150, ui::kRadio, kSaveOnId, u"有効"),
    On(kSaveLine, 160, 220, ui::kRadio, kSaveOffId, u"無効"),
    Label(kBandLine, 6, 86, u"規格："),
    On(kBandLine, 90, 150, ui::kRadio, kBandBId, u"b"),
    On(kBandLine, 160, 220, ui::kRadio, kBandBgId, u"b/g"),

    Group(kRoamingTop, kRoamingBottom, u"ローミングを開始するRSSIレベル設定"),
    On(kPresetLine, 8, 92, ui::kRadio, kNoRoamingId, u"ローミング\nしない"),
    On(kPresetLine, 96, 146, ui::kRadio, kStandardRoamingId, u"標準"),
    On(kPresetLine, 148, 232, ui::kRadio, kEasyRoamingId, u"ローミング\nし易い"),
    Label(kLevelLine, 20, 30, u"-"),
    On(kLevelLine, 30, 70, ui::kEdit, kLevelId),
    Label(kLevelLine, 74, 106, u"dBm"),
    Label(kLevelLine, 114, 230, u"(-1 ～ -200dBm)"),

    OkButton(kPageSizes),
    CancelButton(kPageSizes),
};

struct Preset {
  int id;
  int magnitude;
};
// The numbers are dBm without their minus sign, which the page shows as a label in front of the
// box: 78 means -78 dBm.
constexpr Preset kPresets[] = {{kNoRoamingId, 100}, {kStandardRoamingId, 78}, {kEasyRoamingId, 72}};

class CPage1 : public CSettingsPage {
 public:
  explicit CPage1(Setup& setup) : CSettingsPage(u"WLAN設定", kControls, setup) {}

 private:
  void Load() override {
    const WlanGroup& wlan = settings_.wlan;
    Check(wlan.power ? kPowerOnId : kPowerOffId);
    Check(wlan.power_save ? kSaveOnId : kSaveOffId);
    Check(wlan.band ? kBandBgId : kBandBId);
    // Three digits are enough for 200, the largest number that the label beside the box names.
    Item<ui::Edit>(kLevelId).SetLimit(3);
    // The stored level is negative and the box shows its magnitude, so -78 becomes 78. The max
    // comes first because INT32_MIN has no positive counterpart and negating it would overflow.
    ShowMagnitude(kRoamingMagnitude.Repair(-std::max(wlan.roaming_level, -INT32_MAX)));
  }

  void Collect() override {
    WlanGroup& wlan = settings_.wlan;
    wlan.power = IsChecked(kPowerOnId);
    wlan.power_save = IsChecked(kSaveOnId);
    wlan.band = IsChecked(kBandBgId);
    // Set on each collection, whether or not a value differs from what Load showed.
    wlan.apply = 1;
    // The text is parsed again here, so the stored level does not depend on the box having lost
    // the focus first. A typed 78 is stored as -78.
    wlan.roaming_level = -RoamingMagnitude(Item(kLevelId).Text());
  }

  void OnCommand(int id) override {
    // Ids outside the table, such as those of the power and band buttons, match nothing and leave
    // the level alone.
    for (const Preset& preset : kPresets) {
      if (preset.id == id) ShowMagnitude(preset.magnitude);
    }
  }

  void OnNotice(const ui::Notice& notice) override {
    const bool left = notice.type == ui::Notice::kUnfocused;
    // ShowMagnitude writes the box through own_, and the same object is asked here whether a
    // change came from the user. Losing the focus counts even without a change.
    if (notice.id != kLevelId || !(left || own_.IsUsersChange(notice))) return;
    const std::u16string text = Item(kLevelId).Text();
    // A box emptied during typing stays empty, so that the user can delete 78 and type 65; just
    // the preset marks go. Once the focus leaves, the empty text goes to RoamingMagnitude like any
    // other and the result fills the box.
    if (text.empty() && !left) return CheckPreset(std::nullopt);
    ShowMagnitude(RoamingMagnitude(text));
  }

  void ShowMagnitude(int magnitude) {
    const std::u16string text = os::DecimalText(magnitude);
    own_.Put(Item<ui::Edit>(kLevelId), {text, text.size()});
    CheckPreset(magnitude);
  }

  void CheckPreset(std::optional<int> magnitude) const {
    // Each button is set or cleared by comparison, so 78 marks the standard preset, 80 marks none,
    // and nullopt equals no number and clears all three.
    for (const Preset& preset : kPresets) Check(preset.id, preset.magnitude == magnitude);
  }
};

}  // namespace

std::unique_ptr<CSettingsPage> MakeWlanPage(Setup& setup) { return std::make_unique<CPage1>(setup); }

}  // namespace netcfg

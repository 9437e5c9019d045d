// The scan channels, the time for each, and the two figures that damp roaming.
#include <algorithm>

#include "netcfg/wifisetup/dialogs.h"
#include "netcfg/wifisetup/layout.h"
#include "platform/base/text.h"

namespace netcfg {
namespace {

// Lets the user edit the scan channels and the numeric scan and roaming values of the given
// settings. Two tables, one of channel boxes and one of number entries, drive both the
// compile-time layout and the loops that fill and read the controls. While the dialog runs, the
// controls hold the state; the settings are written in OnOk, once at least one channel is ticked.
// Channel sets travel as bit masks, and existing_ holds the channels that can be chosen.
constexpr int kAllChannelsId = 1085;

struct ChannelBox {
  int id;
  std::u16string_view text;
};
// Indexed by channel minus one. The ids do not follow the channel order (channel 2 is 1079,
// channel 3 is 1077), so code has to go through Box instead of computing an id.
constexpr ChannelBox kChannelBoxes[kMostChannels] = {
    {1076, u"1"}, {1079, u"2"}, {1077, u"3"},  {1078, u"4"},  {1017, u"5"},  {1021, u"6"},  {1008, u"7"},
    {1011, u"8"}, {1013, u"9"}, {1080, u"10"}, {1081, u"11"}, {1082, u"12"}, {1083, u"13"}, {1084, u"14"},
};

// These three do not overlap each other.
constexpr ChannelMask kUsualChannels = ChannelBit(1) | ChannelBit(6) | ChannelBit(11);

// The member pointer lets one loop load, repair and store each entry without naming its field.
struct NumberEntry {
  int id;
  std::u16string_view label;
  std::u16string_view unit;
  NumberRange range;
  int WlanGroup::*field;
};
constexpr NumberEntry kNumberEntries[] = {
    {1074, u"チャンネルあたり最大スキャン時間:\n(20～1000s)", u"ms", kScanTime, &WlanGroup::scan_time},
    {1010, u"AvailableTime:\n(1～120s)", u"s", kAvailableTime, &WlanGroup::available_time},
    {1012, u"RssiSpan:\n(1～10dB)", u"dB", kRssiSpan, &WlanGroup::rssi_span},
};

constexpr ClientSizes kSizes{{238, 248}, {318, 190}};

constexpr auto kControls = [] {
  constexpr int kColumns = 5, kColumnWidth = 44;

  // The size must match what is placed below: one group, the channel boxes with ALL, three
  // controls for each number entry, and two buttons. With too few, constant evaluation fails; with
  // too many, blank controls remain at the end.
  std::array<ui::Control, 1 + kMostChannels + 1 + 3 * std::size(kNumberEntries) + 2> controls{};
  auto next = controls.begin();
  *next++ = Group({4, 1}, {86, 72}, u"スキャン・チャンネル設定");
  // Runs one place past the last channel so that ALL follows it in the grid. Channel 8 is place 7,
  // which gives row 1 and left = 10 + 2 * 44 = 98.
  for (int place = 0; place <= kMostChannels; ++place) {
    const ChannelBox box = place < kMostChannels ? kChannelBoxes[place] : ChannelBox{kAllChannelsId, u"ALL"};
    const int row = place / kColumns, left = 10 + place % kColumns * kColumnWidth;
    *next++ = On({22 + 20 * row, 17 + 17 * row}, left, left + kColumnWidth, ui::kCheckBox, box.id, box.text);
  }
  for (Line line{92, 76, 30}; const NumberEntry& entry : kNumberEntries) {
    const Line second{line.portrait_top + 15, line.landscape_top + 15, 20};
    *next++ = Label(line, 4, 234, entry.label);
    *next++ = On(second, 160, 208, ui::kEdit, entry.id, {}, ui::kDigitsOnly);
    *next++ = Label(second, 212, 234, entry.unit);
    line = {line.portrait_top + 40, line.landscape_top + 37, line.height};
  }
  *next++ = OkButton(kSizes);
  *next++ = CancelButton(kSizes);
  return controls;
}();

class CAdvancedDlg : public ui::Dialog {
 public:
  explicit CAdvancedDlg(WlanSettings& settings)
      : Dialog(DialogForm(u"高度な設定", kSizes, kControls)),
        wlan_(settings.wlan),
        existing_(ChannelsUpTo(settings.channel_count)) {}

 private:
  void OnInit() override {
    for (const NumberEntry& entry : kNumberEntries) {
      Item(entry.id).SetText(os::DecimalText(entry.range.Repair(wlan_.*entry.field)));
    }
    for (int channel = 1; channel <= kMostChannels; ++channel) Box(channel).Enable(existing_ & ChannelBit(channel));
    // Empty channel text counts as every existing channel. Otherwise stored channels that do not
    // exist are dropped: with 1 to 11 existing, a stored 1 and 13 tick only box 1.
    ShowChannels(wlan_.channels.empty() ? existing_ : ParseChannels(wlan_.channels) & existing_);
  }

  void OnCommand(int id) override {
    // Showing the ticked channels again changes no channel box, but brings ALL into line with
    // them.
    if (id != kAllChannelsId) return ShowChannels(CheckedChannels());
    // Clearing ALL falls back to 1, 6 and 11 instead of an empty set, which OnOk would refuse.
    ShowChannels(Item<ui::Button>(id).IsChecked() ? existing_ : kUsualChannels);
  }

  void OnNotice(const ui::Notice& notice) override {
    const auto entry = std::ranges::find(kNumberEntries, notice.id, &NumberEntry::id);
    if (entry != std::end(kNumberEntries) && notice.type == ui::Notice::kUnfocused) {
      // Shows on leaving the entry the same number that OnOk would store.
      Item(entry->id).SetText(os::DecimalText(NumberOf(*entry)));
    }
  }

  void OnOk() override {
    const ChannelMask channels = CheckedChannels();
    // Checked before anything is written, and left without End, so the dialog stays open and the
    // settings stay as they were.
    if (channels == 0) {
      return Warn(u"スキャン・チャンネルが設定されていません。一つ以上のチャンネルを選択して下さい。", kInvalidInput);
    }
    wlan_.channels = ChannelText(channels);
    for (const NumberEntry& entry : kNumberEntries) wlan_.*entry.field = NumberOf(entry);
    End(ui::kOk);
  }

  ui::Button Box(int channel) const { return Item<ui::Button>(kChannelBoxes[channel - 1].id); }

  void ShowChannels(ChannelMask channels) const {
    for (int channel = 1; channel <= kMostChannels; ++channel) Box(channel).SetChecked(channels & ChannelBit(channel));
    Item<ui::Button>(kAllChannelsId).SetChecked(channels == existing_);
  }

  ChannelMask CheckedChannels() const {
    ChannelMask channels = 0;
    for (int channel = 1; channel <= kMostChannels; ++channel) {
      if (Box(channel).IsChecked()) channels |= ChannelBit(channel);
    }
    return channels;
  }

  int NumberOf(const NumberEntry& entry) const {
    return entry.range.Repair(LeadingNumber(os::ToUtf8(Item(entry.id).Text())));
  }

  WlanGroup& wlan_;
  const ChannelMask existing_;
};

}  // namespace

void EditAdvancedSettings(WlanSettings& settings) { CAdvancedDlg(settings).Run(); }

}  // namespace netcfg

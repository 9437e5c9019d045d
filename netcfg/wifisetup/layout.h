// What the pages and dialogs have in common.
#pragma once

#include <string_view>

#include "netcfg/wifisetup/model/entry_rules.h"
#include "netcfg/wifisetup/model/network_form.h"
#include "platform/ui/ui.h"

namespace netcfg {

inline constexpr std::u16string_view kProgramName = u"WifiSetup";
inline constexpr std::u16string_view kInvalidInput = u"無効な入力";

// The hidden window that says that the program is running.
inline constexpr std::u16string_view kMarkerClass = u"STATIC";
inline constexpr std::u16string_view kMarkerTitle = u"WifiSetup-WifiSetup-WifiSetup";

struct ClientSizes {
  ui::Size portrait;
  ui::Size landscape;
};
inline constexpr ClientSizes kPageSizes{{240, 254}, {320, 174}};

// On the turned screen OK and Cancel move from below the other controls to their right. Those keep their columns, and
// their lines move closer together.
struct Line {
  int portrait_top;
  int landscape_top;
  int height = 16;
};

constexpr ui::Control On(Line line, int left, int right, ui::Kind kind, int id, std::u16string_view text = {},
                         ui::Style style = ui::kPlain) {
  return {kind,  id,
          text,  ui::At(left, line.portrait_top, right - left, line.height),
          style, ui::At(left, line.landscape_top, right - left, line.height)};
}

constexpr ui::Control Label(Line line, int left, int right, std::u16string_view text) {
  return On(line, left, right, ui::kLabel, ui::kNoId, text);
}

// A group box across the form, from the top of one line to the top of another.
constexpr ui::Control Group(Line top, Line bottom, std::u16string_view text, int id = ui::kNoId) {
  return {ui::kGroupBox, id,
          text,          {2, top.portrait_top, 236, bottom.portrait_top},
          ui::kPlain,    {2, top.landscape_top, 236, bottom.landscape_top}};
}

inline constexpr ui::Size kButtonSize{70, 20};
inline constexpr int kButtonMargin = kButtonSize.height / 2;

constexpr ui::Control CancelButton(ClientSizes form) {
  constexpr int kStep = kButtonSize.width + kButtonMargin;
  const int ok_left = (form.portrait.width - kButtonSize.width - kStep) / 2;
  const auto top = [](ui::Size client) { return client.height - kButtonMargin - kButtonSize.height; };
  return {ui::kButton,   ui::kCancel,
          u"キャンセル", ui::At({ok_left + kStep, top(form.portrait)}, kButtonSize),
          ui::kPlain,    ui::At({form.landscape.width - kStep, top(form.landscape)}, kButtonSize)};
}

constexpr ui::Control OkButton(ClientSizes form) {
  const ui::Control cancel = CancelButton(form);
  return {ui::kButton,  ui::kOk,
          u"OK",        cancel.bounds.Offset(-kButtonSize.width - kButtonMargin, 0),
          ui::kDefault, cancel.landscape.Offset(0, -kButtonSize.height - kButtonSize.height / 4)};
}

constexpr ui::Form DialogForm(std::u16string_view title, ClientSizes sizes, std::span<const ui::Control> controls) {
  return {.title = title, .size = sizes.portrait, .landscape = sizes.landscape, .controls = controls};
}

void Warn(std::u16string_view text, std::u16string_view caption);

// A control that is hidden is disabled too.
void Offer(ui::Handle control, bool shown, bool enabled = true);

// Changes that a window makes to its own entries come back as notices, which must not count as the user's.
class OwnChanges {
 public:
  void SetText(ui::Handle entry, std::u16string_view text);
  void Put(ui::Edit entry, const EntryText& text);
  // Whether the notice tells of a text that the user has changed.
  bool IsUsersChange(const ui::Notice& notice) const { return !busy_ && notice.type == ui::Notice::kChanged; }

 private:
  bool busy_ = false;
};

inline std::u16string_view Shown(const Secret& secret) {
  return secret.masked ? kMask : secret.hidden ? std::u16string_view() : secret.text;
}

// What the entry of a secret holds after a change by the user, which ends its mask and replaces a hidden one.
EntryText TakeEntry(ui::Edit entry, Secret& secret);

}  // namespace netcfg

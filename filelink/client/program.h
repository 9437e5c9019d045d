// What the two client programs share around their session.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/ui.h"

namespace nexor {

// Exit codes other than a session's result.
inline constexpr uint32_t kExitRejectedLine = 0xF01;
inline constexpr uint32_t kExitUnusableLine = 0xF02;
inline constexpr uint32_t kExitCannotStart = 0xFFF;

// The main window's command that shows the transfer dialog.
inline constexpr int kStartCommand = 100;
inline constexpr int kCommandBarId = 1;

inline constexpr ui::Icon kLinkIcon{R"(
  ................
  ....b...........
  ...bBb....ggg...
  ..bBBBb...gGg...
  .bBBBBBb..gGg...
  bbbbBbbbb.gGg...
  ...bBb....gGg...
  ...bBb....gGg...
  ...bBb....gGg...
  ...bBb....gGg...
  ...bBb.ggggGgggg
  ...bBb..gGGGGGg.
  ...bBb...gGGGg..
  ...bbb....gGg...
  ...........g....
  ................)"};

inline constexpr ui::Form kMainForm{.class_name = u"UpDownWClass", .title = u"NXCE", .icon = kLinkIcon};

// Brings a running instance to the front; false if there is none.
bool YieldToRunningInstance(std::u16string_view class_name);

// The line in the system's code page. Nothing when it is too long or cannot be converted.
std::optional<std::string> ReadCommandLine(std::u16string_view line);

void ShowHelp(std::u16string_view viewer, std::u16string_view topic);

// The dialog that asks for a command line.
inline constexpr int kCommandLineId = 1001;

constexpr std::array<ui::Control, 4> CommandLineControls(std::u16string_view cancel, std::u16string_view version) {
  return {{{ui::kEdit, kCommandLineId, u"", {8, 10, 222, 30}},
           {ui::kButton, ui::kOk, u"OK", {30, 40, 110, 62}, ui::kDefault},
           {ui::kButton, ui::kCancel, cancel, {120, 40, 200, 62}},
           {ui::kLabel, ui::kNoId, version, {8, 70, 222, 86}, ui::kRightAligned}}};
}

constexpr ui::Form CommandLineForm(std::u16string_view title, std::span<const ui::Control> controls) {
  return {.title = title, .style = ui::kHelpButton, .size = {230, 92}, .controls = controls, .icon = kLinkIcon};
}

// Offers a line in that dialog's edit, selected.
void ProposeCommandLine(ui::Handle dialog, std::u16string_view proposal);
// The input panel is shown while the edit has the focus.
void FollowFocusWithInputPanel(const ui::Notice& notice);

}  // namespace nexor

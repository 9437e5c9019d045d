#include "filelink/client/program.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/kernel/process.h"

namespace nexor {

bool YieldToRunningInstance(std::u16string_view class_name) {
  const ui::Handle running = ui::FindWindow(class_name, kMainForm.title);
  if (running) running.BringToFront();
  return static_cast<bool>(running);
}

std::optional<std::string> ReadCommandLine(std::u16string_view line) {
  constexpr size_t kLongestLine = 255;
  std::string narrow = os::ToMultibyte(line);
  // A character that the code page lacks would turn into the wildcard "?".
  if (line.size() > kLongestLine || std::ranges::count(narrow, '?') != std::ranges::count(line, u'?'))
    return std::nullopt;
  return narrow;
}

void ShowHelp(std::u16string_view viewer, std::u16string_view topic) { os::Process::Start(viewer, topic).Ignore(); }

void ProposeCommandLine(ui::Handle dialog, std::u16string_view proposal) {
  constexpr int kLongestInput = 1024;
  const auto edit = dialog.Item<ui::Edit>(kCommandLineId);
  edit.SetLimit(kLongestInput);
  edit.SetText(proposal);
  edit.SetFocus();
  edit.SelectAll();
  ui::ShowInputPanel(true);
}

void FollowFocusWithInputPanel(const ui::Notice& notice) {
  if (notice.id != kCommandLineId) return;
  if (notice.type == ui::Notice::kFocused) ui::ShowInputPanel(true);
  if (notice.type == ui::Notice::kUnfocused) ui::ShowInputPanel(false);
}

}  // namespace nexor

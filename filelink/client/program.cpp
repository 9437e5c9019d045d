#include "filelink/client/program.h"

#include "filelink/engine/paths.h"
#include "platform/kernel/process.h"

namespace nexor {

bool YieldToRunningInstance(std::u16string_view class_name) {
  const ui::Handle running = ui::FindWindow(class_name, kMainForm.title);
  if (running) running.BringToFront();
  return static_cast<bool>(running);
}

std::optional<std::string> ReadCommandLine(std::u16string_view line) {
  constexpr size_t kLongestLine = 255;
  return line.size() <= kLongestLine ? ToAnsi(line) : std::nullopt;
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

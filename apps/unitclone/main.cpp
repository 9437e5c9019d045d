// UnitClone: copies one terminal's files, registry and databases to another, over infrared.
#include "apps/unitclone/main_window.h"
#include "platform/kernel/process.h"

uint32_t ProgramMain(std::u16string_view command_line) {
  using namespace unitclone;

  if (const ui::Handle running = MainWindow::FindRunning()) {
    running.BringToFront();
    return 0;
  }
  ui::InjectKey(ui::Key::kNone, /*down=*/false);

  const Request request = ParseCommandLine(command_line);
  MainWindow window(os::FolderOf(os::ProgramPath()), request.selection);
  // Without a window a job fails, since it cannot open its dialog.
  const bool opened = window.Open();
  if (request.job != Job::kNone) return static_cast<uint32_t>(window.RunUnattended(request.job));
  if (opened) ui::RunMessageLoop();
  return 0;
}

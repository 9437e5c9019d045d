#pragma once

#include "apps/unitclone/control_files.h"
#include "apps/unitclone/progress.h"
#include "apps/unitclone/selection.h"
#include "outside/formkit/formkit.h"

namespace unitclone {

// The selection and the two buttons. Jobs run on its thread.
class MainWindow : public FormKit {
 public:
  // That of another instance, or an empty handle.
  static ui::Handle FindRunning();

  MainWindow(os::Path program_folder, Selection selection) : paths_(program_folder), selection_(selection) {}

  bool Open();

  // A job of the command line: one attempt, and no questions.
  Outcome RunUnattended(Job job);

 private:
  bool OnCreate() override;
  void OnCommand(int id) override;
  void OnHelp() override;
  void OnClose() override;
  void OnDestroy() override;

  void ShowSelection() const;
  void RunForUser(Job job);
  Outcome Attempt(Job job, bool& registry_changed);
  int Ask(std::u16string_view text, ui::MessageBoxOptions options = {}) const;

  ControlPaths paths_;
  Selection selection_;
  bool job_running_ = false;  // a job takes messages, and none of them may start another or close the window
};

}  // namespace unitclone

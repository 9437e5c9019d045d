// NxceClone: the file-link client that copies one terminal's files to another.
#include "filelink/client/client_windows.h"
#include "filelink/nxceclone/command_file.h"
#include "filelink/nxceclone/create_replacing.h"
#include "outside/formkit/formkit.h"
#include "platform/kernel/process.h"

namespace nexor {
namespace {

constexpr std::u16string_view kHelpTopic = u"file:NxCE.htm#Main_Contents";
constexpr std::u16string_view kFrameClass = u"WCE_UpDownWClass";

constexpr std::u16string_view kStores[] = {u"\\Storage Card2", u"\\FlashDisk"};

// The two function members plug this program's own parts into the shared client: CreateReplacing
// makes the files that arrive, so running programs can be replaced, and RunCommandFile carries out
// a command file.
constexpr ClientBuild kCloneBuild{.engine = {.model = Model::kQL412,
                                             .has_folder_entries = true,
                                             .stores = kStores,
                                             .create_file = CreateReplacing,
                                             .evicts_desktop_sync = false},
                                  .banner = "NxceClone.EXE (for .NET) Version : 1.00",
                                  .record_file = u"\\Windows\\NxceClone.LOG",
                                  .run_command_file = RunCommandFile};

constexpr auto kInputControls = CommandLineControls(u"Cancel", u"Version 2.10");

using CCommandLineDlg = CommandLineDialog<CBaseDlg>;
using CTransferDlg = TransferDialog<CBaseDlg>;

class CMainWnd : public MainWindow<FormKit> {
 private:
  bool OnCreate() override { return CommandBar_CreateForBase(*this, kCommandBarId).AddAdornments(); }

  void RunTransferDialog(TransferView& view, WindowMode mode) override {
    const ui::Form form = TransferForm(u"NxceClone for Windows CE .NET", /*japanese=*/false, mode);
    CTransferDlg(form, view, *this, kHelpTopic).Run(*this);
  }
};

// InitInstance does all the work, from the window to the end of the run, and leaves the result in
// exit_code_. ExitInstance only reads it, so it has to be called afterwards.
class CCloneApp {
 public:
  // Runs the program to its end.
  void InitInstance(std::u16string line) {
    // Returning here keeps the exit code at kExitCannotStart. The second condition is tried only
    // if no running instance was found, so no second window appears.
    if (YieldToRunningInstance(kFrameClass) || !main_window_.CreateFrame(kMainForm)) return;
    // A command line or link defaults for this dialect make the question unnecessary.
    if (line.empty() && !HasLinkDefaults(kCloneDialect)) {
      // Cancel leaves the line empty, and the program goes on with that.
      CCommandLineDlg(CommandLineForm(u"Input Command Line", kInputControls), u"/Y={IrDA,,}", kHelpTopic, line)
          .Run(main_window_);
    }
    // Replaces the starting value, so from here on the exit code is that of the run.
    exit_code_ = main_window_.Run(line, kCloneDialect, kCloneBuild);
  }

  uint32_t ExitInstance() const { return exit_code_; }

 private:
  CMainWnd main_window_;
  // Starts as the failure code, so an early return needs no assignment of its own.
  uint32_t exit_code_ = kExitCannotStart;
};

}  // namespace
}  // namespace nexor

uint32_t ProgramMain(std::u16string_view command_line) {
  nexor::CCloneApp app;
  // The line is copied into a string because the dialog may write the user's entry into it.
  app.InitInstance(std::u16string(command_line));
  return app.ExitInstance();
}

// NXCE: runs the jobs of its command line over the file link, or serves the peer.
#include "directdsv.h"
#include "filelink/client/client_windows.h"
#include "platform/base/text.h"
#include "platform/kernel/process.h"
#include "platform/kernel/system.h"

namespace nexor {
namespace {

constexpr std::u16string_view kHelpTopic = u"file:NXCE.htm#Main_Contents";
constexpr std::u16string_view kVersion = u"Version 2.23.00";
constexpr auto kConnectionKey = os::CurrentUser(u"ControlPanel\\Comm");

constexpr int32_t kIndicatorOff = 0;
constexpr int32_t kTransferIndicator = 2;

constexpr std::u16string_view kJapaneseCards[] = {u"\\CFｶｰﾄﾞ", u"\\SDｶｰﾄﾞ"};
constexpr std::u16string_view kEnglishCards[] = {u"\\CF Card", u"\\SD Card"};

constexpr auto kJapaneseInputControls = CommandLineControls(u"キャンセル", kVersion);
constexpr auto kEnglishInputControls = CommandLineControls(u"Cancel", kVersion);

bool IsJapanese() { return os::SystemLanguage() == os::kJapanese; }

// Called as the transfer shows progress. An indicator that already shows something is left as it
// is; RunTransferDialog puts it out when the dialog ends.
void LightIndicator() {
  if (DSVGetIndicator() == kIndicatorOff) DSVSetIndicator(kTransferIndicator, 0, 0, 0);
}

ClientBuild NxceBuild() {
  // The model is fixed, whatever terminal the program runs on. Only the names of the storage cards
  // follow the system's language.
  return {.engine = {.model = Model::kQM047,
                     .stores = IsJapanese() ? kJapaneseCards : kEnglishCards,
                     .queries_irda_selector = false},
          .banner = "NXCE.EXE (.NET5.0) Version : 2.23.00",
          .record_file = u"\\Windows\\NXCE.LOG",
          .progress_shown = LightIndicator};
}

// Keeps the desktop-sync connection from taking the port when a cable is plugged in.
class AutoConnectPause {
 public:
  AutoConnectPause() { SetAutoConnect(0); }
  // A copy would write the old value back a second time, perhaps while another pause still needs
  // the 0.
  AutoConnectPause(const AutoConnectPause&) = delete;
  AutoConnectPause& operator=(const AutoConnectPause&) = delete;
  ~AutoConnectPause() { SetAutoConnect(before_); }

 private:
  static constexpr std::u16string_view kValue = u"AutoCnct";

  static uint32_t GetAutoConnect() { return os::ReadDword(kConnectionKey, kValue).value_or(0); }
  static void SetAutoConnect(uint32_t value) {
    // Without the key there is nothing to pause, and a failed write is ignored: the transfer goes
    // on either way.
    if (const auto key = os::RegistryKey::Open(kConnectionKey)) key->WriteDword(kValue, value).Ignore();
  }

  // Initialized before the constructor's body runs, so it reads the setting before the 0 is
  // written. A missing value counts as 0, and 0 is then what the destructor writes.
  const uint32_t before_ = GetAutoConnect();
};

bool UsbConnectionConfigured() {
  // Upper case makes the search ignore the case of the stored name. A missing value counts as
  // empty and so as not USB.
  return os::ToUpper(os::ReadString(kConnectionKey, u"Cnct").value_or({})).find(u"USB") != std::u16string::npos;
}

std::u16string ProposedLine() {
  // A stored command line wins over one built from a device name. With neither value stored and a
  // USB connection configured, the proposal is "/Y={USB,,}".
  if (auto stored = os::ReadString(kSettingsKey, u"CommandLine")) return *stored;
  return u"/Y={" + os::ReadString(kSettingsKey, u"DEVNM").value_or(UsbConnectionConfigured() ? u"USB" : u"IrDA") +
         u",,}";
}

// False when the user cancels.
bool AskForCommandLine(ui::Handle owner, std::u16string& line) {
  // Lasts until the function returns, so it covers the whole time that the dialog is open.
  const AutoConnectPause pause;
  const ui::Form form = IsJapanese() ? CommandLineForm(u"コマンドライン入力", kJapaneseInputControls)
                                     : CommandLineForm(u"Input Command Line", kEnglishInputControls);
  return CommandLineDialog<ui::Dialog>(form, ProposedLine(), kHelpTopic, line).Run(owner) == ui::kOk;
}

class HiddenMainWindow : public MainWindow<ui::Window> {
 private:
  bool OnCreate() override { return static_cast<bool>(Add({ui::kCommandBar, kCommandBarId})); }

  void RunTransferDialog(TransferView& view, WindowMode mode) override {
    const AutoConnectPause pause;
    // The answer from before the dialog also decides whether automatic power-off is enabled again
    // afterwards, so a hold that somebody else had taken stays in force.
    const bool holds_power_off = DSVAPOGet() == 0;
    if (holds_power_off) DSVAPODisable();
    TransferDialog<ui::Dialog>(TransferForm(u"NXCE for Windows CE", IsJapanese(), mode), view, *this, kHelpTopic)
        .Run(*this);
    if (holds_power_off) DSVAPOEnable();
    DSVSetIndicator(kIndicatorOff, 0, 0, 0);
  }
};

uint32_t Main(std::u16string line) {
  const ClientBuild build = NxceBuild();
  ui::Form form = kMainForm;
  form.style = ui::kHidden;
  HiddenMainWindow main_window;
  // The search for a running instance goes by window class, so it has to come before this program
  // creates its own window of that class.
  if (YieldToRunningInstance(form.class_name) || !main_window.Create(form)) return kExitCannotStart;
  // The user is asked only if neither the command line nor the link defaults say what to do.
  // Cancel ends the program with 0 before anything runs.
  if (line.empty() && !HasLinkDefaults(kNxceDialect) && !AskForCommandLine(main_window, line)) return 0;
  return main_window.Run(line, kNxceDialect, build);
}

}  // namespace
}  // namespace nexor

uint32_t ProgramMain(std::u16string_view command_line) { return nexor::Main(std::u16string(command_line)); }

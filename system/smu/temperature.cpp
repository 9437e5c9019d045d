#include "system/smu/temperature.h"

#include "platform/kernel/system.h"
#include "platform/ui/dialog.h"
#include "system/smu/interface.h"
#include "system/smu/temperature_watch.h"

namespace smu {
namespace {

constexpr uint32_t kDefaultThreshold = 433;
constexpr auto kTimeToRead = 10s;
constexpr size_t kLongestTitle = 15;
constexpr size_t kLongestText = 511;

std::u16string ReadText(const char16_t* name, size_t longest, const char16_t* fallback) {
  const os::Result<std::u16string> text = os::ReadString(kSettingsKey, name);
  return text && text->size() <= longest ? *text : fallback;
}

void AwaitUserInterface() {
  for (const std::u16string_view name : {os::kWindowManagerReadyEvent, os::kShellReadyEvent}) {
    if (const os::Result<os::Event> ready = os::Event::Open(name)) ready->Wait();
  }
}

// A message box on a thread of its own, so that the readings go on while it is open.
class Alert {
 public:
  Alert(const char16_t* setting, const char16_t* fallback, std::string_view failure)
      : thread_(
            StartThread("TemperatureBox", failure, [=, this] { Serve(ReadText(setting, kLongestText, fallback)); })) {}

  // Nothing happens while it is showing.
  void Show() const { wanted_.Set(); }

 private:
  void Serve(const std::u16string& text) const {
    const std::u16string title = ReadText(u"TemperatureWarnTitle", kLongestTitle, u"Warn");
    AwaitUserInterface();
    while (wanted_.Wait()) {
      ui::MessageBox(text, title, {.icon = ui::StockIcon::kWarning, .topmost = true});
      wanted_.Reset();
    }
  }

  const os::Event wanted_{os::ResetMode::kManual};
  const os::Thread thread_;
};

}  // namespace

void TemperatureGuard::Serve() {
  const TemperatureWatch::Thresholds thresholds{
      .warn = os::ReadDword(kSettingsKey, u"TemperatureThreshWarn").value_or(kDefaultThreshold),
      .off = os::ReadDword(kSettingsKey, u"TemperatureThreshOff").value_or(kDefaultThreshold)};
  const os::Result<os::Event> reading = os::Event::Create(u"smu.temperature", os::ResetMode::kAutomatic);
  if (!reading) return kLog.Error("[SMU] CreateEvent(Temperatutre) failed");

  const Alert warning(u"TemperatureWarnMsg", u"High Temperature Warn!", "CreateTemperatureWarnThread Failed");
  const Alert last_word(u"TemperatureOffMsg", u"High Temperature Off!", "CreateTemperatureOffMsgThread failed");
  os::SetThreadPriority(static_cast<int>(board_.settings().temperature_priority));

  TemperatureWatch watch(thresholds);
  while (reading->Wait()) {
    if (start_afresh_.exchange(false)) watch = TemperatureWatch(thresholds);
    const TemperatureWatch::Verdict verdict = watch.Add(reading->Data());
    if (verdict.warn) warning.Show();
    if (!verdict.switch_off) continue;

    kLog.Info("Temperature High");
    if (!watch.has_warned()) {
      last_word.Show();
      if (!os::Sleep(kTimeToRead)) return;
    }
    board_.SetCause(Cause::kTemperature);
    board_.SuspendHastily();
  }
}

}  // namespace smu

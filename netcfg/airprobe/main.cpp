// AirProbe.exe: the site survey. It lists the stations that the wireless card hears.
#include "netcfg/airprobe/list_window.h"
#include "netcfg/common/applet_key.h"
#include "outside/eeprom/reader.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/process.h"

namespace netcfg {
namespace {

constexpr uint32_t kWirelessFitted = 0x20;

bool HasWirelessCard() {
  uint32_t fittings = 0;
  return eeprom::LoadAndRead(eeprom::kFittings, os::MutableBytesOf(fittings)) && (fittings & kWirelessFitted);
}

void Survey() {
  if (!HasWirelessCard()) {
    ui::MessageBox(u"このアプリケーションは、この本体モデルでは、実行できません。", kSurveyTitle);
    return;
  }

  const ui::Handle running = ui::FindWindow(kSurveyFrameClass, kSurveyTitle);
  const os::Result<os::Mutex> instance = os::Mutex::Create(kSurveyFrameClass);
  if (running && instance && instance->already_existed()) {
    running.BringToFront();
    return;
  }

  SurveyListWnd window;
  if (window.Open()) ui::RunMessageLoop();
}

}  // namespace
}  // namespace netcfg

uint32_t ProgramMain(std::u16string_view /*command_line*/) {
  using namespace netcfg;
  Survey();
  if (const ui::Handle receiver = ui::FindWindow({}, kReceiverTitle)) {
    receiver.Post({ui::RegisterMessage(kSurveyEndMessage)});
  }
  return 0;
}

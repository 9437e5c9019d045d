/*
 * Brings AirProbe to the user and takes over the network picked there. A hidden window waits for
 * the first message to arrive; only the hand-over message leads on to reading the name and the
 * ad-hoc flag from the registry, and any other ends the search without a result. The call blocks
 * its thread for the whole time.
 */
#include "netcfg/wifisetup/ssid_search.h"

#include "netcfg/common/applet_key.h"
#include "netcfg/wifisetup/layout.h"
#include "platform/kernel/process.h"

namespace netcfg {
namespace {

constexpr auto kStartUpPause = 1000ms;
constexpr uint32_t kEndedByWifiSetup = 20;

class Receiver : public ui::Window {
 public:
  bool Open() {
    return Create({.class_name = u"STATIC", .title = kReceiverTitle, .style = ui::kHidden | ui::kDisabled});
  }

  // Nothing when the thread is cancelled first.
  std::optional<uint32_t> AwaitMessage() {
    ui::DispatchUntil([this] { return first_message_.has_value(); });
    return first_message_;
  }

 private:
  int32_t OnMessage(const ui::Message& message) override {
    // Later messages are dropped, so the outcome cannot change once the wait is over.
    if (!first_message_) first_message_ = message.number;
    return 0;
  }

  std::optional<uint32_t> first_message_;
};

}  // namespace

void SearchNetwork(const std::function<void(FoundNetwork)>& found) {
  const uint32_t hand_over = ui::RegisterMessage(kHandOverMessage);
  // The end message needs no handling of its own: as the first message that is not the hand-over, it ends the wait.
  ui::RegisterMessage(kSurveyEndMessage);
  Receiver receiver;
  if (!receiver.Open()) return;

  // Stays empty when AirProbe was already running, so that only a process started here is
  // terminated at the end.
  std::optional<os::Process> started;
  if (const ui::Handle running = ui::FindWindow(kSurveyFrameClass, kSurveyTitle)) {
    running.BringToFront();
  } else {
    os::Result<os::Process> survey = os::Process::Start(u"\\Windows\\AirProbe.exe");
    if (!survey || survey->ExitCode() != os::kStillRunning) return;
    started = std::move(*survey);
  }

  if (!os::Sleep(kStartUpPause) || receiver.AwaitMessage() != hand_over) return;
  const os::Result<std::u16string> ssid = os::ReadString(kAppletKey, kHandOverSsid);
  if (!ssid) return;

  // A missing ad-hoc value counts as no ad-hoc network.
  found({*ssid, os::ReadDword(kAppletKey, kHandOverAdhoc) == 1U});
  if (started) started->Terminate(kEndedByWifiSetup).Ignore();
  ui::FindWindow(kMarkerClass, kMarkerTitle).BringToFront();
}

}  // namespace netcfg

// The display's power, its controller, and the end of its frames.
#include "outside/processor/display.h"

#include "platform/devices/chained_handler.h"
#include "platform/kernel/timer.h"
#include "platform/ui/display.h"
#include "sharedregions.h"
#include "sim/board/board.h"
#include "sim/board/pins.h"
#include "sim/peripherals/power_switch.h"

namespace sim {
namespace {

using namespace processor::display;
using processor::gpio::kFramePin;

constexpr os::Duration kFramePeriod = 16667us;
constexpr uint32_t kBootDivisor = 15;

class Display final : public board::Model {
 public:
  explicit Display(std::string_view name) : Model(name) {
    AddVerb(
        {"status", "prints \"on\" or \"off\"", [this](const board::Arguments&) { return running() ? "on" : "off"; }});
    AddVerb({"frames on|off", "connects or cuts the line that marks the end of a frame",
             [this](const board::Arguments& arguments) {
               connected_ = arguments.Switch(0);
               AwaitFrameEnd();
               return "";
             }});
  }

  void Start() override {
    registers_.Set(kControl.offset, kRunning);
    registers_.Set(kDivisor.offset, kBootDivisor);
    registers_.Set(kDivisor2.offset, kDivisorSelect);
    registers_.Claim(kAddress, kSize);
    AddPowerSwitch(u"{EB91C7C9-8BF6-4a2d-9AB8-69724EED97D1}\\ddi", [this](bool on) { Switch(on); });
    // Only the frames that somebody waits for are simulated.
    Pins::Get().WatchRisingEdge(kFramePin, [this] { AwaitFrameEnd(); });
  }

  void Suspended() override { ui::SetDisplayLit(false); }
  void Resuming() override { ui::SetDisplayLit(running()); }

 private:
  bool running() const { return registers_.Get(kControl.offset) & kRunning; }

  void Switch(bool on) {
    if (on == running()) return;
    registers_.Modify(kControl.offset, kRunning, on ? kRunning : 0);
    Record(on ? "on" : "off");
    ui::SetDisplayLit(on);
  }

  void AwaitFrameEnd() { frame_end_.Start(kFramePeriod - os::Now().time_since_epoch() % kFramePeriod); }

  void EndFrame() const {
    if (!running() || !connected_) return;
    Pins& pins = Pins::Get();
    const bool detected = pins.Drive(kFramePin, true);
    pins.Drive(kFramePin, false);
    if (!detected) return;

    pins.DisableRisingEdge(kFramePin);
    Board::Get().Trace("frame end");
    if (!board::RunChainedHandler(kFrameInterrupt)) Board::Get().driver_page().Write(os::Register32{FrameEndWord}, 1);
  }

  RegisterBlock registers_{"display"};
  std::atomic<bool> connected_ = true;
  os::Timer frame_end_{[this] { EndFrame(); }};
};

const board::Registration<Display> kRegistration{"display", "the display's power and frames"};

}  // namespace
}  // namespace sim

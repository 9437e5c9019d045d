// The touch driver, which takes its mode from the shared page whenever it is told to.
#include "platform/kernel/thread.h"
#include "sharedregions.h"
#include "sim/board/board.h"

namespace sim {
namespace {

class Touch final : public board::Model {
 public:
  explicit Touch(std::string_view name) : Model(name) {
    AddVerb({"status", "prints \"on\" or \"off\"", [this](const board::Arguments&) { return on_ ? "on" : "off"; }});
  }

  void Start() override {
    mode_changed_ = *os::Event::Create(u"TchInterruptModeEvent", os::ResetMode::kAutomatic);
    thread_ = *os::Thread::Start("touch", [this] {
      while (mode_changed_.Wait()) {
        on_ = Board::Get().driver_page().Read(os::Register32{TouchModeWord}) == 0;
        Record(on_ ? "on" : "off");
      }
    });
  }

 private:
  std::atomic<bool> on_ = true;
  os::Event mode_changed_;
  os::Thread thread_;
};

const board::Registration<Touch> kRegistration{"touch", "the touch panel's driver"};

}  // namespace
}  // namespace sim

// The battery driver's temperature readings.
#include "platform/devices/board.h"
#include "platform/kernel/event.h"
#include "platform/posix/unit.h"

namespace sim {
namespace {

constexpr int kSettleMilliseconds = 10'000;

class Thermometer final : public board::Model {
 public:
  explicit Thermometer(std::string_view name) : Model(name) {
    AddVerb({"report READING", "announces one reading; the lower, the hotter", [](const board::Arguments& arguments) {
               const os::Result<os::Event> event = os::Event::Open(u"smu.temperature");
               if (!event) throw board::Refusal{"no driver watches the temperature"};
               event->SetData(static_cast<uint32_t>(arguments.Number(0)));
               event->Set();
               // The event holds one reading, so the next must not come before this one was taken.
               posix::AwaitQuiet(kSettleMilliseconds);
               return "";
             }});
  }
};

const board::Registration<Thermometer> kRegistration{"temperature", "the temperature sensor"};

}  // namespace
}  // namespace sim

// The battery driver's temperature readings.
#include "platform/devices/board.h"
#include "platform/kernel/event.h"

namespace sim {
namespace {

class Thermometer final : public board::Model {
 public:
  explicit Thermometer(std::string_view name) : Model(name) {
    AddVerb({"report READING", "announces one reading; the lower, the hotter", [](const board::Arguments& arguments) {
               const os::Result<os::Event> event = os::Event::Open(u"smu.temperature");
               if (!event) throw board::Refusal{"no driver watches the temperature"};
               event->SetData(static_cast<uint32_t>(arguments.Number(0)));
               event->Set();
               return "";
             }});
  }
};

const board::Registration<Thermometer> kRegistration{"temperature", "the temperature sensor"};

}  // namespace
}  // namespace sim

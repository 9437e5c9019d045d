// The role of the USB port, as UsbSense.dll tells it.
#include "outside/usbsense/port.h"
#include "platform/devices/board.h"

namespace sim {
namespace {

// A condition that holds is stored as a "yes" row, and one that does not as no row at all. With
// nothing stored the port is therefore a device port and the library is present.
std::string Set(std::string_view condition, bool holds) {
  using Row = posix::SurroundingsTable::Row;
  if (!usbsense::kPort.Set(condition, holds ? std::optional(Row{"yes"}) : std::nullopt)) {
    throw board::Refusal{"the setting cannot be stored"};
  }
  return {};
}

class Usb : public board::Model {
 public:
  explicit Usb(std::string_view name) : Model(name) {
    using enum board::Needs;
    AddVerb({"role device|host", "makes the port work towards a PC, or as the host of a LAN adapter or modem",
             [](const auto& words) {
               return Set(usbsense::kHost, words.Choice(0, {"device", "host"}) != 0);
             },
             kAnyUnit});
    // The stored condition is the absence of the library, hence the negation: "off" stores the row
    // and "on" removes it.
    AddVerb({"sense on|off", "gives the terminal UsbSense.dll, or takes it away",
             [](const auto& words) { return Set(usbsense::kLibraryRemoved, !words.Switch(0)); }, kAnyUnit});
  }
};

const board::Registration<Usb> kRegistration{"usb", "the role of the USB port"};

}  // namespace
}  // namespace sim

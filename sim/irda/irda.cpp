// Where the terminal's infrared window points.
#include <fmt/core.h>

#include "platform/devices/board.h"
#include "platform/net/infrared.h"

namespace sim {
namespace {

// Turns a status into a verb's answer: an empty text on success, a refusal otherwise. Both verbs
// that change the medium report a failure through it, in the same words.
std::string Require(os::Status status) {
  if (!status) throw board::Refusal{"the medium's folder cannot be written"};
  return {};
}

// The station exists for this one query and ends with it. The answer has three lines: the medium,
// then for example "in range" and "2 answering".
std::string Describe(const board::Arguments& /*arguments*/) {
  const os::IrdaStation terminal;
  return fmt::format("{}\n{} range\n{} answering", terminal.medium(), terminal.InRange() ? "in" : "out of",
                     terminal.Discover().size());
}

// No station is kept between verbs, since joining and turning go through static functions.
class Irda : public board::Model {
 public:
  explicit Irda(std::string_view name) : Model(name) {
    using enum board::Needs;
    AddVerb({"join DIR", "puts the terminal in range of the units that name the same host folder",
             [](const auto& words) { return Require(os::IrdaStation::Join(words.HostPath(0))); }, kAnyUnit});
    AddVerb({"range on|off", "turns the terminal towards the others, or away, which breaks a connection",
             [](const auto& words) { return Require(os::IrdaStation::SetInRange(words.Switch(0))); }, kAnyUnit});
    AddVerb({"status", "prints the medium, whether the terminal is in range, and how many devices answer it", Describe,
             kAnyUnit});
  }
};

const board::Registration<Irda> kIrda{"irda", "the infrared medium"};

}  // namespace
}  // namespace sim

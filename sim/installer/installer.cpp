// Faults of the cabinet installer, for trying out the programs that start it.
#include "outside/wceload/faults.h"
#include "platform/devices/board.h"

namespace sim {
namespace {

// An absent pattern takes the same way as a present one, and that is how a fault is ended. Success
// gives an empty text.
std::string SetFault(std::string_view fault, const std::optional<posix::SurroundingsTable::Row>& pattern) {
  if (!wceload::kFaults.Set(fault, pattern)) throw board::Refusal{"the fault cannot be stored"};
  return {};
}

// The model keeps no state of its own: the verbs change only the fault table.
class Installer : public board::Model {
 public:
  explicit Installer(std::string_view name) : Model(name) {
    using enum board::Needs;
    AddVerb({"fail PATTERN", "makes it exit with 3 for the package files whose name fits",
             [](const auto& words) { return SetFault(wceload::kFail, {{words.Text(0)}}); }, kAnyUnit});
    AddVerb({"hang PATTERN", "makes it wait for ever for the package files whose name fits",
             [](const auto& words) { return SetFault(wceload::kHang, {{words.Text(0)}}); }, kAnyUnit});
    AddVerb({"mend", "ends both faults",
             [](const auto&) {
               // This text can be dropped because it is empty whenever the call returns. If the
               // call throws instead, the hang fault stays as it was.
               SetFault(wceload::kFail, std::nullopt);
               return SetFault(wceload::kHang, std::nullopt);
             },
             kAnyUnit});
  }
};

const board::Registration<Installer> kInstaller{"installer", "the cabinet installer, wceload.exe"};

}  // namespace
}  // namespace sim

// The administrator who enrols the terminal: fills the user's personal certificate store.
#include <fmt/core.h>

#include "platform/base/text.h"
#include "platform/crypto/certificate_store.h"
#include "platform/devices/board.h"

namespace sim {
namespace {

// The hash is worked out only after the store has accepted the certificate, so a printed hash
// means that it was added.
std::string Enrol(const board::Arguments& arguments) {
  const os::Certificate certificate{os::ToWide(arguments.Text(0)), os::ToWide(arguments.Text(1)), arguments.Hex(2)};
  const auto store = os::CertificateStore::Open(os::kPersonalStore);
  // If the store did not open, its error takes the place of the result of adding, and the one
  // check below covers both steps.
  const os::Status added = store ? store->Add(certificate) : store.status();
  if (!added) throw board::Refusal{fmt::format("the certificate cannot be stored: {}", os::Describe(added.error()))};
  return os::ToHex(*certificate.Hash());
}

class Certificates : public board::Model {
 public:
  explicit Certificates(std::string_view name) : Model(name) {
    AddVerb({"add SUBJECT ISSUER HEX", "stores a certificate with these encoded bytes, and prints its hash", Enrol,
             board::Needs::kAnyUnit});
  }
};

// The class is local to this file, so this object is what links it to the rest of the program.
const board::Registration<Certificates> kCertificates{"certificates", "the user's personal certificate store"};

}  // namespace
}  // namespace sim

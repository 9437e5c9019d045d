/*
 * Carries requests to a running unit and turns a missing unit, a broken link or a refusal into a
 * ControlError. After an input it asks again and again how far the receiving program has come, and
 * returns once that program is done with it or sits quietly inside its handler.
 */
#include "platform/screen/driver/connection.h"

#include <fmt/core.h>

#include <thread>

#include "platform/base/text.h"
#include "platform/posix/unit.h"

namespace screen {
namespace {

using namespace ui::protocol;
using HostClock = std::chrono::steady_clock;

constexpr auto kInputPatience = 10s;
// How long other programs may stay busy once the one that got an input has done with it.
constexpr int kSettlePatienceMs = 2000;
constexpr int kLookIntervalMs = 100;

Link ConnectTo(const std::string& folder) {
  auto link = Link::Connect(folder);
  if (!link) throw posix::ControlError(fmt::format("the unit {} is not running", folder));
  return *std::move(link);
}

}  // namespace

Connection::Connection(const posix::UnitControl& unit, bool waits)
    : folder_(unit.folder()), waits_(waits), link_(ConnectTo(folder_)) {}

os::Buffer Connection::Exchange(os::Buffer request) {
  Link::Reply reply = link_.Exchange(std::move(request));
  if (link_.broken()) throw posix::ControlError("the unit has stopped");
  if (reply.error != os::Error::kNone)
    throw posix::ControlError(fmt::format("the screen refuses: {}", os::Describe(reply.error)));
  return std::move(reply.result);
}

void Connection::Settle() const { posix::AwaitQuiet(kSettlePatienceMs, folder_); }

void Connection::AwaitInput() {
  const auto give_up = HostClock::now() + kInputPatience;
  for (;;) {
    // Goes past Exchange, which would throw on a broken link; here that is a valid end of the
    // wait.
    const Link::Reply reply = link_.Exchange(EncodeRequest(kInputProgress));
    if (link_.broken()) return;  // the input has switched the unit off
    const auto progress = Decoder(reply.result).Read<InputProgress>();
    if (progress.stage == InputProgress::kHandled) return Settle();

    // A handler may wait for something other than the next message.
    const bool quiet = posix::AwaitQuiet(kLookIntervalMs, folder_).empty();
    // Taken, not finished, yet quiet: the handler is itself waiting, perhaps for the next input,
    // so holding out for kHandled could use up the whole patience.
    if (quiet && progress.stage == InputProgress::kTaken) return;
    if (HostClock::now() > give_up) {
      throw posix::ControlError(fmt::format("{} has not {} the input within {} s", os::ToUtf8(progress.program),
                                            progress.stage == InputProgress::kTaken ? "done with" : "taken",
                                            kInputPatience.count()));
    }
    // A busy unit has already held up the loop in AwaitQuiet. A quiet one may not, and the loop
    // would spin without this pause.
    if (quiet) std::this_thread::sleep_for(200us);
  }
}

}  // namespace screen

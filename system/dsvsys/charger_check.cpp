#include "system/dsvsys/charger_check.h"

#include <algorithm>
#include <atomic>

#include "directdsv.h"
#include "platform/devices/hardware.h"
#include "platform/kernel/thread.h"
#include "system/smu/registers.h"

namespace dsv {
namespace {

constexpr os::Milliseconds kPollPeriod = 200ms;
constexpr os::Milliseconds kLongestTimeout = 1h;

std::atomic<bool> stop_checking = false;
std::atomic<bool> charger_found = false;

void ChargerCheckThread(const os::Region& controller) {
  while (!stop_checking) {
    if (controller.Read(smu::controller::kStatus) & smu::controller::kInCradle) {
      charger_found = true;
      return;
    }
    if (!os::Sleep(kPollPeriod)) return;
  }
  os::Sleep(kPollPeriod);
}

os::Deadline DeadlineAfter(os::Milliseconds timeout) {
  return timeout > kLongestTimeout ? os::kForever : os::Deadline(std::max(timeout, kPollPeriod));
}

}  // namespace

int32_t CheckCharger(uint32_t timeout_ms) {
  const os::Region controller = os::Region::Map(smu::controller::kAddress, smu::controller::kSize).value_or({});
  if (!controller.mapped()) return DSV_CHARGER_ERROR;

  charger_found = false;
  stop_checking = false;
  const os::Result<os::Thread> thread = os::Thread::Start("ChargerCheck", [&] { ChargerCheckThread(controller); });
  if (!thread) return DSV_CHARGER_ERROR;

  const os::WaitResult ended = os::Wait(*thread, DeadlineAfter(os::Milliseconds(timeout_ms)));
  stop_checking = true;
  if (ended) return charger_found ? DSV_CHARGER_FOUND : DSV_CHARGER_NOT_FOUND;
  return ended.timed_out() ? DSV_CHARGER_NOT_FOUND : DSV_CHARGER_ERROR;
}

}  // namespace dsv

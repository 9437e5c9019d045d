/*
 * Packs each API call into a request, sends it to the stack's device and returns the reply. The
 * device is opened by the first call that needs it, then shared by later calls until CloseStack.
 */
#include "outside/rt_api/stack_link.h"

#include "platform/devices/device.h"
#include "platform/kernel/lock.h"

namespace rxbt {
namespace {

os::CriticalSection section;
std::optional<os::Device> stack;

const os::Device* OpenStack() {
  const os::Lock lock(section);
  if (!stack) {
    auto device = os::Device::Open(kStackDevice, os::Access::kReadWrite, os::Share::kReadWrite);
    // A failed open leaves the shared device empty, so the next call tries again.
    if (!device) return nullptr;
    stack = *std::move(device);
  }
  return &*stack;
}

}  // namespace

Reply Ask(std::string_view function, const Arguments& arguments) {
  Request request{.handle = arguments.handle, .values = arguments.values, .address = arguments.address};
  os::StoreText(request.function, function);
  // A text that StoreText refuses ends the call before any device is opened.
  if (!os::StoreText(request.text, arguments.text)) return {.result = kRxBadArgument};
  os::Loans loans;
  if (!arguments.payload.empty()) request.payload = loans.Lend(arguments.payload);

  const os::Device* device = OpenStack();
  Reply reply;
  if (!device || !device->Control(kCallCode, os::BytesOf(request), os::MutableBytesOf(reply), loans)) {
    return {.result = kRxNotRunning};
  }
  return reply;
}

void CloseStack() {
  const os::Lock lock(section);
  stack.reset();
}

}  // namespace rxbt

// Start and stop, and the thread that turns the stack's notices into this process's callbacks.
#include <map>

#include "outside/rt_api/rt_api.h"
#include "outside/rt_api/stack_link.h"
#include "platform/kernel/lock.h"
#include "platform/kernel/thread.h"
#include "platform/loader/library.h"

using rxbt::Ask;

namespace {

struct HeadsetCallback {
  int32_t headset;
  RxHeadsetCallback* function;
  void* context;
};

struct ObexService {
  int32_t handle;
  RxObexService record;
  RxObexCallback* callback;
};

struct Callbacks {
  RxStackCallback* stack = nullptr;
  std::map<uint32_t, HeadsetCallback> headset;  // by event
  std::optional<ObexService> obex;
};

// Guards `registered`, which both the callback thread and the callers of the library use.
os::CriticalSection section;
Callbacks registered;
os::Thread callback_thread;

// Dispatch works on this copy and calls out without the lock, so a callback may itself register or
// remove callbacks. Such changes count from the next notice.
Callbacks CurrentCallbacks() {
  const os::Lock lock(section);
  return registered;
}

void Dispatch(const rxbt::Reply& notice) {
  const Callbacks callbacks = CurrentCallbacks();
  // What `first` means depends on the kind: an event type for the stack, the event for a headset,
  // and for an object the value that goes to `serve`.
  const auto [kind, first, second] = notice.values;
  const auto& obex = callbacks.obex;
  switch (kind) {
    case rxbt::kStackNotice:
      if (callbacks.stack) {
        const RxStackEvent event{.type = first, .service = second, .device = notice.device};
        callbacks.stack(&event);
      }
      break;
    case rxbt::kHeadsetNotice:
      if (const auto found = callbacks.headset.find(first); found != callbacks.headset.end()) {
        found->second.function(found->second.headset, first, found->second.context);
      }
      break;
    case rxbt::kObexPeerNotice:
      if (obex && obex->callback) obex->callback(obex->handle, notice.device.name, 0, 0, kRxObexPeerConnected);
      break;
    case rxbt::kObjectNotice:
      if (obex) {
        // The stack is told whether the service took the object; any result but kRxOk counts as a
        // refusal.
        const bool stored = obex->record.serve(&obex->record, notice.device.name, first) == kRxOk;
        Ask(rxbt::kAnswerObject, {.values = {stored}});
      }
      break;
    default: break;
  }
}

void RunCallbacks() {
  // The first reply other than kRxOk ends the loop, and the thread with it.
  for (auto notice = Ask(rxbt::kNextNotice); notice.result == kRxOk; notice = Ask(rxbt::kNextNotice)) Dispatch(notice);
}

void StopCallbacks() {
  // Done before the lock is taken: the thread needs the same lock in CurrentCallbacks, so waiting
  // for it with the lock held could never end.
  callback_thread = {};
  const os::Lock lock(section);
  registered = {};
}

void Detach() {
  StopCallbacks();
  rxbt::CloseStack();
}

}  // namespace

const os::LibraryEntries os::kLibraryEntries{.detach = Detach};

int32_t rx_sdk_init() {
  // Each entry sends its own name as the request, so renaming one of these functions changes what
  // is asked of the stack.
  if (const int32_t result = Ask(__func__).result) return result;
  // A repeated start keeps the running thread, so there is never a second one taking notices.
  if (callback_thread.running()) return kRxOk;
  auto thread = os::Thread::Start("rt_api callbacks", RunCallbacks);
  if (!thread) {
    // Takes back the start that the stack has just accepted.
    rx_sdk_deinit();
    return kRxNotRunning;
  }
  callback_thread = *std::move(thread);
  return kRxOk;
}

int32_t rx_sdk_deinit() {
  StopCallbacks();
  return Ask(__func__).result;
}

int32_t rx_switch_bt_power_off() { return Ask(__func__).result; }

int32_t rx_register_stack_event(RxStackCallback* callback) {
  // The stack is asked first, and nothing is stored if it refuses. A null callback is accepted and
  // ends the calls, as Dispatch checks for it.
  if (const int32_t result = Ask(__func__).result) return result;
  const os::Lock lock(section);
  registered.stack = callback;
  return kRxOk;
}

int32_t rx_hs_set_callback(int32_t headset, uint32_t event, RxHeadsetCallback* callback, void* context) {
  if (!callback) return kRxBadArgument;
  if (const int32_t result = Ask(__func__, {.handle = headset}).result) return result;
  const os::Lock lock(section);
  // There is one callback for each event, so a later one replaces the earlier, even for another
  // headset.
  registered.headset[event] = {headset, callback, context};
  return kRxOk;
}

int32_t rx_hs_delete(int32_t headset) {
  if (const int32_t result = Ask(__func__, {.handle = headset}).result) return result;
  const os::Lock lock(section);
  registered.headset.clear();
  return kRxOk;
}

int32_t rx_obex_register_service(const RxObexService* service, int32_t* handle) {
  if (!service || !service->add_sdp || !service->serve || !service->delete_sdp) return kRxBadArgument;
  if (const int32_t result = rxbt::AskValue(__func__, handle, {.values = {service->kind, service->channel}})) {
    return result;
  }
  {
    // Stored before `add_sdp` makes the service known, so that a notice that follows at once finds
    // it. The lock ends with this block, because `add_sdp` is the caller's code.
    const os::Lock lock(section);
    registered.obex = {*handle, *service, nullptr};
  }
  const int32_t result = service->add_sdp(service);
  // Also runs `delete_sdp`, which must therefore cope with a record whose `add_sdp` failed.
  if (result != kRxOk) rx_obex_deregister_service(*handle);
  return result;
}

int32_t rx_obex_deregister_service(int32_t handle) {
  if (const int32_t result = Ask(__func__, {.handle = handle}).result) return result;
  std::optional<ObexService> service;
  {
    const os::Lock lock(section);
    // Taken out under the lock but used after it, so `delete_sdp` runs unlocked and no later call
    // finds the same service again.
    service.swap(registered.obex);
  }
  if (service) service->record.delete_sdp(&service->record);
  return kRxOk;
}

int32_t rx_obex_service_set_user_data(int32_t handle, RxObexCallback* callback) {
  if (const int32_t result = Ask(__func__, {.handle = handle}).result) return result;
  const os::Lock lock(section);
  if (registered.obex) registered.obex->callback = callback;
  return kRxOk;
}

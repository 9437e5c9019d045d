/*
 * Carries a process's requests to the functions of the stack. Opening the device adds a client and
 * closing it releases and removes that client. Each request is looked up by name, run with the
 * section held and answered with a record that contains the function's result.
 */
#include "sim/bluetooth/stack_device.h"

#include <algorithm>

#include "sim/bluetooth/functions.h"

namespace sim::bluetooth {
namespace {

class ClientSession : public os::StreamDevice::Session {
 public:
  explicit ClientSession(Stack& stack) : stack_(stack), client_(stack.clients.emplace(stack.clients.end())) {}

  // Release comes first because it may notify and wait, and it needs the client still in the list.
  ~ClientSession() override {
    const os::Lock lock(stack_.section);
    stack_.Release(*client_);
    stack_.clients.erase(client_);
  }

  int32_t Control(const os::ControlRequest& control) override {
    const auto request = control.Input<rxbt::Request>();
    const Function* function = request ? FindFunction(os::FieldText(request->function)) : nullptr;
    if (control.code() != rxbt::kCallCode || !function) return os::Refuse(os::Error::kInvalidParameter);

    const os::Lock lock(stack_.section);
    const auto object = client_->objects.find(request->handle);
    Call call{stack_, *client_, *request, os::BorrowBuffer(request->payload).value_or({}),
              object == client_->objects.end() ? nullptr : &object->second};
    const int32_t result = Serve(*function, call);
    call.out.result = result;
    // The return value tells only whether the answer fitted. A function that fails still returns 1
    // here, with its error in the result field.
    return control.Answer(call.out) ? 1 : os::Refuse(os::Error::kInsufficientBuffer);
  }

 private:
  // A failure set for the function goes before the checks of radio and handle, so it shows
  // whatever the state. NextNotice is left out of the record but can be made to fail too.
  int32_t Serve(const Function& function, Call& call) const {
    if (function.name != rxbt::kNextNotice) stack_.model.Record(function.name);
    if (const auto failure = stack_.failures.find(function.name); failure != stack_.failures.end()) {
      return failure->second;
    }
    if (function.needs == Function::kRadio && !stack_.running()) return kRxNotRunning;
    if (function.handle != Object::kNone && (!call.object || call.object->kind != function.handle)) return kRxBadHandle;
    return function.serve(call);
  }

  Stack& stack_;
  // A list iterator stays valid while other clients come and go.
  const std::list<Client>::iterator client_;
};

}  // namespace

// The comparison is exact, and the tables are searched in order, so the first of two equal names
// would win. The pointer leads into a table, not to a copy.
const Function* FindFunction(std::string_view name) {
  for (const auto table : {RadioFunctions(), DiscoveryFunctions(), LinkFunctions()}) {
    if (const auto found = std::ranges::find(table, name, &Function::name); found != table.end()) return &*found;
  }
  return nullptr;
}

os::Result<std::unique_ptr<os::StreamDevice::Session>> StackDevice::Open(os::Access /*access*/, os::Share /*share*/) {
  // The session's constructor changes the list of clients and does not lock by itself.
  const os::Lock lock(stack_.section);
  return std::make_unique<ClientSession>(stack_);
}

}  // namespace sim::bluetooth

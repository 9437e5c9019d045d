// The stack's side of the kit's API functions.
#pragma once

#include <span>

#include "sim/bluetooth/stack.h"

namespace sim::bluetooth {

// One request, served with the stack's section held.
struct Call {
  Stack& stack;
  Client& client;
  const rxbt::Request& in;
  os::MutableBytes payload;
  Object* object;  // what the request's handle stands for
  rxbt::Reply out = {};

  Settings& settings() const { return stack.surroundings.settings; }
  std::u16string_view text() const { return os::FieldText(in.text); }

  int32_t PutOut(uint32_t value) {
    out.values[0] = value;
    return kRxOk;
  }
  int32_t Open(Object opened) {
    client.objects[++stack.last_handle] = std::move(opened);
    return PutOut(static_cast<uint32_t>(stack.last_handle));
  }
  int32_t Close() const {
    client.objects.erase(in.handle);
    return kRxOk;
  }
};

struct Function {
  enum Needs : uint8_t { kNothing, kRadio };

  std::string_view name;
  Needs needs;
  Object::Kind handle;  // that it takes
  int32_t (*serve)(Call& call);
};

// For a function whose work lies in the calling process.
inline int32_t Allow(Call& /*call*/) { return kRxOk; }
inline int32_t CloseHandle(Call& call) { return call.Close(); }

std::span<const Function> RadioFunctions();
std::span<const Function> DiscoveryFunctions();
std::span<const Function> LinkFunctions();

// Null for an unknown name.
const Function* FindFunction(std::string_view name);

}  // namespace sim::bluetooth

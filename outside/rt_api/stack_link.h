// This process's connection to the stack.
#pragma once

#include "outside/rt_api/protocol.h"

namespace rxbt {

struct Arguments {
  int32_t handle = 0;
  Values values = {};
  RxAddress address = {};
  std::u16string_view text = {};
  os::MutableBytes payload = {};
};

// Every API function asks the stack, even one that could do without, so that any of them can be made to fail.
Reply Ask(std::string_view function, const Arguments& arguments = {});

// For a function that puts out the reply's first value.
template <typename T>
int32_t AskValue(std::string_view function, T* value, const Arguments& arguments = {}) {
  if (!value) return kRxBadArgument;
  const Reply reply = Ask(function, arguments);
  if (reply.result == kRxOk) *value = static_cast<T>(reply.values[0]);
  return reply.result;
}

void CloseStack();

}  // namespace rxbt

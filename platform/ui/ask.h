// How the toolkit's calls reach the screen.
#pragma once

#include "platform/ui/link.h"

namespace ui {

// Sends a request on the calling thread's connection and dispatches what it caused. On failure it sets the last error.
std::optional<os::Buffer> Request(os::Buffer request);

// Gives a bool for a call without a result, and an optional for any other.
template <typename Result, typename... Arguments>
auto Ask(protocol::Call<Result(Arguments...)> call, const std::type_identity_t<Arguments>&... arguments) {
  const std::optional<os::Buffer> result = Request(protocol::EncodeRequest(call, arguments...));
  if constexpr (std::is_void_v<Result>) {
    return result.has_value();
  } else {
    return result ? std::optional<Result>(std::in_place, protocol::Decoder(*result).Read<Result>()) : std::nullopt;
  }
}

// For a call whose failure shows as an empty result.
template <typename Result, typename... Arguments>
Result AskOrEmpty(protocol::Call<Result(Arguments...)> call, const std::type_identity_t<Arguments>&... arguments) {
  return Ask(call, arguments...).value_or(Result{});
}

}  // namespace ui

// From a request's bytes to a typed handler, and from its result back to bytes.
#pragma once

#include <tuple>

#include "platform/screen/desktop.h"

namespace screen {

class CallTable {
 public:
  // Thrown for a request that the toolkit cannot have sent.
  struct Malformed {};

  explicit CallTable(Desktop& desktop) : desktop_(desktop) {}

  Desktop& desktop() const { return desktop_; }

  // The handler takes the client and the call's arguments. Texts, points, rectangles, colours, fonts and icons reach
  // it as Qt's types, and its result may be one of those.
  template <typename Result, typename... Arguments, typename Handler>
  void Serve(protocol::Call<Result(Arguments...)> call, Handler handler) {
    Add(call.number, [handler](Client& client, protocol::Decoder& decoder) {
      const std::tuple<Arguments...> arguments{decoder.Read<Arguments>()...};
      if (!decoder.ok()) throw Malformed{};
      const auto run = [&](const Arguments&... values) { return handler(client, Arriving(values)...); };
      if constexpr (std::is_void_v<Result>) {
        std::apply(run, arguments);
        return os::Buffer();
      } else {
        return protocol::Encoder()(Leaving<Result>(std::apply(run, arguments))).Take();
      }
    });
  }

  // For a call whose first argument names the node that has this member.
  template <typename Result, typename... Arguments, typename Target, typename Member>
  void Forward(protocol::Call<Result(Ref, Arguments...)> call, Member Target::*member) {
    Serve(call, [this, member](Client&, Ref ref, const auto&... values) {
      return (desktop_.Get<Target>(ref).*member)(values...);
    });
  }

  // Throws Refusal or Malformed.
  os::Buffer Run(Client& client, os::Bytes request) const {
    protocol::Decoder decoder(request);
    const auto found = handlers_.find(decoder.Read<uint16_t>());
    if (found == handlers_.end()) throw Malformed{};
    return found->second(client, decoder);
  }

 private:
  using Raw = std::function<os::Buffer(Client&, protocol::Decoder&)>;

  template <typename T>
  static decltype(auto) Arriving(const T& value) {
    if constexpr (requires { ToQt(value); }) {
      return ToQt(value);
    } else {
      return (value);
    }
  }

  template <typename Result, typename T>
  static Result Leaving(T value) {
    if constexpr (std::is_convertible_v<T, Result>) {
      return value;
    } else {
      return FromQt(value);
    }
  }

  void Add(uint16_t number, Raw handler) {
    [[maybe_unused]] const bool unique = handlers_.emplace(number, std::move(handler)).second;
    assert(unique);
  }

  Desktop& desktop_;
  std::map<uint16_t, Raw> handlers_;
};

}  // namespace screen

// The driver's connection to a unit's screen, for the length of one of its calls.
#pragma once

#include "platform/screen/driver.h"
#include "platform/ui/link.h"

namespace screen {

class Connection {
 public:
  Connection(const posix::UnitControl& unit, bool waits);

  template <typename Result, typename... Arguments>
  Result Ask(ui::protocol::Call<Result(Arguments...)> call, const std::type_identity_t<Arguments>&... arguments) {
    const os::Buffer result = Exchange(EncodeRequest(call, arguments...));
    if constexpr (!std::is_void_v<Result>) return ui::protocol::Decoder(result).Read<Result>();
  }

  // Gives an input and waits for the programs that it reaches.
  template <typename... Arguments>
  void Input(ui::protocol::Call<void(Arguments...)> call, const std::type_identity_t<Arguments>&... arguments) {
    Ask(ui::protocol::kWatchInput);
    Ask(call, arguments...);
    if (waits_) AwaitInput();
  }

  // Lets programs finish what they are doing, but does not insist: one may be at work for good.
  void Settle() const;

 private:
  os::Buffer Exchange(os::Buffer request);
  void AwaitInput();

  std::string folder_;
  bool waits_;
  ui::protocol::Link link_;
};

}  // namespace screen

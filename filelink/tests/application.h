// An application's side of the asynchronous API. It lives inside a process of the unit.
#pragma once

#include <utility>
#include <vector>

#include "nexortypes.h"
#include "platform/ui/loop.h"
#include "platform/ui/window.h"

namespace nexor {

class Application : public ui::Window {
 public:
  static constexpr uint32_t kMessage = ui::kUserMessage + 7;

  Application() { Create({.style = ui::kHidden}); }

  // The wParams up to and with the next that ends something.
  std::vector<uint32_t> Notices() {
    ui::DispatchUntil([this] {
      return !notices_.empty() && notices_.back() != NXR_MSG_BEGAN && notices_.back() != NXR_MSG_PROGRESS;
    });
    return std::exchange(notices_, {});
  }

  // How the request that a call has just made ends; the call's own result if it was refused.
  int32_t Await(int32_t result) { return result < 0 ? result : static_cast<int32_t>(Notices().back()); }

 private:
  int32_t OnMessage(const ui::Message& message) override {
    if (message.number == kMessage) notices_.push_back(message.wparam);
    return 0;
  }

  std::vector<uint32_t> notices_;
};

}  // namespace nexor

// The block, the events and the mutexes through which the keyboard driver takes requests.
#pragma once

#include <array>
#include <atomic>
#include <optional>
#include <vector>

#include "platform/base/scope_exit.h"
#include "platform/kernel/event.h"
#include "platform/kernel/mapping.h"
#include "platform/kernel/mutex.h"

namespace hwbridge {

using KeyDefinition = std::array<uint8_t, 64>;

struct KeyRelayInfo {
  using Word = std::atomic<uint32_t>;

  Word key_mode;
  Word key_lock;
  Word requested_key_mode;  // comes back as the mode that the driver has accepted
  Word enable_bits;
  Word requested_enable_bits;
  Word fn_buttons;
  Word input_change_flag;  // tells the two numeric input modes apart
  Word trigger_key_state;
  Word unused;
  Word default_key_found;
  Word default_key_mode;
  Word default_key_number;
  KeyDefinition default_key;
};
static_assert(sizeof(KeyRelayInfo) == 112);

class KeyRelay {
 public:
  enum class Request : uint8_t { kKeyMode, kEnableBits, kDefaultKey, kFnOperation };
  enum class Notice : uint8_t { kUserDefineKeyState, kAutoFixPageState };

  // Nothing when one of the objects cannot be made.
  static std::optional<KeyRelay> Create();

  KeyRelayInfo& info() const { return *reinterpret_cast<KeyRelayInfo*>(block_.bytes().data()); }

  // With that kind of request to itself: lets `ask` put the question, waits for the driver, and returns what `read`
  // makes of the answer. The result is 0 when `ask` returns false or a wait fails.
  template <typename Ask, typename Read>
  int32_t Exchange(Request request, Ask ask, Read read) const {
    const Channel& channel = channels_[static_cast<size_t>(request)];
    if (!channel.turn.Take()) return 0;
    const os::ScopeExit end_turn([&] { channel.turn.Release().Ignore(); });

    if (!ask(info())) return 0;
    // A caller that died while it waited has left its answer behind.
    channel.answered.Reset();
    channel.asked.Set();
    return channel.answered.Wait() ? read(info()) : 0;
  }

  // Tells the driver that a setting in the registry has changed.
  void Notify(Notice notice) const { notices_[static_cast<size_t>(notice)].Set(); }

 private:
  struct Channel {
    os::Mutex turn;
    os::Event asked;
    os::Event answered;
  };

  explicit KeyRelay(os::Mapping block) : block_(std::move(block)) {}

  os::Mapping block_;
  std::vector<Channel> channels_;
  std::vector<os::Event> notices_;
};

}  // namespace hwbridge

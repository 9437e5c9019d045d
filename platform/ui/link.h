// One connection to the screen, from the asking side.
#pragma once

#include <deque>
#include <type_traits>

#include "platform/ui/wire.h"

namespace ui::protocol {

template <typename Result, typename... Arguments>
os::Buffer EncodeRequest(Call<Result(Arguments...)> call, const std::type_identity_t<Arguments>&... arguments) {
  return Encoder()(call.number, arguments...).Take();
}

class Link {
 public:
  struct Reply {
    os::Error error = os::Error::kNone;  // kNotReady: the screen has gone
    std::vector<Event> caused;
    os::Buffer result;
  };

  // kNotReady: the unit is not running.
  static os::Result<Link> Connect(const std::string& unit_folder);

  // The screen answers without waiting for anything, so the thread counts as busy meanwhile and cannot be cancelled.
  Reply Exchange(os::Buffer request);

  // The next event that the screen has pushed, without a wait.
  std::optional<Event> NextPushed();

  bool broken() const { return broken_; }
  operator os::Waitable() const { return channel_; }

 private:
  explicit Link(posix::Channel channel) : channel_(std::move(channel)) {}

  // Reads what has arrived, up to a reply.
  std::optional<Reply> Read();
  void Block(short poll_events) const;

  posix::Channel channel_;
  FrameSender sender_;
  FrameReceiver receiver_;
  std::deque<Event> pushed_;
  bool broken_ = false;
};

}  // namespace ui::protocol

// A thread of some program, as the screen knows it: its connection and its message queue.
#pragma once

#include <deque>
#include <set>

#include "platform/ui/wire.h"

namespace screen {

// Thrown by whatever serves a request that cannot be met; the caller gets the error.
struct Refusal {
  os::Error error;
};

enum class Cause : uint8_t { kProgram, kUser };

class Client {
 public:
  using Event = ui::protocol::Event;

  struct Queued {
    Event event;
    Cause cause;
  };

  explicit Client(posix::Channel channel) : channel_(std::move(channel)), process_(channel_.PeerProcessId()) {}

  // ---- The connection. Nothing here waits: what the thread does not read stays with the sender. ----

  int descriptor() const { return channel_.descriptor(); }
  os::Result<os::Buffer> NextRequest() { return receiver_.Next(channel_); }
  os::Status Flush() { return sender_.Flush(channel_); }

  // Between the two, what Tell is given goes back with the reply.
  void BeginRequest() { answering_ = true; }
  void Reply(os::Error error, os::Bytes result);
  void QueueFromHere() { answering_ = false; }

  // ---- The queue ----

  // False when the queue is full.
  bool Queue(Event event, Cause cause = Cause::kProgram);
  void Tell(Event event, Cause cause = Cause::kProgram);
  // Passes the queue.
  void Push(const Event& event);
  void WantPaint(ui::protocol::Ref node);

  std::optional<Queued> NextQueued();
  std::optional<ui::protocol::Ref> NextUnpainted();
  // Ends a request for the next message, and says whether the thread is to ask again.
  bool EndTake(bool got_one);

  // ---- How far the thread has come with the user's input ----

  void ForgetInput() { input_stage_ = ui::protocol::InputProgress::kHandled; }
  ui::protocol::InputProgress::Stage input_stage() const { return input_stage_; }

  uint32_t process() const { return process_; }

  std::u16string program;
  int wait_cursors = 0;

 private:
  static constexpr size_t kQueueLimit = 10'000;

  void Ring();

  posix::Channel channel_;
  uint32_t process_;
  ui::protocol::FrameSender sender_;
  ui::protocol::FrameReceiver receiver_;

  bool answering_ = false;
  std::vector<Event> caused_;
  std::deque<Queued> queue_;
  std::set<ui::protocol::Ref> unpainted_;
  bool rung_ = false;  // the thread knows that it must ask

  ui::protocol::InputProgress::Stage input_stage_ = ui::protocol::InputProgress::kHandled;
  size_t up_to_last_input_ = 0;  // queued events
};

}  // namespace screen

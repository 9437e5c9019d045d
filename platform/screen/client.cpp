#include "platform/screen/client.h"

#include <utility>

namespace screen {

using namespace ui::protocol;

void Client::Reply(os::Error error, os::Bytes result) {
  answering_ = false;
  Encoder frame;
  frame(FrameType::kReply, error, std::exchange(caused_, {})).Append(result);
  sender_.Add(frame.Take());
}

bool Client::Queue(Event event, Cause cause) {
  if (queue_.size() >= kQueueLimit) return false;
  queue_.push_back({std::move(event), cause});
  if (cause == Cause::kUser) {
    input_stage_ = InputProgress::kWaiting;
    up_to_last_input_ = queue_.size();
  }
  Ring();
  return true;
}

void Client::Tell(Event event, Cause cause) {
  if (answering_) {
    caused_.push_back(std::move(event));
  } else {
    Queue(std::move(event), cause);
  }
}

void Client::Push(const Event& event) { sender_.Add(Encoder()(FrameType::kPush, event).Take()); }

void Client::WantPaint(Ref node) {
  unpainted_.insert(node);
  Ring();
}

void Client::Ring() {
  if (!std::exchange(rung_, true)) Push({0, Signal::kMessagesWaiting});
}

std::optional<Client::Queued> Client::NextQueued() {
  if (queue_.empty()) return std::nullopt;
  Queued next = std::move(queue_.front());
  queue_.pop_front();
  if (input_stage_ == InputProgress::kWaiting && --up_to_last_input_ == 0) input_stage_ = InputProgress::kTaken;
  return next;
}

std::optional<Ref> Client::NextUnpainted() {
  if (unpainted_.empty()) return std::nullopt;
  return unpainted_.extract(unpainted_.begin()).value();
}

bool Client::EndTake(bool got_one) {
  // A thread that has taken an input comes back once more, which shows that it has done with it.
  if (!got_one) input_stage_ = InputProgress::kHandled;
  rung_ = !queue_.empty() || !unpainted_.empty() || input_stage_ != InputProgress::kHandled;
  return rung_;
}

}  // namespace screen

/*
 * Keeps commands in order and gives the card one at a time. Send() numbers and queues a command,
 * and DownloadNext() makes it current and starts its timer. Either TakeReply() or TimeOut() then
 * leads to Finish(), which runs the handler and calls Resume() for the next one. Power save shares
 * the card: its own outstanding command holds the queue back, and a dozing card is woken first.
 * Once the card is found to be gone, Flush() empties everything.
 */
#include "wlan/qm47bg/command_queue.h"

#include <algorithm>
#include <cstddef>

#include "wlan/qm47bg/adapter.h"
#include "wlan/qm47bg/replies.h"

namespace wlan {
namespace {

constexpr size_t kMostCommands = 128;

os::Duration TimeAllowedFor(Code code) {
  return code == Code::kScan || code == Code::kAssociate || code == Code::kAssociationResult ? 5000ms : 500ms;
}

}  // namespace

CommandQueue::CommandQueue(WlanAdapter& adapter)
    : adapter_(adapter), timer_(adapter.host.timers(), [this] { TimeOut(); }) {}

Status CommandQueue::Send(CmdNode command) {
  Status status = Status::kSuccess;
  // The current command counts too, so 127 waiting and one current are the limit. With power save
  // on, a full queue is also emptied, but the new command is still refused.
  if (waiting_.size() + busy() >= kMostCommands) {
    if (adapter_.power_save.on()) Flush();
    status = Status::kResources;
  } else if (!CardIsThere()) {
    status = Status::kAdapterRemoved;
  }
  if (status != Status::kSuccess) {
    command.ticket.Complete(status);
    return status;
  }

  Stamp(command.message);
  if (command.purpose == CmdNode::Purpose::kShutdown) command.message.Put16(offsetof(CmdHeader, result), 1);
  waiting_.push_back(std::move(command));
  DownloadNext();
  return Status::kSuccess;
}

// Gives kPending even when Send() refuses, because the ticket has then already completed the
// request with the reason.
Status CommandQueue::SendFor(ndis::Request& request, Message message, CmdNode::ReplyReader read_reply) {
  Send({.message = std::move(message), .ticket = {adapter_.host, request}, .read_reply = std::move(read_reply)});
  return Status::kPending;
}

void CommandQueue::Stamp(Message& message) { message.Put16(offsetof(CmdHeader, sequence), NextSequence()); }

// A card that dozes cannot be asked.
bool CommandQueue::CardIsThere() {
  if (adapter_.removed) return false;
  if (!adapter_.power_save.awake() || adapter_.card.FirmwareByte() == reg::kFirmwareRunning) return true;
  adapter_.removed = true;
  Flush();
  adapter_.transmitter.CleanUp();
  return false;
}

// Needs a command in waiting_, which both callers make sure of. One that cannot go out yet stays
// queued until Resume() tries again.
void CommandQueue::DownloadNext() {
  PowerSave& power_save = adapter_.power_save;
  if (power_save.dozing()) return power_save.RequestWake();
  if (busy() || finishing_ || power_save.command_outstanding()) return;

  current_ = std::move(waiting_.front());
  waiting_.pop_front();
  stray_reply_seen_ = false;
  last_download_was_scan_ = IsCurrent(Code::kScan);

  adapter_.card.MaskInterrupts();
  // A command that the card did not take times out.
  adapter_.card.DownloadCommand(current_->message.bytes());
  timer_.Start(TimeAllowedFor(current_->message.code()));
  adapter_.host.SendResourcesAvailable();
  adapter_.card.UnmaskInterrupts();
  power_save.FollowDisplay();
}

void CommandQueue::Resume() {
  if (waiting_.empty()) {
    if (!busy()) adapter_.power_save.EnterIfIdle();
  } else if (CardIsThere()) {
    DownloadNext();
  }
}

void CommandQueue::TakeReply() {
  const Message reply(adapter_.card.UploadReply());
  const uint16_t code = reply.header().code;
  PowerSave& power_save = adapter_.power_save;

  if (current_ && code == ReplyCodeFor(static_cast<Code>(current_->message.header().code))) {
    Finish(&reply);
  } else if (power_save.command_outstanding()) {
    if (code == ReplyCodeFor(Code::kPowerSave)) power_save.TakeReply(reply);
  } else if (current_) {
    // A reply to something else does not end the current command. It is remembered for TimeOut(),
    // which then looks for the reply to a shutdown.
    stray_reply_seen_ = (code & kReplyBit) != 0;
  } else if (!power_save.on()) {
    Flush();
  }
}

void CommandQueue::TimeOut() {
  if (!current_) return;
  ++time_outs_;
  Log("TIMEOUT({}),W\r\n", current_->message.header().code);
  // A reply whose interrupt never came is still announced here.
  const bool reply_waits = adapter_.card.Read(reg::kCardInterruptCause) & reg::kCommandReply;
  // The third time-out since the last TakeTimeOutCount(), with a reply still waiting, marks the
  // card as removed; Finish() below then flushes the queue.
  if (reply_waits && time_outs_ > kToleratedTimeOuts) {
    Log("Cmd Timer More than 2 timeout,E\r\n");
    adapter_.removed = true;
  }
  adapter_.card.UnmaskInterrupts();

  if ((stray_reply_seen_ || reply_waits) && current_->purpose == CmdNode::Purpose::kShutdown) {
    Log("NO INT COMMAND,E\r\n");
    if (reply_waits) adapter_.card.Write(reg::kCardInterruptCause, reg::kCommandReply);
    const Message reply(adapter_.card.UploadReply());
    if (reply.header().code == ReplyCodeFor(current_->message.code())) return Finish(&reply);
  }
  Finish(nullptr);
}

void CommandQueue::Finish(const Message* reply) {
  timer_.Stop();
  // Moved out before the handlers run, so busy() is already false for them. What they send is held
  // in the queue by finishing_ until Resume().
  CmdNode command = std::move(*current_);
  current_.reset();

  finishing_ = true;
  // A reply with an error result goes to HandleFailure() as a time-out does, but with the reply
  // instead of null.
  if (reply && reply->header().result == 0) {
    HandleReply(adapter_, command, *reply);
  } else {
    HandleFailure(adapter_, command, reply);
  }
  finishing_ = false;

  adapter_.host.SendResourcesAvailable();
  if (adapter_.removed) return Flush();
  // Power save goes first: if it leaves a command outstanding, Resume() downloads nothing from the
  // queue.
  adapter_.power_save.DownloadWaiting();
  Resume();
}

// Numbering starts again too, so the next command or frame gets 1.
void CommandQueue::Flush() {
  timer_.Stop();
  waiting_.clear();
  current_.reset();
  sequence_ = 0;
  last_download_was_scan_ = false;
  adapter_.power_save.FlushCommands();
  adapter_.scanner.Abandon();
  adapter_.association.Abandon();
}

// The current command has left waiting_ and is not counted; IsCurrent() tells about that one.
size_t CommandQueue::CountWaiting(Code code) const {
  return std::ranges::count(waiting_, code, [](const CmdNode& command) { return command.message.code(); });
}

}  // namespace wlan

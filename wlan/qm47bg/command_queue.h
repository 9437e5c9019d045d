// The commands on their way to the firmware, which works on one at a time.
#pragma once

#include <deque>
#include <functional>

#include "wlan/qm47bg/requests.h"

namespace wlan {

struct CmdNode {
  // Fills a pending request from the reply, and gives the status with which it completes.
  using ReplyReader = std::function<Status(const Message& reply, ndis::Request& request)>;

  enum class Purpose : uint8_t {
    kPlain,
    kLevelPoll,
    kScanPart,
    kLastScanPart,
    kPassThrough,
    kShutdown,  // its reply may come without an interrupt
  };

  Message message;
  Ticket ticket;
  Purpose purpose = Purpose::kPlain;
  ReplyReader read_reply;
};

class CommandQueue {
 public:
  static constexpr unsigned kToleratedTimeOuts = 2;  // between two hang checks

  explicit CommandQueue(WlanAdapter& adapter);

  // kResources: the queue is full. kAdapterRemoved: the card is gone. The ticket is completed with a refusal too.
  Status Send(CmdNode command);
  Status Send(Message message) { return Send(CmdNode{std::move(message)}); }
  // For a handler's `return`: the request is completed by the command's reply, or with the reason why none came.
  Status SendFor(ndis::Request& request, Message message, CmdNode::ReplyReader read_reply = {});

  // The card has a reply.
  void TakeReply();
  // Sends the next command if the card can take it; without one, lets power save have its turn.
  void Resume();
  // Drops every command, and fails what waits for one.
  void Flush();

  // Commands and frames are numbered by the same counter.
  uint16_t sequence() const { return sequence_; }
  uint16_t NextSequence() { return ++sequence_; }
  void Stamp(Message& message);

  bool busy() const { return current_.has_value(); }
  bool IsCurrent(Code code) const { return current_ && current_->message.code() == code; }
  size_t CountWaiting(Code code) const;
  bool last_download_was_scan() const { return last_download_was_scan_; }
  // Since the last call.
  unsigned TakeTimeOutCount() { return std::exchange(time_outs_, 0); }

 private:
  bool CardIsThere();
  void DownloadNext();
  void TimeOut();
  // Without a reply the command has timed out.
  void Finish(const Message* reply);

  WlanAdapter& adapter_;
  ndis::Timer timer_;
  std::deque<CmdNode> waiting_;
  std::optional<CmdNode> current_;
  bool stray_reply_seen_ = false;
  bool finishing_ = false;  // what a reply's handling sends waits until that is over
  bool last_download_was_scan_ = false;
  uint16_t sequence_ = 0;
  unsigned time_outs_ = 0;
};

}  // namespace wlan

// What the PC's user has set up, which the verbs and the conversation share.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/lock.h"
#include "sim/pc/line.h"

namespace sim::pc {

enum class Fault : uint8_t {
  kBadSum,       // of a block that the PC sends
  kWrongNumber,  // likewise
  kEnd,          // an end indication in place of the block, or after it has come
  kEarlyAnswer,  // to a file that is still coming
  kSilence,
  kDisconnect,
  kDeafOnce,   // the next identification request goes unheard
  kGarbledId,  // the answer to it has a wrong sum
};

class Desk {
 public:
  // The moment at which a session begins, in place of a block number.
  static constexpr uint32_t kAtStart = UINT32_MAX;
  static constexpr size_t kLongestFrame = 65000;

  using Command = std::vector<std::string>;

  void Queue(Command command) {
    const os::Lock lock(section_);
    commands_.push_back(std::move(command));
    queued_.Set();
  }
  std::optional<Command> TakeCommand() {
    const os::Lock lock(section_);
    if (commands_.empty()) return std::nullopt;
    Command command = std::move(commands_.front());
    commands_.pop_front();
    return command;
  }
  bool NextCommandIs(std::string_view name) {
    const os::Lock lock(section_);
    return !commands_.empty() && commands_.front().front() == name;
  }
  os::Waitable queued() const { return queued_; }

  // A fault strikes once, at the block of a file with that index, counted from 0.
  void Plan(Fault fault, uint32_t block) {
    const os::Lock lock(section_);
    fault_ = {fault, block};
  }
  bool Strikes(Fault fault, uint32_t block) {
    const os::Lock lock(section_);
    if (fault_ != std::pair(fault, block)) return false;
    fault_.reset();
    return true;
  }

  // The bytes of all the data blocks that have come.
  void KeepData(os::Bytes bytes) {
    const os::Lock lock(section_);
    data_.insert(data_.end(), bytes.begin(), bytes.end());
  }
  os::Buffer TakeData() {
    const os::Lock lock(section_);
    return std::exchange(data_, {});
  }

  // The settings of the PC's serial port.
  LineFormat line_format() const {
    const os::Lock lock(section_);
    return line_format_;
  }
  void SetLineFormat(const LineFormat& format) {
    const os::Lock lock(section_);
    line_format_ = format;
  }

  // The length of the file-data frames that the PC sends.
  std::atomic<size_t> frame_length = kLongestFrame;
  // The PC opens the conversation, as a terminal does, and the terminal waits for it.
  std::atomic<bool> calls = false;
  std::atomic<int64_t> clock_offset = 0;  // from the terminal's, in the steps of a file time
  FrameLog log;

 private:
  mutable os::CriticalSection section_;
  LineFormat line_format_;
  std::deque<Command> commands_;
  os::Event queued_;
  std::optional<std::pair<Fault, uint32_t>> fault_;
  os::Buffer data_;
};

}  // namespace sim::pc

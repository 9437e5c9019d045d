// What NetUI reports: the newest status, and a log that is kept from run to run.
#pragma once

#include <array>
#include <string>

#include "platform/kernel/lock.h"
#include "platform/kernel/message_queue.h"
#include "platform/kernel/thread.h"
#include "platform/ui/handle.h"

namespace netcfg {

// The newest 15 lines, in the form in which the registry has them.
class NetEventRing {
 public:
  // Empty if what is stored makes no sense.
  static NetEventRing Load();
  void Save() const;

  void Add(std::u16string_view line);
  // Oldest first, with CR LF between the lines.
  std::u16string Text() const;

 private:
  static constexpr int32_t kSlotCount = 15;
  static constexpr int32_t kNone = -1;
  using Slot = std::array<char16_t, 127>;

  std::array<Slot, kSlotCount> slots_{};
  int32_t newest_ = kNone;
  int32_t oldest_ = kNone;  // stays so while there is only one line
};

// Reads the events on a thread of its own, which never waits for a window: it posts to those that watch.
class NetEventLog {
 public:
  static constexpr uint32_t kChangedMessage = ui::kUserMessage;

  NetEventLog();
  // Saves the ring.
  ~NetEventLog();

  // Each replaces the window that watched before.
  void WatchStatus(ui::Handle window);
  void WatchLog(ui::Handle window);

  std::u16string Status();
  std::u16string LogText();

 private:
  void Take(os::Bytes event);

  os::CriticalSection section_;
  NetEventRing ring_ = NetEventRing::Load();
  std::u16string status_;
  ui::Handle status_window_;
  ui::Handle log_window_;
  const os::Result<os::MessageQueue> queue_;
  os::Thread reader_;
};

}  // namespace netcfg

#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/base/result.h"
#include "platform/kernel/wait.h"

namespace os {

// Owns a thread. It is signalled once the thread has ended. Destroying or replacing it cancels the thread and waits for
// its end, so declare it after the members that the thread uses.
class Thread {
 public:
  Thread() = default;
  Thread(Thread&&) noexcept = default;
  Thread& operator=(Thread&& other) noexcept;
  ~Thread();

  // The name is for debuggers. kNotEnoughMemory: the unit has no room for another thread.
  static Result<Thread> Start(std::string_view name, std::function<void()> body);

  // Ends the thread's present wait and all its later ones at once, as cancelled. The thread unwinds by itself, so a
  // loop reads `while (event.Wait())` or `while (os::Sleep(1s))`.
  void Cancel() const;

  // Waits for the end; false when it has not come in time. True at once without a thread.
  bool Join(Deadline deadline = kForever) const;

  // Lets the thread run on by itself.
  void Detach();

  bool running() const;
  operator Waitable() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

bool ThreadCancelled();

// For its lifetime the calling thread waits as if it had not been cancelled: for clean-up that must run to its end.
class CancelShield {
 public:
  CancelShield();
  CancelShield(const CancelShield&) = delete;
  CancelShield& operator=(const CancelShield&) = delete;
  ~CancelShield();
};

// The calling thread's priority, from 0 (most urgent) to 255. It is only stored: the host schedules as it likes.
inline constexpr int kNormalPriority = 251;
void SetThreadPriority(int priority);
int ThreadPriority();

}  // namespace os

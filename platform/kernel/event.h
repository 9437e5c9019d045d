#pragma once

#include <memory>
#include <string_view>

#include "platform/base/result.h"
#include "platform/kernel/handle.h"

namespace os {

enum class ResetMode : uint8_t {
  kAutomatic,  // releases one waiter and is reset by that
  kManual,     // stays set, for every waiter, until it is reset
};

// An event without a name lives in its process and costs no call to the kernel. A named one is shared by the unit's
// processes and goes when its last handle does. Any thread may use either.
class Event {
 public:
  explicit Event(ResetMode mode = ResetMode::kAutomatic, bool set = false);
  Event(Event&&) noexcept;
  Event& operator=(Event&&) noexcept;
  ~Event();

  // Opens the event of that name if there is one, which keeps its mode and state.
  static Result<Event> Create(std::u16string_view name, ResetMode mode, bool set = false);
  // kFileNotFound: there is none.
  static Result<Event> Open(std::u16string_view name);

  void Set() const;
  void Reset() const;
  // Releases those that a Set would release now, and leaves the event reset.
  void Pulse() const;

  // A word that travels with the event.
  uint32_t Data() const;
  void SetData(uint32_t data) const;

  WaitResult Wait(Deadline deadline = kForever) const { return os::Wait(*this, deadline); }
  operator Waitable() const;

  bool already_existed() const { return already_existed_; }

 private:
  Event(Handle handle, bool already_existed);

  std::unique_ptr<Signal> signal_;
  Handle handle_;
  bool already_existed_ = false;
};

}  // namespace os

#pragma once

#include <string_view>

#include "platform/base/result.h"
#include "platform/kernel/handle.h"

namespace os {

// A named lock between processes. A thread owns it, and may take it again; when that thread ends, the next one to take
// it is told that it was abandoned. Inside one process, use CriticalSection.
class Mutex {
 public:
  // Opens the mutex of that name if there is one, and then does not take it.
  static Result<Mutex> Create(std::u16string_view name, bool take = false);
  // kFileNotFound: there is none.
  static Result<Mutex> Open(std::u16string_view name);

  WaitResult Take(Deadline deadline = kForever) const { return Wait(*this, deadline); }
  // kNotOwner: the calling thread does not hold it.
  Status Release() const;

  operator Waitable() const { return handle_.waitable(); }
  bool already_existed() const { return already_existed_; }

 private:
  Mutex(Handle handle, bool already_existed) : handle_(std::move(handle)), already_existed_(already_existed) {}

  Handle handle_;
  bool already_existed_;
};

}  // namespace os

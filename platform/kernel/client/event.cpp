/*
 * Carries out each event in one of two ways, depending on how it was made. One built from a mode
 * alone holds a Signal inside this process, while one from Create or Open holds a handle, and its
 * methods become requests to the kernel. The methods look at signal_ first to choose between the
 * two.
 */
#include "platform/kernel/event.h"

#include "platform/kernel/client/call.h"
#include "platform/kernel/client/ordering.h"
#include "platform/kernel/client/signal.h"

namespace os {

using kernel::Ask;
using kernel::Call;

Event::Event(ResetMode mode, bool set) : signal_(std::make_unique<Signal>(mode, set)) {}
Event::Event(Handle handle, bool already_existed) : handle_(std::move(handle)), already_existed_(already_existed) {}
// The moves and the destructor are defaulted here, where Signal is a complete type, since
// unique_ptr needs that to delete one.
Event::Event(Event&&) noexcept = default;
Event& Event::operator=(Event&&) noexcept = default;
Event::~Event() = default;

Result<Event> Event::Create(std::u16string_view name, ResetMode mode, bool set) {
  const auto answer = Ask({.call = Call::kCreateEvent, .a = mode == ResetMode::kManual, .b = set}, TextBytes(name));
  if (!answer) return answer.error;
  kernel::NoteNewHandle(answer.a, kernel::ObjectKind::kEvent, name);
  return Event(Handle(answer.a), answer.b != 0);
}

Result<Event> Event::Open(std::u16string_view name) {
  const auto answer = Ask({Call::kOpenEvent}, TextBytes(name));
  if (!answer) return answer.error;
  kernel::NoteNewHandle(answer.a, kernel::ObjectKind::kEvent, name);
  return Event(Handle(answer.a), true);
}

void Event::Set() const {
  if (signal_) return signal_->Set();
  // Noted before the request, since a waiter may be released before Ask returns and must find the
  // order already recorded.
  kernel::NoteSignalling(handle_.number());
  Ask({Call::kSetEvent, handle_.number()});
}

void Event::Reset() const {
  if (signal_) return signal_->Reset();
  Ask({Call::kResetEvent, handle_.number()});
}

void Event::Pulse() const {
  if (signal_) return signal_->Pulse();
  kernel::NoteSignalling(handle_.number());
  Ask({Call::kPulseEvent, handle_.number()});
}

uint32_t Event::Data() const { return signal_ ? signal_->data.load() : Ask({Call::kGetEventData, handle_.number()}).a; }

void Event::SetData(uint32_t data) const {
  if (signal_) return signal_->data.store(data);
  Ask({Call::kSetEventData, handle_.number(), data});
}

Event::operator Waitable() const { return signal_ ? signal_->waitable() : handle_.waitable(); }

}  // namespace os

/*
 * Sends a thread's requests to the screen and turns the events that come back into handler calls.
 * Events arrive with the reply to a request, pushed over the connection, or fetched from the queue
 * with kTake; they all pass through Dispatch to a Deliver overload. Connection, timers and answers
 * belong to one thread, while a directory under a mutex tells the whole process which windows
 * exist and whose they are. Handlers may make requests and run loops of their own, so these calls
 * nest.
 */
#include "platform/ui/dispatcher.h"

#include <pthread.h>

#include <algorithm>

#include "platform/base/thread_order.h"
#include "platform/files/path.h"
#include "platform/kernel/process.h"
#include "platform/posix/unit.h"
#include "platform/ui/ask.h"

namespace ui {
namespace {

using protocol::Ref;
using protocol::Signal;

struct KnownWindow {
  Window* window = nullptr;
  Ref parent = 0;
  std::shared_ptr<TimerList> timers;  // also tells which thread owns it
};

struct Directory {
  std::mutex mutex;
  std::map<Ref, KnownWindow> windows;

  // Gives a copy, so that the lock is free again before a handler runs. An unknown window yields
  // null pointers.
  KnownWindow Find(Ref window) {
    const std::scoped_lock lock(mutex);
    const auto found = windows.find(window);
    return found == windows.end() ? KnownWindow{} : found->second;
  }
};

// Never destroyed: static windows and other threads may outlast it.
Directory& TheDirectory() {
  static Directory& directory = *new Directory;
  return directory;
}

// Unlike a thread_local object, a key's value lasts through exit(), in which libraries still destroy their windows.
pthread_key_t DispatcherKey() {
  static const pthread_key_t key = [] {
    pthread_key_t created;
    pthread_key_create(&created, [](void* dispatcher) { delete static_cast<Dispatcher*>(dispatcher); });
    return created;
  }();
  return key;
}

// The word that messages are waiting is not a message itself.
bool AnnouncesMessages(const protocol::Event& event) {
  const auto* signal = std::get_if<Signal>(&event.body);
  return signal && *signal == Signal::kMessagesWaiting;
}

}  // namespace

Dispatcher& Dispatcher::OfThisThread() {
  auto* dispatcher = static_cast<Dispatcher*>(pthread_getspecific(DispatcherKey()));
  if (!dispatcher) {
    dispatcher = new Dispatcher;
    pthread_setspecific(DispatcherKey(), dispatcher);
  }
  return *dispatcher;
}

Dispatcher::~Dispatcher() {
  const std::scoped_lock lock(TheDirectory().mutex);
  // The entries are removed, but the Window objects are left alone; from here on they count as
  // unknown.
  std::erase_if(TheDirectory().windows, [this](const auto& entry) { return entry.second.timers == timers_; });
}

bool Dispatcher::IsKnown(Handle window) { return TheDirectory().Find(window.Value()).window != nullptr; }

std::shared_ptr<TimerList> Dispatcher::TimersOf(Handle window) { return TheDirectory().Find(window.Value()).timers; }

void Dispatcher::Forget(Handle window) {
  // This must come before the lock: TimersOf takes the same mutex, which is not recursive, and
  // needs the entry that is erased below. The shared pointer keeps the list alive even if its
  // thread ends meanwhile.
  if (const auto timers = TimersOf(window)) timers->KillAll(window.Value());
  const std::scoped_lock lock(TheDirectory().mutex);
  TheDirectory().windows.erase(window.Value());
}

void Dispatcher::Adopt(Window& window, Handle parent) {
  const std::scoped_lock lock(TheDirectory().mutex);
  TheDirectory().windows[window.Value()] = {&window, parent.Value(), timers_};
}

Window* Dispatcher::Own(Ref window) const {
  const KnownWindow known = TheDirectory().Find(window);
  // An unknown window has null timers, which cannot equal this thread's list. A window of another
  // thread gives null too, so handlers run on the thread that adopted the window.
  return known.timers == timers_ ? known.window : nullptr;
}

// ---- Requests ----

bool Dispatcher::Connect() {
  const bool member = posix::IsMember();
  auto link = protocol::Link::Connect(posix::UnitFolder());
  if (!link) return false;
  link_.emplace(*std::move(link));
  if (member) {
    // Uses the link directly, since Request is what called Connect.
    link_->Exchange(EncodeRequest(protocol::kIntroduce, protocol::Text(os::FileNameOf(os::ProgramPath()))));
  } else {
    posix::OnUnitDeselected([] { OfThisThread().link_.reset(); });
  }
  return true;
}

std::optional<os::Buffer> Dispatcher::Request(os::Buffer request) {
  if ((!link_ || link_->broken()) && !Connect()) {
    os::SetLastError(os::Error::kNotReady);
    return std::nullopt;
  }
  protocol::Link::Reply reply = link_->Exchange(std::move(request));
  // The handlers run before the caller gets its result, and may make further requests. The last
  // error is set after them, so that theirs do not replace it.
  for (const protocol::Event& event : reply.caused) Dispatch(event);
  if (reply.error == os::Error::kNone) return std::move(reply.result);
  os::SetLastError(reply.error);
  return std::nullopt;
}

std::optional<os::Buffer> Request(os::Buffer request) { return Dispatcher::OfThisThread().Request(std::move(request)); }

int32_t Dispatcher::Send(Handle window, Message message) {
  // A window of this thread is called directly; waiting for an answer from itself would block the
  // thread.
  if (Window* own = Own(window.Value())) return Call(*own, message);
  os::NoteSending(os::Passage::kWindowMessage, window.Value());
  const std::optional<uint32_t> ticket = Ask(protocol::kSend, window.Value(), message);
  if (!ticket) return 0;
  // While it waits, the thread still handles pushed events, the answer among them, but leaves
  // queued messages and timers for later. A lost connection gives 0, which the caller cannot tell
  // from an answer of 0.
  while (!answers_.contains(*ticket)) {
    if (DispatchPushed()) continue;
    if (link_->broken() || !os::Wait(*link_)) return 0;
  }
  return answers_.extract(*ticket).mapped();
}

// ---- Loops ----

bool Dispatcher::DispatchPushed() {
  const std::optional<protocol::Event> event = link_ ? link_->NextPushed() : std::nullopt;
  if (event) Dispatch(*event);
  return event.has_value();
}

bool Dispatcher::DispatchOne() {
  if (const std::optional<protocol::Event> pushed = link_ ? link_->NextPushed() : std::nullopt) {
    Dispatch(*pushed);
    // The announcement is no work in itself, so the queue is looked at in the same call.
    if (!AnnouncesMessages(*pushed)) return true;
  }

  if (messages_waiting_) {
    const protocol::Taken taken = AskOrEmpty(protocol::kTake);
    // Stored before the dispatch: a handler may run a loop that changes the flag, and a later
    // assignment would overwrite that with old news.
    messages_waiting_ = taken.more;
    if (taken.event) {
      Dispatch(*taken.event);
      return true;
    }
    // Events pushed during the request go ahead of the timers.
    if (DispatchPushed()) return true;
  }

  const std::optional<TimerList::Key> timer = timers_->TakeDue();
  if (!timer) return false;
  // A timer whose window is gone is dropped, yet counts as dispatched, so the loop looks again
  // before it sleeps.
  if (Window* window = Own(timer->window)) window->OnTimer(timer->id);
  return true;
}

bool Dispatcher::DispatchUntil(const std::function<bool()>& done, os::Deadline deadline) {
  while (!done()) {
    // The quit code stays set until TakeQuit, so nested loops end one after another. PostQuit(0)
    // ends them as well, because the test is whether a code is present, not its value.
    if (quit_ || (link_ && link_->broken())) return false;
    const bool dispatched = DispatchOne();
    // Checked after each dispatch, so a steady stream of events cannot hold the loop past its
    // deadline. The last event may have met the condition, hence the second look.
    if (deadline.passed()) return done();
    if (dispatched) continue;
    const os::WaitResult woken = timers_->Wait(link_ ? os::Waitable(*link_) : os::Waitable{}, deadline);
    if (woken.outcome == os::WaitResult::Outcome::kCancelled) return false;
  }
  return true;
}

std::optional<int> Dispatcher::AwaitMenuChoice(uint32_t ticket) {
  // The choice arrives as an Answer, in the same map as the answers to Send. Quitting or a lost
  // connection gives no value.
  if (!DispatchUntil([&] { return answers_.contains(ticket); }, os::kForever)) return std::nullopt;
  return answers_.extract(ticket).mapped();
}

// ---- From events to handlers. A handler may destroy its window, so none is touched after a call. ----

void Dispatcher::Dispatch(const protocol::Event& event) {
  std::visit([&](const auto& body) { Deliver(event.window, body); }, event.body);
}

void Dispatcher::Deliver(Ref window, Signal signal) {
  // Set before the window is looked up, because the queue belongs to the thread and the flag must
  // hold even if the window is not its own.
  if (signal == Signal::kMessagesWaiting) messages_waiting_ = true;
  Window* target = Own(window);
  if (!target) return;
  switch (signal) {
    case Signal::kMessagesWaiting: break;
    case Signal::kActivated: return target->OnActivate(true);
    case Signal::kDeactivated: return target->OnActivate(false);
    case Signal::kFocus: return target->OnFocus();
    case Signal::kHelp: return target->OnHelp();
    case Signal::kSettingChange: return target->OnSettingChange();
    // Forgotten first, so that its timers are stopped and IsKnown is already false in OnDestroy,
    // which may delete the object.
    case Signal::kDestroyed: Forget(*target); return target->OnDestroy();
  }
}

void Dispatcher::Deliver(Ref window, const Message& message) {
  os::NoteReceived(os::Passage::kWindowMessage, window);
  if (filter_ && filter_(message)) return;
  // Looked up after the filter, which may have destroyed the window.
  if (Window* target = Own(window)) Call(*target, message);
}

void Dispatcher::Deliver(Ref window, const protocol::Sent& sent) {
  os::NoteReceived(os::Passage::kWindowMessage, window);
  Window* target = Own(window);
  // A window that is gone still gets an answer, 0, or the sender would go on waiting in Send.
  const int32_t result = target ? Call(*target, sent.message) : 0;
  os::NoteSending(os::Passage::kWindowAnswer, sent.ticket);
  Ask(protocol::kAnswer, {sent.ticket, result});
}

void Dispatcher::Deliver(Ref, const protocol::Answer& answer) {
  os::NoteReceived(os::Passage::kWindowAnswer, answer.ticket);
  answers_[answer.ticket] = answer.result;
}

void Dispatcher::Deliver(Ref window, const protocol::MenuOpening& opening) {
  // The handler runs before the menu is asked to drop, so its changes are made by then.
  if (Window* target = Own(window)) target->OnMenuOpening();
  Ask(protocol::kDropMenu, opening.bar, opening.index);
}

void Dispatcher::Deliver(Ref window, const KeyEvent& key) {
  // The key climbs from the window through its parents while they belong to this thread. For a
  // child in a frame the order is the child's OnKey, the child's accelerators, then the frame's
  // OnKey and accelerators, and last the screen's default.
  for (Ref next = window; Window* target = Own(next); next = TheDirectory().Find(next).parent) {
    // The second test catches a handler that destroyed its window; `target` may then be dangling,
    // and its accelerators must not be read.
    if (target->OnKey(key) || !Own(next)) return;
    const auto accelerator = std::ranges::find_if(target->accelerators_, [&](const Accelerator& candidate) {
      // Modifiers must match exactly, and releasing a key gives no command.
      return key.down && candidate.key == key.key && candidate.modifiers == key.modifiers;
    });
    if (accelerator != target->accelerators_.end()) return target->RouteCommand(accelerator->command);
  }
  if (key.down) Ask(protocol::kDefaultKey, key);
}

int32_t Dispatcher::Call(Window& window, const Message& message) {
  switch (message.number) {
    case kCloseMessage: window.OnClose(); return 0;
    // RouteCommand rather than OnCommand, so that a dialog can pick out kOk and kCancel.
    case kCommandMessage: window.RouteCommand(static_cast<int>(message.wparam)); return 0;
    default: return window.OnMessage(message);
  }
}

}  // namespace ui

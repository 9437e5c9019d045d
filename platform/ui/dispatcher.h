// A thread's side of the window system: its connection, its timers, and the way from an event to a handler.
#pragma once

#include <map>
#include <memory>

#include "platform/ui/link.h"
#include "platform/ui/loop.h"
#include "platform/ui/timer_list.h"

namespace ui {

class Dispatcher {
 public:
  // Made at first use. It goes with its thread, and the thread's windows with it.
  static Dispatcher& OfThisThread();

  // The windows of this process, from any thread. One is known from Adopt until it is destroyed.
  static bool IsKnown(Handle window);
  static std::shared_ptr<TimerList> TimersOf(Handle window);
  static void Forget(Handle window);

  Dispatcher() = default;
  Dispatcher(const Dispatcher&) = delete;
  Dispatcher& operator=(const Dispatcher&) = delete;
  ~Dispatcher();

  void Adopt(Window& window, Handle parent);

  std::optional<os::Buffer> Request(os::Buffer request);
  int32_t Send(Handle window, Message message);

  bool DispatchOne();
  bool DispatchUntil(const std::function<bool()>& done, os::Deadline deadline);
  MessageFilter ExchangeFilter(MessageFilter filter) { return std::exchange(filter_, std::move(filter)); }

  void PostQuit(int exit_code) { quit_ = exit_code; }
  int TakeQuit() { return std::exchange(quit_, std::nullopt).value_or(0); }

  // Dispatches until the menu with that ticket has closed.
  std::optional<int> AwaitMenuChoice(uint32_t ticket);

 private:
  bool Connect();
  Window* Own(protocol::Ref window) const;
  // Handles what has passed the queue; false if there was nothing.
  bool DispatchPushed();
  void Dispatch(const protocol::Event& event);

  void Deliver(protocol::Ref window, protocol::Signal signal);
  void Deliver(protocol::Ref window, const Message& message);
  void Deliver(protocol::Ref window, const protocol::Sent& sent);
  void Deliver(protocol::Ref window, const protocol::Answer& answer);
  void Deliver(protocol::Ref window, const protocol::MenuOpening& opening);
  void Deliver(protocol::Ref window, const KeyEvent& key);
  // Any event that only calls a handler of its window.
  template <typename Body>
  void Deliver(protocol::Ref window, const Body& body) {
    if (Window* target = Own(window)) Call(*target, body);
  }

  static int32_t Call(Window& window, const Message& message);
  static void Call(Window& window, const Notice& notice) { window.OnNotice(notice); }
  static void Call(Window& window, const StylusEvent& event) { window.OnStylus(event); }
  static void Call(Window& window, const protocol::HotKey& key) { window.OnHotKey(key.id, key.down); }
  static void Call(Window& window, const protocol::Resized& resized) { window.OnSize(resized.client); }
  static void Call(Window& window, const protocol::Paint& paint) { window.OnPaint(Canvas(window), paint.invalid); }
  static void Call(Window& window, const protocol::PaintButton& paint) {
    window.OnDrawButton(paint.id, Canvas(Handle(paint.button)), At({}, paint.size), paint.state);
  }

  std::optional<protocol::Link> link_;
  std::shared_ptr<TimerList> timers_ = std::make_shared<TimerList>();
  bool messages_waiting_ = false;
  std::map<uint32_t, int32_t> answers_;  // by ticket
  std::optional<int> quit_;
  MessageFilter filter_;
};

}  // namespace ui

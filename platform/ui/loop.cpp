#include "platform/ui/loop.h"

#include "platform/ui/dispatcher.h"

namespace ui {

int RunMessageLoop() {
  Dispatcher& dispatcher = Dispatcher::OfThisThread();
  dispatcher.DispatchUntil([] { return false; }, os::kForever);
  return dispatcher.TakeQuit();
}

int RunMessageLoop(MessageFilter filter) {
  Dispatcher& dispatcher = Dispatcher::OfThisThread();
  MessageFilter outer = dispatcher.ExchangeFilter(std::move(filter));
  const int exit_code = RunMessageLoop();
  dispatcher.ExchangeFilter(std::move(outer));
  return exit_code;
}

void PostQuit(int exit_code) { Dispatcher::OfThisThread().PostQuit(exit_code); }

bool DispatchUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const bool endless = timeout == std::chrono::milliseconds::max();
  return Dispatcher::OfThisThread().DispatchUntil(done, endless ? os::kForever : os::Deadline(timeout));
}

bool DispatchOne() { return Dispatcher::OfThisThread().DispatchOne(); }

void DispatchPending() {
  while (DispatchOne()) {
  }
}

}  // namespace ui

// Dispatching the calling thread's messages and timers. Loops may nest, and need no window.
#pragma once

#include <chrono>
#include <functional>

namespace ui {

struct Message;

// Dispatches until PostQuit, and returns its code. A cancelled thread leaves every loop as if it had posted 0.
int RunMessageLoop();
// The same, but `filter` sees each posted message first, and keeps it from its window by returning true.
using MessageFilter = std::function<bool(const Message&)>;
int RunMessageLoop(MessageFilter filter);

// Ends this thread's message loop, and on the way there every modal loop that runs inside it.
void PostQuit(int exit_code = 0);

// Dispatches until `done` holds, which is asked at the start and after every message.
// False if PostQuit or the time-out came first.
bool DispatchUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = std::chrono::milliseconds::max());

// Dispatches one waiting message; false if there is none. It never waits, and is cheap when nothing is there.
bool DispatchOne();

// Dispatches all waiting messages, to keep the windows alive during long work.
void DispatchPending();

}  // namespace ui

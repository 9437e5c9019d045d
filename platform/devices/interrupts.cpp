// The board's interrupt controller: the models' side and the drivers'.
#include <map>

#include "platform/devices/board.h"
#include "platform/devices/device_table.h"
#include "platform/devices/hardware.h"
#include "platform/kernel/lock.h"

namespace {

struct Line {
  const os::Event* event = nullptr;
  bool masked = false;
  bool level = false;
  bool edge = false;
};

struct Controller {
  os::CriticalSection section;
  std::map<uint32_t, Line> lines;
  std::map<uint32_t, std::function<void()>> done_watchers;  // unchanged once the drivers are loading
};

Controller& TheController() {
  static auto* controller = new Controller;
  return *controller;
}

// Makes a change to a line, and fires it if it then should.
template <typename Change>
void ChangeLine(uint32_t number, Change change) {
  Controller& controller = TheController();
  const os::Lock lock(controller.section);
  Line& line = controller.lines[number];
  change(line);
  if (!line.event || line.masked || !(line.level || line.edge)) return;
  line.edge = false;
  line.masked = true;
  line.event->Set();
}

}  // namespace

namespace board {

void SetInterruptLevel(uint32_t number, bool raised) {
  ChangeLine(number, [&](Line& line) { line.level = raised; });
}

void RaiseInterruptEdge(uint32_t number) {
  ChangeLine(number, [](Line& line) { line.edge = true; });
}

void WatchInterruptDone(uint32_t number, std::function<void()> done) {
  TheController().done_watchers[number] = std::move(done);
}

}  // namespace board

namespace os {

Result<Interrupt> Interrupt::Bind(uint32_t number, const Event& event) {
  if (!devices::InManager()) return Error::kNotSupported;
  bool was_free = false;
  ChangeLine(number, [&](Line& line) {
    was_free = !line.event;
    // An edge from before the binding is nobody's.
    if (was_free) line = {.event = &event, .level = line.level};
  });
  if (!was_free) return Error::kBusy;
  return Interrupt(number);
}

Interrupt::~Interrupt() {
  if (number_) ChangeLine(*number_, [](Line& line) { line.event = nullptr; });
}

void Interrupt::Done() const {
  if (!number_) return;
  ChangeLine(*number_, [](Line& line) { line.masked = false; });
  const auto& watchers = TheController().done_watchers;
  if (const auto watcher = watchers.find(*number_); watcher != watchers.end()) watcher->second();
}

}  // namespace os

// A booted unit with its screen, and windows that tell the test what their handlers hear.
#pragma once

#include <fmt/core.h>

#include <list>

#include "platform/base/text.h"
#include "platform/kernel/debug.h"
#include "platform/screen/driver.h"
#include "platform/testing/unit.h"
#include "platform/ui/ui.h"

namespace ui {

inline void PrintTo(Rect rect, std::ostream* out) {
  *out << fmt::format("({},{})-({},{})", rect.left, rect.top, rect.right, rect.bottom);
}
inline void PrintTo(Color color, std::ostream* out) { *out << fmt::format("#{:06X}", static_cast<uint32_t>(color)); }

}  // namespace ui

namespace test {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// From a program to the test, which reads it with Heard.
template <typename... Values>
void Say(fmt::format_string<Values...> format, Values&&... values) {
  os::DebugPrint("> {}\n", fmt::format(format, std::forward<Values>(values)...));
}

// Says its commands, messages and notices, but for those about the focus.
template <typename Base>
class Talking : public Base {
 public:
  using Base::Base;

 protected:
  void OnCommand(int id) override { Say("command {}", id); }

  int32_t OnMessage(const ui::Message& message) override {
    Say("message {} {} {}", message.number, message.wparam, message.lparam);
    return static_cast<int32_t>(message.wparam + message.lparam);
  }

  void OnNotice(const ui::Notice& notice) override {
    constexpr const char* kNames[] = {"",       "",          "changing",  "changed", "selected", "opened",  "held",
                                      "header", "expanding", "collapsed", "edit?",   "edited",   "unedited"};
    if (notice.type <= ui::Notice::kUnfocused) return;
    Say("{} {} {}{}", notice.id, kNames[notice.type], notice.item + notice.value,
        notice.type == ui::Notice::kLabelEdited ? " " + os::ToUtf8(notice.text) : "");
  }
};

class ScreenTest : public testing::Test {
 protected:
  ScreenTest() { unit_.BootWithClockStopped(); }

  // Starts a program, and returns when it waits.
  Process& Launch(const std::function<void()>& program) {
    Process& process = programs_.emplace_back(unit_.Start(program));
    unit_.Settle();
    return process;
  }

  // A program with one talking window. `prepare` runs once that shows.
  template <typename Window = Talking<ui::Window>>
  Process& LaunchWindow(
      const ui::Form& form, const std::type_identity_t<std::function<void(Window&)>>& prepare = [](Window&) {}) {
    return Launch([&] {
      Window window;
      ASSERT_TRUE(window.Create(form));
      prepare(window);
      ui::RunMessageLoop();
    });
  }

  // What has been said since the last call.
  std::vector<std::string> Heard() {
    unit_.Settle();
    const std::string log = unit_.Log();
    std::vector<std::string> said;
    for (const std::string_view line :
         os::Split(std::string_view(log).substr(std::exchange(heard_, log.size())), '\n')) {
      if (line.starts_with("> ")) said.emplace_back(line.substr(2));
    }
    return said;
  }

  // The test's own process may use any handle.
  template <typename Type = ui::Handle>
  Type Item(int id) const {
    return Type(screen_.Get(id).handle);
  }

  // Why the driver refuses.
  static std::string Refusal(const std::function<void()>& input) {
    try {
      input();
    } catch (const posix::ControlError& error) {
      return error.what();
    }
    return "no refusal";
  }

  Unit unit_;
  screen::Driver screen_{unit_};

 private:
  std::list<Process> programs_;
  size_t heard_ = 0;
};

}  // namespace test

// Looking at a unit's screen and working it.
#include <fmt/core.h>

#include "host/command.h"
#include "platform/base/text.h"
#include "platform/screen/driver.h"

namespace host {
namespace {

// A running unit's screen, once a program that has just been started has made its window.
struct Screen {
  explicit Screen(const Call& call) : unit(call.RunningUnit()) { driver.Settle(); }

  const screen::Driver* operator->() const { return &driver; }

  posix::UnitControl unit;
  screen::Driver driver{unit};
};

int Integer(const Call& call, size_t index) { return static_cast<int>(call.Number(index)); }

void Screenshot(const Call& call) { Screen(call)->SavePng(call.words[0]); }

void Windows(const Call& call) { fmt::print("{}", Screen(call)->DescribeAsText()); }

void Tap(const Call& call) {
  const ui::Point at{Integer(call, 0), Integer(call, 1)};
  call.flags.contains("--double") ? Screen(call)->DoubleTap(at) : Screen(call)->Tap(at);
}

screen::Target TargetOf(const Call& call) {
  if (call.words.size() > 1) return {Integer(call, 0), call.words[1]};
  return os::ParseNumber(call.words[0]) ? screen::Target(Integer(call, 0)) : screen::Target(call.words[0]);
}

void Click(const Call& call) {
  const Screen screen(call);
  if (call.flags.contains("--double")) return screen->DoubleClick(TargetOf(call));
  if (call.flags.contains("--hold")) return screen->Hold(TargetOf(call));
  screen->Click(TargetOf(call));
}

void Key(const Call& call) {
  const Screen screen(call);
  if (call.flags.contains("--down")) return screen->KeyDown(call.words[0]);
  if (call.flags.contains("--up")) return screen->KeyUp(call.words[0]);
  screen->Key(call.words[0]);
}

void Turn(const Call& call) {
  const std::string& word = call.words[0];
  if (word != "portrait" && word != "landscape") Fail(fmt::format("\"{}\" is neither portrait nor landscape", word));
  Screen(call)->Turn(word == "landscape" ? ui::Orientation::kLandscape : ui::Orientation::kPortrait);
}

const CommandTable kCommands{
    {"screenshot", "FILE.png", "Saves the screen as a picture", Screenshot},
    {"windows", "", "Prints the windows and their controls, with ids, texts and states", Windows},
    {"tap", "[--double] X Y", "Touches the screen", Tap},
    {"click", "[--double] [--hold] ID [TEXT]",
     "Taps a control or menu item, or the entry TEXT in it; ID may also be the text of what to tap", Click},
    {"key", "[--down] [--up] NAME",
     "Presses a key: A, 1, Enter, Esc, Tab, Left, F1, Ctrl+Q, 0x84; F21, F20 and F24 are the triggers", Key},
    {"type", "TEXT", "Types a text", [](const Call& call) { Screen(call)->Type(call.words[0]); }},
    {"turn", "portrait|landscape", "Turns the screen", Turn},
};

}  // namespace
}  // namespace host

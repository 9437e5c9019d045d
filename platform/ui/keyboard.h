// Keys and the clipboard.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// Virtual key codes. Digits and letters are their upper-case characters: Key{'1'}, Key{'Q'}.
enum class Key : uint8_t {
  kNone = 0,
  kBackspace = 0x08,
  kTab = 0x09,
  kEnter = 0x0D,
  kShift = 0x10,
  kControl = 0x11,
  kAlt = 0x12,
  kEscape = 0x1B,
  kSpace = 0x20,
  kPageUp = 0x21,
  kPageDown = 0x22,
  kEnd = 0x23,
  kHome = 0x24,
  kLeft = 0x25,
  kUp = 0x26,
  kRight = 0x27,
  kDown = 0x28,
  kDelete = 0x2E,
  kStart = 0x5B,
  kF1 = 0x70,
  kF2 = 0x71,
  kF4 = 0x73,
  kF20 = 0x83,  // the centre trigger
  kF21 = 0x84,  // the left trigger
  kF24 = 0x87,  // the right trigger
  kSlash = 0xBF,
};

struct Modifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
  friend constexpr bool operator==(Modifiers, Modifiers) = default;
};

struct KeyEvent {
  Key key = Key::kNone;
  bool down = true;
  bool repeat = false;  // the key was down already
  Modifiers modifiers = {};
  char16_t character = 0;  // what the key types, if anything
};

// A key that stands for a command.
struct Accelerator {
  Key key;
  Modifiers modifiers;
  int command;
};

// Whether the key is held at this moment, whatever messages are still waiting.
bool IsKeyDown(Key key);

// Presses or releases a key as the keyboard would. It goes to the holder of a hot key, else to the foreground window.
// A press counts as the user's activity, which is all that kNone does.
bool InjectKey(Key key, bool down);

// Types a text into the foreground window. CR and LF are Enter (once for the pair), and a tab is Tab.
bool InjectText(std::u16string_view text);

// The clipboard holds one text for the whole terminal. Ctrl+C, Ctrl+X and Ctrl+V reach it from any edit. A text that it
// does not take leaves the reason as the last error: kNotEnoughMemory when it has no room for the copy.
bool SetClipboardText(std::u16string_view text);
std::optional<std::u16string> ClipboardText();

}  // namespace ui

/*
 * Sends text to the foreground program as injected input, either character by character or as a
 * single paste. TypeText passes ASCII on to TypeCode, which finds the key and shift state for
 * Press, and injects the rest as text. PasteText uses the same Press for Control+V.
 */
#include "camera/snapreader/typing.h"

#include <algorithm>

#include "platform/ui/keyboard.h"

namespace reader {
namespace {

constexpr char16_t kLastAscii = 0x7F;

struct Stroke {
  char character;
  uint8_t key;
  bool shift;
};

// Where the terminal's keyboard has its signs.
constexpr Stroke kSigns[] = {
    {'!', '1', true},   {'"', '2', true},    {'#', '3', true},   {'$', '4', true},   {'%', '5', true},
    {'&', '6', true},   {'\'', '7', true},   {'(', '8', true},   {')', '9', true},   {'~', '0', true},
    {':', 0xDE, false}, {'*', 0xDE, true},   {';', 0xBA, false}, {'+', 0xBA, true},  {',', 0xBC, false},
    {'<', 0xBC, true},  {'-', 0xBD, false},  {'=', 0xBD, true},  {'.', 0xBE, false}, {'>', 0xBE, true},
    {'/', 0xBF, false}, {'?', 0xBF, true},   {'@', 0xC0, false}, {'`', 0xC0, true},  {'[', 0xDB, false},
    {'{', 0xDB, true},  {'\\', 0xDC, false}, {'|', 0xDC, true},  {']', 0xDD, false}, {'}', 0xDD, true},
    {'^', 0xBB, false}, {'_', 0xBB, true},
};

// 'a' becomes key 'A' without shift, 'A' the same key with shift, and '+' key 0xBA with shift.
// Codes found nowhere, such as digits or 13, are their own key without shift. Lower case must be
// converted, since 0x61 as a virtual key is the keypad's 1.
Stroke StrokeFor(uint8_t code) {
  const auto character = static_cast<char>(code);
  if (code >= 'a' && code <= 'z') return {character, static_cast<uint8_t>(code - 'a' + 'A'), false};
  const auto sign = std::ranges::find(kSigns, character, &Stroke::character);
  return sign != std::end(kSigns) ? *sign : Stroke{character, code, code >= 'A' && code <= 'Z'};
}

void Press(ui::Key key, std::optional<ui::Key> modifier) {
  if (modifier) ui::InjectKey(*modifier, true);
  ui::InjectKey(key, true);
  ui::InjectKey(key, false);
  if (modifier) ui::InjectKey(*modifier, false);
}

}  // namespace

void TypeText(std::u16string_view text) {
  for (const char16_t& character : text) {
    // The keyboard has no key for these, and their low byte would press some other.
    if (character > kLastAscii) {
      ui::InjectText({&character, 1});
    } else {
      TypeCode(static_cast<uint8_t>(character));
    }
  }
}

void TypeCode(uint8_t code) {
  // Zero injects nothing, not even the release of the start key.
  if (code == 0) return;
  // With the start key held, letters would be the shell's shortcuts.
  ui::InjectKey(ui::Key::kStart, false);
  const Stroke stroke = StrokeFor(code);
  Press(ui::Key{stroke.key}, stroke.shift ? std::optional(ui::Key::kShift) : std::nullopt);
}

bool PasteText(std::u16string_view text) {
  // Without this return, Control+V would paste whatever the clipboard held before.
  if (!ui::SetClipboardText(text)) return false;
  Press(ui::Key{'V'}, ui::Key::kControl);
  return true;
}

}  // namespace reader

// Putting text into the foreground program, as if it came from the keyboard.
#pragma once

#include <cstdint>
#include <string_view>

namespace reader {

void TypeText(std::u16string_view text);

// A code that is no printable ASCII character is the virtual key of that number: 13 is Enter.
void TypeCode(uint8_t code);

// The text stays on the clipboard. False when it cannot be put there, with the clipboard's reason as the last error.
[[nodiscard]] bool PasteText(std::u16string_view text);

}  // namespace reader

// The terminal's two kinds of text, wide (UTF-16) and multibyte (code page 932), and the UTF-8 of our sources and of
// fmt. Wide text is formatted as ToWide(fmt::format(...)).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"

namespace os {

// Malformed input becomes U+FFFD.
std::u16string ToWide(std::string_view utf8);
std::string ToUtf8(std::u16string_view wide);

// A malformed byte, or a character that the code page lacks, becomes "?".
std::u16string FromMultibyte(std::string_view multibyte);
std::string ToMultibyte(std::u16string_view wide);

// Whether a byte is the first of a double-byte character.
constexpr bool IsLeadByte(char c) {
  const auto byte = static_cast<uint8_t>(c);
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The longest start of `multibyte` that has at most `size` bytes and splits no character.
std::string_view CutMultibyte(std::string_view multibyte, size_t size);

// Letter case, as file and registry names know it: Latin, Greek, Cyrillic and full-width letters.
char16_t ToUpper(char16_t c);
std::u16string ToUpper(std::u16string_view text);
int CompareNoCase(std::u16string_view a, std::u16string_view b);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);
bool StartsWithNoCase(std::u16string_view text, std::u16string_view start);
bool EndsWithNoCase(std::u16string_view text, std::u16string_view end);

// For narrow text only the ASCII letters have a case.
std::string ToUpper(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);

// Without blanks, tabs and line ends at either end.
std::string_view Trim(std::string_view text);
std::u16string_view Trim(std::u16string_view text);

// The pieces between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::vector<std::u16string_view> Split(std::u16string_view text, char16_t separator);

// The words of a command line. Blanks and tabs separate them, except between double quotes, which are dropped.
std::vector<std::u16string> SplitCommandLine(std::u16string_view line);

// The text in a fixed field: up to its first NUL, or all of it.
std::string_view FieldText(std::span<const char> field);
std::u16string_view FieldText(std::span<const char16_t> field);

// Stores a text in a fixed field, cut so that its NUL fits, and zeroes the rest. False when it had to be cut.
bool StoreText(std::span<char> field, std::string_view text);
bool StoreText(std::span<char16_t> field, std::u16string_view text);

// Wide text from bytes that need not be aligned. An odd last byte is dropped.
std::u16string WideFromBytes(Bytes bytes);

// A whole text as a number, decimal with an optional "-" or hexadecimal after "0x"; nothing when it is anything else.
std::optional<int64_t> ParseNumber(std::string_view text);
// A number in decimal, with a "-" when it is negative: the text that a window or a document shows.
std::u16string DecimalText(int64_t number);

// Two upper-case digits for each byte, and back from digits in either case.
std::string ToHex(Bytes bytes, std::string_view separator = "");
std::optional<Buffer> FromHex(std::string_view digits);

}  // namespace os

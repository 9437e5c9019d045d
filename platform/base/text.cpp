/*
 * Does the letter case, trimming, splitting, fixed fields and number parsing for wide and narrow
 * text, with templates where both kinds work alike. Wide comparisons without case all rest on one
 * table through ToUpper and CompareNoCase, so a change to it changes which names count as equal.
 * Trim, Split and FieldText return views into the caller's text, which has to outlive them.
 */
#include "platform/base/text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace os {
namespace {

// A run of small letters whose capitals follow in the same order from first_upper on.
struct LowerCaseRange {
  char16_t first;
  char16_t last;
  char16_t first_upper;
};

// Sorted and without overlaps, because ToUpper stops at the first range that begins above its
// letter. The gaps leave out "÷", between "ö" and "ø", and the final sigma, between "ρ" and "σ",
// which have no capital at the same distance.
constexpr std::array kLowerCase{
    LowerCaseRange{u'a', u'z', u'A'},    LowerCaseRange{u'à', u'ö', u'À'}, LowerCaseRange{u'ø', u'þ', u'Ø'},
    LowerCaseRange{u'α', u'ρ', u'Α'},    LowerCaseRange{u'σ', u'ω', u'Σ'}, LowerCaseRange{u'а', u'я', u'А'},
    LowerCaseRange{u'ａ', u'ｚ', u'Ａ'},
};

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

template <typename View>
View TrimBlanks(View text) {
  const auto is_blank = [](auto c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

template <typename View>
std::vector<View> SplitAt(View text, typename View::value_type separator) {
  std::vector<View> pieces;
  // Each separator ends a piece, and the rest is added after the loop: "a,,b" gives "a", "" and
  // "b", and an empty text gives one empty piece.
  for (size_t end = text.find(separator); end != View::npos; end = text.find(separator)) {
    pieces.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  pieces.push_back(text);
  return pieces;
}

template <typename Char>
std::basic_string_view<Char> UpToNul(std::span<const Char> field) {
  return {field.begin(), std::ranges::find(field, Char{})};
}

template <typename Char>
bool StoreWithNul(std::span<Char> field, std::basic_string_view<Char> text) {
  // An empty field has no room for the NUL, and its size minus one would wrap around to a huge
  // number.
  if (field.empty()) return false;
  const size_t size = std::min(text.size(), field.size() - 1);
  // The fill starts right after the copied text and covers at least one unit, which is the NUL.
  // "abcd" in a field of four is stored as "abc" and a NUL.
  std::fill(std::copy_n(text.begin(), size, field.begin()), field.end(), Char{});
  return size == text.size();
}

template <typename Number>
std::optional<Number> ParseWhole(std::string_view text, int base) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
  // from_chars stops without an error at the first character that does not fit, so "1 " would pass
  // as 1 if the end were not compared. A number too large for the type is an error of its own.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace

char16_t ToUpper(char16_t c) {
  for (const auto& range : kLowerCase) {
    if (c < range.first) break;
    if (c <= range.last) return static_cast<char16_t>(c - range.first + range.first_upper);
  }
  return c;
}

std::u16string ToUpper(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) c = ToUpper(c);
  return upper;
}

int CompareNoCase(std::u16string_view a, std::u16string_view b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    // Both units are promoted to int before the subtraction, so the difference keeps its sign.
    if (const int difference = ToUpper(a[i]) - ToUpper(b[i]); difference != 0) return difference;
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  // Upper case is made unit for unit, so texts of different sizes cannot be equal.
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view start) {
  // substr gives fewer units when the text is shorter than `start`, and the sizes then differ.
  return EqualsNoCase(text.substr(0, start.size()), start);
}

bool EndsWithNoCase(std::u16string_view text, std::u16string_view end) {
  // The size is checked first, since the subtraction would wrap around for a text shorter than
  // `end`.
  return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

std::string ToUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, AsciiUpper, AsciiUpper);
}

std::string_view Trim(std::string_view text) { return TrimBlanks(text); }
std::u16string_view Trim(std::u16string_view text) { return TrimBlanks(text); }

std::vector<std::string_view> Split(std::string_view text, char separator) { return SplitAt(text, separator); }
std::vector<std::u16string_view> Split(std::u16string_view text, char16_t separator) {
  return SplitAt(text, separator);
}

std::vector<std::u16string> SplitCommandLine(std::u16string_view line) {
  std::vector<std::u16string> words;
  bool in_word = false;
  bool quoted = false;
  for (const char16_t c : line) {
    const bool separates = !quoted && (c == u' ' || c == u'\t');
    // A quote mark opens a word too, so "" gives an empty word. Quotes inside a word do not end
    // it: a" "b is the one word "a b". Without a closing quote the word runs to the end of the
    // line.
    if (!separates && !in_word) words.emplace_back();
    in_word = !separates;
    if (c == u'"') quoted = !quoted;
    if (in_word && c != u'"') words.back() += c;
  }
  return words;
}

std::string_view FieldText(std::span<const char> field) { return UpToNul(field); }
std::u16string_view FieldText(std::span<const char16_t> field) { return UpToNul(field); }

bool StoreText(std::span<char> field, std::string_view text) { return StoreWithNul(field, text); }
bool StoreText(std::span<char16_t> field, std::u16string_view text) { return StoreWithNul(field, text); }

std::u16string WideFromBytes(Bytes bytes) {
  std::u16string wide(bytes.size() / sizeof(char16_t), u'\0');
  CopyBytes({reinterpret_cast<uint8_t*>(wide.data()), wide.size() * sizeof(char16_t)}, bytes);
  return wide;
}

std::optional<int64_t> ParseNumber(std::string_view text) {
  // Read as unsigned so that all 64 bits can be given: sixteen F digits become -1. An unsigned
  // parse takes no minus sign, which refuses "0x-1".
  if (text.starts_with("0x") || text.starts_with("0X")) return ParseWhole<uint64_t>(text.substr(2), 16);
  return ParseWhole<int64_t>(text, 10);
}

std::u16string DecimalText(int64_t number) { return ToWide(std::to_string(number)); }

std::string ToHex(Bytes bytes, std::string_view separator) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string digits;
  for (const uint8_t byte : bytes) {
    if (!digits.empty()) digits += separator;
    digits += kDigits[byte >> 4];
    digits += kDigits[byte & 0xF];
  }
  return digits;
}

std::optional<Buffer> FromHex(std::string_view digits) {
  // With an odd count the last digit would be left alone and be read as a whole byte.
  if (digits.size() % 2 != 0) return std::nullopt;
  Buffer bytes;
  for (; !digits.empty(); digits.remove_prefix(2)) {
    const auto byte = ParseWhole<uint8_t>(digits.substr(0, 2), 16);
    if (!byte) return std::nullopt;
    bytes.push_back(*byte);
  }
  return bytes;
}

}  // namespace os

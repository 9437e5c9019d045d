// Conversions between the encodings of text.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/base/text.h"

namespace os {
namespace {

// One direction of conversion.
class Converter {
 public:
  Converter(const char* to, const char* from) : state_(iconv_open(to, from)) {
    if (state_ == reinterpret_cast<iconv_t>(-1)) std::abort();  // The C library always has these three encodings.
  }
  // A copy would close the same iconv state a second time.
  Converter(const Converter&) = delete;
  ~Converter() { iconv_close(state_); }

  template <typename To, typename From>
  std::basic_string<To> Convert(std::basic_string_view<From> text, std::basic_string_view<To> replacement) {
    // No unit grows to more than three: a UTF-16 unit takes at most three bytes in UTF-8, and so
    // does U+FFFD. The output therefore has room for the text and for a replacement of each unit.
    constexpr size_t kMostUnitsPerUnit = 3;
    std::basic_string<To> result(text.size() * kMostUnitsPerUnit, To{});
    auto* in = reinterpret_cast<char*>(const_cast<From*>(text.data()));
    auto* out = reinterpret_cast<char*>(result.data());
    size_t in_left = text.size() * sizeof(From);
    size_t out_left = result.size() * sizeof(To);
    // iconv stops in front of what it cannot convert, with all before it done and the pointers
    // moved on. The loop writes one replacement, steps over one unit and resumes, so "a\xFFz"
    // becomes "a", U+FFFD, "z".
    while (in_left > 0 && iconv(state_, &in, &in_left, &out, &out_left) == static_cast<size_t>(-1)) {
      const size_t replacement_size = replacement.size() * sizeof(To);
      out = std::copy_n(reinterpret_cast<const char*>(replacement.data()), replacement_size, out);
      out_left -= replacement_size;
      in += sizeof(From);
      in_left -= sizeof(From);
    }
    result.resize(result.size() - out_left / sizeof(To));
    return result;
  }

 private:
  iconv_t state_;
};

// Units below 0x80 mean the same in all three encodings, so such text is copied unit by unit and
// needs no converter. The cast matters where char is signed: 0x95 would be negative there and pass
// as ASCII.
template <typename Char>
bool IsAscii(std::basic_string_view<Char> text) {
  return std::ranges::all_of(text, [](Char c) { return static_cast<std::make_unsigned_t<Char>>(c) < 0x80; });
}

}  // namespace

std::u16string ToWide(std::string_view utf8) {
  if (IsAscii(utf8)) return {utf8.begin(), utf8.end()};
  return Converter("UTF-16LE", "UTF-8").Convert<char16_t>(utf8, u"\uFFFD");
}

std::string ToUtf8(std::u16string_view wide) {
  if (IsAscii(wide)) return {wide.begin(), wide.end()};
  return Converter("UTF-8", "UTF-16LE").Convert<char>(wide, "\uFFFD");
}

std::u16string FromMultibyte(std::string_view multibyte) {
  if (IsAscii(multibyte)) return {multibyte.begin(), multibyte.end()};
  return Converter("UTF-16LE", "CP932").Convert<char16_t>(multibyte, u"?");
}

std::string ToMultibyte(std::u16string_view wide) {
  if (IsAscii(wide)) return {wide.begin(), wide.end()};
  return Converter("CP932", "UTF-16LE").Convert<char>(wide, "?");
}

// Walks from the start because a second byte can look like a lead byte, so the bytes around the
// cut do not tell where a character begins. With "a\x95\x95\x95\x95" and a size of 4, the end
// moves to 1 and 3; the next would be 5, so three bytes stay.
std::string_view CutMultibyte(std::string_view multibyte, size_t size) {
  size_t end = 0;
  while (end < multibyte.size()) {
    const size_t next = std::min(end + (IsLeadByte(multibyte[end]) ? 2 : 1), multibyte.size());
    if (next > size) break;
    end = next;
  }
  return multibyte.substr(0, end);
}

}  // namespace os

// Reading the updater's XML documents. A format is a tree of CSwcElement, each of which knows the children that its
// element may have or where its text goes. The first thing that does not fit stops the reading.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/files/path.h"
#include "updater/common/text.h"

namespace updater {

// A record, or the message that says why there is none.
template <typename Record>
struct Parsed {
  std::optional<Record> record;
  std::u16string message;
};

// Names are compared in any letter case.
struct CSwcElement {
  std::u16string_view name;
  // A leaf has `store`, which gets the trimmed text unless that is empty, and returns false for a wrong one.
  std::function<bool(std::u16string_view text)> store;
  // A container has `children`. It is asked anew for each child, so the answer may depend on what has been read.
  std::function<std::vector<CSwcElement>()> children;

  std::function<void(std::u16string_view name, std::u16string_view value)> on_attribute;
  std::function<void()> on_start;
  std::function<void()> on_end;
  // While this holds, a child that is not allowed is only refused at its end tag.
  std::function<bool()> refuses_late;
};

CSwcElement Container(std::u16string_view name, std::vector<CSwcElement> children);
CSwcElement TextLeaf(std::u16string_view name, std::u16string& target);
CSwcElement UnusedLeaf(std::u16string_view name);

// `convert` gives the value for a text, or nothing when the text is wrong.
template <typename Value, typename Convert>
CSwcElement Leaf(std::u16string_view name, Value& target, Convert convert) {
  return {.name = name, .store = [&target, convert](std::u16string_view text) {
            const std::optional<Value> value = convert(text);
            if (value) target = *value;
            return value.has_value();
          }};
}

template <typename Value, size_t kCount>
CSwcElement KeywordLeaf(std::u16string_view name, Value& target, const Keyword<Value> (&keywords)[kCount]) {
  return Leaf(name, target, [&keywords](std::u16string_view text) { return FindKeyword(keywords, text); });
}

struct DocumentFormat {
  CSwcElement root;
  std::u16string_view outside_root;  // the message for what stands outside the root element
};

// The message for the user, which names the file; nothing when the whole document was read.
std::optional<std::u16string> ReadDocument(const DocumentFormat& format, os::Path path, os::Bytes contents);

// A document's bytes, or a message of the same kind.
Parsed<os::Buffer> LoadDocument(os::Path path);

}  // namespace updater

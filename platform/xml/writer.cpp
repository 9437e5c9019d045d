#include "platform/xml/writer.h"

#include <algorithm>

#include "platform/base/text.h"

namespace os::xml {
namespace {

bool IsForbidden(char16_t c) { return (c < u' ' && c != u'\t' && c != u'\n' && c != u'\r') || c >= 0xFFFE; }

std::string_view ReferenceFor(char c) {
  constexpr std::pair<char, std::string_view> kReferences[] = {
      {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\r', "&#13;"},
  };
  for (const auto& [character, reference] : kReferences) {
    if (c == character) return reference;
  }
  return {};
}

}  // namespace

void Writer::Open(std::string_view name, const Attributes& attributes) {
  StartTag(name, attributes);
  document_ += "\r\n";
  open_.push_back(name);
}

void Writer::Close() {
  const std::string_view name = open_.back();
  open_.pop_back();
  Indent();
  EndTag(name);
}

void Writer::Leaf(std::string_view name, std::u16string_view text, const Attributes& attributes) {
  StartTag(name, attributes);
  Escape(text);
  EndTag(name);
}

std::optional<std::string> Writer::Finish() {
  while (!open_.empty()) Close();
  return sound_ ? std::optional(std::move(document_)) : std::nullopt;
}

void Writer::Indent() { document_.append(open_.size(), '\t'); }

void Writer::StartTag(std::string_view name, const Attributes& attributes) {
  Indent();
  document_.append("<").append(name);
  for (const Attribute& attribute : attributes) {
    document_.append(" ").append(attribute.name).append("=\"");
    Escape(attribute.value);
    document_ += '"';
  }
  document_ += '>';
}

void Writer::EndTag(std::string_view name) { document_.append("</").append(name).append(">\r\n"); }

void Writer::Escape(std::u16string_view text) {
  if (std::ranges::any_of(text, IsForbidden)) sound_ = false;
  for (const char c : ToUtf8(text)) {
    const std::string_view reference = ReferenceFor(c);
    document_ += reference.empty() ? std::string_view(&c, 1) : reference;
  }
}

}  // namespace os::xml

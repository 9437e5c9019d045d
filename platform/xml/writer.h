// Building an indented XML document in memory, in UTF-8. Link `xml`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os::xml {

class Writer {
 public:
  struct Attribute {
    std::string_view name;
    std::u16string value;
  };
  using Attributes = std::vector<Attribute>;

  // An element that holds other elements. Its name must last until it is closed.
  void Open(std::string_view name, const Attributes& attributes = {});
  void Close();

  // An element that holds a text.
  void Leaf(std::string_view name, std::u16string_view text, const Attributes& attributes = {});
  void LeafUnlessEmpty(std::string_view name, std::u16string_view text, const Attributes& attributes = {}) {
    if (!text.empty()) Leaf(name, text, attributes);
  }

  // Closes what is still open. Nothing when a text had a character that XML cannot carry.
  std::optional<std::string> Finish();

 private:
  void Indent();
  void StartTag(std::string_view name, const Attributes& attributes);
  void EndTag(std::string_view name);
  void Escape(std::u16string_view text);

  std::string document_ = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
  std::vector<std::string_view> open_;
  bool sound_ = true;
};

}  // namespace os::xml

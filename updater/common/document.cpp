#include "updater/common/document.h"

#include "platform/files/file.h"
#include "platform/inet/error_text.h"
#include "platform/ui/loop.h"
#include "platform/xml/reader.h"

namespace updater {
namespace {

// Of a name, a value or a text.
constexpr size_t kMostCharacters = 1024;

std::u16string_view Cut(std::u16string_view text) { return text.substr(0, kMostCharacters); }

std::u16string InFile(os::Path path, std::u16string_view message) {
  return Fill("{}の解析中にエラーが発生しました\r\n\r\n{}", os::FileNameOf(path), message);
}

// Hands each event to the innermost open element.
class CSwcSaxHandler final : public os::xml::Handler {
 public:
  explicit CSwcSaxHandler(const DocumentFormat& format) : open_{format.root}, outside_root_(format.outside_root) {}

  bool root_closed() const { return open_.empty(); }
  const std::u16string& refusal() const { return refusal_; }

  bool StartElement(std::u16string_view name) override {
    if (!BeginTag()) return false;
    // The root is open from the beginning, so its own tag is no child.
    if (os::EqualsNoCase(name, open_.back().name)) return true;
    return open_.back().children ? OpenChild(Cut(name)) : RefuseForm();
  }

  void Attribute(std::u16string_view name, std::u16string_view value) override {
    if (open_.back().on_attribute) open_.back().on_attribute(name, Cut(value));
  }

  void Characters(std::u16string_view piece) override { text_ += piece.substr(0, kMostCharacters - text_.size()); }

  bool EndElement(std::u16string_view name) override {
    if (!BeginTag()) return false;
    if (!os::EqualsNoCase(name, open_.back().name)) return RefuseForm();
    if (open_.back().on_end) open_.back().on_end();
    open_.pop_back();
    return true;
  }

 private:
  // A tag ends the text before it, which is stored in one piece.
  bool BeginTag() {
    ui::DispatchPending();
    if (open_.empty()) return Refuse(std::u16string(outside_root_));
    const std::u16string collected = std::exchange(text_, {});
    const std::u16string_view text = os::Trim(collected);
    const CSwcElement& element = open_.back();
    if (text.empty() || !element.store || element.store(text)) return true;
    return Refuse(Fill("<{}>の指定に誤りがあります:\"{}\"", element.name, text));
  }

  bool OpenChild(std::u16string_view name) {
    const CSwcElement& parent = open_.back();
    for (CSwcElement& child : parent.children()) {
      if (!os::EqualsNoCase(child.name, name)) continue;
      if (child.on_start) child.on_start();
      open_.push_back(std::move(child));
      return true;
    }
    if (parent.refuses_late && parent.refuses_late()) return true;
    return Refuse(Fill("<{}>要素に、<{}>要素を含むことはできません", parent.name, name));
  }

  bool RefuseForm() { return Refuse(Fill("<{}>の書式に誤りがあります", open_.back().name)); }

  bool Refuse(std::u16string message) {
    refusal_ = std::move(message);
    return false;
  }

  std::vector<CSwcElement> open_;
  const std::u16string_view outside_root_;
  std::u16string text_;
  std::u16string refusal_;
};

}  // namespace

CSwcElement Container(std::u16string_view name, std::vector<CSwcElement> children) {
  return {.name = name, .children = [children = std::move(children)] { return children; }};
}

CSwcElement TextLeaf(std::u16string_view name, std::u16string& target) {
  return Leaf(name, target, [](std::u16string_view text) { return std::u16string(text); });
}

CSwcElement UnusedLeaf(std::u16string_view name) {
  return {.name = name, .store = [](std::u16string_view) { return true; }};
}

std::optional<std::u16string> ReadDocument(const DocumentFormat& format, os::Path path, os::Bytes contents) {
  using Cause = os::xml::Failure::Cause;
  CSwcSaxHandler handler(format);
  const auto failure = os::xml::Read(contents, handler);
  if (!failure) return handler.root_closed() ? std::nullopt : std::optional(InFile(path, format.outside_root));
  if (failure->cause == Cause::kNoReader) return u"パーサの登録ができませんでした";
  const std::u16string& reason = failure->cause == Cause::kStopped ? handler.refusal() : failure->text;
  return InFile(path, os::ToWide(fmt::format("{}行: {}列: ", failure->line, failure->column)) + reason);
}

Parsed<os::Buffer> LoadDocument(os::Path path) {
  auto contents = os::ReadFile(path);
  if (contents) return {*std::move(contents)};
  const bool missing = contents.error() == os::Error::kFileNotFound || contents.error() == os::Error::kPathNotFound;
  return {.message = InFile(path, missing ? u"ファイルが見つかりません" : os::ErrorText(contents.error()))};
}

}  // namespace updater

#include <algorithm>

#include "platform/kernel/system.h"
#include "platform/ui/ui.h"

namespace ui {
namespace {

constexpr int kMargin = 8;
constexpr int kIconSide = 32;
constexpr Size kButtonSize{66, 22};
constexpr int kButtonGap = 6;
constexpr int kCaptionSpare = 36;  // beside the title, for its margin and the close button
constexpr Size kLargestPortrait{232, 270};
constexpr Size kLargestLandscape{304, 190};

std::vector<int> IdsOf(Buttons buttons) {
  switch (buttons) {
    case Buttons::kOkCancel: return {kOk, kCancel};
    case Buttons::kYesNo: return {kYes, kNo};
    case Buttons::kYesNoCancel: return {kYes, kNo, kCancel};
    case Buttons::kRetryCancel: return {kRetry, kCancel};
    case Buttons::kOkOnly: break;
  }
  return {kOk};
}

std::u16string_view LabelOf(int id, bool japanese) {
  switch (id) {
    case kCancel: return japanese ? u"ｷｬﾝｾﾙ" : u"Cancel";
    case kRetry: return japanese ? u"再試行" : u"Retry";
    case kYes: return japanese ? u"はい" : u"Yes";
    case kNo: return japanese ? u"いいえ" : u"No";
    default: return u"OK";
  }
}

// Where everything lies in one orientation.
struct Layout {
  Layout(std::u16string_view message, std::u16string_view caption, bool has_icon, int buttons, Size largest) {
    const int left = has_icon ? kMargin + kIconSide + kMargin : kMargin;
    const int around_text = kMargin + kMargin + kButtonSize.height + kMargin;
    const int wrap_width = largest.width - left - kMargin;
    const Size needed = MeasureText(message, wrap_width);
    const int text_height = std::clamp(needed.height, has_icon ? kIconSide : kLineHeight, largest.height - around_text);
    const int row_width = buttons * (kButtonSize.width + kButtonGap) - kButtonGap;
    const int caption_width = MeasureText(caption).width + kCaptionSpare;
    const int width = std::max({left + needed.width + kMargin, row_width + 4 * kMargin, caption_width});

    size = {std::min(width, largest.width), text_height + around_text};
    const int shown_height = std::min(needed.height, text_height);
    text = At(left, kMargin + (text_height - shown_height) / 2, size.width - left - kMargin, shown_height);
    first_button = At({(size.width - row_width) / 2, kMargin + text_height + kMargin}, kButtonSize);
  }

  Rect ButtonAt(int index) const { return first_button.Offset(index * (kButtonSize.width + kButtonGap), 0); }

  Size size;
  Rect text;
  Rect first_button;
};

class Box : public Dialog {
 public:
  static constexpr int kIconId = 20;

  Box(const Form& form, const MessageBoxOptions& options, int default_button)
      : Dialog(form), options_(options), default_button_(default_button) {}

 private:
  void OnInit() override {
    if (options_.icon != StockIcon::kNone) Item(kIconId).SetIcon(options_.icon);
    Item(default_button_).SetFocus();
  }
  void OnCommand(int id) override {
    if (Item(id)) End(id);
  }
  void OnOk() override { OnCommand(kOk); }
  void OnCancel() override { OnCommand(options_.buttons == Buttons::kOkOnly ? kOk : kCancel); }

  const MessageBoxOptions& options_;
  int default_button_;
};

}  // namespace

int MessageBox(std::u16string_view text, std::u16string_view caption, const MessageBoxOptions& options) {
  const std::vector<int> ids = IdsOf(options.buttons);
  const int count = static_cast<int>(ids.size());
  const int default_button = std::ranges::count(ids, options.default_button) ? options.default_button : ids.front();
  const bool has_icon = options.icon != StockIcon::kNone;
  const bool japanese = os::SystemLanguage() == os::kJapanese;
  const Layout portrait(text, caption, has_icon, count, kLargestPortrait);
  const Layout landscape(text, caption, has_icon, count, kLargestLandscape);

  std::vector<Control> controls{{kLabel, kMessageTextId, text, portrait.text, kMultiLine, landscape.text}};
  if (has_icon) controls.push_back({kImage, Box::kIconId, {}, At(kMargin, kMargin, kIconSide, kIconSide)});
  for (int index = 0; index < count; ++index) {
    const int id = ids[index];
    controls.push_back({kButton, id, LabelOf(id, japanese), portrait.ButtonAt(index),
                        id == default_button ? kDefault : kPlain, landscape.ButtonAt(index)});
  }

  const Style closing = options.buttons == Buttons::kYesNo ? kNoCloseButton : kPlain;
  const Form form{.title = caption,
                  .style = closing | (options.topmost ? kTopmost : kPlain),
                  .size = portrait.size,
                  .landscape = landscape.size,
                  .controls = controls,
                  .icon = options.icon};
  return Box(form, options, default_button).Run(options.owner);
}

}  // namespace ui

#include "updater/swuupdate/message_box.h"

#include <algorithm>

#include "platform/ui/display.h"
#include "updater/common/scaled_dialog.h"

namespace updater {
namespace {

constexpr uint32_t kCloseTimer = 1;
constexpr auto kTimeToRead = 1500ms;

constexpr int kIconId = 20;
constexpr int kMargin = 8;
constexpr int kIconSide = 32;
constexpr int kWidestText = 240;
constexpr int kNarrowestBox = 184;  // room for two buttons
constexpr int kButtonRowHeight = 38;

constexpr ui::Control kControls[] = {
    {ui::kImage, kIconId, u"", ui::At(kMargin, kMargin, kIconSide, kIconSide)},
    {ui::kLabel, ui::kMessageTextId, u"", {}, ui::kMultiLine},
};
constexpr ui::Form kForm{
    .style = ui::kTopmost | ui::kNoCloseButton, .size = {kNarrowestBox, kButtonRowHeight}, .controls = kControls};

class CSwuMessageBox : public ScaledDialog {
 public:
  explicit CSwuMessageBox(const Message& message) : ScaledDialog(kForm), message_(message) {}

 private:
  void OnInit() override {
    SetText(message_.caption.empty() ? kProductName : message_.caption);
    Item(kIconId).SetIcon(message_.icon);
    Item(ui::kMessageTextId).SetText(text_);
    FitToText();
    AddButtons();
    ui::Beep();
    const bool plain = message_.buttons == ui::Buttons::kOkOnly && message_.icon != ui::StockIcon::kError;
    if (plain && message_.closes_itself) SetTimer(kCloseTimer, kTimeToRead);
  }

  void OnSettingChange() override {
    FitToText();
    LayOutButtons();
  }

  void OnTimer(uint32_t /*id*/) override { End(ui::kOk); }
  void OnCommand(int id) override { End(id); }

  // A text that is too long for the screen is cut off, so that the buttons stay within reach.
  void FitToText() {
    const int margin = kMargin * scale();
    const int text_left = (2 * kMargin + kIconSide) * scale();
    const int below_text = kButtonRowHeight * scale();
    const ui::Rect room = ui::WorkArea().Inset(1);
    const int widest = std::min(kWidestText * scale(), room.Width() - text_left - margin);
    const int highest = room.Height() - ui::kCaptionHeight - margin - below_text;
    const ui::Size needed = ui::MeasureText(text_, widest, {.height = ui::Font().height * scale()});
    const int width = std::max(text_left + needed.width + margin, kNarrowestBox * scale());
    const int text_bottom = margin + std::clamp(needed.height, kIconSide * scale(), highest);
    Resize({width, text_bottom + below_text});
    Item(ui::kMessageTextId).Move({text_left, margin, width - margin, text_bottom});
  }

  void AddButtons() {
    if (message_.buttons == ui::Buttons::kYesNo) {
      Add({ui::kButton, ui::kYes, u"はい", {}, ui::kDefault});
      Add({ui::kButton, ui::kNo, u"いいえ"});
    } else {
      Add({ui::kButton, ui::kOk, u"OK", {}, ui::kDefault});
      if (message_.buttons == ui::Buttons::kOkCancel) Add({ui::kButton, ui::kCancel, u"キャンセル"});
    }
    LayOutButtons();
  }

  void LayOutButtons() const {
    switch (message_.buttons) {
      case ui::Buttons::kYesNo: PlaceButtons({ui::kYes, ui::kNo}); break;
      case ui::Buttons::kOkCancel: PlaceButtons({ui::kOk, ui::kCancel}); break;
      default: PlaceButtons({ui::kOk});
    }
  }

  const Message& message_;
  const std::u16string text_ = std::u16string(message_.text) + u"  ";
};

}  // namespace

int RunMessageBox(const Message& message) { return CSwuMessageBox(message).Run(); }

}  // namespace updater

#include "apps/snapalbum/messages.h"

#include <algorithm>

#include "apps/snapalbum/album.h"
#include "platform/ui/controls.h"

namespace album {
namespace {

constexpr int kQuestionId = 1000;
constexpr int kIconId = 1001;
constexpr int kReadOnlyId = 1122;

struct Answer {
  int id;
  std::u16string_view text;
};
constexpr Answer kAnswers[] = {{ui::kYes, u"はい"}, {ui::kNo, u"いいえ"}, {ui::kCancel, u"ｷｬﾝｾﾙ"}};

class ConfirmationDialog : public ui::Dialog {
 public:
  using Dialog::Dialog;

  Confirmation Confirm(ui::Handle owner) {
    const int button = Run(owner);
    return {button == kFailed ? ui::kCancel : button, read_only_};
  }

 private:
  void OnInit() override {
    Item(kIconId).SetIcon(ui::StockIcon::kQuestion);
    Item(ui::kYes).SetFocus();
  }

  void OnOk() override {}

  void OnCommand(int id) override {
    if (id == kReadOnlyId) {
      read_only_ = Item<ui::Button>(id).IsChecked() ? ReadOnly::kInclude : ReadOnly::kSpare;
    } else {
      End(id);
    }
  }

  ReadOnly read_only_ = ReadOnly::kSpare;
};

// The dialog grows with its question, which may hold a long name.
Confirmation Confirm(ui::Handle owner, std::u16string_view title, std::u16string_view question,
                     std::u16string_view check_box, std::span<const Answer> answers) {
  constexpr int kWidth = 228;
  constexpr int kMargin = 8;
  constexpr ui::Rect kIcon = ui::At(kMargin, kMargin, 32, 32);
  constexpr int kTextLeft = kIcon.right + kMargin;
  constexpr int kTextWidth = kWidth - kMargin - kTextLeft;
  constexpr int kMostTextHeight = 8 * ui::kLineHeight;
  constexpr ui::Size kButton{64, 22};

  const int text_height = std::clamp(ui::MeasureText(question, kTextWidth).height, kIcon.Height(), kMostTextHeight);
  const ui::Rect text = ui::At(kTextLeft, kMargin, kTextWidth, text_height);
  const ui::Rect box = ui::At(kTextLeft, text.bottom + kMargin, kTextWidth, 18);
  std::vector<ui::Control> controls{
      {ui::kImage, kIconId, {}, kIcon},
      {ui::kLabel, kQuestionId, question, text, ui::kMultiLine},
      {ui::kCheckBox, kReadOnlyId, check_box, box},
  };

  const int pitch = kButton.width + kMargin;
  ui::Point corner{(kWidth + kMargin - static_cast<int>(answers.size()) * pitch) / 2, box.bottom + kMargin};
  for (const Answer& answer : answers) {
    controls.push_back({ui::kButton, answer.id, answer.text, ui::At(corner, kButton),
                        answer.id == ui::kYes ? ui::kDefault : ui::kPlain});
    corner.x += pitch;
  }
  const ui::Form form{.title = title, .size = {kWidth, corner.y + kButton.height + kMargin}, .controls = controls};
  return ConfirmationDialog(form).Confirm(owner);
}

}  // namespace

std::u16string With(message::Text text, std::u16string_view insert) {
  constexpr std::u16string_view kPlace = u"%s";
  return std::u16string(text).replace(text.find(kPlace), kPlace.size(), insert);
}

std::u16string Shortened(std::u16string_view text, int box_width) { return ui::ShortenText(text, box_width - 1); }

void ShowError(ui::Handle owner, std::u16string_view text) {
  ui::MessageBox(text, kDisplayName, {.icon = ui::StockIcon::kError, .owner = owner});
}

bool Ask(ui::Handle owner, std::u16string_view question) {
  return ui::MessageBox(question, kDisplayName,
                        {.icon = ui::StockIcon::kQuestion, .buttons = ui::Buttons::kYesNo, .owner = owner}) == ui::kYes;
}

void ExplainRefusedName(ui::Handle owner, Renaming::Result result) {
  if (result == Renaming::kEmpty) ShowError(owner, message::kNameEmpty);
  if (result == Renaming::kTooLong) ShowError(owner, message::kNameTooLong);
  if (result == Renaming::kUnusable) ShowError(owner, message::kNameUnusable);
}

Confirmation ConfirmDeletion(ui::Handle owner, std::u16string_view question) {
  return Confirm(owner, u"削除の確認", question, u"読み取り専用ﾌｧｲﾙも削除", std::span(kAnswers).first(2));
}

Confirmation ConfirmMove(ui::Handle owner, std::u16string_view question) {
  return Confirm(owner, u"移動の確認", question, u"読み取り専用ﾌｧｲﾙも移動", kAnswers);
}

}  // namespace album

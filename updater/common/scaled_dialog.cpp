#include "updater/common/scaled_dialog.h"

#include <algorithm>

#include "platform/ui/display.h"

namespace updater {
namespace {

constexpr int kSmallScreenSide = 320;
constexpr ui::Size kButtonSize{80, 24};
constexpr int kButtonMargin = 6;

ui::Size Scaled(ui::Size size, int scale) { return {size.width * scale, size.height * scale}; }

ui::Rect Scaled(ui::Rect rect, int scale) {
  if (rect == ui::kAsInPortrait) return rect;
  return {rect.left * scale, rect.top * scale, rect.right * scale, rect.bottom * scale};
}

}  // namespace

int ScaleFor(ui::Size screen) { return std::max(screen.width, screen.height) > kSmallScreenSide ? 2 : 1; }

ScaledForm::ScaledForm(const ui::Form& form, int scale)
    : scale_(scale), controls_(form.controls.begin(), form.controls.end()), form_(form) {
  for (ui::Control& control : controls_) {
    control.bounds = Scaled(control.bounds, scale);
    control.landscape = Scaled(control.landscape, scale);
  }
  form_.size = Scaled(form.size, scale);
  form_.landscape = Scaled(form.landscape, scale);
  form_.controls = controls_;
}

ScaledDialog::ScaledDialog(const ui::Form& small_form)
    : ScaledForm(small_form, ScaleFor(ui::ScreenSize())), Dialog(form()) {}

bool ScaledDialog::OnCreate() {
  if (scale() != 1) SetFont({.height = ui::Font().height * scale()});
  return Dialog::OnCreate();
}

int ScaledDialog::PlaceButtons(std::initializer_list<int> ids) const {
  const ui::Size client = ClientSize();
  const ui::Size button = Scaled(kButtonSize, scale());
  const int margin = kButtonMargin * scale();
  const int pitch = button.width + 2 * margin;
  ui::Point corner{(client.width - static_cast<int>(ids.size()) * pitch) / 2 + margin,
                   client.height - margin - button.height};
  for (const int id : ids) {
    Item(id).Move(ui::At(corner, button));
    corner.x += pitch;
  }
  return corner.y;
}

}  // namespace updater

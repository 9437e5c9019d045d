/*
 * Keeps two sets of looks for a window, one for each screen orientation, and puts on the one that
 * fits when the screen turns. The frame class stores fonts and pictures in arrays indexed by
 * orientation; its setters fill them, and size and setting changes lead to ApplyOrientation, which
 * applies the present entry. Dialogs work differently: they hand over their layouts once, in
 * OnCreate, before the base class creates them. The automatic dialog computes a squeezed landscape
 * layout there if it needs one. A command bar helper and a version box complete the kit.
 */
#include "outside/formkit/formkit.h"

#include <algorithm>

namespace {

constexpr ui::Orientation kOrientations[] = {ui::Orientation::kPortrait, ui::Orientation::kLandscape};

// The enumerators serve directly as indexes into arrays of two, so their values must stay 0 and 1.
size_t IndexOf(ui::Orientation orientation) { return static_cast<size_t>(orientation); }

// The largest client area that a dialog has on the turned screen.
constexpr int kLandscapeRoom = ui::kLandscapeScreen.height - ui::kTaskBarHeight - ui::kCaptionHeight - 1;

bool HasLandscapeLayout(const ui::Form& form) {
  // A landscape size, or a single control with a landscape rectangle of its own, is enough to
  // count as a layout and keeps CAutoDlg from squeezing the form.
  return !form.landscape.IsEmpty() || std::ranges::any_of(form.controls, [](const ui::Control& control) {
    return control.landscape != ui::kAsInPortrait;
  });
}

// How much of the portrait screen's height the form needs.
int HeightOf(const ui::Form& form) {
  constexpr int kBottomMargin = 4;
  int height = form.size.height;
  // With a stated height of 230 and a lowest control that ends at 226, both sides give 230. A form
  // without a size is measured by its controls alone.
  for (const ui::Control& control : form.controls) height = std::max(height, control.bounds.bottom + kBottomMargin);
  return height;
}

}  // namespace

// ---- FormKit ----

bool FormKit::CreateFrame(const ui::Form& form) {
  const std::u16string class_name = u"WCE_" + std::u16string(form.class_name);
  // The prefixed name goes into a copy, so the caller's form keeps its own. The string behind it
  // lives until Create has returned.
  ui::Form frame = form;
  frame.class_name = class_name;
  return Create(frame);
}

void FormKit::SetControlRect(ui::Handle control, ui::Rect bounds, ui::Orientation orientation) {
  control.Place(bounds, orientation);
}

void FormKit::SetBaseFont(ui::Font font, ui::Orientation orientation) {
  fonts_.at(IndexOf(orientation)) = font;
  // Before the window exists the font is just stored.
  if (*this) ApplyOrientation();
}

void FormKit::SetControlImage(ui::Handle control, ui::Icon image, ui::Icon pressed, ui::Orientation orientation) {
  // `given` tells a picture that was set, even an empty one, from one that was never set.
  Enlist(control).images.at(IndexOf(orientation)) = {true, image, pressed};
  // A picture for the other orientation waits in the list until ApplyOrientation runs after a
  // turn.
  if (orientation == ui::ScreenOrientation()) control.SetIcon(image, pressed);
}

void FormKit::RegistControl(ui::Handle control) { Enlist(control); }

void FormKit::DestroyControl(ui::Handle control) {
  // The entry goes first, so that no later ApplyOrientation reaches a destroyed control. A control
  // that was never registered is destroyed all the same.
  std::erase_if(controls_, [&](const Registered& registered) { return registered.control == control; });
  control.Destroy();
}

// Registering a control twice yields its existing entry with the pictures intact. The reference
// points into the vector and may dangle after the next new entry, so use it at once.
FormKit::Registered& FormKit::Enlist(ui::Handle control) {
  const auto known = std::ranges::find(controls_, control, &Registered::control);
  return known != controls_.end() ? *known : controls_.emplace_back(Registered{control, {}});
}

void FormKit::OnSize(ui::Size) { ApplyOrientation(); }

void FormKit::OnSettingChange() { ApplyOrientation(); }

void FormKit::OnDestroy() { controls_.clear(); }

// The controls take their rectangles by themselves.
void FormKit::ApplyOrientation() {
  const size_t present = IndexOf(ui::ScreenOrientation());
  SetFont(fonts_[present]);
  for (const Registered& registered : controls_) {
    // A control with no picture for this orientation keeps the one it shows: one given only a
    // portrait picture still has it in landscape.
    if (const Images& images = registered.images[present]; images.given)
      registered.control.SetIcon(images.normal, images.pressed);
  }
}

// ---- Dialogs ----

void CBaseDlg::RegistDialogResource(const ui::Form& form, ui::Orientation orientation) {
  twins_.at(IndexOf(orientation)) = &form;
}

bool CBaseDlg::OnCreate() {
  for (const ui::Orientation orientation : kOrientations) {
    if (const ui::Form* twin = twins_[IndexOf(orientation)]) TakeLayout(*twin, orientation);
  }
  return Dialog::OnCreate();
}

bool CAutoDlg::OnCreate() {
  const int height = HeightOf(portrait_);
  if (height > kLandscapeRoom && !HasLandscapeLayout(portrait_)) {
    std::vector<ui::Control> controls(portrait_.controls.begin(), portrait_.controls.end());
    for (ui::Control& control : controls) {
      // Multiplying before dividing matters, as kLandscapeRoom / height alone would be 0 in
      // integers. With a room of 200 and a height of 230, a row from 204 to 226 moves to 177 to
      // 196, so controls get lower as well as closer. Left and right stay.
      control.bounds.top = control.bounds.top * kLandscapeRoom / height;
      control.bounds.bottom = control.bounds.bottom * kLandscapeRoom / height;
    }
    // A form without a size stays without one, rather than getting a width of 0 with a fixed
    // height.
    const ui::Size size = portrait_.size.IsEmpty() ? ui::Size{} : ui::Size{portrait_.size.width, kLandscapeRoom};
    TakeLayout({.size = size, .controls = controls}, ui::Orientation::kLandscape);
  }
  // This comes last, so a form registered for landscape is taken after the squeezed layout.
  return CBaseDlg::OnCreate();
}

CAutoDlg::CAutoDlg(const ui::Form& form) : CBaseDlg(form), portrait_(form) {}

// ---- Bars and boxes ----

ui::CommandBar CommandBar_CreateForBase(ui::Handle parent, int id) {
  return parent.Add<ui::CommandBar>({ui::kCommandBar, id});
}

void AboutDialog(std::u16string_view name, std::u16string_view title, ui::Icon icon, std::u16string_view year,
                 std::u16string_view company, std::u16string_view version, ui::Handle parent) {
  enum Id { kIconId = 100, kNameId, kVersionId, kCopyrightId };

  class About : public ui::Dialog {
   public:
    explicit About(const ui::Form& form) : Dialog(form), icon_(form.icon) {}

   private:
    // The table entry of the image has no field filled for a picture, so it is set once the
    // control exists.
    void OnInit() override { Item(kIconId).SetIcon(icon_); }

    ui::Icon icon_;
  };

  const std::u16string version_line = u"Version " + std::u16string(version);
  const std::u16string copyright = u"Copyright (C) " + std::u16string(year) + u"\n" + std::u16string(company);
  const ui::Control controls[] = {
      {ui::kImage, kIconId, {}, {10, 12, 42, 44}},
      {ui::kLabel, kNameId, name, {52, 4, 216, 32}},
      {ui::kLabel, kVersionId, version_line, {52, 32, 216, 48}},
      {ui::kSeparator, ui::kNoId, {}, {10, 54, 210, 56}},
      {ui::kLabel, kCopyrightId, copyright, {10, 62, 210, 104}, ui::kCentred},
      {ui::kButton, ui::kOk, u"OK", {77, 106, 143, 128}, ui::kDefault},
  };
  // Run is modal, so the strings and the control table on this stack outlive the dialog that uses
  // them.
  About({.title = title, .size = {220, 136}, .controls = controls, .icon = icon}).Run(parent);
}

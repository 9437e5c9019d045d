// FormKit: base classes for windows that keep a layout for each orientation of the screen.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/ui/ui.h"

// The base of frame windows and views. A class that overrides OnSize, OnSettingChange or OnDestroy calls these first.
class FormKit : public ui::Window {
 public:
  // Creates a top-level window whose class is "WCE_" followed by the form's class name.
  bool CreateFrame(const ui::Form& form);

  // The rectangle that the control takes whenever the screen has that orientation.
  void SetControlRect(ui::Handle control, ui::Rect bounds, ui::Orientation orientation);
  // The font of the window's controls in that orientation.
  void SetBaseFont(ui::Font font, ui::Orientation orientation);
  // The picture of a button or static in that orientation; `pressed` may be empty.
  void SetControlImage(ui::Handle control, ui::Icon image, ui::Icon pressed, ui::Orientation orientation);

  // Lets a control take part in the layout. SetControlImage does so by itself.
  void RegistControl(ui::Handle control);
  // Takes it out of the layout and destroys it.
  void DestroyControl(ui::Handle control);

 protected:
  void OnSize(ui::Size client) override;
  void OnSettingChange() override;
  void OnDestroy() override;

 private:
  template <typename Value>
  using PerOrientation = std::array<Value, 2>;

  struct Images {
    bool given = false;
    ui::Icon normal;
    ui::Icon pressed;
  };
  struct Registered {
    ui::Handle control;
    PerOrientation<Images> images;
  };

  Registered& Enlist(ui::Handle control);
  void ApplyOrientation();

  PerOrientation<ui::Font> fonts_;
  std::vector<Registered> controls_;
};

// A dialog whose landscape layout may come from a second form.
class CBaseDlg : public ui::Dialog {
 public:
  using Dialog::Dialog;

  // Names the form for that orientation, before the dialog is run. It has the same controls, by id, and must last as
  // long as the dialog. A single form that gives both rectangles of each control needs none of this.
  void RegistDialogResource(const ui::Form& form, ui::Orientation orientation);

 protected:
  bool OnCreate() override;

 private:
  std::array<const ui::Form*, 2> twins_{};
};

// A dialog that needs no landscape layout: where its form has none and is too high for the turned screen, its rows
// move closer together. That serves up to about 240 pixels.
class CAutoDlg : public CBaseDlg {
 public:
  explicit CAutoDlg(const ui::Form& form);

 protected:
  bool OnCreate() override;

 private:
  ui::Form portrait_;
};

// Controls that are constructed first and created later. A control from a table serves FormKit just as well.
template <ui::Kind kKind, typename Base>
class BaseControl : public Base {
 public:
  using Base::Base;

  bool Create(ui::Handle parent, int id, std::u16string_view text, ui::Rect bounds, ui::Style style = ui::kPlain) {
    static_cast<Base&>(*this) = parent.Add<Base>({kKind, id, text, bounds, style});
    return static_cast<bool>(*this);
  }
};
using CBaseButton = BaseControl<ui::kButton, ui::Button>;
using CBaseStatic = BaseControl<ui::kLabel, ui::Handle>;
using CBaseEdit = BaseControl<ui::kEdit, ui::Edit>;
using CBaseScrollBar = BaseControl<ui::kScrollBar, ui::Range>;

// A command bar at the top of the window that follows its width. Empty if it cannot be created.
ui::CommandBar CommandBar_CreateForBase(ui::Handle parent, int id);

// Shows a program's version box, modally.
void AboutDialog(std::u16string_view name, std::u16string_view title, ui::Icon icon, std::u16string_view year,
                 std::u16string_view company, std::u16string_view version, ui::Handle parent);

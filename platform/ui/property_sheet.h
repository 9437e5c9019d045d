// A dialog of pages under a row of tabs.
#pragma once

#include <vector>

#include "platform/ui/dialog.h"

namespace ui {

// The form's title is the page's tab. A page is created when it is first shown, and lasts as long as the sheet.
// Its buttons with the ids kOk and kCancel are passed on to the sheet.
class Page : public Window {
 public:
  // What the form points to must last as long as the page.
  explicit Page(const Form& form) : form_(form) {}

 protected:
  // The controls exist and nothing shows yet.
  virtual void OnInit() {}
  // The page becomes the current one; the first time, after OnInit.
  virtual void OnEnter() {}
  // Another page is chosen, or OK. False keeps this page.
  virtual bool OnLeave() { return true; }
  // OK, for each page that exists, in order. False shows this page and keeps the sheet open.
  virtual bool OnApply() { return true; }

  bool OnCreate() override;

 private:
  friend class PropertySheet;

  void RouteCommand(int id) final;

  Form form_;
  Handle sheet_;
};

// It fills the work area unless the form gives a size; give it kOkButton if its pages have no OK of their own.
// Run it as any dialog. A sheet with its own idea of OK overrides OnOk.
class PropertySheet : public Dialog {
 public:
  static constexpr int kTabRowId = 0x3020;

  // The pages must outlive the run.
  PropertySheet(const Form& form, std::vector<Page*> pages, int first_page = 0);

  int CurrentPage() const { return current_; }
  // Creates the page if need be. False if the current page refuses to be left.
  bool ShowPage(int index);

 protected:
  bool OnCreate() override;
  // Leaves the current page, applies every page and ends with kOk, unless one of them refuses.
  void OnOk() override;
  void OnNotice(const Notice& notice) override;

 private:
  void Enter(int index);

  std::vector<Page*> pages_;
  int current_;
};

}  // namespace ui

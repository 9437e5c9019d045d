/*
 * Builds a form as a modal or modeless dialog; End stores the result, and Run's loop or End itself
 * then destroys the window.
 */
#include "platform/ui/dialog.h"

#include "platform/ui/dispatcher.h"

namespace ui {

int Dialog::Run(Handle owner) {
  modal_ = true;
  result_.reset();
  // If OnInit called End, OnCreate refuses the window, but the result is there to return.
  if (!Build(form_, Role::kModalDialog, owner, kNoId)) return result_.value_or(kFailed);
  DispatchUntil([this] { return result_ || !Dispatcher::IsKnown(*this); });
  // A modal End leaves the window standing, so it is destroyed here, after the handler has
  // returned.
  if (Dispatcher::IsKnown(*this)) Destroy();
  return result_.value_or(kCancel);
}

bool Dialog::Open(Handle owner) {
  modal_ = false;
  result_.reset();
  return Build(form_, Role::kDialog, owner, kNoId);
}

void Dialog::End(int result) {
  result_ = result;
  if (!modal_) Destroy();
}

bool Dialog::OnCreate() {
  OnInit();
  return !result_;
}

void Dialog::RouteCommand(int id) {
  switch (id) {
    case kOk: return OnOk();
    case kCancel: return OnCancel();
    default: return OnCommand(id);
  }
}

}  // namespace ui

#include "platform/ui/property_sheet.h"

#include "platform/ui/dispatcher.h"

namespace ui {

bool Page::OnCreate() {
  OnInit();
  return true;
}

void Page::RouteCommand(int id) {
  if (id == kOk || id == kCancel) {
    sheet_.PostCommand(id);
  } else {
    OnCommand(id);
  }
}

PropertySheet::PropertySheet(const Form& form, std::vector<Page*> pages, int first_page)
    : Dialog(form), pages_(std::move(pages)), current_(first_page) {}

bool PropertySheet::OnCreate() {
  const auto tabs = Add<Choice>({kTabRow, kTabRowId});
  for (const Page* page : pages_) tabs.AddEntry(page->form_.title);
  Enter(current_);
  return Dialog::OnCreate();
}

bool PropertySheet::ShowPage(int index) {
  if (index == current_) return true;
  if (!pages_.at(current_)->OnLeave()) return false;
  Enter(index);
  return true;
}

void PropertySheet::Enter(int index) {
  Page& page = *pages_.at(index);
  const Page& previous = *pages_.at(std::exchange(current_, index));
  Item<Choice>(kTabRowId).Select(index);
  if (!Dispatcher::IsKnown(page)) {
    Form hidden = page.form_;
    hidden.style = hidden.style | kHidden;
    page.sheet_ = *this;
    page.Build(hidden, Role::kPage, *this, kNoId);
  }
  page.OnEnter();
  page.Show();
  if (&previous != &page) previous.Hide();
}

void PropertySheet::OnOk() {
  if (!pages_.at(current_)->OnLeave()) return;
  for (int index = 0; index < std::ssize(pages_); ++index) {
    if (!Dispatcher::IsKnown(*pages_[index]) || pages_[index]->OnApply()) continue;
    if (index != current_) Enter(index);
    return;
  }
  End(kOk);
}

void PropertySheet::OnNotice(const Notice& notice) {
  if (notice.id == kTabRowId && notice.type == Notice::kChanged) ShowPage(notice.item);
}

}  // namespace ui

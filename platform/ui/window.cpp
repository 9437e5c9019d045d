// Windows, dialogs, property sheets and the loops that serve them.
#include "platform/ui/ask.h"
#include "platform/ui/dispatcher.h"

namespace ui {

using namespace protocol;

// ---- Loops ----

int RunMessageLoop() {
  Dispatcher& dispatcher = Dispatcher::OfThisThread();
  dispatcher.DispatchUntil([] { return false; }, os::kForever);
  return dispatcher.TakeQuit();
}

int RunMessageLoop(MessageFilter filter) {
  Dispatcher& dispatcher = Dispatcher::OfThisThread();
  MessageFilter outer = dispatcher.ExchangeFilter(std::move(filter));
  const int exit_code = RunMessageLoop();
  dispatcher.ExchangeFilter(std::move(outer));
  return exit_code;
}

void PostQuit(int exit_code) { Dispatcher::OfThisThread().PostQuit(exit_code); }

bool DispatchUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const bool endless = timeout == std::chrono::milliseconds::max();
  return Dispatcher::OfThisThread().DispatchUntil(done, endless ? os::kForever : os::Deadline(timeout));
}

bool DispatchOne() { return Dispatcher::OfThisThread().DispatchOne(); }

void DispatchPending() {
  while (DispatchOne()) {
  }
}

// ---- Window ----

Window::~Window() { Discard(); }

// No handler runs meanwhile: this may be a member of another window whose own destructor is under way.
void Window::Discard() const {
  if (!Dispatcher::IsKnown(*this)) return;
  Dispatcher::Forget(*this);
  Ask(kDiscard, Value());
}

bool Window::Create(const Form& form, Handle owner) { return Build(form, Role::kFrame, owner, kNoId); }

bool Window::CreateChild(const Form& form, Handle parent, int id) { return Build(form, Role::kChild, parent, id); }

bool Window::Build(const Form& form, Role role, Handle parent_or_owner, int id) {
  Discard();
  const WindowSpec spec{.role = role,
                        .parent_or_owner = parent_or_owner.Value(),
                        .id = id,
                        .class_name = std::u16string(form.class_name),
                        .title = std::u16string(form.title),
                        .style = form.style,
                        .size = form.size,
                        .landscape = form.landscape,
                        .background = form.background,
                        .icon = Flatten(form.icon),
                        .controls = Flatten(form.controls)};

  const Handle created(AskOrEmpty(kCreateWindow, spec));
  if (!created) return false;
  static_cast<Handle&>(*this) = created;
  Dispatcher::OfThisThread().Adopt(*this, role == Role::kChild || role == Role::kPage ? parent_or_owner : Handle());
  if (OnCreate()) return Ask(kFinishCreation, created.Value());
  created.Destroy();
  return false;
}

bool Window::TakeLayout(const Form& twin, Orientation orientation) const {
  return Ask(kTakeLayout, Value(), twin.size, Flatten(twin.controls), orientation);
}

void Window::SetAccelerators(std::span<const Accelerator> accelerators) {
  accelerators_.assign(accelerators.begin(), accelerators.end());
}

bool Window::RegisterHotKey(int id, Key key) const { return Ask(kRegisterHotKey, Value(), id, key); }

// ---- Dialog ----

int Dialog::Run(Handle owner) {
  modal_ = true;
  result_.reset();
  if (!Build(form_, Role::kModalDialog, owner, kNoId)) return result_.value_or(kFailed);
  DispatchUntil([this] { return result_ || !Dispatcher::IsKnown(*this); });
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

// ---- Property sheet ----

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

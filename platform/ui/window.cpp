#include "platform/ui/window.h"

#include "platform/ui/ask.h"
#include "platform/ui/dispatcher.h"

namespace ui {

using namespace protocol;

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

}  // namespace ui

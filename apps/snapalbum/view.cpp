#include "apps/snapalbum/view.h"

#include <fmt/core.h>

#include <utility>

#include "apps/snapalbum/messages.h"
#include "platform/base/text.h"

namespace album {
namespace {

constexpr int kStatusBarId = 5002;
constexpr int kCounterWidth[] = {70};
constexpr int kRoomBesideName = 72;

}  // namespace

bool View::Open() {
  return CreateChild({.class_name = class_name_, .title = class_name_, .style = ui::kHidden, .background = kViewColor},
                     album_.frame);
}

void View::SwitchTo(ViewId view) {
  album_.current_view = view;
  album_.frame.Post({WM_VIEW_ACTIVATE});
}

int32_t View::OnMessage(const ui::Message& message) {
  switch (message.number) {
    case WM_VIEW_ACTIVATE:
      entered_ = message.wparam == kEntering;
      entered_ ? OnEnter(message.lparam == kKeepMode) : OnLeave();
      break;
    case WM_VIEW_RELEASE: OnRelease(); break;
    case WM_VIEW_KINDS: OnKindsAdded(message.lparam != 0); break;
    default: break;
  }
  return 0;
}

void View::OnSize(ui::Size client) {
  FormKit::OnSize(client);
  if (std::exchange(size_, client) != client) OnNewSize(client);
}

bool PictureView::OnCreate() {
  status_bar_ = Add<ui::StatusBar>({ui::kStatusBar, kStatusBarId});
  return status_bar_.SetParts(kCounterWidth);
}

void PictureView::OnKindsAdded(bool grew) {
  if (grew || !os::EqualsNoCase(LoadWorkPath(), album_.catalog.folder())) SwitchTo(ViewId::kList);
}

bool PictureView::OnKey(const ui::KeyEvent& event) {
  using enum ui::Key;
  const bool next = event.key == kRight || event.key == kDown;
  if (!next && event.key != kLeft && event.key != kUp) return false;
  if (event.down) GoTo(Ordinal() + (next ? 1 : -1));
  return true;
}

int PictureView::Ordinal() const {
  const FileEntry* entry = album_.catalog.Current();
  return entry ? entry->ordinal : -1;
}

void PictureView::GoTo(int ordinal) {
  if (ordinal != Ordinal() && album_.catalog.MakeViewableCurrent(ordinal)) Draw();
}

std::u16string PictureView::CurrentPath() const {
  const FileEntry* entry = album_.catalog.Current();
  return entry ? album_.catalog.PathOf(*entry) : std::u16string();
}

void PictureView::ShowStatus() const {
  status_bar_.SetPartText(0, Shortened(os::FileNameOf(CurrentPath()), ClientSize().width - kRoomBesideName));
  status_bar_.SetPartText(1, os::ToWide(fmt::format("{}/{}", Ordinal() + 1, album_.catalog.viewable_count())));
}

}  // namespace album

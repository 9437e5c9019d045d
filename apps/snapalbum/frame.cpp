#include "apps/snapalbum/frame.h"

#include <utility>

#include "apps/snapalbum/icons.h"
#include "apps/snapalbum/ids.h"
#include "apps/snapalbum/messages.h"

namespace album {
namespace {

constexpr ui::Form kFrameForm{.class_name = u"SnapAlbum", .title = kDisplayName, .icon = icon::kAlbum};

std::unique_ptr<View> MakeView(ViewId id, Album& album) {
  switch (id) {
    case ViewId::kList: return MakeListView(album);
    case ViewId::kImage: return MakeImageView(album);
    case ViewId::kSlide: return MakeSlideView(album);
  }
  return nullptr;
}

}  // namespace

ui::Handle Frame::FindRunning() { return ui::FindWindow(u"WCE_SnapAlbum", kDisplayName); }

bool Frame::Open() { return CreateFrame(kFrameForm); }

bool Frame::OnCreate() {
  album_.frame = *this;
  album_.back_buffer = ui::Bitmap(kBufferSize, ui::kLightGrey);
  if (!album_.back_buffer || ShowCurrentView() == kViewRefused) return false;
  if (!album_.options_given) RunStartUpAction();
  return true;
}

void Frame::RunStartUpAction() {
  const auto command = [this](uint32_t id) { Find(ViewId::kList)->Send({ui::kCommandMessage, id}); };
  switch (album_.settings.start_up) {
    case kStartMemo: return command(kLaunchMemo);
    case kStartVoice: return command(kLaunchVoice);
    case kStartCamera: return command(kLaunchCamera);
    default: return;
  }
}

// The views themselves go with this object, since one of them may be running a dialog at this moment.
void Frame::OnClose() {
  for (const auto& [id, view] : views_) view->Send({WM_VIEW_RELEASE});
  SaveAppMode(AppMode::kEnded);
  Destroy();
}

void Frame::OnDestroy() {
  FormKit::OnDestroy();
  ui::PostQuit();
}

void Frame::OnActivate(bool active) {
  if (View* view = Find(album_.current_view)) view->OnFrameActivated(active);
}

int32_t Frame::OnMessage(const ui::Message& message) {
  if (message.number == WM_VIEW_ACTIVATE) return ShowCurrentView();
  if (message.number == WM_VIEW_KINDS) AddKinds(message.wparam);
  return 0;
}

int32_t Frame::ShowCurrentView() {
  const ViewId wanted = album_.current_view;
  View* view = FindOrCreate(wanted);
  if (!view || view->Send({WM_VIEW_ACTIVATE, kEntering}) == kViewRefused) {
    album_.current_view = shown_.value_or(ViewId::kList);
    ShowError(*this, message::kFailed);
    return kViewRefused;
  }
  // A view that cannot show its picture has asked for the list by now, and need not appear if that is still shown.
  if (shown_ == album_.current_view && shown_ != wanted) return view->Send({WM_VIEW_ACTIVATE, kLeaving});

  view->Show();
  if (const auto previous = std::exchange(shown_, wanted); previous && previous != wanted) {
    Find(*previous)->Send({WM_VIEW_ACTIVATE, kLeaving});
    Find(*previous)->Hide();
  }
  view->SetFocus();
  return 0;
}

void Frame::AddKinds(KindMask kinds) {
  const bool grew = (kinds & ~album_.kinds) != 0;
  album_.kinds |= kinds;
  if (View* view = Find(album_.current_view)) view->Send({WM_VIEW_KINDS, kinds, grew});
}

View* Frame::Find(ViewId id) const {
  const auto found = views_.find(id);
  return found == views_.end() ? nullptr : found->second.get();
}

View* Frame::FindOrCreate(ViewId id) {
  if (!views_.contains(id)) {
    std::unique_ptr<View> view = MakeView(id, album_);
    if (view && view->Open()) views_.emplace(id, std::move(view));
  }
  return Find(id);
}

}  // namespace album

// One picture, at its actual size between the bars or fitted to the whole window.
#include <algorithm>
#include <functional>
#include <utility>

#include "apps/snapalbum/dialogs.h"
#include "apps/snapalbum/icons.h"
#include "apps/snapalbum/ids.h"
#include "apps/snapalbum/messages.h"
#include "apps/snapalbum/model/pictures.h"
#include "apps/snapalbum/model/programs.h"
#include "apps/snapalbum/view.h"

namespace album {
namespace {

constexpr int kCommandBarId = 1;
constexpr int kPaneId = 109;
constexpr int kHorizontalBarId = 5005;
constexpr int kVerticalBarId = 5006;

constexpr ui::CommandBar::Tool kTools[] = {
    {},
    {kShowList, icon::kList, u"ﾘｽﾄ表示"},
    {kSlideShowFromImage, icon::kSlides, u"ｽﾗｲﾄﾞｼｮｰ表示"},
    {kShowFullScreen, icon::kFullScreen, u"全画面表示"},
    {kMail, icon::kMail, u"ﾒｰﾙ添付"},
};

constexpr ui::Control kPaneControls[] = {
    {ui::kScrollBar, kHorizontalBarId, {}, {}, ui::kHidden},
    {ui::kScrollBar, kVerticalBarId, {}, {}, ui::kHidden},
};

// Shows a picture from its top left corner, with scroll bars if it is larger than the pane.
class PicturePane final : public ui::Window {
 public:
  PicturePane(const ui::Bitmap& back_buffer, std::function<void()> on_tap)
      : back_buffer_(back_buffer), on_tap_(std::move(on_tap)) {}

  void Display(ui::Bitmap picture) {
    picture_ = std::move(picture);
    scrolled_ = {};
    const ui::Size pane = ClientSize();
    visible_ = VisibleArea(picture_.Extent(), pane);
    SetUpBar(kHorizontalBarId, {0, visible_.height, visible_.width, pane.height}, picture_.Extent().width,
             visible_.width);
    SetUpBar(kVerticalBarId, {visible_.width, 0, pane.width, visible_.height}, picture_.Extent().height,
             visible_.height);
    Paint();
  }

 private:
  void OnPaint(const ui::Canvas&, ui::Rect) override { Paint(); }

  void OnStylus(const ui::StylusEvent& event) override {
    if (event.type == ui::StylusEvent::kDown) on_tap_();
  }

  void OnNotice(const ui::Notice& notice) override {
    if (notice.type != ui::Notice::kChanged) return;
    (notice.id == kHorizontalBarId ? scrolled_.x : scrolled_.y) = notice.value;
    Paint();
  }

  void SetUpBar(int id, ui::Rect bounds, int extent, int page) const {
    const auto bar = Item<ui::Range>(id);
    bar.Show(!bounds.IsEmpty());
    if (bounds.IsEmpty()) return;
    bar.Move(bounds);
    bar.SetRange(0, extent - 1, page);
    bar.SetPosition(0);
  }

  void Paint() const {
    const ui::Rect pane = ui::At({}, ClientSize());
    const ui::Size part{std::min(visible_.width, picture_.Extent().width),
                        std::min(visible_.height, picture_.Extent().height)};
    const ui::Canvas buffer(back_buffer_);
    buffer.Fill(pane, ui::kLightGrey);
    if (picture_) buffer.Copy(picture_, ui::At({}, part), ui::At(scrolled_, part));
    ui::Canvas(*this).Copy(back_buffer_, pane, pane);
  }

  const ui::Bitmap& back_buffer_;
  std::function<void()> on_tap_;
  ui::Bitmap picture_;
  ui::Size visible_;
  ui::Point scrolled_;
};

class ImageView final : public PictureView {
 public:
  explicit ImageView(Album& album)
      : PictureView(album, u"SnapAlbum_Image"), pane_(album.back_buffer, [this] { SetFullScreen(false); }) {}

 private:
  bool OnCreate() override;
  void OnEnter(bool keep_mode) override;
  void OnNewSize(ui::Size) override;
  void OnCommand(int id) override;
  bool Draw() override;

  void SetFullScreen(bool full_screen);
  void LayOut() const;
  std::optional<Picture> LoadPicture() const;

  ui::CommandBar command_bar_;
  PicturePane pane_;
  bool full_screen_ = false;
};

bool ImageView::OnCreate() {
  command_bar_ = CommandBar_CreateForBase(*this, kCommandBarId);
  return command_bar_.SetMenu({ui::Submenu(u"ﾌｧｲﾙ", {{kProperties, u"ﾌﾟﾛﾊﾟﾃｨ"}})}) && command_bar_.AddTools(kTools) &&
         command_bar_.AddAdornments() && PictureView::OnCreate() &&
         pane_.CreateChild({.controls = kPaneControls, .background = ui::kLightGrey}, *this, kPaneId);
}

void ImageView::OnEnter(bool keep_mode) {
  if (!keep_mode) full_screen_ = album_.settings.mode == kFullScreen;
  LayOut();
  if (!Draw()) SwitchTo(ViewId::kList);
}

void ImageView::OnNewSize(ui::Size) {
  if (!entered()) return;
  LayOut();
  Draw();
}

void ImageView::OnCommand(int id) {
  switch (id) {
    case kProperties: return ShowProperties(*this, album_.catalog);
    case kShowList: return SwitchTo(ViewId::kList);
    case kSlideShowFromImage: return SwitchTo(ViewId::kSlide);
    case kShowFullScreen: return SetFullScreen(true);
    case kMail: return Mail(CurrentPath());
    default: return;
  }
}

void ImageView::SetFullScreen(bool full_screen) {
  if (std::exchange(full_screen_, full_screen) != full_screen) Post({WM_VIEW_ACTIVATE, kEntering, kKeepMode});
}

void ImageView::LayOut() const {
  command_bar_.Show(!full_screen_);
  status_bar_.Show(!full_screen_);
  const auto [width, height] = ClientSize();
  if (width > kBufferSize.width || height > kBufferSize.height) return;
  pane_.Move(full_screen_ ? ui::Rect{0, 0, width, height}
                          : ui::Rect{1, ui::kCommandBarHeight, width - 1, height - ui::kStatusBarHeight});
}

bool ImageView::Draw() {
  ShowStatus();
  const std::optional<Picture> picture = LoadPicture();
  ui::Bitmap bitmap = picture ? ui::Bitmap(picture->pixels()) : ui::Bitmap();
  const bool loaded = static_cast<bool>(bitmap);
  pane_.Display(std::move(bitmap));
  if (!loaded) ShowError(*this, message::kCannotLoad);
  return loaded;
}

// Photographs are wider than high, so they fill an upright screen best when they are turned.
std::optional<Picture> ImageView::LoadPicture() const {
  const ui::WaitCursor wait_cursor;
  if (!full_screen_) return Picture::Load(CurrentPath());
  const ui::Size pane = pane_.ClientSize();
  if (ui::ScreenOrientation() == ui::Orientation::kLandscape) return Picture::Load(CurrentPath(), pane);
  const std::optional<Picture> picture = Picture::Load(CurrentPath(), {pane.height, pane.width});
  return picture ? std::optional(picture->Turned()) : std::nullopt;
}

}  // namespace

std::unique_ptr<View> MakeImageView(Album& album) { return std::make_unique<ImageView>(album); }

}  // namespace album

// The slide show: the viewable entries in turn, by hand or by the clock, at a brightness of its own.
#include <algorithm>
#include <utility>

#include "apps/snapalbum/backlight.h"
#include "apps/snapalbum/dialogs.h"
#include "apps/snapalbum/icons.h"
#include "apps/snapalbum/ids.h"
#include "apps/snapalbum/preview.h"
#include "apps/snapalbum/view.h"
#include "outside/themekit/themekit.h"

namespace album {
namespace {

using std::chrono::seconds;

constexpr int kCommandBarId = 5001;
constexpr int kTrackbarId = 1080;
constexpr int kThumbLength = 18;
constexpr int kLargeThumbLength = 30;  // on the models with a large screen
constexpr uint32_t kSlideTimer = 5004;
constexpr int kButtonColor = 9;
constexpr ui::Pen kSheetShadow{ui::Color{0x999999}};

constexpr ui::CommandBar::Tool kTools[] = {
    {kBrightness, icon::kBrightness, u"画面の明るさ"},
    {kShowList, icon::kList, u"ﾘｽﾄ表示"},
    {kShowImage, icon::kPicture, u"原寸表示"},
};

// The first rectangle of each control lies within a width of 240, the second within 320. OnNewSize
// moves the controls on larger screens, pairing them by position, so the order here matters.
constexpr ui::Control kControls[] = {
    {ui::kButton, kSlideOptions, {}, {4, 241, 28, 265}, ui::kPlain, {5, 161, 37, 185}},
    {ui::kTrackbar, kTrackbarId, {}, {30, 240, 162, 266}, ui::kPlain, {40, 159, 216, 186}},
    {ui::kButton, kReverse, {}, {164, 241, 188, 265}, ui::kPlain, {219, 161, 251, 185}},
    {ui::kButton, kPlay, {}, {188, 241, 212, 265}, ui::kPlain, {251, 161, 283, 185}},
    {ui::kButton, kStop, {}, {212, 241, 236, 265}, ui::kPlain, {283, 161, 315, 185}},
};

// On the models with a large screen, in the order of kControls.
constexpr ui::Rect kLargePortraitControls[] = {ui::At(8, 535, 48, 48), ui::At(60, 533, 264, 52),
                                               ui::At(328, 535, 48, 48), ui::At(376, 535, 48, 48),
                                               ui::At(424, 535, 48, 48)};
constexpr ui::Rect kLargeLandscapeControls[] = {ui::At(10, 375, 64, 48), ui::At(80, 373, 352, 52),
                                                ui::At(438, 375, 64, 48), ui::At(502, 375, 64, 48),
                                                ui::At(566, 375, 64, 48)};

// Without moved_controls the controls stay where kControls puts them.
struct Layout {
  int screen_width;
  ui::Rect frame;
  std::span<const ui::Rect> moved_controls = {};
};

// The first frame is 215 by 162, which leaves 213 by 160 for the slide inside its outline.
constexpr Layout kLayouts[] = {
    {240, {12, 51, 227, 213}},
    {320, {79, 31, 241, 153}},
    {480, {26, 117, 454, 439}, kLargePortraitControls},
    {640, {106, 37, 534, 359}, kLargeLandscapeControls},
};

// Null on a width that is not listed. Draw then fails, and OnEnter goes to the list instead.
const Layout* LayoutForScreen() {
  const auto* layout = std::ranges::find(kLayouts, ui::ScreenSize().width, &Layout::screen_width);
  return layout == std::end(kLayouts) ? nullptr : layout;
}

// The slide lies on two others, each shaded by the one above it.
void DrawPile(const ui::Canvas& canvas, ui::Rect top) {
  constexpr int kStep = 3;
  // The deeper sheet is drawn first, so that the nearer one and then the top cover it.
  for (const int depth : {2 * kStep, kStep}) {
    const ui::Rect sheet = top.Offset(depth, depth);
    canvas.Rectangle(sheet, {ui::kBlack}, kViewColor);
    canvas.Rectangle({sheet.left + 1, sheet.top + 1, sheet.right - 2, sheet.bottom - 2}, kSheetShadow, kViewColor);
  }
  // MountPicture fills only the inside of this rectangle later, so its outline stays as the
  // slide's border.
  canvas.Rectangle(top, {ui::kBlack}, kViewColor);
}

// Draw composes the slide in buffer_, and OnPaint merely copies from there. The timer belongs to a
// run: Play starts it and sets playing_, and Stop ends both. The usual brightness is held from
// OnEnter to OnLeave.
class SlideView final : public PictureView {
 public:
  explicit SlideView(Album& album) : PictureView(album, u"SnapAlbum_Slide") {}

 private:
  bool OnCreate() override;
  void OnEnter(bool) override;
  void OnLeave() override;
  void OnRelease() override;
  void OnFrameActivated(bool active) override;
  void OnNewSize(ui::Size) override;
  void OnPaint(const ui::Canvas& canvas, ui::Rect invalid) override { canvas.Copy(buffer_, invalid, invalid); }
  void OnCommand(int id) override;
  void OnNotice(const ui::Notice& notice) override;
  void OnTimer(uint32_t) override;
  bool Draw() override;

  void SetUpTrackbar();
  void Play();
  void Stop();
  void Reverse();
  void ShowButtonStates();
  void SetImages(Command button, const icon::ButtonImages& images);

  // Where a run in the present direction begins and ends.
  int FirstOrdinal() const { return settings_.reverse ? album_.catalog.viewable_count() - 1 : 0; }
  // With five pictures a forward run goes from 0 to 4 and a reversed one from 4 to 0. With none,
  // one of the two ordinals is -1, which Play keeps out by its count check.
  int LastOrdinal() const { return settings_.reverse ? 0 : album_.catalog.viewable_count() - 1; }

  ui::Bitmap buffer_{kBufferSize, kViewColor};
  SlideSettings settings_;
  std::optional<Backlight> usual_backlight_;  // while the show has its own
  std::optional<int> trackbar_count_;         // of the pictures that the trackbar's range was set for
  bool playing_ = false;
};

bool SlideView::OnCreate() {
  const ui::CommandBar bar = CommandBar_CreateForBase(*this, kCommandBarId);
  for (const ui::Control& control : kControls) {
    if (!Add(control)) return false;
    if (control.kind == ui::kButton) Item<CThemeKitButton>(control.id).SetColor(kButtonColor);
  }
  SetImages(kSlideOptions, icon::kSettings);
  SetImages(kStop, icon::kStop);
  // The base class comes last and is reached only if the buffer, the tools and the adornments are
  // all there.
  return buffer_ && bar.AddTools(kTools) && bar.AddAdornments() && PictureView::OnCreate();
}

void SlideView::OnEnter(bool) {
  // Read afresh on every entry, because the album's own options may have changed the speed
  // meanwhile. The buttons follow, as they show the direction just read.
  settings_ = SlideSettings::Load();
  ShowButtonStates();
  // Comes before Draw, which puts the thumb at a position within this range.
  SetUpTrackbar();
  if (!Draw()) SwitchTo(ViewId::kList);

  // Kept if one is held already; otherwise a second entry would take the show's own brightness for
  // the usual one.
  if (!usual_backlight_) usual_backlight_ = Backlight::Present();
  const auto level = static_cast<int32_t>(album_.settings.back_light);
  Backlight{level, level}.Apply();
}

// Its range changes only with the number of pictures. Draw moves its thumb.
void SlideView::SetUpTrackbar() {
  const int count = album_.catalog.viewable_count();
  // The count is recorded and compared in one step. At first nothing is recorded, which equals no
  // count, so the range is set even for 0 pictures. Twelve pictures give 0 to 11.
  if (std::exchange(trackbar_count_, count) == count) return;
  const auto trackbar = Item<ui::Trackbar>(kTrackbarId);
  trackbar.SetRange(0, count - 1);
  trackbar.SetSelection(0, count - 1);
  const int width = ui::ScreenSize().width;
  trackbar.SetThumbLength(width == 480 || width == 640 ? kLargeThumbLength : kThumbLength);
}

void SlideView::OnLeave() {
  Stop();
  // Emptied as it is applied, so a second call, such as the one from OnRelease, does not set the
  // brightness again.
  if (const auto usual = std::exchange(usual_backlight_, std::nullopt)) usual->Apply();
}

void SlideView::OnRelease() {
  OnLeave();
  // Writes only the flags, so a speed chosen in the album's own options is not overwritten by the
  // one read on entry.
  settings_.SaveFlags();
}

void SlideView::OnFrameActivated(bool active) {
  // Coming back to the front does not resume the run.
  if (!active) Stop();
}

void SlideView::OnNewSize(ui::Size) {
  if (const Layout* layout = LayoutForScreen()) {
    const ui::Control* control = kControls;
    // Walks kControls in step with the rectangles, so there must not be more rectangles than
    // controls.
    for (const ui::Rect bounds : layout->moved_controls) Item(control++->id).Move(bounds);
  }
  // Before the view is entered only the controls are placed; OnEnter draws.
  if (entered()) Draw();
}

void SlideView::OnCommand(int id) {
  // These two are handled before the Stop below: turning round must not end a run, and Play
  // ignores a second press by itself. Other commands stop the show first, and for kStop that is
  // all there is to do.
  if (id == kPlay) return Play();
  if (id == kReverse) return Reverse();
  Stop();
  switch (id) {
    case kShowList: return SwitchTo(ViewId::kList);
    case kShowImage: return SwitchTo(ViewId::kImage);
    // The dialog changes settings_ in place, so the next Play uses the new speed.
    case kSlideOptions: return EditSlideOptions(*this, settings_);
    case kBrightness: return AdjustBrightness(*this, u"ｽﾗｲﾄﾞｼｮｰ再生中の画面の明るさを調節して、使い易くします。");
    default: return;
  }
}

void SlideView::OnNotice(const ui::Notice& notice) {
  if (notice.id == kTrackbarId && notice.type == ui::Notice::kChanged) GoTo(notice.value);
}

bool SlideView::Draw() {
  const ui::WaitCursor wait_cursor;
  ShowStatus();
  Item<ui::Trackbar>(kTrackbarId).SetPosition(Ordinal());
  const Layout* layout = LayoutForScreen();
  if (!layout) return false;

  const ui::Canvas canvas(buffer_);
  canvas.Fill(ui::At({}, ui::ScreenSize()), kViewColor);
  DrawPile(canvas, layout->frame);
  const bool loaded = MountPicture(canvas, layout->frame, CurrentPath());
  // Painted at once from the buffer, without waiting for a paint request.
  OnPaint(ui::Canvas(*this), ui::At({}, ClientSize()));
  // On failure the pile and the empty mount have been drawn nevertheless; it is for the caller to
  // decide what follows.
  return loaded;
}

// The first slide has been on show for a moment already, so it changes a second early.
void SlideView::Play() {
  if (playing_ || album_.catalog.viewable_count() <= 1) return;
  playing_ = true;
  // A run started on its last slide would have nowhere to go, so it begins again at the first.
  if (Ordinal() == LastOrdinal()) GoTo(FirstOrdinal());
  // A speed of 3 waits 2 seconds here, and 1 waits none. The lower bound keeps a stored 0 from
  // giving a negative time.
  SetTimer(kSlideTimer, std::max(seconds(settings_.speed) - seconds(1), seconds(0)));
  ShowButtonStates();
}

void SlideView::OnTimer(uint32_t) {
  // Puts the full interval in place of the shortened one from Play.
  SetTimer(kSlideTimer, seconds(settings_.speed));
  // Worked out before GoTo, which changes the ordinal. Without repeat the run goes back to its
  // first slide and ends there, so five reversed pictures run 4, 3, 2, 1, 0 and stop on 4.
  const bool wraps = Ordinal() == LastOrdinal();
  GoTo(wraps ? FirstOrdinal() : Ordinal() + (settings_.reverse ? -1 : 1));
  if (wraps && !settings_.repeat) Stop();
}

void SlideView::Stop() {
  // Does nothing unless a run is on, so callers need not ask first.
  if (!std::exchange(playing_, false)) return;
  KillTimer(kSlideTimer);
  ShowButtonStates();
}

void SlideView::Reverse() {
  // A running show keeps its timer and takes the other direction at the next tick.
  settings_.reverse = !settings_.reverse;
  settings_.Save();
  ShowButtonStates();
}

void SlideView::ShowButtonStates() {
  SetImages(kReverse, settings_.reverse ? icon::kBackwards : icon::kForwards);
  SetImages(kPlay, playing_ ? icon::kPlaying : icon::kPlay);
  Item<ui::Button>(kPlay).SetChecked(playing_);
}

void SlideView::SetImages(Command button, const icon::ButtonImages& images) {
  // Both orientations get their images, so a turned screen does not show an outdated state.
  for (const auto orientation : {ui::Orientation::kPortrait, ui::Orientation::kLandscape}) {
    SetControlImage(Item(button), images.normal, images.pressed, orientation);
  }
}

}  // namespace

std::unique_ptr<View> MakeSlideView(Album& album) { return std::make_unique<SlideView>(album); }

}  // namespace album

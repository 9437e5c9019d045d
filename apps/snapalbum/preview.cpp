/*
 * Composes the current entry's picture, framed and shadowed, in an off-screen bitmap and copies
 * that to the view. Update compares the file and screen size with those last drawn, and redraws
 * the whole buffer only if they differ or the file has no size. MountPicture does the part inside
 * the frame and keeps no state, so the slide show uses it too.
 */
#include "apps/snapalbum/preview.h"

#include <algorithm>

#include "apps/snapalbum/model/pictures.h"
#include "platform/ui/display.h"

namespace album {
namespace {

constexpr ui::Color kBackground{0xCCCCCC};
constexpr ui::Pen kNearShadow{ui::Color{0x666666}};
constexpr ui::Pen kFarShadow{ui::Color{0x999999}};

struct Layout {
  int screen_width;
  ui::Rect box;
};

// The first box is 122 by 92, which leaves 120 by 90 inside its outline.
constexpr Layout kLayouts[] = {
    {240, {59, 188, 181, 280}},
    {320, {114, 137, 206, 205}},
    {480, {119, 392, 361, 574}},
    {640, {199, 267, 441, 449}},
};

}  // namespace

bool MountPicture(const ui::Canvas& canvas, ui::Rect frame, os::Path file) {
  const ui::Rect inside = frame.Inset(1);
  canvas.Fill(inside, kMountColor);
  const std::optional<Picture> picture = Picture::Load(file, inside.Extent());
  if (!picture) return false;
  const ui::Size size = picture->size();
  const ui::Rect place = ui::At(inside.Origin(), size);
  // Half the spare room goes before the picture: one of 120 by 60 in 120 by 90 moves down 15.
  return canvas.Copy(picture->pixels(),
                     place.Offset((inside.Width() - size.width) / 2, (inside.Height() - size.height) / 2));
}

void Preview::Update(const Catalog& catalog, ui::Handle view) {
  const FileEntry* entry = catalog.Current();
  const Subject subject{entry ? catalog.PathOf(*entry) : u"", ui::ScreenSize()};
  const auto* layout = std::ranges::find(kLayouts, subject.screen.width, &Layout::screen_width);
  // On an unlisted width nothing is drawn and shown_ stays as it was.
  if (layout == std::end(kLayouts)) return;
  // A file without a size may still be being written.
  if (entry && entry->size != 0 && subject == shown_) return;

  const ui::Canvas canvas(buffer_);
  canvas.Fill(ui::At({}, subject.screen), kBackground);
  // The farthest goes first, as each later rectangle covers part of the one before.
  canvas.Rectangle(layout->box.Offset(2, 2), kFarShadow, kBackground);
  canvas.Rectangle(layout->box.Offset(1, 1), kNearShadow, kBackground);
  canvas.Rectangle(layout->box, {ui::kBlack}, kMountColor);
  if (entry && IsViewable(entry->kind)) MountPicture(canvas, layout->box, subject.file);

  Paint(ui::Canvas(view), ui::At({}, view.ClientSize()));
  // Set even if the picture failed to load, so that a bad file is not tried again at every call.
  shown_ = subject;
}

}  // namespace album

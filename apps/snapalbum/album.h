// What the frame and its views share.
#pragma once

#include "apps/snapalbum/model/catalog.h"
#include "apps/snapalbum/model/settings.h"
#include "platform/ui/canvas.h"

namespace album {

inline constexpr std::u16string_view kDisplayName = u"ｽﾅｯﾌﾟｱﾙﾊﾞﾑ";

// Off-screen buffers serve every screen that a model may have, either way up.
inline constexpr ui::Size kBufferSize{640, 640};
inline constexpr ui::Color kViewColor{0xE5E5E5};

enum class ViewId : uint8_t { kList = 2, kImage = 3, kSlide = 4 };

// To the frame: show the current view. To a view: wparam is kEntering or kLeaving, and lparam may be kKeepMode.
inline constexpr uint32_t WM_VIEW_ACTIVATE = ui::kUserMessage + 10;
inline constexpr uint32_t kEntering = 0;
inline constexpr uint32_t kLeaving = 1;
inline constexpr uint32_t kKeepMode = 1;
inline constexpr int32_t kViewRefused = -1;

// To each view: the frame is closing.
inline constexpr uint32_t WM_VIEW_RELEASE = ui::kUserMessage + 11;

// From a second instance to the frame, and on to the current view: wparam is a KindMask to be shown too. The frame
// sets lparam if that adds any kind.
inline constexpr uint32_t WM_VIEW_KINDS = ui::kUserMessage + 12;

struct Album {
  KindMask kinds = kAllKinds;
  bool options_given = false;
  bool camera_fitted = false;
  AlbumSettings settings;
  Catalog catalog;

  ui::Handle frame;
  ViewId current_view = ViewId::kList;
  ui::Bitmap back_buffer;
};

}  // namespace album

/*
 * Draws the laser reader's icon as text, 16 rows of 16 characters: a bar code crossed by a row of
 * R.
 */
#pragma once

#include "platform/ui/picture.h"

namespace laser {

inline constexpr ui::Icon kIcon{R"(
  ................
  ................
  WWWWWWWWWWWWWWWW
  WKWKKWKWWKKWKWKW
  WKWKKWKWWKKWKWKW
  WKWKKWKWWKKWKWKW
  WKWKKWKWWKKWKWKW
  RRRRRRRRRRRRRRRR
  WKWKKWKWWKKWKWKW
  WKWKKWKWWKKWKWKW
  WKWKKWKWWKKWKWKW
  WKWKKWKWWKKWKWKW
  WKWWWWWWWWWWWWKW
  WWWWWWWWWWWWWWWW
  ................
  ................)"};

}  // namespace laser

#pragma once

#include "enhance/lumastack/image.h"

namespace lumastack {

struct Block {
  Point origin;
  Size size;
};

// The displacement, at most `radius` from `centre` in x and in y, at which `block` of `reference` is most like
// `current`. Of equally good ones, that in the innermost ring wins. The block is moved or cut as far as is needed
// to keep every candidate inside `current`.
Point SearchBlock(const ImagePlane& reference, const ImagePlane& current, Block block, Point centre, int radius);

}  // namespace lumastack

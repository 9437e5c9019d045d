/*
 * Finds where a block of one image lies in another by trying every displacement in a square around
 * a centre. The block is first fitted so that no candidate reads outside the image; then each
 * candidate gets a cost from its squared differences, and the best cost so far cuts the later sums
 * short.
 */
#include "enhance/lumastack/block_search.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "enhance/lumastack/arithmetic.h"

namespace lumastack {
namespace {

constexpr int kRowCostShift = 9;

Block KeepInside(Block block, Size plane, Point centre, int radius) {
  // Moves the block right or down if the smallest displacement would reach below 0. The size then
  // leaves one spare sample at the far edge: with width 100, origin 0, centre 5 and radius 4, at
  // most 90 columns stay, and the last one read is 98.
  const Point origin{std::max(block.origin.x, radius - centre.x), std::max(block.origin.y, radius - centre.y)};
  return {origin,
          {std::min(block.size.width, plane.width - 1 - origin.x - radius - centre.x),
           std::min(block.size.height, plane.height - 1 - origin.y - radius - centre.y)}};
}

// Gives up, with some cost above `limit`, as soon as the displacement cannot win.
LUMA_VECTORISED uint64_t Cost(const ImagePlane& reference, const ImagePlane& current, Block block, Point displacement,
                              uint64_t limit) {
  uint64_t total = 0;
  for (int y = block.origin.y; y < block.origin.y + block.size.height && total / 2 <= limit; ++y) {
    const int16_t* expected = reference.Row(y) + block.origin.x;
    const int16_t* found = current.Row(y + displacement.y) + block.origin.x + displacement.x;
    uint64_t row = 0;
    for (int x = 0; x < block.size.width; ++x) {
      const int32_t difference = expected[x] - found[x];
      row += static_cast<uint32_t>(difference * difference);
    }
    // The shift is applied to each row by itself, so a row that sums to 511 adds nothing and one
    // of 1000 adds 1.
    total += row >> kRowCostShift;
  }
  return total / 2;
}

}  // namespace

Point SearchBlock(const ImagePlane& reference, const ImagePlane& current, Block block, Point centre, int radius) {
  block = KeepInside(block, current.size(), centre, radius);
  Point best = centre;
  uint64_t best_cost = std::numeric_limits<uint64_t>::max();
  const auto consider = [&](Point offset) {
    const uint64_t cost = Cost(reference, current, block, centre + offset, best_cost);
    // Ties keep the earlier candidate, hence the inner ring. If nothing is left of the block, all
    // costs are 0 and the centre wins.
    if (cost >= best_cost) return;
    best = centre + offset;
    best_cost = cost;
  };

  consider({0, 0});
  for (int ring = 1; ring <= radius; ++ring) {
    for (const int x : {-ring, ring}) {
      // The sides leave out the corners, which the top and bottom rows below include, so no
      // candidate is tried twice. Ring 1 has 2 + 6 = 8.
      for (int y = 1 - ring; y < ring; ++y) consider({x, y});
    }
    for (const int y : {-ring, ring}) {
      for (int x = -ring; x <= ring; ++x) consider({x, y});
    }
  }
  return best;
}

}  // namespace lumastack

#pragma once

#include <cstdint>

#include "enhance/lumastack/image.h"
#include "lumastack.h"

namespace lumastack {

// Runs the stages over a burst. Holds the one thing that outlives a call.
class Enhancer {
 public:
  // As LumaStack, but fails by throwing ErrorException or std::bad_alloc.
  int Enhance(EnhanceParams& params, uint8_t* frames, uint8_t* out);

 private:
  Point coarse_shift_;
};

}  // namespace lumastack

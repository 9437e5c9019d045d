// What lies before the lens.
#pragma once

#include <string>
#include <vector>

#include "platform/imaging/picture.h"

namespace sim {

// One view or more, of which each frame of the sensor shows the next. Their pixels are Y, U and V, and they cover the
// field of view, which is 4:3.
class Scene {
 public:
  // A test card.
  Scene();
  static Scene Uniform(uint8_t y, uint8_t u, uint8_t v);
  // Refuses a host file that is no picture. One that is not 4:3 lies whole on a white sheet.
  static Scene FromFiles(const std::vector<std::string>& host_paths);

  const imaging::Picture& View(uint64_t frame) const { return views_[frame % views_.size()]; }

 private:
  explicit Scene(std::vector<imaging::Picture> views) : views_(std::move(views)) {}

  std::vector<imaging::Picture> views_;
};

}  // namespace sim

// The card maker's images are not part of this project. These have their sizes, and no two blocks of them are alike.

#include "wlan/qm47bg/firmware.h"

namespace wlan {

os::Buffer FirmwareImages() {
  os::Buffer images(kFirstStageSize + kMainImageSize);
  uint32_t state = 1;
  for (uint8_t& byte : images) {
    state = state * 1'664'525 + 1'013'904'223;
    byte = state >> 24;
  }
  return images;
}

}  // namespace wlan

#include <cstdlib>

#include "platform/imaging/picture.h"

// What PicConv does with a BMP file, which it relies on to have the size that its header gave.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const os::Bytes file(data, size);
  const auto facts = imaging::Inspect(file);
  if (!facts || facts->type != imaging::FileType::kBmp) return 0;
  if (const auto picture = imaging::Decode(file)) {
    if (picture->size != facts->size) std::abort();
    imaging::Resample(*picture, {7, 5});
  }
  return 0;
}

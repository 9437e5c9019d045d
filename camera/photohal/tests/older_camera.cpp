// Stands in for the older model's camera library: it has few exports, and they return the size that reached them.
#include "photohal.h"

int32_t CAMStartPreview(uint32_t /*window*/, int32_t /*x*/, int32_t /*y*/, int32_t size) { return size; }
int32_t CAMSingleCapture(const char16_t* /*path*/, int32_t /*format*/, int32_t size) { return size; }
int32_t CAMRedrawPreview() { return 77; }
int32_t CAMIlluminationOn(int32_t /*on*/) { return 77; }

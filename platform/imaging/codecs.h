// The readers behind Inspect and Decode. A Measure function gives nothing for a file of another type.
#pragma once

#include "platform/imaging/picture.h"

namespace imaging {

std::optional<Size> MeasureBmp(os::Bytes file);
std::optional<Picture> DecodeBmp(os::Bytes file);

std::optional<Size> MeasureJpeg(os::Bytes file);
std::optional<Picture> DecodeJpeg(os::Bytes file, std::optional<Size> enough);

std::optional<Size> MeasurePng(os::Bytes file);
std::optional<Picture> DecodePng(os::Bytes file);

}  // namespace imaging

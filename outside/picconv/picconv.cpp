/*
 * Tells the type and size of a picture file, and decodes one at a wanted size into the caller's
 * buffer. PicInspect reads from the start only as far as it must, while PicReduce loads the whole
 * file. Both entries check their arguments and turn a lack of memory into their plain failure
 * value.
 */
#include "outside/picconv/picconv.h"

#include <algorithm>
#include <new>

#include "platform/files/file_system.h"
#include "platform/imaging/bmp_header.h"
#include "platform/imaging/picture.h"

namespace {

constexpr size_t kUsualHeaders = 1024;
constexpr size_t kLargestFile = size_t{64} << 20;
constexpr uint8_t kJpegStart[] = {0xFF, 0xD8};

PicType TypeOf(imaging::FileType type) {
  switch (type) {
    case imaging::FileType::kBmp: return PicType::kBmp;
    case imaging::FileType::kJpeg: return PicType::kJpeg;
    case imaging::FileType::kPng: return PicType::kPng;
  }
  return PicType::kNone;
}

PicFacts Inspect(os::Path path) {
  auto file = os::File::Open(path, os::Access::kRead, os::Creation::kOpenExisting, os::Share::kReadWrite);
  if (!file) return {};
  // In a JPEG file, thumbnails and comments of any length may come before the picture's size.
  os::Buffer start;
  // Grows from 1 KB by factors of four, and the ninth and last round reaches exactly 64 MB. Bytes
  // already read are kept, and only the rest is fetched.
  for (size_t wanted = kUsualHeaders; wanted <= kLargestFile; wanted *= 4) {
    const size_t known = start.size();
    start.resize(wanted);
    start.resize(known + file->Read(os::MutableBytes(start).subspan(known)).value_or(0));
    if (const auto facts = imaging::Inspect(start)) return {TypeOf(facts->type), facts->size.width, facts->size.height};
    // A short read means that there is no more to come. The size test also ensures that there are
    // two bytes to compare.
    if (start.size() < wanted || !std::equal(std::begin(kJpegStart), std::end(kJpegStart), start.begin())) break;
  }
  return {};
}

std::optional<imaging::Picture> Load(os::Path path, imaging::Size size) {
  const auto info = os::GetFileInfo(path);
  // Checked before reading, so that a huge file never gets into memory.
  if (!info || info->size > kLargestFile) return std::nullopt;
  const auto file = os::ReadFile(path);
  auto picture = file ? imaging::Decode(*file, size) : std::nullopt;
  if (picture && picture->size != size) return imaging::Resample(*picture, size);
  return picture;
}

bool Reduce(os::Path path, imaging::Size size, os::MutableBytes pixels) {
  const size_t row_bytes = static_cast<size_t>(size.width) * imaging::Picture::kPixelBytes;
  const size_t stride = imaging::PaddedBmpRow(row_bytes);
  // Dividing avoids the overflow that stride times height could bring. A width of 5 gives rows of
  // 15 bytes and a stride of 16, so 10 rows need 160 bytes.
  if (pixels.size() / stride < static_cast<size_t>(size.height)) return false;
  const auto picture = Load(path, size);
  if (!picture) return false;
  for (int row = 0; row < size.height; ++row) {
    // Only the pixels are written; the padding keeps what the buffer held.
    std::copy_n(picture->At(0, size.height - 1 - row), row_bytes, &pixels[row * stride]);
  }
  return true;
}

}  // namespace

PicFacts PicInspect(const char16_t* path) try {
  return path ? Inspect(path) : PicFacts{};
} catch (const std::bad_alloc&) {
  return {};
}

bool PicReduce(const char16_t* path, int32_t width, int32_t height, uint8_t* pixels, size_t capacity) try {
  return path && pixels && width > 0 && height > 0 && Reduce(path, {width, height}, {pixels, capacity});
} catch (const std::bad_alloc&) {
  return false;
}

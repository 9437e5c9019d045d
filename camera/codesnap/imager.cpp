// The imager's start, its settings and what becomes of a symbol. camera_read.cpp has all that uses the camera.
#include "camera/codesnap/imager.h"

#include <algorithm>

#include "camera/codesnap/settings_file.h"
#include "camera/common/frame_size.h"
#include "outside/eeprom/reader.h"
#include "platform/base/text.h"
#include "platform/files/file.h"

namespace codesnap {
namespace {

constexpr int32_t kMostBitsPerPixel = 64;

std::optional<Capabilities> ReadCapabilities() {
  uint8_t word[4] = {};
  if (!eeprom::LoadAndRead(eeprom::kSymbologies, word)) return std::nullopt;
  return Capabilities{word[3]};
}

bool IsSettingsPath(const char16_t* path) { return path && *path && os::Path(path).size() <= os::kMaxPath; }

// Nothing for an image that is empty or larger than 2 GB.
std::optional<size_t> ImageBytes(int32_t width, int32_t height, int32_t bits_per_pixel) {
  if (width <= 0 || height <= 0 || bits_per_pixel <= 0 || bits_per_pixel > kMostBitsPerPixel) return std::nullopt;
  const int64_t pixels = int64_t{width} * height;
  if (pixels > INT32_MAX) return std::nullopt;
  const int64_t bytes = (pixels * bits_per_pixel + 7) / 8;
  return bytes <= INT32_MAX ? std::optional<size_t>(bytes) : std::nullopt;
}

}  // namespace

bool Outputs::complete() const {
  return std::visit([](auto* to) { return to != nullptr; }, data) && code_id && symbology && modifier && length;
}

void Outputs::Clear() const {
  *code_id = *symbology = *modifier = 0;
  *length = 0;
}

int32_t Imager::Create(std::unique_ptr<Imager>& imager) {
  auto instance = os::Mutex::Create(u"SnapEngineMutex");
  if (!instance || instance->already_existed()) return IMG_ERR_IN_USE;

  const auto capabilities = ReadCapabilities();
  if (!capabilities) return IMG_ERR_DECODER;
  if (std::ranges::none_of(kEverySymbology, [&](Symbology s) { return capabilities->Has(s); })) {
    return IMG_ERR_NOT_AVAILABLE;
  }
  auto decoder = Decoder::Create();
  if (!decoder) return IMG_ERR_DECODER;
  imager = std::make_unique<Imager>(*std::move(instance), *capabilities, *std::move(decoder));
  return IMG_OK;
}

Imager::Imager(os::Mutex instance, Capabilities capabilities, Decoder decoder)
    : instance_(std::move(instance)),
      capabilities_(capabilities),
      decoder_(std::move(decoder)),
      frame_(camera::kDecodeSize.pixels()) {}

int32_t Imager::CheckAvailable(Symbology symbology) {
  const auto capabilities = ReadCapabilities();
  if (!capabilities) return IMG_ERR_DEVICE;
  capabilities_ = *capabilities;
  return capabilities_.Has(symbology) ? IMG_OK : IMG_ERR_NOT_AVAILABLE;
}

int32_t Imager::GetSymbology(Symbology symbology, int32_t* enable, int32_t* minimum, int32_t* maximum) {
  if (const int32_t result = CheckAvailable(symbology); result != IMG_OK) return result;
  if (!enable || !minimum || !maximum) return IMG_ERR_ARGUMENT;
  const SymbologySettings& present = settings_.symbologies[symbology];
  *enable = present.enable;
  *minimum = present.minimum;
  *maximum = present.maximum;
  return IMG_OK;
}

int32_t Imager::SetSymbology(Symbology symbology, SymbologySettings wanted) {
  if (const int32_t result = CheckAvailable(symbology); result != IMG_OK) return result;
  if (wanted.minimum < 1 || wanted.maximum < wanted.minimum || wanted.maximum > kSymbologies[symbology].longest) {
    return IMG_ERR_ARGUMENT;
  }
  settings_.symbologies[symbology] = wanted;
  return IMG_OK;
}

uint32_t Imager::Mask() const {
  uint32_t mask = inverse_.value_or(1) == 1 ? kSDecInverse : 0;
  for (const Symbology symbology : kEverySymbology) {
    if (settings_.symbologies[symbology].enabled()) mask |= kSymbologies[symbology].decoder_bit;
  }
  return mask;
}

int32_t Imager::LoadSettings(const char16_t* path) {
  if (!IsSettingsPath(path)) return IMG_ERR_ARGUMENT;
  const auto file = os::ReadFile(path);
  if (!file) return IMG_ERR_FILE;
  settings_ = ParseSettings(os::AsText(*file), settings_, capabilities_);
  return IMG_OK;
}

int32_t Imager::SaveSettings(const char16_t* path) const {
  if (!IsSettingsPath(path)) return IMG_ERR_ARGUMENT;
  return os::WriteFile(path, os::TextBytes(FormatSettings(settings_))) ? IMG_OK : IMG_ERR_FILE;
}

int32_t Imager::Deliver(const Symbol& symbol, const Outputs& outputs) const {
  const auto facts = std::ranges::find(kSymbologies, symbol.decoder_bit, &SymbologyFacts::decoder_bit);
  if (facts == std::end(kSymbologies)) return IMG_ERR_NO_DECODE;
  const auto symbology = static_cast<Symbology>(facts - kSymbologies);
  if (!capabilities_.Has(symbology)) return IMG_ERR_NO_DECODE;

  char16_t* const* as_text = std::get_if<char16_t*>(&outputs.data);
  const std::u16string text = as_text ? os::FromMultibyte(os::AsText(symbol.data)) : u"";
  const auto length = as_text ? std::ssize(text) : std::ssize(symbol.data);
  const SymbologySettings& limits = settings_.symbologies[symbology];
  if (length < limits.minimum || length > limits.maximum) return IMG_ERR_NO_DECODE;

  if (as_text) {
    std::copy_n(text.c_str(), length + 1, *as_text);
  } else {
    std::ranges::copy(symbol.data, std::get<uint8_t*>(outputs.data));
  }
  *outputs.code_id = facts->code_id;
  *outputs.symbology = facts->letter;
  *outputs.length = static_cast<uint32_t>(length);
  return IMG_OK;
}

int32_t Imager::ReadFromImage(const uint8_t* pixels, int32_t width, int32_t height, int32_t bits_per_pixel,
                              const Outputs& outputs) {
  const auto bytes = ImageBytes(width, height, bits_per_pixel);
  if (!pixels || !bytes || !outputs.complete()) return IMG_ERR_ARGUMENT;
  outputs.Clear();
  if (Mask() == 0) return IMG_ERR_NO_DECODE;

  // The decoder only reads the image, so it needs no copy.
  const Attempt attempt = decoder_.Decode({{pixels, *bytes}, width, height, bits_per_pixel}, Mask(), image_stepping_,
                                          kNormal, [](int32_t) { return IMG_OK; });
  if (attempt.symbol) return Deliver(*attempt.symbol, outputs);
  return attempt.result == IMG_OK ? IMG_ERR_NO_DECODE : attempt.result;
}

}  // namespace codesnap

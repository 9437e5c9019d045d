#include "camera/codesnap/decoder.h"

#include <algorithm>

#include "platform/base/scope_exit.h"
#include "platform/registry/registry.h"

namespace codesnap {
namespace {

constexpr uint32_t kDataCapacity = 8192;

struct ParameterFacts {
  std::u16string_view name;
  int32_t number;
  int32_t least;
  int32_t most;
};

constexpr ParameterFacts kParameters[kParameterCount] = {
    {u"Contrast", kSDecContrast, 0, 255},
    {u"Blur", kSDecBlur, -2, 2},
    {u"Spill", kSDecSpill, -10, 10},
    {u"MissingPatterns", kSDecMissingPatterns, 0, 1},
    {u"NoFormatInfo", kSDecNoFormatInfo, 0, 1},
    {u"Padding", kSDecPadding, 0, 1},
};

struct StoredSet {
  os::KeyPath key;
  IMGDecodeParamSet defaults;
};

constexpr StoredSet kStoredSets[kEffortCount] = {
    {os::LocalMachine(u"Drivers\\VANTO\\CodeSnapCE\\Normal"), {30, -1, 0, 0, 0, 0}},
    {os::LocalMachine(u"Drivers\\VANTO\\CodeSnapCE\\Deliberate"), {30, 2, 0, 0, 0, 0}},
    {os::LocalMachine(u"Drivers\\VANTO\\CodeSnapCE\\VeryDeliberate"), {30, -1, 0, 1, 0, 0}},
};

IMGDecodeParamSet Load(const StoredSet& stored) {
  IMGDecodeParamSet set = stored.defaults;
  const auto key = os::RegistryKey::Create(stored.key);
  for (size_t i = 0; key && i < set.size(); ++i) {
    if (const auto value = key->ReadDword(kParameters[i].name)) {
      set[i] = static_cast<int32_t>(*value);
    } else {
      key->WriteDword(kParameters[i].name, static_cast<uint32_t>(set[i])).Ignore();
    }
  }
  return set;
}

}  // namespace

std::optional<Decoder> Decoder::Create() {
  uint32_t size = 0;
  if (SDecGetWorkAreaSize(&size) != kSDecOk) return std::nullopt;
  Decoder decoder;
  decoder.work_area_.resize(size);
  decoder.data_.resize(kDataCapacity);
  std::ranges::transform(kStoredSets, decoder.sets_.begin(), Load);
  if (SDecInitializeWorkArea(decoder.work_area_.data(), size) != kSDecOk || !decoder.Use(kNormal)) return std::nullopt;
  return decoder;
}

bool Decoder::SetParameter(Parameter which, int32_t value) {
  const ParameterFacts& facts = kParameters[which];
  if (value < facts.least || value > facts.most) return false;
  if (SDecSetLongParameter(work_area_.data(), facts.number, value) != kSDecOk) return false;
  sets_[kNormal][which] = value;
  return true;
}

bool Decoder::Use(Effort effort) {
  bool accepted = true;
  for (size_t i = 0; i < kParameterCount; ++i) {
    accepted &= SDecSetLongParameter(work_area_.data(), kParameters[i].number, sets_[effort][i]) == kSDecOk;
  }
  return accepted;
}

Attempt Decoder::Decode(const Image& image, uint32_t mask, Stepping stepping, Effort effort,
                        const Supervisor& supervise) {
  Use(effort);
  const os::ScopeExit restore([&] { Use(kNormal); });

  image_ = {.size = sizeof image_,
            .pixels = image.pixels.data(),
            .width = image.width,
            .height = image.height,
            .bits_per_pixel = image.bits_per_pixel,
            .layout = kSDecTopRowFirst,
            .feedback_flags = stepping.feedback_flags};
  SDecOptions options{.symbologies = mask};
  SDecResult result{.capacity = kDataCapacity, .data = data_.data()};
  if (SDecPrepareDecoding(work_area_.data(), &image_, &options, &result) != kSDecOk) return {IMG_ERR_DECODER};

  for (;;) {
    const int32_t step = SDecDecodingStep(work_area_.data(), stepping.step_size);
    if (step == kSDecOk) {
      const size_t length = std::min<size_t>(result.length, data_.size());
      return {.symbol = Symbol{options.symbologies & ~kSDecInverse, os::Bytes(data_).first(length)}};
    }
    const int32_t verdict = supervise(step);
    if (verdict != IMG_OK || step != kSDecMoreSteps) return {verdict};
  }
}

}  // namespace codesnap

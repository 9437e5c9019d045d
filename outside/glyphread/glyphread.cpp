/*
 * Searches an image for a 2D symbol in small steps, so that the caller can stop between them. The
 * C functions check their pointers and forward to a Decoder that lives in the caller's work area.
 * Prepare checks the image and keeps pointers to the caller's records; the first Step measures
 * contrast, and later ones work through the table of passes, leaving out those that the parameters
 * and the symbology mask do not ask for. A hit is written back into the same records and ends the
 * attempt. Parameters stay set from one attempt to the next.
 */
#include "outside/glyphread/glyphread.h"

#include <algorithm>
#include <exception>
#include <new>
#include <utility>

#include "outside/glyphread/passes.h"
#include "platform/base/bytes.h"

namespace glyphread {
namespace {

constexpr int32_t kStepSizeOfAPass = 100;
constexpr int32_t kLongestSide = 16384;

struct Range {
  int32_t least;
  int32_t most;
};

// From kSDecContrast on.
constexpr Range kParameterRanges[] = {{0, 255}, {-2, 2}, {-10, 10}, {0, 1}, {0, 1}, {0, 1}};

// The order is the order of trial: the untreated image first, and within each treatment dark
// symbols before inverse ones.
constexpr Pass kPasses[] = {
    {Treatment::kNone, false},     {Treatment::kNone, true},       {Treatment::kSmoothed, false},
    {Treatment::kSmoothed, true},  {Treatment::kSharpened, false}, {Treatment::kSharpened, true},
    {Treatment::kEnlarged, false}, {Treatment::kEnlarged, true},
};

class Decoder {
 public:
  int32_t SetParameter(int32_t parameter, int32_t value) {
    if (parameter < kSDecContrast || parameter > kSDecPadding) return kSDecBadArgument;
    // The table is indexed by distance from the first code, so its rows must keep the order of the
    // codes: 104 - 101 picks row 3, which allows 0 to 1.
    const Range range = kParameterRanges[parameter - kSDecContrast];
    if (value < range.least || value > range.most) return kSDecBadArgument;
    if (parameter == kSDecContrast) least_contrast_ = value;
    if (parameter == kSDecBlur) blurred_ = value > 0;
    if (parameter == kSDecMissingPatterns) patterns_missing_ = value != 0;
    return kSDecOk;
  }

  int32_t Prepare(SDecImage& image, SDecOptions& options, SDecResult& result) {
    // Cleared before the checks, so that after a refused image Step reports a bad argument instead
    // of continuing the previous attempt.
    image_ = nullptr;
    const bool known_depth = image.bits_per_pixel == 8 || image.bits_per_pixel == 24 || image.bits_per_pixel == 32;
    if (!image.pixels || !known_depth || std::min(image.width, image.height) <= 0 ||
        std::max(image.width, image.height) > kLongestSide || !result.data) {
      return kSDecBadArgument;
    }
    image_ = &image;
    options_ = &options;
    result_ = &result;
    measured_ = false;
    next_pass_ = 0;
    passes_made_ = 0;
    return kSDecOk;
  }

  int32_t Step(int32_t step_size) {
    if (!image_) return kSDecBadArgument;
    if (!std::exchange(measured_, true)) {
      return MeasureContrast(*image_) >= least_contrast_ ? kSDecMoreSteps : kSDecNoSymbol;
    }
    // A step size of 250 allows two passes; 50, zero or a negative number still allows one.
    for (int32_t left = std::max(1, step_size / kStepSizeOfAPass); left > 0 && FindNextPass(); --left) {
      // The index moves on before the search, so if FindSymbol throws, the next step begins with
      // the following pass and not the same one.
      const Pass pass = kPasses[next_pass_++];
      ++passes_made_;
      const auto symbol = FindSymbol(*image_, options_->symbologies, pass);
      // Text that exceeds the caller's buffer or the 16-bit length is not cut short; the symbol
      // counts as not found and the search goes on.
      if (symbol && symbol->data.size() <= std::min<size_t>(result_->capacity, UINT16_MAX)) {
        Deliver(*symbol, pass);
        return kSDecOk;
      }
    }
    // Looks ahead past unwanted passes, so the step that makes the last wanted one already reports
    // kSDecNoSymbol.
    return FindNextPass() ? kSDecMoreSteps : kSDecNoSymbol;
  }

 private:
  bool Wanted(Pass pass) const {
    if (pass.inverse && !(options_->symbologies & kSDecInverse)) return false;
    if (pass.treatment == Treatment::kNone) return true;
    return pass.treatment == Treatment::kEnlarged ? patterns_missing_ : blurred_;
  }

  // Stops at a wanted pass without consuming it, so repeated calls are harmless; Step does the
  // advancing.
  bool FindNextPass() {
    while (next_pass_ < std::size(kPasses) && !Wanted(kPasses[next_pass_])) ++next_pass_;
    return next_pass_ < std::size(kPasses);
  }

  void Deliver(const Symbol& symbol, Pass pass) {
    // This replaces the mask of what to look for, so a caller that reuses the record must set the
    // mask again before the next attempt.
    options_->symbologies = symbol.symbology | (pass.inverse ? kSDecInverse : 0);
    result_->length =
        static_cast<uint16_t>(os::CopyBytes({result_->data, result_->capacity}, os::TextBytes(symbol.data)));
    const int32_t feedback[] = {symbol.left, symbol.top, symbol.right, symbol.bottom, symbol.angle, passes_made_};
    for (size_t k = 0; k < std::size(feedback); ++k) {
      // Bit k of the flags asks for entry k: flags of 0x21 deliver the left edge and the number of
      // passes, and the other four entries become 0.
      image_->feedback[k] = (image_->feedback_flags >> k & 1) != 0 ? feedback[k] : 0;
    }
    // A further Step is a bad argument until Prepare has run again.
    image_ = nullptr;
  }

  int32_t least_contrast_ = 0;
  bool blurred_ = false;
  bool patterns_missing_ = false;
  SDecImage* image_ = nullptr;  // null between attempts
  SDecOptions* options_ = nullptr;
  SDecResult* result_ = nullptr;
  bool measured_ = false;
  size_t next_pass_ = 0;
  int32_t passes_made_ = 0;
};
// The caller simply releases the area and no destructor runs, so a member that owns memory would
// leak.
static_assert(std::is_trivially_destructible_v<Decoder>);

// Valid only for an area in which SDecInitializeWorkArea has already built a Decoder; nothing here
// can check that.
Decoder& DecoderIn(void* area) { return *std::launder(static_cast<Decoder*>(area)); }

}  // namespace
}  // namespace glyphread

using glyphread::Decoder;
using glyphread::DecoderIn;

int32_t SDecGetWorkAreaSize(uint32_t* size) {
  if (!size) return kSDecBadArgument;
  *size = sizeof(Decoder);
  return kSDecOk;
}

int32_t SDecInitializeWorkArea(void* area, uint32_t size) {
  if (!area || size < sizeof(Decoder)) return kSDecBadArgument;
  // Initializing an area again puts the parameters back to their defaults and forgets any attempt
  // under way.
  new (area) Decoder;
  return kSDecOk;
}

int32_t SDecSetLongParameter(void* area, int32_t parameter, int32_t value) {
  return area ? DecoderIn(area).SetParameter(parameter, value) : kSDecBadArgument;
}

int32_t SDecPrepareDecoding(void* area, SDecImage* image, SDecOptions* options, SDecResult* result) {
  return area && image && options && result ? DecoderIn(area).Prepare(*image, *options, *result) : kSDecBadArgument;
}

int32_t SDecDecodingStep(void* area, int32_t step_size) try {
  return area ? DecoderIn(area).Step(step_size) : kSDecBadArgument;
} catch (const std::exception&) {
  return kSDecNoSymbol;
}

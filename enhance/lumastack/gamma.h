#pragma once

#include "enhance/lumastack/accumulator.h"
#include "lumastack.h"

namespace lumastack {

// Fills the table's first `full_scale` entries with a power curve whose steepest part, next to black, is cut off.
void GammaCurve(float gamma, WorkTable& table, int full_scale);

// Fills the table with the curve over the chroma magnitude, centred on full_scale / 2; null is the built-in curve.
void ChromaCurve(WorkTable& table, int full_scale, const UVGammaTable* curve);

// Applies the gamma to red, green and blue, and then the chroma curve if it is asked for. An automatic gamma is
// written back to `params`.
void ApplyGamma(EnhanceParams& params, Accumulator& sum, WorkTable& table);

}  // namespace lumastack

/*
 * Builds the filters for one call, then the smaller copies of a frame's luma and the slopes of the
 * half-size one. Each level is made from the one before, so the order in BuildPyramid matters, and
 * BuildGradients needs a finished level 1.
 */
#include "enhance/lumastack/pyramid.h"

#include <cmath>

namespace lumastack {
namespace {

constexpr float kPyramidSigma = 1.4F;
constexpr float kGradientSigma = 2.0F;

// -0.5, 1.5, -0.5, padded so that the coarse plane has the same zero border as level 3.
constexpr ConvKernel kCoarseKernel{.width = 9, .taps = {0, 0, 0, -2048, 6144, -2048, 0, 0, 0}};

void Halve(const ImagePlane& source, const ConvKernel& kernel, ImagePlane& destination) {
  ConvolveSeparable(source, kernel, kernel, destination, 2);
}

}  // namespace

Kernels BuildKernels(float smoothing_sigma) {
  // Gaussians applied in turn add their variances, so one filter does the work of two: a smoothing
  // sigma of 1 gives about 1.72, and 0 leaves 1.4.
  const float combined_sigma = std::sqrt(smoothing_sigma * smoothing_sigma + kPyramidSigma * kPyramidSigma);
  return {.level1 = ComputeKernelPair(combined_sigma).gauss,
          .pyramid = ComputeKernelPair(kPyramidSigma).gauss,
          .coarse = kCoarseKernel,
          .gradient = ComputeKernelPair(kGradientSigma)};
}

void BuildPyramid(const ImagePlane& luma, const Kernels& kernels, Pyramid& pyramid) {
  Halve(luma, kernels.level1, pyramid.level1);
  Halve(pyramid.level1, kernels.pyramid, pyramid.level2);
  Halve(pyramid.level2, kernels.pyramid, pyramid.level3);
  Halve(pyramid.level2, kernels.coarse, pyramid.coarse);
}

void BuildGradients(const ImagePlane& level1, const Kernels& kernels, Gradients& gradients) {
  const auto& [gauss, derivative] = kernels.gradient;
  // Each slope takes the derivative in its own direction and the Gaussian across it; step 1 keeps
  // level 1's size.
  ConvolveSeparable(level1, derivative, gauss, gradients.x, 1);
  ConvolveSeparable(level1, gauss, derivative, gradients.y, 1);
}

}  // namespace lumastack

#pragma once

#include "enhance/lumastack/convolution.h"
#include "enhance/lumastack/image.h"

namespace lumastack {

// The filters of one call.
struct Kernels {
  ConvKernel level1;   // the luma plane to level 1: smoothing and halving in one
  ConvKernel pyramid;  // level 1 to 2 and 2 to 3
  ConvKernel coarse;   // level 2 to the coarse plane
  KernelPair gradient;

  // How far from the edge of level 1 the gradients are free of the filters' zero borders.
  int Border() const { return level1.width / 2 + 2 * (gradient.derivative.width / 2) + 2; }
};

Kernels BuildKernels(float smoothing_sigma);

// A frame's luma at a half, a quarter and an eighth of its size.
struct Pyramid {
  explicit Pyramid(Size frame) : level1(frame / 2), level2(frame / 4), level3(frame / 8), coarse(frame / 8) {}

  ImagePlane level1;
  ImagePlane level2;
  ImagePlane level3;
  ImagePlane coarse;  // level 3's size, but sharpened, so that the search for a shift goes by detail
};

// The slopes of level 1.
struct Gradients {
  explicit Gradients(Size frame) : x(frame / 2), y(frame / 2) {}

  ImagePlane x;
  ImagePlane y;
};

void BuildPyramid(const ImagePlane& luma, const Kernels& kernels, Pyramid& pyramid);
void BuildGradients(const ImagePlane& level1, const Kernels& kernels, Gradients& gradients);

}  // namespace lumastack

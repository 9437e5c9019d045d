/*
 * Maps the DMA controller's registers and writes one value to each channel's status register, or
 * returns the number of the mapping error.
 */
#include "outside/dmalib/dmalib.h"

#include "outside/processor/dma.h"

uint32_t XllpDmacInit() {
  namespace dma = processor::dma;
  const auto controller = os::Region::Map(dma::kAddress, dma::kSize);
  if (!controller) return os::Number(controller.error());
  for (uint32_t channel = 0; channel < dma::kChannels; ++channel) {
    // Nothing is read and merged first, so status bits outside kInterrupts are written as zero.
    controller->Write(dma::Status(channel), dma::kInterrupts);
  }
  return 0;
}

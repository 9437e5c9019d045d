// As much of the old models' reader library as shows what ScanHal sends it. It keeps one 228-byte block: the start of
// the option block that ScanHal passes.
#include <array>
#include <cstdint>
#include <cstring>

#include "obr.h"

namespace {

std::array<uint8_t, 228> block;

}  // namespace

extern "C" {

int32_t OBRGetScanningMode(OBROptionBlock* options) {
  std::memcpy(options, block.data(), block.size());
  return 0;
}

int32_t OBRSetScanningMode(const OBROptionBlock* options) {
  std::memcpy(block.data(), options, block.size());
  return 0;
}

int32_t OBRGetScanningCode(int32_t* codes) {
  std::memcpy(codes, block.data(), sizeof *codes);
  return 0;
}

int32_t OBRSetScanningCode(int32_t codes) {
  std::memcpy(block.data(), &codes, sizeof codes);
  return 0;
}

int32_t OBRChangeBuffMode(uint32_t output) {
  block[200] = static_cast<uint8_t>(output);
  return 0;
}
}

/*
 * Serves the drivers' register accesses from a map of kept values, or from the behaviour set for
 * that register. Narrow accesses are moved to their place in the 32-bit word first.
 */
#include "sim/board/register_block.h"

#include <fmt/core.h>

#include "sim/board/board.h"

namespace sim {
namespace {

// Where an access of one or two bytes lies in its register.
struct Lane {
  // One byte at 0x8A gives word 0x88, shift 16 and mask 0x00FF0000. The width has to be 1 to 4.
  Lane(uint32_t offset, uint32_t width)
      : word(offset / 4 * 4), shift(offset % 4 * 8), mask(UINT32_MAX >> (4 - width) * 8 << shift) {}

  uint32_t word;
  uint32_t shift;
  uint32_t mask;
};

}  // namespace

uint32_t RegisterBlock::Get(uint32_t offset) const {
  const os::Lock lock(section_);
  const auto found = values_.find(offset);
  // A register that was never written reads as 0.
  return found == values_.end() ? 0 : found->second;
}

void RegisterBlock::Set(uint32_t offset, uint32_t value) { Modify(offset, UINT32_MAX, value); }

void RegisterBlock::Modify(uint32_t offset, uint32_t clear, uint32_t set) {
  const os::Lock lock(section_);
  uint32_t& value = values_[offset];
  value = (value & ~clear) | set;
}

uint32_t RegisterBlock::Read(uint32_t offset, uint32_t width) {
  const Lane lane(offset, width);
  const auto reader = readers_.find(lane.word);
  return ((reader == readers_.end() ? Get(lane.word) : reader->second()) & lane.mask) >> lane.shift;
}

void RegisterBlock::Write(uint32_t offset, uint32_t width, uint32_t value) {
  const Lane lane(offset, width);
  const uint32_t bits = (value << lane.shift) & lane.mask;
  Board::Get().Trace(fmt::format("{} 0x{:02X} = {}", name_, offset, Hex(value)));
  Modify(lane.word, lane.mask, bits);
  // Runs after the value is kept, so it can use Get. It receives only the bytes written, with
  // zeros elsewhere.
  if (const auto writer = writers_.find(lane.word); writer != writers_.end()) writer->second(bits);
}

}  // namespace sim

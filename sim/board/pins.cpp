/*
 * Keeps, for each bank of 32 pins, what the processor outputs, what the outside drives and which
 * edges were detected. Register behaviours change the outputs and clear the edges, while other
 * models drive pins through Drive. Levels joins both sides by the direction register.
 */
#include "sim/board/pins.h"

#include <bit>

namespace sim {
namespace {

size_t Bank(Pins::Pin pin) { return pin.number / 32; }

const board::Registration<Pins> kRegistration{"pins", "the processor's general-purpose pins"};

}  // namespace

Pins::Pins(std::string_view name) : Model(name) {
  AddVerb({"level PIN", "prints a pin's level", [this](const board::Arguments& arguments) {
             const int64_t number = arguments.Number(0);
             if (number < 0 || number >= processor::gpio::kPins) throw board::Refusal{"there is no such pin"};
             return Level({static_cast<uint32_t>(number)}) ? "high" : "low";
           }});
}

void Pins::Start() {
  for (uint32_t first = 0; first < processor::gpio::kPins; first += 32) SetUpBank({first});
  registers_.Claim(processor::gpio::kAddress, processor::gpio::kSize);
}

void Pins::SetUpBank(Pin first) {
  const size_t bank = Bank(first);
  // The behaviours outlive this call, so they capture `change` and the bank by value.
  const auto change = [this](uint32_t& word, uint32_t clear, uint32_t set) {
    const os::Lock lock(section_);
    word = (word & ~clear) | set;
  };
  registers_.OnRead(first.level().offset, [=, this] { return Levels(first); });
  registers_.OnWrite(first.set().offset, [=, this](uint32_t bits) { change(outputs_[bank], 0, bits); });
  registers_.OnWrite(first.clear().offset, [=, this](uint32_t bits) { change(outputs_[bank], bits, 0); });
  // Writing a one clears an edge's status, and zeros leave the others as they are.
  registers_.OnWrite(first.edge_status().offset, [=, this](uint32_t bits) { change(edges_[bank], bits, 0); });
  registers_.OnRead(first.edge_status().offset, [=, this] {
    const os::Lock lock(section_);
    return edges_[bank];
  });
  registers_.OnWrite(first.rising_edge().offset, [=, this](uint32_t bits) {
    // The block keeps the value before it runs this, so the edge is already enabled when `armed`
    // is called. section_ is not held, so `armed` may call Drive.
    for (const auto& [pin, armed] : edge_watchers_) {
      if (Bank(pin) == bank && (bits & pin.bit())) armed();
    }
  });
}

bool Pins::Drive(Pin pin, bool high) {
  const os::Lock lock(section_);
  uint32_t& driven = driven_[Bank(pin)];
  // A pin that already has this level has no edge.
  if (((driven & pin.bit()) != 0) == high) return false;
  // Kept even while the pin is an output, so that the level shows once it becomes an input.
  driven ^= pin.bit();

  const uint32_t enabled = registers_.Get((high ? pin.rising_edge() : pin.falling_edge()).offset);
  if (IsOutput(pin) || !(enabled & pin.bit())) return false;
  edges_[Bank(pin)] |= pin.bit();
  return true;
}

void Pins::WatchRisingEdge(Pin pin, std::function<void()> armed) { edge_watchers_.emplace_back(pin, std::move(armed)); }
// Modify bypasses the write behaviour, so the pin's watchers are not called.
void Pins::DisableRisingEdge(Pin pin) { registers_.Modify(pin.rising_edge().offset, pin.bit(), 0); }

bool Pins::Level(Pin pin) const { return Levels(pin) & pin.bit(); }
bool Pins::IsOutput(Pin pin) const { return registers_.Get(pin.direction().offset) & pin.bit(); }

uint32_t Pins::Function(Pin pin) const {
  // The shift comes from the mask: with a mask of 0xC00 it is 10, and 0x800 gives 2.
  return (registers_.Get(pin.function().offset) & pin.function_bits()) >> std::countr_zero(pin.function_bits());
}

uint32_t Pins::Levels(Pin in_bank) const {
  const os::Lock lock(section_);
  const uint32_t is_output = registers_.Get(in_bank.direction().offset);
  // With outputs 0011, driven 0101 and direction 0011, the output pins give 0011 and the inputs
  // 0100, together 0111.
  return (outputs_[Bank(in_bank)] & is_output) | (driven_[Bank(in_bank)] & ~is_output);
}

}  // namespace sim

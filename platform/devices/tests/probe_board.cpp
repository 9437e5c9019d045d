/*
 * Simulates a small board for the probe: two latches for registers and ports, a stretch of memory
 * under two addresses, and one interrupt that a string of letters drives.
 */
#include "platform/devices/tests/probe_board.h"

#include <atomic>

#include "platform/devices/board.h"
#include "platform/devices/hardware.h"
#include "platform/devices/tests/probe.h"

namespace probe {
namespace {

constexpr uint32_t kInterrupt = 200;

class Latch final : public board::BusDevice {
 public:
  uint32_t Read(uint32_t offset, uint32_t width) override { return value_ + offset + width; }
  void Write(uint32_t, uint32_t, uint32_t value) override { value_ = value; }

 private:
  std::atomic<uint32_t> value_ = 0;
};

Latch registers;
Latch ports;

}  // namespace

void ClaimBoard() {
  board::ClaimRegisters({kRegisters, kRegistersAlias}, kBlockSize, registers);
  board::ClaimPorts(kPorts, kBlockSize, ports);
  const os::MutableBytes memory = board::ClaimMemory({kMemory, kMemoryAlias}, kMemorySize);
  // The handler keeps a view of the claimed memory, so it puts out what programs have written
  // there; a six-byte output gets the first six bytes.
  board::ClaimKernelControl(kReadMemoryCode, [memory](os::Bytes, os::MutableBytes output) -> os::Result<size_t> {
    if (output.empty()) return os::Error::kInsufficientBuffer;
    return os::CopyBytes(output, memory);
  });
}

// `outcomes` must be at least as long as `steps`, and 'd' needs a binding in force. A binding left
// at the end goes with the function.
void RunInterrupts(os::Bytes steps, os::MutableBytes outcomes) {
  const os::Event event;
  std::optional<os::Interrupt> interrupt;
  for (size_t i = 0; i < steps.size(); ++i) {
    outcomes[i] = '.';
    switch (steps[i]) {
      case 'b':
        if (auto bound = os::Interrupt::Bind(kInterrupt, event)) {
          interrupt = *std::move(bound);
        } else {
          outcomes[i] = 'x';
        }
        break;
      case 'u': interrupt.reset(); break;
      case 'd': interrupt->Done(); break;
      case 'e': board::RaiseInterruptEdge(kInterrupt); break;
      default: board::SetInterruptLevel(kInterrupt, steps[i] == 'H');
    }
    // The wait uses up the event's signal, so a firing shows at one step: "HH" gives "!.".
    if (event.Wait(0ms)) outcomes[i] = '!';
  }
}

}  // namespace probe

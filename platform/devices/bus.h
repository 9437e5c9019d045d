// What the models have claimed of the board, and the device through which other processes reach it. Private to the
// platform.
#pragma once

#include <optional>
#include <string>

#include "platform/devices/board.h"

namespace devices {

enum class Space : uint32_t { kAddresses, kPorts };

struct Range {
  Space space;
  uint32_t start;
  uint32_t size;
};

// Where a range lies in the claim that holds it.
struct Place {
  static constexpr uint32_t kNoMemory = 0;

  uint32_t memory_number;
  uint32_t offset;
};

// The os::Mapping that holds the claimed memory of that number.
std::u16string MemoryName(uint32_t number);

// ---- Inside the device manager ----

struct Target {
  Place place;
  board::BusDevice* device;  // null for memory
  os::MutableBytes memory;   // all of the claim's
};

std::optional<Target> Locate(Range range);
void AddBusDevices();

// ---- From other processes ----

// Its control codes are those of os::KernelControl.
inline constexpr std::u16string_view kKernelDevice = u"KRN0:";

// Each request has a BusAccess for its input.
inline constexpr std::u16string_view kBusDevice = u"BUS0:";
enum BusCode : uint32_t {
  kBusLocate,  // puts out a Place
  kBusRead,    // puts out a word
  kBusWrite,
};

struct BusAccess {
  Range range;
  uint32_t value = 0;
};

// For a mistake in a driver or a model: says so in the debug output and stops the process.
[[noreturn]] void BusFault(std::string_view reason);

}  // namespace devices

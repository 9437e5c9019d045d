#include "platform/devices/hardware.h"

#include <fmt/core.h>

#include <atomic>

#include "platform/devices/bus.h"
#include "platform/devices/device.h"
#include "platform/devices/device_table.h"
#include "platform/kernel/mapping.h"
#include "platform/kernel/thread.h"

namespace os {
namespace {

using devices::BusAccess;
using devices::Range;

// What a read gives when nothing answers.
constexpr uint32_t kFloatingBus = 0xFFFFFFFF;

template <typename Word>
std::atomic_ref<Word> WordAt(uint8_t* address) {
  return std::atomic_ref(*reinterpret_cast<Word*>(address));
}

bool IsAligned(const uint8_t* address, uint32_t width) { return reinterpret_cast<uintptr_t>(address) % width == 0; }

uint32_t Load(uint8_t* address, uint32_t width) {
  if (width == 4 && IsAligned(address, width)) return WordAt<uint32_t>(address).load();
  if (width == 2 && IsAligned(address, width)) return WordAt<uint16_t>(address).load();
  uint32_t value = 0;
  for (uint32_t i = 0; i < width; ++i) value |= uint32_t{WordAt<uint8_t>(address + i).load()} << (8 * i);
  return value;
}

void Store(uint8_t* address, uint32_t width, uint32_t value) {
  if (width == 4 && IsAligned(address, width)) return WordAt<uint32_t>(address).store(value);
  if (width == 2 && IsAligned(address, width)) return WordAt<uint16_t>(address).store(static_cast<uint16_t>(value));
  for (uint32_t i = 0; i < width; ++i) WordAt<uint8_t>(address + i).store(static_cast<uint8_t>(value >> (8 * i)));
}

// To its caller an access is no wait, so cancelling does not touch it.
ControlResult AskBus(devices::BusCode code, const BusAccess& access, MutableBytes output = {}) {
  const CancelShield shield;
  const Error last_error = LastError();
  const ControlResult result = ControlDevice(devices::kBusDevice, code, BytesOf(access), output);
  SetLastError(last_error);
  return result;
}

}  // namespace

// Memory is reached directly, registers through their model or, with neither at hand, through the device manager.
struct Region::Window {
  Range range;
  MutableBytes memory;
  std::optional<Mapping> mapping;
  board::BusDevice* device = nullptr;
  uint32_t device_offset = 0;

  static Result<Region> Map(Range range) {
    auto window = std::make_shared<Window>(Window{range});
    const Status found = devices::InManager() ? window->FindInManager() : window->FindThroughManager();
    if (!found) return found.error();
    Region region;
    region.window_ = std::move(window);
    return region;
  }

  Status FindInManager() {
    const auto target = devices::Locate(range);
    if (!target) return Error::kInvalidParameter;
    device = target->device;
    device_offset = target->place.offset;
    if (!device) memory = target->memory.subspan(target->place.offset, range.size);
    return kOk;
  }

  Status FindThroughManager() {
    devices::Place place{};
    if (const auto located = AskBus(devices::kBusLocate, {range}, MutableBytesOf(place)); !located)
      return located.error;
    if (place.memory_number == devices::Place::kNoMemory) return kOk;
    auto opened = Mapping::Open(devices::MemoryName(place.memory_number));
    if (!opened) return opened.error();
    memory = mapping.emplace(*std::move(opened)).bytes().subspan(place.offset, range.size);
    return kOk;
  }

  // Stops the process unless the access lies inside a window.
  static const Window& Holding(const Window* window, uint32_t offset, uint32_t width) {
    if (!window) devices::BusFault(fmt::format("offset 0x{:X} of a region that is not mapped", offset));
    if (uint64_t{offset} + width > window->range.size) {
      devices::BusFault(fmt::format("offset 0x{:X} is outside the region at 0x{:08X}", offset, window->range.start));
    }
    return *window;
  }

  Range Part(uint32_t offset, uint32_t width) const { return {range.space, range.start + offset, width}; }
};

Result<Region> Region::Map(uint32_t address, uint32_t size) {
  return Window::Map({devices::Space::kAddresses, address, size});
}

Result<Region> Region::MapPorts(uint32_t port, uint32_t size) {
  return Window::Map({devices::Space::kPorts, port, size});
}

MutableBytes Region::memory() const { return window_ ? window_->memory : MutableBytes{}; }

uint32_t Region::ReadWord(uint32_t offset, uint32_t width) const {
  const Window& window = Window::Holding(window_.get(), offset, width);
  if (window.device) return window.device->Read(window.device_offset + offset, width);
  if (!window.memory.empty()) return Load(&window.memory[offset], width);
  uint32_t value = kFloatingBus;
  AskBus(devices::kBusRead, {window.Part(offset, width)}, MutableBytesOf(value)).Ignore();
  return value;
}

void Region::WriteWord(uint32_t offset, uint32_t width, uint32_t value) const {
  const Window& window = Window::Holding(window_.get(), offset, width);
  if (window.device) return window.device->Write(window.device_offset + offset, width, value);
  if (!window.memory.empty()) return Store(&window.memory[offset], width, value);
  AskBus(devices::kBusWrite, {window.Part(offset, width), value}).Ignore();
}

Result<size_t> KernelControl(uint32_t code, Bytes input, MutableBytes output) {
  const ControlResult result = ControlDevice(devices::kKernelDevice, code, input, output);
  if (!result) return result.error;
  return result.returned;
}

}  // namespace os

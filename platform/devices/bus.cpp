#include "platform/devices/bus.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "platform/base/text.h"
#include "platform/devices/stream_device.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/lock.h"
#include "platform/kernel/mapping.h"

namespace devices {
namespace {

uint64_t End(Range range) { return uint64_t{range.start} + range.size; }

class Bus {
 public:
  void Claim(Range range, Target target) {
    const os::Lock lock(section_);
    for (const auto& [other, other_target] : claims_) {
      if (other.space == range.space && other.start < End(range) && range.start < End(other)) {
        BusFault(fmt::format("the claim at 0x{:08X} overlaps that at 0x{:08X}", range.start, other.start));
      }
    }
    claims_.emplace_back(range, target);
  }

  Target AllocateMemory(uint32_t size) {
    const os::Lock lock(section_);
    const auto number = static_cast<uint32_t>(memories_.size() + 1);
    auto mapping = os::Mapping::Create(MemoryName(number), size);
    if (!mapping) BusFault(fmt::format("{} bytes of memory cannot be had: {}", size, os::Describe(mapping.error())));
    return {.place = {.memory_number = number}, .memory = memories_.emplace_back(*std::move(mapping)).bytes()};
  }

  std::optional<Target> Locate(Range range) {
    const os::Lock lock(section_);
    for (auto [claimed, target] : claims_) {
      if (claimed.space != range.space || range.start < claimed.start || End(range) > End(claimed)) continue;
      target.place.offset = range.start - claimed.start;
      return target;
    }
    return std::nullopt;
  }

  void ClaimKernelControl(uint32_t code, board::KernelControlHandler handler) {
    const os::Lock lock(section_);
    if (!kernel_controls_.emplace(code, std::move(handler)).second) {
      BusFault(fmt::format("the kernel control code 0x{:08X} is claimed twice", code));
    }
  }

  const board::KernelControlHandler* FindKernelControl(uint32_t code) {
    const os::Lock lock(section_);
    const auto entry = kernel_controls_.find(code);
    return entry == kernel_controls_.end() ? nullptr : &entry->second;
  }

 private:
  os::CriticalSection section_;
  std::vector<std::pair<Range, Target>> claims_;
  std::vector<os::Mapping> memories_;
  std::map<uint32_t, board::KernelControlHandler> kernel_controls_;
};

Bus& TheBus() {
  static auto* bus = new Bus;
  return *bus;
}

int32_t ControlBus(const os::ControlRequest& request) {
  const auto access = request.Input<BusAccess>();
  const auto target = access ? Locate(access->range) : std::nullopt;
  if (!target) return os::Refuse(os::Error::kInvalidParameter);
  if (request.code() == kBusLocate) return request.Answer(target->place);

  const uint32_t width = access->range.size;
  if (!target->device || (width != 1 && width != 2 && width != 4)) return os::Refuse(os::Error::kInvalidParameter);
  switch (request.code()) {
    case kBusRead: return request.Answer(target->device->Read(target->place.offset, width));
    case kBusWrite: target->device->Write(target->place.offset, width, access->value); return true;
    default: return os::Refuse(os::Error::kNotSupported);
  }
}

int32_t ControlKernel(const os::ControlRequest& request) {
  const auto* handler = TheBus().FindKernelControl(request.code());
  if (!handler) return os::Refuse(os::Error::kNotSupported);
  const auto size = (*handler)(request.input(), request.output());
  if (!size) return os::Refuse(size.error());
  request.SetReturned(static_cast<uint32_t>(*size));
  return true;
}

}  // namespace

std::u16string MemoryName(uint32_t number) { return os::ToWide(fmt::format("SYSTEM/BoardMemory{}", number)); }

std::optional<Target> Locate(Range range) { return range.size == 0 ? std::nullopt : TheBus().Locate(range); }

void AddBusDevices() {
  os::AddControlDevice(kBusDevice, ControlBus).Ignore();
  os::AddControlDevice(kKernelDevice, ControlKernel).Ignore();
}

void BusFault(std::string_view reason) {
  os::DebugPrint("Bus fault: {}\n", reason);
  std::abort();
}

}  // namespace devices

namespace board {

using devices::Space;
using devices::TheBus;

void ClaimRegisters(std::initializer_list<uint32_t> addresses, uint32_t size, BusDevice& device) {
  for (const uint32_t address : addresses) TheBus().Claim({Space::kAddresses, address, size}, {.device = &device});
}

void ClaimPorts(uint32_t port, uint32_t size, BusDevice& device) {
  TheBus().Claim({Space::kPorts, port, size}, {.device = &device});
}

os::MutableBytes ClaimMemory(std::initializer_list<uint32_t> addresses, uint32_t size) {
  const devices::Target target = TheBus().AllocateMemory(size);
  for (const uint32_t address : addresses) TheBus().Claim({Space::kAddresses, address, size}, target);
  return target.memory;
}

void ClaimKernelControl(uint32_t code, KernelControlHandler handler) {
  TheBus().ClaimKernelControl(code, std::move(handler));
}

}  // namespace board

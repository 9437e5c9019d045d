#include "system/smu/kernel_region.h"

namespace smu {
namespace {

constexpr uint32_t kPageSize = 4096;

}  // namespace

KernelRegion MapKernelRegion(uint32_t size, std::u16string_view /*name*/, uint32_t kernel_address) {
  const uint32_t offset = kernel_address % kPageSize;
  const uint32_t reserved = offset != 0 ? size + kPageSize : size;
  os::Result<os::Region> pages = os::Region::Map(kernel_address - offset, reserved);
  if (!pages) return {};
  return {*std::move(pages), offset, reserved};
}

}  // namespace smu

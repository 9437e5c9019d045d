// A range of kernel addresses mapped into the calling process, for a tool that reads a few board registers itself.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/devices/hardware.h"

namespace smu {

// Its registers are reached by their offset from the kernel address that was asked for. It owns the mapping and
// releases it when it goes.
class KernelRegion {
 public:
  // Nothing is mapped.
  KernelRegion() = default;
  KernelRegion(KernelRegion&&) = default;
  KernelRegion& operator=(KernelRegion&&) = default;
  KernelRegion(const KernelRegion&) = delete;
  KernelRegion& operator=(const KernelRegion&) = delete;
  ~KernelRegion() = default;

  bool mapped() const { return pages_.mapped(); }
  // The bytes reserved, from the start of the page that holds the kernel address.
  uint32_t reserved() const { return reserved_; }

  template <typename Word>
  Word Read(os::Register<Word> at) const {
    return pages_.Read(InPages(at));
  }
  template <typename Word>
  void Write(os::Register<Word> at, std::type_identity_t<Word> value) const {
    pages_.Write(InPages(at), value);
  }
  template <typename Word>
  void Modify(os::Register<Word> at, std::type_identity_t<Word> clear, std::type_identity_t<Word> set) const {
    pages_.Modify(InPages(at), clear, set);
  }

 private:
  friend KernelRegion MapKernelRegion(uint32_t size, std::u16string_view name, uint32_t kernel_address);

  KernelRegion(os::Region pages, uint32_t offset, uint32_t reserved)
      : pages_(std::move(pages)), offset_(offset), reserved_(reserved) {}

  template <typename Word>
  os::Register<Word> InPages(os::Register<Word> at) const {
    return {offset_ + at.offset};
  }

  os::Region pages_;
  uint32_t offset_ = 0;  // of the kernel address in its page
  uint32_t reserved_ = 0;
};

// Maps `size` bytes at `kernel_address` uncached, from the start of its page. An address inside a page takes one page
// more, so that the range may run into the next page. Unmapped when the range cannot be mapped. The name is not used.
[[nodiscard]] KernelRegion MapKernelRegion(uint32_t size, std::u16string_view name, uint32_t kernel_address);

}  // namespace smu

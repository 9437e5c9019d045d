// How a driver reaches the board: registers, ports, shared memory, interrupts and the kernel's control codes. Inside
// the device manager an access is a plain call; from another process it is a request, except to memory.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/bytes.h"
#include "platform/base/result.h"
#include "platform/kernel/event.h"

namespace os {

// A register or a word of memory, by its offset in a region: constexpr os::Register32 kReset{0x50};
template <typename Word>
struct Register {
  uint32_t offset;
};

using Register8 = Register<uint8_t>;
using Register16 = Register<uint16_t>;
using Register32 = Register<uint32_t>;

// A mapped range of the board's addresses. An access outside it is a bug, and stops the process.
class Region {
 public:
  // Nothing is mapped.
  Region() = default;

  // By any of its addresses: physical, cached or uncached. kInvalidParameter: no one device or memory holds the range.
  static Result<Region> Map(uint32_t address, uint32_t size);
  // The same in the address space of I/O ports.
  static Result<Region> MapPorts(uint32_t port, uint32_t size);

  // In memory, an aligned word is read and written in one piece and in order, and any other byte by byte.
  template <typename Word>
  Word Read(Register<Word> at) const {
    return static_cast<Word>(ReadWord(at.offset, sizeof(Word)));
  }
  template <typename Word>
  void Write(Register<Word> at, std::type_identity_t<Word> value) const {
    WriteWord(at.offset, sizeof(Word), value);
  }
  // One read and one write: clears the bits of `clear`, then sets those of `set`.
  template <typename Word>
  void Modify(Register<Word> at, std::type_identity_t<Word> clear, std::type_identity_t<Word> set) const {
    Write(at, static_cast<Word>((Read(at) & ~clear) | set));
  }

  // The bytes themselves if it is memory; empty for registers.
  MutableBytes memory() const;
  bool mapped() const { return window_ != nullptr; }

 private:
  struct Window;

  uint32_t ReadWord(uint32_t offset, uint32_t width) const;
  void WriteWord(uint32_t offset, uint32_t width, uint32_t value) const;

  std::shared_ptr<const Window> window_;
};

// Binds a system interrupt to an event, inside the device manager. When the line is raised the event is set and the
// interrupt masked, until Done.
class Interrupt {
 public:
  // The event must outlive the binding. kBusy: the interrupt is bound already.
  static Result<Interrupt> Bind(uint32_t number, const Event& event);

  Interrupt(Interrupt&& other) noexcept : number_(std::exchange(other.number_, std::nullopt)) {}
  Interrupt& operator=(Interrupt other) noexcept {
    std::swap(number_, other.number_);
    return *this;
  }
  ~Interrupt();

  // Unmasks it. A level that is still raised, or an edge that came meanwhile, fires again.
  void Done() const;

 private:
  explicit Interrupt(uint32_t number) : number_(number) {}

  std::optional<uint32_t> number_;
};

// A request to the board's kernel, from any process; returns the size put out. kNotSupported: no such code.
Result<size_t> KernelControl(uint32_t code, Bytes input = {}, MutableBytes output = {});

// Its device information: the input is the 4-byte kind, the output that information. kInvalidParameter: no such
// kind; kInsufficientBuffer: the output is too small for it.
inline constexpr uint32_t kGetDeviceInfo = 0x01010004;
inline constexpr uint32_t kPlatformTypeInfo = 257;  // wide text, with its NUL

}  // namespace os

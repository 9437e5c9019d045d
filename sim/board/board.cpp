/*
 * Sets up the memory that drivers share and the simple register blocks, answers the kernel's
 * question for the platform type and keeps a trace. Start claims the regions, fills in the boot
 * versions and run level, and then registers the handlers. The verbs let a user read or write a
 * word, change the platform type and switch tracing. Trace and SetTracing share the last run level
 * seen, under one lock.
 */
#include "sim/board/board.h"

#include <fmt/core.h>

#include "outside/processor/system_units.h"
#include "platform/base/text.h"
#include "sharedregions.h"

namespace sim {
namespace {

constexpr uint32_t kPageSize = 4096;
constexpr uint32_t kMiddleRunLevel = 2;

constexpr std::string_view kPlatformTypeKey = "platform type";
constexpr std::string_view kFactoryPlatformType = "Harrier";

// The boot loader has three versions to tell, and leaves the next slot erased.
constexpr std::string_view kBootVersions = "IPL 1.02OSL 2.10CPLD1.04\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF";

struct PlainBlock {
  std::string_view name;
  uint32_t address;
  uint32_t size;
  uint32_t status_offset = 0;
  uint32_t status = 0;
};

// Blocks that do nothing but keep what is written, and show at most one constant status.
constexpr PlainBlock kPlainBlocks[]{
    {"memory", processor::memory::kAddress, processor::memory::kSize},
    {"debug port", processor::debug_port::kAddress, processor::debug_port::kSize,
     processor::debug_port::kLineStatus.offset, processor::debug_port::kTransmitterEmpty},
    {"board status", 0xB6600700, 108, 0x10, 0x00470001},
    {"indicators", 0xB6600C00, 188},
};

// Claims whole pages but maps only the size asked for. The sum rounds up: 5000 bytes claim 8192,
// and 4096 stay 4096.
os::Region ClaimShared(uint32_t cached, uint32_t uncached, uint32_t size) {
  board::ClaimMemory({cached, uncached}, (size + kPageSize - 1) / kPageSize * kPageSize);
  return *os::Region::Map(uncached, size);
}

// Maps a single word for one command. An address that cannot be mapped becomes a refusal that
// repeats the user's text.
os::Region MapWord(const board::Arguments& arguments) {
  os::Result<os::Region> word = os::Region::Map(static_cast<uint32_t>(arguments.Number(0)), sizeof(uint32_t));
  if (!word) throw board::Refusal{"nothing answers at " + arguments.Text(0)};
  return *std::move(word);
}

const board::Registration<Board> kRegistration{"board", "the address space, and the trace of what drivers do to it"};

}  // namespace

std::string Hex(uint32_t word) { return fmt::format("0x{:08X}", word); }

Board::Board(std::string_view name) : Model(name) {
  constexpr os::Register32 kWord{0};
  AddVerb({"read ADDRESS", "prints a register or a word of a shared region",
           [=](const board::Arguments& arguments) { return Hex(MapWord(arguments).Read(kWord)); }});
  AddVerb({"write ADDRESS VALUE", "writes one", [=](const board::Arguments& arguments) {
             MapWord(arguments).Write(kWord, static_cast<uint32_t>(arguments.Number(1)));
             return "";
           }});
  AddVerb({"platform-type NAME", "sets the platform type that the kernel tells from the next request on",
           [this](const board::Arguments& arguments) {
             // Remembered rather than held in a member, so DeviceInfo reads it afresh on each
             // request.
             Remember(kPlatformTypeKey, arguments.Text(0));
             return "";
           },
           board::Needs::kAnyUnit});
  AddVerb({"trace on|off", "keeps register writes, regulator writes, clock calls and run levels in the history",
           [this](const board::Arguments& arguments) {
             SetTracing(arguments.Switch(0));
             return "";
           }});
}

void Board::Start() {
  driver_page_ = ClaimShared(SHARED_DRIVER_PAGE_CACHED, SHARED_DRIVER_PAGE_UNCACHED, SHARED_DRIVER_PAGE_SIZE);
  dvf_region_ = ClaimShared(DVF_SHARED_REGION_CACHED, DVF_SHARED_REGION_UNCACHED, DVF_SHARED_REGION_SIZE);
  const os::Region boot_record =
      ClaimShared(BOOT_RECORD_REGION_CACHED, BOOT_RECORD_REGION_UNCACHED, BOOT_RECORD_REGION_SIZE);
  // The texts go in at the offset where the boot record keeps its versions, so the position of
  // each character in the constant matters.
  os::CopyBytes(boot_record.memory().subspan(BootVersionTexts), os::TextBytes(kBootVersions));
  driver_page_.Write(os::Register32{RunLevelWord}, kMiddleRunLevel);

  board::ClaimKernelControl(os::kGetDeviceInfo,
                            [this](os::Bytes input, os::MutableBytes output) { return DeviceInfo(input, output); });

  for (const PlainBlock& plain : kPlainBlocks) {
    RegisterBlock& block = plain_blocks_.emplace_back(plain.name);
    // The status is in place before the block is claimed, so an access through the claimed range
    // finds it. A block without one gets zero at offset 0.
    block.Set(plain.status_offset, plain.status);
    block.Claim(plain.address, plain.size);
  }
}

// Answers only the platform type request. The size includes the terminating zero: "Harrier" takes
// 8 characters of 2 bytes, so a buffer under 16 bytes is refused and nothing is copied.
os::Result<size_t> Board::DeviceInfo(os::Bytes input, os::MutableBytes output) const {
  if (os::RecordFrom<uint32_t>(input) != os::kPlatformTypeInfo) return os::Error::kInvalidParameter;
  const std::u16string type = os::ToWide(Recall(kPlatformTypeKey).value_or(std::string(kFactoryPlatformType))) + u'\0';
  const os::Bytes bytes = os::TextBytes(type);
  if (output.size() < bytes.size()) return os::Error::kInsufficientBuffer;
  return os::CopyBytes(output, bytes);
}

void Board::Trace(std::string_view line) {
  if (!tracing_) return;
  const os::Lock lock(section_);
  // A change of run level came before the access being traced, so it is recorded first to keep the
  // history in order.
  TraceRunLevel();
  Record(line);
}

void Board::SetTracing(bool on) {
  const os::Lock lock(section_);
  // If tracing was on, a change not yet noticed is recorded before the switch. Reading the level
  // again afterwards keeps changes made while tracing was off out of the history.
  if (tracing_) TraceRunLevel();
  traced_run_level_ = driver_page_.Read(os::Register32{RunLevelWord});
  tracing_ = on;
}

// A write to memory cannot be seen when it happens, but it has happened by the time of the next access to a device.
void Board::TraceRunLevel() {
  // Must be called with the section held, as it updates the last level seen. Going from 2 to 3
  // records "run level 3" once, but going to 3 and back to 2 between two calls leaves no record.
  const uint32_t level = driver_page_.Read(os::Register32{RunLevelWord});
  if (std::exchange(traced_run_level_, level) != level) Record(fmt::format("run level {}", level));
}

}  // namespace sim

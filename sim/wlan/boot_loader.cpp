/*
 * Plays the download that precedes the firmware. TakeBlock() hands each block to the handler of
 * the current stage. After a first stage the main image is fetched piece by piece through
 * request(); on the other path the host announces its blocks in the scratch register. Both ways
 * end in StartFirmware(), which checks the size and sets the running mark. Breaches of the
 * protocol go into the history.
 */
#include "sim/wlan/boot_loader.h"

#include <fmt/core.h>

#include <algorithm>

namespace sim {
namespace {

constexpr size_t kBlockSize = 256;
constexpr size_t kFirstStageSize = 1992;
constexpr size_t kMainImageSize = 86'800;
constexpr uint16_t kHeaderRequest = 16;
constexpr size_t kUsualRequest = 512;

constexpr uint8_t kWaiting = 0xC3;
constexpr uint16_t kBlockOffered = 0x5555;
constexpr uint16_t kBlockReceived = 0xAA00;

uint32_t Checksum(os::Bytes bytes) {
  uint32_t sum = 0;
  for (const uint8_t byte : bytes) sum = sum * 31 + byte;
  return sum;
}

}  // namespace

BootLoader::BootLoader(const board::Model& history, uint16_t initial_scratch, std::deque<uint16_t> first_requests)
    : scratch(initial_scratch),
      history_(history),
      stage_(scratch >> 8 == 0 ? Stage::kFirst : (scratch >> 8 == kWaiting ? Stage::kMainInBlocks : Stage::kStuck)),
      first_requests_(std::move(first_requests)),
      report_blocks_(!first_requests_.empty()) {}

void BootLoader::TakeBlock(os::Bytes block) {
  switch (stage_) {
    case Stage::kFirst: return TakeFirstStage(block);
    case Stage::kMainOnRequest: return TakeRequested(block);
    case Stage::kMainInBlocks: return TakeAnnounced(block);
    case Stage::kStuck: return history_.Record("violation: a block that no loader waits for");
  }
}

void BootLoader::TakeFirstStage(os::Bytes block) {
  // An empty block is the end mark of the first stage.
  if (!block.empty()) {
    if (block.size() != kBlockSize) history_.Record("violation: a first-stage block of another size");
    image_.insert(image_.end(), block.begin(), block.end());
    ++blocks_;
    return;
  }
  history_.Record(fmt::format("first stage: {} blocks, {} bytes", blocks_, image_.size()));
  const bool runs = image_.size() >= kFirstStageSize && image_[4] == 0;
  stage_ = runs ? Stage::kMainOnRequest : Stage::kStuck;
  request_ = runs ? kHeaderRequest : 0;
  image_.clear();
  blocks_ = 0;
}

void BootLoader::TakeRequested(os::Bytes block) {
  // The low bit is a flag and not part of the length: a request of 513 asks for 512 bytes, which
  // replace the block taken before.
  const size_t length = request_ & ~1;
  if (block.size() < length || block.size() % 32 != 0)
    history_.Record("violation: a block that does not fit its request");
  if (report_blocks_ && blocks_ != 0) history_.Record(fmt::format("request {}: {} bytes", request_, block.size()));
  if (request_ % 2 != 0) image_.resize(image_.size() - last_length_);
  const os::Buffer taken = os::ByteWriter().Field(block, length).Take();
  image_.insert(image_.end(), taken.begin(), taken.end());
  last_length_ = length;
  ++blocks_;

  report_blocks_ = !first_requests_.empty();
  if (report_blocks_) {
    request_ = first_requests_.front();
    first_requests_.pop_front();
  } else {
    // Without first requests, 86,784 bytes remain after the 16-byte header: 169 requests of 512,
    // one of 256, then 0, which starts the firmware. The inner min keeps an overlong image from
    // wrapping the subtraction.
    request_ = std::min(kUsualRequest, kMainImageSize - std::min(image_.size(), kMainImageSize));
  }
  if (request_ == 0) StartFirmware();
}

void BootLoader::TakeAnnounced(os::Bytes block) {
  // A block rung in with another value in the register is not stored; it ends the download.
  if (scratch != kBlockOffered) return StartFirmware();
  image_.insert(image_.end(), block.begin(), block.end());
  ++blocks_;
  scratch = kBlockReceived;
}

void BootLoader::StartFirmware() {
  // Set before the size check, so that no further block is taken even if the image is incomplete.
  stage_ = Stage::kStuck;
  if (image_.size() < kMainImageSize) return history_.Record("violation: the main image is incomplete");
  history_.Record(fmt::format("main image: {} blocks, checksum {:08X}", blocks_,
                              Checksum(os::Bytes(image_).first(kMainImageSize))));
  image_ = {};
  scratch = kRunning;
}

}  // namespace sim

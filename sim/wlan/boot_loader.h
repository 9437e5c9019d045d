// What runs in the card until its firmware does.
#pragma once

#include <deque>

#include "platform/devices/board.h"

namespace sim {

// By the high byte of the scratch register: with 0 a first stage is taken in blocks and then asks for the main image;
// with 0xC3 the main image is taken in blocks, each announced in that register.
class BootLoader {
 public:
  static constexpr uint16_t kRunning = 0x5A00;

  // The first stage makes `first_requests` before it asks for the rest in its own way. An odd one rejects a block.
  BootLoader(const board::Model& history, uint16_t scratch, std::deque<uint16_t> first_requests);

  // The host has rung with this block.
  void TakeBlock(os::Bytes block);

  bool firmware_running() const { return scratch >> 8 == kRunning >> 8; }
  uint16_t request() const { return request_; }

  uint16_t scratch;

 private:
  enum class Stage : uint8_t { kFirst, kMainOnRequest, kMainInBlocks, kStuck };

  void TakeFirstStage(os::Bytes block);
  void TakeRequested(os::Bytes block);
  void TakeAnnounced(os::Bytes block);
  void StartFirmware();

  const board::Model& history_;
  Stage stage_;
  std::deque<uint16_t> first_requests_;
  bool report_blocks_;
  uint16_t request_ = 0;
  os::Buffer image_;
  size_t last_length_ = 0;
  size_t blocks_ = 0;
};

}  // namespace sim

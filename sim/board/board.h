// What the board's models have in common: the shared regions, and one trace of what the drivers do to them.
#pragma once

#include <atomic>
#include <list>

#include "platform/devices/board.h"
#include "platform/devices/hardware.h"
#include "sim/board/register_block.h"

namespace sim {

class Board : public board::Model {
 public:
  static Board& Get() { return board::Find<Board>("board"); }

  explicit Board(std::string_view name);

  // Adds a line to the board's history while `board trace` is on.
  void Trace(std::string_view line);

  // The layout of these is in sharedregions.h. They are there once all models have started.
  const os::Region& driver_page() const { return driver_page_; }
  const os::Region& dvf_region() const { return dvf_region_; }

  void Start() override;

 private:
  os::Result<size_t> DeviceInfo(os::Bytes input, os::MutableBytes output) const;
  void SetTracing(bool on);
  void TraceRunLevel();

  os::Region driver_page_;
  os::Region dvf_region_;
  std::list<RegisterBlock> plain_blocks_;
  os::CriticalSection section_;
  std::atomic<bool> tracing_ = false;
  uint32_t traced_run_level_ = 0;
};

// A register's value as the verbs print it: 0x02000108.
std::string Hex(uint32_t word);

}  // namespace sim

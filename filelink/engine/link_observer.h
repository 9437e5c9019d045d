// How the engine reports what it is doing. The calls come on the engine's thread.
#pragma once

#include <cstdint>
#include <string_view>

namespace nexor {

enum class RunningTransfer : uint8_t { kSend = 1, kReceive, kAppendAtPeer, kAppendAtTerminal };

struct Progress {
  uint32_t total_size = 0;
  uint32_t total_done = 0;
  uint32_t file_size = 0;
  uint32_t file_done = 0;
};

// Those named kPeer are the peer's requests.
enum class Stage : uint8_t {
  kDelete = 1,
  kPeerDelete,
  kMove,
  kPeerMove,
  kPeerMakeFolder,
  kSetClock,
  kPeerSetClock,
  kPeerReadClock,
  kPeerMessage,
  kPeerBuzzer,
  kPeerReadFileInfo,
  kPeerSetFileInfo,
  kPeerDiskInfo,
  kDone = 100,
};

class LinkObserver {
 public:
  // A file begins.
  virtual void NotifyTransfer(RunningTransfer transfer, std::string_view path) = 0;
  // Comes after every block, so it must be cheap.
  virtual void NotifyTransfer(const Progress& progress) = 0;
  virtual void NotifyStage(Stage stage, std::string_view text) = 0;

 protected:
  ~LinkObserver() = default;
};

}  // namespace nexor

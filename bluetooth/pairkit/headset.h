#pragma once

#include <atomic>

#include "bluetooth/pairkit/connection_status.h"
#include "bluetooth/pairkit/selections.h"
#include "platform/kernel/thread.h"

namespace pairkit {

// The audio gateway for a headset.
class Headset {
 public:
  explicit Headset(BtConnectionStatus& connections) : connections_(connections) {}

  bool Create();
  // Gives up a connection attempt first.
  bool Delete();

  int32_t Connect(const Selection& peer);
  int32_t Disconnect();

  int32_t GetSoundPath(int32_t* path) const;
  int32_t SetSoundPath(int32_t path) const;
  int32_t GetGain(int32_t* speaker, int32_t* microphone) const;
  int32_t SetGain(int32_t speaker, int32_t microphone) const;
  int32_t GetServerStatus(int32_t* running) const;
  int32_t SetServerStatus(int32_t running);

 private:
  static constexpr uint32_t kConnectionBits = BT_CONNECTED_HEADSET | BT_CONNECTED_HEADSET_SERVER;

  static int32_t OnEvent(int32_t headset, uint32_t event, void* context);
  bool connected() const { return connections_.Has(kConnectionBits); }

  BtConnectionStatus& connections_;
  int32_t handle_ = 0;
  bool server_running_ = false;
  std::atomic<bool> connecting_ = false;
  os::Thread connector_;
};

}  // namespace pairkit

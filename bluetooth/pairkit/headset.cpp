#include "bluetooth/pairkit/headset.h"

#include "bluetooth/pairkit/kit.h"

namespace pairkit {
namespace {

constexpr uint32_t kAsGateway = 1;
constexpr uint32_t kWithSound = 1;
constexpr uint32_t kServerChannel = 5;

}  // namespace

bool Headset::Create() {
  server_running_ = false;
  handle_ = rx_hs_new();
  if (handle_ == 0) return false;
  if (rx_hs_set_callback(handle_, kRxHeadsetConnected, OnEvent, this) == kRxOk &&
      rx_hs_set_callback(handle_, kRxHeadsetDisconnected, OnEvent, this) == kRxOk) {
    return true;
  }
  Delete();
  return false;
}

bool Headset::Delete() {
  connector_ = {};
  return rx_hs_delete(handle_) == kRxOk;
}

int32_t Headset::OnEvent(int32_t /*headset*/, uint32_t event, void* context) {
  auto& self = *static_cast<Headset*>(context);
  if (event == kRxHeadsetConnected) {
    self.connections_.Set(self.connecting_ ? BT_CONNECTED_HEADSET : BT_CONNECTED_HEADSET_SERVER);
  } else {
    self.connections_.Clear(kConnectionBits);
  }
  return 0;
}

int32_t Headset::Connect(const Selection& peer) {
  if (connecting_ || connected()) return BT_PORT_ALREADY_CONNECTED;
  if (!peer) return BT_NOT_SELECTED;
  connecting_ = true;
  auto thread = os::Thread::Start("PairKit headset", [this, address = *peer] {
    rx_hs_connect(handle_, &address, kAsGateway, kWithSound);
    connecting_ = false;
  });
  if (!thread) {
    connecting_ = false;
    return BT_FAILED;
  }
  connector_ = *std::move(thread);
  return BT_OK;
}

int32_t Headset::Disconnect() {
  if (!connected()) return BT_PORT_NOT_CONNECTED;
  if (const int32_t result = rx_hs_disconnect(handle_)) return FromKit(result);
  // A caller who saw the connection at once may be here before its thread has ended, and connect again next.
  connector_ = {};
  connections_.Clear(kConnectionBits);
  return BT_OK;
}

int32_t Headset::GetSoundPath(int32_t* path) const {
  if (!connected()) return BT_FAILED;
  if (!path) return BT_BAD_ARGUMENT;
  uint32_t state = 0;
  if (const int32_t result = rx_get_sound_state(kRadio, &state)) return FromKit(result);
  *path = state == 1;
  return BT_OK;
}

int32_t Headset::SetSoundPath(int32_t path) const {
  if (!IsSwitch(path)) return BT_BAD_ARGUMENT;
  if (!connected()) return BT_FAILED;
  return FromKit(rx_sound_switch(kRadio, path == 1, kRxHeadsetClass));
}

int32_t Headset::GetGain(int32_t* speaker, int32_t* microphone) const {
  if (!connected()) return BT_FAILED;
  if (!speaker || !microphone) return BT_BAD_ARGUMENT;
  uint32_t speaker_gain = 0;
  uint32_t microphone_gain = 0;
  if (const int32_t result = rx_hs_get_speaker_gain(handle_, &speaker_gain)) return FromKit(result);
  if (const int32_t result = rx_hs_get_microphone_gain(handle_, &microphone_gain)) return FromKit(result);
  *speaker = static_cast<int32_t>(speaker_gain);
  *microphone = static_cast<int32_t>(microphone_gain);
  return BT_OK;
}

int32_t Headset::SetGain(int32_t speaker, int32_t microphone) const {
  const auto speaker_gain = static_cast<uint32_t>(speaker);
  const auto microphone_gain = static_cast<uint32_t>(microphone);
  if (speaker_gain > kRxHighestGain || microphone_gain > kRxHighestGain) return BT_BAD_ARGUMENT;
  if (!connected()) return BT_FAILED;
  if (const int32_t result = rx_hs_set_speaker_gain(handle_, speaker_gain)) return FromKit(result);
  return FromKit(rx_hs_set_microphone_gain(handle_, microphone_gain));
}

int32_t Headset::GetServerStatus(int32_t* running) const {
  if (!running) return BT_BAD_ARGUMENT;
  *running = server_running_;
  return BT_OK;
}

int32_t Headset::SetServerStatus(int32_t running) {
  if (!IsSwitch(running)) return BT_BAD_ARGUMENT;
  if (server_running_ == (running == 1)) return BT_OK;
  const int32_t result = running ? rx_hs_start_server(handle_, kAsGateway, u"Headset Audio Gateway", kServerChannel)
                                 : rx_hs_stop_server(handle_);
  if (result == kRxOk) server_running_ = running == 1;
  return FromKit(result);
}

}  // namespace pairkit

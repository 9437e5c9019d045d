/*
 * Brings links up and down and tells the listening processes about it. Connect and Accept check
 * the peer and then share Establish, while Drop undoes the link or cancels an attempt. Waiting is
 * done on one condition, so code that changes what a waiter looks at must notify it. Since a wait
 * releases the section, state read before it may be stale afterwards, and that includes calls to
 * Notify.
 */
#include "sim/bluetooth/stack.h"

#include <fmt/core.h>

#include <algorithm>

namespace sim::bluetooth {
namespace {

// A process that is stuck in a callback must not hold up the stack for ever.
constexpr auto kCallbackPatience = 60s;

}  // namespace

void Stack::Save() {
  surroundings.Remember(model);
  changed.NotifyAll();
}

// A peer that refuses counts as responding, so callers must tell a refusal from an answer
// themselves.
bool Stack::PeerResponds(const RxAddress& address) {
  const Peer* peer = surroundings.FindPeer(address);
  return peer && peer->manner != Manner::kHangs;
}

int32_t Stack::Page(const RxAddress& address, os::Deadline deadline) {
  if (!changed.Wait([&] { return PeerResponds(address); }, deadline)) return kRxPageTimeout;
  return surroundings.FindPeer(address)->manner == Manner::kRefuses ? kRxRefused : kRxOk;
}

// A peer with an empty PIN pairs whatever the local one is; otherwise the two must be equal.
// Pairing again with a bonded peer leaves a single bond, as they form a set.
int32_t Stack::Pair(const Peer& peer) {
  if (!peer.pin.empty() && peer.pin != surroundings.settings.pin) return kRxWrongPin;
  surroundings.settings.bonds.insert(peer.address);
  Save();
  return kRxOk;
}

// Pairs only if authentication is set and no bond exists yet. In other cases the peer is let in
// without a PIN check.
int32_t Stack::Admit(const Peer& peer) {
  const Settings& settings = surroundings.settings;
  return (settings.security & kRxAuthenticate) && !settings.bonds.contains(peer.address) ? Pair(peer) : kRxOk;
}

int32_t Stack::Connect(Profile profile, const RxAddress& address, RxServiceClass service_class,
                       std::optional<uint32_t> channel, os::Deadline deadline) {
  Link& wanted = link(profile);
  if (!running()) return kRxNotRunning;
  if (wanted.state != Link::kDown) return kRxAlreadyConnected;
  wanted.state = Link::kConnecting;
  wanted.peer = address;
  const bool ended = changed.Wait([&] { return wanted.state != Link::kConnecting || PeerResponds(address); }, deadline);
  // Drop sets kDown during the wait, so a state other than kConnecting means the attempt was
  // cancelled. This is tested before the timeout, and the state is reset before any of the
  // failures below can return.
  if (wanted.state != Link::kConnecting) return kRxAborted;
  wanted.state = Link::kDown;
  if (!ended) return kRxPageTimeout;

  const Peer& peer = *surroundings.FindPeer(address);
  if (peer.manner == Manner::kRefuses) return kRxRefused;
  const Service* service = peer.FindService(service_class);
  // Without a requested channel the service is compared with its own, which always matches. For a
  // service on channel 3, a request for 3 or for none passes, and 5 gives kRxNoService.
  if (!service || service->channel != channel.value_or(service->channel)) return kRxNoService;
  if (const int32_t result = Admit(peer)) return result;
  Establish(wanted);
  return kRxOk;
}

int32_t Stack::Accept(Profile profile, const RxAddress& address) {
  const Peer* peer = surroundings.FindPeer(address);
  Link& wanted = link(profile);
  if (!running()) return kRxNotRunning;
  if (!peer) return kRxUnknownDevice;
  if (wanted.state != Link::kDown) return kRxAlreadyConnected;
  if (const int32_t result = Admit(*peer)) return result;
  wanted.peer = address;
  Establish(wanted);
  return kRxOk;
}

// The state and the carrier are set before the notices go out, so a process that reacts to one
// already finds the link up.
void Stack::Establish(Link& up) {
  up.state = Link::kUp;
  model.Record(fmt::format("{} up {}", up.name, AddressText(up.peer)));
  if (up.port) up.port->SetCarrier(true);
  NotifyEvent(kRxConnected, up.service, up.peer);
  if (up.service == kRxHeadsetService) Notify({.values = {rxbt::kHeadsetNotice, kRxHeadsetConnected}});
  if (up.service == kRxObexServerService) Notify({.values = {rxbt::kObexPeerNotice}});
}

bool Stack::Drop(Profile profile) {
  Link& dropped = link(profile);
  // The old state decides the rest: an attempt is only cancelled, while a link that was up also
  // loses its carrier and is reported.
  const Link::State was = std::exchange(dropped.state, Link::kDown);
  changed.NotifyAll();
  if (was == Link::kUp) {
    model.Record(fmt::format("{} down", dropped.name));
    if (dropped.port) dropped.port->SetCarrier(false);
    NotifyEvent(kRxDisconnected, dropped.service, dropped.peer);
    if (profile == Profile::kHeadset) Notify({.values = {rxbt::kHeadsetNotice, kRxHeadsetDisconnected}});
  }
  return was != Link::kDown;
}

void Stack::DropAll() {
  for (size_t profile = 0; profile < links.size(); ++profile) Drop(static_cast<Profile>(profile));
}

// Queues the notice for each listening client, then waits until their queues are empty or they
// stop listening. After 60 seconds it returns anyway and leaves the notices queued.
void Stack::Notify(const rxbt::Reply& notice) {
  for (Client& client : clients) {
    if (client.listening) client.notices.push_back(notice);
  }
  changed.NotifyAll();
  const auto done = [](const Client& client) { return !client.listening || client.notices.empty(); };
  changed.Wait([&] { return std::ranges::all_of(clients, done); }, kCallbackPatience);
}

void Stack::NotifyEvent(uint32_t type, uint32_t service, const RxAddress& address) {
  const Peer* peer = surroundings.FindPeer(address);
  Notify({.values = {rxbt::kStackNotice, type, service},
          .device = peer ? peer->Record() : RxRemoteDevice{.address = address}});
}

void Stack::Release(Client& client) {
  // Read before the reset below clears it. The shared state is torn down only when a connected
  // client leaves and no other is connected, so releasing a client twice does that once.
  const bool was_connected = client.connected;
  client = {};
  changed.NotifyAll();
  if (!was_connected || std::ranges::any_of(clients, &Client::connected)) return;
  gateway = {};
  object_push_offered = false;
  DropAll();
}

}  // namespace sim::bluetooth

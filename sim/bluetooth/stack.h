// The kit's stack: one per unit, with the radio's links and the processes that use it. No radio protocol is simulated:
// a link is up as soon as its peer agrees.
#pragma once

#include <deque>
#include <list>
#include <map>

#include "outside/rt_api/protocol.h"
#include "platform/kernel/lock.h"
#include "platform/serial/serial_device.h"
#include "sim/bluetooth/surroundings.h"

namespace sim::bluetooth {

// What a handle stands for.
struct Object {
  enum Kind : uint8_t { kNone, kSocket, kSearchConnection, kIterator, kHeadset, kObexService, kObexConnection };

  Kind kind = kNone;
  RxAddress peer = {};
  uint32_t inquiry_limit = 0;     // non-zero while a socket's inquiry runs
  std::deque<RxAddress> devices;  // that a socket has yet to list
  std::deque<Service> records;    // from the one that an iterator stands on
  std::string object_name;        // that an OBEX connection is sending, with its bytes so far
  os::Buffer object;
};

// A process that has the kit's library loaded.
struct Client {
  bool connected = false;  // between rx_sdk_init and rx_sdk_deinit
  bool listening = false;
  bool obex_started = false;
  std::map<int32_t, Object> objects;
  std::deque<rxbt::Reply> notices;
  bool first_notice_out = false;
};

enum class Profile : uint8_t { kSerial, kSharedSerial, kPan, kHeadset, kObexClient, kObexServer };

struct Link {
  enum State : uint8_t { kDown, kConnecting, kUp };

  const std::string_view name;
  const RxServiceId service;
  State state = kDown;
  RxAddress peer = {};
  os::SerialDevice* port = nullptr;
};

struct Binding {
  RxAddress peer;
  uint32_t channel;
};

struct CacheEntry {
  RxRemoteDevice record;
  std::vector<uint16_t> services;
};

struct Gateway {
  bool server_running = false;
  uint32_t speaker_gain = 8;
  uint32_t microphone_gain = 8;
  uint32_t sound = 0;
};

// How long a peer that does not answer is tried.
inline constexpr auto kPageTimeout = 5120ms;

// Everything here is used with `section` held. The functions that wait release it meanwhile.
class Stack {
 public:
  explicit Stack(const board::Model& owner) : model(owner), surroundings(Surroundings::Recall(owner)) {}

  void Save();
  bool running() const { return powered && !restarting; }

  Link& link(Profile profile) { return links[static_cast<size_t>(profile)]; }
  // Waits until the peer answers or refuses.
  int32_t Page(const RxAddress& address, os::Deadline deadline = kPageTimeout);
  int32_t Pair(const Peer& peer);
  // Calls the peer's service of that class, on that channel if one is given. Drop ends the attempt.
  int32_t Connect(Profile profile, const RxAddress& address, RxServiceClass service_class,
                  std::optional<uint32_t> channel, os::Deadline deadline);
  // Takes a peer's call.
  int32_t Accept(Profile profile, const RxAddress& address);
  // False when there was neither a link nor an attempt.
  bool Drop(Profile profile);
  void DropAll();

  // Both return once every process has dealt with it.
  void Notify(const rxbt::Reply& notice);
  void NotifyEvent(uint32_t type, uint32_t service = 0, const RxAddress& peer = {});
  // Lets go of all that a process holds.
  void Release(Client& client);

  const board::Model& model;
  os::CriticalSection section;
  os::Condition changed{section};
  Surroundings surroundings;
  std::list<Client> clients;
  int32_t last_handle = 0;
  std::map<std::string, int32_t, std::less<>> failures;  // by function

  bool powered = false;
  bool restarting = false;
  std::array<Link, 6> links{{{"serial", kRxSerialService},
                             {"shared", kRxSharedSerialService},
                             {"pan", kRxPanService},
                             {"headset", kRxHeadsetService},
                             {"obex-client", kRxObexClientService},
                             {"obex", kRxObexServerService}}};

  std::vector<RxAddress> inquiry_result;
  std::map<RxAddress, CacheEntry> cache;

  std::map<std::u16string, Binding, std::less<>> virtual_ports;  // by service name
  std::optional<RxAddress> shared_port_caller;
  os::Buffer serial_output;

  Gateway gateway;

  bool object_push_offered = false;
  os::Buffer incoming_object;
  bool incoming_stored = false;

 private:
  bool PeerResponds(const RxAddress& address);
  int32_t Admit(const Peer& peer);
  void Establish(Link& link);
};

}  // namespace sim::bluetooth

// The test side of the Bluetooth stack and of the devices around the terminal.
#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "platform/devices/hardware.h"
#include "platform/registry/registry.h"
#include "sharedregions.h"
#include "sim/bluetooth/functions.h"
#include "sim/bluetooth/radio_port.h"
#include "sim/bluetooth/stack_device.h"

namespace sim::bluetooth {
namespace {

using board::Arguments;
using board::Refusal;

RxAddress AddressAt(const Arguments& words, size_t index) {
  const auto address = rxbt::ParseAddress(words.Text(index));
  if (!address) throw Refusal{"an address is written 00:11:22:AA:BB:CC"};
  return *address;
}

void Require(int32_t result) {
  if (result != kRxOk) throw Refusal{fmt::format("the stack answers {:#x}", result)};
}

void SetReinitWord(uint32_t value) {
  os::Region::Map(SHARED_DRIVER_PAGE_UNCACHED, SHARED_DRIVER_PAGE_SIZE)->Write(os::Register32{BtReinitWord}, value);
}

class Bluetooth : public board::Model {
 public:
  explicit Bluetooth(std::string_view name) : Model(name) {
    constexpr auto kAnyUnit = board::Needs::kAnyUnit;
    Add("add ADDRESS NAME CLASS", "bring a peer in range; CLASS is 3 bytes, low first; an empty NAME is unreadable",
        &Bluetooth::AddPeer, kAnyUnit);
    Add("remove ADDRESS", "take a peer out of range", &Bluetooth::RemovePeer, kAnyUnit);
    Add("service ADDRESS UUID[,UUID...] CHANNEL [hidden]", "give a peer a service record", &Bluetooth::AddService,
        kAnyUnit);
    Add("pin ADDRESS|local PIN", "set a peer's PIN, or the radio's fixed PIN", &Bluetooth::SetPin, kAnyUnit);
    Add("manner ADDRESS answer|refuse|hang", "how a peer meets a call", &Bluetooth::SetManner, kAnyUnit);
    Add("objects ADDRESS", "print the host folder of the files pushed to a peer", &Bluetooth::Objects, kAnyUnit);
    Add("connect ADDRESS shared|headset|obex", "a peer calls; for COM7: until it is opened", &Bluetooth::Connect);
    Add("drop serial|shared|pan|headset|obex-client|obex", "the peer ends a link", &Bluetooth::Drop);
    AddVerb({"send HEX", "the serial peer sends bytes", [this](const Arguments& words) { return Send(words); }});
    Add("received", "print and forget the bytes that serial peers have got", &Bluetooth::Received);
    Add("push ADDRESS NAME FILE", "a peer pushes a host file under that name", &Bluetooth::Push);
    Add("restart begin|end", "the stack goes down, or is up again", &Bluetooth::Restart);
    Add("event TYPE SERVICE", "send a bare stack event", &Bluetooth::SendEvent);
    Add("fail FUNCTION RESULT", "make a function of the kit return RESULT; 0 mends it", &Bluetooth::Fail);
    Add("status", "print the radio's state", &Bluetooth::Status);
  }

  void Start() override {
    AddPort(u"COM6:", Profile::kSerial);
    AddPort(u"COM7:", Profile::kSharedSerial);
    os::AddDevice(rxbt::kStackDevice, std::make_shared<StackDevice>(stack_)).Ignore();
  }

 private:
  void Add(std::string usage, std::string help, std::string (Bluetooth::*run)(const Arguments&),
           board::Needs needs = board::Needs::kRunningUnit) {
    const auto locked = [this, run](const Arguments& words) {
      const os::Lock lock(stack_.section);
      return (this->*run)(words);
    };
    AddVerb({std::move(usage), std::move(help), locked, needs});
  }

  void AddPort(std::u16string_view name, Profile profile) {
    const auto port = std::make_shared<RadioPort>(name, stack_, profile);
    if (os::AddDevice(name, port)) stack_.link(profile).port = port.get();
  }

  Peer& PeerAt(const Arguments& words, size_t index) {
    Peer* peer = stack_.surroundings.FindPeer(AddressAt(words, index));
    if (!peer) throw Refusal{fmt::format("{} is not in range", words.Text(index))};
    return *peer;
  }

  std::string Saved() {
    stack_.Save();
    return {};
  }

  std::string AddPeer(const Arguments& words) {
    Peer peer{.address = AddressAt(words, 0), .name = words.Text(1)};
    const os::Buffer device_class = words.Hex(2);
    if (device_class.size() != peer.device_class.size()) throw Refusal{"a class has three bytes, such as 04025A"};
    if (stack_.surroundings.FindPeer(peer.address)) throw Refusal{"that address is in range already"};
    os::CopyBytes(peer.device_class, device_class);
    stack_.surroundings.peers.push_back(std::move(peer));
    return Saved();
  }

  std::string RemovePeer(const Arguments& words) {
    const RxAddress address = PeerAt(words, 0).address;
    std::erase_if(stack_.surroundings.peers, [&](const Peer& peer) { return peer.address == address; });
    for (size_t i = 0; i < stack_.links.size(); ++i) {
      if (stack_.links[i].state == Link::kUp && stack_.links[i].peer == address) stack_.Drop(static_cast<Profile>(i));
    }
    return Saved();
  }

  std::string AddService(const Arguments& words) {
    Service service{.channel = static_cast<uint8_t>(words.Number(2))};
    for (const std::string_view digits : os::Split(words.Text(1), ',')) {
      const auto uuid = os::FromHex(digits);
      if (!uuid || uuid->size() != 2) throw Refusal{"a UUID has four hexadecimal digits, such as 1101"};
      service.classes.push_back(static_cast<uint16_t>(uuid->front() << 8 | uuid->back()));
    }
    if (words.size() > 3 && words.Choice(3, {"hidden"}) == 0) service.browseable = false;
    PeerAt(words, 0).services.push_back(std::move(service));
    return Saved();
  }

  std::string SetPin(const Arguments& words) {
    if (words.Text(1).size() > kRxLongestPin) throw Refusal{"a PIN has 16 characters at most"};
    (words.Text(0) == "local" ? stack_.surroundings.settings.pin : PeerAt(words, 0).pin) = words.Text(1);
    return Saved();
  }

  std::string SetManner(const Arguments& words) {
    PeerAt(words, 0).manner = static_cast<Manner>(words.Choice(1, {"answer", "refuse", "hang"}));
    return Saved();
  }

  std::string Objects(const Arguments& words) { return HostFolder() + "/" + AddressText(AddressAt(words, 0)); }

  std::string Connect(const Arguments& words) {
    const RxAddress address = PeerAt(words, 0).address;
    const Profile profile = std::array{Profile::kSharedSerial, Profile::kHeadset,
                                       Profile::kObexServer}[words.Choice(1, {"shared", "headset", "obex"})];
    if (profile == Profile::kSharedSerial) {
      stack_.shared_port_caller = address;
      stack_.changed.NotifyAll();
    } else {
      CallServer(profile, address);
    }
    return {};
  }

  void CallServer(Profile profile, const RxAddress& address) {
    if (!(profile == Profile::kHeadset ? stack_.gateway.server_running : stack_.object_push_offered)) {
      throw Refusal{"the terminal does not offer that service"};
    }
    Require(stack_.Accept(profile, address));
  }

  std::string Drop(const Arguments& words) {
    const size_t profile = words.Choice(0, {"serial", "shared", "pan", "headset", "obex-client", "obex"});
    if (!stack_.Drop(static_cast<Profile>(profile))) throw Refusal{"there is no such link"};
    return {};
  }

  // Without the stack's lock, since it waits while the port's queue is full.
  std::string Send(const Arguments& words) {
    for (const Link& link : stack_.links) {
      if (link.port && link.port->carrier() && link.port->Deliver(words.Hex(0))) return {};
    }
    throw Refusal{"no serial link is up"};
  }

  std::string Received(const Arguments& /*words*/) { return os::ToHex(std::exchange(stack_.serial_output, {})); }

  std::string Push(const Arguments& words) {
    rxbt::Reply notice;
    os::StoreText(notice.device.name, os::ToWide(words.Text(1)));
    std::ifstream file(words.HostPath(2), std::ios::binary);
    if (!file) throw Refusal{"cannot read " + words.Text(2)};
    const bool own_link = stack_.link(Profile::kObexServer).state != Link::kUp;
    if (own_link) CallServer(Profile::kObexServer, RxAddress(PeerAt(words, 0).address));

    stack_.incoming_object.assign(std::istreambuf_iterator<char>(file), {});
    stack_.incoming_stored = false;
    notice.values = {rxbt::kObjectNotice, static_cast<uint32_t>(stack_.incoming_object.size())};
    stack_.Notify(notice);
    stack_.incoming_object = {};
    if (own_link) stack_.Drop(Profile::kObexServer);
    if (!stack_.incoming_stored) throw Refusal{"the terminal did not take the object"};
    return {};
  }

  std::string Restart(const Arguments& words) {
    stack_.restarting = words.Choice(0, {"begin", "end"}) == 0;
    if (stack_.restarting) {
      const auto key = os::LocalMachine(u"SOFTWARE\\VANTO\\Bluetooth\\PairKit");
      watched_until_ = os::Now() + os::Milliseconds(os::ReadDword(key, u"ReInitializeTimeout").value_or(10'000));
      SetReinitWord(1);
      stack_.DropAll();
      stack_.NotifyEvent(kRxRestartBegun);
    } else {
      // The library clears the word itself, unless it has given up waiting.
      if (os::Now() >= watched_until_) SetReinitWord(0);
      stack_.NotifyEvent(kRxStackUp);
    }
    return {};
  }

  std::string SendEvent(const Arguments& words) {
    stack_.NotifyEvent(static_cast<uint32_t>(words.Number(0)), static_cast<uint32_t>(words.Number(1)));
    return {};
  }

  std::string Fail(const Arguments& words) {
    const std::string& function = words.Text(0);
    if (!FindFunction(function)) throw Refusal{"the kit has no function " + function};
    const bool negative = words.Text(1).starts_with('-');
    const auto size = os::ParseNumber(std::string_view(words.Text(1)).substr(negative));
    if (!size) throw Refusal{"a result is a number, such as -0x400002"};
    stack_.failures.erase(function);
    if (*size != 0) stack_.failures[function] = static_cast<int32_t>(negative ? -*size : *size);
    return {};
  }

  std::string Status(const Arguments& /*words*/) {
    const Settings& settings = stack_.surroundings.settings;
    size_t handles = 0;
    for (const Client& client : stack_.clients) handles += client.objects.size();
    std::string text = fmt::format(
        "radio {}\naddress {}\nname {}\ndiscoverability {:#x}\nsecurity {}\npin \"{}\"\nclients {}\nhandles {}",
        stack_.powered ? "on" : "off", AddressText(settings.address), settings.name, settings.discoverability,
        settings.security, settings.pin, std::ranges::count_if(stack_.clients, &Client::connected), handles);
    for (const RxAddress& address : settings.bonds) text += "\nbond " + AddressText(address);
    for (const Link& link : stack_.links) {
      if (link.state == Link::kUp) text += fmt::format("\nlink {} {}", link.name, AddressText(link.peer));
    }
    if (stack_.link(Profile::kHeadset).state == Link::kUp) {
      const Gateway& gateway = stack_.gateway;
      text += fmt::format("\nspeaker {} microphone {} sound {}", gateway.speaker_gain, gateway.microphone_gain,
                          gateway.sound);
    }
    return text;
  }

  Stack stack_{*this};
  os::Instant watched_until_;
};

const board::Registration<Bluetooth> kBluetooth{"bluetooth", "the Bluetooth stack, its radio and the devices in range"};

}  // namespace
}  // namespace sim::bluetooth

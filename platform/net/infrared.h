// IrDA sockets. The medium is a host folder, and the stations that use the same one are in range of each other (`sim
// irda`). A station offers one service at a time, and answers discovery only while it does.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/socket.h"

namespace os {

// Whether the control lines of a serial cable are carried along. The two ends of a connection must agree.
enum class IrdaMode : uint8_t { kPlain, kNineWire };

// The most that one send may carry.
inline constexpr size_t kIrdaSendUnit = 2042;

// The attribute of a service's class that gives its selector, and how a service is named by that: "LSAP-SEL5".
inline constexpr std::string_view kIrdaSelectorAttribute = "IrDA:TinyTP:LsapSel";
inline constexpr std::string_view kIrdaSelectorPrefix = "LSAP-SEL";

class IrdaListener {
 public:
  struct State;
  explicit IrdaListener(std::shared_ptr<State> state) : state_(std::move(state)) {}
  IrdaListener(IrdaListener&&) noexcept = default;
  IrdaListener& operator=(IrdaListener&&) noexcept = default;

  // kWouldBlock: nobody is waiting.
  Result<Socket> TryAccept() const;
  operator Waitable() const;

 private:
  std::shared_ptr<State> state_;
};

class IrdaStation {
 public:
  // The terminal's own transceiver.
  IrdaStation();
  // For the simulation: a further device that stands beside the terminal.
  explicit IrdaStation(std::string_view name);

  // kAddressInUse: the station offers a service already.
  Result<IrdaListener> Listen(std::string_view service, IrdaMode mode) const;

  // The ids of the other devices that answer.
  std::vector<uint32_t> Discover() const;
  // An integer of a device's information base. kUnreachable: it is out of range. kNotFound: it has no such entry.
  Result<uint32_t> Query(uint32_t device, std::string_view class_name, std::string_view attribute) const;
  // kUnreachable; kConnectionRefused: it has no such service in that mode.
  Result<Socket> Connect(uint32_t device, std::string_view service, IrdaMode mode) const;

  // For the simulation: moves the selected unit to the medium in a host folder, and turns it away from the others or
  // back to them. Turning away breaks its connections. Both outlive a reset.
  static Status Join(const std::string& folder);
  static Status SetInRange(bool in_range);
  const std::string& medium() const { return medium_; }
  bool InRange() const;

 private:
  struct Offer;
  Result<Offer> OfferOf(uint32_t device) const;
  std::string FileOf(uint32_t device, std::string_view ending) const;

  std::string medium_;
  uint32_t id_;
  bool is_terminal_;
};

}  // namespace os

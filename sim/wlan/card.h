// The wireless LAN card in the CompactFlash slot, at its ports.
#pragma once

#include <deque>

#include "platform/kernel/timer.h"
#include "sim/board/card_slot.h"
#include "sim/wlan/boot_loader.h"
#include "sim/wlan/firmware.h"

namespace sim {

class WlanCard : public board::Model, private board::BusDevice, private Air::Radio {
 public:
  explicit WlanCard(std::string_view name);

  void Start() override;

 private:
  // What is to happen to a command instead of its execution.
  struct Fault {
    bool mute = false;   // for good; otherwise it gets the reply below, once
    int64_t spared = 0;  // so many pass first
    uint16_t result = 0;
    os::Buffer payload;
  };

  // Bytes on their way through a data port.
  struct Download {
    size_t announced = 0;
    os::Buffer bytes;
  };
  struct Uploads {
    std::deque<os::Buffer> queue;
    size_t position = 0;  // in the first

    uint32_t length() const { return queue.empty() ? 0 : queue.front().size(); }
    uint32_t Take(uint32_t width);
  };

  // What stops working when the firmware hangs.
  enum class Hang : uint8_t { kNone, kCommands, kInterrupt };

  // All that is lost with the power.
  struct State {
    BootLoader loader;
    Firmware firmware;
    uint16_t host_status = 0;
    uint16_t mask = 0x1F;
    uint16_t causes = 0;
    uint16_t transmit_sequence = 0;
    uint16_t transmit_status = 0;
    Download command;
    Download frame;
    Uploads replies;
    Uploads frames;
    std::deque<uint8_t> events;
    std::optional<os::Buffer> running;  // the reply of the command under way, none for one without a reply
    std::optional<uint8_t> power_event;
    Hang hang = Hang::kNone;
  };

  static constexpr int64_t kEveryCommand = -1;

  uint32_t Read(uint32_t offset, uint32_t width) override;
  void Write(uint32_t offset, uint32_t width, uint32_t value) override;
  void FrameArrived(os::Bytes frame) override;
  void NetworkVanished() override;

  void SlotChanged(bool live);
  void PowerUp(uint16_t scratch);
  void PowerDown();
  uint16_t Status() const;
  uint32_t ReadReply(uint32_t width);
  void Ring(uint16_t bits);
  std::optional<os::Buffer> Finish(Download& download);
  void TakeCommand(os::Bytes command);
  void CompleteCommand();
  std::optional<Firmware::Reply> Spoil(uint16_t code, os::Bytes command);
  void TakeFrame(os::Bytes download);
  void Deliver(Uploads& uploads, os::Buffer bytes, uint16_t cause);
  void DeliverFrame(os::Buffer upload);
  void DeliverEvent(uint8_t code);
  void SchedulePowerEvent();
  void Raise(uint16_t causes);

  // card_verbs.cpp
  void AddVerbs();
  void AddRunningVerb(std::string usage, std::string help, std::function<void(const board::Arguments&)> run);
  std::string Property(std::string_view key) const;
  int64_t NumberProperty(std::string_view key) const;
  os::Buffer CardInformation() const;

  Air* air_ = nullptr;  // its section guards this card too
  CardSlot* slot_ = nullptr;
  std::optional<State> state_;
  uint64_t word_accesses_ = 0;

  std::map<int64_t, Fault> faults_;                 // by command code
  std::optional<uint16_t> transmit_status_ = 0x72;  // without one, frames are not confirmed
  bool has_room_ = true;
  bool cycles_ = true;

  os::Timer command_timer_;
  os::Timer power_timer_;
};

}  // namespace sim

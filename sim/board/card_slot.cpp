/*
 * Keeps a slot's power and the card's place as two flags, which together say whether the card is
 * live. Verbs and register writes set the flags under one lock, and each change of the live state
 * joins a queue. The slot's own thread empties that queue into the watcher, which has to be set
 * before DriversLoaded.
 */
#include "sim/board/card_slot.h"

#include <fmt/core.h>

#include "platform/registry/registry.h"

namespace sim {
namespace {

constexpr uint32_t kControlAddress = 0xB6601C00;
constexpr uint32_t kControlSize = 108;
constexpr uint32_t kPowerSwitch = 88;
constexpr uint32_t kPowerOff = 1 << 0;

constexpr uint32_t kDetectionAddress = 0xAA500000;
constexpr uint32_t kDetectionSize = 1024;
constexpr uint32_t kDetectionLines = 0x88;
constexpr uint32_t kNoCard = 1 << 0;

constexpr std::string_view kCardKey = "card";

const board::Registration<CardSlot> kRegistration{"slot", "the CompactFlash slot"};

}  // namespace

CardSlot::CardSlot(std::string_view name) : Model(name), control_("slot"), detection_("slot detection") {
  AddVerb({"card in|out", "puts the card into the slot, or pulls it",
           [this](const board::Arguments& arguments) {
             SetInserted(arguments.Choice(0, {"out", "in"}) == 1);
             return "";
           },
           board::Needs::kAnyUnit});
  AddVerb({"status", "prints the power and the card's place", [this](const board::Arguments&) {
             const os::Lock lock(section_);
             return fmt::format("power {}, card {}", powered_ ? "on" : "off", inserted_ ? "in" : "out");
           }});
}

void CardSlot::Start() {
  // Only a remembered "out" counts as out, so a unit that has remembered nothing has the card in.
  inserted_ = Recall(kCardKey) != "out";
  powered_ = os::ReadDword(os::LocalMachine(u"Drivers\\BuiltIn\\PCMCIA"), u"CardEnable").value_or(1) != 0;

  // Set does not run the OnWrite behaviour, so the register matches powered_ without a call of
  // SetPowered.
  control_.Set(kPowerSwitch, powered_ ? 0 : kPowerOff);
  control_.OnWrite(kPowerSwitch, [this](uint32_t value) { SetPowered(!(value & kPowerOff)); });
  control_.Claim(kControlAddress, kControlSize);
  detection_.OnRead(kDetectionLines, [this] { return live() ? 0 : kNoCard; });
  detection_.Claim(kDetectionAddress, kDetectionSize);
}

void CardSlot::DriversLoaded() {
  const os::Lock lock(section_);
  // Without a watcher drivers_loaded_ stays false, and NoteChange queues nothing that no thread
  // would take.
  if (!watcher_) return;
  drivers_loaded_ = true;
  NoteChange();
  reporter_ = *os::Thread::Start("slot", [this] { ReportChanges(); });
  // An entry leaves the queue only after its call has returned, so an empty queue means that the
  // watcher is done.
  progress_.Wait([this] { return unreported_.empty(); });
}

void CardSlot::Watch(std::function<void(bool)> changed) {
  const os::Lock lock(section_);
  watcher_ = std::move(changed);
}

bool CardSlot::live() {
  const os::Lock lock(section_);
  return inserted_ && powered_;
}

void CardSlot::SetInserted(bool inserted) {
  const os::Lock lock(section_);
  Remember(kCardKey, inserted ? "in" : "out");
  inserted_ = inserted;
  NoteChange();
}

void CardSlot::SetPowered(bool powered) {
  const os::Lock lock(section_);
  if (std::exchange(powered_, powered) != powered) Record(powered ? "power on" : "power off");
  NoteChange();
}

// Call it with section_ held; live() enters it again. With the power on, pulling the card and
// putting it back queues false, then true. With the power off, neither changes the live state and
// nothing is queued.
void CardSlot::NoteChange() {
  if (!drivers_loaded_ || live() == last_noted_) return;
  last_noted_ = live();
  unreported_.push_back(last_noted_);
  progress_.NotifyAll();
}

void CardSlot::ReportChanges() {
  const os::Lock lock(section_);
  while (progress_.Wait([this] { return !unreported_.empty(); })) {
    const bool now_live = unreported_.front();
    // The watcher may block, so the lock is released for the call; drivers can go on using the
    // registers meanwhile.
    section_.Leave();
    watcher_(now_live);
    section_.Enter();
    unreported_.pop_front();
    progress_.NotifyAll();
  }
}

}  // namespace sim

// The CompactFlash slot: its power switch and its detection line. A card's model links sim_board and watches it.
#pragma once

#include <deque>
#include <functional>

#include "platform/devices/board.h"
#include "platform/kernel/lock.h"
#include "platform/kernel/thread.h"
#include "sim/board/register_block.h"

namespace sim {

// The card is live while it is in the slot and the slot is powered. A new unit has it in; at each boot the power is
// what "CardEnable" says.
class CardSlot : public board::Model {
 public:
  static CardSlot& Get() { return board::Find<CardSlot>("slot"); }

  explicit CardSlot(std::string_view name);

  // Call it from Start. `changed` hears of every change in turn, however brief, on the slot's own thread and never
  // inside the access that caused it; it may block. A card that is live once the drivers are loaded is reported then,
  // and the unit is ready only when that call has returned.
  void Watch(std::function<void(bool live)> changed);

  // At this moment, which the watcher may not have heard of yet.
  bool live();
  // Outlives a reset.
  void SetInserted(bool inserted);

  void Start() override;
  void DriversLoaded() override;

 private:
  void SetPowered(bool powered);
  void NoteChange();
  void ReportChanges();

  os::CriticalSection section_;
  os::Condition progress_{section_};
  RegisterBlock control_;
  RegisterBlock detection_;
  std::function<void(bool)> watcher_;
  bool inserted_ = true;
  bool powered_ = true;
  bool drivers_loaded_ = false;
  bool last_noted_ = false;
  std::deque<bool> unreported_;
  os::Thread reporter_;
};

}  // namespace sim

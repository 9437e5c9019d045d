// What is to be sent, and the job that a command line asks for.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace unitclone {

// The numbers of the selection's bits.
enum class Item : uint8_t {
  kRamDisk = 0,
  kFlashDisk = 3,
  kDateTime = 4,
  kRegAll = 5,
  kRegUser = 6,
  kRegSystem = 7,
  kDatabases = 9,
};

class Selection {
 public:
  constexpr Selection(std::initializer_list<Item> items = {}) {
    for (const Item item : items) Set(item, true);
  }

  constexpr bool Has(Item item) const { return (bits_ & Bit(item)) != 0; }
  constexpr bool empty() const { return bits_ == 0; }
  constexpr void Set(Item item, bool on) { bits_ = on ? bits_ | Bit(item) : bits_ & ~Bit(item); }

  // As a check box does it: Reg.ALL takes the other two registry items along, and those exclude each other.
  void Choose(Item item, bool on);
  // Reg.ALL holds the other two registry items.
  bool IsImplied(Item item) const;

  bool operator==(const Selection&) const = default;

 private:
  static constexpr uint32_t Bit(Item item) { return 1U << static_cast<uint8_t>(item); }

  uint32_t bits_ = 0;
};

inline constexpr Selection kEverything{Item::kRamDisk, Item::kFlashDisk, Item::kDateTime, Item::kRegAll,
                                       Item::kRegUser, Item::kRegSystem, Item::kDatabases};

enum class Job : uint8_t { kNone, kSend, kReceive };

struct Request {
  Job job = Job::kNone;
  Selection selection = kEverything;

  bool operator==(const Request&) const = default;
};

// "/r", or "/s" with a letter for each item. Anything else asks for no job.
Request ParseCommandLine(std::u16string_view line);

}  // namespace unitclone

// The kernel control codes behind storage_manager.h. Not for the terminal's software.
#pragma once

#include <cstdint>

namespace posix::storage {

inline constexpr uint32_t kListStores = 0x01017000;   // puts out a StoreRecord for each store
inline constexpr uint32_t kDismount = 0x01017004;     // takes a store's device name
inline constexpr uint32_t kMount = 0x01017008;        // the same
inline constexpr uint32_t kGetDivision = 0x0101700C;  // puts out an os::MemoryDivision
inline constexpr uint32_t kSetDivision = 0x01017010;  // takes the number of store pages

inline constexpr uint32_t kMostStores = 8;

struct StoreRecord {
  char16_t device_name[8];
  char16_t name[32];
  char16_t profile[32];
};

}  // namespace posix::storage

// The storage manager, and the division of the RAM. Their simulated side is the device "storage".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace os {

struct StoreInfo {
  std::u16string device_name;  // such as "DSK1:"
  std::u16string name;         // such as "SD Memory Card"
  std::u16string profile;
};

// The flash disk and the cards that are in their slots, whether they are mounted or not.
Result<std::vector<StoreInfo>> ListStores();

// A text of the store's profile, which is a subkey of "System\StorageManager\Profiles": "Name", or the "Folder" under
// which it is mounted. The errors are the registry's.
Result<std::u16string> ReadProfileText(const StoreInfo& store, std::u16string_view value);

// A store has one partition. kDeviceNotFound: there is no such store. kNotReady, kAlreadyExists: it is in that state
// already.
Status DismountPartition(const StoreInfo& store);
Status MountPartition(const StoreInfo& store);

struct MemoryDivision {
  uint32_t store_pages;  // for the object store
  uint32_t ram_pages;    // for programs
  uint32_t page_size;
};

Result<MemoryDivision> GetMemoryDivision();
// Outlives a reset. kInvalidParameter: it would leave too little for the one or the other.
Status SetMemoryDivision(uint32_t store_pages);

}  // namespace os

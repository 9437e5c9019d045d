#include "platform/storage/storage_manager.h"

#include <array>

#include "platform/base/text.h"
#include "platform/devices/hardware.h"
#include "platform/registry/registry.h"
#include "platform/storage/protocol.h"

namespace os {

using namespace posix::storage;

Result<std::vector<StoreInfo>> ListStores() {
  std::array<StoreRecord, kMostStores> records{};
  const Result<size_t> size = KernelControl(kListStores, {}, MutableBytesOf(records));
  if (!size) return size.error();

  std::vector<StoreInfo> stores;
  for (const StoreRecord& record : std::span(records).first(*size / sizeof(StoreRecord))) {
    stores.push_back({std::u16string(FieldText(record.device_name)), std::u16string(FieldText(record.name)),
                      std::u16string(FieldText(record.profile))});
  }
  return stores;
}

Result<std::u16string> ReadProfileText(const StoreInfo& store, std::u16string_view value) {
  return ReadString(LocalMachine(u"System\\StorageManager\\Profiles\\" + store.profile), value);
}

Status DismountPartition(const StoreInfo& store) {
  return KernelControl(kDismount, TextBytes(store.device_name)).status();
}

Status MountPartition(const StoreInfo& store) { return KernelControl(kMount, TextBytes(store.device_name)).status(); }

Result<MemoryDivision> GetMemoryDivision() {
  MemoryDivision division{};
  const Result<size_t> size = KernelControl(kGetDivision, {}, MutableBytesOf(division));
  if (!size) return size.error();
  return division;
}

Status SetMemoryDivision(uint32_t store_pages) { return KernelControl(kSetDivision, BytesOf(store_pages)).status(); }

}  // namespace os

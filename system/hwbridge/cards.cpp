// The card slot's power, and the partitions of the memory cards.
#include "directdsv.h"
#include "hwbridge.h"
#include "platform/base/text.h"
#include "platform/storage/storage_manager.h"
#include "system/hwbridge/bridge.h"
#include "system/hwbridge/registry_table.h"

using namespace hwbridge;

namespace {

constexpr os::Register32 kSlotControl{88};
constexpr uint32_t kSlotDisabled = 1 << 0;
constexpr os::KeyPath kSlotKey = os::LocalMachine(u"Drivers\\BuiltIn\\PCMCIA");
constexpr auto kRemountPause = 100ms;

std::optional<os::StoreInfo> FindStore(std::u16string_view profile_name) {
  for (const os::StoreInfo& store : os::ListStores().value_or({})) {
    const os::Result<std::u16string> name = os::ReadProfileText(store, u"Name");
    if (name && os::EqualsNoCase(*name, profile_name)) return store;
  }
  return std::nullopt;
}

}  // namespace

int32_t HwBridge_CardDetectSet(uint32_t /*slot*/, uint32_t enable) {
  TheBridge().control_registers.Write(kSlotControl, enable ? 0 : kSlotDisabled);
  WriteNumber(KeyMode::kExisting, kSlotKey, u"CardEnable", enable != 0);
  return 1;
}

uint32_t HwBridge_CardDetectGet() { return !(TheBridge().control_registers.Read(kSlotControl) & kSlotDisabled); }

int32_t HwBridge_RenewPartition(uint32_t card) {
  if (card != DSV_CARD_CF && card != DSV_CARD_SD) return 0;
  const std::optional<os::StoreInfo> store =
      FindStore(card == DSV_CARD_CF ? u"PCMCIA/Compact Flash Device" : u"SD Memory Card");
  if (!store || !os::DismountPartition(*store)) return 0;
  os::Sleep(kRemountPause);
  return os::MountPartition(*store).ok();
}

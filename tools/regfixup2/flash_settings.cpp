#include "tools/regfixup2/flash_settings.h"

#include <span>

#include "outside/processor/gpio.h"
#include "system/smu/kernel_region.h"
#include "tools/common/boot_correction.h"
#include "tools/common/system_image.h"
#include "tools/regfixup2/log.h"

namespace tools {
namespace {

using os::LocalMachine;

constexpr auto kEarlierDriver = LocalMachine(u"Drivers\\BuiltIn\\FlashFX");

constexpr os::KeyPath kEarlierKeysOf128[] = {
    kEarlierDriver,
    LocalMachine(u"System\\StorageManager\\Profiles\\FlashFX"),
    LocalMachine(u"System\\StorageManager\\AutoLoad\\USERDSK"),
};

constexpr os::KeyPath kEarlierKeysOf64[] = {
    kEarlierDriver,
    LocalMachine(u"Drivers\\BuiltIn\\FlashFX2"),
    LocalMachine(u"System\\StorageManager\\Profiles\\FlashFX2"),
    LocalMachine(u"System\\StorageManager\\AutoLoad\\USERDSK"),
    LocalMachine(u"System\\StorageManager\\Profiles\\FlashFX"),
    LocalMachine(u"System\\StorageManager\\Profiles\\FlashFX\\FATFS"),
    LocalMachine(u"System\\StorageManager\\AutoLoad\\XBINFSD"),
};

constexpr uint32_t kChipAddress = 0x96800000;
constexpr size_t kInterfaceClassesSize = 160;

struct Setting {
  Setting(std::u16string_view its_name, uint32_t number) : name(its_name), value(os::RegistryValue::Dword(number)) {}
  Setting(std::u16string_view its_name, std::u16string_view text)
      : name(its_name), value(os::RegistryValue::String(text)) {}
  Setting(std::u16string_view its_name, os::RegistryValue its_value) : name(its_name), value(std::move(its_value)) {}

  std::u16string_view name;
  os::RegistryValue value;
};

void Write(os::KeyPath key, std::initializer_list<Setting> settings) {
  for (const Setting& setting : settings) os::WriteValue(key, setting.name, setting.value).Ignore();
}

os::RegistryValue InterfaceClasses() {
  auto classes = os::RegistryValue::MultiString(
      {u"{8DD679CE-8AB4-43c8-A14A-EA4963FAA715}", u"{A4E7EDDA-E575-4252-9D6B-4195D48BB865}"});
  classes.data.resize(kInterfaceClassesSize);
  return classes;
}

// The driver of the part of the chip that shows as "\FlashDisk". Its library is named by the caller.
void WriteFlashDiskDriver(os::KeyPath driver, std::u16string_view profile) {
  Write(driver, {{u"Prefix", u"DSK"},
                 {u"Order", 5},
                 {u"Ioctl", 4},
                 {u"FSD", u"FATFS.DLL"},
                 {u"WindowBase", kChipAddress},
                 {u"DeviceArrayIndex", 1},
                 {u"IClass", InterfaceClasses()},
                 {u"Profile", profile}});
  Write(LocalMachine(u"System\\StorageManager\\Profiles\\" + std::u16string(profile)),
        {{u"AutoPart", 1}, {u"Name", u"FlashDisk"}, {u"Folder", u"FlashDisk"}});
}

void WriteAutoLoad(os::KeyPath entry, os::KeyPath driver, uint32_t order) {
  Write(entry, {{u"DriverPath", driver.path}, {u"LoadFlags", 1}, {u"Order", order}});
}

void WriteSettingsOf128() {
  Write(kFlashDriver, {{u"DLL", u"TrueFFS.dll"}, {kLockOnSuspend, 1}});
  WriteFlashDiskDriver(kFlashDriver, u"TrueFFS");
  WriteAutoLoad(kFlashDiskAutoLoad, kFlashDriver, 1);
}

// The smaller chip has a second disk, from which the system boots.
void WriteSettingsOf64(uint32_t generation) {
  Write(kFlashDriver, {{u"Profile", u"DiskOnChip"},
                       {u"Dll", u"TrueFFS.dll"},
                       {u"Prefix", u"DSK"},
                       {u"Order", 0},
                       {u"WindowBase", kChipAddress},
                       {u"DeviceArrayIndex", 0},
                       {u"IClass", InterfaceClasses()}});
  Write(kSecondFlashDriver, {{u"Dll", u"TrueFFS.dll"}});
  WriteFlashDiskDriver(kSecondFlashDriver, u"TrueFFS1");

  if (generation == kFirstGeneration) {
    for (const os::KeyPath driver : {kFlashDriver, kSecondFlashDriver})
      os::DeleteValue(driver, kLockOnSuspend).Ignore();
    os::DeleteKey(kFlashDiskAutoLoad).Ignore();
  } else {
    for (const os::KeyPath driver : {kFlashDriver, kSecondFlashDriver}) Write(driver, {{kLockOnSuspend, 1}});
    WriteAutoLoad(kFlashDiskAutoLoad, kSecondFlashDriver, 1);
  }

  Write(LocalMachine(u"System\\StorageManager\\Profiles\\DiskOnChip"), {{u"DefaultFileSystem", u"BINFS"},
                                                                        {u"PartitionDriver", u"mspart.dll"},
                                                                        {u"MountFlags", 0x11},
                                                                        {u"Folder", u"DiskOnChip"},
                                                                        {u"Name", u"DiskOnChip Block Device"}});
  Write(LocalMachine(u"System\\StorageManager\\Profiles\\DiskOnChip\\FATFS"), {{u"MountFlags", 0}});
  Write(LocalMachine(u"System\\StorageManager\\PartitionTable"), {{u"20", u"BOOT"}, {u"21", u"BINFS"}});
  // Last, since this key tells later boots that the settings are there.
  WriteAutoLoad(kBootDiskAutoLoad, kFlashDriver, 0);
}

void DeleteKeys(std::span<const os::KeyPath> keys) {
  for (const os::KeyPath key : keys) os::DeleteKey(key).Ignore();
}

}  // namespace

std::optional<FlashSize> ReadFlashSize() {
  constexpr processor::gpio::Pin kPin = processor::gpio::kFlashSizePin;
  const smu::KernelRegion pins = smu::MapKernelRegion(processor::gpio::kSize, u"GPIO", processor::gpio::kAddress);
  if (!pins.mapped()) return std::nullopt;
  pins.Modify(kPin.direction(), kPin.bit(), 0);
  pins.Modify(kPin.function(), kPin.function_bits(), 0);
  return pins.Read(kPin.level()) & kPin.bit() ? FlashSize::k128Megabytes : FlashSize::k64Megabytes;
}

void CorrectFlashSettings(FlashSize size, uint32_t generation) {
  const bool large = size == FlashSize::k128Megabytes;
  if (os::ReadValue(kEarlierDriver, u"Dll")) {
    LogCorrection("FlashFX_RegDelete:{}M", static_cast<int>(size));
    large ? DeleteKeys(kEarlierKeysOf128) : DeleteKeys(kEarlierKeysOf64);
  }
  if (!os::KeyExists(kBootDiskAutoLoad)) {
    LogCorrection("TrueFFS_RegSettings:{}M", static_cast<int>(size));
    large ? WriteSettingsOf128() : WriteSettingsOf64(generation);
  }
}

}  // namespace tools

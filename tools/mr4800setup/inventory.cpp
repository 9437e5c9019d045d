#include "tools/mr4800setup/inventory.h"

#include "tools/common/system_image.h"

namespace tools {
namespace {

constexpr os::Path kWindows = u"\\Windows";
constexpr os::Path kStartUp = u"\\Windows\\スタートアップ";
constexpr os::Path kLoaderFolder = u"\\FlashDisk\\CE\\ARM";

// The build packs the files of these rows into the cabinet, and finds them by this very form: one FileRow a line.
constexpr FileRow kFiles[] = {
    // The sub-packages, which hold the system library and the Bluetooth stack.
    FileRow{u"SystemLibrary.CAB.QE2", kWindows},
    FileRow{u"SystemLibrary.CAB.QE3", kWindows},
    FileRow{u"BluetoothStack.CAB.QE2", kWindows},
    FileRow{u"BluetoothStack.CAB.QE3", kWindows},
    // System services.
    FileRow{u"DsvSys.dll", kWindows},
    FileRow{u"HwBridge.dll", kWindows},
    FileRow{u"SMU.dll", kWindows},
    FileRow{u"DVF_WinCE.dll", kWindows},
    // Laser reader.
    FileRow{u"LaserCore.dll", kWindows},
    FileRow{u"ScanHal.dll", kWindows},
    FileRow{u"LaserSetup.exe", kWindows},
    FileRow{u"LaserDemo.exe", kWindows},
    // File link and updater.
    FileRow{u"NexorLib.dll", kWindows},
    FileRow{u"XferHal.dll", kWindows},
    FileRow{u"NXCE.exe", kWindows},
    FileRow{u"NxceClone.exe", kWindows},
    FileRow{u"SwuCommon.dll", kWindows},
    FileRow{u"SwuUpdate.exe", kWindows},
    FileRow{u"SwuWatchdog.exe", kWindows},
    // Camera and 2D imager.
    FileRow{u"LumaStack.dll", kWindows},
    FileRow{u"SensorIo.dll", kWindows},
    FileRow{u"FrameSvc.dll", kWindows},
    FileRow{u"Camera.dll", kWindows},
    FileRow{u"PhotoHal.dll", kWindows},
    FileRow{u"PixelPipe.dll", kWindows},
    FileRow{u"CodeSnap.dll", kWindows},
    FileRow{u"FlashCal.exe", kWindows},
    FileRow{u"SnapReader.exe", kWindows},
    FileRow{u"SnapDemo.exe", kWindows},
    FileRow{u"Shutter.wav", kWindows},
    // Wireless LAN.
    FileRow{u"QM47BG.dll", kWindows},
    FileRow{u"WifiApply1.dll", kWindows},
    FileRow{u"WifiApply2.dll", kWindows},
    FileRow{u"WifiSetup.exe", kWindows},
    FileRow{u"WifiApplet.cpl", kWindows},
    FileRow{u"rebind.exe", kWindows},
    FileRow{u"AirProbe.exe", kWindows},
    FileRow{u"Signal.exe", kWindows},
    FileRow{u"NetTray.dll", kWindows},
    FileRow{u"SlotPower.cpl", kWindows},
    // Applications.
    FileRow{u"SnapAlbum.exe", kWindows},
    FileRow{u"UnitClone.exe", kWindows},
    // Tools.
    FileRow{u"RegFixup2.dll", kWindows},
    FileRow{u"RegFixup.dll", kWindows},
    FileRow{u"PkgRunner.exe", kWindows},
    FileRow{u"PkgRunner.lnk", kWindows},
    FileRow{u"VolumeReset.exe", kWindows},
    FileRow{u"UsbRole.cpl", kWindows},
    FileRow{u"UsbRoleSet.exe", kWindows},
    FileRow{u"UsbRoleClear.exe", kWindows},
    FileRow{u"WebCacheWipe.exe", kWindows},
    FileRow{u"RamDivide.exe", kWindows},
    FileRow{u"NoOpTool.exe", kWindows},
    FileRow{u"Setup.exe", kLoaderFolder},
    FileRow{u"FixRollback.exe", kStartUp},
};

using enum os::ValueType;

constexpr auto kSoundEvents = os::LocalMachine(u"Snd\\Event");
constexpr auto kEepromDriver = os::LocalMachine(u"Drivers\\BuiltIn\\eeprom");
constexpr auto kLatest = Generations::Only(kLatestGeneration);

constexpr ValueRow kInstallValues[] = {
    {.key = kSoundEvents,
     .name = u".DefaultSounds",
     .type = kMultiString,
     .text =
         u"Asterisk\t\tcritical\tdefault\t\texclam\tinfbeg\tinfend\tinfintr\t\t\t\tquestion\tInfbeg\tInfend\tInfintr"
         u"\t\t\t\t\t\t"},
    {.key = kEepromDriver, .name = u"Dll", .type = kString, .text = u"NvDriver.dll", .generations = kLatest},
    {.key = kEepromDriver, .name = u"Prefix", .type = kString, .text = u"EEP", .generations = kLatest},
    {.key = kEepromDriver, .name = u"Index", .type = kDword, .number = 1, .generations = kLatest},
    {.key = kEepromDriver, .name = u"Order", .type = kDword, .number = 0, .generations = kLatest},
};

// Brings back the start-up sound.
constexpr ValueRow kRemovalValue{
    .key = kSoundEvents,
    .name = u".DefaultSounds",
    .type = kMultiString,
    .text =
        u"Asterisk\t\tcritical\tdefault\t\texclam\tinfbeg\tinfend\tinfintr\t\t\t\tquestion\tInfbeg\tInfend\tInfintr"
        u"\tstartup\t\t\t\t\t"};

constexpr std::u16string_view kEarlierPackages[] = {
    u"VANTO ServicePack 1.01",
    u"VANTO ServicePack 1.02",
    u"VANTO ServicePack 1.03",
    u"VANTO Laser Patch 1.00",
};

constexpr os::Path kEarlierPackageFiles[] = {
    u"\\FlashDisk\\CE\\ARM\\ServicePack101.CAB",
    u"\\FlashDisk\\CE\\ARM\\ServicePack102.CAB",
    u"\\FlashDisk\\CE\\ARM\\ServicePack103.CAB",
    u"\\FlashDisk\\CE\\ARM\\LaserPatch100.CAB",
};

}  // namespace

constexpr Inventory kInventory{
    .files = kFiles,
    .install_values = kInstallValues,
    .removal_value = kRemovalValue,
    .obsolete_keys = {},
    .earlier_packages = kEarlierPackages,
    .earlier_package_files = kEarlierPackageFiles,
};

}  // namespace tools

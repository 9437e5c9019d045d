// How the driver gets into the system: detection, installation and registration.

#include <algorithm>

#include "hwbridge.h"
#include "platform/base/text.h"
#include "platform/loader/library.h"
#include "platform/pccard/pcmcia.h"
#include "qm47bg.h"
#include "wlan/qm47bg/adapter.h"

namespace wlan {
namespace {

using os::RegistryValue;

// The last part of kCardKey. DetectWlnDrv() hands it out as the name of the key under
// Drivers\PCMCIA that describes the card, so the two have to change together.
constexpr std::u16string_view kDeviceKey = u"QM47BG";
constexpr std::u16string_view kCardKey = u"Drivers\\PCMCIA\\QM47BG";
constexpr uint32_t kWirelessLed = 16;

constexpr std::string_view kManufacturers[] = {"Talvoro", "Kirano"};
constexpr std::string_view kProducts[] = {"Petrel 802.11b PC Card", "TV54300 802.11b PC Card",
                                          "TV54300 802.11g PC Card", "802.11 CF", "RF-KRN2000"};

// The path and the value names are views, so they have to refer to text that outlives the row, as
// string literals do.
struct InstalledKey {
  std::u16string_view path;
  std::vector<std::pair<std::u16string_view, RegistryValue>> values;
};

// The Entry value under Detect has to match the name of the exported DetectWlnDrv(), which the
// system looks up by that text. The Miniport value likewise has to match the last part of the Comm
// key, where NDIS finds the driver.
std::vector<InstalledKey> InstalledKeys() {
  const auto text = RegistryValue::String;
  const auto dword = RegistryValue::Dword;
  return {
      {kCardKey, {{u"Dll", text(u"ndis.dll")}, {u"Prefix", text(u"NDS")}, {u"Miniport", text(u"QM47BG")}}},
      {u"Drivers\\PCMCIA\\Detect\\101", {{u"Dll", text(u"QM47BG.dll")}, {u"Entry", text(u"DetectWlnDrv")}}},
      {u"Drivers\\BuiltIn\\PCI\\Template\\QM47BG",
       {{u"Dll", text(u"NDIS.dll")},
        {u"Class", dword(2)},
        {u"SubClass", dword(128)},
        {u"ProgIF", dword(0)},
        {u"VendorID", RegistryValue::MultiString({u"1638"})},
        {u"DeviceID", RegistryValue::MultiString({u"1100"})},
        {u"Entry", text(u"NdisPCIBusDeviceInit")},
        {u"IsrDll", text(u"giisr.dll")},
        {u"IsrHandler", text(u"ISRHandler")},
        {u"PortIsIO", dword(0)},
        {u"PortOffset", dword(0)},
        {u"PortSize", dword(0)},
        {u"PortMask", dword(0)}}},
      {u"Comm\\QM47BG",
       {{u"DisplayName", text(u"VANTO QM47BG Wireless Card")},
        {u"Group", text(u"NDIS")},
        {u"ImagePath", text(u"QM47BG.dll")}}},
  };
}

// Stops at the first value that cannot be written, and leaves the ones before it for Install() to
// clear away.
bool Write(const InstalledKey& installed) {
  const os::Result<os::RegistryKey> key = os::RegistryKey::Create(os::LocalMachine(installed.path));
  return key &&
         std::ranges::all_of(installed.values, [&](const auto& row) { return key->Write(row.first, row.second).ok(); });
}

bool Install() {
  Log("Install_Driver,I\r\n");
  const std::vector<InstalledKey> keys = InstalledKeys();
  // Writes the keys in order and stops at the first failure. Running it again is normal, since
  // both Install_Driver() and DetectWlnDrv() call it.
  if (std::ranges::all_of(keys, Write)) return true;
  // Takes back all the keys, also those that were not reached; deleting one of these may fail,
  // which is why the results are ignored.
  for (const InstalledKey& key : keys) os::DeleteKey(os::LocalMachine(key.path)).Ignore();
  Log("Install_Driver failed,E\r\n");
  return false;
}

// Empty when it cannot be read.
os::Buffer ReadVersionTuple(uint32_t socket) {
  const os::Result<os::Library> services = os::Library::Load(os::pccard::kLibrary);
  if (!services) {
    Log("PCMCIA.DLL load fail,E\r\n");
    return {};
  }
  // Only the declared types are used here; the functions themselves are looked up by name at run
  // time, so the driver does not depend on the library at load time.
  const auto find = services->Find<decltype(CardGetFirstTuple)>("CardGetFirstTuple");
  const auto read = services->Find<decltype(CardGetTupleData)>("CardGetTupleData");
  if (!find || !read) {
    Log("GetProcAddress fail,E\r\n");
    return {};
  }
  os::pccard::Tuple tuple{.socket = socket, .code = os::pccard::kVersionTuple};
  // Goes in as the room in the buffer and comes back as the length of the data, to which the
  // buffer is then cut.
  uint32_t size = 256;
  os::Buffer data(size);
  // The order matters: the first call finds the tuple and fills in the structure from which the
  // second one reads.
  if (find(&tuple) != 0 || read(&tuple, data.data(), &size) != 0) return {};
  data.resize(size);
  return data;
}

// A piece may stand anywhere in the text, so a longer product name that contains a listed one
// matches too. Case counts.
bool ContainsAny(std::string_view text, std::span<const std::string_view> pieces) {
  return std::ranges::any_of(pieces, [text](std::string_view piece) { return text.find(piece) != text.npos; });
}

bool IsOurCard(uint32_t socket, uint8_t device_type) {
  Log("DetectWlnDrv,I\r\n");
  if (device_type != os::pccard::kNetworkCard) {
    Log("incorrect device type,W\r\n");
    return false;
  }
  const os::Buffer tuple = ReadVersionTuple(socket);
  os::ByteReader reader(tuple);
  reader.Skip(2);  // the version
  const std::vector<std::string_view> texts = os::Split(os::AsText(reader.TakeRest()), '\0');
  // After the two version bytes come texts that each end in a zero byte, the manufacturer first
  // and the product second. With fewer than two the card is refused, which also covers a tuple
  // that could not be read. Any listed manufacturer goes with any listed product.
  return texts.size() >= 2 && ContainsAny(texts[0], kManufacturers) && ContainsAny(texts[1], kProducts);
}

// A null buffer comes back as null, which looks like a refusal to the caller of an export. With a
// length of 0 nothing is written, but the buffer is still returned.
char16_t* Hand(std::u16string_view text, char16_t* buffer, uint32_t length) {
  if (buffer && length != 0) os::StoreText({buffer, length}, text);
  return buffer;
}

// Static because every adapter that `create` makes keeps to this one object, long after Register()
// has returned.
Driver driver;

Status Register(void* driver_object) {
  Log("DriverEntry,I\r\n");
  Log("Version 1.10,I\r\n");
  const auto create = [](ndis::Host& host) -> std::unique_ptr<ndis::Miniport> {
    return std::make_unique<WlanAdapter>(driver, host);
  };
  // The wrapper has to exist before the miniport can be registered with it, as an NDIS 5.1 one. If
  // that fails, it is taken down again below, so no wrapper is left without a miniport.
  const Status status = driver.wrapper.emplace(driver_object)
                            .RegisterMiniport({.major_version = 5, .minor_version = 1, .create = create});
  if (status == Status::kSuccess) {
    HwBridge_SetUserLED(kWirelessLed, 0, 0, 0);
  } else {
    driver.wrapper.reset();
  }
  return status;
}

}  // namespace
}  // namespace wlan

char16_t* Install_Driver(const char16_t* /*pnp_id*/, char16_t* path, uint32_t length) {
  return wlan::Install() ? wlan::Hand(wlan::kCardKey, path, length) : nullptr;
}

// Null tells the system that the card belongs to another driver. The keys are written before the
// name is returned, because the system then looks under that name for the driver to load.
char16_t* DetectWlnDrv(uint32_t socket, uint8_t device_type, char16_t* device_key, uint32_t length) {
  if (!wlan::IsOurCard(socket, device_type)) return nullptr;
  wlan::Install();
  return wlan::Hand(wlan::kDeviceKey, device_key, length);
}

uint32_t DriverEntry(void* driver_object, const char16_t* /*registry_path*/) {
  return static_cast<uint32_t>(wlan::Register(driver_object));
}

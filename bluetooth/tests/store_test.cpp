// The device store, through the libraries and through the kit's extension.
#include "bluetooth/tests/bluetooth_test.h"
#include "defaultdevice.h"
#include "outside/rt_api/rt_api.h"
#include "platform/testing/faults.h"

int32_t SetDefaultThroughDecoratedNames(_btdeviceinfo& device, const char16_t* port);

namespace {

using Store = BluetoothTest;
using testing::ElementsAre;

// Device keys are numbered from 1 in the order of registration, so this is where the second device
// registered lands, or the one that takes over its place.
constexpr auto kSecondKey = os::LocalMachine(u"SOFTWARE\\VANTO\\Bluetooth\\PairKit\\Device2");

// A failed ASSERT_EQ leaves just this helper, and the test that called it runs on.
void Register(std::u16string_view address, std::u16string_view name) {
  BtDeviceRecord record = Device(address, name);
  ASSERT_EQ(BTRegisterDeviceInfo(&record), 0);
}

// The capacity goes in as the number of places and comes back as the number of records filled. It
// must not exceed the 4 places of the local array.
std::string Search(const char16_t* key, uint32_t capacity = 4) {
  BtDeviceRecord found[4] = {};
  EXPECT_EQ(BTSearchDeviceInfo(found, &capacity, key), 0);
  std::string names;
  for (uint32_t i = 0; i < capacity; ++i) names += Text(found[i].name) + ";";
  return names;
}

// The key has to exist, because both results are used without a check. Deleting a default device
// removes the values and leaves the key.
std::vector<std::u16string> DefaultValues() { return *os::RegistryKey::Open(kDefaultsKey)->ValueNames(); }

TEST_F(Store, ReusesKeysAndClearsTheDefaultsOfADeletedDevice) {
  BtDeviceRecord phone = Device();
  RunInitialised([&] {
    for (const auto* address : {u"00:00:00:00:00:01", u"00:00:00:00:00:02", u"00:00:00:00:00:03"})
      Register(address, u"x");
    // Removing the second of three leaves a gap at Device2. The phone fills it, and registering
    // the same address again overwrites that key, so the number stays at 3 and does not grow to 4
    // or 5.
    BtDeviceRecord second = Device(u"00:00:00:00:00:02");
    ASSERT_EQ(BTDeleteDeviceInfo(&second), 0);
    Register(kPhone, u"old name");
    Register(kPhone, u"Phone");
    EXPECT_EQ(os::ReadString(kSecondKey, u"DeviceName"), std::u16string(u"Phone"));
    EXPECT_EQ(os::ReadDword(kStoreKey, u"DeviceNumber"), 3U);

    // The library's port names are accepted in lower case as well, and this one is stored as COM6.
    // The stored name itself is not accepted by this call, as the refusal of com6 shows.
    ASSERT_EQ(BTSetDefaultDevice(&phone, u"btport_serial"), 0);
    ASSERT_EQ(BTSetDefaultDevice(&phone, BTPORT_PAN), 0);
    // The port name is known but the phone cannot be its default, hence a reason other than the 15
    // for an unknown name.
    EXPECT_EQ(Reason(BTSetDefaultDevice(&phone, BTPORT_LAN)), 0xB00021);
    EXPECT_EQ(Reason(BTSetDefaultDevice(&phone, u"com6")), 15);
  });
  EXPECT_THAT(DefaultValues(), ElementsAre(u"RFCOMMChannel_COM6", u"COM6", u"PAN1"));
  EXPECT_EQ(os::ReadDword(kDefaultsKey, u"RFCOMMChannel_COM6"), 3U);
  // The extension reads the same default in a run in which the library is not initialised.
  Run([] {
    _btdeviceinfo seen;
    ASSERT_EQ(rtGetDefaultDeviceInfo(&seen, u"COM6"), 0);
    EXPECT_EQ(Text(seen.name), "Phone");
  });
  RunInitialised([&] {
    // Connecting needs no device argument, as the default for PAN is still stored from the first
    // run. It has to come before the deletion, which clears it.
    EXPECT_EQ(BTConnectPAN(5000), 0);
    ASSERT_EQ(BTDeleteDeviceInfo(&phone), 0);
    EXPECT_THAT(DefaultValues(), ElementsAre());
    EXPECT_EQ(Reason(BTGetDefaultDeviceInfo(&phone, BTPORT_SERIAL)), 0x1000204);
    EXPECT_EQ(Reason(BTSetDefaultDevice(nullptr, BTPORT_SERIAL)), 0x1000205);
    // The record still names the phone, but its key is gone, so a second deletion fails with 517.
    EXPECT_EQ(Reason(BTDeleteDeviceInfo(&phone)), 517);
  });
}

TEST_F(Store, SearchesByAddressAndName) {
  RunInitialised([] {
    BtDeviceRecord record{};
    uint32_t count = 0;
    // The store is still empty here, which is an error for a search without a key. Later searches
    // that merely match nothing succeed with a count of 0.
    EXPECT_EQ(Reason(BTSearchDeviceInfo(nullptr, &count, nullptr)), 0x1000204);
    Register(u"00:00:00:00:00:0a", u"Printer");
    Register(kPhone, u"Phone");
    Register(u"00:00:00:00:00:03", u"Phone 2");
    EXPECT_EQ(Search(nullptr), "Printer;Phone;Phone 2;");
    // When the places run out the search stops and still succeeds, with the first two devices in
    // the order of their keys.
    EXPECT_EQ(Search(u"", 2), "Printer;Phone;");
    // A key that is no address matches the beginning of names, in exact case: Ph finds the phones
    // and ph finds nothing.
    EXPECT_EQ(Search(u"Ph", 1), "Phone;");
    EXPECT_EQ(Search(u"ph"), "");
    EXPECT_EQ(Search(kPhone), "Phone;");
    // Addresses are compared in exact case too. This device was stored with a small a.
    EXPECT_EQ(Search(u"00:00:00:00:00:0A"), "");
    // A record with no places is refused, while a null record with the same count of 0 is a
    // question for the number of matches, here Phone and Phone 2.
    EXPECT_EQ(Reason(BTSearchDeviceInfo(&record, &count, kPhone)), 15);
    EXPECT_EQ(BTSearchDeviceInfo(nullptr, &count, u"Ph"), 0);
    EXPECT_EQ(count, 2U);

    // The stored number cannot be trusted as a limit. Even the largest value must neither change
    // the result nor keep the search running through four billion keys.
    ASSERT_TRUE(os::WriteDword(kStoreKey, u"DeviceNumber", UINT32_MAX));
    EXPECT_EQ(Search(nullptr), "Printer;Phone;Phone 2;");
    // A record has 16 places for profiles, so a stored 17 must be refused before the profiles are
    // read into it. The phone was registered second and sits in this key.
    ASSERT_TRUE(os::WriteDword(kSecondKey, u"ProfileNumber", 17));
    count = 1;
    EXPECT_EQ(Reason(BTSearchDeviceInfo(&record, &count, kPhone)), 0x1000202);
  });
}

TEST_F(Store, ChecksTheCallersRecord) {
  RunInitialised([] {
    auto device = Device<_btdeviceinfo>();
    // These are the nearest counts outside the valid range of 0 to 16, tried through both entry
    // points.
    for (const int32_t count : {-1, 17}) {
      device.profile_count = count;
      EXPECT_EQ(PairKit_RegisterDeviceInfo(&device), 15);
      EXPECT_EQ(rtRegisterDeviceInfo(&device), 15);
    }
    device.profile_count = 1;
    device.profiles[0] = 0x1108;
    // The name has no terminator now. It is accepted and cut to 81 characters, and does not run on
    // into the fields behind it.
    std::ranges::fill(device.name, u'n');
    ASSERT_EQ(PairKit_RegisterDeviceInfo(&device), 0);
    uint32_t count = 1;
    BtDeviceRecord stored{};
    ASSERT_EQ(BTSearchDeviceInfo(&stored, &count, kPhone), 0);
    EXPECT_EQ(Text(stored.name), std::string(81, 'n'));
    EXPECT_EQ(stored.profiles[0], 0x1108);
    // An address takes 17 characters, so index 17 is its terminator. Unlike a long name, an
    // address without its end is refused.
    device.address[17] = u'C';
    EXPECT_EQ(PairKit_RegisterDeviceInfo(&device), 15);
  });
}

TEST_F(Store, ANewDeviceIsStoredAndCountedOrNeither) {
  RunInitialised([] {
    Register(u"00:00:00:00:00:01", u"first");
    BtDeviceRecord phone = Device();
    // The arguments are a step that restores the start, the attempt, and a check that is told
    // whether the attempt succeeded. The result of the deletion is ignored, since after a failed
    // attempt there is no phone to delete.
    test::ForEachFailingChange([&] { BTDeleteDeviceInfo(&phone); }, [&] { return BTRegisterDeviceInfo(&phone) == 0; },
                               [](bool stored) {
                                 // The number and the key have to agree: 2 devices with the second
                                 // key present, or 1 without it.
                                 EXPECT_EQ(os::ReadDword(kStoreKey, u"DeviceNumber"), stored ? 2U : 1U);
                                 EXPECT_EQ(os::KeyExists(kSecondKey), stored);
                               });
  });
}

TEST_F(Store, ARegistrationCutShortCostsNoOtherDevice) {
  RunInitialised([] {
    Register(u"00:00:00:00:00:01", u"a");
    Register(u"00:00:00:00:00:02", u"b");
    Register(u"00:00:00:00:00:03", u"c");
    // Setting the number back to 2 while three keys exist gives the state between writing a key
    // and counting it.
    ASSERT_TRUE(os::WriteDword(kStoreKey, u"DeviceNumber", 2));
    EXPECT_EQ(Search(nullptr), "a;b;c;") << "the second key was written and not counted";

    // Without its number of profiles a key counts as half written. The search passes over it and
    // still reaches Device3 behind it.
    ASSERT_TRUE(os::DeleteValue(kSecondKey, u"ProfileNumber"));
    EXPECT_EQ(Search(nullptr), "a;c;") << "it was half written";
    // The half-written key is reused like a free one. The phone therefore appears second, and the
    // number goes from 2 to the 3 keys that are really there.
    Register(kPhone, u"d");
    EXPECT_EQ(Search(nullptr), "a;d;c;");
    EXPECT_EQ(os::ReadDword(kStoreKey, u"DeviceNumber"), 3U);
  });
}

TEST_F(Store, ALocalInfoThatCannotBeStoredDoesNotBlockTheNextStart) {
  RunInitialised([] {
    constexpr auto kLocalInfo = os::LocalMachine(u"SOFTWARE\\VANTO\\Bluetooth\\PairKit\\LocalInfo");
    // The key is deleted before each attempt so that a leftover cannot pass for a success. It may
    // exist only if the call reported that it was stored, because the next start reads it.
    test::ForEachFailingChange([&] { os::DeleteKey(kLocalInfo).Ignore(); }, [] { return BTRegisterLocalInfo() == 0; },
                               [&](bool stored) { EXPECT_EQ(os::KeyExists(kLocalInfo), stored); });
  });
}

TEST_F(Store, TheExtensionWorksWithoutTheLibrary) {
  Run([] {
    // The value must be there exactly when the call returned 0, so a failed write may not leave a
    // channel behind.
    test::ForEachFailingChange(
        [] { os::DeleteKey(kDefaultsKey).Ignore(); }, [] { return rtSetDefaultDeviceRFCOMMChannel(u"COM6", 7) == 0; },
        [](bool set) { EXPECT_EQ(os::ReadDword(kDefaultsKey, u"RFCOMMChannel_COM6").ok(), set); });
    auto device = Device<_btdeviceinfo>(u"00:11:22:aa:bb:cc");
    // The same call returns 0 in an initialised run, while here it answers 256.
    EXPECT_EQ(PairKit_RegisterDeviceInfo(&device), 256);
    EXPECT_EQ(SetDefaultThroughDecoratedNames(device, u"PAN1"), 15);
    EXPECT_EQ(Text(device.address), "00:11:22:AA:BB:CC");
    EXPECT_EQ(SetDefaultThroughDecoratedNames(device, u"HSAG"), 0);
    EXPECT_EQ(rtSetDefaultDevice(&device, u"COM6"), 0);
    EXPECT_EQ(rtGetDefaultDeviceInfo(&device, u"BTP1"), 0x1000202);
    // This address has not been given to any register call, so it cannot become a default, whereas
    // the phone could.
    device = Device<_btdeviceinfo>(u"00:00:00:00:00:09");
    EXPECT_EQ(rtSetDefaultDevice(&device, u"COM6"), 0x1000205);

    std::string ports;
    char16_t name[32];
    // The call advances the index itself, which is why the loop has no increment. The size is
    // passed by address and set back to 32 characters before each call.
    for (uint32_t index = 0, size = 32; rx_uif_dd_enum_fixed_ports(&index, name, &size) == 0; size = 32) {
      ports += Text(name);
    }
    EXPECT_EQ(ports, "HSAGCOM6");
    uint32_t channel = 0;
    // Channel 0 takes the setting away, and reading it afterwards fails.
    EXPECT_EQ(rtSetDefaultDeviceRFCOMMChannel(u"COM6", 0), 0);
    EXPECT_EQ(rtGetDefaultDeviceRFCOMMChannel(u"COM6", &channel), -1);
  });
}

TEST_F(Store, TheManagersDefaultIsTheLibrarysToo) {
  RunInitialised([] {
    RxServiceEntry entry{
        .address = {0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC}, .channel = 3, .service = kRxSerialService, .name = u"Modem"};
    // The manager's call is refused until the phone is in the store. The service query below puts
    // it there, and then the same call succeeds.
    EXPECT_EQ(rx_uif_dd_set(entry.address.data(), &entry, 0), -1);
    BtDeviceRecord phone = Device();
    ASSERT_EQ(BTGetServiceInfo(&phone), 0);
    ASSERT_EQ(rx_uif_dd_set(entry.address.data(), &entry, 0), 0);
    EXPECT_EQ(rx_uif_dd_is_set(&entry, kRxSerialService), 1);
    entry.channel = 4;
    // The port and the service still match, but channel 4 is not the stored channel 3, so this
    // entry is not the default.
    EXPECT_EQ(rx_uif_dd_is_set(&entry, kRxSerialService), 0);
    phone = {};
    ASSERT_EQ(BTGetDefaultDeviceInfo(&phone, BTPORT_SERIAL), 0);
    EXPECT_THAT((std::array{phone.major_class, phone.profile_count}), ElementsAre(2, 4));

    RxRemoteDevice device;
    char16_t name[6] = {};
    // The size is in bytes: six characters of two bytes are 12, just enough for Modem and its
    // terminator. With 11 the call further down fails.
    ASSERT_EQ(rx_uif_dd_get_device_by_service_id(kRxSerialService, &device, &entry, name, sizeof name), 0);
    EXPECT_EQ(Text(device.name) + Text(name), "PhoneModem");
    // The entry still held 4 from the comparison above, so the 3 shows that the call filled it
    // from the store.
    EXPECT_EQ(entry.channel, 3);
    EXPECT_EQ(rtGetDefaultDeviceServiceName(u"COM6", name, sizeof name - 1), -1);
    EXPECT_EQ(rx_uif_dd_unset_by_service_id(kRxSerialService, 0), 0);
    EXPECT_EQ(rx_uif_dd_get_device_by_port(u"COM6", &device, nullptr, nullptr, nullptr, 0), -16);
    EXPECT_THAT((std::array{rx_uif_dd_is_possible_set(8), rx_uif_dd_is_possible_set(9), rx_uif_dd_is_possible_set(12)}),
                ElementsAre(1, 0, 0));
  });
}

}  // namespace

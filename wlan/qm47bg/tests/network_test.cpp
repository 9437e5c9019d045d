// Scanning, joining, keys and roaming.

#include "hwbridge.h"
#include "platform/devices/hardware.h"
#include "platform/kernel/thread.h"
#include "platform/wzc/wzc.h"
#include "wlan/qm47bg/tests/wlan_unit.h"

namespace wlan_test {
namespace {

// Command 88 goes before each of the five scan parts and once more after them. At three channels a
// part, the 14 channels of the default region need five.
const std::string kScanCodes = "88 6 88 6 88 6 88 6 88 6 88";
const std::string kTemporalKey = "000102030405060708090A0B0C0D0E0F";

// The bytes of a recorded command from `offset` on, which counts from its header.
std::string Field(const std::string& command, size_t offset, size_t size) {
  // Recorded commands lack their trailing zeros, so zeros are appended before the cut. The eight
  // header bytes are not in the text: offset 8 is the first payload byte, and offset 52 starts at
  // digit (52 - 8) * 2 = 88 of the payload.
  return (command.substr(command.find("] ") + 2) + std::string(200, '0')).substr((offset - 8) * 2, size * 2);
}

using Scan = WlanUnit;

TEST_F(Scan, ListsWhatCanBeJoinedByName) {
  // Two of the four are left out of the list: the hidden one, and the one whose name has 34 bytes
  // where an SSID has room for 32.
  for (const char* station : {"Office 14 -60 wep=0102030405", "Secret 1 -40 hidden", "Peer 3 -70 adhoc",
                              "ThisNameIsLongerThanThirtyTwoBytes 4 -50"}) {
    Sim(fmt::format("air add {}", station));
  }
  Run([&] {
    const os::Instant start = os::Now();
    ScanAll();
    EXPECT_EQ(Codes(), kScanCodes);
    Lines channels;
    for (const std::string& part : Commands("6 ")) channels.push_back(Field(part, 52, 4));
    EXPECT_THAT(channels, ElementsAre("01020300", "04050600", "07080900", "0A0B0C00", "0D0E0000"));
    // 6900 is 105 in little-endian order, the default max_channel_time, and it is given twice.
    EXPECT_EQ(Field(Commands("6 ")[0], 66, 20),
              "690069000000"
              "82848B960C1218243048606C0000");

    const std::vector<BssRecord> list = List();
    // The order is that of the channels: Peer on 3 comes before Office on 14, whose centre is at
    // 2484 MHz.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].ssid.text(), "Peer");
    EXPECT_EQ(list[0].mode, InfrastructureMode::kAdHoc);
    EXPECT_EQ(list[1].configuration.frequency, 2484u);
    EXPECT_EQ(list[1].level, -60);
    EXPECT_EQ(list[1].privacy, 1u);
    EXPECT_EQ(os::ToHex(list[1].rates), "82848B960C1218243048606C00000000");

    Forget();
    // One millisecond short of the 5000 of scan_interval, counted from the start of the last scan,
    // a request sends no command; at 5000 it does.
    os::Sleep(start + 4999ms);
    Set(OID_802_11_BSSID_LIST_SCAN, 0);
    EXPECT_EQ(Codes(), "");
    os::Sleep(1ms);
    ScanAll();
    EXPECT_EQ(Codes(), kScanCodes);

    // A network that only a directed scan has found can be joined, and stays unlisted.
    Join("Secret");
    EXPECT_EQ(List().size(), 2u);
  });
}

// The interval between list scans holds back no first one, however soon after the boot it comes.
TEST_F(Scan, ListsAtOnceAfterTheBoot) {
  Sim("air add Office 6 -50");
  FromBoot([&] {
    Forget();
    ScanAll();
    EXPECT_EQ(Codes(), kScanCodes);
    EXPECT_THAT(List(), SizeIs(1));
  });
}

TEST_F(Scan, KeepsToTheRegionAndCorrectsForTheAntenna) {
  Keyword(u"antmode", 0);
  Keyword(u"QM047RegionType", 1);
  // Bits 0, 5 and 12 are channels 1, 6 and 13. Region 1 ends at channel 11, so two remain, and
  // they fit in a single part.
  Keyword(u"QM047ChannelSelect", 0x1021);
  // 0x43 and 0x44 are the characters C and D, which make the series 0xCD, the first whose antenna
  // is corrected. The default correction of 3 turns -60 into -63.
  Sim("eeprom write 22 4344");
  Sim("air add Office 6 -60");
  Run([&] {
    ScanAll();
    ASSERT_EQ(Codes(), "88 6 88");
    EXPECT_EQ(Field(Commands("6 ")[0], 52, 3), "010600");
    EXPECT_EQ(List().at(0).level, -63);
  });
}

TEST_F(Scan, AsksForAllTheRoomThatTheListTakes) {
  // Each of the 32 brings an element of 257 bytes: the two of DEFF and 255 more from 510 digits.
  for (int i = 0; i < 32; ++i)
    Sim(fmt::format("air add N{} {} -60 elements=DEFF{}", i, 1 + i % 12, std::string(510, '7')));
  // The lengths in the reply below must agree: 0x24 is 36, six bytes of address and 30 of beacon,
  // and 0x26 is 38, the same with the two length bytes. The beacon has 8 + 4 fixed bytes, then 9
  // for the name Odditie, 6 for the rates and 3 for the channel.
  Run([&] {
    // One network whose beacon has 30 bytes.
    Sim("wlan reply 6 000000000000"
        "3C" +
        std::string(30, '0') +
        "2600"
        "01"
        "2400"
        "020000000077" +
        std::string(16, '0') +
        "64000100"
        "00074F646469746965"
        "010482848B96"
        "030101");
    Set(OID_802_11_BSSID_LIST_SCAN, 0);
    AwaitCard();
    uint32_t count = 0;
    const Answer one = Query(OID_802_11_BSSID_LIST, os::MutableBytesOf(count));
    EXPECT_EQ(one.status, Status::kInvalidLength);
    EXPECT_EQ(one.needed, 272u);
    EXPECT_EQ(List().at(0).length, 152u);

    os::Sleep(5s);
    ScanAll();
    // Four bytes of count and 32 records of 388 bytes make 12,420.
    EXPECT_EQ(Query(OID_802_11_BSSID_LIST, {}).needed, 4u + 32 * (120 + 268));
    EXPECT_THAT(List(), AllOf(SizeIs(32), Each(testing::Field(&BssRecord::ie_length, 268u))));
  });
}

TEST_F(Scan, KeepsTheCardToOneCommandAtATime) {
  Sim("air add Office 6 -60");
  Run([&] {
    const os::Region ports = *os::Region::MapPorts(0x400, 72);
    // Bit 2 of the register at 32 tells whether the card takes a new command. The shift binds
    // tighter than the and, so the mask is 4.
    const auto ready = [&] { return (ports.Read(os::Register16{32}) & 1 << 2) != 0; };
    EXPECT_TRUE(ready());
    ASSERT_EQ(Set(OID_802_11_BSSID_LIST_SCAN, 0), Status::kSuccess);
    os::Sleep(kCommandTime);
    EXPECT_EQ(Codes(), "88 6");
    EXPECT_FALSE(ready()) << "its first part listens on three channels";
    const os::Thread asker = *os::Thread::Start("asker", [&] { EXPECT_EQ(Query(OID_802_11_RTS_THRESHOLD), 2339); });

    // A command that does not wait for the card: code 9, twelve bytes.
    ports.Write(os::Register16{24}, 12);
    // Breaks the rule on purpose, past the driver, to show that the simulator notices. Six words
    // make the 12 bytes: code 9, length 12 and four zeros.
    for (const uint16_t word : {9, 12, 0, 0, 0, 0}) ports.Write(os::Register16{26}, word);
    ports.Write(os::Register16{0}, 0x24);
    ports.Write(os::Register16{2}, 1 << 2);
    EXPECT_THAT(History("wlan", "violation:"), ElementsAre("a command downloaded while the card is busy"));
    // Drops the deliberate violation and the codes so far, so that the check of the codes below
    // begins with the second part.
    Sim("wlan forget");

    EXPECT_TRUE(asker.Join(2s));
    AwaitCard();
    EXPECT_EQ(Codes(), "88 6 88 6 88 6 88 6 22 88") << "the query waits behind the parts queued before it";
    EXPECT_TRUE(ready());
  });
}

TEST_F(Scan, RecoversFromAFailedLastPart) {
  Sim("air add Office 6 -50");
  Keyword(u"QM047PsStartTime", 0);
  Run([&] {
    // Both faults are aimed at the last of the five parts: in one the command fails, in the other
    // it gets no answer.
    for (const char* fault : {"wlan fail 6 1 4", "wlan mute 6 4"}) {
      Sim(fault);
      // Absent is not in the list, so the request scans for it, and a scan that breaks off ends
      // the request with a failure.
      EXPECT_EQ(Set(OID_802_11_SSID, Ssid::From("Absent")), Status::kFailure);
      Sim("wlan heal");
    }
    Join("Office");
    for (const char* fault : {"wlan fail 6 1 4", "wlan mute 6 4"}) {
      Sim(fault);
      Forget();
      ScanAll();
      os::Sleep(5s);
      Sim("wlan heal");
      EXPECT_EQ(Codes(), kScanCodes);
      // Even after the fault the card is back on channel 6, that of the network, and the frame
      // below shows that traffic is no longer held.
      EXPECT_EQ(Commands("88").back(), "[14] 0100010006");
      Do("lan send " + kFrame);
      EXPECT_THAT(History("air", "heard"), ElementsAre(kFrame));
    }
  });
}

using Joining = WlanUnit;

TEST_F(Joining, ChoosesTheStrongestAccessPoint) {
  // Two access points of Office share the level -55. The first in the list, on channel 6, wins, as
  // an equal level does not displace it.
  for (const char* station : {"Office 1 -60", "Office 6 -55", "Office 11 -55", "Other 2 -30"}) {
    Sim(fmt::format("air add {}", station));
  }
  Run([&] {
    EXPECT_EQ(Query<MacAddress>(OID_802_11_BSSID), std::nullopt);
    ScanAll();
    Forget();
    const os::Instant start = os::Now();
    ASSERT_TRUE(uio_->Set(QM47BG_ADAPTER_NAME, OID_802_11_SSID, Ssid::From("Office")));
    // 100 ms is connect_delay_us, 100,000 by default; the rest is for the two commands, 88 and 80.
    EXPECT_EQ(os::Now() - start, 100ms + 2 * kCommandTime);
    EXPECT_THAT(Commands(),
                ElementsAre("88 [14] 0100010006", StartsWith("80 [109] 020000000002C300010003004F6666696365")));
    // The beacon interval 0x0064 comes first, then the channel element, 03 with length 1 and
    // channel 6, and at the end the 12 rates in units of 500 kbit/s, with 0x80 marking basic ones.
    EXPECT_EQ(Field(Commands("80")[0], 53, 30),
              "640001"
              "03010600000000"
              "0000000000000000"
              "82848B960C1218243048606C");
    EXPECT_THAT(History("lan"), ElementsAre("media connect"));
    EXPECT_THAT(Log(), HasSubstr("CONNECT 02:00:00:00:00:02,I"));
    // The link speed counts in 100 bit/s, so this is 11 Mbit/s, while the highest rate of 108
    // counts in 500 kbit/s and is 54 Mbit/s.
    EXPECT_EQ(Query(OID_GEN_LINK_SPEED), 110'000);
    EXPECT_EQ(Query(OID_VENDOR_CURRENT_CHANNEL), 6);
    EXPECT_EQ(Query(OID_VENDOR_MAX_RATE), 108);
    EXPECT_EQ(Query<Ssid>(OID_802_11_SSID), Ssid::From("Office"));

    Forget();
    Join("Other");
    // The old network is left first: 36 carries its address and the reason 3, which in 802.11
    // means that the station is leaving.
    EXPECT_EQ(Codes(), "36 88 80");
    EXPECT_THAT(Commands("36"), ElementsAre("[18] 02000000000203"));
    EXPECT_EQ(Sim("air status"), "joined Other");

    Forget();
    // A name of 32 bytes of value 1 serves to leave: no scan and no association follows, and the
    // request succeeds.
    EXPECT_EQ(Set(OID_802_11_SSID, Ssid::From(std::string(32, '\1'))), Status::kSuccess);
    EXPECT_THAT(Commands(), ElementsAre("36 [18] 02000000000403"));
    EXPECT_EQ(Query(OID_VENDOR_CURRENT_CHANNEL), 0);
  });
}

TEST_F(Joining, EndsTheRequestWhateverBecomesOfTheAttempt) {
  // The level must be above this, not just equal: Faint at -70 gets no attempt.
  Keyword(u"QM047ConnectLevel", -70);
  for (const char* station : {"Busy 1 -50 refuse=2", "Full 2 -50 refuse=17", "Open 6 -50", "Faint 11 -70"}) {
    Sim(fmt::format("air add {}", station));
  }
  // A refusal by the access point still ends the request with success, though nothing is joined.
  // Code 2 earns one retry and 17 none. A failure of command 80 itself decides the status: the
  // results 1 and 2 and silence give three different ones.
  const struct {
    const char *ssid, *fault;
    Status status;
    size_t attempts;
  } kCases[] = {
      {"Faint", "wlan heal", Status::kSuccess, 0},          {"Busy", "wlan heal", Status::kSuccess, 2},
      {"Full", "wlan heal", Status::kSuccess, 1},           {"Open", "wlan fail 80 1", Status::kNotAccepted, 1},
      {"Open", "wlan fail 80 2", Status::kNotSupported, 1}, {"Open", "wlan mute 80", Status::kFailure, 1}};
  Run([&] {
    ScanAll();
    for (const auto& attempt : kCases) {
      SCOPED_TRACE(fmt::format("{}, {}", attempt.ssid, attempt.fault));
      Forget();
      Sim(attempt.fault);
      EXPECT_EQ(Set(OID_802_11_SSID, Ssid::From(attempt.ssid)), attempt.status);
      EXPECT_EQ(Commands("80").size(), attempt.attempts);
      EXPECT_FALSE(Connected());
    }
    Sim("wlan heal");
    // Without a name the list is walked: Busy and Full refuse, and Open is the first to accept.
    Join("");
    EXPECT_EQ(Sim("air status"), "joined Open");
  });
}

TEST_F(Joining, PassesTrafficOnlyWithTheRightWepKey) {
  Sim("air add Office 6 -50 wep=" + kTemporalKey);
  Sim("air add Shop 1 -50 wep=0102030405");
  Run([&] {
    const auto add = [&](uint32_t index, const std::string& key) {
      WepKey record{.index = index, .key_length = static_cast<uint32_t>(key.size() / 2)};
      os::CopyBytes(record.material, *os::FromHex(key));
      EXPECT_EQ(SetBytes(OID_802_11_ADD_WEP, os::BytesOf(record).first(12 + record.key_length)), Status::kSuccess);
    };
    // True when a frame got through in both directions. The histories must agree, so a key that
    // works one way fails the test.
    const auto passes = [&](std::string_view ssid) {
      Join(ssid);
      Forget();
      Do("lan send " + kFrame);
      Do("air send " + kFrame);
      EXPECT_EQ(History("air", "heard"), History("lan", "received"));
      return !History("air", "heard").empty();
    };
    Set(OID_802_11_ENCRYPTION_STATUS, EncryptionStatus::kWepEnabled);
    add(kTransmitKey | 1, "0102030405");
    add(0, "0A0B0C0D0E");
    // The last command holds both keys in places of 16 bytes: 5 bytes of key 0 and 11 zeros, then
    // key 1. The 0100 after 0200 is the transmit index 1.
    EXPECT_THAT(Commands(), ElementsAre("40 [12] 1B", _,
                                        "19 [80] 0200010001010000"
                                        "0A0B0C0D0E" +
                                            std::string(22, '0') + "0102030405"));
    EXPECT_FALSE(passes("Office"));
    // The number 2 matters later: removing key 1 leaves the key remembered for Office, and
    // removing key 2 takes it.
    add(kTransmitKey | 2, kTemporalKey);
    EXPECT_TRUE(passes("Office"));
    add(kTransmitKey, "0102030405");
    EXPECT_TRUE(passes("Shop"));
    EXPECT_TRUE(passes("Office")) << "each network's key is remembered, whole";
    Set(OID_802_11_REMOVE_WEP, 1);
    Join("Office");
    EXPECT_TRUE(passes("Shop"));
    EXPECT_TRUE(passes("Office")) << "removing a key of another number forgets nothing";
    Set(OID_802_11_REMOVE_WEP, 2);
    EXPECT_FALSE(passes("Office"));
  });
}

TEST_F(Joining, IsTakenOnlyByAnAccessPointOfItsOwnKind) {
  // In the list's order, which is that of the channels. The card passes no frame with a network of another kind,
  // so the driver asks no such access point; had it asked, the access point would have refused with the standard's
  // 10 (privacy that it does not give) or 40 (a security element that is not its own).
  Sim("air add Full 1 -50 refuse=17 wpa=" + kTemporalKey);
  Sim("air add Peer 2 -50 adhoc");
  Sim("air add Mesh 3 -50 adhoc wpa=" + kTemporalKey);
  Sim("air add Open 4 -50");
  Sim("air add Wep 6 -50 wep=0102030405");
  Sim("air add Wpa 11 -50 wpa=" + kTemporalKey);
  const struct {
    AuthenticationMode authentication;
    EncryptionStatus encryption;
    std::string_view own;  // the one of "Open", "Wep" and "Wpa" that it joins
    size_t walked;         // association commands without an SSID, when the list is tried in its order
  } kStations[] = {
      {AuthenticationMode::kOpen, EncryptionStatus::kDisabled, "Open", 1},
      {AuthenticationMode::kOpen, EncryptionStatus::kWepEnabled, "Wep", 1},
      {AuthenticationMode::kWpaPsk, EncryptionStatus::kTkipEnabled, "Wpa", 2},
      {AuthenticationMode::kWpa, EncryptionStatus::kTkipEnabled, "Wpa", 2},
      {AuthenticationMode::kOpen, EncryptionStatus::kDisabled, "Open", 1},  // the card has left RSN mode
  };
  Run([&] {
    ScanAll();
    for (const auto& station : kStations) {
      Set(OID_802_11_AUTHENTICATION_MODE, station.authentication);
      Set(OID_802_11_ENCRYPTION_STATUS, station.encryption);
      for (const std::string_view ssid : {"Open", "Wep", "Wpa", ""}) {
        SCOPED_TRACE(fmt::format("mode {}, encryption {}, \"{}\"", static_cast<uint32_t>(station.authentication),
                                 static_cast<uint32_t>(station.encryption), ssid));
        const bool own = ssid == station.own || ssid.empty();
        // Each attempt starts unjoined, and the leaving must not count among the commands checked.
        Set(OID_802_11_DISASSOCIATE, 0);
        Forget();
        EXPECT_EQ(Set(OID_802_11_SSID, Ssid::From(ssid)), Status::kSuccess);
        EXPECT_EQ(Connected(), own);
        EXPECT_EQ(Sim("air status"), own ? fmt::format("joined {}", station.own) : "not joined");
        // Past the access points and ad hoc networks of other kinds, and past one of its own that is full.
        EXPECT_THAT(Commands("80"), SizeIs(ssid.empty() ? station.walked : own ? 1 : 0));
        if (!own) continue;
        // Capabilities 0x0001 and 0x0011 in little-endian order: the second adds 0x10, the privacy
        // bit.
        EXPECT_EQ(Field(Commands("80")[0], 16, 2), station.encryption == EncryptionStatus::kDisabled ? "0100" : "1100");
        os::Buffer exchange(200);
        ASSERT_TRUE(Query(OID_802_11_ASSOCIATION_INFORMATION, exchange));
        EXPECT_EQ(os::RecordFrom<AssociationInformation>(exchange)->status_code, 0);
      }
    }
  });
}

// Each access point of the table is named "Shop"; the unit is open, WEP or WPA, asks the ones given in that order, and
// joins the one given, or none.
TEST_F(Joining, ChoosesOnlyAmongAccessPointsOfItsOwnKind) {
  constexpr int kNone = -1;
  const std::string wep = " wep=0102030405";
  const std::string wpa = " wpa=" + kTemporalKey;
  enum class Kind : uint8_t { kOpen, kWep, kWpa };
  // Tells when the last station of a case appears; the others are up before the scan. One that
  // comes later is missing from the list, so the adapter has to find it by a further scan.
  enum class LastComesUp : uint8_t { kBeforeTheScan, kAfterTheScan, kOnceJoined };
  using enum Kind;
  using enum LastComesUp;
  const struct {
    const char* what;
    Kind kind;
    std::vector<std::string> stations;  // channel, level and options
    LastComesUp last;
    // Indexes into stations, in the order of the association commands; a retry repeats its index.
    std::vector<int> asked;
    int joined;
    std::string_view ssid = "Shop";  // an empty one has the list tried in its order
  } kCases[] = {
      {"late", kOpen, {"6 -50" + wep}, kAfterTheScan, {}, kNone},
      {"late", kWep, {"6 -50" + wep}, kAfterTheScan, {0}, 0},
      {"late", kOpen, {"6 -50"}, kAfterTheScan, {0}, 0},
      {"late", kWpa, {"1 -50" + wep, "6 -50" + wpa}, kAfterTheScan, {1}, 1},
      {"hidden", kOpen, {"6 -50 hidden" + wep}, kBeforeTheScan, {}, kNone},
      {"hidden", kWep, {"6 -50 hidden" + wep}, kBeforeTheScan, {0}, 0},
      {"hidden", kOpen, {"6 -50 hidden"}, kBeforeTheScan, {0}, 0},
      {"a stronger namesake", kOpen, {"1 -60", "6 -50" + wep}, kBeforeTheScan, {0}, 0},
      {"a stronger namesake", kWep, {"1 -60" + wep, "6 -50"}, kBeforeTheScan, {0}, 0},
      {"a stronger namesake", kWep, {"1 -60" + wep, "6 -50" + wep}, kBeforeTheScan, {1}, 1},
      {"a stronger namesake", kWep, {"1 -60" + wep, "6 -50" + wpa}, kBeforeTheScan, {0}, 0},
      {"a stronger ad hoc namesake", kOpen, {"1 -60", "6 -50 adhoc"}, kBeforeTheScan, {0}, 0},
      {"stronger namesakes", kWpa, {"1 -60" + wpa, "6 -50" + wep, "11 -40"}, kBeforeTheScan, {0}, 0},
      {"an equal namesake first", kWpa, {"1 -50" + wep, "6 -50" + wpa}, kBeforeTheScan, {1}, 1},
      // Both attempts go to the same access point, which turns the retry down as well.
      {"a refusal worth a retry", kWep, {"1 -60 refuse=2" + wep, "6 -50" + wpa}, kBeforeTheScan, {0, 0}, kNone},
      // After the refusal the next entry of its kind has its turn, and its SSID is joined as by name.
      {"a walk", kWep, {"1 -60 refuse=17" + wep, "6 -50" + wpa, "11 -70" + wep}, kBeforeTheScan, {0, 0}, kNone, ""},
      {"a roaming candidate", kOpen, {"1 -85", "11 -50" + wep}, kOnceJoined, {0}, 0},
      {"a roaming candidate", kWep, {"1 -85" + wep, "11 -50"}, kOnceJoined, {0}, 0},
      {"a roaming candidate", kWpa, {"1 -85" + wpa, "11 -50" + wep}, kOnceJoined, {0}, 0},
      {"a roaming candidate", kOpen, {"1 -85", "11 -50 adhoc"}, kOnceJoined, {0}, 0},
      {"a roaming candidate", kOpen, {"1 -85", "11 -50"}, kOnceJoined, {0, 1}, 1},
  };
  Run([&] {
    for (const auto& test : kCases) {
      SCOPED_TRACE(fmt::format("{}, {}, the last at {}", test.what,
                               std::array{"open", "WEP", "WPA"}[static_cast<size_t>(test.kind)], test.stations.back()));
      std::vector<std::string> bssids;
      // Adds stations until count are up. bssids grows in step with stations, so one index serves
      // for both.
      const auto come_up = [&](size_t count) {
        while (bssids.size() < count) bssids.push_back(Sim("air add Shop " + test.stations[bssids.size()]));
      };
      Set(OID_802_11_AUTHENTICATION_MODE, test.kind == kWpa ? AuthenticationMode::kWpaPsk : AuthenticationMode::kOpen);
      Set(OID_802_11_ENCRYPTION_STATUS, std::array{EncryptionStatus::kDisabled, EncryptionStatus::kWepEnabled,
                                                   EncryptionStatus::kTkipEnabled}[static_cast<size_t>(test.kind)]);
      Forget();
      come_up(test.stations.size() - (test.last == kBeforeTheScan ? 0 : 1));
      ScanAll();
      if (test.last == kAfterTheScan) come_up(test.stations.size());
      EXPECT_EQ(Set(OID_802_11_SSID, Ssid::From(test.ssid)), Status::kSuccess);
      if (test.last == kBeforeTheScan) {
        const auto seen = std::ranges::count_if(
            test.stations, [](const std::string& station) { return station.find("hidden") == std::string::npos; });
        EXPECT_THAT(List(), SizeIs(seen)) << "whatever their kind";
      }
      if (test.last == kOnceJoined) {
        ASSERT_EQ(os::ToHex(Query<MacAddress>(OID_802_11_BSSID).value_or(MacAddress{})), bssids[0]);
        come_up(test.stations.size());
        // Enough for the 60 s that the level of -85 must stay below the roaming level of -78, and
        // for the scan after it.
        os::Sleep(80s);
      }
      const std::optional<MacAddress> bssid = Query<MacAddress>(OID_802_11_BSSID);
      EXPECT_EQ(bssid ? os::ToHex(*bssid) : "none", test.joined == kNone ? "none" : bssids[test.joined]);
      EXPECT_EQ(Sim("air status"), test.joined == kNone ? "not joined" : "joined Shop");
      Lines asked;
      for (const int station : test.asked) asked.push_back(bssids[station]);
      Lines associations;
      for (const std::string& command : Commands("80")) associations.push_back(Field(command, 8, 6));
      EXPECT_EQ(associations, asked);

      for (size_t i = 0; i < bssids.size(); ++i) Do("air remove Shop");
      EXPECT_FALSE(Connected());
      os::Sleep(5s);  // the interval between list scans
    }
  });
}

TEST_F(Joining, PreparesWpaAndLeavesAfterTwoForgeriesInAMinute) {
  Sim("air add Office 6 -50 wpa=" + kTemporalKey);
  Run([&] {
    ScanAll();
    Set(OID_802_11_AUTHENTICATION_MODE, AuthenticationMode::kWpaPsk);
    Set(OID_802_11_ENCRYPTION_STATUS, EncryptionStatus::kTkipEnabled);
    // 5 is TKIP with its keys absent; it becomes 4 once the pairwise key is in.
    EXPECT_EQ(Query(OID_802_11_ENCRYPTION_STATUS), 5);
    Forget();
    Join("Office");
    EXPECT_EQ(Codes(), "88 47 17 50 49 58 80");
    // 00-50-F2 with type 2 is the WPA suite for TKIP. The element DD in the association, 0x16 = 22
    // bytes long, is that of WPA.
    EXPECT_THAT(Commands("50"), ElementsAre("[16] 01000050F202"));
    EXPECT_EQ(Field(Commands("80")[0], 85, 6), "DD160050F201");

    os::Buffer exchange(200);
    const Answer answer = Query(OID_802_11_ASSOCIATION_INFORMATION, exchange);
    const auto information = *os::RecordFrom<AssociationInformation>(exchange);
    EXPECT_EQ(information.request_capability, 0x11);
    EXPECT_THAT(os::ToHex(exchange).substr(80), StartsWith("00064F6666696365"
                                                           "0108"));
    EXPECT_EQ(os::ToHex(os::Bytes(exchange).first(answer.size).subspan(information.response_ie_offset)),
              "010482848B96");

    os::ndis::Key key{.length = 64,
                      .index = kTransmitKey | kPairwiseKey | kAuthenticatorKey,
                      .key_length = 32,
                      .bssid = {2, 0, 0, 0, 0, 1}};
    // 16 bytes of temporal key and two of 8 for the Michael keys. The command carries these two
    // the other way round.
    os::CopyBytes(key.material, *os::FromHex(kTemporalKey + "1111111111111111"
                                                            "2222222222222222"));
    // Sent before there is a key. Of this frame and the one after the key, one is heard.
    Do("lan send " + kFrame);
    EXPECT_EQ(Set(OID_802_11_ADD_KEY, key), Status::kSuccess);
    EXPECT_THAT(Commands("52"), ElementsAre("[42] 0100" + kTemporalKey +
                                            "2222222222222222"
                                            "1111111111111111"));
    EXPECT_EQ(Query(OID_802_11_ENCRYPTION_STATUS), 4);
    Do("lan send " + kFrame);
    EXPECT_THAT(History("air", "heard"), SizeIs(1));

    key.index = 1;
    key.key_length = 16;
    Set(OID_802_11_ADD_KEY, key);
    EXPECT_THAT(Commands("53"), ElementsAre("[42] 0300" + kTemporalKey));
    EXPECT_EQ(Set(OID_802_11_REMOVE_KEY, KeyRemoval{16, 1, key.bssid}), Status::kSuccess);
    EXPECT_EQ(Set(OID_802_11_REMOVE_KEY, KeyRemoval{16, 1, key.bssid}), Status::kFailure);
    EXPECT_EQ(Query(OID_802_11_ENCRYPTION_STATUS), 6);
    key.key_length = 32;
    Set(OID_802_11_ADD_KEY, key);

    Forget();
    const os::Instant first = os::Now();
    Do("wlan event 13");
    EXPECT_THAT(History("lan"), ElementsAre("media specific 00000000"
                                            "10000000"
                                            "0200000000010000"
                                            "06000000"));
    // The window is shorter than 60,000 ms: a forgery exactly a minute after the first starts it
    // anew, and one 59,999 ms after the second ends the connection, keys included.
    os::Sleep(first + 60'000ms);
    Do("wlan event 14");
    EXPECT_TRUE(Connected());
    os::Sleep(first + 119'999ms);
    Do("wlan event 13");
    EXPECT_FALSE(Connected());
    EXPECT_EQ(Sim("air status"), "not joined");
    EXPECT_EQ(Query(OID_802_11_ENCRYPTION_STATUS), 5);
  });
}

TEST_F(Joining, JoinsOrStartsAnAdHocNetwork) {
  Keyword(u"Channel", 9);
  Sim("air add Office 1 -50");
  Sim("air add Peer 3 -50 adhoc");
  Sim("air add Shy 4 -50 adhoc refuse=1");
  Sim("air add Locked 5 -50 adhoc wep=0102030405");
  Run([&] {
    Set(OID_802_11_INFRASTRUCTURE_MODE, InfrastructureMode::kAdHoc);
    Join("Mine");
    // 22 comes from the change of mode. The scan finds no network Mine, so 43 starts one; 44
    // further down joins one that exists.
    EXPECT_EQ(Codes(), "22 " + kScanCodes + " 88 43 40");
    // The element 06 with length 2 marks an ad hoc network, and 03 01 09 gives the channel, 9 from
    // the keyword, whose centre of 2452 MHz is reported below in kHz.
    EXPECT_EQ(Field(Commands("43")[0], 40, 24),
              "02000000"
              "0602000000000000"
              "030109000000000000"
              "020082");
    EXPECT_EQ(Query<Configuration>(OID_802_11_CONFIGURATION)->frequency, 2'452'000u);
    // The adapter's own address 00A0C6470001 with the bit 0x02 set, which marks a locally
    // administered one.
    EXPECT_EQ(os::ToHex(*Query<MacAddress>(OID_802_11_BSSID)), "02A0C6470001");

    Forget();
    Join("Peer");
    EXPECT_THAT(Codes(), EndsWith("64 88 44 40"));
    EXPECT_EQ(Sim("air status"), "joined Peer");
    EXPECT_THAT(Log(), HasSubstr("ADHOC CONNECT,I"));
    // A refusal by an ad hoc network fails the request, while that of an access point does not.
    EXPECT_EQ(Set(OID_802_11_SSID, Ssid::From("Shy")), Status::kFailure);

    Forget();
    Join("Locked");
    EXPECT_THAT(Codes(), EndsWith("88 43 40")) << "a network of another kind is none to join";
    Forget();
    Join("Office");
    EXPECT_THAT(Codes(), EndsWith("88 43 40")) << "nor is an access point";

    Forget();
    Set(OID_802_11_SSID, Ssid::From("Mine"));
    // The network that it started earlier is still known, so it is joined with 44 and not started
    // again, on its channel 9.
    EXPECT_THAT(Commands("44"), SizeIs(1));
    EXPECT_EQ(Commands("88").back(), "[14] 0100010009");

    // Without an SSID, the first ad hoc network of its kind in the list, past the access point and the others.
    Set(OID_802_11_DISASSOCIATE, 0);
    ScanAll();
    Join("");
    EXPECT_EQ(Sim("air status"), "joined Peer");
    Set(OID_802_11_ENCRYPTION_STATUS, EncryptionStatus::kWepEnabled);
    Join("");
    EXPECT_EQ(Sim("air status"), "joined Locked");

    Set(OID_802_11_AUTHENTICATION_MODE, AuthenticationMode::kWpaNone);
    Set(OID_802_11_ENCRYPTION_STATUS, EncryptionStatus::kTkipEnabled);
    Forget();
    Join("Locked");
    EXPECT_THAT(Codes(), EndsWith("88 43 40")) << "a WEP network is none to join with WPA";
    Join("Sealed");
    Forget();
    Set(OID_802_11_SSID, Ssid::From("Sealed"));
    EXPECT_THAT(Codes(), EndsWith("88 44 40")) << "the network that it started has its kind";
  });
}

// The configuration service hands the adapter its preferred networks one after another, and the adapter's choice
// decides.
class PreferredNetworks : public WlanUnit {
 protected:
  PreferredNetworks() : WlanUnit(Services::kConfiguration) {}
};

TEST_F(PreferredNetworks, LeaveEachThatIsNotJoinedForTheNext) {
  Sim("air add Shop 1 -40 wep=0102030405");
  const std::string office = Sim("air add Office 6 -60");
  Run([&] {
    const auto open = [](std::string_view ssid) {
      return os::wzc::PreferredNetwork{.record = {.ssid = Ssid::From(ssid),
                                                  .privacy = EncryptionStatus::kDisabled,
                                                  .mode = InfrastructureMode::kInfrastructure}};
    };
    // One that is nowhere, and one that is there only with another kind of security, before the one to join.
    uint32_t fields_set = 0;
    ASSERT_TRUE(
        os::wzc::SetPreferredList(QM47BG_ADAPTER_NAME, {open("Absent"), open("Shop"), open("Office")}, fields_set));
    // The service surveys for tmTr, then gives each network tmTp once the adapter has scanned for its name, which takes
    // a full scan's 1,470 ms; had it given up on the list, it would rest for tmTf.
    const os::wzc::Context context;
    const auto each_network = os::Milliseconds(context.tmTp) + 1500ms;
    EXPECT_TRUE(Within(os::Milliseconds(context.tmTr) + 3 * each_network,
                       [&] { return Sim("air status") == "joined Office"; }));
    // The associations went to Office alone; Shop, stronger but of another kind, was not asked.
    EXPECT_THAT(Commands("80"), Each(StartsWith("[109] " + office)));
  });
}

using Roaming = WlanUnit;

TEST_F(Roaming, MovesToAStrongerAccessPointWithoutADisconnect) {
  Sim("air add Office 1 -85");
  Run([&] {
    Join("Office");
    const os::Instant joined = os::Now();
    // Equal in level, so the scan that follows the minute brings no move.
    const std::string other = Sim("air add Office 11 -85");
    Forget();
    // A minute is roaming_delay_seconds: until it is over the low level leads to nothing. Polls at
    // 300 ms make 60,000 / 300 = 200 commands 31.
    os::Sleep(joined + 60s);
    EXPECT_EQ(Codes(), "");
    EXPECT_EQ(Commands("31").size(), 200u);
    os::Sleep(5s);
    EXPECT_EQ(Codes(), kScanCodes);
    EXPECT_EQ(Field(Commands("6 ")[0], 17, 7), "4F666669636500");
    EXPECT_THAT(History("wlan", "frame"), ElementsAre("[24] 01000000FF300000180000001000"
                                                      "020000000001"
                                                      "00000000"));

    // One dB more is the default roaming_span and suffices. The failed command 36, which leaves
    // the old access point, puts the move off to the next scan, 10 s later.
    Sim("air level " + other + " -84");
    Sim("wlan fail 36 1");
    Forget();
    os::Sleep(10s);
    EXPECT_EQ(Codes(), kScanCodes + " 36");
    Forget();
    os::Sleep(10s);
    EXPECT_EQ(Codes(), kScanCodes + " 36 88 80");
    EXPECT_EQ(os::ToHex(*Query<MacAddress>(OID_802_11_BSSID)), other);
    // The successful move reports a connect alone: leaving the old access point is not announced.
    EXPECT_THAT(History("lan"), ElementsAre("media connect"));
  });
}

TEST_F(Roaming, AveragesTheLevelAfreshWhenTheDisplayChanges) {
  Sim("air add Office 1 -50");
  Run([&] {
    Join("Office");
    os::Sleep(3000ms);
    EXPECT_EQ(Query(OID_VENDOR_AVERAGE_RSSI), -50);
    EXPECT_EQ(Query(OID_VENDOR_NOISE_FLOOR), 90);
    Sim("air level Office -65");
    // Three of the ten values are now -65: (7 * -50 + 3 * -65) / 10 = -54.5, cut to -54, while the
    // latest single value is -65.
    os::Sleep(900ms + kCommandTime);
    EXPECT_EQ(Query(OID_VENDOR_AVERAGE_RSSI), -54);
    EXPECT_EQ(Query(OID_802_11_RSSI), -65);

    HwBridge_SetDisplayPowerState(0);
    Forget();
    // With the display off the period is 3000 ms, so one poll falls in this time. Its value is the
    // whole average, as the earlier ones were dropped.
    os::Sleep(3200ms);
    EXPECT_EQ(Commands("31").size(), 1u);
    EXPECT_EQ(Query(OID_VENDOR_AVERAGE_RSSI), -65);
  });
}

TEST_F(Roaming, ScansWhenReceivedFramesAreWeak) {
  // Turns off roaming by the polled level, so that a scan here can only come from the received
  // frames.
  Keyword(u"QM047RoamingMode", 0);
  Keyword(u"RoamingMode", 2);
  Sim("air add Office 1 -50");
  Run([&] {
    Join("Office");
    // RoamingMode 2 takes the level at the join as the limit: -50 is not below it, -51 is.
    for (const int level : {-50, -51}) {
      Sim(fmt::format("air level Office {}", level));
      for (int i = 0; i < 10; ++i) Do("air send " + kFrame);
      Forget();
      os::Sleep(60s);
      EXPECT_EQ(Codes(), level == -50 ? "" : kScanCodes);
    }

    // Frames are held now, which must not keep the next join from being reported.
    Do("wlan event 3");
    Join("Office");
    EXPECT_THAT(History("lan"), ElementsAre("media disconnect", "media connect"));
  });
}

}  // namespace
}  // namespace wlan_test

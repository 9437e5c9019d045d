// Detection, start, power states, recovery and removal.

#include "hwbridge.h"
#include "platform/devices/hardware.h"
#include "platform/kernel/thread.h"
#include "platform/loader/library.h"
#include "platform/power/power.h"
#include "platform/testing/faults.h"
#include "platform/wzc/wzc.h"
#include "sharedregions.h"
#include "wlan/qm47bg/tests/wlan_unit.h"

namespace wlan_test {
namespace {

class Lifecycle : public WlanUnit {
 protected:
  bool Bound() const { return uio_->QueryBinding(0).ok(); }
  // Forgets between removal and insertion, so what the tests read afterwards belongs to the new
  // start. The 200 ms give the driver time to load the firmware and bind, or to fail.
  void Reinsert() {
    Do("slot card out");
    Forget();
    Sim("slot card in");
    os::Sleep(200ms);
  }
  // The tail of the newest image load, so that two loads compare by their checksum whatever
  // precedes it in the line. Empty when nothing was loaded.
  std::string Checksum() const {
    const Lines loaded = History("wlan", "main image:");
    return loaded.empty() ? "" : loaded.back().substr(loaded.back().find("checksum"));
  }
};

TEST_F(Lifecycle, LoadsTheFirmwareAndConfiguresTheCard) {
  FromBoot([&] {
    EXPECT_THAT(History("wlan", "first stage:"), ElementsAre("8 blocks, 2048 bytes"));
    // Each entry is a command's code, its length with the eight-byte header, and its payload in
    // hexadecimal with the trailing zeros left off. Numbers are little-endian: 2209 is 0x0922, the
    // default fragmentation threshold of 2338, and 2309 is the RTS threshold of 2339.
    EXPECT_THAT(Commands(), ElementsAre("3 [46] 0000000000000000FFFFFFFFFFFF", "22 [142] 0100080002002209",
                                        "22 [142] 0100050002002309", "88 [14] 0100010001", "34 [26]", "40 [12] 03",
                                        "79 [14] 0100000001"));
    EXPECT_EQ(os::ReadString(kParms, u"NetworkAddress"), u"00A0C6470001");
    EXPECT_EQ(uio_->QueryBinding(0)->name, u"QM47BG1");
    EXPECT_EQ(uio_->QueryBinding(0)->description, u"VANTO QM47BG Wireless Card");
    EXPECT_EQ(uio_->QueryBinding(1).error(), os::Error::kNoMoreItems);
    EXPECT_EQ(uio_->QueryInformation(u"QM47BG1")->physical_medium, PhysicalMedium::kWirelessLan);
    EXPECT_THAT(History("lan", "bound"), ElementsAre("QM47BG1 interface 8 flags 0x80 hang check 20 s"));

    Reinsert();
    // With the 200 ms inside Reinsert this is 509 ms after the insertion, and the next sleep makes
    // it 511. The two checks pin the DISCONNECT6 line to the time between.
    os::Sleep(309ms);
    EXPECT_THAT(Log(), AllOf(HasSubstr("[WLN],Version 1.10,I\r\n"), Not(HasSubstr("DISCONNECT6"))));
    os::Sleep(2ms);
    EXPECT_THAT(Log(), HasSubstr("Excep@K,1,[WLN],DISCONNECT6,I\r\n"));
  });
}

TEST_F(Lifecycle, StartsOnlyACardThatItKnowsAndThatAnswers) {
  // Each row changes one property of the simulated card, and factory is the value that the loop
  // puts back before the next row, so that a refusal has a single cause. The product row with x-
  // and -y shows that the name may stand inside a longer string.
  const struct {
    const char *property, *value, *factory;
    bool bound;
  } kCards[] = {{"manufacturer", "The_Talvoro_Co", "Kirano", true},
                {"manufacturer", "Other", "Kirano", false},
                {"product", "x-RF-KRN2000-y", "RF-KRN2000", true},
                {"product", "Modem", "RF-KRN2000", false},
                {"function", "2", "6", false},
                {"scratch", "0x5A77", "0", true},
                {"scratch", "0x1234", "0", false},
                {"scratch", "0xC300", "0", false},
                {"requests", "60000,60000", "512", false}};
  Run([&] {
    for (const auto& card : kCards) {
      Sim(fmt::format("wlan set {} {}", card.property, card.value));
      Reinsert();
      EXPECT_EQ(Bound(), card.bound) << card.property << " " << card.value;
      Sim(fmt::format("wlan set {} {}", card.property, card.factory));
    }

    // Command 3 is the first that a start sends. A card that passes the identity checks but leaves
    // it unanswered is not bound.
    Sim("wlan mute 3");
    Reinsert();
    EXPECT_FALSE(Bound());
    EXPECT_THAT(Log(), HasSubstr("HW_SPEC NG,E"));
  });
}

TEST_F(Lifecycle, SendsTheSameImageHoweverTheLoaderAsksForIt) {
  FromBoot([&] {
    const std::string usual = Checksum();
    // The request for 100 bytes is answered with 128, and the repeated 101 must not alter the
    // image that the card ends up with.
    Sim("wlan set requests 100,101,101,101,101,101,101,101,101,101,101,64");
    Reinsert();
    EXPECT_THAT(History("wlan", "request 100:"), ElementsAre("128 bytes"));
    EXPECT_EQ(Checksum(), usual);
    EXPECT_TRUE(Bound());

    // Differs from the list above in its last number alone: one more 101 in place of 64 makes the
    // driver give up.
    Sim("wlan set requests 100,101,101,101,101,101,101,101,101,101,101,101");
    Reinsert();
    EXPECT_FALSE(Bound());
  });
}

TEST_F(Lifecycle, InstallsAllItsKeysOrNone) {
  Run([&] {
    const os::Library library = *os::Library::Load(u"QM47BG.dll");
    char16_t path[32] = {};
    test::ForEachFailingChange(
        [] {}, [&] { return library.Find<decltype(Install_Driver)>("Install_Driver")(u"", path, 32) != nullptr; },
        [](bool installed) {
          // The argument tells whether Install_Driver returned a non-null pointer. Then all four
          // keys must exist, and after a null none may, so a partial installation has to be
          // undone.
          for (const char16_t* key : {u"Drivers\\PCMCIA\\QM47BG", u"Drivers\\PCMCIA\\Detect\\101",
                                      u"Drivers\\BuiltIn\\PCI\\Template\\QM47BG", u"Comm\\QM47BG"}) {
            EXPECT_EQ(os::KeyExists(os::LocalMachine(key)), installed);
          }
        });
    EXPECT_EQ(os::FieldText(path), u"Drivers\\PCMCIA\\QM47BG");
  });
}

TEST_F(Lifecycle, ChecksItsKeywords) {
  // Stored as text because the base matters for it: the row of TxAntenna is hexadecimal, so 1F is
  // 31.
  ASSERT_TRUE(os::WriteString(kParms, u"TxAntenna", u"1F"));
  for (const auto& [name, value] :
       std::initializer_list<std::pair<const char16_t*, int>>{{u"QM047DiscLevel", -80},
                                                              {u"QM047RoamingControlLevel", 5},
                                                              {u"QM047RoamingRSSILevel", -70},
                                                              {u"RxAntenna", 0x10000},
                                                              {u"DataRate", 7},
                                                              {u"QOS", 3},
                                                              {u"BTMode", 1},
                                                              {u"BTWLANRxPriorityHi", 9}}) {
    Keyword(name, value);
  }
  FromBoot([&] {
    // Two values are rejected: -80 is below the least value 0 of QM047DiscLevel, and 0x10000 is
    // above the 0xFFFF of RxAntenna, so both keep their defaults. The power save level is -70 + 5.
    EXPECT_EQ(Query(OID_VENDOR_DISCONNECT_LEVEL), -90);
    EXPECT_EQ(Query(OID_VENDOR_POWER_MODE_LEVEL), -65);
    EXPECT_EQ(Query(OID_802_11_TX_ANTENNA_SELECTED), 0x1F);
    EXPECT_EQ(Query(OID_802_11_RX_ANTENNA_SELECTED), 0xFFFF);
    EXPECT_EQ(Query(OID_GEN_MAC_OPTIONS), 76);
    // The rates take eight bytes, so the four-byte query fails. DataRate 7 skips the gap and
    // becomes position 6, which command 34 carries; 24 is that rate, 12 Mbit/s, in units of 500
    // kbit/s.
    EXPECT_EQ(Query(OID_802_11_DESIRED_RATES).has_value(), false);
    EXPECT_EQ(Query<uint64_t>(OID_802_11_DESIRED_RATES), 24u);
    EXPECT_THAT(Commands(), IsSupersetOf({"34 [26] 0100000006", "56 [12] 010003",
                                          "101 [32] 010001000000000000000000000000000000000009"}));

    // DataRate is still 7, which band 0 does not allow, so the rate turns automatic and command 34
    // goes out with zeros. The level is -100 + 5 = -95, raised to the floor of -78. Keywords are
    // read at the start, hence the reinsertion.
    Keyword(u"BandConfig", 0);
    Keyword(u"QM047RoamingRSSILevel", -100);
    Reinsert();
    EXPECT_THAT(Commands("34"), ElementsAre("[26]"));
    EXPECT_EQ(Query(OID_VENDOR_POWER_MODE_LEVEL), -78);
  });
}

TEST_F(Lifecycle, PowerCyclesACardThatStopsAnswering) {
  Run([&] {
    const auto time_out = [&](int times) {
      for (int i = 0; i < times; ++i) {
        const os::Instant asked = os::Now();
        uint32_t value = 0;
        EXPECT_EQ(Query(OID_802_11_RTS_THRESHOLD, os::MutableBytesOf(value)).status, Status::kFailure);
        EXPECT_EQ(os::Now() - asked, 500ms);
      }
    };
    Sim("wlan mute all");
    // Two timeouts of 500 ms are let pass by the hang check, which comes every 20 s by default;
    // the three further down bring the reset.
    time_out(2);
    os::Sleep(20s);
    EXPECT_THAT(Log(), AllOf(HasSubstr("TIMEOUT(22),W"), Not(HasSubstr("Hang"))));

    time_out(3);
    Sim("wlan heal");
    while (Sim("slot status").starts_with("power on")) os::Sleep(100ms);
    os::Sleep(300ms);
    // The slot stays off for a while: 300 ms after the power went it has not returned.
    EXPECT_THAT(History("slot"), ElementsAre("power off"));
    os::Sleep(60s);
    EXPECT_THAT(History("slot"), ElementsAre("power off", "power on"));
    EXPECT_THAT(Log(),
                ContainsRegex("Hang ucNumCmdTimeOut,W.*QM047DrvReset,W.*Enable End,W.*QM047DrvHalt,I.*DetectWlnDrv"));
    EXPECT_THAT(Log(), Not(HasSubstr("Dauble")));
    EXPECT_EQ(Query(OID_802_11_RTS_THRESHOLD), 2339);
  });
}

TEST_F(Lifecycle, TakesTheShutdownReplyThatComesWithoutAnInterrupt) {
  Run([&] {
    for (const bool interrupt : {true, false}) {
      // The round before left the card hung, and a fresh insertion gives this one a working card.
      Reinsert();
      Forget();
      Sim(interrupt ? "wlan hang interrupt" : "wlan hang");
      Do("lan shutdown");
      os::Sleep(500ms);
      AwaitCard();
      EXPECT_THAT(Log(), HasSubstr("TIMEOUT(5),W"));
      // With the interrupts alone hung, the reply is there when the 500 ms are over, and the
      // driver finds it and logs this line. In a full hang there is no reply to find.
      EXPECT_EQ(Log().find("NO INT COMMAND,E") != std::string::npos, interrupt);
      // Its reply sets the filter again.
      EXPECT_EQ(Codes(), interrupt ? "5 40" : "5");
    }
  });
}

// A hung firmware only ends with the card's power, which the driver cuts; the network service then joins again.
class Recovery : public WlanUnit {
 protected:
  Recovery() : WlanUnit(Services::kConfiguration) { Sim("air add Office 6 -50"); }

  bool JoinedWithin(os::Duration limit) const {
    return Within(limit, [&] { return Sim("air status") == "joined Office"; });
  }

  struct Hang {
    const char* hang;
    const char* seen;  // in the log, before the reset
    bool asleep = false;
  };

  // Each hang ends with the card power-cycled, its firmware loaded again and the network joined.
  void RecoversFrom(std::initializer_list<Hang> hangs) {
    // The configuration service does the joining: the preferred list is set once and the test
    // issues no join of its own, so JoinedWithin after a reset proves that the adapter is usable
    // again.
    Run([&] {
      const os::wzc::Network office{.ssid = Ssid::From("Office"),
                                    .privacy = EncryptionStatus::kDisabled,
                                    .mode = InfrastructureMode::kInfrastructure};
      uint32_t fields_set = 0;
      ASSERT_TRUE(os::wzc::SetPreferredList(QM47BG_ADAPTER_NAME, {{office}}, fields_set));
      ASSERT_TRUE(JoinedWithin(10s));
      for (const Hang& hang : hangs) {
        SCOPED_TRACE(hang.hang);
        Forget();
        Sim(hang.asleep ? "wlan cycle on" : "wlan cycle off");
        if (hang.asleep) {
          // Command 33 with 34 goes out when the card is to save power; the hang must not come
          // before it.
          ASSERT_TRUE(Within(5s, [&] { return !Commands("33 [14] 34").empty(); }));
        }
        Sim(hang.hang);
        // The hang check comes every 20 s, and gives a card that saves power two chances to wake.
        ASSERT_TRUE(Within(90s, [&] { return Log().find("QM047DrvHalt") != std::string::npos; }));
        EXPECT_THAT(Log(), ContainsRegex(std::string(hang.seen) +
                                         ".*QM047DrvReset,W.*QM047DrvReset Enable End,W.*QM047DrvHalt,I"));
        EXPECT_THAT(History("slot"), ElementsAre("power off", "power on"));
        EXPECT_TRUE(JoinedWithin(20s));
        EXPECT_THAT(History("wlan", "main image:"), ElementsAre(StartsWith("171 blocks")));
        EXPECT_THAT(Commands("80"), Not(IsEmpty()));
        EXPECT_THAT(Log(), Not(HasSubstr("Dauble")));
      }
    });
  }
};

TEST_F(Recovery, PowerCyclesAHungCardAndJoinsAgain) {
  // A full hang is seen by its count of timeouts. When just the interrupts hang, the command timer
  // runs out and the check reports Hang Surprise.
  RecoversFrom({{"wlan hang", "TIMEOUT\\(31\\),W.*Hang ucNumCmdTimeOut,W"},
                {"wlan hang interrupt", "TIMEOUT\\(31\\),W.*Cmd Timer More than 2 timeout,E.*Hang Surprise,W"}});
}

// Its commands wait while it saves power, so only its silence tells.
TEST_F(Recovery, PowerCyclesACardThatHangsWhileSavingPower) {
  Keyword(u"PowerMode", 1);
  // Zero for association_hold, 10 s by default, lets power saving begin without that wait after a
  // join.
  Keyword(u"QM047PsStartTime", 0);
  RecoversFrom({{"wlan hang", "Hang AWAKE 2-Cnt Over,W"},
                {"wlan hang", "Hang AWAKE 2-Cnt Over,W", true},
                {"wlan hang interrupt", "Hang AWAKE 2-Cnt Over,W", true}});
}

TEST_F(Lifecycle, TakesACardWithoutFirmwareForRemovedAndResetsIt) {
  Run([&] {
    Sim("wlan restart 0x1234");
    // The first command finds the firmware gone and reports the card removed; the second is turned
    // down in the state that this leaves. The reset is left to the hang check, within 20 s.
    EXPECT_EQ(Set(OID_802_11_RTS_THRESHOLD, 100), Status::kAdapterRemoved);
    EXPECT_EQ(Set(OID_802_11_RTS_THRESHOLD, 100), Status::kNotAccepted);
    os::Sleep(20s);
    EXPECT_THAT(Log(), HasSubstr("Hang Surprise,W"));
    Sim("wlan restart 0");
    os::Sleep(20s);
    EXPECT_THAT(Log(), HasSubstr("Hang usVal=0,W"));
    EXPECT_TRUE(Bound());
  });
}

TEST_F(Lifecycle, HaltsCleanlyWhenTheCardIsPulledAtAnyMoment) {
  Sim("air add Office 6 -50");
  Run([&] {
    // Fifteen moments from 1 to 1821 ms, to hit the scan, the association and the time after the
    // join.
    for (auto moment = 1ms; moment < 1900ms; moment += 130ms) {
      Sim("wlan confirm never");
      const os::Thread puller = *os::Thread::Start("puller", [&] {
        os::Sleep(moment);
        Sim("slot card out");
      });
      // The join may win or lose against the puller. If it wins, two frames are sent whose
      // confirmation is withheld, and both must still be completed once the card is gone.
      if (Set(OID_802_11_SSID, Ssid::From("Office")) == Status::kSuccess && Bound()) {
        Sim("lan send " + kFrame + " " + kFrame);
        puller.Join();
        Settle();
        EXPECT_THAT(History("lan", "sent"), SizeIs(2));
      }
      puller.Join();
      os::Sleep(200ms);
      EXPECT_THAT(Log(), HasSubstr("QM047DrvHalt,I"));
      EXPECT_EQ(Set(OID_802_11_BSSID_LIST_SCAN, 0), Status::kAdapterNotFound);
      Reinsert();
    }
  });
}

TEST_F(Lifecycle, ReloadsTheFirmwareAfterD3OnlyIfItWasLost) {
  Sim("air add Office 6 -50");
  FromBoot([&] {
    const std::string image = Checksum();
    const auto address = Query<MacAddress>(OID_802_3_CURRENT_ADDRESS);
    Join("Office");
    ASSERT_EQ(Set(OID_PNP_SET_POWER, PowerState::kD3), Status::kSuccess);
    EXPECT_EQ(Sim("air status"), "not joined");
    EXPECT_THAT(Log(), HasSubstr("DISCONNECT7,I"));
    EXPECT_EQ(Query(OID_GEN_LINK_SPEED, {}).status, Status::kAdapterRemoved);
    EXPECT_EQ(Set(OID_802_11_BSSID_LIST_SCAN, 0), Status::kAdapterRemoved);

    // Puts the card to D3, changes its state there if asked, and returns the status of the way
    // back to D0. Forget stands between, so Codes shows what the resume alone sent.
    const auto resume = [&](std::string_view card) {
      Set(OID_PNP_SET_POWER, PowerState::kD3);
      if (!card.empty()) Sim(card);
      Forget();
      const Status status = Set(OID_PNP_SET_POWER, PowerState::kD0);
      AwaitCard();
      return status;
    };
    // Firmware that survived needs no command at all. A restart with 0x1234 fails the resume,
    // while 0 and 0xC300 lead to a reload, followed by the first six commands of a boot.
    EXPECT_EQ(resume(""), Status::kSuccess);
    EXPECT_EQ(Codes(), "");
    EXPECT_EQ(Query<MacAddress>(OID_802_3_CURRENT_ADDRESS), address);
    EXPECT_EQ(resume("wlan restart 0x1234"), Status::kFailure);
    for (const char* card : {"wlan restart 0", "wlan restart 0xC300"}) {
      EXPECT_EQ(resume(card), Status::kSuccess);
      EXPECT_EQ(Checksum(), image);
      EXPECT_EQ(Codes(), "3 22 22 88 34 40");
      EXPECT_EQ(Query<MacAddress>(OID_802_3_CURRENT_ADDRESS), address);
    }
    EXPECT_THAT(History("wlan", "main image:"), ElementsAre(StartsWith("340 blocks")));

    Set(OID_PNP_SET_POWER, PowerState::kD1);
    Set(OID_PNP_SET_POWER, PowerState::kD0);
    EXPECT_THAT(Log(), HasSubstr("DISCONNECT8,I"));
    Join("Office");
    Forget();
    Do("lan shutdown");
    AwaitCard();
    EXPECT_THAT(Commands(), ElementsAre("5 [12] 03", "40 [12] 03"));
  });
}

TEST_F(Lifecycle, LeavesTheNetworkForASuspend) {
  Sim("air add Office 6 -50");
  Run([&] {
    Join("Office");
    // Suspend returns after the wake, so it needs a thread of its own while this one looks at the
    // air and wakes the unit.
    const os::Thread sleeper = *os::Thread::Start("sleeper", [] { EXPECT_TRUE(os::Suspend()); });
    os::Sleep(1s);
    EXPECT_EQ(Sim("air status"), "not joined");
    Sim("power wake");
    sleeper.Join();
    Join("Office");
  });
}

TEST_F(Lifecycle, KeepsOffTheBusWhileTheCameraNeedsIt) {
  Run([&] {
    const os::Region page = *os::Region::Map(SHARED_DRIVER_PAGE_UNCACHED, SHARED_DRIVER_PAGE_SIZE);
    page.Write(os::Register32{BusBusyWord}, 1);
    const std::string before = Sim("wlan accesses");
    const os::Thread asker = *os::Thread::Start("asker", [&] { EXPECT_EQ(Query(OID_802_11_RTS_THRESHOLD), 2339); });
    // Longer than the 500 ms limit of a command: the wait for the bus must not count as a card
    // that fails to answer.
    os::Sleep(700500us);
    EXPECT_EQ(Sim("wlan accesses"), before);
    page.Write(os::Register32{BusBusyWord}, 0);
    EXPECT_TRUE(asker.Join(1ms + kCommandTime));
  });
}

TEST_F(Lifecycle, NotifiesOfBindsAndMediaChanges) {
  Sim("air add Office 6 -50");
  Run([&] {
    const os::MessageQueue queue = *os::MessageQueue::Create(u"", {0, sizeof(Notification)});
    const auto heard = [&] {
      std::vector<uint32_t> types;
      while (const os::Result<os::Buffer> message = queue.Read(1ms)) {
        const auto notification = *os::RecordFrom<Notification>(*message);
        EXPECT_EQ(os::FieldText(notification.adapter), u"QM47BG1");
        types.push_back(notification.type);
      }
      return types;
    };
    ASSERT_TRUE(uio_->RequestNotifications(queue, Notification::kAll));
    const os::Device ndis = *os::Device::Open(kNdisDevice);
    // An unknown name fails and must leave no message, so what is heard stems from the second
    // rebind: first 0x20 for the unbinding, then 0x10 for the binding.
    EXPECT_EQ(Rebind(ndis, u"OTHER1").error(), os::Error::kNotFound);
    EXPECT_TRUE(Rebind(ndis, u"QM47BG1"));
    EXPECT_THAT(heard(), ElementsAre(0x20, 0x10));

    Join("Office");
    EXPECT_EQ(uio_->QueryStatistics(u"QM47BG1")->media_state, MediaState::kConnected);
    Do("air remove Office");
    EXPECT_THAT(heard(), ElementsAre(Notification::kMediaConnect, Notification::kMediaDisconnect));
    EXPECT_THAT(Log(), HasSubstr("MacEvt Code:0x3,I"));

    // Narrows the request to bindings. The card detect line then goes off and on, and of the
    // unbinding and binding that this causes just the 0x10 is heard.
    ASSERT_TRUE(uio_->RequestNotifications(queue, Notification::kBound));
    HwBridge_CardDetectSet(0, 0);
    HwBridge_CardDetectSet(0, 1);
    os::Sleep(1s);
    EXPECT_THAT(heard(), ElementsAre(0x10));
  });
}

}  // namespace
}  // namespace wlan_test

// Frames in both directions, and power save between them.

#include "hwbridge.h"
#include "platform/devices/hardware.h"
#include "platform/kernel/thread.h"
#include "wlan/qm47bg/tests/wlan_unit.h"

namespace wlan_test {
namespace {

class Traffic : public WlanUnit {
 protected:
  // The last number is the level: the RSSI query gives -60 back once a frame has come in.
  Traffic() { Sim("air add Office 6 -60"); }

  // Joining leaves commands and log lines behind; they are forgotten so that the code sees only
  // its own.
  void RunJoined(const std::function<void()>& code) {
    Run([&] {
      Join("Office");
      Forget();
      code();
    });
  }
  Lines Outcomes() const { return History("lan", "sent"); }
};

TEST_F(Traffic, SendsEachFrameBehindItsDescriptor) {
  RunJoined([&] {
    Do("lan send " + kFrame);
    // 84 bytes are the 24 of the descriptor and the 60 of the frame. In little endian the rate
    // word is 0x30FF, the data rate 0xFF with the flags 0x3000; 0x18 is the frame's offset of 24
    // and 0x3C its length of 60.
    EXPECT_THAT(History("wlan", "frame"), ElementsAre("[84] 01000000FF30000018000000"
                                                      "3C00"
                                                      "020000000009"
                                                      "00000000" +
                                                      kFrame));
    EXPECT_EQ(Query(OID_GEN_LINK_SPEED), 540'000);

    const std::string addresses = kFrame.substr(0, 24);
    // The frame's 60 bytes and 1455 more make 1515, one over the longest that the driver takes.
    // Cut to 1514 below, the same frame passes.
    const std::string too_long = kFrame + std::string(2 * (1515 - 60), '1');
    Sim("wlan confirm 0x52");
    // The middle frame has 0003 where a type would be, so it counts as a length: the driver takes
    // these two bytes out, and the air hears the addresses followed directly by AABBCC.
    Do("lan send " + too_long + " " + addresses + "0003AABBCC " + too_long.substr(0, 2 * 1514));
    EXPECT_THAT(History("air", "heard"), ElementsAre(kFrame, addresses + "AABBCC", SizeIs(2 * 1514)));
    EXPECT_EQ(Query(OID_GEN_LINK_SPEED), 110'000);

    Sim("wlan confirm 0x0C");
    Do("lan send " + kFrame);
    // The second frame is too long and fails before it reaches the card, so it adds no transmit
    // error. The fifth fails in the card with status 0x0C, whose two set bits count as two errors
    // for one frame.
    EXPECT_THAT(Outcomes(), ElementsAre("1: success", "2: failure", "3: success", "4: success", "5: failure"));
    EXPECT_EQ(Query<uint64_t>(OID_GEN_XMIT_OK), 3u);
    EXPECT_EQ(Query(OID_GEN_XMIT_ERROR), 2);
  });
}

TEST_F(Traffic, CompletesEveryFrameWhateverTheCardDoes) {
  RunJoined([&] {
    // Without room the frames stay in the driver's queue and have no outcome even after two
    // seconds. The driver tries again every 10 ms, so that much time is enough once there is room.
    Sim("wlan room off");
    Sim("lan send " + kFrame + " " + kFrame);
    os::Sleep(2005ms);
    EXPECT_THAT(Outcomes(), IsEmpty());
    Sim("wlan room on");
    os::Sleep(10ms);
    EXPECT_THAT(Outcomes(), ElementsAre("1: success", "2: success"));

    Forget();
    // After 300 ms without a confirmation the driver signals the same frame again, and after 300
    // ms more it takes the frame as done and reads a failure from the card.
    Sim("wlan confirm never");
    Do("lan send " + kFrame);
    os::Sleep(300ms);
    EXPECT_THAT(History("wlan", "frame"), ElementsAre(_, "signalled again"));
    os::Sleep(300ms);
    Do("lan send " + kFrame);
    Do("lan cancel 4");
    Do("lan send " + kFrame + " " + kFrame);
    // The event takes the link down with frame 5 at the card and frame 6 still queued, and both
    // are completed as successes. The clean-up empties the queue before it turns to the frame at
    // the card, so the outcomes are not in the order of sending. Frame 7 then meets no cable,
    // while frame 8, sent singly, fails and leaves the DISCONNECTA line.
    Do("wlan event 9");
    Do("lan send " + kFrame);
    Do("lan send-singly " + kFrame);
    EXPECT_THAT(Outcomes(), UnorderedElementsAre("3: failure", "4: aborted", "5: success", "6: success", "7: no cable",
                                                 "8: failure"));
    EXPECT_THAT(Log(), AllOf(HasSubstr("CleanUp SentP NG,E"), HasSubstr("DISCONNECTA,I")));
  });
}

TEST_F(Traffic, DropsOrDefersFramesDuringAScan) {
  RunJoined([&] {
    os::Sleep(10s);
    Set(OID_802_11_BSSID_LIST_SCAN, 0);
    // A frame sent in an array during a scan is reported as sent but goes nowhere. One sent singly
    // is refused for want of resources instead, so it can still reach the air after the scan.
    Do("lan send " + kFrame);
    EXPECT_THAT(Outcomes(), ElementsAre("1: success"));
    EXPECT_THAT(History("air", "heard"), IsEmpty());
    Do("lan send-singly " + kFrame + " " + kFrame);
    os::Sleep(2s);
    EXPECT_THAT(History("air", "heard"), SizeIs(2));
  });
}

TEST_F(Traffic, IndicatesOnlyGoodFramesOfAPossibleLength) {
  RunJoined([&] {
    Do("air send " + kFrame);
    EXPECT_EQ(Query(OID_802_11_RSSI), -60);
    Sim("air level Office -76");
    Do("air send " + kFrame + "77");
    // One frame at -76 moves the reading from -60 by 2, an eighth of the 16 between them.
    EXPECT_EQ(Query(OID_802_11_RSSI), -62);
    // Each pair is a status and a length. Lengths 30 and 1568 are the outermost that pass, and 29
    // and 1569 lie just outside. What is indicated is 24 bytes shorter, 6 and 1544, and only one
    // of the three rejected uploads shows up as a receive error.
    for (const char* upload : {"01 29", "01 1569", "00 84", "01 30", "01 1568"})
      Do(fmt::format("wlan upload {}", upload));
    EXPECT_THAT(History("lan", "received"), ElementsAre(kFrame, kFrame + "77", SizeIs(2 * 6), SizeIs(2 * 1544)));
    EXPECT_EQ(Query(OID_GEN_RCV_OK), 4);
    EXPECT_EQ(Query(OID_GEN_RCV_ERROR), 1);

    // Sim does not settle as Do does, so the 25 uploads come in one burst. The 13 with an even
    // index are good frames, which takes the count from 4 to 17.
    for (int i = 0; i < 25; ++i) Sim(i % 2 ? "wlan upload 00 84" : "air send " + kFrame);
    Settle();
    EXPECT_EQ(Query(OID_GEN_RCV_NO_BUFFER), 0);
    EXPECT_EQ(Query(OID_GEN_RCV_OK), 17);
  });
}

// WepStatus 0 in the registry has the card start with WEP on, while the encryption status starts disabled in any case.
// Once a status is set the card's WEP follows it, and a network of that status passes frames both ways; so it stays
// when the packet filter is set again, as it is whenever a protocol binds.
TEST_F(Traffic, PassesFramesOfTheEncryptionStatusWhateverTheRegistrysWepStatus) {
  using enum EncryptionStatus;
  const std::string wep_key = "0102030405";
  const std::string wpa_key = "000102030405060708090A0B0C0D0E0F";
  Sim("air add Shop 1 -50 wep=" + wep_key);
  Sim("air add Depot 11 -50 wpa=" + wpa_key);
  const struct {
    int32_t wep_status;
    std::vector<EncryptionStatus> set;
    const char* ssid;
    size_t frames;  // each way
  } kCases[] = {
      {0, {}, "Office", 0},
      {0, {kDisabled}, "Office", 1},
      {0, {kTkipEnabled}, "Depot", 1},
      {1, {kWepEnabled}, "Shop", 1},
      {1, {kWepEnabled, kTkipEnabled}, "Depot", 1},
  };
  Run([&] {
    // The value is written while the card is out, so the driver finds it when the card comes back
    // and it starts anew.
    const auto start = [&](int32_t wep_status) {
      Do("slot card out");
      Keyword(u"WepStatus", wep_status);
      Sim("slot card in");
      os::Sleep(1s);
    };
    const auto set = [&](EncryptionStatus status) {
      const bool wpa = status == kTkipEnabled;
      Set(OID_802_11_AUTHENTICATION_MODE, wpa ? AuthenticationMode::kWpaPsk : AuthenticationMode::kOpen);
      Set(OID_802_11_ENCRYPTION_STATUS, status);
      // Only WEP gets its key here, before the join. A pairwise key names the access point it
      // belongs to, so it has to wait until there is one.
      if (status != kWepEnabled) return;
      WepKey key{.index = kTransmitKey, .key_length = static_cast<uint32_t>(wep_key.size() / 2)};
      os::CopyBytes(key.material, *os::FromHex(wep_key));
      Set(OID_802_11_ADD_WEP, key);
    };
    // Call this after Join, as the key carries the BSSID of the network joined. Its length says 32
    // bytes, but only the first 16 are filled from wpa_key.
    const auto add_pairwise_key = [&] {
      os::ndis::Key key{.length = sizeof(os::ndis::Key), .index = kTransmitKey | kPairwiseKey, .key_length = 32};
      key.bssid = *Query<MacAddress>(OID_802_11_BSSID);
      os::CopyBytes(key.material, *os::FromHex(wpa_key));
      ASSERT_EQ(Set(OID_802_11_ADD_KEY, key), Status::kSuccess);
    };
    // Each round forgets first, so the count is of that round's single frame each way: 1 if it
    // passes, 0 if not.
    const auto expect_frames = [&](size_t count) {
      for (const bool filter_set_again : {false, true}) {
        if (filter_set_again) {
          ASSERT_EQ(Set(OID_GEN_CURRENT_PACKET_FILTER, uint32_t{9}), Status::kSuccess);
        }
        Forget();
        Do("lan send " + kFrame);
        Do("air send " + kFrame);
        EXPECT_EQ(std::pair(History("air", "heard").size(), History("lan", "received").size()), std::pair(count, count))
            << (filter_set_again ? "with the packet filter set again" : "");
      }
    };

    for (const auto& test : kCases) {
      std::string statuses;
      for (const EncryptionStatus status : test.set) statuses += fmt::format(" {}", static_cast<uint32_t>(status));
      SCOPED_TRACE(
          fmt::format("WepStatus {}, encryption{}", test.wep_status, statuses.empty() ? " not set" : statuses));
      start(test.wep_status);
      for (const EncryptionStatus status : test.set) set(status);
      Join(test.ssid);
      if (!test.set.empty() && test.set.back() == kTkipEnabled) add_pairwise_key();
      expect_frames(test.frames);
    }

    // A pairwise key on a WEP network makes a WPA status of it, with the card's WEP still on.
    start(1);
    set(kWepEnabled);
    Join("Shop");
    add_pairwise_key();
    ASSERT_EQ(Query(OID_802_11_ENCRYPTION_STATUS), static_cast<int32_t>(kTkipEnabled));
    set(kDisabled);
    Join("Office");
    expect_frames(1);
  });
}

// The keyword is written in the constructor, before Run boots the unit, so a test that wants
// another mode can still overwrite it at its start.
class PowerSave : public Traffic {
 protected:
  PowerSave() { Keyword(u"PowerMode", 1); }

  // The first payload byte of each power save command, in order: "3000010001" gives 0x30, which is
  // 48. In these tests 48 enters power save and 52 confirms that the card may sleep.
  std::vector<int> Actions() const {
    std::vector<int> actions;
    for (const std::string& command : Commands("33 [14]"))
      actions.push_back(std::stoi(command.substr(0, 2), nullptr, 16));
    return actions;
  }
  // This forgets the history and lets the whole time pass, so calls in a row look at windows that
  // follow each other.
  bool SavesPowerWithin(os::Duration time) {
    Forget();
    os::Sleep(time);
    return std::ranges::count(Actions(), 48) != 0;
  }
};

TEST_F(PowerSave, SleepsAfterTheHoldAndWakesForAFrame) {
  RunJoined([&] {
    // With the card's own cycle off, the test raises the sleep and wake events itself. The hold
    // after the join must end between 10.199 and 10.201 seconds.
    Sim("wlan cycle off");
    os::Sleep(10'199ms);
    EXPECT_THAT(Actions(), IsEmpty());
    os::Sleep(2ms);
    EXPECT_THAT(Commands("33"), ElementsAre("[14] 3000010001"));
    Do("wlan event 11");
    AwaitCard();
    EXPECT_THAT(Actions(), ElementsAre(48, 52));

    // The card sleeps, so the frame is held without an outcome. After the wake event the driver
    // must first leave power save and only then download it.
    Do("lan send " + kFrame);
    EXPECT_THAT(Outcomes(), IsEmpty());
    Forget();
    Do("wlan event 10");
    AwaitCard();
    EXPECT_THAT(History("wlan"), ElementsAre(StartsWith("command 33 [14] 31"), StartsWith("frame [84]")));
    EXPECT_EQ(Query(OID_802_11_POWER_MODE), 0);

    Sim("wlan cycle on");
    // The hold after a frame is much shorter than the one after the join: nothing for 1099 ms,
    // then the command within the next 310 ms.
    EXPECT_FALSE(SavesPowerWithin(1099ms));
    EXPECT_TRUE(SavesPowerWithin(310ms));
  });
}

TEST_F(PowerSave, KeepsWorkingThroughTheCardsCycle) {
  RunJoined([&] {
    os::Sleep(11s);
    for (int round = 0; round < 12; ++round) {
      // The pause grows by 37 ms each round, from 1300 to 1707 ms, so that the frames meet the
      // card's cycle at different points. Rounds also alternate between the two ways of sending.
      os::Sleep(1300ms + round * 37ms);
      Do((round % 2 ? "lan send " : "lan send-singly ") + kFrame);
      EXPECT_EQ(Query(OID_802_11_RTS_THRESHOLD), 2339);
    }
    ScanAll();
    os::Sleep(200ms);
    // ScanAll has already waited 1500 ms, so power save must stay off until at least 4.7 seconds
    // after the scan was asked for, and be back by 5.7.
    EXPECT_FALSE(SavesPowerWithin(3s)) << "the scan's hold";
    EXPECT_TRUE(SavesPowerWithin(1s));
    EXPECT_EQ(Query(OID_GEN_XMIT_OK), 12);

    // At -77 the driver stays out of power save, and it goes back to it once the level is -60
    // again.
    Sim("air level Office -77");
    os::Sleep(5s);
    EXPECT_FALSE(SavesPowerWithin(5s));
    Sim("air level Office -60");
    EXPECT_TRUE(SavesPowerWithin(3s));
    Do("air remove Office");
    os::Sleep(40s);
    // This is the unit's whole log since the boot, not just what came after the last Forget.
    EXPECT_THAT(unit_.Log(), Not(AnyOf(HasSubstr("Hang"), HasSubstr("TIMEOUT"))));
  });
}

// Power save's commands bypass the queue, yet the card takes only one command at a time.
TEST_F(PowerSave, WaitsForTheCardToAnswerTheQueuesCommand) {
  Run([&] {
    const os::Region ports = *os::Region::MapPorts(0x400, 72);
    // The query blocks until the card has answered, so it needs a thread of its own while the test
    // raises the event.
    const os::Thread asker = *os::Thread::Start("asker", [&] { EXPECT_EQ(Query(OID_802_11_RTS_THRESHOLD), 2339); });
    // Settling takes a microsecond and a command a millisecond, so the card is still busy here.
    // The assertion below makes sure of it, since an event that came later would not test the
    // wait.
    Settle();
    ASSERT_EQ(ports.Read(os::Register16{32}) & 1 << 2, 0) << "the card is at work on the query";
    // Not saving power before it joins, the driver answers the card's wake with the command to leave power save.
    Do("wlan event 10");
    EXPECT_TRUE(asker.Join(1s));
    AwaitCard();
    EXPECT_THAT(Commands(), ElementsAre("22 [142] 000005", StartsWith("33 [14] 31")));
    EXPECT_EQ(Query(OID_802_11_RTS_THRESHOLD), 2339) << "the queue goes on";
  });
}

// The card does not answer the sleep confirmation, and it may wake, and even ask to sleep again, before it is ready
// for the next command.
TEST_F(PowerSave, LeavesPowerSaveForAFrameOnceTheCardIsDoneWithTheSleepConfirmation) {
  RunJoined([&] {
    const os::Region ports = *os::Region::MapPorts(0x400, 72);
    Sim("wlan cycle off");
    os::Sleep(10'201ms);
    AwaitCard();
    Do("wlan event 11");
    Do("lan send " + kFrame);
    ASSERT_THAT(Actions(), ElementsAre(48, 52));
    Forget();
    Do("wlan event 10");
    ASSERT_EQ(ports.Read(os::Register16{32}) & 1 << 2, 0) << "the card is at work on the confirmation";
    // The second request to sleep arrives before the driver could send its command to leave. It
    // must not cost the waiting frame its turn.
    Do("wlan event 11");
    AwaitCard();
    EXPECT_THAT(History("wlan"), ElementsAre(StartsWith("command 33 [14] 31"), StartsWith("frame [84]")));
    EXPECT_THAT(Outcomes(), ElementsAre("1: success"));
  });
}

TEST_F(PowerSave, StaysAwakeForHeavyTraffic) {
  Keyword(u"EnablePowerPacketCounterTimer", 1);
  Keyword(u"QM047PsStartTime", 0);
  Keyword(u"QM047PacketPsStartTime", 0);
  RunJoined([&] {
    // Ten frames do not keep the card awake and eleven do: in the 700 ms that begin 1.2 seconds
    // after the frames, only the ten are followed by a power save command. The next 1.1 seconds
    // must show one in both cases.
    for (const int frames : {10, 11}) {
      for (int i = 0; i < frames; ++i) Do("air send " + kFrame);
      os::Sleep(1200ms);
      EXPECT_EQ(SavesPowerWithin(700ms), frames == 10);
      EXPECT_TRUE(SavesPowerWithin(1100ms));
    }
  });
}

TEST_F(PowerSave, FollowsTheDisplayWhenToldTo) {
  // This replaces the 1 from the constructor, so only the display's state can bring power save
  // about.
  Keyword(u"PowerMode", 0);
  Keyword(u"QM047PowerMode", 1);
  RunJoined([&] {
    EXPECT_FALSE(SavesPowerWithin(15s));
    HwBridge_SetDisplayPowerState(0);
    EXPECT_TRUE(SavesPowerWithin(1s));
  });
}

TEST_F(PowerSave, WakesOrResetsACardThatFallsOutOfItsCycle) {
  RunJoined([&] {
    Sim("wlan cycle off");
    os::Sleep(10'300ms);
    // The card is told that it may sleep and then never wakes by itself, as its cycle is off. The
    // driver has to notice within 3.1 seconds and send commands of its own.
    Do("wlan event 11");
    Forget();
    os::Sleep(3100ms);
    EXPECT_THAT(Codes(), StartsWith("33 88 6"));

    os::Sleep(5s);
    // Now the card leaves command 33 unanswered as well, so waking it cannot work and the log must
    // end in a reset.
    Sim("wlan mute 33");
    os::Sleep(80s);
    EXPECT_THAT(Log(), ContainsRegex("Hang AWAKE 2-Cnt Over,W.*QM047DrvReset,W"));
  });
}

}  // namespace
}  // namespace wlan_test

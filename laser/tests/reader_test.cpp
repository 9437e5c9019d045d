// The reader through ScanHal, as applications use it.
#include "laser/tests/support.h"
#include "platform/kernel/thread.h"
#include "platform/posix/unit.h"
#include "platform/registry/registry.h"
#include "platform/testing/faults.h"
#include "platform/ui/ui.h"
#include "scanhal.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

using Reader = LaserTest;
using SettingsFile = LaserTest;
using Models = LaserTest;

// Takes one waiting read through OBRGets and pairs its symbology code with the bytes cut to the
// reported length. With nothing waiting the call still returns 0, and the pair is -1 and an empty
// string.
std::pair<int32_t, std::string> NextRead() {
  std::array<uint8_t, OBR_DATA_SIZE> data{};
  int32_t code = 0;
  int32_t length = -1;
  EXPECT_EQ(OBRGets(data.data(), &code, &length), 0);
  return {code, {data.begin(), data.begin() + length}};
}

// Flattens a symbology's options into six numbers: enabled, shortest length, longest length, then
// three option bytes. The symbology getters share one signature, so decltype of the Code 39 one
// fits them all here. Widening the bytes to int makes a failed match print numbers instead of
// characters.
std::array<int, 6> OptionsOf(decltype(OBRGetCode39Option) getter) {
  int32_t enabled = 0;
  std::array<uint8_t, 5> b{};
  EXPECT_EQ(getter(&enabled, &b[0], &b[1], &b[2], &b[3], &b[4]), 0);
  return {enabled, b[0], b[1], b[2], b[3], b[4]};
}

// Value is deduced from the getter's pointer type, so one helper serves getters of different
// widths.
template <typename Value>
int32_t ValueOf(int32_t (*getter)(Value*)) {
  Value value{};
  EXPECT_EQ(getter(&value), 0);
  return value;
}

// The tests call this before Run, so that the program started there finds the name in place. A
// failed ASSERT leaves this helper but not the test that called it.
void SetModel(std::u16string_view name) { ASSERT_TRUE(os::WriteString(os::LocalMachine(u"Platform"), u"Name", name)); }

TEST_F(Reader, ASessionLendsTheDriverItsOptionsAndGivesTheSavedOnesBack) {
  unit_.Run([&] {
    // Taking the requests also empties the record, so the next take shows what OBROpen alone sent.
    EXPECT_EQ(TakeRequests(), "5,19");
    EXPECT_EQ(OBRStartScanning(0), OBR_NO_SESSION);
    // The top bit of this mask does not reach the driver: 0x80000001 arrives as READCODE=0x1.
    ASSERT_EQ(OBROpen(0, 0x80000001), 0);
    // These are three requests: 4, which carries the options up to OUTBUFF=0, then 18, then 0.
    EXPECT_EQ(TakeRequests(), "4 READCODE=0x1 KEY=0x3 OUTBUFF=0,18,0");
    // The first two numbers are the lengths, 2 to 52, the same limits that the settings file gives
    // as CODE39_MIN and CODE39_MAX.
    EXPECT_EQ(unit_.Sim("laser limits code39"), "2 52 0 1 0");
    // While the session is open, a second open and changes to the saved options are refused. The
    // output is the exception: OBRSetBuffType is accepted and sends the driver request 4 at once.
    EXPECT_EQ(OBROpen(0, 0), OBR_SESSION_OPEN);
    EXPECT_EQ(OBRSetBuzzer(0), OBR_SESSION_OPEN);
    EXPECT_EQ(OBRSetDefaultSymbologyEx(), OBR_SESSION_OPEN);
    EXPECT_EQ(OBRSetBuffType(3), 0);
    EXPECT_EQ(TakeRequests(), "4 READCODE=0x1 KEY=0x3 OUTBUFF=3");
    EXPECT_EQ(OBRClose(), 0);
    // The close hands back the saved mask 0x1ffff and output 0, not the 0x1 and 3 that the session
    // used. The requests 18, 14, 9 and 1 follow.
    EXPECT_EQ(TakeRequests(), "4 READCODE=0x1ffff KEY=0x3 OUTBUFF=0,18,14,9,1");
  });
}

TEST_F(Reader, BelongsToOneProgramUntilThatClosesOrDies) {
  // The holder sleeps without closing its session, so that only its death can release the driver.
  test::Process holder = unit_.Start([] {
    EXPECT_EQ(OBROpen(0, 0), 0);
    os::Sleep(os::kForever);
  });
  unit_.Settle();
  // A session held by another program shows as OBR_DRIVER_ERROR. OBR_SESSION_OPEN is the answer to
  // a second open within the same program.
  unit_.Run([] { EXPECT_EQ(OBROpen(0, 0), OBR_DRIVER_ERROR); });
  holder.Kill();
  unit_.Run([] { EXPECT_EQ(OBROpen(0, 0), 0); });
}

TEST_F(Reader, AFailedOpenFreesTheDriverAndAFailedCloseKeepsIt) {
  unit_.Run([&] {
    // These are the three requests that OBROpen makes, in their order, so the open is broken off
    // at each of its steps.
    for (const std::string code : {"4", "18", "0"}) {
      unit_.Sim("laser fail " + code);
      EXPECT_EQ(OBROpen(0, 0), OBR_DRIVER_ERROR) << code;
    }
    // This succeeds only if each of the failed opens gave the driver back and no fault is left
    // over from the loop.
    ASSERT_EQ(OBROpen(0, 0), 0);
    // These are the five requests of OBRClose. The session outlives each failure, so the same
    // session can be closed again in the next round and at last after the loop.
    for (const std::string code : {"4", "18", "14", "9", "1"}) {
      unit_.Sim("laser fail " + code);
      EXPECT_EQ(OBRClose(), OBR_DRIVER_ERROR) << code;
      EXPECT_EQ(OBRStopScanning(), 0);
    }
    EXPECT_EQ(OBRClose(), 0);
  });
}

TEST_F(Reader, ReadsThatWaitAtTheCloseAreServedAfterIt) {
  unit_.Run([&] {
    ASSERT_EQ(OBROpen(0, 0), 0);
    // The three that stay lie across the end of the driver's ring.
    for (int i = 0; i < 8; ++i) {
      unit_.Sim("laser scan itf 1234");
      EXPECT_EQ(NextRead(), std::pair(int32_t{OBR_ITF}, std::string("1234")));
    }
    // Together these are 5 + 3 + 4 = 12 bytes in 3 reads, the pair that OBRGetStatus must report
    // after the close.
    for (const std::string text : {"ABC12", "XYZ", "PQRS"}) unit_.Sim("laser scan code39 " + text);
    ASSERT_EQ(OBRClose(), 0);

    int32_t bytes = 0, reads = 0, code = 0;
    EXPECT_EQ(OBRGetStatus(&bytes, &reads), 0);
    EXPECT_EQ(std::pair(bytes, reads), std::pair(12, 3));
    // OBRGetc runs on from one read into the next: the first five calls empty ABC12 and the sixth
    // takes the X of XYZ.
    for (const char expected : std::string("ABC12X")) EXPECT_EQ(OBRGetc(&code), expected);
    EXPECT_EQ(code, OBR_CD39);
    // OBRGets returns the whole read, although OBRGetc has already taken its X.
    EXPECT_EQ(NextRead().second, "XYZ");
    EXPECT_EQ(OBRGetc(&code), 'P');
    // One character of PQRS has been taken by now. Clearing drops the rest of that read too, so
    // nothing is left for NextRead.
    EXPECT_EQ(OBRClearBuff(), 0);
    EXPECT_EQ(NextRead(), std::pair(-1, std::string()));
  });
}

TEST_F(Reader, TheOptionsDecideWhatIsReadAndWhereItGoes) {
  struct Listener : ui::Window {
    // Keeps the number of the latest message, which the wait further down compares with 0x500.
    int32_t OnMessage(const ui::Message& message) override { return heard = message.number; }
    uint32_t heard = 0;
  };
  unit_.Run([&] {
    Listener listener;
    ASSERT_TRUE(listener.Create({.style = ui::kHidden}));
    EXPECT_EQ(OBRSetScanningCode(OBR_CD39), 0);
    // Accepts 3 to 5 characters, so AB with 2 and ABCDEF with 6 are refused below, while ABC fits.
    EXPECT_EQ(OBRSetCode39Option(OBR_KEEP, 3, 5, 0, 0, 1), 0);
    EXPECT_EQ(OBRSetSuffixChar(OBR_SUFFIX_TAB), 0);
    EXPECT_EQ(OBRSetScanningNotification(1, 0x500), 0);
    // The notification goes to the window given here. A mask of 0 leaves the choice made with
    // OBRSetScanningCode in force, which is why the ITF label is refused.
    ASSERT_EQ(OBROpen(listener.Value(), 0), 0);
    // The last label has a valid symbology and length, so it is the grip at its end that gets it
    // refused.
    for (const std::string refused : {"itf 1234", "code39 AB", "code39 ABCDEF", "code39 ABC grip"}) {
      EXPECT_THAT(unit_.Sim("laser scan " + refused), StartsWith("not read"));
    }
    EXPECT_EQ(OBRStartScanning(0), 0);
    // The label that was refused with grip is read with none once OBRStartScanning has been
    // called.
    EXPECT_EQ(unit_.Sim("laser scan code39 ABC none"), "read");
    // The notification arrives as a window message, so messages must be dispatched until the
    // listener has it.
    EXPECT_TRUE(ui::DispatchUntil([&] { return listener.heard == 0x500; }));
    EXPECT_EQ(NextRead().second, "ABC\t");

    // The output can be changed within the session. The next label goes to the clipboard with its
    // suffix, and the read buffer stays empty.
    EXPECT_EQ(OBRSetBuffType(OBR_TO_CLIPBOARD), 0);
    unit_.Sim("laser scan code39 DEF");
    EXPECT_EQ(ui::ClipboardText(), u"DEF\t");
    EXPECT_EQ(NextRead().first, OBR_NONE);
  });
}

TEST_F(Reader, SettersCorrectWhatIsNotValid) {
  unit_.Run([] {
    // Lengths outside the symbology's range are replaced without an error: 4 and 65 come back as
    // 15 and 17.
    EXPECT_EQ(OBRSetIATAOption(1, 4, 65, 2), 0);
    EXPECT_THAT(OptionsOf(OBRGetIATAOption), ElementsAre(1, 15, 17, 0, 2, 1));
    EXPECT_EQ(OBRSetWPCOptionEx(1, 1, 99, 14, 0, 0), 0);
    EXPECT_THAT(OptionsOf(OBRGetWPCOption), ElementsAre(1, 8, 13, 14, 0, 1));
    // With 0 as the first argument MSI is switched off, and the lengths 5 and 6 do not show: the
    // getter reports 1 and 57.
    EXPECT_EQ(OBRSetMSIOption(0, 5, 6, 0, 0), 0);
    EXPECT_THAT(OptionsOf(OBRGetMSIOption), ElementsAre(0, 1, 57, 0, 1, 1));
    // Not everything is corrected. A first argument of 3 is refused, and so is a shortest length
    // of 1 while other symbologies are in the mask. The length read afterwards is still 2, so
    // neither call changed it.
    EXPECT_EQ(OBRSetCode39Option(3, 4, 20, 0, 0, 1), -2);
    EXPECT_EQ(OBRSetCode39Option(1, 1, 52, 0, 0, 1), -2);
    EXPECT_EQ(OptionsOf(OBRGetCode39Option)[1], 2);
    // With Code 39 alone in the mask, the call refused above is accepted.
    EXPECT_EQ(OBRSetScanningCode(1), 0);
    EXPECT_EQ(OBRSetCode39Option(1, 1, 52, 0, 0, 1), 0);

    struct Case {
      int32_t (*setter)(int32_t);
      int32_t value, result;
    };
    // A refused value returns -2 from some setters and -3 from others, so the table states the
    // exact result for each.
    for (const Case& c : {Case{OBRSetSwingAngle, 5, -2},
                          {OBRSetScanningType, 2, -3},
                          {OBRSetScanningKey, 0x20, -3},
                          {OBRSetCheckCounter, 0, -2},
                          {OBRSetGainControl, 0x80, 0},
                          {OBRSetGainControl, 4, -2},
                          {OBRSetBarWidthAdjustment, 8, 0},
                          {OBRSetBarWidthAdjustment, -1, -2},
                          {OBRSetLED, 0x101, 0}}) {
      EXPECT_EQ(c.setter(c.value), c.result) << c.value;
    }
    // The 4 that was refused after 0x80 must not have replaced it.
    EXPECT_EQ(ValueOf(OBRGetGainControl), 0x80);

    OBROptionBlock options;
    EXPECT_EQ(OBRGetAllOptions(&options), 0);
    // The range starts at byte 106 and is 84 long, so it ends at byte 189, right before the 0xFF
    // checked next.
    EXPECT_EQ(std::ranges::count(os::BytesOf(options).subspan(106, 84), 0), 84);
    EXPECT_EQ(os::BytesOf(options)[190], 0xFF);

    // Undoes the changes above: the LED goes from 0x101 back to 2, and the mask from Code 39 alone
    // to all codes.
    EXPECT_EQ(OBRSetDefaultSymbologyEx(), 0);
    EXPECT_EQ(ValueOf(OBRGetLED), 2);
    EXPECT_EQ(ValueOf(OBRGetScanningCode), OBR_ALL_CODES);
  });
}

TEST_F(Reader, TheShortestLengthsNeedTheSymbologyAloneInTheMask) {
  struct Case {
    uint32_t readable_codes;
    size_t symbology;
    uint8_t min;
    int32_t result;
  };
  unit_.Run([] {
    OBROptionBlock options;
    ASSERT_EQ(OBRGetAllOptions(&options), 0);
    // Bit n of the mask stands for symbologies[n]: 0x2 goes with index 1 and 0x80 with index 7.
    // Bit 17, the 0x20000, lies just above the default mask 0x1FFFF. It counts as company for
    // symbologies 1 and 7 but not for symbology 0, so 0x20002 is refused and 0x20001 accepted.
    for (const Case& c : {Case{0x2, 1, 1, 0},
                          {0x20002, 1, 1, -2},
                          {0x3, 1, 1, -2},
                          {0x80, 7, 2, 0},
                          {0x80 | 0x1, 7, 2, -2},
                          {0x20080, 7, 2, -2},
                          {0x1, 0, 1, 0},
                          {0x20001, 0, 1, 0},
                          {0x3, 0, 1, -2}}) {
      // Starts from the options read at the beginning, so that a row differs from them in the mask
      // and one length only.
      OBROptionBlock candidate = options;
      candidate.readable_codes = c.readable_codes;
      candidate.symbologies[c.symbology].min = c.min;
      EXPECT_EQ(OBRSetAllOptions(&candidate), c.result) << std::hex << c.readable_codes;
      OBROptionBlock installed;
      ASSERT_EQ(OBRGetAllOptions(&installed), 0);
      // A result of -2 does not mean that nothing happened: the length keeps its former value, but
      // the new mask is installed all the same.
      EXPECT_EQ(installed.symbologies[c.symbology].min, c.result == 0 ? c.min : options.symbologies[c.symbology].min);
      EXPECT_EQ(installed.readable_codes, c.readable_codes);
      // Puts the original options back, since even a refused row has changed the mask.
      ASSERT_EQ(OBRSetAllOptions(&options), 0);
    }
  });
}

TEST_F(Reader, EachWordAccessorReachesItsOwnKey) {
  struct Case {
    int32_t (*setter)(int32_t);
    int32_t (*getter)(int32_t*);
    std::string key;
    // The largest value that the setter takes; one more must give -2.
    int32_t highest;
  };
  const Case kCases[] = {
      {OBRSetCheckCounter, OBRGetCheckCounter, "CMPCNT", 9},
      {OBRSetScanningCounter, OBRGetScanningCounter, "READCNT", 9},
      {OBRSetScanningTimeout, OBRGetScanningTimeout, "SCANTIME", 9},
      {OBRSetFilter, OBRGetFilter, "FILTERMODE", 3},
      {OBRSetFilterOnTimer, OBRGetFilterOnTimer, "FILTERCNT", 8},
      {OBRSetVibrator, OBRGetVibrator, "VIBRATOR", 1},
      {OBRSetSwingAngle, OBRGetSwingAngle, "SWING", 3},
      {OBRSetFocus, OBRGetFocus, "FOCUS", 1},
      {OBRSetDecodeLevel, OBRGetDecodeLevel, "LEVEL", 1},
      {OBRSetBarWidthAdjustment, OBRGetBarWidthAdjustment, "BARWIDTH", 8},
      {OBRSetMarginCheckRatio, OBRGetMarginCheckRatio, "MARGINCHECK", 3},
      {OBRSetDecodeLearningMode, OBRGetDecodeLearningMode, "LEARNING", 1},
  };
  unit_.Run([&] {
    for (const auto& [setter, getter, key, highest] : kCases) {
      SCOPED_TRACE(key);
      // Each row starts from the saved options again, and the setter's value is then written out
      // by OBRSaveConfigFile.
      ASSERT_EQ(OBRSetDefaultSymbology(), 0);
      EXPECT_EQ(setter(highest), 0);
      EXPECT_EQ(setter(highest + 1), -2);
      // Read after the refused call, so this also shows that highest + 1 left the value alone.
      EXPECT_EQ(ValueOf(getter), highest);
      ASSERT_EQ(OBRSaveConfigFile(), 0);
      // The line ends on both sides make this match a whole line, so neither a longer key with the
      // same ending nor a longer number can pass.
      EXPECT_THAT(FileText(), HasSubstr("\n" + key + "=" + std::to_string(highest) + "\r"));
    }
  });
}

TEST_F(Reader, EachSymbologySetterPutsItsArgumentsInTheirPlaces) {
  unit_.Run([] {
    // The arguments differ where they can, so that a swapped pair shows in the getters below. A
    // first argument of 2 leaves a symbology enabled, as the 1 in its result shows, and 0 switches
    // it off.
    EXPECT_THAT((std::array{OBRSetNW7Option(2, 5, 20, 1), OBRSetWPCAddonOption(2, 0), OBRSetWPCOption(2, 0),
                            OBRSetUPCEAddonOption(2, 0, 1), OBRSetUPCEOption(2, 1, 0), OBRSetIDFOption(2, 6, 21, 0, 1),
                            OBRSetITFOption(2, 8, 22, 1, 0), OBRSetCode93Option(2, 9, 23, 0),
                            OBRSetCode128Option(2, 10, 24, 34, 0), OBRSetMSIOption(2, 11, 25, 3, 0),
                            OBRSetRSS14Option(2, 1, 2, 1), OBRSetRSSLimitedOption(0, 1, 2, 1),
                            OBRSetRSSExpandedOption(2, 12, 26), OBRSetRSS14StackedOption(0, 1, 2, 0),
                            OBRSetRSSExpandedStackedOption(2, 13, 27)}),
                testing::Each(0));
    EXPECT_THAT(OptionsOf(OBRGetNW7Option), ElementsAre(1, 5, 20, 1, 0, 0));
    // Setters without length arguments still have lengths to report: 10 to 18 here.
    EXPECT_THAT(OptionsOf(OBRGetWPCAddonOption), ElementsAre(1, 10, 18, 0, 0, 1));
    EXPECT_THAT(OptionsOf(OBRGetWPCOption), ElementsAre(1, 8, 13, 0, 0, 1));
    EXPECT_THAT(OptionsOf(OBRGetUPCEAddonOption), ElementsAre(1, 9, 12, 0, 0, 1));
    EXPECT_THAT(OptionsOf(OBRGetUPCEOption), ElementsAre(1, 7, 7, 0, 1, 0));
    EXPECT_THAT(OptionsOf(OBRGetIDFOption), ElementsAre(1, 6, 21, 0, 0, 1));
    // The setter's last two arguments, 1 and 0, land in the last two places; the place before them
    // stays 0. For Code 128 the 34 goes into that earlier place instead.
    EXPECT_THAT(OptionsOf(OBRGetITFOption), ElementsAre(1, 8, 22, 0, 1, 0));
    EXPECT_THAT(OptionsOf(OBRGetCode93Option), ElementsAre(1, 9, 23, 0, 0, 0));
    EXPECT_THAT(OptionsOf(OBRGetCode128Option), ElementsAre(1, 10, 24, 34, 0, 0));
    EXPECT_THAT(OptionsOf(OBRGetMSIOption), ElementsAre(1, 11, 25, 0, 3, 0));
    // The lengths here are fixed at 14. The arguments 1, 2 and 1 fill the three option places.
    EXPECT_THAT(OptionsOf(OBRGetRSS14Option), ElementsAre(1, 14, 14, 1, 1, 1));
    EXPECT_THAT(OptionsOf(OBRGetRSSLimitedOption), ElementsAre(0, 14, 14, 1, 1, 1));
    EXPECT_THAT(OptionsOf(OBRGetRSSExpandedOption), ElementsAre(1, 12, 26, 0, 1, 1));
    EXPECT_THAT(OptionsOf(OBRGetRSS14StackedOption), ElementsAre(0, 14, 14, 0, 1, 1));
    EXPECT_THAT(OptionsOf(OBRGetRSSExpandedStackedOption), ElementsAre(1, 13, 27, 0, 1, 1));
  });
}

TEST_F(Reader, TheRegistryWidensTheLimits) {
  constexpr auto kKey = os::LocalMachine(u"Drivers\\VANTO\\Laser");
  // CmpChkFlag lets the check counter be 0, which is refused with -2 without it. RSSExpMax moves
  // the longest length to 90, so 91 is the first one refused.
  ASSERT_TRUE(os::WriteDword(kKey, u"CmpChkFlag", 1) && os::WriteDword(kKey, u"RSSExpMax", 90));
  unit_.Run([] {
    EXPECT_EQ(OBRSetCheckCounter(0), 0);
    EXPECT_EQ(OBRSetRSSExpandedStackedOption(1, 1, 90), 0);
    EXPECT_EQ(OBRSetRSSExpandedStackedOption(1, 1, 91), -2);
  });
}

TEST_F(Reader, TheExampleProgramPrintsALabel) {
  test::CommandResult result{};
  // Handheld returns only when the example has ended, so it runs on a thread of its own while this
  // one supplies the label.
  const auto example = os::Thread::Start("example", [&] {
    result = test::Handheld(unit_, {"exec", posix::BuildFolder() + "/examples/read_labels/read_labels"});
  });
  // The label is refused until the example has its session open, so the scan is repeated until one
  // is read.
  EXPECT_TRUE(test::Eventually([&] { return unit_.Sim("laser scan code39 HELLO") == "read"; }));
  // The thread writes result, so it must have ended before result is looked at.
  example->Join();
  EXPECT_EQ(result.output, "symbology 0x1: HELLO\n");
  EXPECT_EQ(result.status, 0) << result.errors;
}

TEST_F(SettingsFile, IsMadeFromTheBuiltInOptions) {
  ASSERT_TRUE(os::WriteString(os::LocalMachine(u"Drivers\\VANTO"), u"SettingFolder", u"Other\\Place"));
  unit_.Run([] {
    // In the newly named folder both saving and loading fail at first. After
    // OBRSetDefaultSymbology the same save succeeds.
    EXPECT_EQ(OBRSaveConfigFile(), OBR_FILE_ERROR);
    EXPECT_EQ(OBRLoadConfigFile(), OBR_FILE_ERROR);
    EXPECT_EQ(OBRSetDefaultSymbology(), 0);
    EXPECT_EQ(OBRSaveConfigFile(), 0);
  });
  const std::string text(os::AsText(*os::ReadFile(u"\\FlashDisk\\Other\\Place\\OBRDRV.ini")));
  EXPECT_THAT(text,
              StartsWith("#MR-4800/KV-300 LaserCore.dll Version 1.03\r\n[Readable Bar Code]\r\nREADCODE=131071\r\n"
                         "\r\n[CODE 39 Option]\r\nCODE39_MIN=2\r\nCODE39_MAX=52\r\n"));
  EXPECT_THAT(text, EndsWith("[Learning Decode Option]\r\nLEARNING=0\r\n"));
  EXPECT_EQ(std::ranges::count(text, '\n'), 179);
  EXPECT_EQ(std::ranges::count(text, '='), 107);
  // One entry means that the save left no temporary file beside the settings.
  EXPECT_EQ(os::ListFolder(u"\\FlashDisk\\Other\\Place")->size(), 1u);
}

TEST_F(SettingsFile, KeepsTheOldFileWhenAnyWriteFails) {
  unit_.Run([] {
    // The three steps put an old file in place, save over it and check the outcome. Whether or not
    // the save succeeds, the file must be complete, either new or old, and the temporary one gone.
    test::ForEachFailingChange([] { PutFile("old"); }, [] { return OBRSaveConfigFile() == 0; },
                               [](bool saved) {
                                 EXPECT_THAT(FileText(), EndsWith(saved ? "LEARNING=0\r\n" : "old"));
                                 EXPECT_FALSE(os::FileExists(u"\\FlashDisk\\System Settings\\OBRDRV.tmp"));
                               });
  });
}

TEST_F(SettingsFile, OfAnOlderVersionIsUnderstood) {
  // Old section and key names, a negative count, a number with 0x, a commented line, a repeated
  // key and a last line without an end, all in one file.
  PutFile(
      "[SCAN Support CODE]\r\nREADMODE=131071\r\n[WPCA Option]\r\nWPCA_OUTFORMAT=1\r\n[Read Counnter Option]\r\n"
      "READCNT=-3\r\n[Scanning Key Option]\r\nKEY=0x10\r\n#KEY=1\r\nKEY=2");
  unit_.Run([] {
    EXPECT_EQ(OBRLoadConfigFile(), 0);
    // Loading leaves the options in use alone: the counter is still 1 until OBRSetDefaultSymbology
    // takes over what was loaded.
    EXPECT_EQ(ValueOf(OBRGetScanningCounter), 1);
    EXPECT_EQ(OBRSetDefaultSymbology(), 0);
    // READCNT=-3 becomes 3. KEY=0x10 becomes 10, not 16, and the later KEY=2 does not replace it.
    // The buzzer and the check counter are not in the file and come out as 0 and 3.
    EXPECT_THAT((std::array{ValueOf(OBRGetScanningCounter), ValueOf(OBRGetScanningKey), ValueOf(OBRGetBuzzer),
                            ValueOf(OBRGetCheckCounter)}),
                ElementsAre(3, 10, 0, 3));
    EXPECT_EQ(OBRSaveConfigFile(), 0);
  });
  // The value read under the old name WPCA_OUTFORMAT is saved under the present one.
  EXPECT_THAT(FileText(), HasSubstr("WPCADDON_OUTFORMAT=1\r\nWPCADDON_CHKD=0\r\n"));
}

TEST_F(SettingsFile, KeepsAllOfTheMaskAndIsNotTakenWithAnEndlessLine) {
  unit_.Run([] {
    EXPECT_EQ(OBRSetScanningCode(-1), 0);
    EXPECT_EQ(OBRSaveConfigFile(), 0);
    EXPECT_EQ(OBRLoadConfigFile(), 0);
    // 1024 characters without a line end must make the load fail instead of running on.
    PutFile(std::string(1024, 'x'));
    EXPECT_EQ(OBRLoadConfigFile(), -2);
    EXPECT_EQ(OBRSetDefaultSymbology(), 0);
    // The failed load has not touched the options loaded before it, so the mask with every bit set
    // comes back.
    EXPECT_EQ(ValueOf(OBRGetScanningCode), -1);
  });
}

TEST_F(Models, LackDifferentFunctions) {
  struct Case {
    std::u16string_view name;
    int32_t set_led, next_character, factory_settings;
  };
  // The results are for OBRSetLED, OBRGetc and OBRSetDefaultSymbologyEx; -6 marks a function that
  // the model lacks. A name that starts with QL489 gets that model's results even though QM047
  // follows in it.
  for (const Case& c : {Case{u"QM047", 0, 0, 0},
                        {u"QM063", 0, 0, -6},
                        {u"QL463", 0, -6, 0},
                        {u"QL489", -6, -6, -6},
                        {u"QL489 QM047", -6, -6, -6},
                        {u"QL458", -6, -6, -6},
                        {u"other", -6, -6, -6}}) {
    SCOPED_TRACE(os::ToUtf8(c.name));
    SetModel(c.name);
    // Each model gets a program of its own, started after its name has been set.
    unit_.Run([&] {
      int32_t code = 0;
      EXPECT_EQ(OBRSetLED(1), c.set_led);
      EXPECT_EQ(OBRGetc(&code), c.next_character);
      EXPECT_EQ(OBRSetDefaultSymbologyEx(), c.factory_settings);
      EXPECT_EQ(OBRGetScannerInfo(&code), -6);
    });
  }
}

TEST_F(Models, OfOldGetTheirOwnNamesAndLayout) {
  SetModel(u"QL458");
  unit_.Put(test::TestFile("ScanLegacy.dll"), u"\\Windows\\ScanLegacy.dll");
  unit_.Run([] {
    OBROptionBlock options;
    // Filling every byte with 7 shows later which fields went to the old library and came back,
    // and which did not.
    std::ranges::fill(os::MutableBytesOf(options), 7);
    EXPECT_EQ(OBRSetAllOptions(&options), 0);
    // 0x1000 is bit 12, the first above the twelve that the option block of these models reports.
    // Alone it is refused, but as part of 0x1FFFF it passes.
    EXPECT_EQ(OBRSetScanningCode(0x1000), -3);
    EXPECT_EQ(OBRSetScanningCode(0x1FFFF), 0);
    EXPECT_EQ(ValueOf(OBRGetScanningCode), 0x1FFFF);
    EXPECT_EQ(OBRSetBuffType(4), -3);
    EXPECT_EQ(OBRSetBuffType(3), 0);

    EXPECT_EQ(OBRGetAllOptions(&options), 0);
    EXPECT_EQ(options.readable_codes, 0xFFFu);
    // Symbology 11 is the last of the twelve that are carried over, so its 7 returns while
    // symbology 12 reads 0. The output is the 3 from OBRSetBuffType, the driver word still holds
    // its four bytes of 7, and the vibrator reads 0.
    EXPECT_THAT((std::array<int, 5>{options.symbologies[11].max, options.symbologies[12].max, options.output,
                                    options.driver_word, options.vibrator}),
                ElementsAre(7, 0, 3, 0x07070707, 0));
  });
}

}  // namespace

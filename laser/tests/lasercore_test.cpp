// What only LaserCore's own callers reach.
#include "lasercore.h"

#include "laser/tests/support.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using LaserCore = LaserTest;

// Nothing calls OBROpen here, so the answers sort the requests into three groups: those that fail
// with a driver error, those that ask for a session, and those that work without one.
TEST_F(LaserCore, DirectRequestsDifferInWhatTheyDoWithoutASession) {
  unit_.Run([] {
    std::array<uint8_t, OBR_CALIBRATION_SIZE> data{};
    int32_t word = 0;
    EXPECT_THAT((std::array{OBRSaveCalibration(), OBRGetCalibration(data.data()), OBRLaserOn(), OBRLaserOff(),
                            OBRScanTest(0, &word)}),
                testing::Each(OBR_DRIVER_ERROR));
    EXPECT_THAT((std::array{OBRSetReadTwiceMode(1), OBRGetMarginCheckControl(data.data()), OBRGetCustomise(&word, 4)}),
                testing::Each(OBR_NO_SESSION));
    // Braced initialisers run from left to right, so the mode is set to 6 before it is read back.
    EXPECT_THAT((std::array{OBRIntLogRequest(), OBRSetScanTestMode(6), OBRGetScanTestMode(&word)}),
                ElementsAre(0, 0, 0));
    EXPECT_EQ(word, 6);
  });
}

TEST_F(LaserCore, DirectRequestsReachTheDriverInItsOwnSizes) {
  unit_.Run([] {
    const std::array<uint8_t, 32> record{1, 2, 3};
    // Set before OBROpen, as customise records are refused while a session is open. The block read
    // back holds this one at place 5, where byte 2 is the 3 of {1, 2, 3}.
    EXPECT_EQ(OBRSetUPCECustomise(record.data()), 0);
    ASSERT_EQ(OBROpen(0, 0), 0);
    OBRCustomiseBlock customise{};
    EXPECT_EQ(OBRGetCustomise(&customise, sizeof customise), 0);
    EXPECT_EQ(customise.records[5][2], 3);

    std::array<int32_t, 5> swing{};
    EXPECT_EQ(OBRSetSwingParameter(1, 2, 3, 4, 5), 0);
    EXPECT_EQ(OBRGetSwingParameter(&swing[0], &swing[1], &swing[2], &swing[3], &swing[4]), 0);
    EXPECT_THAT(swing, ElementsAre(1, 2, 3, 4, 5));

    os::Buffer bytes(4 + 2 * OBR_TEST_SCAN_SIZE);
    // The order counts here too: the calibration is fetched into the buffer first, so the 9 read
    // back afterwards is what byte 1 holds.
    EXPECT_THAT((std::array{OBRSaveCalibration(), OBRGetCalibration(bytes.data()), OBRSetMarginCheckControl(9),
                            OBRGetMarginCheckControl(&bytes[1]), OBRLaserOn()}),
                testing::Each(0));
    EXPECT_EQ(bytes[1], 9);
    EXPECT_EQ(OBRScanTest(2, bytes.data()), 0);
    EXPECT_EQ(OBRScanTest(-1, bytes.data()), -2);
    EXPECT_EQ(OBRScanTest(2'000'000, bytes.data()), -2);

    int16_t length = -1;
    // An end 4100 bytes past the start is refused, and so is an end before the start; 4099 is
    // accepted. Length begins at -1, so the 0 shows that the call wrote it.
    EXPECT_EQ(OBRDecode(&bytes[0], &bytes[4100], bytes.data(), &length), -2);
    EXPECT_EQ(OBRDecode(&bytes[4], &bytes[0], bytes.data(), &length), -2);
    EXPECT_EQ(OBRDecode(&bytes[0], &bytes[4099], bytes.data(), &length), 1);
    EXPECT_EQ(length, 0);
  });
}

TEST_F(LaserCore, EachCustomiseRecordReachesItsPlaceInTheDriver) {
  struct Case {
    int32_t (*setter)(const uint8_t*);
    int32_t (*getter)(uint8_t*);
    uint8_t place;
  };
  // No case has place 4, so the places jump from 3 to 5.
  const Case kCases[] = {
      {OBRSetCode39Customise, OBRGetCode39Customise, 0},
      {OBRSetNW7Customise, OBRGetNW7Customise, 1},
      {OBRSetAddonCustomise, OBRGetAddonCustomise, 2},
      {OBRSetWPCCustomise, OBRGetWPCCustomise, 3},
      {OBRSetUPCECustomise, OBRGetUPCECustomise, 5},
      {OBRSetIDFCustomise, OBRGetIDFCustomise, 6},
      {OBRSetITFCustomise, OBRGetITFCustomise, 7},
      {OBRSetCode93Customise, OBRGetCode93Customise, 8},
      {OBRSetCode128Customise, OBRGetCode128Customise, 9},
      {OBRSetMSICustomise, OBRGetMSICustomise, 10},
      {OBRSetIATACustomise, OBRGetIATACustomise, 11},
      {OBRSetRSS14Customise, OBRGetRSS14Customise, 12},
      {OBRSetRSSLimitedCustomise, OBRGetRSSLimitedCustomise, 13},
      {OBRSetRSSExpandedCustomise, OBRGetRSSExpandedCustomise, 14},
  };
  unit_.Run([&] {
    std::array<uint8_t, OBR_CUSTOMISE_RECORD_SIZE> record{};
    for (const Case& c : kCases) {
      // Each record is filled with its place plus one, so no two are alike and place 0 can be told
      // from a zeroed block.
      record.fill(c.place + 1);
      EXPECT_EQ(c.setter(record.data()), 0);
    }
    ASSERT_EQ(OBROpen(0, 0), 0);
    OBRCustomiseBlock in_driver{};
    ASSERT_EQ(OBRGetCustomise(&in_driver, sizeof in_driver), 0);
    for (const Case& c : kCases) {
      // The record still holds the previous case's bytes: at place 1 it is full of 1s. Had the
      // refused setter kept them, the getter would not return 2s.
      EXPECT_EQ(c.setter(record.data()), OBR_SESSION_OPEN);
      EXPECT_EQ(c.getter(record.data()), 0);
      EXPECT_THAT(record, testing::Each(c.place + 1));
      EXPECT_THAT(in_driver.records[c.place], testing::Each(c.place + 1));
    }
  });
}

TEST_F(LaserCore, AnImageWithoutCustomiseBlockLeavesThoseKeysAsTheyLastWere) {
  PutFile("[Decode Customise Option]\r\nBARWIDTH=5\r\n[Gain Option]\r\nGAIN=2\r\n");
  unit_.Run([] {
    OBROptionBlock options;
    ASSERT_EQ(OBRGetAllOptions(&options), 0);
    EXPECT_EQ(OBRConfigFileToSettingData(&options, sizeof options - 1), -2);
    EXPECT_EQ(OBRSettingDataToConfigFile(&options, sizeof options - 1), -2);
    EXPECT_EQ(OBRConfigFileToSettingData(&options, sizeof options), 0);
    // Gain 2 comes from the file, while the buzzer has no key there and reads 1.
    EXPECT_EQ(std::pair(options.gain, options.buzzer), std::pair(uint8_t{2}, uint8_t{1}));
    EXPECT_EQ(OBRTableToConfigFile(&options), 0);
    EXPECT_THAT(FileText(), HasSubstr("BARWIDTH=5\r\n"));

    // With the file gone the load must fail and leave gain at the 2 read earlier.
    ASSERT_TRUE(os::DeleteFile(kFile));
    EXPECT_EQ(OBRConfigFileToTable(&options), OBR_FILE_ERROR);
    EXPECT_EQ(options.gain, 2);
  });
}

}  // namespace

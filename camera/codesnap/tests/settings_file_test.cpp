#include "camera/codesnap/settings_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace codesnap {
namespace {

using testing::FieldsAre;

constexpr Capabilities kEverything{0xE0};

Settings Parse(std::string_view text) { return ParseSettings(text, {}, kEverything); }

TEST(SettingsFile, IsWrittenLineByLineAndReadBack) {
  const Settings settings{.symbologies = {{{1, 5, 5}, {0, 2, 1500}, {1, 1, 2750}}},
                          .led = 2,
                          .buzzer = 0,
                          .vibrator = 1,
                          .deliberation = 4};
  const std::string text = FormatSettings(settings);
  EXPECT_EQ(text,
            "[QR Code]\r\nEnable=1\r\nMin=5\r\nMax=5\r\n[DataMatrix]\r\nEnable=0\r\nMin=2\r\nMax=1500\r\n"
            "[PDF417]\r\nEnable=1\r\nMin=1\r\nMax=2750\r\n[Indicator]\r\nLED=2\r\nBuzzer=0\r\nVibrator=1\r\n"
            "[Decode Deliberation]\r\nDecode Deliberation=4\r\n");
  EXPECT_EQ(Parse(text), settings);
  EXPECT_THAT(ParseSettings(text, {}, Capabilities{0x60}).symbologies[kQrCode], FieldsAre(0, 1, 500));
}

TEST(SettingsFile, AlwaysGivesLimitsThatCanBeMet) {
  struct Case {
    const char* lines;
    int minimum, maximum;
  };
  const Case cases[] = {
      {"Min=10\nMax=10", 10, 10},          {"Min=11\nMax=10", 1, 500},
      {"Min=3000\nMax=4000", 1, 500},      {"Min=300\nMax=4000", 300, 500},
      {"Min=0\nMax=3750", 1, 3750},        {"Min=4000\nMax=4000", 1, 500},
      {"m-i-n = 2X9\nMAX=1,000", 2, 1000}, {"Min=7", 1, 500},
      {"Min=65538\nMax=9", 2, 9},
  };
  for (const Case& limits : cases) {
    EXPECT_THAT(Parse(std::string("junk [ qr-code ]\r\nEnable=7\r\n") + limits.lines).symbologies[kQrCode],
                FieldsAre(1, limits.minimum, limits.maximum))
        << limits.lines;
  }
}

TEST(SettingsFile, ReadsWhatIsMissingAsZeroAndWhatIsTooLargeAsTheDefault) {
  EXPECT_THAT(Parse("[Indicators]\nLED=2\n[" + std::string(2000, 'A')), FieldsAre(testing::_, 0, 0, 0, 0));
  EXPECT_THAT(Parse("[Indicator]\nLED=7\nBuzzer=9\nMax=1\nVibrator=1\n[Decode Deliberation]\nDecode Deliberation=9"),
              FieldsAre(testing::_, 1, 1, 0, 2));
}

}  // namespace
}  // namespace codesnap

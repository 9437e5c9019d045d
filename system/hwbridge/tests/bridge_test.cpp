// The loudspeaker sounds, the registry tables and the EEPROM areas.
#include "hwbridge.h"
#include "platform/files/file.h"
#include "platform/kernel/event.h"
#include "platform/testing/faults.h"
#include "system/hwbridge/eeprom_areas.h"
#include "system/hwbridge/registry_table.h"
#include "system/hwbridge/resampler.h"
#include "system/tests/support.h"

namespace system_test {
namespace {

using namespace hwbridge;
using os::ValueType;

constexpr auto kWaveKey = os::LocalMachine(u"Drivers\\BuiltIn\\WaveDev\\Data");
constexpr char16_t kSound[] = u"\\sound.wav";

struct Wave {
  uint16_t encoding = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 8;
  os::Buffer samples = {128, 192, 192, 0};

  os::Buffer File() const {
    os::ByteWriter file;
    file.Append(os::TextBytes("RIFF")).U32(0).Append(os::TextBytes("WAVE"));
    file.Append(os::TextBytes("LIST")).U32(4).Append(os::TextBytes("data"));
    file.Append(os::TextBytes("fmt ")).U32(18).U16(encoding).U16(channels).U32(rate).Zeros(6).U16(bits).U16(0);
    return file.Append(os::TextBytes("data")).U32(samples.size()).Append(samples).Take();
  }
};

class Speaker : public testing::Test {
 protected:
  Speaker() { unit_.BootQuietly(); }

  void Play(const Wave& wave, uint32_t volume) {
    ASSERT_TRUE(os::WriteFile(kSound, wave.File()));
    unit_.RunSkippingWaits([&] {
      ForceSpeakerSound* sound = HwBridge_RegisterAudioForceSpeaker(kSound);
      EXPECT_EQ(HwBridge_PlayAudioForceSpeaker(sound, volume, 9), 1);
      HwBridge_UnregisterAudioForceSpeaker(sound);
    });
  }

  Terminal unit_;
};

TEST_F(Speaker, ASoundArrivesAsStereoAtTheOutputRate) {
  EXPECT_EQ(ResamplingStep::Between(22050, 48000), (ResamplingStep{117, 3, 5}));
  EXPECT_EQ(ResamplingStep::Between(24000, 48000), (ResamplingStep{128, 0, 0}));

  // The positions are 0, 117, 235, 352, 470, 588 and 705, in 256ths of a frame.
  Play({}, 63);
  EXPECT_EQ(unit_.Sim("wave frames 0 7"), "0,0 7488,7488 15040,15040 16384,16384 16384,16384 1792,1792 -20672,-20672");

  const std::array<int16_t, 7> stereo{1000, -1000, 2000, -3000, 32767, -32768, 5};
  Play({.channels = 2, .rate = 24000, .bits = 16, .samples = {os::BytesOf(stereo).begin(), os::BytesOf(stereo).end()}},
       64);
  EXPECT_EQ(unit_.Sim("wave frames 0 4"), "1000,-1000 1500,-2000 2000,-3000 17383,-17884");
  EXPECT_THAT(unit_.TakeHistory("wave"),
              ElementsAre("played 7 frames with peak 20672, value 9", "played 4 frames with peak 17884, value 9"));
}

TEST_F(Speaker, TheVolumeChoosesTheGain) {
  const Wave lowest_level{.rate = 48000, .samples = {0, 0}};
  const std::pair<uint32_t, std::string> kCases[]{{63, "-32768,-32768"}, {1, "-239,-239"}, {0, "0,0"}};
  for (const auto& [volume, frame] : kCases) {
    Play(lowest_level, volume);
    EXPECT_EQ(unit_.Sim("wave frames 0 1"), frame);
  }
  Set(kWaveKey, u"OutputMultiplyGain", 0x4000);
  Play(lowest_level, 63);
  EXPECT_EQ(unit_.Sim("wave frames 0 1"), "-8192,-8192");
}

TEST_F(Speaker, TheAnswerToADeadPlayerDoesNotWithdrawTheNextSound) {
  for (int round = 0; round < 3; ++round) {
    unit_.Run([] { os::Event::Open(u"AudioPlayAudioForceSpeakerGetEvent")->Set(); });
    Play({}, 63);
    EXPECT_THAT(unit_.TakeHistory("wave"), ElementsAre("played 7 frames with peak 20672, value 9"));
    unit_.Run([] { EXPECT_FALSE(os::Event::Open(u"AudioPlayAudioForceSpeakerGetEvent")->Wait(0ms)); });
  }
}

TEST_F(Speaker, WhatCannotBePlayedIsRefusedAtRegistration) {
  os::Buffer cut = Wave().File();
  cut.pop_back();
  const std::vector<os::Buffer> files{Wave{.encoding = 2}.File(),
                                      Wave{.channels = 3}.File(),
                                      Wave{.channels = 0}.File(),
                                      Wave{.rate = 0}.File(),
                                      Wave{.bits = 24}.File(),
                                      Wave{.rate = 1, .samples = os::Buffer(100'000)}.File(),
                                      cut,
                                      {}};
  unit_.Run([&] {
    EXPECT_EQ(HwBridge_RegisterAudioForceSpeaker(kSound), nullptr);
    for (const os::Buffer& file : files) {
      ASSERT_TRUE(os::WriteFile(kSound, file));
      EXPECT_EQ(HwBridge_RegisterAudioForceSpeaker(kSound), nullptr) << &file - files.data();
    }
    ASSERT_TRUE(os::WriteFile(kSound, Wave().File()));
    Set(kWaveKey, u"OutputSampleRate", 0);
    EXPECT_EQ(HwBridge_RegisterAudioForceSpeaker(kSound), nullptr);
  });
}

os::Buffer WideBytes(std::u16string_view text) { return {os::TextBytes(text).begin(), os::TextBytes(text).end()}; }

TEST(RegistryTable, EachRowWorksOrFailsByItself) {
  using namespace std::string_view_literals;
  const test::Unit unit;
  constexpr auto kKey = os::LocalMachine(u"Table");
  RegValueEntry written[]{
      {u"Number", ValueType::kDword, 4, 5},
      {u"Text", kExpandableString, 0, 0, WideBytes(u"abc\0rest"sv)},
      {u"List", ValueType::kMultiString, 0, 0, WideBytes(u"a\0b\0\0rest"sv)},
      {u"Bytes", ValueType::kBinary, 2, 0, {1, 2, 3}},
      {u"Odd", ValueType{5}},
      {u"Skipped", ValueType::kDword, -1},
  };
  const auto sizes = [](const auto& rows) {
    std::vector<int32_t> all;
    for (const RegValueEntry& row : rows) all.push_back(row.size);
    return all;
  };
  EXPECT_EQ(WriteRegValues(KeyMode::kCreate, kKey, written), 4);
  EXPECT_THAT(sizes(written), ElementsAre(4, 8, 10, 2, -1, -1));

  RegValueEntry read[]{{u"Number"},
                       {u"Text", ValueType::kString},
                       {u"List", ValueType::kMultiString},
                       {u"Bytes", ValueType::kDword, 4, 99}};
  EXPECT_EQ(ReadRegValues(kKey, read), 2);
  EXPECT_THAT(sizes(read), ElementsAre(4, -1, 10, -1));
  EXPECT_EQ(read[0].value, 5);
  EXPECT_THAT(read[1].buffer, IsEmpty());
  EXPECT_EQ(read[2].buffer, WideBytes(u"a\0b\0\0"sv));
  EXPECT_EQ(read[3].value, 99);

  EXPECT_FALSE(WriteNumber(KeyMode::kExisting, os::LocalMachine(u"Missing"), u"Number", 1));
  EXPECT_FALSE(WriteNumber(KeyMode::kCreate, os::LocalMachine(u""), u"Number", 1));
  EXPECT_TRUE(WriteNumber(KeyMode::kExisting, os::LocalMachine(u""), u"Number", 1));

  EXPECT_FALSE(DeleteRegValues(kKey, std::array{u"Odd", u"Number"}));
  EXPECT_FALSE(os::ReadValue(kKey, u"Number"));
  Set(os::LocalMachine(u"Table\\Below"), u"Number", 1);
  EXPECT_FALSE(DeleteRegValues(os::LocalMachine(u""), {}));
  EXPECT_TRUE(DeleteRegValues(kKey, {}));
  EXPECT_FALSE(os::KeyExists(kKey));
}

TEST(Settings, AFailedWriteIsReported) {
  Terminal unit;
  unit.BootQuietly();
  unit.Run([] {
    const auto stored = [] {
      std::array<uint32_t, 4> words{};
      HwBridge_GetOffMaskTime(&words[0], &words[1], &words[2]);
      HwBridge_GetBootableButtons(&words[3]);
      return std::pair(words, HwBridge_GetLEDControl(1));
    };
    const auto store = [](uint32_t ready, uint32_t time, uint32_t flags, uint32_t buttons, uint32_t dark) {
      return HwBridge_SetOffMaskTime(ready, time, flags) && HwBridge_SetBootableButtons(buttons) &&
             HwBridge_SetLEDControl(1, dark);
    };
    test::ForEachFailingChange([&] { store(1, 1, 2, 0x400, 0); }, [&] { return store(3, 4, 5, 0x7800, 1); },
                               [&](bool succeeded) {
                                 EXPECT_EQ(succeeded, (stored() == std::pair(std::array{3u, 4u, 5u, 0x7800u}, 1u)));
                               });
  });
}

TEST(EepromAreas, OnlyWholeKnownAreasOrTheirStartsAreRead) {
  Terminal unit;
  unit.Sim("eeprom write 142 0100020003000400");
  unit.BootQuietly();
  unit.Run([] {
    const auto read = [](uint32_t area, std::span<uint16_t> words) {
      return static_cast<int>(ReadEepromArea(area, words));
    };
    std::array<uint16_t, 5> words{};
    EXPECT_EQ(read(142, words), 3);
    EXPECT_EQ(read(142, {}), 3);
    EXPECT_EQ(read(143, std::span(words).first(1)), 1);
    EXPECT_EQ(read(142, std::span(words).first(3)), 0);
    EXPECT_THAT(words, ElementsAre(1, 2, 3, 0, 0));
  });
}

}  // namespace
}  // namespace system_test

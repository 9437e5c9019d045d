#include "platform/registry/registry.h"

#include <fmt/core.h>

#include <array>

#include "platform/base/text.h"
#include "platform/testing/faults.h"

namespace os {
namespace {

using testing::ElementsAre;

constexpr auto kKey = LocalMachine(u"Test\\Key");

class Registry : public testing::Test {
 protected:
  test::Unit unit_;
};

TEST_F(Registry, OfANewUnitHasTheFactoryValues) {
  EXPECT_EQ(ReadString(LocalMachine(u"Platform"), u"Name"), u"VANTO QM047 CE5.00");
  EXPECT_EQ(ReadDword(LocalMachine(u"Platform"), u"Build"), 5068u);
  EXPECT_EQ(ReadDword(LocalMachine(u"\\Nls"), u"DefaultLCID"), 0x0411u);
  EXPECT_FALSE(KeyExists(CurrentUser(u"Platform")));
}

TEST_F(Registry, KeepsTheFirstSpellingAndTheOrderOfCreation) {
  const auto key = RegistryKey::Create(kKey);
  ASSERT_TRUE(key);
  EXPECT_TRUE(key->created());
  EXPECT_FALSE(RegistryKey::Create(LocalMachine(u"\\TEST\\key\\"))->created());
  for (const std::u16string_view name : {u"Zeta", u"Älpha", u"gone", u"ZETA", u"äLPHA"}) {
    ASSERT_TRUE(key->WriteString(name, name));
    ASSERT_TRUE(key->CreateSubkey(name));
  }
  ASSERT_TRUE(key->DeleteValue(u"GONE") && DeleteKey(LocalMachine(u"TEST\\KEY\\gone")));
  EXPECT_THAT(*key->ValueNames(), ElementsAre(u"Zeta", u"Älpha"));
  EXPECT_THAT(*key->SubkeyNames(), ElementsAre(u"Zeta", u"Älpha"));
  EXPECT_EQ(key->ReadString(u"zeta"), u"ZETA");
  EXPECT_EQ(key->DeleteValue(u"gone").error(), Error::kFileNotFound);
}

TEST_F(Registry, StoresAnyTypeAsItsBytes) {
  const RegistryKey key = *RegistryKey::Create(kKey);
  for (const RegistryValue& value :
       {RegistryValue{}, RegistryValue{ValueType{0xFFFFFFFF}, {0, 1, 0}}, RegistryValue{ValueType::kDword, {1, 2}},
        RegistryValue::Binary(Buffer(100'000, 7))}) {
    ASSERT_TRUE(key.Write(u"", value));
    EXPECT_TRUE(key.Read(u"") == value);
    EXPECT_EQ(key.ReadDword(u"").error(), Error::kWrongType);
    EXPECT_EQ(key.ReadString(u"").error(), Error::kWrongType);
  }
  const RegistryValue texts = RegistryValue::MultiString({u"a", u"b"});
  EXPECT_THAT(texts.data, ElementsAre('a', 0, 0, 0, 'b', 0, 0, 0, 0, 0));
  EXPECT_THAT(*texts.AsMultiString(), ElementsAre(u"a", u"b"));
  EXPECT_EQ((RegistryValue{ValueType::kString, {'a', 0, 'b'}}.AsString()), u"a");
}

TEST_F(Registry, TellsTheSizeAndLeavesASmallBufferAlone) {
  const RegistryKey key = *RegistryKey::Create(kKey);
  ASSERT_TRUE(key.WriteString(u"Text", u"ab"));
  std::array<uint8_t, 6> buffer{9, 9, 9, 9, 9, 9};
  EXPECT_EQ(key.ReadInto(u"Text", {}), 6u);
  EXPECT_EQ(key.ReadInto(u"Text", MutableBytes(buffer).first(5)).error(), Error::kMoreData);
  EXPECT_THAT(buffer, testing::Each(9));
  EXPECT_EQ(key.ReadInto(u"Text", buffer), 6u);
  EXPECT_THAT(buffer, ElementsAre('a', 0, 'b', 0, 0, 0));
}

TEST_F(Registry, GivesThePlatformsNameWhereItFitsTheBuffer) {
  constexpr auto kPlatform = LocalMachine(u"Platform");
  EXPECT_EQ(ReadPlatformName(256), u"VANTO QM047 CE5.00");
  ASSERT_TRUE(WriteString(kPlatform, u"Name", std::u16string(127, u'Q')));  // 256 bytes with its NUL
  EXPECT_EQ(ReadPlatformName(256), std::u16string(127, u'Q'));
  EXPECT_EQ(ReadPlatformName(255), std::nullopt);
  ASSERT_TRUE(
      WriteValue(kPlatform, u"Name", RegistryValue::Binary(TextBytes(std::u16string_view(u"QL458\0QM047", 11)))));
  EXPECT_EQ(ReadPlatformName(256), u"QL458");
  ASSERT_TRUE(DeleteValue(kPlatform, u"Name"));
  EXPECT_EQ(ReadPlatformName(256), std::nullopt);
}

TEST_F(Registry, DeletesAKeyWithAllBelowItForGood) {
  const RegistryKey below = *RegistryKey::Create(kKey);
  ASSERT_TRUE(below.WriteDword(u"Value", 1));
  ASSERT_TRUE(DeleteKey(LocalMachine(u"test")));
  ASSERT_TRUE(RegistryKey::Create(kKey));

  EXPECT_EQ(ReadValue(kKey, u"Value").error(), Error::kFileNotFound);
  EXPECT_EQ(below.Read(u"Value").error(), Error::kKeyDeleted);
  EXPECT_EQ(below.WriteDword(u"Value", 2).error(), Error::kKeyDeleted);
  EXPECT_EQ(below.CreateSubkey(u"Sub").error(), Error::kKeyDeleted);
  EXPECT_EQ(DeleteKey(LocalMachine(u"\\")).error(), Error::kAccessDenied);
  EXPECT_EQ(DeleteKey(LocalMachine(u"Test\\Missing")).error(), Error::kFileNotFound);
}

TEST_F(Registry, IsUnchangedByAWriteThatFails) {
  test::ForEachFailingChange([] {}, [] { return WriteDword(kKey, u"Value", 1).ok(); },
                             [](bool written) { EXPECT_EQ(KeyExists(LocalMachine(u"Test")), written); });
}

TEST_F(Registry, TakesWritesFromManyProcessesAtOnceWhileTheClockStands) {
  constexpr uint32_t kWriters = 4;
  constexpr uint32_t kValuesEach = 200;
  unit_.BootWithClockStopped();
  std::vector<test::Process> writers;
  for (uint32_t writer = 0; writer < kWriters; ++writer) {
    writers.push_back(unit_.Start([writer] {
      for (uint32_t number = 0; number < kValuesEach; ++number) {
        const std::u16string name = ToWide(fmt::format("{} {}", writer, number));
        ASSERT_TRUE(WriteDword(kKey, name, number));
        ASSERT_EQ(ReadDword(kKey, name), number);
      }
    }));
  }
  for (test::Process& writer : writers) writer.Join();
  EXPECT_EQ(RegistryKey::Open(kKey)->ValueNames()->size(), kWriters * kValuesEach);
}

TEST_F(Registry, BelongsToTheSelectedUnit) {
  ASSERT_TRUE(WriteDword(kKey, u"Value", 1));
  const test::Unit other;
  EXPECT_FALSE(KeyExists(kKey));
  unit_.Select();
  EXPECT_EQ(ReadDword(kKey, u"Value"), 1u);
}

}  // namespace
}  // namespace os

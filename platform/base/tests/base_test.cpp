/*
 * Pins down the edges of the text, byte and calendar helpers: input that is malformed, cut short
 * or just out of range. The tests call the functions directly and share no state, so their order
 * does not matter.
 */
#include <gmock/gmock.h>

#include "platform/base/bytes.h"
#include "platform/base/calendar.h"
#include "platform/base/text.h"

namespace {

TEST(Text, CrossesTheEncodingsAndMarksWhatCannot) {
  // The second byte of "表" is 0x5C, the code of a backslash, so multibyte text cannot be searched
  // for one byte by byte.
  EXPECT_EQ(os::ToMultibyte(u"aｱ表①"), "a\xB1\x95\x5C\x87\x40");
  EXPECT_EQ(os::FromMultibyte("a\xB1\x95\x5C\\"), u"aｱ表\\");
  EXPECT_EQ(os::ToMultibyte(u"a한b"), "a?b");
  EXPECT_EQ(os::FromMultibyte("a\x95"), u"a?");
  EXPECT_EQ(os::ToWide(os::ToUtf8(u"新😀")), u"新😀");
  EXPECT_EQ(os::ToWide("a\xFFz"), u"a\uFFFDz");
  EXPECT_EQ(os::ToUtf8(std::u16string{0xD800, u'z'}), "\uFFFDz");
}

TEST(Text, IsCutBetweenCharactersAndAlwaysEndsInsideItsField) {
  EXPECT_EQ(os::CutMultibyte("a\x95\x95\x95\x95", 4), "a\x95\x95");
  std::array<char, 4> field{};
  EXPECT_FALSE(os::StoreText(field, "abcd"));
  EXPECT_EQ(os::FieldText(field), "abc");
  field[3] = 'x';
  EXPECT_EQ(os::FieldText(field), "abcx");
}

TEST(Text, NumbersAreReadWholeOrNotAtAll) {
  EXPECT_EQ(os::ParseNumber("-12"), -12);
  EXPECT_EQ(os::ParseNumber("0xFFFFFFFF"), 0xFFFFFFFF);
  for (const char* text : {"", "0x", "1 ", "0x-1", "99999999999999999999"}) EXPECT_FALSE(os::ParseNumber(text)) << text;
  EXPECT_EQ(os::FromHex("0aFF"), (os::Buffer{0x0A, 0xFF}));
  for (const char* text : {"0", "0g", "-1"}) EXPECT_FALSE(os::FromHex(text)) << text;
}

TEST(ByteReader, GivesNothingMoreAfterAReadPastTheEnd) {
  const os::Buffer bytes{1, 2, 3, 4, 5};
  os::ByteReader reader(bytes);
  EXPECT_EQ(reader.U16(), 0x0201);
  EXPECT_TRUE(reader.ok());
  EXPECT_EQ(reader.U32(), 0u);
  // Three bytes were left and U32 needs four. The failed read drops them, so U8 gives 0 and not 3.
  EXPECT_EQ(reader.U8(), 0);
  EXPECT_FALSE(reader.ok());
}

TEST(Calendar, CountsFrom1601) {
  EXPECT_EQ(os::ToCalendar({0}), (os::CalendarTime{1601, 1, 1, 1}));
  // From 1601 to 1980 there are 379 years with 91 leap days, which makes 138,426 days of
  // 864,000,000,000 steps.
  EXPECT_EQ(os::ToFileTime({.year = 1980, .month = 1, .day = 1})->steps, 119'600'064'000'000'000);
  EXPECT_FALSE(os::ToFileTime({.year = 1980, .month = 257, .day = 1}));
}

}  // namespace

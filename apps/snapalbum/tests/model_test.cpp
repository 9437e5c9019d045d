/*
 * Checks the album's model directly, without opening its screen. Pure functions are run through
 * tables of inputs and results, and the tests with files first make a test::Unit and then put
 * small made-up files in its folders. Several tables are run in order against the same folder, so
 * a case may depend on what the one before it left behind.
 */
#include "apps/snapalbum/model/catalog.h"
#include "apps/snapalbum/model/file_operations.h"
#include "apps/snapalbum/model/formats.h"
#include "apps/snapalbum/model/pictures.h"
#include "apps/snapalbum/tests/support.h"
#include "platform/kernel/clock.h"
#include "platform/testing/faults.h"

namespace album_test {
namespace {

using namespace album;
using os::attribute::kReadOnly;

constexpr os::Path kDocuments = u"\\My Documents";

// Keeps the catalog's order, so the tests can check sorting by names alone.
std::vector<std::string> NamesOf(const Catalog& catalog) {
  std::vector<std::string> names;
  for (const FileEntry& entry : catalog.entries()) names.push_back(os::ToUtf8(entry.name));
  return names;
}

TEST(CommandLine, AnOptionCountsBeforeABlankOrTheEnd) {
  // The kinds are bits that add up, so "-c -n" is 1 + 4. In "-cx -c" the first match fails for
  // want of a blank, and the search goes on to the second. "x-v " shows that nothing is asked of
  // what stands before the option.
  const std::pair<std::u16string_view, KindMask> cases[] = {{u"", 0},       {u"-c -n", 5}, {u"-cx", 0},
                                                            {u"-cx -c", 1}, {u"x-v ", 2},  {u"-C", 0}};
  for (const auto& [line, kinds] : cases) EXPECT_EQ(KindsInCommandLine(line), kinds) << os::ToUtf8(line);
}

TEST(SizeText, CutsToTwoDecimals) {
  // 1048575 / 1024 is 1023.999, which rounding would turn into 1024.00KB.
  const std::pair<uint32_t, std::string> cases[] = {{1023, "1023Byte"},  {1536, "1.50KB"},    {1048575, "1023.99KB"},
                                                    {1048576, "1.00MB"}, {1 << 30, "1.00GB"}, {UINT32_MAX, "3.99GB"}};
  for (const auto& [size, text] : cases) EXPECT_EQ(os::ToUtf8(SizeText(size, kLongUnits)), text);
}

TEST(Pictures, AreFittedByWholePerCentsAndGetTheScrollBarsTheyNeed) {
  // A picture that fits is not enlarged, as 100 by 50 shows. A side never shrinks to nothing: 8 *
  // 120 / 1160 is below 1 but gives 1. The height of INT32_MAX would overflow a plain 32-bit
  // product.
  const struct {
    ui::Size picture, room, result;
  } fits[] = {{{640, 480}, {213, 160}, {213, 160}}, {{1000, 500}, {240, 180}, {240, 120}},
              {{100, 50}, {240, 180}, {100, 50}},   {{480, 640}, {120, 90}, {67, 90}},
              {{1160, 8}, {120, 90}, {120, 1}},     {{9, INT32_MAX}, {120, 90}, {1, 90}}},
    panes[] = {{{200, 100}, {200, 100}, {200, 100}},
               {{201, 87}, {200, 100}, {200, 87}},
               {{201, 88}, {200, 100}, {187, 87}},
               {{187, 101}, {200, 100}, {187, 100}},
               {{188, 101}, {200, 100}, {187, 87}}};
  // In the panes a scroll bar takes 13. At 201 by 87 the bar below leaves 100 - 13 = 87, just
  // enough. One line more needs the second bar too, which cuts the width to 200 - 13 = 187.
  for (const auto& [picture, room, result] : fits) EXPECT_EQ(FittedSize(picture, room), result) << picture.width;
  for (const auto& [picture, pane, result] : panes) EXPECT_EQ(VisibleArea(picture, pane), result) << picture.width;
}

TEST(Pictures, ThatAreCutOrEnormousAreRefusedAndLongHeadersAreReadThrough) {
  const test::Unit unit;
  for (os::Buffer file : {Bmp({64, 48}), Jpeg({640, 480})}) {
    // Half the file keeps its beginning but lacks the rest of the pixels.
    file.resize(file.size() / 2);
    Put(u"cut", file);
    EXPECT_FALSE(Picture::Load(PathOf(u"cut")));
  }

  // Headers alone, which claim a huge picture. It must be refused at full size and also when it is
  // to be reduced.
  Put(u"enormous.mem", BmpHeaders(INT32_MAX, INT32_MAX).Take());
  EXPECT_FALSE(Picture::Load(PathOf(u"enormous.mem")));
  EXPECT_FALSE(Picture::Load(PathOf(u"enormous.mem"), {120, 90}));

  Put(u"camera", JpegWithThumbnail({640, 480}, 99, {320, 240}));
  EXPECT_EQ(Picture::Load(PathOf(u"camera"), {120, 90})->size(), (ui::Size{120, 90}));
}

TEST(Catalog, GoesByContentAndSortsDatesByTheDayAlone) {
  const test::Unit unit;
  const auto put_at = [](os::Path name, const os::Buffer& contents, uint16_t day, uint16_t hour) {
    Put(name, contents);
    // The hour is given in local time and stored as UTC, so that the text checked below shows the
    // same hour again.
    const auto time = os::ToUtc(*os::ToFileTime({.year = 2006, .month = 5, .day = day, .hour = hour}));
    ASSERT_TRUE(os::File::Open(PathOf(name), os::Access::kWrite, os::Creation::kOpenExisting)->SetWriteTime(time));
  };
  // The contents are a JPEG in spite of the name, and the kind follows the contents. By the same
  // rule d.jpg, which holds only filler, is missing from the catalog.
  put_at(u"a.wav", Jpeg(), 2, 23);
  put_at(u"B.TXT", Filler(1), 2, 1);
  put_at(u"c", Bmp(), 1, 12);
  Put(u"d.jpg", Filler(100));

  Catalog catalog;
  ASSERT_TRUE(catalog.Fill(std::u16string(kDocuments), kAllKinds, u"C"));
  EXPECT_THAT(NamesOf(catalog), ElementsAre("a.wav", "B.TXT", "c"));
  EXPECT_EQ(catalog.At(0)->kind, FileKind::kJpeg);
  EXPECT_EQ(DateAndTimeText(catalog.At(1)->modified), u"2006/05/02 1:00");
  // "C" has found "c" regardless of case. Its ordinal is 1 and not 2, because the text file
  // between the two pictures is not viewable.
  EXPECT_EQ(catalog.Current()->ordinal, 1);

  catalog.SortBy(Column::kDate);
  // Both files of the second day stay in order of name, although a.wav is from 23:00 and B.TXT
  // from 1:00.
  EXPECT_THAT(NamesOf(catalog), ElementsAre("c", "a.wav", "B.TXT"));
  EXPECT_EQ(catalog.Current()->ordinal, 0);
  // Sorting by the same column again turns the days round, but not the names within a day.
  catalog.SortBy(Column::kDate);
  EXPECT_THAT(NamesOf(catalog), ElementsAre("a.wav", "B.TXT", "c"));
  catalog.SortBy(Column::kSize);
  EXPECT_THAT(NamesOf(catalog), ElementsAre("B.TXT", "c", "a.wav"));
}

TEST(FileOperations, ACopyTakesTheFirstFreeNumber) {
  const test::Unit unit;
  // The order counts: the first case creates photo(1), so photo.jpg finds 1 and 2 taken and gets
  // 3. Brackets are replaced only if they hold a number and something stands before them;
  // otherwise a new number is added.
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"photo(2).jpg", u"photo(1).jpg"}, {u"photo.jpg", u"photo(3).jpg"}, {u"(2).jpg", u"(2)(1).jpg"},
      {u"a(x).bmp", u"a(x)(1).bmp"},      {u"a().bmp", u"a()(1).bmp"},     {u"bare", u"bare(1)"}};
  for (const auto& [name, copy] : cases) {
    // The dot in the folder's name must not be taken for the start of an extension when the file,
    // like "bare", has none.
    Put(u"a.b\\" + name, Filler(name.size()));
    EXPECT_EQ(Duplicate(PathOf(u"a.b"), name), copy);
    EXPECT_EQ(os::ReadFile(PathOf(u"a.b\\" + copy)), Filler(name.size()));
  }
}

TEST(FileOperations, AnOverwritingMoveThatFailsLeavesBothFilesAsTheyWere) {
  const test::Unit unit;
  const std::u16string source = PathOf(u"a.txt");
  const std::u16string target = u"\\FlashDisk\\a.txt";
  // Takes the preparation, the move and the check, in that order. The check is told whether the
  // move succeeded and must hold either way.
  test::ForEachFailingChange(
      [&] {
        // An earlier round leaves read-only files behind, so these have to be included for a fresh
        // start.
        Delete(source, ReadOnly::kInclude);
        Delete(target, ReadOnly::kInclude);
        Put(source, Filler(1), kReadOnly);
        Put(target, Filler(2), kReadOnly);
      },
      [] { return MoveToFolder(kDocuments, u"a.txt", u"\\FlashDisk", os::IfExists::kOverwrite) == Outcome::kDone; },
      [&](bool moved) {
        // The two files differ in contents, which tells whose data the target holds.
        EXPECT_EQ(os::ReadFile(target), Filler(moved ? 1 : 2));
        EXPECT_TRUE(os::GetFileInfo(target)->is_read_only());
        // A source that is gone reads as empty facts and so as not read-only. One comparison thus
        // covers both outcomes: gone after a move, still there and read-only after a failure.
        EXPECT_EQ(os::GetFileInfo(source).value_or({}).is_read_only(), !moved);
      });
}

TEST(FileOperations, RenamingChecksTheName) {
  const test::Unit unit;
  Put(u"old.jpg", Jpeg());
  Put(u"taken.jpg", Jpeg());
  // The cases up to the last but one must leave old.jpg in place. The 241 letters, 245 with the
  // extension, are accepted and rename the file, so the last case finds it missing. The blank
  // before "old" is dropped, which makes that name unchanged.
  const std::pair<std::u16string, Renaming::Result> cases[] = {{u" \t", Renaming::kEmpty},
                                                               {std::u16string(242, 'n'), Renaming::kTooLong},
                                                               {u".x", Renaming::kUnusable},
                                                               {u"..\\x", Renaming::kUnusable},
                                                               {u"TAKEN", Renaming::kUnusable},
                                                               {u" old", Renaming::kUnchanged},
                                                               {std::u16string(241, 'n'), Renaming::kDone},
                                                               {u"again", Renaming::kMissing}};
  for (const auto& [typed, result] : cases) {
    EXPECT_EQ(RenameFile(kDocuments, u"old.jpg", typed).result, result) << os::ToUtf8(typed);
  }
}

}  // namespace
}  // namespace album_test

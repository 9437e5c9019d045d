/*
 * Works the album through its screen, with clicks, keys and typed names, and then checks the rows
 * shown and the files left on disk. A test puts its files in place before it opens the album, and
 * answers questions in the order they come up. Its steps build on one another, since later ones
 * use the files, selection and folders that earlier ones left. The folder tests share the fixture
 * under a second name, so that they are reported as a group of their own.
 */
#include "apps/snapalbum/tests/support.h"
#include "platform/files/host_side.h"

namespace album_test {
namespace {

using os::attribute::kReadOnly;

enum Id { kMove = 40003, kDelete = 40004, kRename = 40005, kSelectAll = 40007, kCopy = 40037 };
enum FolderId { kNewFolder = 1015, kRenameFolder = 1018, kDeleteFolder = 1020, kTree = 1022, kFolderButton = 1114 };
constexpr int kReadOnlyToo = 1122;

constexpr os::Path kDocuments = u"\\My Documents";
constexpr char kUnusable[] =
    "この名前は使用できません。\n既に存在するか、次の無効な文字が含まれています。\\ / : * ? \" < > |";

class Files : public AlbumTest {
 protected:
  // Stops once the folder is confirmed. A question about overwriting or read-only files is left
  // for the test to answer.
  void MoveTo(const std::string& row, const std::string& folder) const {
    PopUp(row, kMove);
    screen_.Click({kTree, folder});
    screen_.Click(ui::kOk);
  }
};
using Folders = Files;

TEST_F(Files, ACopyIsSelectedAndALabelRenames) {
  Put(u"Img.jpg", Jpeg());
  Put(u"photo(2).jpg", Jpeg());
  Open();
  PopUp("photo(2)", kCopy);
  // The copy's number replaces the old one instead of being added to it, and 1 is the first that
  // is free.
  EXPECT_THAT(Selected(), ElementsAre("photo(1)"));

  PopUp("Img", kRename);
  // The colon makes the name unusable, so the file keeps its name for the next attempt.
  screen_.Type("a:b\n");
  Answer(kUnusable);
  PopUp("Img", kRename);
  // Changing only the case of a file's own name is allowed, although names that differ only in
  // case count as taken.
  screen_.Type("IMG\n");
  EXPECT_THAT(Rows(), ElementsAre("IMG", "photo(1)", "photo(2)"));
  EXPECT_THAT(FilesIn(kDocuments), ElementsAre("IMG.jpg", "photo(1).jpg", "photo(2).jpg"));

  PopUp("IMG", kRename);
  // The file goes while its label is being edited. The rename then fails, and the row has to go as
  // well.
  ASSERT_TRUE(os::DeleteFile(PathOf(u"IMG.jpg")));
  screen_.Type("late\n");
  Answer("ﾌｧｲﾙを使用中か、存在しないか、又は読み取り専用のため、この操作を実行することは出来ませんでした。");
  EXPECT_THAT(Rows(), ElementsAre("photo(1)", "photo(2)"));
}

TEST_F(Files, DeletingSparesReadOnlyFilesAndCountsAfresh) {
  Put(u"a.bmp", Bmp());
  Put(u"b.bmp", Bmp({120, 90}), kReadOnly);
  Put(u"c.bmp", Bmp());
  Put(u"d.bmp", Bmp({120, 90}));
  Set(u"Preview", 1);
  Open(u"-c");
  // Two steps down extend the selection over a, b and c. Copying is for a single file, hence the
  // disabled command below.
  screen_.Key("Shift+Down");
  screen_.Key("Shift+Down");
  screen_.Hold({kList, "c"});
  EXPECT_FALSE(screen_.Get(kCopy).enabled);
  screen_.Click(kDelete);
  ExpectTidyBothWays();

  // A second instance must not change the rows under the question.
  Put(u"0.wav", Filler(1));
  EXPECT_EQ(unit_.Run(u"SnapAlbum.exe", u"-v"), 0u);
  screen_.Click(ui::kYes);
  // Of the three selected files the read-only b.bmp stays. The new 0.wav stays too, since it was
  // not selected when the question was put.
  EXPECT_THAT(FilesIn(kDocuments), ElementsAre("0.wav", "b.bmp", "d.bmp"));
  EXPECT_THAT(Rows(), ElementsAre("0", "b", "d"));

  PopUp("b", kDelete);
  // A read-only file deleted by itself is asked about by name, and Yes is enough.
  Answer("読み取り専用ﾌｧｲﾙ'b.bmp'を削除します。よろしいですか？", ui::kYes);
  EXPECT_THAT(Selected(), ElementsAre("d"));
  // The picture is 120 by 90 and so fills the inside of the preview's box exactly.
  EXPECT_EQ(AreaOf(kRed, {0, 174, 240, 294}), (ui::Rect{60, 189, 180, 279}));
  screen_.Key("Enter");
  // The sound has a row but is not counted among the pictures.
  EXPECT_EQ(Counter(), "1/1");
  screen_.Click(40013);

  PopUp("d", kSelectAll);
  PopUp("d", kDelete);
  // Opened after the question appears, so the deletion itself meets a file in use. The other file
  // is deleted all the same.
  const auto in_use = os::File::Open(PathOf(u"0.wav"), os::Access::kRead, os::Creation::kOpenExisting);
  screen_.Click(ui::kYes);
  Answer(kFailed);
  EXPECT_THAT(Rows(), ElementsAre("0"));
  EXPECT_EQ(AreaOf(kRed, {0, 174, 240, 294}), ui::Rect{});
}

TEST_F(Files, AMovedFileStaysReadOnlyAndAFailedMoveLosesNothing) {
  Put(u"a.txt", Filler(1), kReadOnly);
  Put(u"b.txt", Filler(5000));
  Put(u"\\SDｶｰﾄﾞ\\b.txt", Filler(2));
  // Less than the 5000 of b.txt, so its move fails for want of room after the user has agreed to
  // overwrite.
  posix::SetCapacity(u"SDｶｰﾄﾞ", 1000);
  Open();
  // A move to the folder the file is in already raises neither a question nor a message.
  MoveTo("a", "My Documents");
  EXPECT_EQ(screen_.Foreground().text, kTitle);
  EXPECT_EQ(screen_.MessageText(), "");

  MoveTo("a", "SDｶｰﾄﾞ");
  screen_.Click(ui::kYes);
  EXPECT_TRUE(os::GetFileInfo(u"\\SDｶｰﾄﾞ\\a.txt")->is_read_only());
  MoveTo("b", "SDｶｰﾄﾞ");
  ExpectTidyBothWays();
  screen_.Click(ui::kYes);
  Answer(kFailed);
  EXPECT_THAT(Rows(), ElementsAre("b"));
  // The file that was to be overwritten still has its old contents.
  EXPECT_EQ(os::ReadFile(u"\\SDｶｰﾄﾞ\\b.txt"), Filler(2));
}

TEST_F(Files, MovingSeveralOverwritesAndTakesReadOnlyFilesOnlyWhenTold) {
  Put(u"free.txt", Filler(1));
  Put(u"locked.txt", Filler(1), kReadOnly);
  Put(u"taken.txt", Filler(1));
  Put(u"\\FlashDisk\\TAKEN.txt", Filler(2));
  Open();
  PopUp("taken", kSelectAll);
  MoveTo("taken", "FlashDisk");
  ExpectTidyBothWays();
  // No refuses only what was asked about: free.txt has been moved, while the other two remain.
  screen_.Click(ui::kNo);
  EXPECT_THAT(Rows(), ElementsAre("locked", "taken"));

  PopUp("taken", kSelectAll);
  MoveTo("taken", "FlashDisk");
  screen_.Click(kReadOnlyToo);
  screen_.Click(ui::kYes);
  EXPECT_THAT(Rows(), IsEmpty());
  // The overwritten file takes the name of the moved one, in small letters.
  EXPECT_THAT(FilesIn(u"\\FlashDisk"), ElementsAre("free.txt", "locked.txt", "taken.txt"));
  EXPECT_EQ(os::ReadFile(u"\\FlashDisk\\taken.txt"), Filler(1));
}

TEST_F(Folders, AreCreatedRenamedDeletedAndChosen) {
  Put(u"old\\deep\\locked.txt", Filler(1), kReadOnly);
  Put(u"old\\plain.txt", Filler(1));
  Open();
  screen_.Click(kFolderButton);
  EXPECT_FALSE(screen_.Find({kTree, "Windows"}));
  EXPECT_FALSE(screen_.Get(kDeleteFolder).enabled);
  screen_.Click({kTree, "ﾏｲ ｺﾝﾋﾟｭｰﾀ"});
  EXPECT_FALSE(screen_.Get(kNewFolder).enabled);
  screen_.Click(ui::kOk);
  Answer("「ﾏｲ ｺﾝﾋﾟｭｰﾀ」下のﾌｫﾙﾀﾞを選択してください。");

  // The new folder remains whichever button follows. The second one gets a 1 after its name, as
  // the first has taken the plain one.
  for (const int button : {ui::kOk, ui::kCancel}) {
    screen_.Click({kTree, "My Documents"});
    screen_.Click(kNewFolder);
    screen_.Click(button);
  }
  EXPECT_TRUE(os::FolderExists(PathOf(u"新しいﾌｫﾙﾀﾞ")) && os::FolderExists(PathOf(u"新しいﾌｫﾙﾀﾞ1")));
  screen_.Click(kRenameFolder);
  // Taken already by "old", since case does not count.
  screen_.Type("OLD\n");
  Answer(kUnusable);
  screen_.Click(kRenameFolder);
  // The blank in front is dropped; the folder is used as "trip" below.
  screen_.Type(" trip\n");
  ExpectTidyBothWays();

  screen_.Click({kTree, "old"});
  screen_.Click(kDeleteFolder);
  ExpectTidyBothWays();
  screen_.Click(ui::kYes);
  Answer("読み取り専用ﾌｧｲﾙが存在したため、ﾌｫﾙﾀﾞを削除できませんでした。");
  // What could be deleted is gone, and only the read-only file and the folders above it are left.
  EXPECT_THAT(FilesIn(PathOf(u"old")), IsEmpty());
  EXPECT_THAT(FilesIn(PathOf(u"old\\deep")), ElementsAre("locked.txt"));
  screen_.Click(kDeleteFolder);
  screen_.Click(kReadOnlyToo);
  screen_.Click(ui::kYes);
  EXPECT_FALSE(os::FolderExists(PathOf(u"old")) || screen_.Find({kTree, "old"}));

  Put(u"trip\\beach.jpg", Jpeg());
  screen_.Click({kTree, "trip"});
  screen_.Click(ui::kOk);
  EXPECT_EQ(os::ReadString(kAlbumKey, u"WorkPath"), u"\\My Documents\\trip");
  EXPECT_EQ(screen_.Text(kFolderButton), "trip");

  // While files are being moved, the folder they come from can be neither renamed nor deleted.
  PopUp("beach", kMove);
  screen_.Click(kRenameFolder);
  Answer("移動元ﾌｫﾙﾀﾞの名前の変更はできません。");
  screen_.Click(kDeleteFolder);
  Answer("移動元ﾌｫﾙﾀﾞは削除できません。");
}

}  // namespace
}  // namespace album_test

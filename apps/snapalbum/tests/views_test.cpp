/*
 * Drives the running album through a simulated unit and checks what shows on the screen, in the
 * registry and in the log of started programs. A test usually lays out files and settings with
 * `Put` and `Set` before `Open`, then clicks controls by number and compares texts or the bounds
 * of red and blue areas. The first four names are one fixture under several suite names, while
 * `Slides` builds on it and begins with the slide show open. Each test gets a fresh fixture, but
 * within a test the steps build on each other, so their order matters.
 */
#include <fmt/core.h>

#include "apps/snapalbum/tests/support.h"
#include "devicecore.h"

namespace album_test {
namespace {

using Start = AlbumTest;
using List = AlbumTest;
using ImageView = AlbumTest;
using Options = AlbumTest;

// Edges on the right and at the bottom are exclusive, so the part below the list is 294 - 174 =
// 120 rows high.
constexpr ui::Rect kPortrait{0, 0, 240, 294};
constexpr ui::Rect kBelowList{0, 174, 240, 294};

// The `-c` start lists the photo alone, leaving out the recording and the text; `-v` brings in the
// recording but still not the text.
TEST_F(Start, KeepsItsStateInTheRegistryAndHandsItsKindsToTheFirstInstance) {
  Put(u"photo.jpg", Jpeg());
  Put(u"voice.wav", Filler(9));
  Put(u"memo.txt", Filler(9));
  Open(u"-c");
  EXPECT_EQ(os::ReadDword(kAlbumKey, u"AppMode"), 0u);
  EXPECT_EQ(os::ReadString(kAlbumKey, u"WorkPath"), u"\\My Documents");
  EXPECT_THAT(Rows(), ElementsAre("photo"));
  EXPECT_FALSE(screen_.Get(40028).visible);

  screen_.Key("Enter");
  // A second start ends with 0 and passes its option on. The same `-c` again must not disturb the
  // picture on show, whereas `-v` changes the kinds and so returns to the list.
  EXPECT_EQ(unit_.Run(u"SnapAlbum.exe", u"-c"), 0u);
  screen_.Settle();
  EXPECT_FALSE(screen_.Get(kList).visible);
  EXPECT_EQ(unit_.Run(u"SnapAlbum.exe", u"-v"), 0u);
  screen_.Settle();
  EXPECT_TRUE(screen_.Get(kList).visible);
  EXPECT_THAT(Rows(), ElementsAre("photo", "voice"));
  EXPECT_TRUE(screen_.Get(40028).visible);
  EXPECT_FALSE(screen_.Find(40035));

  Close();
  EXPECT_EQ(os::ReadDword(kAlbumKey, u"AppMode"), 0xFFFFFFFFu);
}

TEST_F(Start, NeedsTheEepromAndOffersNoCameraThatIsNotFitted) {
  unit_.Sim("eeprom fail on");
  EXPECT_EQ(unit_.Run(u"SnapAlbum.exe", u""), 0u);
  // The start that fails must leave no trace, so even the key is not created.
  EXPECT_FALSE(os::KeyExists(kAlbumKey));

  unit_.Sim("eeprom fail off");
  unit_.Sim("eeprom write 32 30000000");
  Set(u"StartUp", 3);
  Open();
  EXPECT_TRUE(Started("ShutterApp.exe -l"));
  EXPECT_FALSE(screen_.Get(40027).visible);
  EXPECT_FALSE(screen_.Find(40033));
  screen_.Click(40036);
  EXPECT_THAT(screen_.Entries(1010), ElementsAre("ﾘｽﾄ表示", "ﾒﾓ", "音声"));
}

// `folder_after_start` reads the folder only after `Close`, and every call is a complete run of
// the program, so each result also becomes the stored folder that the next run finds.
TEST_F(Start, OptionsKeepTheLastFolderAndSkipTheStartUpAction) {
  const auto folder_after_start = [&](std::u16string_view options) {
    Open(options);
    Close();
    return os::ToUtf8(*os::ReadString(kAlbumKey, u"WorkPath"));
  };
  ASSERT_TRUE(os::WriteString(kAlbumKey, u"WorkPath", u"\\Temp"));
  Set(u"StartUp", 1);
  Set(u"SaveFolder", 1);
  EXPECT_EQ(folder_after_start(u"-n"), "\\Temp");
  // This has to be checked before the plain start below, which does put notes.exe into the log.
  EXPECT_THAT(unit_.Log(), Not(HasSubstr("notes.exe")));
  EXPECT_EQ(folder_after_start(u""), "\\FlashDisk");
  EXPECT_TRUE(Started("notes.exe -l"));

  Set(u"SaveFolder", 2);
  EXPECT_EQ(folder_after_start(u""), "\\SDｶｰﾄﾞ");
  // `SaveFolder` still names the card here, and so does the stored folder, so both ways of
  // starting have to fall back once the card is gone.
  unit_.Sim("storage remove sd");
  EXPECT_EQ(folder_after_start(u"-c"), "\\My Documents");
  EXPECT_EQ(folder_after_start(u""), "\\My Documents");
}

// Two files must stay out of the list: the JPEG of 1280 by 960, while 1160 by 870 is accepted, and
// the .mem file that holds no picture.
TEST_F(List, ShowsSortsAndOpensEachKind) {
  Put(u"bitmap.bmp", Bmp());
  Put(u"largest.jpg", Jpeg({1160, 870}));
  Put(u"too large.jpg", Jpeg({1280, 960}));
  Put(u"x.MEM", Bmp());
  Put(u"no picture.mem", Filler(99));
  Put(u"text.txt", Filler(1023));
  Put(u"voice.wav", Filler(1536));
  Open();
  EXPECT_THAT(Rows(), ElementsAre("bitmap", "largest", "text", "voice", "x"));
  ExpectTidyBothWays();

  screen_.Click({kList, "種類"});
  EXPECT_THAT(Cells(2), ElementsAre("WAV ｲﾒｰｼﾞ", "TXT ｲﾒｰｼﾞ", "MEM ｲﾒｰｼﾞ", "JPEG ｲﾒｰｼﾞ", "BMP ｲﾒｰｼﾞ"));
  // An 8 by 6 bitmap has rows of 24 bytes without padding, so it takes 54 + 6 * 24 = 198 bytes.
  // 1023 is still given in bytes, and 1536 / 1024 gives 1.50K. The JPEG's size depends on the
  // encoder and is left open.
  EXPECT_THAT(Cells(1), ElementsAre("1.50K", "1023B", "198B", testing::_, "198B"));
  // The first click sorts downwards and the second upwards. The selection stays with its file,
  // although that has moved from the first row to the last.
  EXPECT_THAT(Selected(), ElementsAre("bitmap"));
  screen_.Click({kList, "種類"});
  EXPECT_THAT(Rows(), ElementsAre("bitmap", "largest", "x", "text", "voice"));

  screen_.DoubleClick({kList, "x"});
  EXPECT_TRUE(Started(R"(notes.exe "\My Documents\x.MEM")"));
  screen_.DoubleClick({kList, "voice"});
  EXPECT_TRUE(Started(R"(SoundNote.exe "\My Documents\voice.wav")"));
  screen_.Click(40012);
  EXPECT_TRUE(Started(R"(pmail.exe -Attach "\My Documents\voice.wav")"));
  screen_.Click("表示");
  EXPECT_FALSE(screen_.Get(40002).enabled);

  // Coming back from any other window shows what has been recorded meanwhile.
  screen_.Click(40021);
  ExpectTidyBothWays();
  // The file arrives while the other window is up. The list has to take it in without losing the
  // selection.
  Put(u"new.wav", Filler(1));
  screen_.Key("Enter");
  EXPECT_THAT(Rows(), testing::Contains("new"));
  EXPECT_THAT(Selected(), ElementsAre("voice"));
}

// The two bands of 26 rows make up the 52 of their container, and the list starts right below,
// whichever way the screen is turned.
TEST_F(List, HoldsItsTwoBandsInOneContainerAcrossTheWindow) {
  Open();
  for (const auto& [orientation, width] :
       {std::pair(ui::Orientation::kPortrait, 240), {ui::Orientation::kLandscape, 320}}) {
    screen_.Turn(orientation);
    const screen::Element bands = screen_.Get(40030);
    EXPECT_EQ(bands.kind, "commandbands");
    EXPECT_EQ(bands.bounds, (ui::Rect{0, 0, width, 52}));
    ASSERT_EQ(bands.children.size(), 2u);
    EXPECT_EQ(bands.children[0].id, 40031);
    EXPECT_EQ(bands.children[0].bounds, (ui::Rect{0, 0, width, 26}));
    EXPECT_EQ(bands.children[1].id, 40032);
    EXPECT_EQ(bands.children[1].bounds, (ui::Rect{0, 26, width, 52}));
    EXPECT_EQ(screen_.Get(kList).bounds.top, 52);
  }
}

TEST_F(List, PreviewsTheSelectedPictureOnceThatIsSwitchedOn) {
  Put(u"a.bmp", Bmp({640, 480}));
  Put(u"b.bmp", Bmp({1000, 500}));
  Put(u"c.txt", Filler(1));
  Open();
  EXPECT_EQ(screen_.Get(kList).bounds, (ui::Rect{0, 52, 240, 294}));
  screen_.Click(40036);
  screen_.Click(1012);
  screen_.Click(ui::kOk);
  EXPECT_EQ(screen_.Get(kList).bounds, (ui::Rect{0, 52, 240, 174}));
  // The picture of 640 by 480 shrinks to 120 by 90 and is centred: (240 - 120) / 2 = 60 from the
  // left, and 174 + (120 - 90) / 2 = 189 from the top.
  EXPECT_EQ(AreaOf(kRed, kBelowList), (ui::Rect{60, 189, 180, 279}));
  screen_.Key("Down");
  EXPECT_EQ(AreaOf(kRed, kBelowList), (ui::Rect{60, 204, 180, 264}));
  // 1000 by 500 becomes 120 by 60, which leaves 15 rows above and below in the same box of 120 by
  // 90. The bounds of the filling colour therefore span the whole box, from 189 to 279.
  EXPECT_EQ(AreaOf(ui::Color{0xFFFBFF}, kBelowList), (ui::Rect{60, 189, 180, 279}));
  ExpectTidyBothWays();

  screen_.Turn(ui::Orientation::kLandscape);
  EXPECT_EQ(screen_.Get(kList).bounds, (ui::Rect{0, 52, 320, 130}));
  EXPECT_EQ(AreaOf(kRed, {0, 130, 320, 214}), (ui::Rect{115, 148, 205, 193}));
  screen_.Key("Down");
  // The text file has no preview, so the red of the picture before it must be gone; `AreaOf` gives
  // an empty rectangle when it finds no pixel.
  EXPECT_EQ(AreaOf(kRed, {0, 130, 320, 214}), ui::Rect{});
}

TEST_F(ImageView, ScrollsTurnsAndStepsThroughThePicturesOnly) {
  Put(u"a.bmp", Bmp({1160, 870}, 100));
  Put(u"b.wav", Filler(1));
  Put(u"c.bmp", Bmp({320, 240}, 160));
  Put(u"d.txt", Filler(1));
  Put(u"e.jpg", Jpeg());
  Open();
  screen_.Key("Enter");
  // Five files but three pictures: the counter leaves out the recording and the text, and the keys
  // step over them.
  EXPECT_THAT(screen_.Entries(kStatusBar), ElementsAre("a.bmp", "1/3"));
  EXPECT_TRUE(screen_.Get(5006).visible);
  screen_.Click({5005, "forward"});
  EXPECT_EQ(AreaOf(kBlue, kPortrait), (ui::Rect{1, 24, 100, 256}));
  ExpectTidyBothWays();

  screen_.Key("Right");
  screen_.Click(40024);
  // The blue left half is now on top, so the picture has turned clockwise. Its long side fills all
  // 294 rows, 147 for each colour.
  EXPECT_EQ(AreaOf(kBlue, kPortrait), (ui::Rect{0, 0, 218, 147}));
  EXPECT_EQ(AreaOf(kRed, kPortrait), (ui::Rect{0, 147, 218, 294}));
  ExpectTidyBothWays();
  screen_.Tap({100, 100});
  EXPECT_TRUE(screen_.Get(kStatusBar).visible);
  EXPECT_EQ(Counter(), "2/3");

  // The second press finds no further picture and must stay at 3/3 instead of going round to the
  // first.
  screen_.Key("Right");
  screen_.Key("Right");
  EXPECT_EQ(Counter(), "3/3");
  EXPECT_FALSE(screen_.Get(5005).visible);
  screen_.Click(40013);
  EXPECT_THAT(Selected(), ElementsAre("e"));
}

TEST_F(ImageView, ShowsPropertiesAndGivesADamagedPictureBackToTheList) {
  os::Buffer cut = Bmp({640, 480});
  // The headers survive the cut but most of the rows do not, so the properties can still tell 640
  // by 480 while loading fails. 1536 bytes are the 1.50KB expected below.
  cut.resize(1536);
  Put(u"a.jpg", Jpeg({1160, 870}));
  Put(std::u16string(60, 'b') + u".bmp", cut);
  Open();
  screen_.Key("Enter");
  screen_.Click(40006);
  ExpectTidyBothWays();
  screen_.Click(ui::kOk);
  screen_.Key("Right");
  Answer("画像の読み込みに失敗しました。");
  EXPECT_THAT(screen_.Entries(kStatusBar)[0], testing::EndsWith("b..."));
  screen_.Click(40006);
  EXPECT_EQ(screen_.Text(1116), "ﾒｲﾝ ﾒﾓﾘ");
  EXPECT_EQ(screen_.Text(1120), "1.50KB");
  EXPECT_EQ(screen_.Text(1123), "640（幅）×480（高さ）ﾋﾟｸｾﾙ");
  screen_.Key("Esc");

  screen_.Click(40023);
  EXPECT_TRUE(screen_.Get(kList).visible);
  screen_.Key("Enter");
  // Opened from the list, the damaged picture never gets as far as the image view: the list keeps
  // the focus and no status bar appears.
  Answer("画像の読み込みに失敗しました。");
  EXPECT_TRUE(screen_.Get(kList).focused);
  EXPECT_FALSE(screen_.Get(kStatusBar).visible);
}

// Starts each test in the slide show with three pictures, the .mem file being one of them.
class Slides : public AlbumTest {
 protected:
  Slides() {
    for (const os::Path name : {u"a.bmp", u"b.bmp", u"c.mem"}) Put(name, Bmp({640, 480}));
    // The levels must be set before the album opens, since 2 and 7 are what it has to give back
    // when the slides are left.
    unit_.Run([] { EXPECT_TRUE(SysSetBLBattery(2) && SysSetBLExpower(7)); });
    Open();
    screen_.Click(40002);
  }

  void ExpectBacklight(int32_t battery, int32_t external) const {
    unit_.Run([=] {
      std::pair<int32_t, int32_t> levels;
      SysGetBLBattery(&levels.first);
      SysGetBLExpower(&levels.second);
      EXPECT_EQ(levels, std::pair(battery, external));
    });
  }

  // The clock stands still except for `span`, which makes the timing exact to the millisecond.
  std::string CounterAfter(os::Duration span) const {
    unit_.Advance(span);
    return Counter();
  }

  // The thumb is 18 pixels high, and the selection runs from its middle at the first picture to its middle at the
  // last. Leaves the last picture on show.
  void ExpectAllMarked(int pictures) const {
    const auto thumb = [&] { return screen_.Get({kTrackbar, "thumb"}).bounds; };
    // One press fewer than there are pictures reaches the first from anywhere, provided that the
    // keys stop at the ends.
    for (int step = 1; step < pictures; ++step) screen_.Key("Left");
    const ui::Rect first = thumb();
    for (int step = 1; step < pictures; ++step) screen_.Key("Right");
    const ui::Rect last = thumb();
    const ui::Rect selection = screen_.Get({kTrackbar, "selection"}).bounds;
    EXPECT_EQ(first.Height(), 18);
    EXPECT_EQ(last.Height(), 18);
    EXPECT_NEAR(selection.left, first.Centre().x, 1);
    // The right edge is exclusive, so the last marked column is one less; the tolerance of 1
    // allows for rounding.
    EXPECT_NEAR(selection.right - 1, last.Centre().x, 1);
    EXPECT_EQ(Counter(), fmt::format("{}/{}", pictures, pictures));
  }

  static constexpr int kTrackbar = 1080;
};

TEST_F(Slides, PlayOnceAtTheirOwnBrightness) {
  ExpectBacklight(5, 5);
  EXPECT_EQ(AreaOf(kRed, kPortrait), (ui::Rect{13, 52, 226, 212}));
  screen_.Click(1084);
  ExpectTidyBothWays();
  EXPECT_EQ(CounterAfter(1999ms), "1/3");
  EXPECT_EQ(CounterAfter(1ms), "2/3");
  // Pictures change every 2 seconds: the checks fall at 2, 5, 8 and 12 seconds. The show ends at 6
  // and returns to the first picture; if it repeated, it would be at 2/3 by 8.
  EXPECT_EQ(CounterAfter(3s), "3/3");
  EXPECT_EQ(screen_.Get(1080).value, 2);
  EXPECT_EQ(CounterAfter(3s), "1/3");
  EXPECT_EQ(CounterAfter(4s), "1/3");
  EXPECT_FALSE(screen_.Get(1084).checked);
  screen_.Click({1080, "page-forward"});
  EXPECT_EQ(Counter(), "2/3");

  // Leaving the slides restores the levels of the system, coming back applies the show's own
  // again, and closing the program from there must restore them too.
  screen_.Click(1123);
  ExpectBacklight(2, 7);
  screen_.Click(40023);
  ExpectBacklight(5, 5);
  unit_.Run([] { ui::FindWindow(u"WCE_SnapAlbum").PostClose(); });
  EXPECT_EQ(unit_.ExitCode(process_, true), 0u);
  ExpectBacklight(2, 7);
}

TEST_F(Slides, TheTrackbarMarksEveryPictureEitherWayUpAndFollowsTheirNumber) {
  ExpectAllMarked(3);
  screen_.Turn(ui::Orientation::kLandscape);
  ExpectAllMarked(3);
  screen_.Turn(ui::Orientation::kPortrait);

  // The added picture moves the end of the range, so the third one's thumb may no longer sit at
  // the end of the selection.
  Put(u"d.bmp", Bmp({640, 480}));
  screen_.Click(40013);
  screen_.Click(40002);
  EXPECT_EQ(Counter(), "3/4");
  const ui::Rect third = screen_.Get({kTrackbar, "thumb"}).bounds;
  EXPECT_LT(third.right, screen_.Get({kTrackbar, "selection"}).bounds.right);
  ExpectAllMarked(4);
}

TEST_F(Slides, RepeatBackwardsAndLeaveALaterSpeedAlone) {
  screen_.Click(1089);
  ExpectTidyBothWays();
  screen_.Click(1097);
  screen_.Click(1106);
  screen_.Click(ui::kOk);
  EXPECT_EQ(os::ReadValue(kAlbumKey, u"SlideReverse"), os::RegistryValue::Binary(os::Buffer{1}));
  EXPECT_EQ(os::ReadValue(kAlbumKey, u"SlideRepeat"), os::RegistryValue::Binary(os::Buffer{0}));

  screen_.Click(1082);
  screen_.Click(1084);
  // Going backwards at one picture a second, the show passes 1/3 unseen during the two seconds and
  // wraps to 3/3.
  EXPECT_EQ(CounterAfter(0s), "2/3");
  EXPECT_EQ(CounterAfter(2s), "3/3");
  EXPECT_EQ(CounterAfter(1s), "2/3");
  screen_.Click(1086);
  EXPECT_EQ(CounterAfter(1s), "2/3");

  screen_.Click(40013);
  screen_.Click(40036);
  screen_.Click({1007, "長い"});
  screen_.Click(ui::kOk);
  Close();
  // The speed chosen in the options after the show must survive closing, while the repeat that was
  // switched on outside the dialog is stored over the earlier 0.
  EXPECT_EQ(os::ReadDword(kAlbumKey, u"SlideSpeed"), 5u);
  EXPECT_EQ(os::ReadValue(kAlbumKey, u"SlideRepeat"), os::RegistryValue::Binary(os::Buffer{1}));
}

TEST_F(Slides, CancellingTheBrightnessTakesBackOnlyItsOwnChanges) {
  screen_.Click(40022);
  ExpectTidyBothWays();
  screen_.Click({1158, "page-back"});
  screen_.Click({1159, "page-forward"});
  // Both sliders take effect at once, before the dialog is confirmed, so Esc has something to
  // undo.
  ExpectBacklight(4, 6);
  screen_.Key("Esc");
  ExpectBacklight(5, 5);

  screen_.Click(40022);
  screen_.Click({1158, "page-back"});
  unit_.Run([] {
    ui::Window other;
    other.Create({.title = u"other"});
    SysSetBLExpower(1);
  });
  screen_.Settle();
  EXPECT_EQ(screen_.Get(1159).value, 1);
  screen_.Key("Esc");
  // Only the battery level, moved here from 5 to 4, goes back. The external level was changed from
  // outside meanwhile and has to stay at 1.
  ExpectBacklight(5, 1);
}

TEST_F(Options, TheFlashAndTheSizeLimitTheCamerasOtherChoices) {
  constexpr auto kKey = os::CurrentUser(u"Software\\VANTO\\SnapAlbum\\ShutterApp");
  using Values = std::initializer_list<std::pair<std::u16string_view, uint32_t>>;
  for (const auto& [name, value] : Values{{u"Size", 70},
                                          {u"ImageProcessMode", 1},
                                          {u"CaptureType", 0},
                                          {u"Zoom", 3},
                                          {u"SaveType", 0},
                                          {u"Quality", 0xFFFFFFFF}}) {
    ASSERT_TRUE(os::WriteDword(kKey, name, value));
  }
  Open();
  screen_.Click(40033);
  ExpectTidyBothWays();
  EXPECT_THAT(screen_.Entries(1007), ElementsAre("1/4VGA"));
  EXPECT_THAT(screen_.Entries(1009), ElementsAre("1.0"));
  screen_.Click({1010, "蛍光灯下"});
  screen_.Click(ui::kOk);
  // Confirming replaces the stored values that are not on offer, such as size 70 and zoom 3, and
  // also writes `ContinuousCount`, which was not there before.
  for (const auto& [name, value] :
       Values{{u"Size", 20}, {u"Zoom", 1}, {u"SaveType", 1}, {u"Quality", 50}, {u"AWB", 2}, {u"ContinuousCount", 4}}) {
    EXPECT_EQ(os::ReadDword(kKey, name), value) << os::ToUtf8(name);
  }

  screen_.Click(40033);
  screen_.Click({1009, "1.5"});
  screen_.Click({1166, "ﾒｶｼｬｯﾀｰ"});
  screen_.Click({1007, "VGA"});
  EXPECT_THAT(screen_.Entries(1009), ElementsAre("1.0", "1.5"));
  screen_.Click({1164, "使用しない"});
  EXPECT_EQ(screen_.Entries(1007).size(), 7u);
  // Lifting the limit brings back all seven sizes without losing the choices made under it.
  EXPECT_EQ(screen_.Text(1007) + screen_.Text(1009) + screen_.Text(1011), "VGA1.5JPG");
  screen_.Key("Esc");
  EXPECT_EQ(os::ReadDword(kKey, u"Size"), 20u);
}

TEST_F(Options, DropDownListsAreTwoRowsLongerThanTheirEntriesAndFitAgainAfterATurn) {
  constexpr int kClosedHeight = 20;
  const auto dropped_height = [&](int combo) {
    EXPECT_EQ(screen_.Get(combo).bounds.Height(), kClosedHeight);
    screen_.Click(combo);
    // The dropped list is a window of its own in front of the dialog. The Esc below closes just
    // the list, so the dialog needs another.
    const screen::Element list = screen_.Describe().windows.front();
    EXPECT_EQ(list.kind, "menu");
    screen_.Key("Esc");
    return list.bounds.Height();
  };
  Open();
  struct Case {
    int dialog;
    int combo;
    int entries;
  };
  for (const Case& row : {Case{40034, 1006, 6}, Case{40035, 1007, 8}, Case{40036, 1008, 9}}) {
    screen_.Click(row.dialog);
    // Six entries, for example, give (6 + 2) * 20 = 160 pixels.
    EXPECT_EQ(dropped_height(row.combo), (row.entries + 2) * kClosedHeight) << row.dialog;
    screen_.Key("Esc");
  }

  screen_.Click(40033);
  for (const auto orientation : {ui::Orientation::kLandscape, ui::Orientation::kPortrait}) {
    screen_.Turn(orientation);
    EXPECT_EQ(dropped_height(1007), 9 * kClosedHeight);
  }
  // A list that is filled in anew keeps its height until the screen turns.
  screen_.Click({1166, "電子ｼｬｯﾀｰ"});
  screen_.Click({1164, "使用する"});
  EXPECT_THAT(screen_.Entries(1007), ElementsAre("1/4VGA"));
  EXPECT_EQ(dropped_height(1007), 9 * kClosedHeight);
  screen_.Turn(ui::Orientation::kLandscape);
  // Seven sizes gave 9 rows; the single one left gives 1 + 2 = 3, but only after the turn has
  // fitted the list again.
  EXPECT_EQ(dropped_height(1007), 3 * kClosedHeight);
}

TEST_F(Options, ShowAndStoreTheVoiceMemoAndAlbumSettings) {
  constexpr auto kVoiceKey = os::CurrentUser(u"Software\\VANTO\\SnapAlbum\\SoundNote");
  constexpr auto kMemoKey = os::CurrentUser(u"Software\\VANTO\\SnapAlbum\\notes");
  ASSERT_TRUE(os::WriteDword(kVoiceKey, u"SamplesPerSec", 11025) && os::WriteDword(kVoiceKey, u"BitsPerSample", 16));
  ASSERT_TRUE(os::WriteDword(kMemoKey, u"Mode", 9));
  Put(u"a.bmp", Bmp());
  Open();

  screen_.Click(40034);
  ExpectTidyBothWays();
  // One entry stands for a rate and a depth together: 11025 at 16 bits is entry 3, and entry 4
  // stores 22050 at 8 bits.
  EXPECT_EQ(screen_.Get(1006).value, 3);
  screen_.Click({1006, screen_.Entries(1006).at(4)});
  screen_.Click(1012);
  screen_.Click(ui::kOk);
  EXPECT_EQ(os::ReadDword(kVoiceKey, u"SamplesPerSec"), 22050u);
  EXPECT_EQ(os::ReadDword(kVoiceKey, u"BitsPerSample"), 8u);
  EXPECT_EQ(os::ReadDword(kVoiceKey, u"Repeat"), 1u);

  screen_.Click(40035);
  ExpectTidyBothWays();
  screen_.Click({1007, "水色"});
  screen_.Click(ui::kOk);
  // A mode that the dialog does not change must come through confirming untouched.
  EXPECT_EQ(os::ReadDword(kMemoKey, u"Mode"), 9u);
  EXPECT_EQ(os::ReadDword(kMemoKey, u"LineColor"), 6u);
  EXPECT_EQ(os::ReadDword(kMemoKey, u"LineWeight"), 1u);

  screen_.Click(40036);
  ExpectTidyBothWays();
  EXPECT_EQ(screen_.Text(1008), "6");
  screen_.Click({1006, "全画面表示"});
  // The first Enter confirms the dialog, the second opens the picture, now without its status bar.
  screen_.Key("Enter");
  screen_.Key("Enter");
  EXPECT_FALSE(screen_.Get(kStatusBar).visible);
}

}  // namespace
}  // namespace album_test

// Dialogs, message boxes, property sheets and the plain controls.
#include "platform/screen/tests/screen_test.h"

namespace test {
namespace {

using Dialogs = ScreenTest;
using Sheets = ScreenTest;
using ui::Orientation;

// The expectations below spell these out as numbers, counted from kName at 1000: kAdHoc is 1002,
// kSpeed 1007 and kLocked 1012. A new entry in the middle shifts all that follow.
enum Id {
  kName = 1000,
  kKey,
  kAdHoc,
  kOpen,
  kShared,
  kIndex1,
  kIndex2,
  kSpeed,
  kCount,
  kCountSpin,
  kNotes,
  kLevel,
  kLocked
};

constexpr std::u16string_view kSpeeds[] = {u"1200bps", u"2400bps", u"19.2kbps"};
// The order is also the order in which Tab moves. A second rectangle is the place in landscape,
// needed by what lies below that form's height of 176; the other controls stay where they are.
// kNewGroup at kIndex1 parts the four radio buttons into two independent pairs.
constexpr ui::Control kControls[] = {
    {ui::kLabel, ui::kNoId, u"名前:", {6, 4, 46, 24}},
    {ui::kEdit, kName, u"", {46, 4, 130, 24}},
    {ui::kEdit, kKey, u"", {136, 4, 220, 24}, ui::kPassword},
    {ui::kCheckBox, kAdHoc, u"ｱﾄﾞﾎｯｸを使う", {6, 28, 130, 44}},
    {ui::kGroupBox, ui::kNoId, u"認証", {6, 46, 220, 102}},
    {ui::kRadio, kOpen, u"オープン", {12, 62, 100, 78}},
    {ui::kRadio, kShared, u"共有", {110, 62, 200, 78}},
    {ui::kRadio, kIndex1, u"1", {12, 80, 100, 96}, ui::kNewGroup},
    {ui::kRadio, kIndex2, u"2", {110, 80, 200, 96}},
    {ui::kComboBox, kSpeed, u"", {6, 106, 110, 126}},
    {ui::kEdit, kCount, u"3", {116, 106, 146, 126}, ui::kDigitsOnly},
    {ui::kSpin, kCountSpin, u"", {146, 106, 160, 126}},
    {ui::kEdit, kNotes, u"", {6, 130, 220, 170}, ui::kMultiLine},
    {ui::kTrackbar, kLevel, u"", {6, 174, 220, 194}, ui::kPlain, {226, 106, 306, 126}},
    {ui::kButton, kLocked, u"検索", {6, 200, 70, 222}, ui::kDisabled, {230, 62, 300, 84}},
    {ui::kButton, ui::kOk, u"OK", {80, 200, 146, 222}, ui::kDefault, {230, 4, 300, 26}},
    {ui::kButton, ui::kCancel, u"ｷｬﾝｾﾙ", {154, 200, 220, 222}, ui::kPlain, {230, 32, 300, 54}},
};
constexpr ui::Form kSettings{.title = u"基本設定", .size = {226, 228}, .landscape = {310, 176}, .controls = kControls};

class Settings : public Talking<ui::Dialog> {
 public:
  Settings() : Talking(kSettings) {}

 protected:
  void OnInit() override {
    Item<ui::Choice>(kSpeed).SetEntries(kSpeeds);
    Item<ui::Range>(kCountSpin).SetRange(1, 4);
    // The last argument is the step of a page: from 8, a page back leads to 6.
    Item<ui::Range>(kLevel).SetRange(0, 8, 2);
    // Six characters, which is why the name typed in the first test loses its final "12".
    Item<ui::Edit>(kName).SetLimit(6);
  }
  void OnOk() override {
    Say("{} {} {}", os::ToUtf8(Item(kName).Text()), os::ToUtf8(Item(kKey).Text()),
        Item<ui::Choice>(kSpeed).Selection());
    End(ui::kOk);
  }
  // The size is only kept here and told in OnSettingChange, so "turned 310x176" also shows that
  // the new size arrives before the notice of the turn.
  void OnSize(ui::Size client) override { size_ = client; }
  void OnSettingChange() override { Say("turned {}x{}", size_.width, size_.height); }

 private:
  ui::Size size_;
};

// Says the result only once Run has returned, so a missing "result" line means that the dialog is
// still open. The parameter lets a test put in a dialog with handlers of its own.
template <typename Dialog = Settings>
void RunDialog() {
  Say("result {}", Dialog().Run());
}

TEST_F(Dialogs, AreFilledInByTapsAndKeysAndReadBack) {
  Launch(RunDialog<>);
  // The tabs lead from the name to the key and on to the check box, which the space then checks.
  screen_.Type("倉庫ｿｳｺ-12\tsecret\t ");
  screen_.Click("共有");
  screen_.Click(kIndex2);
  screen_.Click(kOpen);
  screen_.Click({kSpeed, "2400bps"});
  // The first Down goes from entry 1 to entry 2, the last one. The second has nowhere to go and
  // must not be reported, so only "changed 1" and "changed 2" are heard.
  screen_.Key("Down");
  screen_.Key("Down");

  const std::string tree = screen_.DescribeAsText();
  // Positions are on the screen, and the client area starts at 53 - 46 = 7 across and 46 - 4 = 42
  // down. The check box, at 6,28 in the form, therefore appears at 13,70.
  for (const char* line : {"dialog \"基本設定\"", "edit 1000 \"倉庫ｿｳｺ-\" at 53,46 84x20\n", "edit 1001 \"******\"",
                           "checkbox 1002 \"ｱﾄﾞﾎｯｸを使う\" at 13,70 124x16 checked\n", "entry \"19.2kbps\" selected"}) {
    EXPECT_THAT(tree, HasSubstr(line));
  }
  // The click on kOpen came last, yet kIndex2 stays checked, as it belongs to the other group.
  EXPECT_TRUE(screen_.Get(kOpen).checked && screen_.Get(kIndex2).checked);
  EXPECT_FALSE(screen_.Get(kShared).checked || screen_.Get(kIndex1).checked);
  const std::vector<std::string> heard = Heard();
  EXPECT_THAT(std::span(heard).last(6), ElementsAre("command 1002", "command 1004", "command 1006", "command 1003",
                                                    "1007 changed 1", "1007 changed 2"));
  screen_.Key("Enter");
  EXPECT_THAT(Heard(), ElementsAre("倉庫ｿｳｺ- secret 2", "result 1"));
}

TEST_F(Dialogs, TakeTheirLandscapeTwinWhenTheScreenTurns) {
  Launch(RunDialog<>);
  EXPECT_THAT(screen_.Clipped(), IsEmpty());
  // The frame and title add 2 to the width and 21 to the height: 226x228 becomes 228x249, and in
  // landscape 310x176 becomes 312x197.
  EXPECT_EQ(screen_.Foreground().bounds, ui::At(6, 22, 228, 249));

  screen_.Turn(Orientation::kLandscape);
  EXPECT_THAT(Heard(), ElementsAre("turned 310x176"));
  EXPECT_EQ(screen_.Capture().size, ui::kLandscapeScreen);
  EXPECT_EQ(screen_.Foreground().bounds, ui::At(4, 8, 312, 197));
  EXPECT_EQ(Item(ui::kOk).Bounds(), (ui::Rect{230, 4, 300, 26}));
  EXPECT_THAT(screen_.Clipped(), IsEmpty());

  // Two ways of being clipped: a text too long for a box 124 wide, and an edit that reaches to 330
  // in a client area only 310 wide.
  Item(kAdHoc).SetText(u"これはアドホックネットワークです。");
  Item(kName).Move({300, 4, 330, 24});
  EXPECT_THAT(screen_.Clipped(), ElementsAre("edit 1000 \"\"", HasSubstr("checkbox 1002")));

  unit_.Reset();
  EXPECT_EQ(screen_.Describe().size, ui::kPortraitScreen);
}

TEST_F(Dialogs, TheDriverSaysWhyItCannotClick) {
  Launch(RunDialog<>);
  Item(kAdHoc).Hide();
  EXPECT_EQ(Refusal([&] { screen_.Click(77); }), "there is no control 77");
  EXPECT_EQ(Refusal([&] { screen_.Click(kLocked); }), "control 1012 is disabled");
  EXPECT_EQ(Refusal([&] { screen_.Click(kAdHoc); }), "control 1002 is hidden");
  // A tap at the bare position is not refused as Click is, but the disabled button must not answer
  // it either. The empty Heard at the end checks this.
  screen_.Tap(screen_.Get(kLocked).bounds.Centre());

  // The new window lies over the dialog, so Server::Aim finds no point at which the button would
  // receive a tap.
  LaunchWindow({.title = u"Cover"});
  EXPECT_EQ(Refusal([&] { screen_.Click("共有"); }), "\"共有\" is covered or off the screen");
  EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(Dialogs, EscapeAndTheCloseButtonCancelUnlessCancelIsDisabled) {
  // Two dialogs in a row, one to be ended by Escape and the other by the close button.
  Launch([] {
    RunDialog();
    RunDialog();
  });
  // Neither way may get past a disabled cancel button. Once it is enabled, both give its id, 2, as
  // the result.
  Item(ui::kCancel).Enable(false);
  screen_.Key("Esc");
  screen_.Close();
  EXPECT_THAT(Heard(), IsEmpty());
  Item(ui::kCancel).Enable();
  screen_.Key("Esc");
  screen_.Close();
  EXPECT_THAT(Heard(), ElementsAre("result 2", "result 2"));
}

TEST_F(Dialogs, EnterDoesNothingWhileTheDefaultButtonIsDisabled) {
  static constexpr ui::Control kSearch[] = {{ui::kEdit, kName, u"", {6, 4, 130, 24}},
                                            {ui::kButton, kLocked, u"検索", {6, 30, 70, 52}, ui::kDefault}};
  Launch([] { Say("result {}", Talking<ui::Dialog>({.controls = kSearch}).Run()); });
  Item(kLocked).Enable(false);
  screen_.Key("Enter");
  ASSERT_THAT(Heard(), IsEmpty());
  Item(kLocked).Enable();
  screen_.Key("Enter");
  // The button has an id of its own and not kOk, so Enter gives its command and the dialog stays
  // open without a "result".
  EXPECT_THAT(Heard(), ElementsAre("command 1012"));
}

TEST_F(Dialogs, OneThatEndsInItsInitialisationNeverTakesTheForeground) {
  // OnActivate would say "seen" if the dialog came to the front even briefly. As it ends by
  // itself, the test can run it to its end and needs no driver.
  class Brief : public Settings {
    void OnInit() override { End(42); }
    void OnActivate(bool) override { Say("seen"); }
  };
  unit_.Run(RunDialog<Brief>);
  EXPECT_THAT(Heard(), ElementsAre("result 42"));
}

TEST_F(Dialogs, AnEditsHandlerTakesBackACharacterBeforeTheNextArrives) {
  class HexOnly : public Settings {
    void OnInit() override {
      Item(kName).SetText(u"A");
      // "A" is heard before "set", which shows that SetText calls the handler before it returns.
      Say("set");
    }
    void OnNotice(const ui::Notice& notice) override {
      if (notice.type != ui::Notice::kChanged) return;
      const auto edit = Item<ui::Edit>(notice.id);
      std::u16string text = edit.Text();
      Say("{}", os::ToUtf8(text));
      const size_t wrong = text.find_first_not_of(u"0123456789ABCDEF");
      if (wrong == std::u16string::npos) return;
      // SetText calls this handler again from within. That inner call finds nothing wrong and
      // returns, which is why the corrected text is heard as well.
      edit.SetText(text.erase(wrong, 1));
      // Puts the caret where the wrong character stood, so that the next one goes in at the right
      // place.
      edit.SetCaret(static_cast<int>(wrong));
    }
  };
  Launch(RunDialog<HexOnly>);
  EXPECT_THAT(Heard(), ElementsAre("A", "set"));
  screen_.Type("19");
  // The caret now stands between 1 and 9. The 2 makes "129", the G makes "12G9" and is taken out
  // again, and the 4 follows the 2 to make "1249".
  screen_.Key("Left");
  // All at once, as a scanner types.
  ui::InjectText(u"2G4");
  EXPECT_THAT(Heard(), ElementsAre("1", "19", "129", "12G9", "129", "1249"));
}

TEST_F(Dialogs, EditsKeepTheirRulesAndCountLineEndsAsTwo) {
  Launch(RunDialog<>);
  const auto notes = Item<ui::Edit>(kNotes);
  // Both kinds of line end are stored as two characters, giving "ab\r\ncd\r\nef". The range from 4
  // to 8 is then "cd\r\n", and with X in its place seven characters remain, so the end is at 7.
  notes.SetText(u"ab\ncd\r\nef");
  notes.Select({4, 8});
  EXPECT_EQ(notes.Selection().end, 8);
  notes.ReplaceSelection(u"X");
  notes.SetCaret(ui::Edit::kEnd);
  EXPECT_EQ(notes.Text(), u"ab\r\nXef");
  EXPECT_EQ(notes.Selection().start, 7);
  EXPECT_THAT(Heard(), ElementsAre("1010 changing 0", "1010 changed 0", "1010 changing 0", "1010 changed 0"));

  notes.SetReadOnly(true);
  screen_.Fill(kNotes, "no");
  screen_.Key("Backspace");
  EXPECT_EQ(screen_.Text(kNotes), "ab\r\nXef");

  screen_.Fill(kCount, "1x2");
  EXPECT_EQ(screen_.Text(kCount), "12");
  // The text of a password edit must not reach the clipboard, even when it is selected and copied.
  screen_.Fill(kKey, "secret");
  screen_.Key("Ctrl+A");
  screen_.Key("Ctrl+C");
  EXPECT_FALSE(ui::ClipboardText());

  notes.SetReadOnly(false);
  notes.SetLimit(4);
  // The first line end and the g take three of the four places. The next line end needs two, so it
  // is not split, and pasting stops there without going on to the h.
  ui::SetClipboardText(u"\ng\nh");
  screen_.Fill(kNotes, "");
  screen_.Key("Ctrl+V");
  EXPECT_EQ(notes.Text(), u"\r\ng");
}

TEST_F(Dialogs, SpinsAndTrackbarsStayInTheirRangeAndReportOnlyTheUser) {
  Launch(RunDialog<>);
  screen_.Click({kCountSpin, "up"});
  // The count starts at 3 and the first click takes it to 4, the top of the range. The second
  // changes nothing and is not reported.
  screen_.Click({kCountSpin, "up"});
  EXPECT_EQ(screen_.Text(kCount), "4");
  EXPECT_THAT(Heard(), ElementsAre("1008 changing 0", "1008 changed 0", "1009 changed 4"));

  // Held at the upper limit of 8, and silent because the program set it. The user's moves then
  // give 6 for the page, 5 for the key and 0 for the drag past the left end.
  Item<ui::Range>(kLevel).SetPosition(99);
  screen_.Click({kLevel, "page-back"});
  screen_.Key("Left");
  const ui::Point thumb = screen_.Get({kLevel, "thumb"}).bounds.Centre();
  screen_.Drag(thumb, {0, thumb.y});
  EXPECT_THAT(Heard(), ElementsAre("1011 changed 6", "1011 changed 5", "1011 changed 0"));
}

TEST_F(Dialogs, AMessageBoxBlocksItsOwnerAndAnswersByKeyOrButton) {
  class Asking : public Settings {
    void OnCommand(int) override {
      const ui::MessageBoxOptions options{
          .icon = ui::StockIcon::kQuestion, .buttons = ui::Buttons::kYesNo, .default_button = ui::kNo};
      Say("answer {}",
          ui::MessageBox(u"iniファイルへの変更を有効にするためにはリセットが必要です。\n今すぐリセットしますか？",
                         u"確認", options));
    }
  };
  Launch(RunDialog<Asking>);
  screen_.Click(kAdHoc);
  EXPECT_THAT(screen_.MessageText(), HasSubstr("今すぐリセット"));
  EXPECT_THAT(screen_.Clipped(), IsEmpty());
  EXPECT_EQ(Refusal([&] { screen_.Click(kOpen); }), "control 1003 is disabled");
  // The box has no OK button, so this is the owner's. The tap goes to a disabled window and has no
  // effect.
  screen_.Tap(screen_.Get(ui::kOk).bounds.Centre());
  // With only Yes and No there is nothing to cancel, so Escape leaves the box open. Enter then
  // takes the default button, No, whose id is 7.
  screen_.Key("Esc");
  EXPECT_EQ(screen_.Foreground().text, "確認");
  screen_.Key("Enter");
  EXPECT_TRUE(screen_.Get(kAdHoc).focused);

  // The focus is back on the check box, so Space gives its command and opens the box a second
  // time.
  screen_.Key("Space");
  screen_.Turn(Orientation::kLandscape);
  EXPECT_THAT(screen_.Clipped(), IsEmpty());
  screen_.Click("はい");
  // "turned" stands between the answers: the owner learns of the turn while its handler still
  // waits for the box.
  EXPECT_THAT(Heard(), ElementsAre("answer 7", "turned 310x176", "answer 6"));
}

TEST_F(Dialogs, ASecondTapDoesNotReachBehindTheBoxThatTheFirstOpens) {
  class Slow : public Settings {
    void OnCommand(int id) override {
      // Leaves a second between the first tap and the box, in which the second tap can arrive.
      os::Sleep(1s);
      Say("command {}", id);
      ui::MessageBox(u"text", u"box");
    }
  };
  Launch(RunDialog<Slow>);
  screen_.Click(kOpen);
  // Sent while the handler sleeps. If this tap got through to the dialog, "command 1004" would be
  // heard too.
  screen_.WithoutWaiting().Click(kShared);
  unit_.Advance(5s);
  screen_.Click(ui::kOk);
  // Gives a tap that was merely held back until the box closed the time to show itself.
  unit_.Advance(5s);
  EXPECT_THAT(Heard(), ElementsAre("command 1003"));
}

TEST_F(Dialogs, ATopmostBoxStaysAboveAWindowThatComesLater) {
  Launch([] { Say("answer {}", ui::MessageBox(u"High Temperature Warn!", u"Warn", {.topmost = true})); });
  LaunchWindow({.title = u"Later"});
  // The driver refuses to click what is covered, so this succeeds only if the box is still above
  // the later window.
  screen_.Click(ui::kOk);
  EXPECT_THAT(Heard(), ElementsAre("answer 1"));
}

TEST_F(Dialogs, AWindowMovesIntoTheTopmostBandAndOutToTheFrontOfTheOthers) {
  LaunchWindow({.title = u"Topmost", .style = ui::kTopmost});
  LaunchWindow({.title = u"Mine"});
  LaunchWindow({.title = u"Later"});
  // Lists the windows from front to back, leaving out those that the test did not open.
  const auto order = [this] {
    std::vector<std::string> titles;
    for (const auto& window : screen_.Describe().windows) {
      if (window.text == "Topmost" || window.text == "Mine" || window.text == "Later") {
        titles.push_back(window.text + (window.topmost ? " topmost" : ""));
      }
    }
    return titles;
  };
  ASSERT_THAT(order(), ElementsAre("Topmost topmost", "Later", "Mine"));
  // Each change of band puts the window at the front of the one it enters: first before "Topmost",
  // then, on its return, before "Later", though it was behind that one at the start.
  unit_.Run([] { ASSERT_TRUE(ui::FindWindow({}, u"Mine").SetTopmost(true)); });
  EXPECT_THAT(order(), ElementsAre("Mine topmost", "Topmost topmost", "Later"));
  unit_.Run([] { ASSERT_TRUE(ui::FindWindow({}, u"Mine").SetTopmost(false)); });
  EXPECT_THAT(order(), ElementsAre("Topmost topmost", "Mine", "Later"));
}

constexpr int kValid = 2000;
constexpr ui::Control kPageControls[] = {{ui::kCheckBox, kValid, u"有効", {8, 8, 100, 24}},
                                         {ui::kButton, ui::kCancel, u"中止", {8, 30, 70, 52}}};

// It refuses one thing until its box is checked.
class StrictPage : public ui::Page {
 public:
  enum Refuses { kNothing, kLeaving, kApplying };

  StrictPage(std::u16string_view title, Refuses refuses = kNothing)
      : Page({.title = title, .controls = kPageControls}), refuses_(refuses) {}

 private:
  bool Tell(const char* what, Refuses step) {
    Say("{} {}", what, os::ToUtf8(Text()));
    // True lets the sheet go on. Only the step named by refuses_ depends on the check box, and
    // each step is said whether it is refused or not.
    return refuses_ != step || Item<ui::Button>(kValid).IsChecked();
  }
  void OnInit() override { Tell("init", kNothing); }
  bool OnLeave() override { return Tell("leave", kLeaving); }
  bool OnApply() override { return Tell("apply", kApplying); }

  Refuses refuses_;
};

void RunSheet() {
  StrictPage first(u"読取ｺｰﾄﾞ", StrictPage::kApplying);
  StrictPage second(u"ｺｰﾄﾞｵﾌﾟｼｮﾝ", StrictPage::kLeaving);
  StrictPage unseen(u"ｽｷｬﾅ動作とその通知の設定");
  StrictPage last(u"ﾊﾞｰｼﾞｮﾝ情報");
  // The sheet opens at index 1, the second page. The third is never visited by the tests, so that
  // its lack of any "init" or "apply" can be seen.
  Say("result {}",
      ui::PropertySheet({.title = u"レーザー設定", .style = ui::kOkButton}, {&first, &second, &unseen, &last}, 1)
          .Run());
}

TEST_F(Sheets, MakePagesAtFirstUseAndKeepOneThatRefuses) {
  Launch(RunSheet);
  screen_.Click("読取ｺｰﾄﾞ");
  // OK has to leave the current page first, so it is refused just as the change of tab was. That
  // makes two "leave" lines and no "apply".
  screen_.Click(ui::kOk);
  EXPECT_EQ(screen_.Text(ui::PropertySheet::kTabRowId), "ｺｰﾄﾞｵﾌﾟｼｮﾝ");
  EXPECT_THAT(Heard(), ElementsAre("init ｺｰﾄﾞｵﾌﾟｼｮﾝ", "leave ｺｰﾄﾞｵﾌﾟｼｮﾝ", "leave ｺｰﾄﾞｵﾌﾟｼｮﾝ"));

  screen_.Key("Space");
  screen_.Click("読取ｺｰﾄﾞ");
  screen_.Click("ﾊﾞｰｼﾞｮﾝ情報");
  // Empties the record, so that only what Enter causes is compared next.
  Heard();
  screen_.Key("Enter");
  // The last page lets go, but the first refuses to apply. The sheet stops there, applies no
  // further page and shows the one that refused.
  EXPECT_THAT(Heard(), ElementsAre("leave ﾊﾞｰｼﾞｮﾝ情報", "apply 読取ｺｰﾄﾞ"));
  EXPECT_EQ(screen_.Text(ui::PropertySheet::kTabRowId), "読取ｺｰﾄﾞ");

  screen_.Click(kValid);
  screen_.Click(ui::kOk);
  // The pages are applied in the order of their tabs, beginning again with the first. The third is
  // passed over because it was never made.
  EXPECT_THAT(Heard(),
              ElementsAre("leave 読取ｺｰﾄﾞ", "apply 読取ｺｰﾄﾞ", "apply ｺｰﾄﾞｵﾌﾟｼｮﾝ", "apply ﾊﾞｰｼﾞｮﾝ情報", "result 1"));
}

TEST_F(Sheets, PassAPagesCancelButtonOnAndApplyNothing) {
  Launch(RunSheet);
  // This button is on the page but has the id of Cancel, so it ends the whole sheet with 2, and
  // the page is asked neither to leave nor to apply.
  screen_.Click("中止");
  EXPECT_THAT(Heard(), ElementsAre("init ｺｰﾄﾞｵﾌﾟｼｮﾝ", "result 2"));
}

}  // namespace
}  // namespace test

// Lists, trees, bars, menus, drawing and the display.
#include "platform/kernel/thread.h"
#include "platform/screen/tests/screen_test.h"

namespace test {
namespace {

using Lists = ScreenTest;
using Bars = ScreenTest;
using Drawing = ScreenTest;
using Display = ScreenTest;
using Frame = Talking<ui::Window>;

constexpr int kView = 5003;
constexpr ui::Color kRed{0xFF0000};
constexpr ui::Color kBlue{0x0000FF};

// ---- Lists ----

constexpr ui::Control kListControls[] = {
    {ui::kReportList, kView, {}, {0, 0, 240, 120}, ui::kMultiSelect | ui::kEditableLabels}};

void FillList(Frame& window) {
  constexpr ui::ReportList::Column kColumns[] = {{u"名前", 90}, {u"ｻｲｽﾞ", 50, true}};
  constexpr ui::Icon kImages[] = {ui::StockIcon::kFile};
  const auto list = window.Item<ui::ReportList>(kView);
  list.SetColumns(kColumns);
  list.SetImages(kImages);
  for (uint32_t row = 0; row < 20; ++row) {
    list.AddRow({{os::ToWide(fmt::format("写真{}", row)), os::ToWide(fmt::format("{}K", row))}, 0, row});
  }
}

TEST_F(Lists, AReportListTellsOfTapsKeysAndHeaders) {
  LaunchWindow<Frame>({.controls = kListControls}, FillList);
  screen_.Click("写真17");
  screen_.Key("Up");
  screen_.Key("Enter");
  screen_.DoubleClick("写真2");
  screen_.Click("ｻｲｽﾞ");
  EXPECT_THAT(Heard(), ElementsAre("5003 selected 17", "5003 selected 16", "5003 opened 16", "5003 selected 2",
                                   "5003 opened 2", "5003 header 1"));
  EXPECT_THAT(screen_.Get("写真2").cells, ElementsAre("写真2", "2K"));

  screen_.KeyDown("Ctrl");
  screen_.Click("写真4");
  screen_.KeyUp("Ctrl");
  screen_.Hold("写真2");
  EXPECT_EQ(Heard().back(), "5003 held 2");
  EXPECT_THAT(Item<ui::ReportList>(kView).SelectedRows(), ElementsAre(2, 4));
}

TEST_F(Lists, ARowIsNotOpenedAgainBehindTheBoxThatItHasOpened) {
  class Slow : public Frame {
    void OnNotice(const ui::Notice& notice) override {
      if (notice.type != ui::Notice::kOpened) return;
      os::Sleep(1s);
      Say("opened {}", notice.item);
      ui::MessageBox(u"text", u"box");
    }
  };
  LaunchWindow<Slow>({.controls = kListControls}, FillList);
  screen_.WithoutWaiting().DoubleClick("写真2");
  screen_.WithoutWaiting().DoubleClick("写真2");
  unit_.Advance(5s);
  EXPECT_THAT(Heard(), ElementsAre("opened 2"));
}

TEST_F(Lists, SortingIsStableAndRowsKeepTheirStates) {
  LaunchWindow<Frame>({.controls = kListControls}, FillList);
  const auto list = Item<ui::ReportList>(kView);
  list.Select(3);
  list.SetSelected(4, true);
  ASSERT_TRUE(list.Sort([](uint32_t a, uint32_t b) { return a % 2 > b % 2; }));
  EXPECT_EQ(list.ItemText(0) + list.ItemText(1) + list.ItemText(10, 1), u"写真1写真30K");
  EXPECT_EQ(list.FocusedRow(), 1);
  EXPECT_THAT(list.SelectedRows(), ElementsAre(1, 12));

  EXPECT_TRUE(list.Remove(0));
  EXPECT_EQ(list.ItemData(0), 3u);
  EXPECT_FALSE(list.Remove(19));
  EXPECT_EQ(os::LastError(), os::Error::kInvalidParameter);
  list.SelectAll();
  EXPECT_EQ(list.SelectedRows().size(), 19u);
}

TEST_F(Lists, ALabelEditEndsByEnterEscapeOrATapElsewhere) {
  LaunchWindow<Frame>({.controls = kListControls}, FillList);
  const auto list = Item<ui::ReportList>(kView);
  screen_.Click("写真1");
  screen_.Key("F2");
  list.EditLabel(1, 4);
  screen_.Type("新しい名前\n");
  list.EditLabel(2, 260);
  screen_.Type("x");
  screen_.Key("Esc");
  list.EditLabel(3, 260);
  EXPECT_TRUE(list.IsEditingLabel());
  screen_.Click("写真0");
  EXPECT_THAT(Heard(), ElementsAre("5003 selected 1", "5003 edit? 1", "5003 edited 1 新しい名", "5003 unedited 2",
                                   "5003 edited 3 写真3", "5003 selected 0"));
  EXPECT_EQ(list.ItemText(1), u"写真1");
  EXPECT_FALSE(list.IsEditingLabel());
}

TEST_F(Lists, ATreeGetsItsChildrenWhenItIsExpandedAndSortsThem) {
  class Lazy : public Frame {
    void OnNotice(const ui::Notice& notice) override {
      Frame::OnNotice(notice);
      const auto tree = Item<ui::Tree>(kView);
      if (notice.type != ui::Notice::kExpanding || !tree.Children(notice.item).empty()) return;
      for (const char16_t* name : {u"b", u"C", u"A"})
        tree.Insert(notice.item, {tree.ItemText(notice.item) + name, ui::kNoImage, 0, true});
    }
  };
  static constexpr ui::Control kTree[] = {{ui::kTree, kView, {}, {0, 0, 200, 200}}};
  LaunchWindow<Lazy>({.controls = kTree}, [](Lazy& window) {
    const auto tree = window.Item<ui::Tree>(kView);
    const ui::Tree::Node root = tree.Insert(ui::Tree::kNone, {.text = u"/", .expandable = true});
    tree.Expand(root);
    EXPECT_THAT(tree.Children(root), ElementsAre(4, 2, 3));
  });
  screen_.Click("+/b");
  screen_.Click("/bC");
  const auto tree = Item<ui::Tree>(kView);
  EXPECT_EQ(tree.ItemText(tree.Parent(tree.Selection())), u"/b");
  screen_.Click("+/");
  EXPECT_THAT(Heard(), ElementsAre("5003 expanding 1", "5003 expanding 2", "5003 selected 6", "5003 collapsed 1"));
  EXPECT_EQ(Refusal([&] { screen_.Click("/bC"); }), "\"/bC\" is hidden");
}

TEST_F(Lists, LongChoicesScrollToTheirEntry) {
  static constexpr ui::Control kChoices[] = {{ui::kComboBox, 1, {}, {10, 200, 120, 220}},
                                             {ui::kListBox, 2, {}, {130, 10, 230, 90}}};
  LaunchWindow<Frame>({.controls = kChoices}, [](Frame& window) {
    for (int entry = 0; entry < 80; ++entry)
      window.Item<ui::Choice>(1 + entry % 2).AddEntry(os::ToWide(fmt::format("e{}", entry / 2)));
  });
  screen_.Click({1, "e39"});
  screen_.Click({2, "e30"});
  screen_.Key("Up");
  screen_.Click(1);
  screen_.Key("Up");
  screen_.Key("Esc");
  EXPECT_THAT(Heard(), ElementsAre("1 changed 39", "2 changed 30", "2 changed 29"));
  EXPECT_EQ(screen_.Text(1) + screen_.Text(2), "e39e29");
}

// ---- Bars and menus ----

constexpr int kBar = 40031;
constexpr int kSecondBar = 40032;
constexpr int kStatus = 5002;
constexpr ui::Control kBarControls[] = {{ui::kCommandBar, kBar, {}, {}, ui::kBand},
                                        {ui::kCommandBar, kSecondBar, {}, {}, ui::kBand},
                                        {ui::kStatusBar, kStatus}};

class Album : public Frame {
  bool OnCreate() override {
    const auto bar = Item<ui::CommandBar>(kBar);
    bar.SetMenu(
        {ui::Submenu(u"ﾂｰﾙ(&T)", {ui::Submenu(u"ｵﾌﾟｼｮﾝ", {{40033, u"ｶﾒﾗ"}, ui::MenuSeparator(), {40036, u"その他"}})}),
         ui::Submenu(u"表示", {{40002, u"ｽﾗｲﾄﾞｼｮｰ"}})});
    bar.AddAdornments();
    const ui::CommandBar::Tool tools[] = {{40027, ui::StockIcon::kFile, u"撮影"},
                                          {40028, ui::StockIcon::kFile, u"ﾎﾞｲｽﾒﾓ"},
                                          {},
                                          {1114, ui::StockIcon::kFolder, {}, u"My Documents", true}};
    Item<ui::CommandBar>(kSecondBar).AddTools(tools);
    const int parts[] = {70};
    Item<ui::StatusBar>(kStatus).SetParts(parts);
    Item<ui::StatusBar>(kStatus).SetPartText(1, u"1/3");
    return true;
  }
  void OnMenuOpening() override { Item<ui::CommandBar>(kBar).EnableMenuItem(40002, ++openings_ % 2 == 0); }
  void OnClose() override { Say("close"); }

  int openings_ = 0;
};

TEST_F(Bars, MenusAreUpdatedAsTheyOpenAndWorkByStylusAndKeys) {
  LaunchWindow<Album>({.controls = kBarControls});
  EXPECT_THAT(screen_.Entries(kBar), ElementsAre("ﾂｰﾙ(T)", "表示"));
  EXPECT_EQ(Refusal([&] { screen_.Click(40002); }), "control 40002 is disabled");
  screen_.Click(40002);
  screen_.Click("その他");

  screen_.Click("ﾂｰﾙ(T)");
  for (const char* key : {"Down", "Right", "Down", "Down", "Enter"}) screen_.Key(key);
  screen_.Click("表示");
  const ui::Rect menu = screen_.Describe().windows.front().bounds;
  EXPECT_EQ(screen_.Capture().At(menu.left, menu.bottom - 1), ui::kGrey);
  screen_.Tap(screen_.Get(40027).bounds.Centre());
  screen_.Close();
  EXPECT_THAT(Heard(), ElementsAre("command 40002", "command 40036", "command 40033", "close"));
}

TEST_F(Bars, ToolsCloseUpAndBarsFollowTheWindow) {
  LaunchWindow<Album>({.controls = kBarControls});
  const ui::Rect first_place = screen_.Get(40027).bounds;
  Item(40027).Hide();
  EXPECT_EQ(screen_.Get(40028).bounds, first_place);
  screen_.Hold(40028);
  EXPECT_EQ(screen_.Get("ﾎﾞｲｽﾒﾓ").kind, "item");
  screen_.Key("Esc");
  screen_.Click("ﾎﾞｲｽﾒﾓ");
  EXPECT_THAT(Heard(), ElementsAre("command 40028"));

  screen_.Turn(ui::Orientation::kLandscape);
  EXPECT_EQ(screen_.Get(kSecondBar).bounds, (ui::Rect{0, 26, 320, 52}));
  EXPECT_EQ(screen_.Get(1114).bounds.right, 317);
  EXPECT_EQ(screen_.Get("1/3").bounds, (ui::Rect{250, 190, 320, 214}));
}

TEST_F(Bars, BandsInTheirContainerCloseUpAndWhatFollowsMovesWithThem) {
  constexpr int kBands = 40030;
  constexpr int kLowerBar = 1;
  LaunchWindow({}, [](Talking<ui::Window>& window) {
    const ui::Handle bands = window.Add({ui::kCommandBands, kBands});
    bands.Add({ui::kCommandBar, kBar, {}, {}, ui::kBand});
    bands.Add({ui::kCommandBar, kSecondBar, {}, {}, ui::kBand});
    window.Add({ui::kCommandBar, kLowerBar});
  });
  EXPECT_EQ(screen_.Get(kBands).bounds, (ui::Rect{0, 0, 240, 52}));
  EXPECT_EQ(screen_.Get(kSecondBar).bounds, (ui::Rect{0, 26, 240, 52}));
  EXPECT_EQ(screen_.Get(kLowerBar).bounds, (ui::Rect{0, 52, 240, 76}));

  Item(kBar).Hide();
  EXPECT_EQ(screen_.Get(kSecondBar).bounds, (ui::Rect{0, 0, 240, 26}));
  EXPECT_EQ(screen_.Get(kLowerBar).bounds, (ui::Rect{0, 26, 240, 50}));
  Item(kSecondBar).Destroy();
  EXPECT_EQ(screen_.Get(kLowerBar).bounds, (ui::Rect{0, 0, 240, 24}));
  Item(kBar).Show();
  screen_.Turn(ui::Orientation::kLandscape);
  EXPECT_EQ(screen_.Get(kBar).bounds, (ui::Rect{0, 0, 320, 26}));
  EXPECT_EQ(screen_.Get(kLowerBar).bounds, (ui::Rect{0, 26, 320, 50}));

  EXPECT_FALSE(Item<ui::Trackbar>(kBar).SetThumbLength(18));
  EXPECT_EQ(os::LastError(), os::Error::kInvalidWindow);
  EXPECT_FALSE(Item<ui::Choice>(kBands).SetDropHeight(60));
  EXPECT_EQ(os::LastError(), os::Error::kInvalidWindow);
}

TEST_F(Bars, APopUpReturnsItsChoiceOrNothingAndGoesWithItsProgram) {
  Process& program = Launch([] {
    const ui::Menu menu{{1331, u"終了"}, {.id = 1333, .text = u"ON", .checked = true}};
    for (;;) Say("chose {}", ui::TrackMenu(menu, {230, 296}, ui::MenuCorner::kBottomLeft));
  });
  const ui::Rect bounds = screen_.Describe().windows.front().bounds;
  EXPECT_EQ((ui::Point{bounds.right, bounds.bottom}), (ui::Point{240, 294}));
  EXPECT_TRUE(screen_.Get(1333).checked);
  screen_.Click(1331);
  screen_.Tap({5, 5});
  EXPECT_THAT(Heard(), ElementsAre("chose 1331", "chose 0"));
  program.Kill();
  unit_.Settle();
  EXPECT_FALSE(screen_.Find(1331));
}

TEST_F(Bars, AScrollBarEndsOnePageBeforeItsMaximum) {
  static constexpr ui::Control kScroller[] = {{ui::kScrollBar, 2021, {}, {226, 84, 240, 294}}};
  LaunchWindow<Frame>({.controls = kScroller}, [](Frame& window) { window.Item<ui::Range>(2021).SetRange(0, 24, 10); });
  for (const char* part : {"forward", "page-forward", "page-forward", "forward", "back"}) screen_.Click({2021, part});
  EXPECT_THAT(Heard(), ElementsAre("2021 changed 1", "2021 changed 11", "2021 changed 15", "2021 changed 14"));
}

// ---- Drawing ----

TEST_F(Drawing, PaintMessagesGatherWhatIsInvalidAndEraseIt) {
  class Painter : public Frame {
    void OnPaint(const ui::Canvas& canvas, ui::Rect invalid) override {
      Say("paint {},{}-{},{}", invalid.left, invalid.top, invalid.right, invalid.bottom);
      canvas.Rectangle({10, 10, 20, 20}, {kBlue}, kRed);
    }
    void OnCommand(int) override {
      Invalidate({30, 30, 35, 35});
      Invalidate({33, 33, 40, 40}, false);
    }
    void OnStylus(const ui::StylusEvent& event) override {
      Say("stylus {} {},{}", static_cast<int>(event.type), event.at.x, event.at.y);
    }
  };
  LaunchWindow<Painter>({.style = ui::kCaption});
  const ui::Handle window = ui::ForegroundWindow();
  ui::Canvas(window).Fill({30, 30, 40, 40}, kRed);
  window.PostCommand(0);
  screen_.DoubleTap({5, 25});
  EXPECT_THAT(Heard(), testing::UnorderedElementsAre("paint 0,0-240,274", "paint 30,30-40,40", "stylus 0 5,5",
                                                     "stylus 2 5,5", "stylus 3 5,5", "stylus 2 5,5"));

  const screen::Picture picture = screen_.Capture();
  const auto at = [&](int xy) { return picture.At(xy, xy + ui::kCaptionHeight); };
  EXPECT_THAT((std::array{at(9), at(10), at(11), at(18), at(19), at(20), at(34), at(35)}),
              ElementsAre(ui::kWhite, kBlue, kRed, kRed, kBlue, ui::kWhite, ui::kWhite, kRed));
}

TEST_F(Drawing, AnotherProcessCopiesPixelsOfEveryDepthIntoALabel) {
  static constexpr ui::Control kPreview[] = {{ui::kLabel, 2026, {}, {10, 10, 50, 50}}};
  LaunchWindow({.controls = kPreview});
  const ui::Handle preview = Item(2026);
  unit_.Run([&] {
    constexpr uint8_t kIndexed[] = {1, 200};
    constexpr ui::Color kPalette[] = {kBlue, kRed};
    constexpr uint8_t k565[] = {0x00, 0xF8, 0x1F, 0x00, 0xE0, 0x07};
    constexpr uint8_t kPaddedRows[] = {0xFF, 0, 0, 9, 0, 0, 0xFF, 9};
    const ui::Canvas canvas(preview);
    EXPECT_TRUE(canvas.Copy({{2, 1}, ui::PixelFormat::kIndexed8, kIndexed, 0, false, kPalette}, {0, 0, 2, 1}));
    EXPECT_TRUE(canvas.Copy({{3, 1}, ui::PixelFormat::kRgb565, k565}, {0, 1, 4, 2}, {0, 0, 2, 1}));
    EXPECT_TRUE(canvas.Copy({{1, 2}, ui::PixelFormat::kBgr24, kPaddedRows, 4, true}, {0, 2, 1, 4}));
    EXPECT_FALSE(canvas.Copy({{2, 2}, ui::PixelFormat::kBgr24, kPaddedRows}, {0, 0, 9, 9}));
    canvas.Line({30, 30}, {99, 30}, {kRed});
  });
  const screen::Picture picture = screen_.Capture();
  const auto at = [&](int x, int y) { return picture.At(10 + x, 10 + y); };
  EXPECT_THAT((std::array{at(0, 0), at(1, 0)}), ElementsAre(kRed, ui::Rgb(200, 200, 200)));
  EXPECT_THAT((std::array{at(0, 1), at(1, 1), at(2, 1), at(3, 1), at(4, 1)}),
              ElementsAre(kRed, kRed, kBlue, kBlue, ui::kWhite));
  EXPECT_THAT((std::array{at(0, 2), at(0, 3)}), ElementsAre(kRed, kBlue));
  EXPECT_THAT((std::array{at(29, 30), at(30, 30), at(39, 30), at(40, 30)}),
              ElementsAre(ui::kWhite, kRed, kRed, ui::kWhite));

  preview.Invalidate();
  EXPECT_EQ(screen_.Capture().At(10, 10), ui::kWhite);
}

TEST_F(Drawing, ALargeBitmapOutlivesTheThreadThatMadeItAndScrollsOntoItself) {
  LaunchWindow({});
  unit_.Run([] {
    std::vector<uint8_t> bytes(1160 * 870 * 3);
    bytes.back() = 0xFF;
    ui::Bitmap bitmap;
    os::Thread::Start("loader", [&] { bitmap = ui::Bitmap(ui::Pixels{.size = {1160, 870}, .bytes = bytes}); }).Ignore();
    EXPECT_TRUE(ui::Canvas(bitmap).Copy(bitmap, {0, 0, 1155, 870}, {5, 0, 1160, 870}));
    EXPECT_TRUE(ui::Canvas(ui::ForegroundWindow()).Copy(bitmap, {0, 0, 10, 10}, {1150, 860, 1160, 870}));
    EXPECT_FALSE(ui::Bitmap({5000, 1}, kRed));
  });
  const screen::Picture picture = screen_.Capture();
  EXPECT_THAT((std::array{picture.At(3, 9), picture.At(4, 9), picture.At(5, 9)}),
              ElementsAre(ui::kBlack, kRed, ui::kBlack));
}

TEST_F(Drawing, AnOwnerDrawnButtonIsPaintedForEachState) {
  class Owner : public Frame {
    void OnDrawButton(int, const ui::Canvas& canvas, ui::Rect bounds, ui::ButtonState state) override {
      canvas.Fill(bounds, state.pressed ? kRed : kBlue);
      canvas.Draw(ui::Icon{"K. .W"}, {0, 0, 4, 5});
    }
  };
  static constexpr ui::Control kHeader[] = {{ui::kOwnerDrawn, 2001, u"電界強度", {0, 44, 84, 64}}};
  LaunchWindow<Owner>({.controls = kHeader});
  screen_.Click(2001);
  screen_.Drag({40, 50}, {140, 50});
  EXPECT_THAT(Heard(), ElementsAre("command 2001"));
  const screen::Picture picture = screen_.Capture();
  EXPECT_THAT((std::array{picture.At(1, 45), picture.At(2, 45), picture.At(3, 47)}),
              ElementsAre(ui::kBlack, kBlue, ui::kWhite));

  Item<ui::Button>(2001).SetChecked();
  unit_.Settle();
  EXPECT_EQ(screen_.Capture().At(83, 63), kRed);
}

TEST_F(Drawing, TextsAreMeasuredWrappedAndShortened) {
  EXPECT_EQ(ui::MeasureText(u"電界強度"), (ui::Size{48, ui::kLineHeight}));
  EXPECT_EQ(ui::MeasureText(u"電界強度\r\n局名", 40), (ui::Size{36, 3 * ui::kLineHeight}));
  EXPECT_LE(ui::MeasureText(std::u16string(50, u'W'), 100).width, 100);
  EXPECT_EQ(ui::ShortenText(u"電界強度", 48), u"電界強度");
  EXPECT_EQ(ui::ShortenText(u"電界強度", ui::MeasureText(u"電界強...").width - 1), u"電界...");
}

TEST_F(Display, EscapesKeepEachLevelUnderBothItsCodesUntilToldToFail) {
  EXPECT_EQ(ui::DisplayEscape(ui::kBacklightEscape, 21, 2), 2);
  EXPECT_EQ(ui::DisplayEscape(ui::kBacklightEscape, 62, 7), 7);
  EXPECT_EQ(ui::DisplayEscape(ui::kContrastEscape, 1, 5), 5);
  EXPECT_EQ(ui::DisplayEscape(ui::kBacklightEscape, 57), 2);
  EXPECT_EQ(ui::DisplayEscape(ui::kBacklightEscape, 30), 7);
  EXPECT_EQ(ui::DisplayEscape(ui::kContrastEscape, 0), 5);
  EXPECT_FALSE(ui::DisplayEscape(ui::kBacklightEscape, 0));
  screen_.FailEscapes(true);
  EXPECT_FALSE(ui::DisplayEscape(ui::kBacklightEscape, 20));
}

TEST_F(Display, TheWaitCursorGoesWithAKilledProgram) {
  Process& busy = Launch([] {
    const ui::WaitCursor cursor;
    os::Sleep(os::kForever);
  });
  EXPECT_TRUE(screen_.Describe().wait_cursor);
  busy.Kill();
  unit_.Settle();
  EXPECT_FALSE(screen_.Describe().wait_cursor);
}

}  // namespace
}  // namespace test

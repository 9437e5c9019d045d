// FormKit, and ThemeKit's button on it.
#include "outside/formkit/formkit.h"

#include "outside/themekit/themekit.h"
#include "platform/screen/tests/screen_test.h"

namespace test {
namespace {

using FormKitTest = ScreenTest;
using enum ui::Orientation;

TEST_F(FormKitTest, AFrameKeepsARectangleAndAnImageForEachOrientation) {
  static constexpr int kPlay = 1084;
  class Slides : public Talking<FormKit> {
    bool OnCreate() override {
      // The rectangle given at creation serves portrait; the next call adds just the landscape
      // one.
      play_.Create(*this, kPlay, {}, {188, 241, 212, 265});
      SetControlRect(play_, {251, 161, 283, 185}, kLandscape);
      SetControlImage(play_, ui::Icon{"K"}, ui::Icon{"R"}, kPortrait);
      SetControlImage(play_, ui::Icon{"W"}, {}, kLandscape);
      EXPECT_FALSE(play_.SetColor(10));
      return play_.SetColor(3) && CommandBar_CreateForBase(*this, 5001);
    }

    CThemeKitButton play_;
  };
  Launch([] {
    Slides window;
    window.CreateFrame({.class_name = u"SnapAlbum"});
    ui::RunMessageLoop();
  });
  // Samples one pixel at the button's centre, which is enough to tell the pictures apart by
  // colour. The bounds are fetched anew on each call, as the button moves when the screen turns.
  const auto image = [&] {
    const ui::Point centre = screen_.Get(kPlay).bounds.Centre();
    return screen_.Capture().At(centre.x, centre.y);
  };
  EXPECT_TRUE(ui::FindWindow(u"WCE_SnapAlbum"));
  EXPECT_EQ(image(), ui::kBlack);
  Item<ui::Button>(kPlay).SetChecked();
  screen_.Click(kPlay);
  // The pressed picture "R" has replaced the black "K".
  EXPECT_EQ(image(), ui::Color{0xE03028});
  EXPECT_THAT(Heard(), ElementsAre("command 1084"));

  screen_.Turn(kLandscape);
  EXPECT_EQ(screen_.Get(kPlay).bounds, (ui::Rect{251, 161, 283, 185}));
  EXPECT_EQ(screen_.Get(5001).bounds, (ui::Rect{0, 0, 320, 24}));
  // "W" was only stored while the screen was upright, so white here shows that the turn itself
  // applied it.
  EXPECT_EQ(image(), ui::kWhite);
}

constexpr ui::Control kTall[] = {{ui::kLabel, ui::kNoId, u"上", {4, 4, 60, 24}},
                                 {ui::kLabel, ui::kNoId, u"下", {4, 180, 60, 200}},
                                 {ui::kButton, ui::kOk, u"OK", {4, 204, 70, 226}}};
constexpr ui::Form kTallForm{.title = u"ｶﾒﾗ設定", .size = {200, 230}, .controls = kTall};

TEST_F(FormKitTest, ADialogTakesItsSecondFormWhenTheScreenTurns) {
  Launch([] {
    // The button comes first here but last in kTall, so it has to be matched by id. The two labels
    // share kNoId and are told apart by their order: the second one here belongs to the second one
    // there.
    const ui::Control wide[] = {{ui::kButton, ui::kOk, {}, {200, 4, 270, 26}},
                                {ui::kLabel, ui::kNoId, {}, {4, 4, 60, 24}},
                                {ui::kLabel, ui::kNoId, {}, {100, 4, 160, 24}}};
    const ui::Form twin{.size = {280, 30}, .controls = wide};
    CBaseDlg dialog(kTallForm);
    dialog.RegistDialogResource(twin, kLandscape);
    // Run blocks until the dialog closes, which keeps the twin and its control table alive for as
    // long as they are used.
    dialog.Run();
  });
  screen_.Turn(kLandscape);
  EXPECT_EQ(ui::ForegroundWindow().ClientSize(), (ui::Size{280, 30}));
  EXPECT_EQ(ui::Handle(screen_.Get("下").handle).Bounds(), (ui::Rect{100, 4, 160, 24}));
  screen_.Turn(kPortrait);
  // Turning back must restore the first form's rectangle, so the landscape layout may not
  // overwrite it.
  EXPECT_EQ(Item(ui::kOk).Bounds(), (ui::Rect{4, 204, 70, 226}));
}

TEST_F(FormKitTest, AnAutomaticDialogAndTheVersionBoxFitBothOrientations) {
  Launch([] {
    // The form has no landscape rectangles, so the dialog has to find the room by itself.
    CAutoDlg(kTallForm).Run();
    AboutDialog(u"AirProbe", u"ﾊﾞｰｼﾞｮﾝ情報", ui::StockIcon::kProgram, u"2006", u"VANTO Corporation", u"2.00.00", {});
  });
  // The titles follow the order in which the launched code opens the boxes. The second opens only
  // when the click on OK at the end of a round has closed the first.
  for (const char* title : {"ｶﾒﾗ設定", "ﾊﾞｰｼﾞｮﾝ情報"}) {
    EXPECT_EQ(screen_.Foreground().text, title);
    for (const ui::Orientation orientation : {kPortrait, kLandscape}) {
      screen_.Turn(orientation);
      EXPECT_THAT(screen_.Clipped(), IsEmpty());
    }
    screen_.Click(ui::kOk);
  }
}

}  // namespace
}  // namespace test

// Windows across processes: messages, timers, activation, keys, and programs that hang or die.
#include "platform/kernel/thread.h"
#include "platform/screen/tests/screen_test.h"
#include "platform/ui/link.h"

namespace test {
namespace {

using Messages = ScreenTest;
using Keys = ScreenTest;

constexpr int kGo = 100;
constexpr int kField = 101;
constexpr ui::Control kControls[] = {{ui::kButton, kGo, u"Go", {10, 10, 70, 30}},
                                     {ui::kEdit, kField, u"", {10, 40, 110, 60}}};
constexpr ui::Form kFirst{.class_name = u"WCE_First", .title = u"First", .style = ui::kCaption, .controls = kControls};
constexpr ui::Form kSecond{.class_name = u"Second", .title = u"Second", .size = {120, 70}, .controls = kControls};
constexpr ui::Form kMarker{.class_name = u"STATIC", .title = u"Marker", .style = ui::kHidden | ui::kDisabled};

class Watchful : public Talking<ui::Window> {
  void OnActivate(bool active) override { Say("{} {}", os::ToUtf8(Text()), active ? "active" : "inactive"); }
  void OnTimer(uint32_t id) override { Say("timer {} at {}", id, (os::Now() - born_) / 1ms); }
  void OnHotKey(int id, bool down) override { Say("hot key {} {}", id, down ? "down" : "up"); }

  os::Instant born_ = os::Now();
};

TEST_F(Messages, ASecondInstanceFindsTheFirstPostsToItAndBringsItToTheFront) {
  LaunchWindow<Watchful>(kFirst);
  Process& other = LaunchWindow(kSecond);
  EXPECT_THAT(Heard(), ElementsAre("First active", "First inactive"));

  unit_.Run([] {
    EXPECT_FALSE(ui::FindWindow(u"First", u"First"));
    EXPECT_FALSE(ui::FindWindow(u"WCE_First", u"Second"));
    const ui::Handle first = ui::FindWindow(u"wce_first", u"First");
    EXPECT_EQ(first, ui::FindWindow({}, u"First"));
    for (const uint32_t count : {1, 2}) EXPECT_TRUE(first.Post({1036, count, 9}));
    EXPECT_TRUE(first.BringToFront());
  });
  EXPECT_THAT(Heard(), ElementsAre("message 1036 1 9", "message 1036 2 9", "First active"));

  screen_.Click("Second");
  EXPECT_EQ(screen_.Foreground().text, "Second");
  other.Kill();
  EXPECT_THAT(Heard(), ElementsAre("First inactive", "First active"));
  EXPECT_FALSE(screen_.FindWindow("Second"));
}

TEST_F(Messages, AHiddenMarkerStandsForItsProgramsDialog) {
  Launch([] {
    ui::Window marker;
    marker.Create(kMarker);
    ui::Dialog(kFirst).Run();
  });
  LaunchWindow(kSecond);
  EXPECT_TRUE(ui::FindWindow(u"static", u"Marker").BringToFront());
  EXPECT_EQ(screen_.Foreground().text, "First");
}

TEST_F(Messages, SendGetsTheAnswerAndTheSenderAnswersMeanwhile) {
  class Relay : public ui::Window {
    int32_t OnMessage(const ui::Message& message) override { return 100 + ui::Handle(message.wparam).Send({5, 1, 2}); }
  };
  LaunchWindow<Relay>(kFirst);
  unit_.Run([] {
    Talking<ui::Window> own;
    own.Create(kMarker);
    EXPECT_EQ(ui::FindWindow(u"WCE_First").Send({ui::kUserMessage, own.Value()}), 103);
    EXPECT_EQ(own.Send({6, 20, 2}), 22);
  });
}

TEST_F(Messages, ALoopSeesWhatASentMessagesHandlerDidAfterEmptyingTheQueue) {
  class Draining : public ui::Window {
    void OnCommand(int) override { os::Sleep(1s); }
    int32_t OnMessage(const ui::Message& message) override {
      if (message.number != ui::kUserMessage) return 0;
      ui::DispatchPending();
      ui::PostQuit(7);
      return 0;
    }
  };
  Launch([] {
    Draining window;
    window.Create(kMarker);
    window.PostCommand(kGo);
    window.Post({ui::kUserMessage + 1});
    Say("quit {}", ui::RunMessageLoop());
  });
  Launch([] { ui::FindWindow(u"STATIC").Send({ui::kUserMessage}); });
  unit_.Advance(2s);
  EXPECT_THAT(Heard(), ElementsAre("quit 7"));
}

TEST_F(Messages, ASenderIsReleasedWhenTheReceiverDies) {
  Process& deaf = Launch([] {
    ui::Window window;
    window.Create(kFirst);
    os::Sleep(os::kForever);
  });
  Launch([] { Say("answer {}", ui::FindWindow(u"WCE_First").Send({7, 1, 1})); });
  EXPECT_THAT(Heard(), IsEmpty());
  deaf.Kill();
  EXPECT_THAT(Heard(), ElementsAre("answer 0"));
}

TEST_F(Messages, RegisteredNumbersAreTheSameForEveryProgram) {
  const uint32_t number = ui::RegisterMessage(u"AIRPROBE_SSID_MESSAGE");
  EXPECT_GE(number, 0xC000u);
  unit_.Run([&] {
    EXPECT_NE(ui::RegisterMessage(u"AIRPROBE_END_MESSAGE"), number);
    EXPECT_EQ(ui::RegisterMessage(u"AIRPROBE_SSID_MESSAGE"), number);
  });
}

TEST_F(Messages, WhileOneProgramHangsAnotherWorksAndABroadcastReturns) {
  Launch([] {
    ui::Window window;
    window.Create(kFirst);
    os::Sleep(os::kForever);
  });
  const ui::Handle hung = ui::FindWindow(u"WCE_First");
  LaunchWindow(kSecond);

  EXPECT_TRUE(hung.Item(kField).SetText(u"still here"));
  EXPECT_EQ(hung.Item(kField).Text(), u"still here");
  int accepted = 0;
  while (accepted <= 10'000 && hung.Post({ui::kUserMessage})) ++accepted;
  EXPECT_GT(accepted, 9'990);
  EXPECT_LE(accepted, 10'000);

  EXPECT_TRUE(ui::Broadcast({ui::kPowerBroadcast, ui::kPowerResume}));
  screen_.Click(kGo);
  EXPECT_THAT(Heard(), ElementsAre("message 536 7 0", "command 100"));
}

TEST_F(Messages, AnInputThatIsNeverTakenFailsAndNamesTheProgram) {
  Launch([] {
    ui::Window window;
    window.Create(kFirst);
    os::Sleep(os::kForever);
  });
  const std::string program = screen_.Foreground().program;
  ASSERT_THAT(program, HasSubstr(".exe"));
  EXPECT_EQ(Refusal([&] { screen_.Click(kGo); }), program + " has not taken the input within 10 s");
}

TEST_F(Messages, TimersRunOnTheUnitsClockAndMayBeSetByAnotherThread) {
  Launch([] {
    Watchful window;
    window.Create(kMarker);
    window.SetTimer(1, 400ms);
    window.SetTimer(2, 1000ms);
    const auto worker = os::Thread::Start("worker", [&] {
      os::Sleep(900ms);
      window.SetTimer(2, 1000ms);
      EXPECT_TRUE(window.KillTimer(1));
      EXPECT_FALSE(window.KillTimer(1));
      os::Sleep(100ms);
      window.SetTimer(3, 0ms);
      os::Sleep(500us);
      window.KillTimer(3);
    });
    EXPECT_FALSE(ui::DispatchUntil([] { return false; }, 2500ms));
    Say("done");
  });
  unit_.Advance(2499ms);
  EXPECT_THAT(Heard(), ElementsAre("timer 1 at 400", "timer 1 at 800", "timer 3 at 1000", "timer 2 at 1900"));
  unit_.Advance(1ms);
  EXPECT_THAT(Heard(), ElementsAre("done"));
}

TEST_F(Messages, QuitUnwindsNestedLoopsAndCancellingEndsAThreadsBox) {
  unit_.Run([] {
    class Nesting : public ui::Window {
      void OnCommand(int id) override {
        if (id == 2) return ui::PostQuit(0xF800);
        PostCommand(2);
        EXPECT_EQ(ui::MessageBox(u"text", u"inner"), ui::kCancel);
      }
    } window;
    window.Create(kFirst);
    window.PostCommand(1);
    EXPECT_EQ(ui::RunMessageLoop(), 0xF800);
    EXPECT_FALSE(ui::FindWindow({}, u"inner"));

    os::Thread::Start("box", [] { EXPECT_EQ(ui::MessageBox(u"text", u"cancelled"), ui::kCancel); }).Ignore();
    EXPECT_FALSE(ui::FindWindow({}, u"cancelled"));
  });
}

TEST_F(Messages, AWindowGoesWithItsOwnerAndWithItsThread) {
  class Mortal : public ui::Window {
    void OnDestroy() override { Say("destroyed"); }
  };
  Launch([] {
    Mortal owner;
    Mortal owned;
    owner.Create(kFirst);
    owned.Create(kSecond, owner);
    ui::Window marker;
    os::Thread::Start("short-lived", [&] { marker.Create(kMarker); }).Ignore();
    ui::RunMessageLoop();
  });
  EXPECT_TRUE(Eventually([] { return !ui::FindWindow(u"STATIC"); }));
  ui::FindWindow(u"WCE_First").PostClose();
  EXPECT_THAT(Heard(), ElementsAre("destroyed", "destroyed"));
  EXPECT_EQ(screen_.Foreground().kind, "");
}

TEST_F(Messages, StaleHandlesAndWrongKindsGiveErrors) {
  Process& program = LaunchWindow(kFirst);
  const auto field = Item<ui::Edit>(kField);
  EXPECT_FALSE(ui::ReportList(field.Value()).Select(0));
  EXPECT_EQ(os::LastError(), os::Error::kInvalidWindow);

  program.Kill();
  unit_.Settle();
  os::SetLastError(os::Error::kNone);
  EXPECT_FALSE(field.Exists());
  EXPECT_FALSE(field.SetText(u"x") || field.Post({}) || field.Destroy() || field.BringToFront() ||
               field.SetTimer(1, 1ms));
  EXPECT_FALSE(ui::Canvas(field).Fill({0, 0, 9, 9}, ui::kBlack));
  EXPECT_EQ(os::LastError(), os::Error::kInvalidWindow);
}

TEST_F(Messages, NoRequestBringsTheScreenDown) {
  using namespace ui::protocol;
  LaunchWindow({.title = u"Target"});
  const ui::Handle window = ui::ForegroundWindow();
  std::vector<Ref> targets{window.Value(), 0};
  for (int kind = 1; kind <= static_cast<int>(ui::kTaskBar); ++kind) {
    targets.push_back(window.Add({static_cast<ui::Kind>(kind), kind, u"text", {0, 0, 60, 20}}).Value());
  }
  const os::Buffer arguments[] = {{1}, os::Buffer(60, 0x00), os::Buffer(60, 0x7F), os::Buffer(60, 0x80)};

  auto link = Link::Connect(unit_.folder());
  int expelled = 0;
  for (uint16_t call = 0; call < kDescribe.number; ++call) {
    if (call == kDestroy.number || call == kDiscard.number) continue;
    for (const Ref target : targets) {
      for (const os::Buffer& bytes : arguments) {
        ASSERT_TRUE(link);
        Encoder request;
        request(call, target).Append(bytes);
        link->Exchange(request.Take());
        if (!link->broken()) continue;
        ++expelled;
        link = Link::Connect(unit_.folder());
      }
    }
  }
  EXPECT_GT(expelled, 0);
  screen_.Capture();
  EXPECT_THAT(screen_.DescribeAsText(), HasSubstr(fmt::format("taskbar {}", static_cast<int>(ui::kTaskBar))));
}

TEST_F(Keys, AHotKeyHasOneHolderAndReportsPressAndRelease) {
  Process& holder = LaunchWindow<Watchful>(
      kMarker, [](Watchful& window) { EXPECT_TRUE(window.RegisterHotKey(1124, ui::Key::kF21)); });
  const auto try_to_take = [] {
    ui::Window window;
    window.Create(kMarker);
    Say("taken {}", window.RegisterHotKey(1, ui::Key::kF21));
  };
  unit_.Run(try_to_take);

  screen_.KeyDown("0x84");
  EXPECT_TRUE(ui::IsKeyDown(ui::Key::kF21));
  screen_.KeyUp("f21");
  EXPECT_FALSE(ui::IsKeyDown(ui::Key::kF21));
  holder.Kill();
  unit_.Run(try_to_take);
  EXPECT_THAT(Heard(), ElementsAre("taken false", "hot key 1124 down", "hot key 1124 up", "taken true"));
}

TEST_F(Keys, AWindowAndItsAcceleratorsComeBeforeTheFocusedEdit) {
  class Greedy : public Talking<ui::Window> {
    bool OnKey(const ui::KeyEvent& event) override { return event.key == ui::Key{'1'}; }
    void OnNotice(const ui::Notice&) override {}
    void OnHelp() override { Say("help"); }
  };
  LaunchWindow<Greedy>(kFirst, [](Greedy& window) {
    const ui::Accelerator accelerators[] = {{ui::Key{'Q'}, {.control = true}, 40001},
                                            {ui::Key::kSlash, {.alt = true}, 40002}};
    window.SetAccelerators(accelerators);
  });
  screen_.Fill(kField, "q1/2");
  for (const char* key : {"Ctrl+Q", "Alt+Slash", "F1"}) screen_.Key(key);
  EXPECT_EQ(screen_.Text(kField), "q/2");
  EXPECT_THAT(Heard(), ElementsAre("command 40001", "command 40002", "help"));
}

TEST_F(Keys, AnotherProgramTypesWithTheLayoutAndPastes) {
  LaunchWindow(kFirst, [](ui::Window& window) { window.Item(kField).SetFocus(); });
  unit_.Run([] {
    const auto press = [](uint8_t code, ui::Key with) {
      for (const auto& [key, down] :
           {std::pair{with, true}, {ui::Key{code}, true}, {ui::Key{code}, false}, {with, false}}) {
        ui::InjectKey(key, down);
      }
    };
    for (const uint8_t code : {uint8_t{'A'}, uint8_t{'2'}, uint8_t{0xDE}}) {
      press(code, ui::Key::kNone);
      press(code, ui::Key::kShift);
    }
    ui::SetClipboardText(u"読取\r\nsecond line");
    press('V', ui::Key::kControl);
    ui::InjectText(u"ｺ~");
  });
  unit_.Settle();
  EXPECT_EQ(screen_.Text(kField), "aA2\":*読取ｺ~");

  screen_.Key("Ctrl+A");
  screen_.Key("Ctrl+X");
  EXPECT_EQ(ui::ClipboardText(), u"aA2\":*読取ｺ~");
  EXPECT_EQ(screen_.Text(kField), "");
}

}  // namespace
}  // namespace test

/*
 * Checks how programs are started, listed, ended and reset, and how the unit copes when a program
 * or the kernel itself fails. The fixture puts Errand.exe into the unit before it boots; its
 * command line makes it wait, crash, reset the system or write a report. The tests then judge by
 * exit codes, the log and who is still running.
 */
#include <csignal>
#include <fstream>

#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/kernel/client/call.h"
#include "platform/kernel/event.h"
#include "platform/kernel/process.h"
#include "platform/posix/unit.h"
#include "platform/testing/unit.h"

namespace {

using os::Error;
using testing::HasSubstr;

class Processes : public testing::Test {
 protected:
  Processes() {
    unit_.Put(test::TestFile("Errand.exe"), u"\\Windows\\Errand.exe");
    unit_.BootWithClockStopped();
  }

  test::Unit unit_;
};

TEST_F(Processes, GetTheirRawCommandLineAndGiveAWholeExitCode) {
  // The spaces, quotes and shell characters must arrive untouched. 0xF800 does not fit into the
  // eight bits of a host exit status, so a cut code would show.
  EXPECT_EQ(unit_.Run(u"ERRAND", u" \"a  b\" $(x); 新"), 0xF800u);
  EXPECT_EQ(os::AsText(*os::ReadFile(u"\\report.txt")), "\\Windows\\Errand.exe| \"a  b\" $(x); 新");
}

TEST_F(Processes, AreListedAndCanBeEndedButTheSystemCannot) {
  unit_.Run([] {
    const auto errand = os::Process::Start(u"\\windows\\errand.exe", u"wait");
    EXPECT_EQ(errand->ExitCode(), os::kStillRunning);
    // The running program's file is held, so it can be deleted only after the end, as the last
    // line of this test does.
    EXPECT_EQ(os::DeleteFile(u"\\Windows\\Errand.exe").error(), Error::kSharingViolation);
    const auto list = os::ListProcesses();
    const auto open = [&](std::u16string_view name) {
      return os::Process::Open(std::ranges::find(list, name, &os::ProcessEntry::name)->id);
    };
    EXPECT_EQ(open(u"devices.exe")->Terminate(1).error(), Error::kAccessDenied);
    EXPECT_TRUE(open(u"Errand.exe")->Terminate(0x12345678));
    EXPECT_TRUE(errand->Wait());
    EXPECT_EQ(errand->ExitCode(), 0x12345678u);
    EXPECT_TRUE(os::DeleteFile(u"\\Windows\\Errand.exe"));
  });
}

TEST_F(Processes, ThatCannotStartSayWhy) {
  ASSERT_TRUE(os::WriteFile(u"\\Temp\\text.exe", os::TextBytes("no program")));
  unit_.Run([] {
    EXPECT_EQ(os::Process::Start(u"missing.exe").error(), Error::kFileNotFound);
    EXPECT_EQ(os::Process::Start(u"\\Nowhere\\a.exe").error(), Error::kPathNotFound);
    EXPECT_EQ(os::Process::Start(u"\\Temp\\text.exe").error(), Error::kBadExecutable);
  });
}

TEST_F(Processes, ACrashIsLoggedByNameAndSignal) {
  unit_.ExpectCrash();
  EXPECT_EQ(unit_.Run(u"Errand", u"crash"), os::kCrashed);
  // Signal 6 is SIGABRT, which Errand raises on "crash".
  EXPECT_THAT(unit_.Log(), HasSubstr("Errand.exe crashed with signal 6"));
}

TEST_F(Processes, AMalformedRequestEndsItsSenderOnly) {
  const uint32_t bystander = unit_.Start(u"Errand", u"wait");
  for (const os::Buffer& garbage :
       {os::Buffer{1, 2, 3}, os::Buffer(40, 0xFF), os::Buffer{3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9}}) {
    const auto send = [&] {
      const auto channel = posix::Channel::Connect(unit_.folder(), kernel::kService);
      EXPECT_TRUE(channel->Send({garbage}));
      os::Sleep(os::kForever);
    };
    // The sender would sleep for ever after its garbage, so it can end only by being ended. The
    // bystander shows that nobody else is.
    EXPECT_FALSE(unit_.Start(send).RanToItsEnd());
  }
  EXPECT_EQ(unit_.ExitCode(bystander, false), os::kStillRunning);
}

TEST_F(Processes, AResetEndsThemAllAndStartsTheTicksAgain) {
  test::Process holder = unit_.Start([] {
    const auto event = os::Event::Create(u"old", os::ResetMode::kManual);
    os::Sleep(os::kForever);
  });
  // Puts the tick count at a minute or more, so that a value below 60'000 after the reset proves a
  // new start.
  unit_.Advance(1min);
  // The reset ends Errand before it can give an exit code, hence nothing is returned.
  EXPECT_EQ(unit_.Run(u"Errand", u"reset"), std::nullopt);
  EXPECT_FALSE(holder.RanToItsEnd());
  EXPECT_EQ(unit_.AwaitBoot(2), 2u);
  unit_.Run([] {
    EXPECT_LT(os::TickCount(), 60'000u);
    EXPECT_EQ(os::Event::Open(u"old").error(), Error::kFileNotFound);
  });
}

#ifdef __SANITIZE_THREAD__
// A wait orders what another thread did before it signalled that object, through any handle to it, and nothing else.
TEST_F(Processes, TellTheThreadCheckerOnlyTheOrderThatTheirObjectsGive) {
  EXPECT_EQ(unit_.Run(u"Errand", u"read after written"), 1u);
  unit_.ExpectCrash();
  // "other" is set from its creation and the writer never signals it, so waiting for it orders
  // nothing and the read of the word is a race. 66 is ThreadSanitizer's default exit code.
  EXPECT_EQ(unit_.Run(u"Errand", u"read after other"), 66u);
  std::ifstream console(unit_.ConsoleFile());
  EXPECT_THAT(std::string(std::istreambuf_iterator<char>(console), {}), HasSubstr("ThreadSanitizer: data race"));
}
#endif

TEST_F(Processes, EndWhenTheKernelDies) {
  test::Process member = unit_.Start([] { pause(); });
  const auto channel = posix::Channel::Connect(unit_.folder(), kernel::kService);
  // The status reply carries the kernel's process id in `b`. The member only pauses, so its end
  // must follow from the kernel's.
  kill(static_cast<pid_t>(kernel::Ask(*channel, {kernel::Call::kStatus}).b), SIGKILL);
  EXPECT_FALSE(member.RanToItsEnd());
  EXPECT_FALSE(unit_.IsRunning());
}

}  // namespace

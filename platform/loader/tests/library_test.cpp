/*
 * Tests loading by name with two small libraries, TwinA and TwinB, where loading TwinA brings in
 * TwinB first. The twins write marks to the unit's log as they attach and detach, and Marks()
 * joins these into one string, so a test can compare the whole order of events. The fixture puts
 * both files on the unit before it boots; the tests then load them from code run on the unit, from
 * a program of the unit or from a plain host program.
 */
#include "platform/loader/library.h"

#include <fstream>

#include "platform/files/file_system.h"
#include "platform/testing/unit.h"

namespace {

using os::Error;
using os::Library;
using testing::HasSubstr;
using testing::Not;

class Loader : public testing::Test {
 protected:
  explicit Loader(bool clock_stopped = true) {
    unit_.Put(test::TestFile("TwinA.dll"), u"\\Windows\\TwinA.dll");
    unit_.Put(test::TestFile("TwinB.dll"), u"\\Windows\\TwinB.dll");
    unit_.Boot({.clock_stopped = clock_stopped});
  }

  // The twins' marks in the log, such as "+B+A".
  std::string Marks() const {
    const std::string log = unit_.Log();
    std::string marks;
    // A mark is four characters long: "<+B>" adds "+B". The bound keeps at + 3 inside the log.
    for (size_t at = 0; at + 3 < log.size(); ++at) {
      if (log[at] == '<' && log[at + 3] == '>') marks += log.substr(at + 1, 2);
    }
    return marks;
  }

  std::string Console() const {
    std::ifstream file(unit_.ConsoleFile());
    return {std::istreambuf_iterator<char>(file), {}};
  }

  test::Unit unit_;
};

TEST_F(Loader, TwoLibrariesWithTheSameNamesAreToldApart) {
  unit_.Run([] {
    const auto b = Library::Load(u"\\WINDOWS\\twinb.DLL");
    const auto a = Library::Load(u"twina");
    EXPECT_EQ(a->Find<char()>("TwinLetter")(), 'A');
    EXPECT_EQ(b->Find<char()>("TwinLetter")(), 'B');
    EXPECT_TRUE(b->Find<void()>("TwinOnlyInB"));
    // TwinA links TwinB, yet Find must not return what belongs to a linked library; the same goes
    // for malloc below.
    EXPECT_FALSE(a->Find<void()>("TwinOnlyInB"));
    EXPECT_FALSE(a->Find<void()>("malloc"));
  });
}

TEST_F(Loader, ALibraryStaysWhileItIsUsedAndComesBackFresh) {
  unit_.Run([&] {
    std::optional a = *Library::Load(u"TwinA.dll");
    std::optional b = *Library::Load(u"TwinB.dll");
    EXPECT_EQ(b->Find<int()>("TwinCount")(), 1);
    b.reset();
    // The count goes on from 1 to 2 because TwinA still links TwinB and keeps it in memory, though
    // no Library refers to it any more.
    EXPECT_EQ(Library::Load(u"TwinB.dll")->Find<int()>("TwinCount")(), 2);
    EXPECT_EQ(Marks(), "+B+A");
    a.reset();
    EXPECT_EQ(Marks(), "+B+A-A-B");
    // Now TwinB has really been unloaded, so its static count starts again at 1.
    EXPECT_EQ(Library::Load(u"TwinB.dll")->Find<int()>("TwinCount")(), 1);
  });
}

TEST_F(Loader, AFailedLoadSaysWhyAndLeavesNothingAttached) {
  ASSERT_TRUE(os::WriteFile(u"\\refuseA", {}));
  ASSERT_TRUE(os::WriteFile(u"\\Windows\\text.dll", os::TextBytes("no library")));
  unit_.Run([&] {
    EXPECT_EQ(Library::Load(u"missing.dll").error(), Error::kModuleNotFound);
    // The host linker's message begins with the path of the file itself here, which the loader
    // reports as kBadExecutable and not as a missing module.
    EXPECT_EQ(Library::Load(u"text.dll").error(), Error::kBadExecutable);
    EXPECT_EQ(Library::Load(u"TwinA.dll").error(), Error::kAttachFailed);
    // TwinB had attached before TwinA refused, so it is detached again. TwinA leaves no "-A",
    // since a library that refused gets no detach call.
    EXPECT_EQ(Marks(), "+B-B");
  });
}

TEST_F(Loader, AProgramWhoseLinkedLibraryCannotLoadIsLoggedWithTheReason) {
  unit_.Put(test::TestFile("TwinUser.exe"), u"\\Windows\\TwinUser.exe");
  // Shows that the program runs with both twins intact, so that the failures below come from the
  // breakage alone.
  EXPECT_EQ(unit_.Run(u"TwinUser", u""), 0u);
  EXPECT_THAT(Console(), HasSubstr("TwinUser reached A"));

  struct Breakage {
    std::u16string_view library;
    std::string replacement;  // a host file
    std::string reason;
  };
  const std::string text = unit_.ScratchFolder() + "/text";
  // The temporary stream closes at the end of this statement, so the text is on disk before Put
  // needs it.
  std::ofstream(text) << "no library";
  for (const Breakage& breakage : {Breakage{u"TwinB.dll", text, "TwinB.dll"},
                                   Breakage{u"TwinA.dll", test::TestFile("lacking/TwinA.dll"), "TwinLetter"}}) {
    // Restores both twins, so that each round has just one broken library.
    unit_.Put(test::TestFile("TwinA.dll"), u"\\Windows\\TwinA.dll");
    unit_.Put(test::TestFile("TwinB.dll"), u"\\Windows\\TwinB.dll");
    unit_.Put(breakage.replacement, os::JoinPath(u"\\Windows", breakage.library));
    // The log keeps the lines of earlier rounds; only what comes after this length belongs to this
    // run.
    const size_t logged = unit_.Log().size();
    EXPECT_NE(unit_.Run(u"TwinUser", u""), 0u);
    EXPECT_THAT(Console(), HasSubstr(breakage.reason));
    const std::string log = unit_.Log().substr(logged);
    const size_t line = log.find("kernel: TwinUser.exe could not start: ");
    ASSERT_NE(line, std::string::npos) << log;
    const std::string reason = log.substr(line, log.find('\n', line) - line);
    EXPECT_THAT(reason, HasSubstr(breakage.reason));
    EXPECT_THAT(reason, Not(HasSubstr(test::TestFile("TwinUser.exe"))));
  }
}

// A detach entry that waits in vain gives up once the clock has run on.
class LoaderOnAFlowingClock : public Loader {
 protected:
  LoaderOnAFlowingClock() : Loader(false) {}
};

TEST_F(LoaderOnAFlowingClock, LetsADetachEntryWaitForAThreadThatLoadsALibrary) {
  ASSERT_TRUE(os::WriteFile(u"\\reloadA", {}));
  unit_.Run([&] {
    // The unnamed result dies at the end of this statement, so the detach entries have run before
    // the marks are read.
    Library::Load(u"TwinA.dll").Ignore();
    EXPECT_EQ(Marks(), "+B+A-A-B");
  });
}

TEST_F(Loader, ALibraryAttachesAndDetachesByItselfInAPlainHostProgram) {
  std::vector<std::string> command = unit_.MemberEnvironment();
  // The command reads: env, the unit's settings, plain_host, TwinA.dll. The settings thus reach
  // the host program as environment variables.
  command.insert(command.begin(), "env");
  command.insert(command.end(), {test::TestFile("plain_host"), test::TestFile("TwinA.dll")});
  const test::CommandResult result = test::RunCommand(command);
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(Marks(), "+B+A-A-B");
}

}  // namespace

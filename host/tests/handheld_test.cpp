/*
 * Drives the handheld command against scratch units and checks its exit status, output and errors.
 * Do and DoUnprivileged pass their results through Output, which expects success, while
 * ExpectRefusal expects a failure that explains itself. The fixture's unit starts out stopped, so
 * a test has to boot it before it runs programs or moves the clock. The program put on the units
 * logs its command line, then exits with it if it is a number and otherwise stays alive, which the
 * tests use to choose between the two.
 */
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/posix/unit.h"
#include "platform/testing/unit.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Words = std::vector<std::string>;

// Gives an empty string for a file that cannot be opened, so ProcessesOf passes over /proc entries
// without a readable environ.
std::string HostFile(const fs::path& path) { return (std::ostringstream() << std::ifstream(path).rdbuf()).str(); }

// The ids of the host's processes that belong to a unit.
Words ProcessesOf(const posix::UnitControl& unit) {
  // Entries in environ end with a NUL. Searching for it too keeps the folder /tmp/u1 from matching
  // /tmp/u10.
  const std::string setting = "HANDHELD_UNIT=" + unit.folder() + '\0';
  Words ids;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const fs::path& process = entry.path();
    if (HostFile(process / "environ").find(setting) != std::string::npos) ids.push_back(process.filename());
  }
  return ids;
}

// A wrong status is recorded without ending the test, and the output still goes back to the
// caller.
std::string Output(const test::CommandResult& result) {
  EXPECT_EQ(result.status, 0) << result.errors;
  return result.output;
}

// A refusal has a nonzero status, prints nothing to the standard output and explains itself in
// exactly one line of errors.
void ExpectRefusal(const posix::UnitControl& unit, const Words& words, const std::string& reason) {
  SCOPED_TRACE(fmt::format("handheld {}", fmt::join(words, " ")));
  const test::CommandResult result = test::Handheld(unit, words);
  EXPECT_NE(result.status, 0);
  EXPECT_EQ(result.output, "");
  EXPECT_THAT(result.errors, HasSubstr(reason));
  EXPECT_EQ(std::ranges::count(result.errors, '\n'), 1) << result.errors;
}

class Handheld : public testing::Test {
 protected:
  std::string Do(const Words& words) const { return Output(test::Handheld(unit_, words)); }

  test::Unit unit_;
  // Initialised from unit_, which must therefore stay declared before it.
  const std::string scratch_ = unit_.ScratchFolder();
  const std::string program_ = test::TestFile("obedient.exe");
};

TEST_F(Handheld, CopiesAndListsFilesOfAStoppedUnit) {
  // Nothing boots the unit first. The put must also create the missing folder, and the later paths
  // differ in case from this one.
  Do({"put", program_, "\\FlashDisk\\新しい\\Tool.exe"});
  EXPECT_THAT(Do({"ls", "\\flashdisk"}), HasSubstr("<folder> 新しい\n"));
  EXPECT_THAT(Do({"ls", "\\flashdisk\\新しい\\*.EXE"}),
              HasSubstr(fmt::format(" {} Tool.exe\n", fs::file_size(program_))));
  Do({"get", "\\FLASHDISK\\新しい\\tool.exe", scratch_ + "/back"});
  EXPECT_TRUE(HostFile(scratch_ + "/back") == HostFile(program_));
}

TEST_F(Handheld, ReadsAndWritesTheRegistry) {
  Do({"reg", "set", "HKCU\\Test\\Sub", "Level", "dword", "0xFFFFFFFF"});
  // The value begins with two dashes, yet must be stored as text and not be taken for a flag.
  Do({"reg", "set", "HKCU\\Test", "list", "string", "--help [a,b]"});
  EXPECT_EQ(Do({"reg", "get", "hkcu\\test\\sub", "LEVEL"}), "4294967295\n");
  EXPECT_EQ(Do({"reg", "get", "HKCU\\Test", "list"}), "--help [a,b]\n");
  EXPECT_EQ(Do({"reg", "list", "HKCU\\Test"}), "[Sub]\nlist = \"--help [a,b]\"\n");
}

TEST_F(Handheld, RunsProgramsAndMovesTheClock) {
  Do({"put", program_, "\\Tool.exe"});
  Do({"boot", "--headless"});
  EXPECT_EQ(Do({"run", "--wait", "\\Tool.exe", "0"}), "exit 0x00000000\n");
  // Do would report the failure, so the result is taken directly. A process status keeps only the
  // low byte, and that of 0xF800 is 0, so passing the code straight through would look like
  // success.
  const test::CommandResult failed = test::Handheld(unit_, {"run", "--wait", "\\Tool.exe", "0xF800"});
  EXPECT_EQ(failed.output, "exit 0x0000F800\n");
  EXPECT_NE(failed.status, 0);

  // The line is not a number, so the program keeps running. Its double blank, quotes, $ and ; must
  // arrive unchanged.
  Do({"run", "\\Tool.exe", "-x \"a  b\" $HOME;"});
  // 3,500,000 ms is 58 minutes and 20 seconds, just short of the program's first hour. The next
  // 100,000 ms complete the 3,600,000.
  Do({"advance", "3500000"});
  EXPECT_THAT(Do({"log"}), testing::AllOf(HasSubstr("told <-x \"a  b\" $HOME;>"), Not(HasSubstr("an hour"))));
  Do({"advance", "100000"});
  EXPECT_THAT(Do({"log"}), HasSubstr("an hour has passed"));

  EXPECT_EQ(test::Handheld(unit_, {"exec", program_, "7"}).status, 7);
  EXPECT_THAT(Do({"log"}), HasSubstr("told <7>"));

  // Here the inner command finds the unit by $HANDHELD_UNIT.
  Do({"exec", posix::BuildFolder() + "/bin/handheld", "reset"});
  EXPECT_EQ(unit_.AwaitBoot(1), 2u);
}

TEST_F(Handheld, AnswersEachMistakeWithOneLine) {
  struct Case {
    Words words;
    std::string reason;
  };
  // The unit is never booted here. "--wiat" must be refused as an unknown flag and not taken for a
  // program's name. /proc/self/mem can be opened but not read at offset 0, so it reaches the read
  // error. 4294967296 is 2^32, one more than a dword can hold.
  for (const Case& c : {
           Case{{}, "command is missing"},
           Case{{"frobnicate"}, "frobnicate"},
           Case{{"reg"}, "command is missing"},
           Case{{"put", "one"}, "usage: handheld put HOST TERMINAL"},
           Case{{"off", "now"}, "usage"},
           Case{{"run", "--wiat", "x"}, "usage"},
           Case{{"put", scratch_ + "/missing", "\\x"}, "No such file"},
           Case{{"put", scratch_, "\\x"}, "Is a directory"},
           Case{{"put", "/proc/self/mem", "\\x"}, "Input/output error"},
           Case{{"get", "\\..\\..\\etc\\passwd", scratch_ + "/passwd"}, "error 3"},
           Case{{"ls", "\\Missing\\*.*"}, "error 3"},
           Case{{"reg", "get", "Platform", "Name"}, "HKLM"},
           Case{{"reg", "get", "HKLM\\Platform", "Missing"}, "Missing: not found"},
           Case{{"reg", "set", "HKLM\\Platform", "Build", "dword", "4294967296"}, "not a number"},
           Case{{"reg", "set", "HKLM\\Platform", "Build", "float", "1"}, "dword or string"},
           Case{{"sim", "no-such-device"}, "no-such-device"},
       }) {
    ExpectRefusal(unit_, c.words, c.reason);
  }
  EXPECT_FALSE(fs::exists(scratch_ + "/passwd"));
  // Both refused writes named this value, so finding it unchanged shows that neither took effect.
  EXPECT_EQ(Do({"reg", "get", "HKLM\\Platform", "Build"}), "5068\n");
  EXPECT_THAT(Do({"reg", "set", "--help"}), HasSubstr("handheld reg set KEY NAME dword|string VALUE"));
}

TEST_F(Handheld, RefusesAUnitInTheWrongStateAndChangesNothing) {
  const posix::UnitControl absent(scratch_ + "/absent");
  for (const Words& words : {Words{"off"}, {"reset"}, {"cut"}, {"run", "x"}, {"exec", "true"}, {"advance", "1"}}) {
    ExpectRefusal(unit_, words, "no unit is running");
    ExpectRefusal(absent, words, "no unit is running");
  }
  // Unlike put and boot, which make a new unit's folder, these commands must not create one.
  EXPECT_FALSE(fs::exists(absent.folder()));

  const posix::UnitControl foreign(scratch_ + "/foreign");
  fs::create_directories(foreign.folder() + "/letters");
  for (const Words& words : {Words{"boot", "--headless"}, {"ls", "\\"}, {"log"}})
    ExpectRefusal(foreign, words, "not a unit");
  // The single entry is "letters", so the refused commands added nothing to the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(foreign.folder()), {}), 1);

  Do({"boot", "--headless"});
  const Words before = ProcessesOf(unit_);
  ExpectRefusal(unit_, {"boot", "--headless"}, "running");
  ExpectRefusal(unit_, {"run", "\\Missing.exe"}, "Missing.exe");
  // The same ids mean that the refused boot neither replaced nor added a process and the failed
  // run left none behind.
  EXPECT_EQ(ProcessesOf(unit_), before);
}

TEST_F(Handheld, MakesAndBootsAUnitInALongPathWithBlanks) {
  // Each step is 213 characters, so three add 639 to the path, while each folder name stays below
  // the usual limit of 255 bytes.
  const std::string step = "/a long name " + std::string(200, 'x');
  const posix::UnitControl far(scratch_ + step + step + step);
  Output(test::Handheld(far, {"put", program_, "\\Tool.exe"}));
  Output(test::Handheld(far, {"boot", "--headless"}));
  EXPECT_EQ(Output(test::Handheld(far, {"run", "--wait", "Tool", "0"})), "exit 0x00000000\n");
  EXPECT_EQ(Output(test::Handheld(far, {"reg", "get", "HKLM\\Platform", "Build"})), "5068\n");
  Output(test::Handheld(far, {"off"}));
}

// Root gives up its capabilities and keeps its id, since another user might not reach the build's folder.
std::string DoUnprivileged(const posix::UnitControl& unit, Words words) {
  words.insert(words.begin(), {posix::BuildFolder() + "/bin/handheld", "--unit", unit.folder()});
  // A root process regains capabilities at exec from its bounding and inheritable sets, so both
  // are emptied. The prefix goes in last because setpriv must come before the command it starts.
  if (geteuid() == 0) words.insert(words.begin(), {"setpriv", "--bounding-set=-all", "--inh-caps=-all"});
  return Output(test::RunCommand(words));
}

TEST_F(Handheld, RunsEightUnitsApartAndLeavesNoProcess) {
  const std::array<test::Unit, 8> units;
  // All eight units are set up before the first is checked, so anything they shared would show up
  // in the second loop.
  for (size_t index = 0; index < units.size(); ++index) {
    const std::string number = std::to_string(index);
    DoUnprivileged(units[index], {"boot", "--headless"});
    DoUnprivileged(units[index], {"put", program_, "\\Temp\\" + number + ".exe"});
    DoUnprivileged(units[index], {"reg", "set", "HKCU\\Test", number, "dword", number});
    DoUnprivileged(units[index], {"run", "\\Temp\\" + number + ".exe", "unit " + number});
  }
  for (size_t index = 0; index < units.size(); ++index) {
    const test::Unit& unit = units[index];
    unit.Settle();
    EXPECT_THAT(DoUnprivileged(unit, {"ls", "\\Temp\\*.exe"}),
                testing::MatchesRegex(fmt::format("[^\n]* {}.exe\n", index)));
    EXPECT_EQ(DoUnprivileged(unit, {"reg", "list", "HKCU\\Test"}), fmt::format("{0} = {0}\n", index));
    EXPECT_THAT(unit.Log(), HasSubstr(fmt::format("told <unit {}>", index)));
    // For index 3 the pattern is "told <unit [^3]>", which finds another unit's line. This relies
    // on indexes of one digit.
    EXPECT_THAT(unit.Log(), Not(testing::ContainsRegex(fmt::format("told <unit [^{}]>", index))));

    // Without this check, the one after the stop would also pass if ProcessesOf found nothing at
    // all.
    EXPECT_THAT(ProcessesOf(unit), Not(IsEmpty()));
    // Even units stop in order and odd ones lose power; the programs still running must end either
    // way.
    DoUnprivileged(unit, {index % 2 == 0 ? "off" : "cut"});
    EXPECT_THAT(ProcessesOf(unit), IsEmpty());
  }
}

}  // namespace

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/base/text.h"
#include "platform/posix/unit.h"
#include "platform/testing/unit.h"

namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::StartsWith;

// Empty once the process has gone, or when it is another user's.
std::string ReadProcFile(const fs::path& path) {
  const posix::Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  const auto contents = file ? posix::ReadAll(file.get()) : std::nullopt;
  return contents ? std::string(os::AsText(*contents)) : std::string();
}

struct ProcessStatus {
  char state = 'X';
  pid_t parent = 0;
};

ProcessStatus StatusOf(const fs::path& process) {
  // The name in parentheses may hold blanks and parentheses of its own.
  const std::string stat = ReadProcFile(process / "stat");
  const size_t name_end = stat.rfind(')');
  ProcessStatus status;
  if (name_end != std::string::npos) std::sscanf(stat.c_str() + name_end + 1, " %c %d", &status.state, &status.parent);
  return status;
}

std::vector<fs::path> HostProcesses() {
  std::vector<fs::path> processes;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    if (std::isdigit(entry.path().filename().c_str()[0])) processes.push_back(entry.path());
  }
  return processes;
}

// The live host processes of the unit in `folder`, as "NAME ID": those started for it (the kernel, the janitor) and
// its members.
std::vector<std::string> ProcessesOf(const std::string& folder) {
  const std::string member = "HANDHELD_UNIT=" + folder;
  std::vector<std::string> found;
  for (const fs::path& process : HostProcesses()) {
    const char state = StatusOf(process).state;
    if (state == 'Z' || state == 'X') continue;
    const std::string command_line = ReadProcFile(process / "cmdline");
    const auto words = os::Split(command_line, '\0');
    const std::string environment = ReadProcFile(process / "environ");
    const auto settings = os::Split(environment, '\0');
    if (std::ranges::find(words, folder) == words.end() && std::ranges::find(settings, member) == settings.end()) {
      continue;
    }
    const std::string name = words.empty() ? "" : fs::path(words[0]).filename().string();
    found.push_back(fmt::format("{} {}", name, process.filename().string()));
  }
  return found;
}

// As CTest ends a test at its time-out: the process and all its descendants, found by their parents.
void KillWithDescendants(pid_t id) {
  kill(id, SIGSTOP);
  for (const fs::path& process : HostProcesses()) {
    if (StatusOf(process).parent == id) KillWithDescendants(std::stoi(process.filename()));
  }
  kill(id, SIGKILL);
}

enum class Ending { kKilled, kKilledWithDescendants, kGroupTerminated, kCrashed };

// A test program with a unit, in a process group of its own.
class Doomed {
 public:
  explicit Doomed(bool booted) {
    std::array<int, 2> input{};
    std::array<int, 2> report{};
    if (pipe2(input.data(), O_CLOEXEC) != 0 || pipe2(report.data(), O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    const posix::Descriptor input_reader(input[0]);
    input_ = posix::Descriptor(input[1]);
    report_ = posix::Descriptor(report[0]);
    // Above 3, so that moving it there clears its close-on-exec flag.
    const posix::Descriptor report_writer(fcntl(report[1], F_DUPFD_CLOEXEC, 4));
    close(report[1]);

    const std::string program = posix::BuildFolder() + "/tests/doomed";
    const std::string filter = booted ? "--gtest_filter=Doomed.Booted" : "--gtest_filter=Doomed.Unbooted";
    const std::array arguments{const_cast<char*>(program.c_str()), const_cast<char*>(filter.c_str()),
                               static_cast<char*>(nullptr)};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input_reader.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output_.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output_.get(), STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, report_writer.get(), 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    const int error = posix_spawn(&id_, program.c_str(), &actions, &attributes, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) throw std::runtime_error("cannot start " + program);
  }

  Doomed(const Doomed&) = delete;
  Doomed& operator=(const Doomed&) = delete;

  ~Doomed() {
    if (id_ == 0) return;
    kill(-id_, SIGKILL);
    waitpid(id_, nullptr, 0);
  }

  // Empty if it ended before it told.
  std::string AwaitUnitFolder() const {
    std::string folder;
    for (char next = 0; read(report_.get(), &next, 1) == 1 && next != '\n';) folder += next;
    return folder;
  }

  void End(Ending ending) {
    switch (ending) {
      case Ending::kKilled: kill(id_, SIGKILL); break;
      case Ending::kKilledWithDescendants: KillWithDescendants(id_); break;
      case Ending::kGroupTerminated: kill(-id_, SIGTERM); break;
      case Ending::kCrashed: input_ = {}; break;
    }
    int status = 0;
    waitpid(std::exchange(id_, 0), &status, 0);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "it ran to its end";
  }

  std::string Output() const {
    lseek(output_.get(), 0, SEEK_SET);
    return std::string(os::AsText(posix::ReadAll(output_.get()).value_or(os::Buffer{})));
  }

 private:
  pid_t id_ = 0;
  posix::Descriptor input_;
  posix::Descriptor report_;
  posix::Descriptor output_{memfd_create("output", MFD_CLOEXEC)};
};

// A test that is stopped at its time-out, or otherwise from outside, or that crashes, never reaches the unit's
// destructor: its janitor must clear the unit away.
TEST(Unit, LeavesNothingBehindHoweverTheTestEnds) {
  struct Case {
    Ending ending;
    const char* name;
  };
  constexpr std::array kCases{
      Case{Ending::kKilled, "killed"}, Case{Ending::kKilledWithDescendants, "killed with its descendants"},
      Case{Ending::kGroupTerminated, "terminated with its process group"}, Case{Ending::kCrashed, "crashed"}};
  for (const bool booted : {false, true}) {
    for (const Case& ending : kCases) {
      SCOPED_TRACE(fmt::format("{}, {}", booted ? "booted" : "not booted", ending.name));
      Doomed doomed(booted);
      const std::string folder = doomed.AwaitUnitFolder();
      ASSERT_FALSE(folder.empty()) << doomed.Output();
      const fs::path temporary_folder = fs::path(folder).parent_path();
      // The janitor may not yet be running its own program when the test goes on.
      ASSERT_TRUE(
          test::Eventually([&] { return testing::Value(ProcessesOf(folder), Contains(StartsWith("janitor "))); }));
      if (booted) {
        EXPECT_THAT(ProcessesOf(folder), Contains(StartsWith("kernel ")));
      }

      doomed.End(ending.ending);
      EXPECT_TRUE(test::Eventually([&] { return ProcessesOf(folder).empty() && !fs::exists(temporary_folder); }))
          << testing::PrintToString(ProcessesOf(folder)) << (fs::exists(temporary_folder) ? ", and its folder" : "");
    }
  }
}

}  // namespace

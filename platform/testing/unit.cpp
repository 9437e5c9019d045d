/*
 * Runs a test's code in processes of a unit and turns what goes wrong there into failures of the
 * test. A unit first gets a temporary folder and a janitor. Start then forks the test's process;
 * the child joins the unit and runs the code, while the returned Process waits for it, collects
 * the failures counted in shared memory and judges how it ended. The unit's destructor reads the
 * logs for crashes, removes the folder and only then ends the janitor.
 */
#include "platform/testing/unit.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/kernel/process.h"
#include "platform/loader/attachment.h"
#include "platform/posix/unit.h"
#include "platform/testing/disposal.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// Both ends close on exec but survive a fork, so a reader sees the end of the data only when every
// process has dropped its writer.
struct Pipe {
  Pipe() {
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    reader = posix::Descriptor(ends[0]);
    writer = posix::Descriptor(ends[1]);
  }

  posix::Descriptor reader;
  posix::Descriptor writer;
};

std::string MakeTemporaryFolder() {
  std::string folder = fs::temp_directory_path() / "handheld-test-XXXXXX";
  // mkdtemp writes the letters it picks over the X's in place, so `folder` then holds the real
  // name.
  if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a temporary folder");
  return folder;
}

// A missing file is empty.
os::Buffer ReadHostFile(const std::string& path) {
  const posix::Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) return {};
  auto contents = posix::ReadAll(file.get());
  if (!contents) throw std::runtime_error(fmt::format("cannot read {}: {}", path, strerror(errno)));
  return *std::move(contents);
}

// The child inherits nothing that is open of a unit, and nothing that is waiting to be printed.
pid_t Fork(const std::string& unit_folder) {
  posix::SelectUnit(unit_folder);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  return child;
}

int AwaitChild(pid_t child) {
  // The watching descriptor is a temporary that lives until the whole statement is done, hence
  // throughout the wait.
  os::Wait(posix::Readable(posix::WatchProcess(child).get()));
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// A word that the processes of a test share, so that a failure counts even if its process is then reset.
class FailureTally : public testing::EmptyTestEventListener {
 public:
  // The mapping is made at the first call, which must come before the fork: a child that made its
  // own would count where the test cannot see it.
  static std::atomic<uint32_t>& Count() {
    static void* const shared =
        mmap(nullptr, sizeof(uint32_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    return *static_cast<std::atomic<uint32_t>*>(shared);
  }

  static void Collect() {
    // Reading and clearing are one step, so the same failures are not reported again for the next
    // process. Three failed expectations in a child become one failure here.
    if (Count().exchange(0) != 0) ADD_FAILURE() << "an expectation failed in a process of the unit; see above";
  }

  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (result.failed()) ++Count();
  }
};

// The janitor clears the unit away once the test's process is gone, however that came about. Whatever ends the test
// and all its descendants, or its process group, must not reach the janitor, so it is nobody's child and leads a
// session of its own, as the unit's kernel does. The test's process descriptor is its input. Returns the janitor's.
posix::Descriptor StartJanitor(const std::string& unit_folder) {
  const std::string program = posix::BuildFolder() + "/libexec/janitor";
  const posix::Descriptor test_process = posix::WatchProcess(os::CurrentProcessId());
  Pipe started;
  const pid_t child = Fork("");
  if (child == 0) {
    setsid();
    const pid_t janitor = fork();
    if (janitor != 0) {
      posix::WriteAll(started.writer.get(), os::BytesOf(janitor));
      // Until the test has the janitor's descriptor, this keeps its number from being reused.
      for (;;) pause();
    }
    // The copy made by dup2 does not close on exec, unlike its source, so the janitor's program
    // finds it as its input.
    dup2(test_process.get(), STDIN_FILENO);
    // Everything from descriptor 1 up is closed, or the janitor would hold the test's output and
    // pipes open after the test is gone.
    close_range(STDOUT_FILENO, ~0U, 0);
    execl(program.c_str(), "janitor", unit_folder.c_str(), nullptr);
    _exit(EXIT_FAILURE);
  }
  if (child < 0) throw std::runtime_error("cannot start the janitor");
  pid_t janitor = -1;
  posix::Descriptor watch;
  // A failed second fork sends -1, which the last condition turns away.
  if (read(started.reader.get(), &janitor, sizeof janitor) == sizeof janitor && janitor > 0) {
    watch = posix::WatchProcess(janitor);
  }
  // The descriptor now stands for the janitor, so its number may be reused. The death of this
  // child orphans the janitor, which takes it out of the test's descendants.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  if (!watch) throw std::runtime_error("cannot start the janitor");
  return watch;
}

[[noreturn]] void RunAsMember(const std::function<void()>& code, posix::Descriptor joined) {
  // The kernel kills this process when the thread that forked it ends, so a test that dies leaves
  // no code running.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  testing::UnitTest::GetInstance()->listeners().Append(new FailureTally);
  const bool member = posix::JoinUnit(u"test");
  // Lets go of the pipe whether or not joining worked, since Start is waiting for that. A failure
  // to join is reported afterwards.
  joined = {};
  try {
    if (!member) throw std::runtime_error("the unit is not running");
    if (!posix::AttachLinkedLibraries()) throw std::runtime_error("a linked library refused to attach");
    code();
  } catch (const std::exception& error) {
    ADD_FAILURE() << error.what();
  } catch (...) {
    ADD_FAILURE() << "an exception left the code";
  }
  // The exit status is 0 even after a failed expectation, which reaches the test through the
  // tally. Returning instead would run the rest of the test a second time in the child.
  os::ExitProcess(0);
}

}  // namespace

Process::~Process() { Kill(); }

void Process::Kill() {
  if (id_ == 0) return;
  kill(id_, SIGKILL);
  RanToItsEnd();
}

void Process::Join() {
  if (!RanToItsEnd()) ADD_FAILURE() << "the process did not run to its end";
}

// The id is cleared first, so that the destructor cannot kill a number that has been reused. An
// exit with 3 adds a failure and returns true, a segmentation fault adds one and returns false,
// and SIGKILL just returns false, as it is also how Kill ends a process.
bool Process::RanToItsEnd() {
  const int status = AwaitChild(std::exchange(id_, 0));
  FailureTally::Collect();
  if (WIFSIGNALED(status) && WTERMSIG(status) != SIGKILL) ADD_FAILURE() << "crash: " << strsignal(WTERMSIG(status));
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) ADD_FAILURE() << "exit status " << WEXITSTATUS(status);
  return WIFEXITED(status);
}

// The base makes the folder's name before the janitor needs it, and the janitor is there before
// Prepare, so a test that dies in between is cleared away too.
Unit::Unit() : UnitControl(MakeTemporaryFolder() + "/unit"), janitor_(StartJanitor(folder())) {
  // Called for the mapping alone, which has to exist before Start forks.
  FailureTally::Count();
  Prepare();
}

Unit::~Unit() {
  posix::SelectUnit("");
  // A crash is logged when the kernel hears of it, which it has once it answers.
  IsRunning();
  // Comes before Dispose, which deletes the log and the console read here.
  ReportCrashes();
  Dispose(*this);
  // Until this point the janitor still covers a sudden death of the test. It is not a child, so it
  // is signalled and awaited through its descriptor instead of waitpid.
  syscall(SYS_pidfd_send_signal, janitor_.get(), SIGKILL, nullptr, 0);
  os::Wait(posix::Readable(janitor_.get()));
}

void Unit::ReportCrashes() const {
  const std::string console(os::AsText(ReadHostFile(ConsoleFile())));
  const std::string log = Log();
  const auto contains = [](const std::string& text, const char* part) { return text.find(part) != std::string::npos; };
  const bool crashed =
      contains(log, " crashed with signal ") || contains(console, "Sanitizer") || contains(console, "runtime error:");
  if (crashed && !crash_expected_) ADD_FAILURE() << "a process of the unit crashed or drew a sanitizer's report";
  // An expected crash adds no failure, but the logs are still shown if the test has failed for
  // another reason.
  if (!testing::Test::HasFailure()) return;
  // Of a log of 5000 characters the part from 2000 on is shown. One of 1000 is shown whole: the
  // minimum keeps the subtraction from wrapping below 0.
  constexpr size_t kShown = 3000;
  fmt::print("---- the end of the unit's log ----\n{}---- its console ----\n{}",
             log.substr(log.size() - std::min(log.size(), kShown)), console);
}

void Unit::Select() const {
  if (posix::UnitFolder() != folder()) posix::SelectUnit(folder());
}

Process Unit::Start(const std::function<void()>& code) const {
  Pipe joined;
  // Fork selects this unit in the calling process as well, where it stays selected.
  const pid_t child = Fork(folder());
  if (child == 0) RunAsMember(code, std::move(joined.writer));
  // The parent's own copy has to go, or the read below would never see the end.
  joined.writer = {};
  // The child closes its end once it has joined, or when it dies trying.
  posix::ReadAll(joined.reader.get());
  return Process(child);
}

void Unit::RunSkippingWaits(const std::function<void()>& code) const {
  Run([&] {
    // Kept to the end of the process, since the libraries' detach entries may wait too.
    static const posix::Channel skipping = SkipWaits();
    code();
  });
}

void Unit::RunUntilReset(const std::function<void()>& code) const {
  // Taken before the code starts, so that the wait at the end is for a later boot: from 2 it waits
  // for 3.
  const uint32_t boot = AwaitBoot(1);
  if (Start(code).RanToItsEnd()) {
    ADD_FAILURE() << "the code ended without a reset";
    return;
  }
  AwaitBoot(boot + 1);
}

// The condition is tried before the limit, so one that holds at once advances nothing. With a
// limit of 10 s and a step of 4 s it is tried at 0, 4, 8 and 12 s, the last beyond the limit.
bool Unit::AdvanceUntil(const std::function<bool()>& condition, os::Duration limit, os::Duration step) const {
  Settle();
  for (os::Duration passed{}; !condition(); passed += step) {
    if (passed >= limit) return false;
    Advance(step);
  }
  return true;
}

// The line is cut at blanks, so a word that contains one needs the overload that takes a list.
std::string Unit::Sim(std::string_view line) const {
  const auto words = os::Split(line, ' ');
  return posix::RunSimVerb(*this, {words.begin(), words.end()});
}

std::string Unit::Sim(std::initializer_list<std::string> words) const { return posix::RunSimVerb(*this, words); }

std::vector<std::string> Unit::TakeHistory(std::string_view device) const {
  const std::string history = Sim({std::string(device), "take"});
  std::vector<std::string> lines;
  for (const std::string_view line : os::Split(history, '\n')) {
    if (!line.empty()) lines.emplace_back(line);
  }
  return lines;
}

void Unit::Put(const std::string& host_file, std::u16string_view terminal_path) const {
  Select();
  // A failed ASSERT leaves only this function; the caller runs on with the failure recorded.
  ASSERT_TRUE(fs::exists(host_file)) << host_file;
  const os::Path parent = os::FolderOf(terminal_path);
  ASSERT_TRUE(parent.empty() || os::CreateFolders(parent));
  ASSERT_TRUE(os::WriteFile(terminal_path, ReadHostFile(host_file)));
}

std::string Unit::ScratchFolder() const {
  // Lies beside the unit's folder, within the temporary folder that Dispose removes. Later calls
  // find it in place and return the same path.
  const fs::path scratch = fs::path(folder()).parent_path() / "scratch";
  fs::create_directory(scratch);
  return scratch;
}

// The limit is 60 seconds of the host's steady clock, whatever the unit's clock does.
bool Eventually(const std::function<bool()>& condition) {
  const auto limit = std::chrono::steady_clock::now() + 60s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    usleep(2000);
  }
  return true;
}

std::string TestFile(std::string_view name) { return fmt::format("{}/tests/files/{}", posix::BuildFolder(), name); }
std::string SourceFile(std::string_view path) { return fmt::format("{}/source/{}", posix::BuildFolder(), path); }

CommandResult RunCommand(const std::vector<std::string>& words) {
  std::vector<char*> arguments;
  arguments.reserve(words.size() + 1);
  for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);

  // Files in memory take any amount of output, whereas a pipe that nobody reads until the command
  // ends could fill up and block it.
  const posix::Descriptor output(memfd_create("output", MFD_CLOEXEC));
  const posix::Descriptor errors(memfd_create("errors", MFD_CLOEXEC));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output.get(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors.get(), STDERR_FILENO);
  pid_t child = 0;
  const int error = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error(fmt::format("cannot start {}: {}", words[0], strerror(error)));

  const int status = AwaitChild(child);
  const auto contents = [](const posix::Descriptor& file) {
    // The command shares the file's offset, which its writing has left at the end.
    lseek(file.get(), 0, SEEK_SET);
    return std::string(os::AsText(posix::ReadAll(file.get()).value()));
  };
  // A command ended by SIGKILL, signal 9, gives 137.
  constexpr int kSignalled = 128;  // as a shell reports it
  return {WIFEXITED(status) ? WEXITSTATUS(status) : kSignalled + WTERMSIG(status), contents(output), contents(errors)};
}

CommandResult Handheld(const posix::UnitControl& unit, std::vector<std::string> words) {
  words.insert(words.begin(), {posix::BuildFolder() + "/bin/handheld", "--unit", unit.folder()});
  return RunCommand(words);
}

}  // namespace test

namespace os {

// GoogleTest finds these by the namespace of their argument, so they have to stand in `os`.
void PrintTo(Error error, std::ostream* out) { *out << "error " << Number(error) << " (" << Describe(error) << ")"; }
void PrintTo(const Status& status, std::ostream* out) { PrintTo(status.error(), out); }

}  // namespace os

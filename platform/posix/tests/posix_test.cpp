#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <vector>

#include "platform/inet/surroundings.h"
#include "platform/net/host_side.h"
#include "platform/posix/channel.h"
#include "platform/posix/unit_folder.h"
#include "platform/testing/unit.h"

namespace {

using posix::Descriptor;

TEST(ReadAll, ReturnsTheWholeOrNothing) {
  const Descriptor file(memfd_create("contents", MFD_CLOEXEC));
  const os::Buffer contents(40000, 0x5A);
  ASSERT_TRUE(posix::WriteAll(file.get(), contents));
  lseek(file.get(), 0, SEEK_SET);
  EXPECT_EQ(posix::ReadAll(file.get()), contents);

  struct Case {
    const char* path;
    int error;
  };
  for (const Case& failing : {Case{"/", EISDIR}, Case{"/proc/self/mem", EIO}}) {
    const Descriptor unreadable(open(failing.path, O_RDONLY | O_CLOEXEC));
    errno = 0;
    EXPECT_EQ(posix::ReadAll(unreadable.get()), std::nullopt) << failing.path;
    EXPECT_EQ(errno, failing.error) << failing.path;
  }
}

bool Ready(int descriptor, short events) {
  pollfd watch{.fd = descriptor, .events = events};
  return poll(&watch, 1, 0) == 1;
}

// A caller that came while the process had no descriptor to spare must not keep the listener ready: its accept loop
// would spin until one was freed.
TEST(Listener, HangsUpOnACallerItHasNoDescriptorFor) {
  const test::Unit unit;
  const auto listener = posix::Listener::Listen(unit.folder(), "service");
  ASSERT_TRUE(listener);
  const auto caller = posix::Channel::Connect(unit.folder(), "service");
  ASSERT_TRUE(caller);

  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  const auto open_null = [] { return Descriptor(open("/dev/null", O_RDONLY | O_CLOEXEC)); };
  const rlimit lowered{.rlim_cur = static_cast<rlim_t>(open_null().get() + 16), .rlim_max = limit.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  std::vector<Descriptor> all_the_rest;
  while (Descriptor more = open_null()) all_the_rest.push_back(std::move(more));
  const auto accepted = listener->Accept(0ms);
  all_the_rest.clear();
  setrlimit(RLIMIT_NOFILE, &limit);

  EXPECT_EQ(accepted.error(), os::Error::kTooManyOpenFiles);
  EXPECT_FALSE(Ready(listener->descriptor(), POLLIN));
  EXPECT_TRUE(Ready(caller->descriptor(), POLLIN | POLLRDHUP));
}

TEST(UnitFolder, IsTheOwnersAloneWhateverTheUmask) {
  const test::Unit unit;
  const std::string folder = unit.ScratchFolder() + "/new unit";
  const mode_t umask_before = umask(0);
  posix::PrepareUnitFolder(folder);
  umask(umask_before);
  unit.Select();
  struct stat status {};
  ASSERT_EQ(stat(folder.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, S_IRWXU);
}

// The surroundings are read, changed and written back whole: a file that cannot be read must not be taken for an
// empty one, or the change would drop every entry that it holds.
TEST(HostText, AChangeFailsOnAFileThatCannotBeReadAndLeavesIt) {
  const test::Unit unit;
  const posix::SurroundingsTable table("test-table");
  const posix::Endpoint from{"files", 80};
  const posix::Endpoint to{"127.0.0.1", 8080};
  struct Change {
    const char* file;
    std::function<os::Status()> make;
  };
  const Change changes[] = {
      {"test-table", [&] { return table.Set("printer", posix::SurroundingsTable::Row{"10.0.0.9"}); }},
      {"net-map", [&] { return posix::SetNetMapping(from, to); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.file);
    const std::string path = unit.folder() + "/" + change.file;
    EXPECT_TRUE(change.make());  // a missing file is an empty one
    ASSERT_EQ(unlink(path.c_str()), 0);
    ASSERT_EQ(symlink("/proc/self/mem", path.c_str()), 0);  // opens, and reading it fails

    EXPECT_EQ(change.make().error(), os::Error::kReadFault);
    std::string target(64, '\0');
    target.resize(std::max<ssize_t>(readlink(path.c_str(), target.data(), target.size()), 0));
    EXPECT_EQ(target, "/proc/self/mem");
  }
  EXPECT_EQ(table.Find("printer"), std::nullopt);
  EXPECT_EQ(posix::MappedEndpoint(from).Text(), "files:80");
}

}  // namespace

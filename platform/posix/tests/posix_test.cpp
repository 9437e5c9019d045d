#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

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

}  // namespace

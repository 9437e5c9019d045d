#include <gmock/gmock.h>

#include <csignal>

#include "platform/loader/attachment.h"
#include "platform/posix/unit.h"

// The libraries that a test links are attached only in the processes that Unit::Start makes.
const bool kProgramAttachesLibraries = true;

int main(int argc, char** argv) {
  posix::SelectUnit("");
  signal(SIGPIPE, SIG_IGN);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}

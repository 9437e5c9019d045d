// Clears away a test's unit if the test dies: janitor UNIT_FOLDER, with the test's process descriptor as its input.
#include <unistd.h>

#include "platform/posix/unit.h"
#include "platform/testing/disposal.h"

int main(int /*argc*/, char** argv) {
  posix::SelectUnit("");
  os::Wait(posix::Readable(STDIN_FILENO));
  test::Dispose(posix::UnitControl(argv[1]));
}

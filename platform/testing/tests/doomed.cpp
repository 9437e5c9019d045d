// A test that its caller ends: run as doomed --gtest_filter=Doomed.Booted (or Unbooted). It writes its unit's folder
// and a new line to descriptor 3, then waits for its input to close and crashes, unless a signal has ended it first.
#include <unistd.h>

#include <cstdlib>

#include "platform/testing/unit.h"

namespace {

[[noreturn]] void ReportAndCrash(const test::Unit& unit) {
  const std::string line = unit.folder() + "\n";
  posix::WriteAll(3, os::TextBytes(line));
  (void)posix::ReadAll(STDIN_FILENO);
  volatile int* const nowhere = nullptr;
  *nowhere = 0;
  std::abort();
}

TEST(Doomed, Unbooted) { ReportAndCrash(test::Unit()); }

TEST(Doomed, Booted) {
  const test::Unit unit;
  unit.Boot();
  ReportAndCrash(unit);
}

}  // namespace

// A fresh unit for a test.
//
//   TEST(Buzzer, SoundsAtItsStoredVolume) {
//     test::Unit unit;
//     ASSERT_TRUE(os::WriteDword(kBuzzerKey, u"Volume", 2));
//     unit.Boot();
//     unit.Run([] { EXPECT_EQ(SysPlayBuzzer(4, 2000, 100), 1); });
//     EXPECT_THAT(unit.Sim("buzzer history"), HasSubstr("2000"));
//   }
//
// The test's own process stays outside the unit: it may use the files and the registry, but calls libraries and devices
// only inside Run or Start. Those run their code in a new process of the terminal, in which the libraries that the test
// links are attached afresh. The code sees a copy of the test's variables, may use the unit's other calls, and its
// failed expectations fail the test. So does a crash or a sanitizer's report in any process of the unit.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/posix/unit_control.h"

namespace test {

// Code that is running as a process of a unit. Destroying it kills the process, if that has not ended.
class Process {
 public:
  explicit Process(int id) : id_(id) {}
  Process(Process&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
  ~Process();

  // Waits for the end, which must be the code's own.
  void Join();
  // Waits for the end, and tells whether it was the code's own and not a reset or a power cut.
  bool RanToItsEnd();
  void Kill();

  uint32_t id() const { return static_cast<uint32_t>(id_); }

 private:
  int id_;
};

// A factory unit in a temporary folder, not yet booted, and selected. Nothing of it outlives the test, even one that
// crashes.
class Unit : public posix::UnitControl {
 public:
  Unit();
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;
  ~Unit();

  // With several units: makes this the one whose files and registry the test reaches. Start, Run and Put do it too.
  void Select() const;

  // Boots with a clock that only Advance and RunSkippingWaits move, so that no result depends on the host's speed.
  void BootWithClockStopped() const { Boot({.clock_stopped = true}); }

  using UnitControl::Run;
  using UnitControl::Start;
  // Each of the calls below that runs code forks the test's process. No thread of the test's own may be running then:
  // the child inherits every lock that such a thread held at that moment, the allocator's under the sanitizers too, and
  // can wait on it for ever. A test that needs a thread beside the unit's code starts the process first, and the
  // thread after it.
  void Run(const std::function<void()>& code) const { Start(code).Join(); }
  // Returns once the process is a member of the unit.
  [[nodiscard]] Process Start(const std::function<void()>& code) const;
  // As Run, while the clock jumps ahead whenever every thread of the unit is waiting, the code's own included. A host
  // peer that is slow to answer looks like one that is silent.
  void RunSkippingWaits(const std::function<void()>& code) const;
  // For code that resets the unit: returns when that is ready again.
  void RunUntilReset(const std::function<void()>& code) const;

  // Returns when every thread of the unit is waiting.
  void Settle() const { Advance(0ms); }
  // Advances in steps until the condition holds; false if it does not within `limit` of the unit's time.
  [[nodiscard]] bool AdvanceUntil(const std::function<bool()>& condition, os::Duration limit = 60s,
                                  os::Duration step = 10ms) const;

  // A verb of a simulated device, as "air add Office 6 -50" or word by word. A refusal throws.
  std::string Sim(std::string_view line) const;
  std::string Sim(std::initializer_list<std::string> words) const;
  // The lines that a simulated device has recorded since this was last asked, taken from its history at one stroke.
  std::vector<std::string> TakeHistory(std::string_view device) const;

  // Copies a host file in, and makes the folders that it needs.
  void Put(const std::string& host_file, std::u16string_view terminal_path) const;

  // A host folder for the test's own use, which goes with the unit.
  std::string ScratchFolder() const;

  // For a test that crashes a process on purpose.
  void ExpectCrash() { crash_expected_ = true; }

 private:
  void ReportCrashes() const;

  posix::Descriptor janitor_;
  bool crash_expected_ = false;
};

// Waits in real time, for what the unit's clock cannot see (a host peer, another unit); false after 60 s.
[[nodiscard]] bool Eventually(const std::function<bool()>& condition);

// The host path of a TEST_ONLY deliverable, and of a file of the source tree.
std::string TestFile(std::string_view name);
std::string SourceFile(std::string_view path);

struct CommandResult {
  int status;
  std::string output;
  std::string errors;
};

// Runs a host program to its end, without a shell; and the `handheld` command on a unit.
CommandResult RunCommand(const std::vector<std::string>& words);
CommandResult Handheld(const posix::UnitControl& unit, std::vector<std::string> words);

}  // namespace test

namespace os {
// For GoogleTest's messages.
void PrintTo(Error error, std::ostream* out);
void PrintTo(const Status& status, std::ostream* out);
template <typename T>
void PrintTo(const Result<T>& result, std::ostream* out) {
  *out << (result ? testing::PrintToString(*result) : testing::PrintToString(result.error()));
}
}  // namespace os

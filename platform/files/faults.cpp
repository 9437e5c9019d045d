/*
 * Counts the unit's changes down to a planned fault. The plan lies in a file of the unit, so its
 * processes share one countdown, and PlanFile locks that file while it is read or written.
 * CountChange lowers the count and returns the fault on the call that reaches zero; BeginChange
 * turns that into an error or a power cut.
 */
#include "platform/files/faults.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/posix/descriptor.h"
#include "platform/posix/unit.h"

namespace posix {
namespace {

struct Plan {
  Fault fault = Fault::kNone;
  uint32_t changes_left = 0;
};

// The plan is a file of the unit, locked while this lives. A unit that never had a plan has no such file.
class PlanFile {
 public:
  explicit PlanFile(int flags = 0) : file_(open((UnitFolder() + "/fault").c_str(), flags | O_RDWR | O_CLOEXEC, 0600)) {
    while (file_ && flock(file_.get(), LOCK_EX) != 0 && errno == EINTR) continue;
  }
  ~PlanFile() {
    if (file_) flock(file_.get(), LOCK_UN);
  }

  Plan Read() const {
    const auto stored = file_ ? ReadAll(file_.get()) : std::nullopt;
    return stored ? os::RecordFrom<Plan>(*stored).value_or(Plan{}) : Plan{};
  }

  void Write(Plan plan) const {
    lseek(file_.get(), 0, SEEK_SET);
    WriteAll(file_.get(), os::BytesOf(plan));
  }

 private:
  Descriptor file_;
};

}  // namespace

void PlanFault(Fault fault, uint32_t nth) { PlanFile(O_CREAT).Write({fault, nth}); }

bool FaultStruck() {
  const Plan plan = PlanFile().Read();
  return plan.fault != Fault::kNone && plan.changes_left == 0;
}

Fault CountChange() {
  // Held across the read and the write, or two processes could take the same count.
  const PlanFile file;
  Plan plan = file.Read();
  // With nth = 3, three calls leave 2, 1 and 0, and the third returns the fault. Later calls, and
  // units without a plan, stop here before Write.
  if (plan.changes_left == 0) return Fault::kNone;
  --plan.changes_left;
  file.Write(plan);
  return plan.changes_left == 0 ? plan.fault : Fault::kNone;
}

os::Status BeginChange() {
  const Fault fault = CountChange();
  if (fault == Fault::kPowerCut) CutPower();
  return fault == Fault::kFail ? os::Error::kDiskFull : os::kOk;
}

}  // namespace posix

/*
 * Lets processes refuse one another's use of a file through shared locks on single bytes, one byte
 * for each kind of use or refusal. Claiming sets the caller's mark and then looks for the one that
 * conflicts with it, while the checks on an entry only look. No call here waits for a lock.
 */
#include "platform/files/sharing.h"

#include <fcntl.h>

namespace os::tree {
namespace {

// The offset of the locked byte. Those of an open file come first.
enum Mark : off_t { kReads, kWrites, kForbidsReading, kForbidsWriting, kRuns };

struct flock Range(short type, Mark first, Mark last) {
  return {.l_type = type, .l_whence = SEEK_SET, .l_start = first, .l_len = last - first + 1};
}

// Asks about an exclusive lock, which a shared lock of any other open file description would
// block. The descriptor's own marks do not count.
bool MarkedByOthers(int descriptor, Mark first, Mark last) {
  struct flock range = Range(F_WRLCK, first, last);
  return fcntl(descriptor, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

// Marking comes before looking, so of two who race at least one sees the other.
bool Claim(int descriptor, Mark mark, Mark conflicting) {
  // A shared lock, so that many can hold the same mark. It needs a descriptor that is open for
  // reading.
  struct flock range = Range(F_RDLCK, mark, mark);
  return fcntl(descriptor, F_OFD_SETLK, &range) == 0 && !MarkedByOthers(descriptor, conflicting, conflicting);
}

Status CheckUnmarked(const Entry& file, Mark last) {
  if (!file.is_own() || !file.is_file()) return kOk;
  const auto descriptor = OpenOnHost(file.own_path, O_RDONLY);
  if (!descriptor) return descriptor.status();
  return MarkedByOthers(descriptor->get(), kReads, last) ? Error::kSharingViolation : kOk;
}

}  // namespace

Status ClaimOpen(int descriptor, Access access, Share share) {
  const bool reads = access != Access::kWrite;
  const bool writes = access != Access::kRead;
  const bool shares_reading = share == Share::kRead || share == Share::kReadWrite;
  const bool shares_writing = share == Share::kWrite || share == Share::kReadWrite;
  // Each use looks for its refusal and each refusal for its use: a second reader meets the
  // kForbidsReading of a first with Share::kNone. Marks made before a failing step stay until they
  // are released or the description is closed.
  const bool granted =
      (!reads || Claim(descriptor, kReads, kForbidsReading)) &&
      (!writes || (Claim(descriptor, kWrites, kForbidsWriting) && Claim(descriptor, kWrites, kRuns))) &&
      (shares_reading || Claim(descriptor, kForbidsReading, kReads)) &&
      (shares_writing || Claim(descriptor, kForbidsWriting, kWrites));
  return granted ? kOk : Error::kSharingViolation;
}

Status ClaimRunning(int descriptor) { return Claim(descriptor, kRuns, kWrites) ? kOk : Error::kSharingViolation; }

void ReleaseClaims(int descriptor) {
  struct flock range = Range(F_UNLCK, kReads, kRuns);
  fcntl(descriptor, F_OFD_SETLK, &range);
}

bool HasOtherWriter(int descriptor) { return MarkedByOthers(descriptor, kWrites, kWrites); }

// Stops short of kRuns, so the mark of a running program does not count here.
Status CheckNotOpen(const Entry& file) { return CheckUnmarked(file, kForbidsWriting); }
Status CheckNotInUse(const Entry& file) { return CheckUnmarked(file, kRuns); }

}  // namespace os::tree

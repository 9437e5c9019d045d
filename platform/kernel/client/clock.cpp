/*
 * Tells the time as an instant, as a tick count, as UTC and as the unit's local time. A member of
 * a unit takes it from the page shared with the kernel, while an outsider falls back on the host's
 * clocks. Wall time is not stored as a running value but is an epoch plus Now, so the two move
 * together. SetSystemTime therefore shifts the epoch, and also writes the distance to the host's
 * clock to a file for readings made outside a membership.
 */
#include "platform/kernel/clock.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/kernel/client/membership.h"
#include "platform/posix/unit.h"
#include "platform/posix/unit_folder.h"
#include "platform/registry/registry.h"

namespace {

using FileSteps = std::chrono::duration<int64_t, std::ratio<1, os::FileTime::kPerSecond>>;

constexpr os::KeyPath kTimeKey = os::LocalMachine(u"Time");
constexpr std::u16string_view kZoneValue = u"ZoneOffset";
constexpr std::chrono::minutes kFactoryZone = 9h;

// chrono allows this conversion only where it is exact, so nothing is rounded away here.
int64_t Steps(os::Duration span) { return FileSteps(span).count(); }

// How far the unit's zone is ahead of UTC.
std::chrono::minutes ZoneOffset() {
  const os::Result<uint32_t> minutes = os::ReadDword(kTimeKey, kZoneValue);
  // The registry holds an unsigned number, and the cast brings back zones behind UTC: 0xFFFFFF88
  // becomes -120 minutes.
  return minutes ? std::chrono::minutes(static_cast<int32_t>(*minutes)) : kFactoryZone;
}

posix::Descriptor OpenWallClockFile(int flags) {
  if (posix::UnitFolder().empty()) return {};
  return posix::Descriptor(open((posix::UnitFolder() + posix::kWallClockFile).c_str(), flags | O_CLOEXEC, DEFFILEMODE));
}

}  // namespace

namespace kernel {

os::Duration HostTime() { return duration_cast<os::Duration>(std::chrono::steady_clock::now().time_since_epoch()); }

os::FileTime HostWallTime() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return {os::FileTime::kUnixEpoch + duration_cast<FileSteps>(since_epoch).count()};
}

int64_t StoredWallClockSkew() {
  // The temporary descriptor lives to the end of the full expression, so the file stays open
  // throughout the read.
  const auto stored = posix::ReadAll(OpenWallClockFile(O_RDONLY).get());
  return stored ? os::RecordFrom<int64_t>(*stored).value_or(0) : 0;
}

}  // namespace kernel

namespace os {

using kernel::Membership;

Instant Now() {
  const Membership* membership = Membership::Current();
  return membership ? membership->page->clock.Read().now : Instant(kernel::HostTime());
}

uint32_t TickCount() {
  const Membership* membership = Membership::Current();
  const Instant booted = membership ? membership->page->booted.load() : Instant();
  // Cutting to 32 bits makes the count start again from 0 after 2^32 ms, about 49.7 days, so
  // intervals must be taken by unsigned subtraction.
  return static_cast<uint32_t>((Now() - booted) / 1ms);
}

FileTime SystemTime() {
  const Membership* membership = Membership::Current();
  if (!membership) return {kernel::HostWallTime().steps + kernel::StoredWallClockSkew()};
  return {membership->page->wall_epoch + Steps(Now().time_since_epoch())};
}

// While the unit is off its wall clock runs with the host's, so the distance between the two is what is kept.
void SetSystemTime(FileTime time) {
  const int64_t skew = time.steps - kernel::HostWallTime().steps;
  posix::WriteAll(OpenWallClockFile(O_WRONLY | O_CREAT).get(), BytesOf(skew));
  if (const Membership* membership = Membership::Current()) {
    // If the host's clock reads 1000 steps and Now 250, setting 1600 stores a skew of 600 and an
    // epoch of 1350. When Now reaches 300, SystemTime gives 1650.
    membership->page->wall_epoch = time.steps - Steps(Now().time_since_epoch());
  }
}

CalendarTime LocalTime() { return ToCalendar(ToLocal(SystemTime())); }

Status SetLocalTime(const CalendarTime& time) {
  const std::optional<FileTime> local = ToFileTime(time);
  if (!local) return Error::kInvalidParameter;
  SetSystemTime(ToUtc(*local));
  return kOk;
}

FileTime ToLocal(FileTime utc) { return {utc.steps + Steps(ZoneOffset())}; }
FileTime ToUtc(FileTime local) { return {local.steps - Steps(ZoneOffset())}; }

}  // namespace os

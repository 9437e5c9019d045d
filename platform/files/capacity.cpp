/*
 * Works out the room in a store from a limit, kept in a host file outside the store's folder, and
 * from the sizes of the files below that folder, which are added up anew at each question.
 */
#include "platform/files/capacity.h"

#include <fcntl.h>

#include <algorithm>
#include <filesystem>

#include "platform/base/text.h"
#include "platform/files/host_side.h"

namespace os::tree {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kUsualCapacity = uint64_t{1} << 30;

// In upper case, so that spellings of a store that differ in case share one limit.
std::string LimitFile(Path store) { return UnmountedRoot() + "/capacity:" + ToUtf8(ToUpper(store)); }

// Leaves out the stores that are mounted in the folder.
uint64_t BytesBelow(const fs::path& host_folder) {
  uint64_t total = 0;
  std::error_code error;
  for (fs::directory_iterator entry(host_folder, error); entry != fs::directory_iterator(); entry.increment(error)) {
    struct stat status {};
    // An entry that has vanished since it was listed is passed over; a link is not followed.
    if (lstat(entry->path().c_str(), &status) != 0) continue;
    const FileInfo info = InfoOf({}, status, Layer::kOwn);
    if (!(info.attributes & attribute::kTemporary)) total += info.is_folder() ? BytesBelow(entry->path()) : info.size;
  }
  return total;
}

}  // namespace

uint64_t BytesIn(const Entry& entry) { return entry.is_folder() ? BytesBelow(entry.own_path) : entry.Info().size; }

Capacity::Capacity(Path store) : host_folder_(OwnRoot() + '/' + ToUtf8(store)) {
  if (const auto file = OpenOnHost(LimitFile(store), O_RDONLY)) {
    if (const auto stored = posix::ReadAll(file->get())) limit_ = RecordFrom<uint64_t>(*stored);
  }
}

Status Capacity::CheckGrowth(uint64_t old_size, uint64_t new_size) const {
  // The folder is walked only for a limited store and a growing file. With 100 bytes free, growing
  // from 50 to 150 passes and to 151 fails.
  return limit_ && new_size > old_size && new_size - old_size > Space().free ? Error::kDiskFull : kOk;
}

DiskSpace Capacity::Space() const {
  const uint64_t total = limit_.value_or(kUsualCapacity);
  std::error_code error;
  const uint64_t free_on_host = fs::space(host_folder_, error).available;
  // The inner minimum keeps the subtraction from wrapping: a total of 100 with 130 in use leaves
  // 0. If the host cannot tell its space, `available` is the largest number and drops out.
  return {total, std::min(total - std::min(total, BytesBelow(host_folder_)), free_on_host)};
}

}  // namespace os::tree

void posix::SetCapacity(os::Path store, uint64_t bytes) {
  if (const auto file = os::tree::OpenOnHost(os::tree::LimitFile(store), O_WRONLY | O_CREAT)) {
    WriteAll(file->get(), os::BytesOf(bytes));
  }
}

/*
 * Opens files of the tree and works on them through host descriptors. File::Open looks the path up
 * under the tree's lock and then takes one of three ways: a file of the unit, a file of the image
 * for reading only, or a new empty file that enters the tree complete. What a handle may do and
 * what it shares is claimed on the descriptor, and the claims last until File::State is destroyed.
 * ReadFile takes a shorter way without a File, while WriteFile and AppendToFile open one, write at
 * its end and close it.
 */
#include "platform/files/file.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>

#include "platform/files/capacity.h"
#include "platform/files/faults.h"
#include "platform/files/incoming_file.h"
#include "platform/files/sharing.h"
#include "platform/files/tree.h"
#include "platform/kernel/clock.h"

namespace os {
namespace {

using posix::Descriptor;
using tree::Entry;

struct OpenMode {
  Access access;
  Share share;
  bool empties;

  // Emptying counts as a change even when the caller asked only to read, as with kCreateAlways and
  // kRead.
  bool changes_file() const { return access != Access::kRead || empties; }
};

// A new host file under the entry's name, with the bytes of `source` if there is one.
Result<Descriptor> CreateAndClaim(const Entry& entry, OpenMode mode, const FileInfo& info, const Descriptor& source) {
  auto incoming = tree::IncomingFile::Create();
  if (!incoming) return incoming.error();
  if (const Status copied = source ? incoming->CopyFrom(source.get()) : kOk; !copied) return copied.error();
  // Claimed before Place gives the file its name, so it is never found there unclaimed.
  if (const Status claim = tree::ClaimOpen(incoming->descriptor(), mode.access, mode.share); !claim) {
    return claim.error();
  }
  return incoming->Place(entry, info.attributes, info.written);
}

Result<Descriptor> CreateEmpty(const Entry& entry, OpenMode mode, uint32_t attributes) {
  if (const Status change = posix::BeginChange(); !change) return change.error();
  return CreateAndClaim(entry, mode, {.attributes = attributes, .written = SystemTime()}, Descriptor());
}

// The host's dynamic linker maps libraries without a word to us, and a change to the mapped file would crash the
// programs that use it. A file that already has a writer was parted from them when that one opened it.
bool MayBeMapped(const Descriptor& file) {
  // pread leaves the position at the start, where the caller of Open expects it. A file shorter
  // than the magic gives a short count and is taken as not mapped.
  std::array<char, SELFMAG> magic{};
  return pread(file.get(), magic.data(), magic.size(), 0) == SELFMAG &&
         std::string_view(magic.data(), magic.size()) == ELFMAG && !tree::HasOtherWriter(file.get());
}

Result<Descriptor> OpenOwn(const Entry& entry, OpenMode mode) {
  const FileInfo info = entry.Info();
  if (mode.changes_file() && info.is_read_only()) return Error::kAccessDenied;
  auto file = tree::OpenOnHost(entry.own_path, mode.changes_file() ? O_RDWR : O_RDONLY);
  if (!file) return file;
  // A caller who empties a file but only reads it afterwards still writes to it now, so the claim
  // has to be that of a writer as well.
  const Access needed = mode.empties && mode.access == Access::kRead ? Access::kReadWrite : mode.access;
  if (const Status claim = tree::ClaimOpen(file->get(), needed, mode.share); !claim) return claim.error();

  // The claim above was made on the old file, so its present users could still refuse. From here a
  // new file takes over the name, with the old attributes and, unless it is emptied, the old bytes
  // and write time. Programs that have the old file mapped keep its bytes, since a rename does not
  // touch them.
  if (mode.changes_file() && MayBeMapped(*file)) {
    return mode.empties ? CreateEmpty(entry, mode, info.attributes) : CreateAndClaim(entry, mode, info, *file);
  }
  // Comes after the claim, so that a sharing violation leaves the contents alone.
  if (mode.empties) {
    if (const Status change = posix::BeginChange(); !change) return change.error();
    if (ftruncate(file->get(), 0) != 0) return tree::HostError();
    // ftruncate lets the host set its own time; this puts the unit's in its place.
    if (const Status stamped = tree::Stamp(file->get(), SystemTime()); !stamped) return stamped.error();
  }
  return file;
}

// Makes no claim, as nothing opened this way can write. A request to empty an image file does not
// get here: Open creates a file of the unit instead.
Result<Descriptor> OpenInImage(const Entry& entry, OpenMode mode) {
  if (mode.changes_file()) return Error::kAccessDenied;
  return tree::OpenOnHost(entry.image_path, O_RDONLY);
}

Result<size_t> ReadFully(const Descriptor& file, MutableBytes buffer) {
  size_t done = 0;
  // One read may return less than was asked for, so only a count of 0 means the end. A result
  // below the buffer's size thus tells the caller that the file has ended.
  while (done < buffer.size()) {
    const ssize_t count = read(file.get(), buffer.data() + done, buffer.size() - done);
    if (count < 0) return Error::kReadFault;
    if (count == 0) break;
    done += static_cast<size_t>(count);
  }
  return done;
}

// Share::kRead keeps other writers out, so the end cannot move between the seek and the write.
// After kCreateAlways the end is 0. On an early return the destructor of File closes it.
Status WriteAtEnd(Path path, Creation creation, Bytes bytes) {
  auto file = File::Open(path, Access::kWrite, creation, Share::kRead);
  if (!file) return file.status();
  if (const auto end = file->Seek(0, Origin::kEnd); !end) return end.status();
  if (const Status written = file->Write(bytes); !written) return written;
  return file->Close();
}

}  // namespace

// What an open File owns. A File that was closed or moved from has none, which its methods answer
// with kInvalidHandle.
struct File::State {
  // Closing would not be enough if the process has forked meanwhile.
  ~State() { tree::ReleaseClaims(file.get()); }

  // Whether the store has room for the file to reach `distance` beyond the present position.
  Status CheckRoom(size_t distance) const {
    if (!capacity.is_limited()) return kOk;
    struct stat status {};
    if (fstat(file.get(), &status) != 0) return tree::HostError();
    // Gives the present size and the end that is wanted: at position 100 of a 120-byte file, 50
    // more bytes give 120 and 150. The end may also be below the size, when a write stays inside
    // the file.
    return capacity.CheckGrowth(status.st_size, lseek(file.get(), 0, SEEK_CUR) + distance);
  }

  Status Stamp() const { return tree::Stamp(file.get(), fixed_time ? *fixed_time : SystemTime()); }

  Descriptor file;
  std::u16string name;
  tree::Layer layer;
  // Checked by each read and write, because the host descriptor may allow more: a file opened for
  // writing only is still O_RDWR.
  Access access;
  tree::Capacity capacity;
  // Set by SetWriteTime. From then on Stamp uses it instead of the clock, so later writes do not
  // move the time.
  std::optional<FileTime> fixed_time;
};

Result<File> File::Open(Path path, Access access, Creation creation, Share share, uint32_t attributes) {
  const tree::Lock lock;
  // Find wants the entry to exist, while Locate also accepts a last name that is missing, which
  // the other modes may create.
  const auto entry = creation == Creation::kOpenExisting ? tree::Find(path) : tree::Locate(path);
  if (!entry) return entry.error();
  if (entry->is_folder()) return Error::kAccessDenied;
  // Only a file of the unit stands in the way. One that is just in the image gets hidden by the
  // new file.
  if (entry->is_own() && creation == Creation::kCreateNew) return Error::kFileExists;

  const OpenMode mode{access, share, creation == Creation::kCreateNew || creation == Creation::kCreateAlways};
  // An image file that is to be emptied is not opened but hidden by an empty file of the unit, so
  // the handle then belongs to the own layer.
  const bool in_image = entry->layer == tree::Layer::kImage && !mode.empties;
  auto file = entry->is_own() ? OpenOwn(*entry, mode)
              : in_image      ? OpenInImage(*entry, mode)
                              : CreateEmpty(*entry, mode, attributes);
  if (!file) return file.error();
  return File(std::unique_ptr<State>(new State{.file = *std::move(file),
                                               .name = entry->Info().name,
                                               .layer = in_image ? tree::Layer::kImage : tree::Layer::kOwn,
                                               .access = access,
                                               .capacity = tree::Capacity(entry->store)}));
}

File::File(std::unique_ptr<State> state) : state_(std::move(state)) {}
File::File(File&&) noexcept = default;
File& File::operator=(File&&) noexcept = default;
File::~File() = default;

Result<size_t> File::Read(MutableBytes buffer) {
  if (!state_) return Error::kInvalidHandle;
  if (state_->access == Access::kWrite) return Error::kAccessDenied;
  return ReadFully(state_->file, buffer);
}

Status File::Write(Bytes bytes) {
  if (!state_) return Error::kInvalidHandle;
  if (state_->access == Access::kRead) return Error::kAccessDenied;
  // Writing nothing is no change: it is neither counted as one nor does it alter the write time.
  if (bytes.empty()) return kOk;
  // Asked before the first byte goes out, so a full store refuses the write whole.
  if (const Status room = state_->CheckRoom(bytes.size()); !room) return room;
  if (const Status written = tree::WriteAsChange(state_->file.get(), bytes); !written) return written;
  return state_->Stamp();
}

Result<uint64_t> File::Seek(int64_t distance, Origin origin) {
  if (!state_) return Error::kInvalidHandle;
  const int whence = origin == Origin::kStart ? SEEK_SET : origin == Origin::kCurrent ? SEEK_CUR : SEEK_END;
  const off_t position = lseek(state_->file.get(), distance, whence);
  // A refused seek leaves the position where it was: -5 from position 3 gives kNegativeSeek and
  // stays at 3. Going beyond the end is allowed.
  if (position < 0) return distance < 0 ? Error::kNegativeSeek : Error::kInvalidParameter;
  return static_cast<uint64_t>(position);
}

Status File::Truncate() {
  if (!state_) return Error::kInvalidHandle;
  if (state_->access == Access::kRead) return Error::kAccessDenied;
  // The position may lie beyond the end, and then this call makes the file longer and needs room.
  // With a distance of 0 the wanted end is the position itself.
  if (const Status room = state_->CheckRoom(0); !room) return room;
  if (const Status change = posix::BeginChange(); !change) return change;
  const int descriptor = state_->file.get();
  if (ftruncate(descriptor, lseek(descriptor, 0, SEEK_CUR)) != 0) return tree::HostError();
  return state_->Stamp();
}

// Nothing is buffered, and a unit's power cut does not touch the host's cache.

Result<FileInfo> File::Info() const {
  if (!state_) return Error::kInvalidHandle;
  struct stat status {};
  if (fstat(state_->file.get(), &status) != 0) return Error::kReadFault;
  return tree::InfoOf(state_->name, status, state_->layer);
}

Status File::SetWriteTime(FileTime time) {
  if (!state_) return Error::kInvalidHandle;
  if (state_->access == Access::kRead) return Error::kAccessDenied;
  if (const Status change = posix::BeginChange(); !change) return change;
  // Stored before stamping, since Stamp takes the time from here.
  state_->fixed_time = time;
  return state_->Stamp();
}

Status File::Close() {
  if (!state_) return Error::kInvalidHandle;
  // Runs ~State, which gives up the claims while the descriptor is still open.
  state_.reset();
  return kOk;
}

// All under the lock, so that nobody finds the file in use merely because a test or the host is looking at it.
Result<Buffer> ReadFile(Path path) {
  const tree::Lock lock;
  const auto entry = tree::Find(path);
  if (!entry) return entry.error();
  if (entry->is_folder()) return Error::kAccessDenied;
  const OpenMode mode{Access::kRead, Share::kReadWrite, false};
  const auto file = entry->is_own() ? OpenOwn(*entry, mode) : OpenInImage(*entry, mode);
  if (!file) return file.error();
  // The size is that of the lookup. If the file is shorter by now, the resize below drops the
  // unused rest.
  Buffer contents(entry->Info().size);
  const auto count = ReadFully(*file, contents);
  // Before the error is looked at, so that a failed read gives up its claims too.
  tree::ReleaseClaims(file->get());
  if (!count) return count.error();
  contents.resize(*count);
  return contents;
}

Status WriteFile(Path path, Bytes contents) { return WriteAtEnd(path, Creation::kCreateAlways, contents); }

Status AppendToFile(Path path, Bytes bytes) { return WriteAtEnd(path, Creation::kOpenAlways, bytes); }

}  // namespace os

/*
 * Unpacks a whole cabinet in memory by giving libmspack file operations that work on buffers.
 * Unpack extracts the files one by one; each extraction fills the shared unpacked buffer, which is
 * moved into the result before the next begins.
 */
#include "outside/wceload/cabinet.h"

#include <mspack.h>

#include <cstdlib>

#include "platform/base/scope_exit.h"
#include "platform/base/text.h"

namespace wceload {
namespace {

constexpr uint64_t kMostUnpackedBytes = 512 * 1024 * 1024;

// The library is given memory in place of files, so that no name in a cabinet ever reaches the host. Whatever it opens
// for reading is the cabinet, and whatever it opens for writing is the file being unpacked.
struct MemorySystem : mspack_system {
  os::Bytes cabinet;
  os::Buffer unpacked;
};

// The position serves reading only, since Write appends to the shared buffer.
struct MemoryFile : mspack_file {
  MemorySystem* system;
  size_t position;
};

MemoryFile& FileOf(mspack_file* file) { return *static_cast<MemoryFile*>(file); }

int Read(mspack_file* handle, void* buffer, int size) {
  MemoryFile& file = FileOf(handle);
  // Read and Seek keep the position within the cabinet, so subspan is valid; at the end it is
  // empty and the count is 0.
  const size_t count = os::CopyBytes({static_cast<uint8_t*>(buffer), static_cast<size_t>(size)},
                                     file.system->cabinet.subspan(file.position));
  file.position += count;
  return static_cast<int>(count);
}

int Write(mspack_file* handle, void* buffer, int size) {
  os::Buffer& unpacked = FileOf(handle).system->unpacked;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  unpacked.insert(unpacked.end(), bytes, bytes + size);
  return size;
}

int Seek(mspack_file* handle, off_t distance, int origin) {
  MemoryFile& file = FileOf(handle);
  const size_t size = file.system->cabinet.size();
  const size_t base = origin == MSPACK_SYS_SEEK_START ? 0 : origin == MSPACK_SYS_SEEK_CUR ? file.position : size;
  // A negative distance works through unsigned wrapping: from 100, -30 gives 70. From 10 it wraps
  // to a huge number, which the next check refuses.
  const size_t position = base + static_cast<size_t>(distance);
  if (position > size) return -1;
  file.position = position;
  return 0;
}

void IgnoreMessage(mspack_file* /*file*/, const char* /*format*/, ...) {}

constexpr mspack_system kMemoryOperations{
    .open = [](mspack_system* system, const char*, int) -> mspack_file* {
      return new MemoryFile{{}, static_cast<MemorySystem*>(system), 0};
    },
    .close = [](mspack_file* file) { delete &FileOf(file); },
    .read = Read,
    .write = Write,
    .seek = Seek,
    .tell = [](mspack_file* file) { return static_cast<off_t>(FileOf(file).position); },
    .message = IgnoreMessage,
    .alloc = [](mspack_system*, size_t size) { return std::malloc(size); },
    .free = std::free,
    .copy = [](void* from, void* to, size_t size) { std::memcpy(to, from, size); },
};

std::u16string NameOf(const mscabd_file& file) {
  return (file.attribs & MSCAB_ATTRIB_UTF_NAME) != 0 ? os::ToWide(file.filename) : os::FromMultibyte(file.filename);
}

}  // namespace

std::optional<std::vector<PackedFile>> Unpack(os::Bytes cabinet) {
  // The reader keeps a pointer to this object, so it must outlive the reader.
  MemorySystem system{kMemoryOperations, cabinet, {}};
  mscab_decompressor* const reader = mspack_create_cab_decompressor(&system);
  if (reader == nullptr) return std::nullopt;
  const os::ScopeExit destroy([&] { mspack_destroy_cab_decompressor(reader); });
  mscabd_cabinet* const opened = reader->open(reader, "cabinet");
  if (opened == nullptr) return std::nullopt;
  // Scope exits run in reverse order, so the cabinet is closed before its reader is destroyed.
  const os::ScopeExit close([&] { reader->close(reader, opened); });

  std::vector<PackedFile> files;
  uint64_t total = 0;
  for (mscabd_file* file = opened->files; file != nullptr; file = file->next) {
    total += file->length;
    // The declared length is counted before extraction: of two files of 300 MiB, the second is
    // refused without being unpacked.
    if (total > kMostUnpackedBytes || reader->extract(reader, file, "unpacked") != MSPACK_ERR_OK) return std::nullopt;
    // The exchange leaves the buffer empty; otherwise the next file would be appended to this one.
    files.push_back({NameOf(*file), std::exchange(system.unpacked, {})});
  }
  return files;
}

}  // namespace wceload

// Open files.
//
// A path is UTF-16, in any letter case, with single, doubled or mixed separators; a bare name is in the root. Every
// call that takes one may give kPathNotFound (a folder on the way is missing), kFileNotFound, kInvalidName or
// kNameTooLong, and every change kDiskFull or kWriteFault.
#pragma once

#include <memory>
#include <optional>

#include "platform/base/bytes.h"
#include "platform/base/calendar.h"
#include "platform/base/result.h"
#include "platform/files/path.h"

namespace os {

namespace attribute {
inline constexpr uint32_t kReadOnly = 0x1;
inline constexpr uint32_t kHidden = 0x2;
inline constexpr uint32_t kSystem = 0x4;
inline constexpr uint32_t kFolder = 0x10;
inline constexpr uint32_t kArchive = 0x20;
inline constexpr uint32_t kInRom = 0x40;
inline constexpr uint32_t kNormal = 0x80;      // none of the others
inline constexpr uint32_t kTemporary = 0x100;  // with kFolder: a mounted store
}  // namespace attribute

struct FileInfo {
  std::u16string name;  // as it was written, without its folder
  uint32_t attributes = 0;
  uint64_t size = 0;
  FileTime written;  // UTC

  bool is_folder() const { return (attributes & attribute::kFolder) != 0; }
  bool is_read_only() const { return (attributes & attribute::kReadOnly) != 0; }
};

enum class Access : uint8_t { kRead = 1, kWrite = 2, kReadWrite = 3 };

// What others may do with the file while it is open, in this process or another.
enum class Share : uint8_t { kNone = 0, kRead = 1, kWrite = 2, kReadWrite = 3 };

enum class Creation : uint8_t {
  kOpenExisting,
  kOpenAlways,    // creates it if it is missing
  kCreateNew,     // kFileExists if it is there
  kCreateAlways,  // empties it if it is there
};

enum class Origin : uint8_t { kStart, kCurrent, kEnd };

class File {
 public:
  // `attributes` are those of a file that this creates. kSharingViolation: it is open, or running, in a way that does
  // not allow this. kAccessDenied: it is a folder, or read-only and to be written.
  static Result<File> Open(Path path, Access access, Creation creation, Share share = Share::kNone,
                           uint32_t attributes = attribute::kNormal);

  File(File&&) noexcept;
  File& operator=(File&&) noexcept;
  ~File();

  // Fills the buffer unless the file ends first, and returns how much was read.
  Result<size_t> Read(MutableBytes buffer);
  // Writes everything, or fails.
  Status Write(Bytes bytes);

  // Returns the new position. kNegativeSeek: it would lie before the start.
  Result<uint64_t> Seek(int64_t distance, Origin origin = Origin::kStart);
  // Makes the file end at the present position.
  Status Truncate();

  Result<FileInfo> Info() const;
  // Holds even if the file is written afterwards through this handle. A time before 1980 becomes 1980-01-01.
  Status SetWriteTime(FileTime time);

  // For a caller who must know that all went well; the destructor closes too. Later calls give kInvalidHandle.
  Status Close();

 private:
  struct State;
  explicit File(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

// The whole of a file, which others may have open for reading or writing.
Result<Buffer> ReadFile(Path path);

// Creates or empties the file and writes it. For a file whose loss would matter, see ReplaceFile.
Status WriteFile(Path path, Bytes contents);

// Adds to the end of a file, which is created if it is missing.
Status AppendToFile(Path path, Bytes bytes);

}  // namespace os

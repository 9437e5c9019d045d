// The format of the two transfer files: records of a header and a payload, from "Header" to "Eof".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "apps/unitclone/control_files.h"
#include "platform/base/bytes.h"
#include "platform/database/database.h"

namespace unitclone {

namespace tag {
inline constexpr std::string_view kHeader = "Header";       // the version text
inline constexpr std::string_view kRegistry = "RegHd";      // a: the units of progress
inline constexpr std::string_view kKey = "RegKey";          // its path; a: root, b: depth, c: index
inline constexpr std::string_view kValueName = "RegVnm";    // a: type, b: depth, c: index
inline constexpr std::string_view kValueData = "RegVdt";    // for the last key and name
inline constexpr std::string_view kDatabase = "DBaseName";  // the length counts only the name of all that follows
inline constexpr std::string_view kEnd = "Eof";
}  // namespace tag

struct CloneRecordHeader {
  std::string_view tag;  // in a field of 16 bytes
  uint32_t length = 0;   // of the payload
  uint32_t a = 0;
  uint32_t b = 0;
  uint32_t c = 0;
};

// What the registry file can carry. Names and paths are counted in characters, without their NUL.
inline constexpr uint32_t kDeepestKey = 15;
inline constexpr size_t kLongestName = 512;
inline constexpr size_t kLongestKeyPath = kDeepestKey * (kLongestName + 1) - 1;
inline constexpr size_t kLargestValue = 8192;

// Writes "Header" when it is made and "Eof" when it is closed.
class TransferWriter {
 public:
  explicit TransferWriter(os::Path path);

  // The length written is that of the payload.
  void Write(CloneRecordHeader header, os::Bytes payload = {});
  void WriteText(CloneRecordHeader header, const std::u16string& text);

  void BeginDatabase(const os::DatabaseInfo& info);
  void WriteDatabaseRecord(const os::DatabaseRecord& record);
  void EndDatabase();

  bool ok() const { return file_.ok(); }
  [[nodiscard]] bool Close();

 private:
  ControlFile file_;
};

struct DatabaseSection {
  os::DatabaseInfo info;
  std::vector<os::DatabaseRecord> records;
};

// Reads what a peer has sent. Each call gives nothing, or false, when the bytes end early or are malformed.
class TransferReader {
 public:
  explicit TransferReader(os::Bytes file) : reader_(file) {}

  std::optional<CloneRecordHeader> ReadHeader();

  // The payloads.
  bool ReadKnownVersion();
  std::optional<os::Bytes> ReadData(size_t length, size_t largest);
  std::optional<std::u16string> ReadText(size_t length, size_t longest);
  std::optional<DatabaseSection> ReadDatabase();

 private:
  os::ByteReader reader_;
};

}  // namespace unitclone

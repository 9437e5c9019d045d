#include "netcfg/settingsfile/ini_reader.h"

#include <array>

#include "netcfg/settingsfile/protected_value.h"
#include "netcfg/settingsfile/values.h"
#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/kernel/clock.h"

namespace netcfg {
namespace {

// Both with the line's end.
constexpr size_t kLongestLine = 1023;
constexpr size_t kShortestLine = 5;
constexpr size_t kLongestText = 255;

constexpr size_t kSectionNodeSize = 16;
constexpr size_t kEntryNodeSize = 12;
constexpr size_t kAlignment = 4;

constexpr int kFlashDiskTries = 5;
constexpr std::string_view kNotFound = "WIFIAPPLY.INI not found";

std::string_view UpToLineEnd(std::string_view text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

bool IniArena::Charge(size_t size) {
  const size_t end = (used_ + size + kAlignment - 1) / kAlignment * kAlignment;
  if (end >= kSize) return false;
  used_ = end;
  return true;
}

std::optional<std::string_view> IniArena::Copy(std::string_view text) {
  if (!block_) block_ = std::make_unique<char[]>(kSize);
  char* const place = block_.get() + used_;
  if (!Charge(text.size() + 1)) return std::nullopt;
  return std::string_view(place, text.copy(place, text.size()));
}

bool IniReader::IniLoad(os::Path path) {
  if (client_ == Client::kFirstApplier && !AwaitFlashDisk(os::FolderOf(path))) return false;
  auto file = os::File::Open(path, os::Access::kRead, os::Creation::kOpenExisting, os::Share::kRead);
  if (!file) {
    ReportOpenFailure(file.error());
    return false;
  }

  std::array<uint8_t, 4096> block;
  for (;;) {
    const os::Result<size_t> size = file->Read(block);
    if (!size || !Feed(os::AsText(os::Bytes(block).first(*size)))) return false;
    if (*size < block.size()) return true;
  }
}

bool IniReader::Feed(std::string_view bytes) {
  for (const char byte : bytes) {
    if (line_.size() == kLongestLine) {
      log_.WlanLogPrintf("line too long");
      return false;
    }
    line_ += byte;
    if (byte != '\n') continue;
    ParseLine(os::FieldText(line_));
    line_.clear();
  }
  return true;
}

std::optional<std::string_view> IniReader::IniGetValue(std::string_view section, std::string_view key) const {
  const IniSection* found = Find(section);
  if (!found) return std::nullopt;
  for (const IniEntry& entry : found->entries) {
    if (os::EqualsNoCase(entry.key, key)) return entry.value;
  }
  return std::nullopt;
}

size_t IniReader::IniKeyCount(std::string_view section) const {
  const IniSection* found = Find(section);
  return found ? found->entries.size() : 0;
}

bool IniReader::IsSwitchedOff() const { return IniGetValue(kWlanSection, "WIFIAPPLY") == "0"; }

// Until the store is mounted, the folder's own path does not exist.
bool IniReader::AwaitFlashDisk(os::Path folder) {
  for (int tries = 1;; ++tries) {
    const os::Error error = os::GetFileInfo(folder).error();
    if (error == os::Error::kNone) return true;
    if (error == os::Error::kFileNotFound || error == os::Error::kNoMoreFiles) {
      log_.WlanLogPrintf("{}", kNotFound);
      return false;
    }
    log_.WlanLogPrintf("Retry({})", os::Number(error));
    if (tries == kFlashDiskTries) {
      log_.WlanLogPrintf("Retry over");
      return false;
    }
    os::Sleep(1s);
  }
}

void IniReader::ReportOpenFailure(os::Error error) {
  if (client_ == Client::kFirstApplier) {
    log_.WlanLogPrintf("{}", kNotFound);
  } else if (error != os::Error::kFileNotFound) {
    log_.WlanLogPrintf("CreateFileError({})", os::Number(error));
  }
}

void IniReader::ParseLine(std::string_view line) {
  if (line.size() < kShortestLine || line.front() == ';') return;
  if (line.front() == '[') return ParseHeader(line.substr(1));
  ParseEntry(line);
}

void IniReader::ParseHeader(std::string_view rest) {
  const std::string_view name = rest.substr(0, rest.find(']'));
  if (name.size() > kLongestText) return log_.WlanLogPrintf("Section too long:[{}]", LoggableLine(name));
  if (name.size() < rest.size()) AddSection(name);
}

void IniReader::ParseEntry(std::string_view line) {
  const size_t equals = line.find('=');
  const std::string_view key = line.substr(0, equals);
  if (equals > kLongestText) return log_.WlanLogPrintf("KEY too long:[{}]", LoggableLine(UpToLineEnd(key)));

  const std::string_view value = UpToLineEnd(line.substr(equals + 1));
  if (value.size() > kLongestText) return log_.WlanLogPrintf("DATA too long[{}]", LoggableValue(key, value));
  AddEntry(key, value);
}

void IniReader::AddSection(std::string_view name) {
  if (IniHasSection(name)) {
    if (client_ != Client::kFirstApplier) log_.WlanLogPrintf("same saction:[{}]", name);
    return;
  }
  const auto stored = arena_.Charge(kSectionNodeSize) ? arena_.Copy(name) : std::nullopt;
  if (!stored) return log_.WlanLogPrintf("{}", sections_.empty() ? "alloc fail [3]" : "alloc fail [4]");
  sections_.push_back({*stored});
}

void IniReader::AddEntry(std::string_view key, std::string_view value) {
  if (sections_.empty()) return log_.WlanLogPrintf("Out of Section:[{}]", key);
  if (!arena_.Charge(kEntryNodeSize)) return log_.WlanLogPrintf("alloc fale[1]");

  const auto stored_key = arena_.Copy(key);
  const auto stored_value = stored_key ? arena_.Copy(value) : std::nullopt;
  if (!stored_value) {
    return log_.WlanLogPrintf("{}", client_ == Client::kFirstApplier ? "alloc faile[2]" : "alloc fale[2]");
  }
  sections_.back().entries.push_back({*stored_key, *stored_value});
}

const IniSection* IniReader::Find(std::string_view name) const {
  for (const IniSection& section : sections_) {
    if (os::EqualsNoCase(section.name, name)) return &section;
  }
  return nullptr;
}

}  // namespace netcfg

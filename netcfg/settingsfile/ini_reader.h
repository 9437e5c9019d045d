// The reader of "wifiapply.ini". It works on bytes: nothing is trimmed, quoted or translated.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "netcfg/settingsfile/wlan_log.h"

namespace netcfg {

struct IniEntry {
  std::string_view key;
  std::string_view value;
};

struct IniSection {
  std::string_view name;
  std::vector<IniEntry> entries;
};

// One block for all the texts, which bounds what a file can cost. Nodes are charged to it too.
class IniArena {
 public:
  static constexpr size_t kSize = 61440;

  bool Charge(size_t size);
  std::optional<std::string_view> Copy(std::string_view text);

 private:
  std::unique_ptr<char[]> block_;
  size_t used_ = 0;
};

// Sections and keys are found in any letter case, and the first of a name wins. What it gives lasts as long as it does.
class IniReader {
 public:
  // The first applier runs so early that it has to wait for the flash disk, and it words some messages in its own way.
  enum class Client : uint8_t { kFirstApplier, kOther };

  explicit IniReader(WlanLog& log, Client client = Client::kOther) : log_(log), client_(client) {}

  // True when the whole file was read. The entries before a failure stay loaded.
  bool IniLoad(os::Path path);
  // Takes the next bytes of a file; false when a line is too long. Only a line with its LF counts.
  bool Feed(std::string_view bytes);

  bool IniHasSection(std::string_view section) const { return Find(section) != nullptr; }
  std::optional<std::string_view> IniGetValue(std::string_view section, std::string_view key) const;
  size_t IniKeyCount(std::string_view section) const;
  // `index` is below IniKeyCount.
  IniEntry IniGetEntry(std::string_view section, size_t index) const { return Find(section)->entries[index]; }

  // Whether the file itself says that it is not to be applied.
  bool IsSwitchedOff() const;

 private:
  bool AwaitFlashDisk(os::Path folder);
  void ReportOpenFailure(os::Error error);
  void ParseLine(std::string_view line);
  void ParseHeader(std::string_view rest);
  void ParseEntry(std::string_view line);
  void AddSection(std::string_view name);
  void AddEntry(std::string_view key, std::string_view value);
  const IniSection* Find(std::string_view name) const;

  WlanLog& log_;
  const Client client_;
  std::string line_;
  IniArena arena_;
  std::vector<IniSection> sections_;
};

}  // namespace netcfg

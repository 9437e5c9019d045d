#include "updater/swuupdate/run_registry.h"

#include "platform/registry/registry.h"

namespace updater {
namespace {

constexpr auto kServicePackKey = os::LocalMachine(u"SOFTWARE\\VANTO\\Service Pack");
constexpr auto kSetupUtilityKey = os::LocalMachine(u"Drivers\\VANTO\\UTIL\\NXSETUP");
constexpr auto kPackageKey = os::LocalMachine(u"SOFTWARE\\Apps\\VANTO Field Package Manager 2.0");

struct StartEntry {
  std::u16string_view name;
  std::u16string_view parked_name;
  std::u16string_view program;
};

constexpr StartEntry kStartEntries[] = {{u"1", u"1backup", u"Setup.exe"}, {u"2", u"2backup", u"Restore.exe"}};

void MoveValue(std::u16string_view from, std::u16string_view to, std::u16string_view program) {
  const auto text = os::ReadString(kSetupUtilityKey, from);
  if (text && text->find(program) != text->npos && os::WriteString(kSetupUtilityKey, to, *text)) {
    os::DeleteValue(kSetupUtilityKey, from).Ignore();
  }
}

void WriteIfKeyExists(os::KeyPath key, std::u16string_view name, uint32_t number) {
  if (os::KeyExists(key)) os::WriteDword(key, name, number).Ignore();
}

}  // namespace

void BeginRunRegistry() {
  os::WriteDword(kServicePackKey, u"Reset", 0).Ignore();
  for (const StartEntry& entry : kStartEntries) MoveValue(entry.name, entry.parked_name, entry.program);
  MarkPackageInstalled(false);
}

void EndRunRegistry() {
  WriteIfKeyExists(kServicePackKey, u"Reset", 1);
  for (const StartEntry& entry : kStartEntries) MoveValue(entry.parked_name, entry.name, entry.program);
  MarkPackageInstalled(true);
}

void MarkPackageInstalled(bool installed) { WriteIfKeyExists(kPackageKey, u"Instl", installed ? 1 : 0); }

}  // namespace updater

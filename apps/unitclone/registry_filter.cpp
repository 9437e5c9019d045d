#include "apps/unitclone/registry_filter.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/files/file.h"

namespace unitclone {
namespace {

constexpr os::Path kListFile = u"UNITCLONEREG.dat";

struct RootName {
  std::string_view name;
  os::Root root;
};

constexpr RootName kRootNames[] = {
    {"HKEY_CURRENT_USER", os::Root::kCurrentUser},
    {"HKEY_USERS", os::Root::kUsers},
    {"HKEY_LOCAL_MACHINE", os::Root::kLocalMachine},
    {"HKEY_CLASSES_ROOT", os::Root::kClassesRoot},
};

RegistryFilter BuiltInFilter() {
  RegistryFilter filter;
  filter.never_sent.Add({os::Root::kLocalMachine, u"Platform", u"Build"});
  filter.never_sent.Add({os::Root::kLocalMachine, u"HARDWARE\\DEVICEMAP\\TOUCH", u"CalibrationData"});
  filter.user_settings.Add({os::Root::kCurrentUser, u"ControlPanel\\Owner", u""});
  return filter;
}

// "ALL,HKEY_LOCAL_MACHINE,Platform,Build". A line that is no such row is dropped.
void AddRow(RegistryFilter& filter, std::string_view line) {
  enum Field { kList, kRoot, kKey, kValue };
  const auto fields = os::Split(line, ',');
  if (fields.size() <= kValue) return;
  const auto* root =
      std::ranges::find_if(kRootNames, [&](const RootName& known) { return fields[kRoot].starts_with(known.name); });
  if (root == std::end(kRootNames)) return;

  const KeyList::Row row{root->root, os::FromMultibyte(fields[kKey]),
                         fields[kValue].starts_with("NULL") ? u"" : os::FromMultibyte(fields[kValue])};
  if (fields[kList].starts_with("ALL")) filter.never_sent.Add(row);
  if (fields[kList].starts_with("USER")) filter.user_settings.Add(row);
}

RegistryFilter ParseListFile(std::string_view text) {
  RegistryFilter filter;
  for (size_t end = text.find('\r'); end != text.npos; end = text.find('\r')) {
    AddRow(filter, text.substr(0, end));
    // The byte after the CR is taken for the LF.
    text.remove_prefix(std::min(end + 2, text.size()));
  }
  return filter;
}

}  // namespace

bool KeyList::Holds(os::KeyPath key, std::u16string_view value) const {
  return !key.path.empty() && std::ranges::any_of(rows_, [&](const Row& row) {
    return row.root == key.root && os::EqualsNoCase(row.key, key.path) &&
           (row.value.empty() || os::EqualsNoCase(row.value, value));
  });
}

RegistryFilter RegistryFilter::Load() {
  RegistryFilter filter = ParseListFile(os::AsText(os::ReadFile(kListFile).value_or({})));
  return filter.never_sent.empty() || filter.user_settings.empty() ? BuiltInFilter() : std::move(filter);
}

}  // namespace unitclone

#include "apps/unitclone/export.h"
#include "apps/unitclone/registry_filter.h"
#include "apps/unitclone/transfer_file.h"

namespace unitclone {
namespace {

constexpr Item kRegistryItems[] = {Item::kRegAll, Item::kRegUser, Item::kRegSystem};
constexpr os::Root kRoots[] = {os::Root::kLocalMachine, os::Root::kCurrentUser, os::Root::kClassesRoot,
                               os::Root::kUsers};

// The walk of one root key for one selected item.
struct RootWalk {
  os::Root root;
  Item item;
  bool splits_off_user_settings;  // false when the selection is the whole registry
  const RegistryFilter& filter;

  bool Sends(std::u16string_view path, std::u16string_view value = {}) const {
    if (item == Item::kRegAll && root != os::Root::kLocalMachine) return true;
    if (splits_off_user_settings && filter.user_settings.Holds({root, path}, value) != (item == Item::kRegUser))
      return false;
    return !filter.never_sent.Holds({root, path}, value);
  }
};

std::vector<RootWalk> PlanWalks(Selection selection, const RegistryFilter& filter) {
  const bool whole = selection.Has(Item::kRegAll) || (selection.Has(Item::kRegUser) && selection.Has(Item::kRegSystem));
  std::vector<RootWalk> walks;
  for (const Item item : kRegistryItems) {
    if (!selection.Has(item) || selection.IsImplied(item)) continue;
    for (const os::Root root : kRoots) walks.push_back({root, item, !whole, filter});
  }
  return walks;
}

uint32_t CountUnits(const std::vector<RootWalk>& walks) {
  uint32_t units = 0;
  for (const RootWalk& walk : walks) {
    if (walk.Sends({})) ++units;
    const auto root = os::RegistryKey::Open({walk.root, {}});
    if (!root) continue;
    for (const std::u16string& name : root->SubkeyNames().value_or({})) {
      if (name.size() <= kLongestName && walk.Sends(name)) ++units;
    }
  }
  return units;
}

class RegistryWriter {
 public:
  RegistryWriter(TransferWriter& file, uint32_t units, Progress& progress)
      : file_(file), units_(units), progress_(progress) {}

  void WriteRoot(const RootWalk& walk) { WriteTree(walk, {}); }
  bool stopped() const { return progress_.cancelled() || !file_.ok(); }

 private:
  struct Key {
    std::u16string path;
    uint32_t depth = 0;
    uint32_t index = 0;  // among its parent's subkeys
  };

  // A key that is filtered out is entered all the same: its values and subkeys are judged one by one.
  void WriteTree(const RootWalk& walk, const Key& key) {
    if (stopped()) return;
    if (walk.Sends(key.path)) {
      if (UnitCounter::IsUnit(key.depth)) units_.Count(progress_);
      WriteKey(walk.root, key);
    }
    if (key.depth == kDeepestKey) return;
    const auto opened = os::RegistryKey::Open({walk.root, key.path});
    if (!opened) return;

    WriteValues(walk, key, *opened);
    const std::u16string prefix = key.path.empty() ? u"" : key.path + u'\\';
    const auto names = opened->SubkeyNames().value_or({});
    for (uint32_t index = 0; index < names.size(); ++index) {
      if (names[index].size() <= kLongestName) WriteTree(walk, {prefix + names[index], key.depth + 1, index});
    }
  }

  void WriteValues(const RootWalk& walk, const Key& key, const os::RegistryKey& opened) {
    const uint32_t depth = key.depth + 1;
    const auto names = opened.ValueNames().value_or({});
    for (uint32_t index = 0; index < names.size(); ++index) {
      const std::u16string& name = names[index];
      if (name.size() > kLongestName || !walk.Sends(key.path, name)) continue;
      const auto value = opened.Read(name);
      if (!value || value->data.size() > kLargestValue) continue;
      // A user setting may be a single value, whose key has not been written.
      if (walk.item == Item::kRegUser) WriteKey(walk.root, {key.path, depth});
      file_.WriteText({.tag = tag::kValueName, .a = static_cast<uint32_t>(value->type), .b = depth, .c = index}, name);
      file_.Write({.tag = tag::kValueData}, value->data);
    }
  }

  void WriteKey(os::Root root, const Key& key) {
    file_.WriteText({.tag = tag::kKey, .a = static_cast<uint32_t>(root), .b = key.depth, .c = key.index}, key.path);
  }

  TransferWriter& file_;
  UnitCounter units_;
  Progress& progress_;
};

}  // namespace

Outcome ExportRegistry(os::Path path, Selection selection, Progress& progress) {
  TransferWriter file(path);
  const RegistryFilter filter = RegistryFilter::Load();
  if (const auto walks = PlanWalks(selection, filter); !walks.empty()) {
    progress.Begin(Step::kExportRegistry);
    const uint32_t units = CountUnits(walks);
    file.Write({.tag = tag::kRegistry, .a = units});
    RegistryWriter writer(file, units, progress);
    for (const RootWalk& walk : walks) writer.WriteRoot(walk);
    if (writer.stopped()) return file.ok() ? Outcome::kCancelled : Outcome::kSendFailed;
    progress.Finish();
  }
  return file.Close() ? Outcome::kDone : Outcome::kSendFailed;
}

}  // namespace unitclone

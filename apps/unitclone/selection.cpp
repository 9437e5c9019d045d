#include "apps/unitclone/selection.h"

#include "platform/base/text.h"

namespace unitclone {
namespace {

struct ItemLetter {
  char16_t letter;
  Item item;
};

constexpr ItemLetter kItemLetters[] = {
    {u'R', Item::kRamDisk}, {u'F', Item::kFlashDisk}, {u'T', Item::kDateTime},  {u'A', Item::kRegAll},
    {u'U', Item::kRegUser}, {u'Y', Item::kRegSystem}, {u'D', Item::kDatabases},
};

}  // namespace

void Selection::Choose(Item item, bool on) {
  if (item == Item::kRegAll) {
    Set(Item::kRegUser, on);
    Set(Item::kRegSystem, on);
  }
  if (on && item == Item::kRegUser) Set(Item::kRegSystem, false);
  if (on && item == Item::kRegSystem) Set(Item::kRegUser, false);
  Set(item, on);
}

bool Selection::IsImplied(Item item) const {
  return Has(Item::kRegAll) && (item == Item::kRegUser || item == Item::kRegSystem);
}

Request ParseCommandLine(std::u16string_view line) {
  const auto parts = os::Split(line, u'/');
  if (parts.size() < 2) return {};
  std::u16string option = os::ToUpper(parts[1]);
  option.erase(option.find_last_not_of(u' ') + 1);
  if (option == u"R") return {Job::kReceive, {}};
  if (!option.starts_with(u'S')) return {};

  Selection selection;
  for (const auto [letter, item] : kItemLetters) selection.Set(item, option.find(letter) != option.npos);
  return {Job::kSend, selection.empty() ? kEverything : selection};
}

}  // namespace unitclone

/*
 * Shows facts about the current entry in a dialog whose controls are made at run time.
 * PropertiesOf gathers labels and values, reading the picture's dimensions from the file itself.
 * ShowProperties turns them into rows from the top down and sizes the dialog by where the last row
 * ends, so a new property needs just a new line in the list.
 */
#include <fmt/core.h>

#include "apps/snapalbum/dialogs.h"
#include "apps/snapalbum/messages.h"
#include "apps/snapalbum/model/folders.h"
#include "apps/snapalbum/model/formats.h"
#include "outside/formkit/formkit.h"
#include "outside/picconv/picconv.h"
#include "platform/base/text.h"

namespace album {
namespace {

constexpr int kWidth = 238;
constexpr int kMargin = 6;
constexpr int kRowHeight = 20;
constexpr int kLabelWidth = 54;
// 238 - 6 - 54 - 4 = 174. A value starts at 6 + 54 + 2 = 62 and ends at 236, two short of the
// dialog's width.
constexpr int kValueWidth = kWidth - kMargin - kLabelWidth - 4;

struct Property {
  int id;
  std::u16string_view label;
  std::u16string value;
};

std::vector<Property> PropertiesOf(const FileEntry& entry, const Catalog& catalog) {
  const PicFacts picture = PicInspect(catalog.PathOf(entry).c_str());
  return {
      {1112, u"名前:", Shortened(StemOf(entry.name), kValueWidth)},
      {1114, u"ﾌｫﾙﾀﾞ:", Shortened(os::FileNameOf(catalog.folder()), kValueWidth)},
      {1116, u"場所:", IsInMainMemory(catalog.folder()) ? u"ﾒｲﾝ ﾒﾓﾘ" : u""},
      {1118, u"種類:", std::u16string(KindText(entry.kind))},
      {1120, u"ｻｲｽﾞ:", SizeText(entry.size, kLongUnits)},
      {1123, u"画像:", os::ToWide(fmt::format("{}（幅）×{}（高さ）ﾋﾟｸｾﾙ", picture.width, picture.height))},
      {1125, u"更新日時:", DateAndTimeText(entry.modified)},
  };
}

}  // namespace

void ShowProperties(ui::Handle owner, const Catalog& catalog) {
  const FileEntry* entry = catalog.Current();
  if (!entry) return;
  const std::vector<Property> properties = PropertiesOf(*entry, catalog);

  std::vector<ui::Control> controls;
  int top = kMargin;
  for (const auto& [id, label, value] : properties) {
    controls.push_back({ui::kLabel, ui::kNoId, label, ui::At(kMargin, top, kLabelWidth, kRowHeight)});
    controls.push_back({ui::kLabel, id, value, ui::At(kMargin + kLabelWidth + 2, top, kValueWidth, kRowHeight)});
    top += kRowHeight;
  }
  // Seven rows bring top to 6 + 7 * 20 = 146, so the dialog is 152 high.
  CAutoDlg({.title = u"ﾌﾟﾛﾊﾟﾃｨ", .style = ui::kOkButton, .size = {kWidth, top + kMargin}, .controls = controls})
      .Run(owner);
}

}  // namespace album

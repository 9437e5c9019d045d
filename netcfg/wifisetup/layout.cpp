#include "netcfg/wifisetup/layout.h"

#include <utility>

#include "platform/base/text.h"

namespace netcfg {

void Warn(std::u16string_view text, std::u16string_view caption) {
  ui::MessageBox(text, caption, {.icon = ui::StockIcon::kWarning});
}

void Offer(ui::Handle control, bool shown, bool enabled) {
  control.Show(shown);
  control.Enable(shown && enabled);
}

void OwnChanges::SetText(ui::Handle entry, std::u16string_view text) {
  const bool was_busy = std::exchange(busy_, true);
  entry.SetText(text);
  busy_ = was_busy;
}

void OwnChanges::Put(ui::Edit entry, const EntryText& text) {
  if (entry.Text() == text.text) return;
  SetText(entry, text.text);
  entry.SetCaret(static_cast<int>(text.caret));
}

EntryText TakeEntry(ui::Edit entry, Secret& secret) {
  const EntryText changed{entry.Text(), static_cast<size_t>(entry.Selection().end)};
  secret.hidden = false;
  return std::exchange(secret.masked, false) ? WithoutMask(changed) : changed;
}

}  // namespace netcfg

#include <algorithm>
#include <vector>

#include "platform/kernel/lock.h"
#include "platform/netui/adapter_icon.h"

namespace {

using Icon = std::shared_ptr<netui::AdapterIcon>;

os::CriticalSection section;
std::vector<Icon> icons;

template <typename Predicate>
Icon FindIcon(Predicate matches) {
  const os::Lock lock(section);
  const auto found = std::ranges::find_if(icons, matches);
  return found == icons.end() ? nullptr : *found;
}

Icon IconOf(const char16_t* adapter) {
  return FindIcon([adapter](const Icon& icon) { return adapter && icon->adapter() == adapter; });
}

Icon IconOf(ui::Handle window) {
  return FindIcon([window](const Icon& icon) { return *icon == window; });
}

}  // namespace

int32_t AddNetUISystrayIcon(const char16_t* adapter, int32_t wireless, ui::Handle* window) {
  if (!adapter || !window) return -1;
  const auto icon = std::make_shared<netui::AdapterIcon>(adapter, wireless != 0);
  if (!icon->Add()) return -1;
  *window = *icon;

  const os::Lock lock(section);
  icons.push_back(icon);
  return 0;
}

void RemoveNetUISystrayIcon(const char16_t* adapter) {
  const Icon icon = IconOf(adapter);
  if (!icon) return;
  icon->Dismiss();

  const os::Lock lock(section);
  std::erase(icons, icon);
}

void UpdateConnectionStatus(const char16_t* adapter, int32_t connected) {
  if (const Icon icon = IconOf(adapter)) icon->SetConnected(connected != 0);
}

void ClosePropSheetDialogIfReady(ui::Handle window) {
  if (const Icon icon = IconOf(window)) icon->DropClosedSheet();
}

int32_t IsPropSheetDialogMessage(ui::Handle window, const ui::Message* message) {
  const Icon icon = IconOf(window);
  return icon && message && icon->PassToSheet(*message);
}

// An applet that logs its messages and shows a box, once.
#include <utility>

#include "platform/base/text.h"
#include "platform/kernel/debug.h"
#include "platform/shell/applet.h"
#include "platform/ui/dialog.h"

int32_t CPlApplet(uint32_t window, uint32_t message, intptr_t, intptr_t second) {
  static bool open = false;
  os::DebugPrint("> applet {}{}\n", message, message == shell::kDoubleClick && second == 101 ? " with its data" : "");
  if (message == shell::kInquire) {
    auto& info = *reinterpret_cast<shell::AppletInfo*>(second);
    info.data = 101;
    os::StoreText(info.name, u"見本の設定");
  }
  if (message == shell::kDoubleClick && !std::exchange(open, true))
    ui::MessageBox(u"text", u"Applet", {.owner = ui::Handle(window)});
  return 1;
}

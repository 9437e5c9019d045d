// UsbRole.cpl: shows the role of the USB port, and chooses its connection target.
#include "platform/shell/applet.h"

#include <fmt/core.h>

#include "platform/base/text.h"
#include "platform/kernel/system.h"
#include "platform/loader/library.h"
#include "tools/common/usb_target.h"
#include "tools/usbrole/pages.h"

namespace usbrole {
namespace {

constexpr int32_t kAppletData = 128;

// Null when the library did not load, so callers test one pointer for both steps.
template <typename Function>
Function* FindIn(const os::Result<os::Library>& library, const char* name) {
  return library ? library->Find<Function>(name) : nullptr;
}

class Applet {
 public:
  void Describe(shell::AppletInfo& info) const {
    info = {.data = kAppletData, .icon = resources_.icon};
    os::StoreText(info.name, resources_.name);
    os::StoreText(info.description, resources_.description);
  }

  // False when the sheet was open already: a second double click comes in while the first one's loop runs.
  bool ShowSheet(ui::Handle control_panel) {
    if (open_sheet_ != nullptr) {
      open_sheet_->BringToFront();
      return false;
    }
    StatusPage status(resources_, is_host_);
    SettingsPage settings(resources_, target_);
    // The status page calls the host test without checking it, so it joins the sheet only when
    // UsbSense.dll supplied one. Without it the settings page stands alone.
    ui::PropertySheet sheet({.title = resources_.name, .style = ui::kOkButton, .icon = resources_.icon},
                            is_host_ ? std::vector<ui::Page*>{&status, &settings} : std::vector<ui::Page*>{&settings});
    // Run keeps handling messages until the sheet closes, so a second double click can arrive
    // meanwhile and needs this pointer. It is cleared afterwards because the sheet is a local
    // object.
    open_sheet_ = &sheet;
    sheet.Run(control_panel);
    open_sheet_ = nullptr;
    return true;
  }

 private:
  const Resources& ChooseResources() const {
    const auto translated = FindIn<decltype(UsbRoleResources)>(language_library_, "UsbRoleResources");
    return translated ? *translated() : kEnglishResources;
  }

  // The order of these members matters: each library is loaded before the member that looks
  // something up in it, and it stays loaded as long as the applet, since the function and the
  // texts live inside it.
  const os::Result<os::Library> sense_library_ = os::Library::Load(u"UsbSense.dll");
  HostTest* const is_host_ = FindIn<HostTest>(sense_library_, "USBIsHost");
  // The language is padded to four hex digits: 0x0409 gives "UsbRole.0409.dll". If that does not
  // load, the English texts serve.
  const os::Result<os::Library> language_library_ =
      os::Library::Load(os::ToWide(fmt::format("UsbRole.{:04x}.dll", os::SystemLanguage())));
  const Resources& resources_ = ChooseResources();
  // Read once and kept from one sheet to the next; the settings page updates it through a
  // reference.
  uint32_t target_ = tools::StoredUsbTarget();
  const ui::PropertySheet* open_sheet_ = nullptr;
};

// Exists only between attach and detach, and CPlApplet uses it without a check.
std::optional<Applet> applet;

bool Attach() {
  applet.emplace();
  return true;
}

void Detach() { applet.reset(); }

}  // namespace
}  // namespace usbrole

const os::LibraryEntries os::kLibraryEntries{.attach = usbrole::Attach, .detach = usbrole::Detach};

int32_t CPlApplet(uint32_t window, uint32_t message, intptr_t /*first*/, intptr_t second) {
  switch (message) {
    case shell::kInquire:
      if (second != 0) usbrole::applet->Describe(*reinterpret_cast<shell::AppletInfo*>(second));
      return 0;
    case shell::kDoubleClick: return usbrole::applet->ShowSheet(ui::Handle(window));
    // To the control panel's first messages 1 means both that the applet is ready and that the
    // library holds one applet.
    default: return 1;
  }
}

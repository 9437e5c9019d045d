// The applet's texts, pages and icon. It has them in English; a library "UsbRole.<language>.dll" beside it, such as
// "UsbRole.0411.dll", supplies them in another language.
#pragma once

#include "platform/ui/form.h"

namespace usbrole {

enum ControlId : int {
  kTerminalPictureId = 1005,
  kStatusTextId = 1006,
  kPcPictureId = 1007,
  kNetworkPictureId = 1008,
  kLinkId = 1009,
  kNoLinkId = 1010,
  kUsualTargetId = 1100,
  kOtherTargetId = 1111,
};

struct Resources {
  std::u16string_view name;
  std::u16string_view description;
  std::u16string_view works_as_device;
  std::u16string_view works_as_host;
  std::u16string_view reset_question;
  std::u16string_view change_failed;
  ui::Icon icon;
  ui::Icon terminal_picture;
  ui::Icon pc_picture;
  ui::Icon network_picture;
  ui::Form status_page;
  ui::Form settings_page;
};

extern const Resources kEnglishResources;

}  // namespace usbrole

// The one export of a language's library. What it points to lasts as long as the library is loaded.
extern "C" const usbrole::Resources* UsbRoleResources();

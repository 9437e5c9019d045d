// A language library for the USB applet, with two of its texts translated.
#include "tools/usbrole/resources.h"

const usbrole::Resources* UsbRoleResources() {
  static usbrole::Resources resources = usbrole::kEnglishResources;
  resources.name = u"USB接続";
  resources.works_as_device = u"PCに接続できます。";
  return &resources;
}

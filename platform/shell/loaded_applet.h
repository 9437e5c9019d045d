// An applet, from its loading to its last message.
#pragma once

#include <memory>

#include "platform/files/path.h"
#include "platform/loader/library.h"
#include "platform/shell/applet.h"
#include "platform/ui/handle.h"

namespace shell {

class LoadedApplet {
 public:
  // Has the errors of os::Library::Load, and kEntryNotFound for a library that is no applet.
  static os::Result<std::unique_ptr<LoadedApplet>> Load(os::Path file, ui::Handle host);

  LoadedApplet(const LoadedApplet&) = delete;
  LoadedApplet& operator=(const LoadedApplet&) = delete;
  ~LoadedApplet() { Tell(kExit, 0); }

  std::u16string Name() const;
  void DoubleClick() const { Tell(kDoubleClick, info_.data); }
  void Stop() const { Tell(kStop, info_.data); }

 private:
  using Entry = decltype(CPlApplet);

  LoadedApplet(os::Library library, Entry* entry, ui::Handle host);

  void Tell(AppletMessage message, intptr_t second) const { entry_(host_.Value(), message, 0, second); }

  os::Library library_;
  Entry* entry_;
  ui::Handle host_;
  AppletInfo info_;
};

}  // namespace shell

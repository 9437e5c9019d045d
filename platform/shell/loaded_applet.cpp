#include "platform/shell/loaded_applet.h"

#include "platform/base/text.h"

namespace shell {

os::Result<std::unique_ptr<LoadedApplet>> LoadedApplet::Load(os::Path file, ui::Handle host) {
  auto library = os::Library::Load(file);
  if (!library) return library.error();
  Entry* entry = library->Find<Entry>("CPlApplet");
  if (!entry) return os::Error::kEntryNotFound;
  if (entry(host.Value(), kInitialise, 0, 0) == 0) return os::Error::kAttachFailed;
  return std::unique_ptr<LoadedApplet>(new LoadedApplet(*std::move(library), entry, host));
}

LoadedApplet::LoadedApplet(os::Library library, Entry* entry, ui::Handle host)
    : library_(std::move(library)), entry_(entry), host_(host) {
  Tell(kCount, 0);
  Tell(kInquire, reinterpret_cast<intptr_t>(&info_));
}

std::u16string LoadedApplet::Name() const { return std::u16string(os::FieldText(info_.name)); }

}  // namespace shell

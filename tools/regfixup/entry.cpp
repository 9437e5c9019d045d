// RegFixup.dll works whenever it comes or goes. Every step is safe to repeat.
#include "platform/loader/library.h"
#include "tools/regfixup/old_image.h"

namespace {

void Work() { tools::Take(tools::CorrectOldImage()); }

bool Attach() {
  Work();
  return true;
}

}  // namespace

const os::LibraryEntries os::kLibraryEntries{.attach = Attach, .detach = Work};

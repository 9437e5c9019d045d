// A library that logs its coming and going. It refuses to attach while the file "\refuse" and its letter exists. While
// "\reload" and its letter exists, its thread loads and frees TwinB when it is told to end, and the detach entry waits
// for that, up to 10 s of the unit's time.
#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/thread.h"
#include "platform/loader/library.h"

namespace {

const std::string kLetter(1, TWIN);
os::Thread worker;

bool Attach() {
  if (os::FileExists(os::ToWide("\\refuse" + kLetter))) return false;
  os::DebugPrint("<+{}>", kLetter);
  worker = *os::Thread::Start("twin", [] {
    os::Sleep(os::kForever);
    if (os::FileExists(os::ToWide("\\reload" + kLetter))) os::Library::Load(u"TwinB.dll").Ignore();
  });
  return true;
}

void Detach() {
  worker.Cancel();
  if (!worker.Join(10s)) {
    os::DebugPrint("<?{}>", kLetter);
    worker.Detach();
  }
  os::DebugPrint("<-{}>", kLetter);
}

}  // namespace

const os::LibraryEntries os::kLibraryEntries{.attach = Attach, .detach = Detach};

extern "C" {

char TwinLetter() { return TWIN; }

int TwinCount() {
  static int count = 0;
  return ++count;
}

void TwinOnlyInB() {}
}

// A library that logs its coming and going. It refuses to attach while the file "\refuse" and its letter exists.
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
  worker = *os::Thread::Start("twin", [] { os::Sleep(os::kForever); });
  return true;
}

void Detach() {
  worker = {};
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

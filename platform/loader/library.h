// Loading libraries by name, and a library's own attach and detach entries.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/base/result.h"

namespace os {

// One reference to a loaded library. With the last one the library is detached and really unloaded.
class Library {
 public:
  // A bare name is looked for among the loaded libraries, beside the program, in \Windows and in the root; ".dll" may
  // be left out. kModuleNotFound: it, or one that it links, is missing. kBadExecutable: it is no library.
  // kAttachFailed: it, or one that it links, refused.
  static Result<Library> Load(std::u16string_view name);

  Library(Library&& other) noexcept : module_(std::exchange(other.module_, nullptr)) {}
  Library& operator=(Library other) noexcept {
    std::swap(module_, other.module_);
    return *this;
  }
  ~Library();

  // An export of this library itself, or null: Find<decltype(DSVSoftReset)>("DSVSoftReset").
  template <typename Function>
  Function* Find(const char* name) const {
    return reinterpret_cast<Function*>(FindAddress(name));
  }

 private:
  explicit Library(struct Module* module) : module_(module) {}
  void* FindAddress(const char* name) const;

  struct Module* module_;
};

// A library that has work to do when it comes or goes defines, in one of its sources:
//
//   const os::LibraryEntries os::kLibraryEntries{.attach = Attach, .detach = Detach};
//
// Both run once per load, whether the library is linked or loaded by name: after its static objects were made and
// before they are destroyed. They may load libraries, call devices and wait for threads. When `attach` returns false
// the load fails and `detach` is not called. A program that is terminated or reset calls no `detach`.
struct LibraryEntries {
  bool (*attach)() = nullptr;
  void (*detach)() = nullptr;
};

[[gnu::visibility("hidden")]] extern const LibraryEntries kLibraryEntries;

}  // namespace os

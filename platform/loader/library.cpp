#include "platform/loader/library.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <list>

#include "platform/base/text.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/lock.h"
#include "platform/kernel/process.h"
#include "platform/kernel/thread.h"
#include "platform/loader/attachment.h"
#include "platform/loader/search.h"

#pragma weak kProgramAttachesLibraries

namespace os {

// A library of the terminal that the host's linker has in memory.
struct Module {
  enum class State { kDetached, kChanging, kAttached };

  const LibraryEntries* entries;  // null once it has left memory
  void* handle;
  std::string name;
  std::vector<std::string> linked;  // the names of the shared objects that it links
  bool permanent;                   // the program links it, or has opened it without us
  State state = State::kDetached;
  const void* changer = nullptr;  // the thread that is attaching or detaching it
  uint32_t attach_order = 0;
  uint32_t loads = 0;
  posix::Descriptor file_hold;
};

namespace {

constexpr std::u16string_view kLibraryExtension = u".dll";

thread_local bool inside_our_dlopen = false;

// Its address tells threads apart.
thread_local char this_thread = 0;

std::vector<std::string> DynamicTexts(const link_map& map, int tag) {
  const char* texts = nullptr;
  for (const auto* entry = map.l_ld; entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag == DT_STRTAB) texts = reinterpret_cast<const char*>(entry->d_un.d_ptr);
  }
  std::vector<std::string> found;
  for (const auto* entry = map.l_ld; entry->d_tag != DT_NULL; ++entry) {
    if (entry->d_tag == tag) found.emplace_back(texts + entry->d_un.d_val);
  }
  return found;
}

class Loader {
 public:
  // Never destroyed: libraries retire until the very end of the process.
  static Loader& Instance() {
    static auto& loader = *new Loader;
    return loader;
  }

  void Announce(const LibraryEntries* entries) {
    Dl_info info;
    link_map* map = nullptr;
    dladdr1(entries, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP);
    const Lock lock(section_);
    Module& module = modules_.emplace_back(
        Module{entries, map, DynamicTexts(*map, DT_SONAME).at(0), DynamicTexts(*map, DT_NEEDED), !inside_our_dlopen});
    const bool program_will_attach = &kProgramAttachesLibraries != nullptr && !linked_attached_;
    if (module.permanent && !program_will_attach) Attach(module);
  }

  void Retire(const LibraryEntries* entries) {
    const Lock lock(section_);
    Module& module = *std::ranges::find(modules_, entries, &Module::entries);
    Detach(module);
    module.entries = nullptr;
    modules_.remove_if([](const Module& other) { return !other.entries && other.loads == 0; });
  }

  bool AttachLinked() {
    const Lock lock(section_);
    linked_attached_ = true;
    return std::ranges::all_of(modules_, [this](Module& module) { return !module.permanent || Attach(module); });
  }

  void DetachAll() {
    const Lock lock(section_);
    while (Module* module = NextToDetach([](const Module&) { return true; })) Detach(*module);
  }

  Result<Module*> Load(Path name) {
    const Lock lock(section_);
    auto module = Open(name);
    if (!module) return module;
    ++(*module)->loads;
    if (Attach(**module)) return module;
    Unload(**module);
    return Error::kAttachFailed;
  }

  void Unload(Module& module) {
    const Lock lock(section_);
    if (--module.loads == 0) module.file_hold = {};
    if (!module.entries) return;
    // A detach entry may free other libraries, and so come here again; this one stays in memory until the dlclose.
    const auto unused = [](const Module& other) { return other.loads == 0 && !other.permanent; };
    while (Module* next = NextToDetach(unused)) Detach(*next);
    dlclose(module.handle);
  }

 private:
  // Takes one reference of the host's linker.
  Result<Module*> Open(Path name) {
    if (Module* loaded = FindLoaded(name)) {
      dlopen(static_cast<link_map*>(loaded->handle)->l_name, RTLD_NOW | RTLD_NOLOAD);
      return loaded;
    }
    const std::u16string program = ProgramPath();
    auto file = posix::SearchExecutable(name, kLibraryExtension, FolderOf(program));
    if (!file) return Error::kModuleNotFound;

    const bool was_inside = std::exchange(inside_our_dlopen, true);
    void* handle = dlopen(file->host_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    inside_our_dlopen = was_inside;
    if (!handle) {
      const std::string_view reason = dlerror();
      DebugPrint("loader: {}\r\n", reason);
      return reason.starts_with(file->host_path) ? Error::kBadExecutable : Error::kModuleNotFound;
    }
    const auto module = std::ranges::find_if(modules_, [&](auto& m) { return m.entries && m.handle == handle; });
    if (module == modules_.end()) {
      dlclose(handle);
      return Error::kBadExecutable;
    }
    module->file_hold = std::move(file->hold);
    return &*module;
  }

  Module* FindLoaded(Path name) {
    std::string file_name = ToUtf8(name);
    if (ExtensionOf(name).empty()) file_name += ToUtf8(kLibraryExtension);
    const auto found =
        std::ranges::find_if(modules_, [&](const Module& m) { return m.entries && EqualsNoCase(m.name, file_name); });
    return found == modules_.end() ? nullptr : &*found;
  }

  static bool Links(const Module& user, const Module& used) { return std::ranges::count(user.linked, used.name) != 0; }

  // After the libraries that it links. A thread that meets a library which it is attaching itself goes on; another
  // waits for the change to end. The entries run unlocked, so that they may wait for a thread that is loading or
  // freeing a library.
  bool Attach(Module& module) {
    if (module.state == Module::State::kChanging && module.changer == &this_thread) return true;
    if (module.state == Module::State::kChanging) {
      const CancelShield shield;
      changed_.Wait([&] { return module.state != Module::State::kChanging; });
    }
    if (module.state == Module::State::kAttached) return true;
    module.state = Module::State::kChanging;
    module.changer = &this_thread;
    module.attach_order = ++attaches_;
    const auto agrees = [&, attach = module.entries->attach] {
      const Unlock unlocked(section_);
      return attach();
    };
    const bool attached =
        std::ranges::all_of(modules_,
                            [&](Module& used) { return !used.entries || !Links(module, used) || Attach(used); }) &&
        (!module.entries->attach || agrees());
    if (!attached) DebugPrint("loader: {} did not attach\r\n", module.name);
    EndChange(module, attached ? Module::State::kAttached : Module::State::kDetached);
    return attached;
  }

  void Detach(Module& module) {
    if (module.state != Module::State::kAttached) return;
    module.state = Module::State::kChanging;
    module.changer = &this_thread;
    if (const auto detach = module.entries->detach) {
      const Unlock unlocked(section_);
      detach();
    }
    EndChange(module, Module::State::kDetached);
  }

  void EndChange(Module& module, Module::State state) {
    module.state = state;
    module.changer = nullptr;
    changed_.NotifyAll();
  }

  // Of those that no attached library links, the one that began to attach first: it may have loaded the later ones.
  template <typename Predicate>
  Module* NextToDetach(Predicate eligible) {
    Module* next = nullptr;
    for (Module& module : modules_) {
      const auto needs_it = [&](const Module& user) {
        return user.state != Module::State::kDetached && Links(user, module);
      };
      if (module.state != Module::State::kAttached || !eligible(module)) continue;
      if (std::ranges::any_of(modules_, needs_it)) continue;
      if (!next || module.attach_order < next->attach_order) next = &module;
    }
    return next;
  }

  CriticalSection section_;
  Condition changed_{section_};
  std::list<Module> modules_;
  uint32_t attaches_ = 0;
  bool linked_attached_ = false;
};

// When a plain host program exits, its main thread's objects are destroyed before any static one. That is the last
// moment at which every library is still whole.
struct DetachAtExit {
  ~DetachAtExit() { Loader::Instance().DetachAll(); }
};

}  // namespace

Result<Library> Library::Load(std::u16string_view name) {
  const Result<Module*> module = Loader::Instance().Load(name);
  if (!module) return module.error();
  return Library(*module);
}

Library::~Library() {
  if (module_) Loader::Instance().Unload(*module_);
}

// Asking for the library's own version keeps the search out of the libraries that it links.
void* Library::FindAddress(const char* name) const {
  const std::string version = module_->name.substr(0, module_->name.find('.'));
  void* address = dlvsym(module_->handle, name, version.c_str());
  Dl_info info;
  void* owner = nullptr;
  return address && dladdr1(address, &info, &owner, RTLD_DL_LINKMAP) && owner == module_->handle ? address : nullptr;
}

}  // namespace os

namespace posix {

void AnnounceLibrary(const os::LibraryEntries* entries) {
  if (gettid() == getpid()) {
    thread_local const os::DetachAtExit at_exit;
  }
  os::Loader::Instance().Announce(entries);
}

void RetireLibrary(const os::LibraryEntries* entries) { os::Loader::Instance().Retire(entries); }
bool AttachLinkedLibraries() { return os::Loader::Instance().AttachLinked(); }
void DetachAllLibraries() { os::Loader::Instance().DetachAll(); }

}  // namespace posix

#include "system/devicecore/system_library.h"

#include <algorithm>

#include "platform/loader/library.h"
#include "platform/registry/registry.h"
#include "system/devicecore/led_blinker.h"

namespace devicecore {
namespace {

struct ModelCode {
  std::u16string_view code;
  uint32_t model;
};

// The first code that the platform's name contains decides.
constexpr ModelCode kModelCodeTable[]{
    {u"QL463", 5}, {u"QL458", 1}, {u"QL436", 2}, {u"QL412", 4}, {u"QM025", 6},
    {u"QL489", 3}, {u"QM047", 7}, {u"QL477", 8}, {u"QM063", 9},
};

constexpr size_t kPlatformNameSize = 256;
constexpr int32_t kInitialOffMaskTime = 10;

uint32_t model_number = kUnknownModel;
std::optional<os::Library> system_library;

uint32_t ModelIn(std::u16string_view platform_name) {
  for (const auto& [code, model] : kModelCodeTable) {
    if (platform_name.find(code) != std::u16string_view::npos) return model;
  }
  return kUnknownModel;
}

// An unknown model is no reason to refuse: the program then learns of it from every call.
bool Attach() {
  const std::optional<std::u16string> name = os::ReadPlatformName(kPlatformNameSize);
  if (!name) return true;

  os::Result<os::Library> library = os::Library::Load(u"\\windows\\directdsv.dll");
  if (!library) return true;
  system_library = *std::move(library);
  model_number = ModelIn(*name);

  if (On({3, 6})) SysSetOffMaskTime(kInitialOffMaskTime);
  return true;
}

void Detach() {
  TheLedBlinker().ShutDown();
  system_library.reset();
}

}  // namespace

uint32_t ModelNumber() { return model_number; }
void* FindEntry(const char* name) { return system_library ? system_library->Find<void>(name) : nullptr; }

int32_t ToTheirs(std::span<const Alias> aliases, int32_t ours) {
  const auto found = std::ranges::find(aliases, ours, &Alias::ours);
  return found == aliases.end() ? ours : found->theirs;
}

int32_t ToOurs(std::span<const Alias> aliases, int32_t theirs) {
  const auto found = std::ranges::find(aliases, theirs, &Alias::theirs);
  return found == aliases.end() ? theirs : found->ours;
}

}  // namespace devicecore

const os::LibraryEntries os::kLibraryEntries{.attach = devicecore::Attach, .detach = devicecore::Detach};

// Gives the input to both importers, on a unit of its own. Whatever they make of it, no database may be lost.
#include <cstdlib>
#include <filesystem>

#include "apps/unitclone/import.h"
#include "platform/database/database.h"
#include "platform/posix/unit_folder.h"

namespace unitclone {
namespace {

class CheckedProgress : public Progress {
  void SetPosition(int percent) override {
    if (percent < 0 || percent > kFull) std::abort();
  }
  bool cancelled() const override { return false; }
  void ShowTexts(Step) override {}
  void Hold() override {}
};

class ScratchUnit {
 public:
  ScratchUnit() : folder_(std::filesystem::temp_directory_path() / "import-fuzz-XXXXXX") {
    if (!mkdtemp(folder_.data())) std::abort();
    posix::PrepareUnitFolder(folder_);
    if (!os::CreateDatabase({u"Stock"})) std::abort();
  }
  ~ScratchUnit() { std::filesystem::remove_all(folder_); }

 private:
  std::string folder_;
};

}  // namespace
}  // namespace unitclone

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const unitclone::ScratchUnit unit;
  unitclone::CheckedProgress progress;
  bool registry_changed = false;
  static_cast<void>(unitclone::ImportRegistry({data, size}, progress, registry_changed));
  static_cast<void>(unitclone::ImportDatabases({data, size}, progress));
  if (!os::Database::Open(u"Stock")) std::abort();
  return 0;
}

#include "apps/unitclone/jobs.h"

#include <functional>

#include "apps/unitclone/export.h"
#include "apps/unitclone/import.h"
#include "apps/unitclone/script.h"
#include "apps/unitclone/startup_files.h"
#include "platform/files/file_system.h"
#include "platform/kernel/process.h"

namespace unitclone {
namespace {

constexpr uint32_t kLinkDone = 0;
constexpr uint32_t kLinkCancelled = 0xF800;

// A cancel that a step has not heeded keeps the next one from starting.
Outcome RunSteps(const Progress& progress, std::initializer_list<std::function<Outcome()>> steps) {
  for (const auto& step : steps) {
    const Outcome outcome = progress.cancelled() ? Outcome::kCancelled : step();
    if (outcome != Outcome::kDone) return outcome;
  }
  return Outcome::kDone;
}

// No message is taken meanwhile: NxceClone has a dialog and a cancel button of its own.
Outcome RunLink(const ControlPaths& paths, std::u16string_view command_line, const Progress& progress,
                Outcome failure) {
  if (progress.cancelled()) return Outcome::kCancelled;
  const auto link = os::Process::Start(paths.link_program, command_line);
  if (!link || !link->Wait()) return failure;
  switch (link->ExitCode()) {
    case kLinkDone: return Outcome::kDone;
    case kLinkCancelled: return Outcome::kCancelled;
    default: return failure;
  }
}

Outcome SendFiles(const ControlPaths& paths, Selection selection, Progress& progress) {
  std::u16string line = u"/Y={IrDA,,H} ";
  if (selection.Has(Item::kDateTime)) line += u"/T ";
  line += u"/P ";
  line += paths.script.find(u' ') == paths.script.npos ? paths.script : u'"' + paths.script + u'"';

  progress.Begin(Step::kSend);
  const Outcome outcome = RunLink(paths, line, progress, Outcome::kSendFailed);
  progress.SetPosition(Progress::kFull);
  return outcome;
}

Outcome ReceiveFiles(const ControlPaths& paths, Progress& progress) {
  progress.Begin(Step::kReceive);
  const Outcome outcome = RunLink(paths, u"/Y={IrDA,,}", progress, Outcome::kReceiveFailed);
  progress.Finish();
  return outcome;
}

// A file that cannot be read counts as an empty one, which no import accepts.
os::Buffer Contents(os::Path transfer_file) { return os::ReadFile(transfer_file).value_or({}); }

void DiscardTransferFiles(const ControlPaths& paths) {
  Discard(paths.registry_file);
  Discard(paths.database_file);
}

}  // namespace

Outcome RunSendJob(const ControlPaths& paths, Selection selection, Progress& progress) {
  os::CreateFolder(paths.temporary_folder).Ignore();
  const Outcome outcome =
      RunSteps(progress, {
                             [&] { return ExportRegistry(paths.registry_file, selection, progress); },
                             [&] { return ExportDatabases(paths.database_file, selection, progress); },
                             [&] { return WriteScript(paths, selection, progress); },
                             [&] { return SendFiles(paths, selection, progress); },
                         });
  Discard(paths.script);
  DiscardTransferFiles(paths);
  DiscardStartUpCopies(paths.temporary_folder);
  return outcome;
}

Outcome RunReceiveJob(const ControlPaths& paths, Progress& progress, bool& registry_changed) {
  const Outcome outcome =
      RunSteps(progress, {
                             [&] { return ReceiveFiles(paths, progress); },
                             [&] { return ImportRegistry(Contents(paths.registry_file), progress, registry_changed); },
                             [&] { return ImportDatabases(Contents(paths.database_file), progress); },
                         });
  DiscardTransferFiles(paths);
  InstallStartUpFiles(paths.temporary_folder);
  return outcome;
}

}  // namespace unitclone

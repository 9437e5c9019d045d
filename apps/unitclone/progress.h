// How a job's steps report to the user, and how they end.
#pragma once

#include <algorithm>
#include <cstdint>

namespace unitclone {

// Also the program's exit codes.
enum class [[nodiscard]] Outcome : uint32_t {
  kDone = 0,
  kCancelled = 27,
  kSendFailed = 28,
  kReceiveFailed = 29,
  kRegistryChanged = 30,  // a receive from the command line is done, and the terminal should be restarted
};

enum class Step : uint8_t {
  kExportRegistry,
  kExportDatabases,
  kListFiles,
  kSend,
  kReceive,
  kImportRegistry,
  kImportDatabases,
};

class Progress {
 public:
  static constexpr int kFull = 100;

  virtual ~Progress() = default;

  // The only moment at which the user's cancel can arrive.
  virtual void SetPosition(int percent) = 0;
  virtual bool cancelled() const = 0;

  void Begin(Step step) {
    ShowTexts(step);
    SetPosition(0);
  }
  void Finish() {
    SetPosition(kFull);
    Hold();
  }

 private:
  virtual void ShowTexts(Step step) = 0;
  // Leaves the position standing long enough to be seen.
  virtual void Hold() = 0;
};

// The progress of a registry section, whose units are the root keys and their direct subkeys.
class UnitCounter {
 public:
  static constexpr bool IsUnit(uint32_t key_depth) { return key_depth <= 1; }

  explicit UnitCounter(uint32_t total = 0) : total_(total) {}

  void Count(Progress& progress) {
    const uint64_t percent = total_ == 0 ? 0 : done_ * Progress::kFull / total_;
    progress.SetPosition(static_cast<int>(std::min<uint64_t>(percent, Progress::kFull)));
    ++done_;
  }

 private:
  uint32_t total_;
  uint64_t done_ = 0;
};

}  // namespace unitclone

// What an update run shows to the user, and asks.
#pragma once

#include <optional>
#include <string_view>

#include "platform/ui/dialog.h"
#include "updater/swuupdate/environment.h"

namespace updater {

// How far a module has come through download, installation, execution and deletion.
enum class Progress : uint8_t {
  kDownloading,
  kDownloaded,
  kInstalling,
  kInstalled,
  kExecuting,
  kExecuted,
  kDeleting,
  kDeleted,
};

enum class Animation : uint8_t { kStopped, kProcessing, kTransferring };

// A line that says which of several things is being worked on.
struct CountedLine {
  std::u16string_view name;
  size_t number;
  size_t count;
};

struct Message {
  std::u16string_view text;
  ui::StockIcon icon = ui::StockIcon::kInformation;
  ui::Buttons buttons = ui::Buttons::kOkOnly;
  bool closes_itself = false;        // only with OK alone, and never with the error icon
  std::u16string_view caption = {};  // the product's name when empty
};

class UpdateView {
 public:
  virtual void ShowHeader(std::u16string_view text) = 0;
  virtual void ShowStatus(std::u16string_view text) = 0;
  // Nothing empties the line.
  virtual void ShowItem(const std::optional<CountedLine>& line) = 0;
  virtual void ShowModule(const std::optional<CountedLine>& line) = 0;
  virtual void ShowProgress(Progress progress) = 0;
  virtual void Animate(Animation animation) = 0;
  virtual void ComeToFront() = 0;

  // Returns the button.
  virtual int ShowMessage(const Message& message) = 0;
  // False when the wait ends with a stop.
  virtual bool Await(EnvironmentWait wait) = 0;
  // The route over which to fetch a first configuration; nothing when the user cancels.
  virtual std::optional<SwuRoute> AskForRoute() = 0;

 protected:
  ~UpdateView() = default;
};

}  // namespace updater

// The four steps of installing and removing the service pack. None shows anything: each gives what is to be told.
#pragma once

#include <optional>

#include "tools/mr4800setup/inventory.h"
#include "tools/mr4800setup/messages.h"

namespace tools {

class ServicePackSetup {
 public:
  explicit ServicePackSetup(const Inventory& inventory) : inventory_(inventory) {}

  // Moves aside the files that are about to be replaced, or gives the reason for a refusal and touches nothing.
  [[nodiscard]] std::optional<Notice> BeginInstallation() const;
  // Once the package is extracted. Only when it gives true is the version recorded.
  [[nodiscard]] bool FinishInstallation() const;

  // Moves the package's files aside for FixRollback to discard, or gives the reason for a refusal.
  [[nodiscard]] std::optional<Notice> BeginRemoval();
  // Nothing after a refusal.
  [[nodiscard]] std::optional<Notice> FinishRemoval() const;

 private:
  void RetireEarlierPackages() const;

  const Inventory& inventory_;
  bool removing_ = true;
};

}  // namespace tools

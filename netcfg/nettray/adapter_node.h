#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/kernel/event.h"
#include "platform/kernel/excep_log.h"
#include "platform/kernel/thread.h"
#include "platform/loader/library.h"
#include "platform/netui/netui.h"

namespace netcfg {

inline constexpr ExcepLog kLog{"NetTray"};

// The loaded library and its entries, any of which may be missing.
struct NetUi {
  explicit NetUi(os::Library loaded) : library(std::move(loaded)) {}

  const os::Library library;
  decltype(AddNetUISystrayIcon)* const add_icon = library.Find<decltype(AddNetUISystrayIcon)>("AddNetUISystrayIcon");
  decltype(RemoveNetUISystrayIcon)* const remove_icon =
      library.Find<decltype(RemoveNetUISystrayIcon)>("RemoveNetUISystrayIcon");
  decltype(UpdateConnectionStatus)* const update =
      library.Find<decltype(UpdateConnectionStatus)>("UpdateConnectionStatus");
  decltype(IsPropSheetDialogMessage)* const is_sheet_message =
      library.Find<decltype(IsPropSheetDialogMessage)>("IsPropSheetDialogMessage");
  decltype(ClosePropSheetDialogIfReady)* const close_sheet =
      library.Find<decltype(ClosePropSheetDialogIfReady)>("ClosePropSheetDialogIfReady");
};

// A bound adapter, with one thread that owns its icon and one that watches its address. Destroying it removes the icon
// and waits for both, so neither outlives the node or NetUI.
class AdapterNode {
 public:
  // `gate` is set once the icon is there, or the adapter has been given up.
  AdapterNode(std::u16string_view name, bool wireless, std::shared_ptr<const NetUi> netui, const os::Event& gate);
  AdapterNode(const AdapterNode&) = delete;
  AdapterNode& operator=(const AdapterNode&) = delete;
  ~AdapterNode();

  const std::u16string& name() const { return name_; }
  bool given_up() const { return state_ == State::kGivenUp; }

 private:
  enum class State : uint8_t { kStarting, kShown, kGivenUp };

  void Settle(State state);
  void RunIcon();
  void WatchAddress() const;
  void UpdateStatus() const;

  const std::u16string name_;
  const bool wireless_;
  const std::shared_ptr<const NetUi> netui_;
  const os::Event& gate_;
  const os::Event stop_{os::ResetMode::kManual};
  const os::Event settled_{os::ResetMode::kManual};
  std::atomic<State> state_ = State::kStarting;
  os::Thread address_thread_;  // the icon thread's until the node has settled
  os::Thread icon_thread_;
};

}  // namespace netcfg

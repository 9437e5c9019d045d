#pragma once

#include <memory>
#include <string>

#include "platform/netui/netui.h"
#include "platform/ui/dialog.h"

namespace netui {

// The hidden window behind one adapter's icon. Only SetConnected and Dismiss are for other threads.
class AdapterIcon : public ui::Window {
 public:
  AdapterIcon(std::u16string_view adapter, bool wireless);

  bool Add();
  void SetConnected(bool connected) const;
  // Returns when the icon's thread has done with it.
  void Dismiss() const;

  void DropClosedSheet();
  bool PassToSheet(const ui::Message& message);

  const std::u16string& adapter() const { return adapter_; }

 private:
  int32_t OnMessage(const ui::Message& message) override;

  bool ShowIcon() const;
  void StatusChanged(bool connected);
  void Tapped();
  void SendEvent(EventType type, std::u16string_view text) const;
  std::u16string_view StatusText() const;

  const std::u16string adapter_;
  const bool wireless_;
  bool connected_ = false;
  const os::Result<os::MessageQueue> events_;
  std::unique_ptr<ui::Dialog> sheet_;
};

}  // namespace netui

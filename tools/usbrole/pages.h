// The two pages of the applet's sheet.
#pragma once

#include "outside/usbsense/usbsense.h"
#include "platform/ui/property_sheet.h"
#include "tools/usbrole/resources.h"

namespace usbrole {

using HostTest = decltype(USBIsHost);

// Shows, second by second, whether the port works as a host or as a device.
class StatusPage : public ui::Page {
 public:
  StatusPage(const Resources& resources, HostTest* is_host)
      : Page(resources.status_page), resources_(resources), is_host_(is_host) {}

 private:
  void OnInit() override;
  void OnTimer(uint32_t id) override;
  bool OnApply() override;

  void ShowStatus() const;

  const Resources& resources_;
  HostTest* const is_host_;
};

// Chooses the connection target for the next boot. `target` only ever takes a value that is stored.
class SettingsPage : public ui::Page {
 public:
  SettingsPage(const Resources& resources, uint32_t& target)
      : Page(resources.settings_page), resources_(resources), target_(target) {}

 private:
  void OnInit() override;
  bool OnApply() override;

  void OfferReboot() const;

  const Resources& resources_;
  uint32_t& target_;
};

}  // namespace usbrole

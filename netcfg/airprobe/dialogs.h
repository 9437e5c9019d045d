// The menu and the dialogs that the list and the details have in common. The dialogs run modally.
#pragma once

#include "netcfg/airprobe/model/net_events.h"
#include "netcfg/airprobe/model/station_list.h"
#include "platform/ui/ui.h"

namespace netcfg {

enum MenuCommand : int {
  kCloseCommand = 40001,
  kVersionCommand = 40002,
  kDetailsCommand = 40003,
  kOptionsCommand = 40004,
  kListCommand = 40005,
};

// Gives the window its command bar, with `view` checked.
void AddMenuBar(ui::Handle window, MenuCommand view);

void ShowVersion(ui::Handle owner);
// After OK the list has the new filters, and they are saved.
void EditFilters(StationList& list, ui::Handle owner);
void ShowEventLog(NetEventLog& events, ui::Handle owner);
void ShowIpInformation(ui::Handle owner);

}  // namespace netcfg

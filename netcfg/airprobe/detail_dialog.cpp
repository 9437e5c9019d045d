/*
 * Shows one surveyed station, either as the scan found it or as the terminal's own association. A
 * heard station is written to the form once. An association is read again through the adapter
 * every three seconds, together with the terminal's own addresses. Its state line has two writers,
 * the periodic refresh and the status messages of the event log, and the refresh writes only when
 * its own state has changed. The watch on the event log starts when the dialog opens and ends in
 * the destructor.
 */
#include "netcfg/airprobe/detail_dialog.h"

#include <utility>

#include "netcfg/airprobe/model/ip_information.h"
#include "netcfg/common/applet_key.h"
#include "netcfg/common/icons.h"
#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/shell/shell.h"

namespace netcfg {
namespace {

enum : int {
  kSsidId = 1020,
  kStandardsId = 1021,
  kChannelId = 1022,
  kSignalId = 1024,
  kEncryptionId = 1026,
  kBssidId = 1027,
  kAddressId = 1028,
  kMaskId = 1029,
  kStatisticsId = 1031,
  kFtpId = 1032,
  kPingId = 1033,
  kPhysicalId = 1042,
  kLogId = 1046,
  kMoreId = 1047,
  kStateId = 1048,
  kSignalToolId = 1051,
  kAddressLabelId = 1060,
  kPhysicalLabelId,
  kStateLabelId,
};

constexpr uint32_t kRefreshTimer = 100;
constexpr auto kRefreshPeriod = 3000ms;

// Gives the place on the upright screen first and on the turned one last. Rows are 22 apart on the
// former and 18 on the latter, so row 7 starts at 184 or at 153, in both cases clear of the state
// line below.
constexpr ui::Control Cell(int row, int left, int right, int id, std::u16string_view text, ui::Style style) {
  return {ui::kLabel, id,
          text,       ui::At(left, 30 + 22 * row, right - left, 18),
          style,      ui::At(left, 27 + 18 * row, right - left, 18)};
}
// A caption needs an id only if OnInit has to hide it.
constexpr ui::Control Caption(int row, std::u16string_view text, int id = ui::kNoId) {
  return Cell(row, 4, 76, id, text, ui::kPlain);
}
constexpr ui::Control Field(int row, int id, ui::Style style = ui::kPlain) { return Cell(row, 76, 226, id, {}, style); }

// On the turned screen these buttons form a column on the right.
constexpr ui::Rect InColumn(int place) { return ui::At(228, 34 + 30 * place, 90, 22); }

// The address fields in rows 6 and 7 end at 174 instead of 226, which leaves room for the two
// buttons beside them.
constexpr ui::Control kControls[] = {
    Caption(0, u"SSID"),
    Field(0, kSsidId),
    Caption(1, u"規格"),
    Field(1, kStandardsId),
    Caption(2, u"ﾁｬﾝﾈﾙ"),
    Field(2, kChannelId),
    Caption(3, u"電界強度(%)"),
    Field(3, kSignalId),
    Caption(4, u"暗号化"),
    Field(4, kEncryptionId),
    Caption(5, u"MACｱﾄﾞﾚｽ"),
    Field(5, kBssidId),
    Caption(6, u"IPｱﾄﾞﾚｽ", kAddressLabelId),
    Cell(6, 76, 174, kAddressId, {}, ui::kPlain),
    Field(6, kMaskId, ui::kHidden),
    Caption(7, u"物理ｱﾄﾞﾚｽ", kPhysicalLabelId),
    Cell(7, 76, 174, kPhysicalId, {}, ui::kPlain),
    {ui::kLabel, kStateLabelId, u"状態", {4, 208, 36, 236}, ui::kMultiLine, {4, 180, 36, 210}},
    {ui::kLabel, kStateId, u"", {36, 208, 236, 236}, ui::kMultiLine, {36, 180, 316, 210}},
    {ui::kButton, kMoreId, u"more...", {176, 161, 236, 181}, ui::kPlain, {174, 134, 226, 152}},
    {ui::kButton, kLogId, u"Log", {176, 183, 236, 203}, ui::kPlain, {174, 154, 226, 172}},
    {ui::kButton, kSignalToolId, u"Signal", {4, 240, 59, 262}, ui::kPlain, InColumn(1)},
    {ui::kButton, kStatisticsId, u"統計", {63, 240, 118, 262}, ui::kPlain, InColumn(2)},
    {ui::kButton, kFtpId, u"FTP", {122, 240, 177, 262}, ui::kPlain, InColumn(3)},
    {ui::kButton, kPingId, u"Ping", {181, 240, 236, 262}, ui::kPlain, InColumn(4)},
    {ui::kButton, ui::kCancel, u"一覧表示に戻る", {60, 267, 180, 289}, ui::kPlain, InColumn(0)},
};
constexpr ui::Form kForm{.title = kSurveyTitle, .style = ui::kBorderless, .controls = kControls, .icon = kAntennaIcon};

// These concern the terminal's own connection and are hidden for a heard station. The mask field
// is not among them, so it stays hidden in both modes although Refresh fills it.
constexpr int kAssociationControls[] = {kAddressLabelId, kAddressId, kPhysicalLabelId, kPhysicalId,  kStateLabelId,
                                        kStateId,        kLogId,     kMoreId,          kSignalToolId};

// By SurveyStation::standards.
constexpr std::u16string_view kStandardNames[] = {u"", u"802.11.b", u"802.11.g", u"802.11.b, 802.11.g"};

struct Tool {
  int id;
  std::u16string_view value_name;

  // Reads the registry on each call, so a button runs the path stored when it is pressed, not the
  // one checked in OnInit.
  std::u16string Path() const { return os::ReadString(kSurveyKey, value_name).value_or({}); }
};
constexpr Tool kTools[] = {{kStatisticsId, u"Statistics"}, {kFtpId, u"FTP"}, {kPingId, u"Ping"}};

}  // namespace

// The station is taken over, but the adapter, the list and the event log are only referred to and
// must outlive the dialog.
SurveyDetailDlg::SurveyDetailDlg(SurveyStation station, Mode mode, const SurveyAdapter* adapter, StationList& list,
                                 NetEventLog& events)
    : CBaseDlg(kForm), association_{std::move(station)}, mode_(mode), adapter_(adapter), list_(list), events_(events) {}

// The event log outlives the dialog and must not go on notifying a window that is gone.
SurveyDetailDlg::~SurveyDetailDlg() { events_.WatchStatus({}); }

void SurveyDetailDlg::OnInit() {
  AddMenuBar(*this, kDetailsCommand);
  for (const Tool& tool : kTools) Item(tool.id).Show(os::FileExists(tool.Path()));
  for (const int id : kAssociationControls) Item(id).Show(mode_ == Mode::kAssociation);
  Item(ui::kCancel).SetFocus();
  // A heard station does not change, so it needs neither the timer nor the watch on the event log.
  if (mode_ == Mode::kHeardStation) return ShowStation();

  // Fills the state line before the watch starts, so that a status that arrives later replaces it
  // and not the reverse.
  Refresh();
  events_.WatchStatus(*this);
  SetTimer(kRefreshTimer, kRefreshPeriod);
}

void SurveyDetailDlg::OnCommand(int id) {
  for (const Tool& tool : kTools) {
    if (id == tool.id) shell::Execute(tool.Path()).Ignore();
  }
  switch (id) {
    case kListCommand: return End(ui::kCancel);
    // Changes the filters of the list behind this dialog; the station shown here stays.
    case kOptionsCommand: return EditFilters(list_, *this);
    case kVersionCommand: return ShowVersion(*this);
    case kLogId: return ShowEventLog(events_, *this);
    case kMoreId: return ShowIpInformation(*this);
    case kSignalToolId:
      // Keeps the timer off during the start of the tool; afterwards a full period of three
      // seconds begins anew.
      KillTimer(kRefreshTimer);
      os::Process::Start(u"\\windows\\Signal.exe", kSurveyTitle).Ignore();
      SetTimer(kRefreshTimer, kRefreshPeriod);
      return;
    default: return;
  }
}

void SurveyDetailDlg::OnTimer(uint32_t /*id*/) { Refresh(); }

int32_t SurveyDetailDlg::OnMessage(const ui::Message& message) {
  if (message.number == NetEventLog::kChangedMessage) Item(kStateId).SetText(events_.Status());
  return 0;
}

void SurveyDetailDlg::ShowStation() const {
  const SurveyStation& station = association_.station;
  Item(kSsidId).SetText(station.ssid);
  // The value is used as an index and must be from 0 to 3: 1 is 802.11.b, 2 is 802.11.g and 3 is
  // both.
  Item(kStandardsId).SetText(kStandardNames[station.standards]);
  Item(kChannelId).SetText(os::DecimalText(station.channel));
  Item(kSignalId).SetText(os::DecimalText(station.signal));
  Item(kEncryptionId).SetText(station.privacy ? u"あり" : u"なし");
  Item(kBssidId).SetText(station.bssid);
}

void SurveyDetailDlg::Refresh() {
  // Without an adapter the station given to the constructor stays on show.
  if (adapter_) adapter_->ReadAssociation(association_);
  ShowStation();

  const std::string none(os::kNoAddress);
  // Without a wireless adapter the address equals none as well, so the state below becomes Not
  // Connected.
  const os::AdapterEntry own = FindWirelessAdapter().value_or(os::AdapterEntry{.address = none, .mask = none});
  Item(kAddressId).SetText(os::ToWide(own.address));
  Item(kMaskId).SetText(os::ToWide(own.mask));
  Item(kPhysicalId).SetText(AddressText(own.physical_address));

  // A status from NetUI stays until the state itself changes.
  const std::u16string state = own.address != none ? u"Connected to " + association_.station.ssid : u"Not Connected";
  // The exchange stores the new state and returns the former one. On the first call that is empty,
  // so the line is filled; after that it is rewritten when the connection comes, goes or moves to
  // another SSID.
  if (std::exchange(own_state_, state) != state) Item(kStateId).SetText(state);
}

}  // namespace netcfg

/*
 * Supplies the menu bar of the survey windows and the dialogs opened from them: filters, version,
 * event log and IP information. Each dialog object lives just for the call that runs it. The
 * filter dialog edits a copy, which reaches the station list and the saved settings only after OK.
 * The log dialog is refilled on each change message, while the IP information is read once when it
 * opens.
 */
#include "netcfg/airprobe/dialogs.h"

#include "netcfg/airprobe/model/ip_information.h"
#include "netcfg/common/applet_key.h"
#include "netcfg/common/icons.h"
#include "outside/formkit/formkit.h"
#include "platform/base/text.h"

namespace netcfg {
namespace {

constexpr int kMenuBarId = 103;
constexpr std::u16string_view kVersionTitle = u"ﾊﾞｰｼﾞｮﾝ情報";

// Each is followed by the ids for the filter's values 2 and 3.
constexpr int kFirstStationId = 1002;
// The ids 1002 to 1004 and 1005 to 1007 must stay without gaps, because Radio computes them from
// the filter's value.
constexpr int kFirstStandardId = 1005;

constexpr ui::Control kOptionsControls[] = {
    {ui::kGroupBox, ui::kNoId, u"局の種類", {6, 2, 194, 76}},
    {ui::kRadio, kFirstStationId, u"アドホックのみ", {14, 18, 186, 36}},
    {ui::kRadio, kFirstStationId + 1, u"アクセスポイントのみ", {14, 36, 186, 54}},
    {ui::kRadio, kFirstStationId + 2, u"両方", {14, 54, 186, 72}},
    {ui::kGroupBox, ui::kNoId, u"規格", {6, 80, 194, 154}},
    {ui::kRadio, kFirstStandardId, u"802.11.b サポート", {14, 96, 186, 114}},
    {ui::kRadio, kFirstStandardId + 1, u"802.11.g サポート", {14, 114, 186, 132}},
    {ui::kRadio, kFirstStandardId + 2, u"両方", {14, 132, 186, 150}},
    {ui::kButton, ui::kOk, u"OK", {24, 160, 96, 182}, ui::kDefault},
    {ui::kButton, ui::kCancel, u"キャンセル", {104, 160, 176, 182}},
};

class SurveyOptionsDlg : public CAutoDlg {
 public:
  explicit SurveyOptionsDlg(Filters filters)
      : CAutoDlg({.title = u"ｵﾌﾟｼｮﾝ", .size = {200, 188}, .controls = kOptionsControls}), filters_(filters) {}

  // After Run has returned kOk this is the user's choice; after a cancel it is still what the
  // constructor was given.
  Filters filters() const { return filters_; }

 private:
  void OnInit() override {
    for (uint32_t value = 1; value <= kBoth; ++value) {
      Radio(kFirstStationId, value).SetChecked(filters_.station == value);
      Radio(kFirstStandardId, value).SetChecked(filters_.standard == value);
    }
  }

  void OnOk() override {
    for (uint32_t value = 1; value <= kBoth; ++value) {
      // If no button of a group is checked, that filter keeps its former value.
      if (Radio(kFirstStationId, value).IsChecked()) filters_.station = value;
      if (Radio(kFirstStandardId, value).IsChecked()) filters_.standard = value;
    }
    // Comes last, so that the buttons are read while the dialog is still open.
    End(ui::kOk);
  }

  ui::Button Radio(int first_id, uint32_t value) const {
    // Filter values start at 1, hence the subtraction: value 1 of the station group is id 1002 and
    // value 3 is id 1004.
    return Item<ui::Button>(first_id + static_cast<int>(value) - 1);
  }

  Filters filters_;
};

constexpr int kLogId = 1049;
constexpr ui::Control kLogControls[] = {
    {ui::kEdit, kLogId, u"", {2, 2, 238, 272}, ui::kMultiLine | ui::kReadOnly, {2, 2, 318, 192}},
};

class SurveyLogDlg : public ui::Dialog {
 public:
  explicit SurveyLogDlg(NetEventLog& events)
      : Dialog({.title = u"Wireless Networking log", .controls = kLogControls}), events_(events) {}
  // Ends the watch, since the event log lives on after this window.
  ~SurveyLogDlg() override { events_.WatchLog({}); }

 private:
  void OnInit() override {
    // Watching starts before the first fill, so a line added between the two is announced and not
    // missed.
    events_.WatchLog(*this);
    ShowLines();
  }

  int32_t OnMessage(const ui::Message& message) override {
    if (message.number == NetEventLog::kChangedMessage) ShowLines();
    return 0;
  }

  void ShowLines() const {
    Item(kLogId).SetText(events_.LogText());
    // The whole text has just been replaced, so the caret has to be moved to the end again to show
    // the last lines.
    Item<ui::Edit>(kLogId).SetCaret(ui::Edit::kEnd);
  }

  NetEventLog& events_;
};

constexpr int kPropertiesId = 1050;
constexpr ui::Control kInformationControls[] = {
    {ui::kReportList, kPropertiesId, u"", {2, 2, 238, 242}, ui::kPlain, {2, 2, 252, 192}},
    {ui::kButton, ui::kOk, u"CLOSE", {88, 247, 152, 269}, ui::kDefault, {256, 168, 316, 190}},
};
// The widths add up to 232, which fits the 236 of the list on the upright screen and the 250 on
// the turned one.
constexpr ui::ReportList::Column kPropertyColumns[] = {{u"ﾌﾟﾛﾊﾟﾃｨ", 98}, {u"値", 134}};

class SurveyIpInfoDlg : public ui::Dialog {
 public:
  SurveyIpInfoDlg() : Dialog({.title = u"IP Information", .controls = kInformationControls}) {}

 private:
  void OnInit() override {
    const auto list = Item<ui::ReportList>(kPropertiesId);
    list.SetColumns(kPropertyColumns);
    const auto adapter = FindWirelessAdapter();
    // Without a wireless adapter the list shows its headings and no rows.
    if (!adapter) return;
    for (const auto& [label, value] : DescribeAdapter(*adapter, os::ListDnsServers())) {
      list.AddRow({{std::u16string(label), os::ToWide(value)}});
    }
  }
};

}  // namespace

// Here view is the command of the window that is calling, which gets the check mark; the detail
// dialog passes kDetailsCommand.
void AddMenuBar(ui::Handle window, MenuCommand view) {
  const ui::CommandBar bar = CommandBar_CreateForBase(window, kMenuBarId);
  bar.SetMenu({ui::Submenu(u"表示", {{kListCommand, u"一覧"},
                                     {kDetailsCommand, u"詳細"},
                                     {kOptionsCommand, u"ｵﾌﾟｼｮﾝ"},
                                     {kVersionCommand, std::u16string(kVersionTitle)}})});
  // Must follow SetMenu, because the item has to exist before it can be checked.
  bar.CheckMenuItem(view, true);
  bar.AddAdornments();
}

void ShowVersion(ui::Handle owner) {
  AboutDialog(kSurveyTitle, kVersionTitle, kAntennaIcon, u"2006", u"VANTO", u"2.00.00", owner);
}

void EditFilters(StationList& list, ui::Handle owner) {
  SurveyOptionsDlg options(list.filters());
  // Any other way out leaves both the list and the saved filters as they were.
  if (options.Run(owner) != ui::kOk) return;
  list.SetFilters(options.filters());
  options.filters().Save();
}

// The temporary dialog lasts until Run returns, and its destructor then ends the watch on the log.
void ShowEventLog(NetEventLog& events, ui::Handle owner) { SurveyLogDlg(events).Run(owner); }

void ShowIpInformation(ui::Handle owner) { SurveyIpInfoDlg().Run(owner); }

}  // namespace netcfg

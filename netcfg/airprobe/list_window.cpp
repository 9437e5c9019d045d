#include "netcfg/airprobe/list_window.h"

#include "netcfg/airprobe/model/survey_log.h"
#include "netcfg/common/applet_key.h"
#include "netcfg/common/icons.h"
#include "platform/base/text.h"

namespace netcfg {
namespace {

enum : int { kTitleId = 1034, kBusyId = 1035, kFirstHeaderId = 2001, kLastHeaderId = 2003, kScrollBarId = 2021 };
// Posted at creation: an error box needs the window to be there.
constexpr int kStartCommand = 40100;

enum : uint32_t { kScanTimer = 100, kMarkerTimer = 110 };
constexpr auto kScanPeriod = 3000ms;
constexpr auto kMarkerPeriod = 500ms;
constexpr int kFailedScansPerMessage = 5;

constexpr int kPortraitRows = 10;
constexpr int kLandscapeRows = 6;

constexpr ui::Control kControls[] = {
    {ui::kOwnerDrawn,
     kTitleId,
     u"相手局一覧表示",
     {0, kTitleTop, 240, kHeaderTop},
     ui::kPlain,
     {0, kTitleTop, 320, kHeaderTop}},
    {ui::kOwnerDrawn, kFirstHeaderId, u"電界強度"},
    {ui::kOwnerDrawn, kFirstHeaderId + 1, u"局名"},
    {ui::kOwnerDrawn, kLastHeaderId, u"ﾁｬﾝﾈﾙ"},
    {ui::kScrollBar, kScrollBarId, u"", {226, kRowsTop, 240, 294}, ui::kHidden, {306, kRowsTop, 320, 210}},
    {ui::kOwnerDrawn,
     kBusyId,
     u"検索しています\nしばらくお待ちください",
     {30, 105, 210, 189},
     ui::kHidden,
     {70, 105, 250, 189}},
};
constexpr ui::Form kForm{
    .class_name = kSurveyClass, .title = kSurveyTitle, .controls = kControls, .icon = kAntennaIcon};

constexpr ui::Accelerator kAccelerators[] = {
    {ui::Key::kSlash, {.alt = true}, kVersionCommand},
    {ui::Key{'Q'}, {.control = true}, kCloseCommand},
};

constexpr int HeaderId(SortKey column) { return kFirstHeaderId + static_cast<int>(column); }

// After a failure the values may still be those of an earlier hand-over, which WifiSetup must not take.
void HandOver(const SurveyStation& station, ui::Handle receiver) {
  std::array<char16_t, 33> ssid{};
  os::StoreText(ssid, station.ssid);
  const os::Bytes bytes = os::BytesOf(ssid);
  const bool written =
      os::WriteValue(kAppletKey, kHandOverSsid, {os::ValueType::kString, {bytes.begin(), bytes.end()}}) &&
      os::WriteDword(kAppletKey, kHandOverAdhoc, station.type == kAdhocStation);
  receiver.Post({ui::RegisterMessage(written ? kHandOverMessage : kSurveyEndMessage)});
}

}  // namespace

bool SurveyListWnd::Open() {
  SetAccelerators(kAccelerators);
  return CreateFrame(kForm);
}

bool SurveyListWnd::OnCreate() {
  AddMenuBar(*this, kListCommand);
  list_.SetFilters(Filters::Load());
  return PostCommand(kStartCommand);
}

void SurveyListWnd::OnDestroy() {
  FormKit::OnDestroy();
  ui::PostQuit();
}

void SurveyListWnd::OnSize(ui::Size client) {
  FormKit::OnSize(client);
  list_.SetRowsPerPage(ui::ScreenOrientation() == ui::Orientation::kPortrait ? kPortraitRows : kLandscapeRows);
  view_.SetWidth(client.width);
  PlaceHeaders();
  Redraw();
}

void SurveyListWnd::OnCommand(int id) {
  if (id >= kFirstHeaderId && id <= kLastHeaderId && !dragged_boundary_) list_.SortBy(kColumns[id - kFirstHeaderId]);
  switch (id) {
    case kStartCommand: StartSurvey(); break;
    case kTitleId: list_.Select(std::nullopt); break;
    case kDetailsCommand: ShowDetails({}, SurveyDetailDlg::Mode::kAssociation); break;
    case kOptionsCommand: EditFilters(list_, *this); break;
    case kVersionCommand: ShowVersion(*this); break;
    case kCloseCommand: PostClose(); break;
    default: break;
  }
  Redraw();
}

void SurveyListWnd::OnNotice(const ui::Notice& notice) {
  if (notice.id != kScrollBarId || notice.type != ui::Notice::kChanged) return;
  list_.ScrollTo(notice.value);
  Redraw();
}

void SurveyListWnd::OnTimer(uint32_t id) {
  if (id == kScanTimer) return RunCycle();
  marker_phase_ = (marker_phase_ + 1) % kMarkerPhases;
  PaintMarker();
}

bool SurveyListWnd::OnKey(const ui::KeyEvent& event) {
  if (!event.down) return false;
  switch (event.key) {
    case ui::Key::kUp:
    case ui::Key::kLeft: list_.MoveSelection(-1); break;
    case ui::Key::kDown:
    case ui::Key::kRight: list_.MoveSelection(1); break;
    case ui::Key::kEnter: OpenSelection(); break;
    default: return false;
  }
  Redraw();
  return true;
}

void SurveyListWnd::OnStylus(const ui::StylusEvent& event) {
  const bool on_rows = event.at.y >= kCaptionTop;
  if (event.type == ui::StylusEvent::kDown) {
    dragged_boundary_ = view_.BoundaryAt(event.at);
    if (on_rows) list_.Select(view_.RowAt(event.at));
  } else if (event.type == ui::StylusEvent::kDoubleTap) {
    if (on_rows) OpenSelection();
  } else if (dragged_boundary_) {
    view_.MoveBoundary(*dragged_boundary_, event.at.x);
    PlaceHeaders();
  }
  Redraw();
}

void SurveyListWnd::OnPaint(const ui::Canvas& canvas, ui::Rect /*invalid*/) {
  view_.Paint(canvas);
  PaintMarker();
}

void SurveyListWnd::OnDrawButton(int id, const ui::Canvas& canvas, ui::Rect bounds, ui::ButtonState state) {
  const std::u16string text = Item(id).Text();
  if (id == kTitleId) {
    canvas.Fill(bounds, ui::kHighlightColor);
    canvas.Text(bounds, text, {ui::kWhite, ui::Align::kCentre});
  } else if (id == kBusyId) {
    canvas.Rectangle(bounds, {ui::kHighlightColor, 2}, ui::kFaceColor);
    canvas.Text(bounds.Offset(0, bounds.Height() / 2 - ui::kLineHeight), text,
                {.align = ui::Align::kCentre, .wrap = true});
  } else {
    canvas.ButtonFace(bounds, state.pressed || id == HeaderId(list_.sort_key()));
    canvas.Text(bounds, text, {.align = ui::Align::kCentre});
  }
}

void SurveyListWnd::StartSurvey() {
  os::Result<os::ndis::Uio> uio = os::ndis::Uio::Open();
  if (!uio) return ShowError(u"ハンドルが取得できませんでした。");
  if (!SurveyAdapter::IsBound(*uio)) return ShowError(u"デバイスが見つかりませんでした。");
  adapter_.emplace(std::move(*uio));
  if (RequestScan()) BeginCycle();
}

void SurveyListWnd::ShowError(std::u16string_view text) const {
  ui::MessageBox(text, kSurveyTitle, {.icon = ui::StockIcon::kError, .owner = *this});
  BringToFront();
}

bool SurveyListWnd::RequestScan() {
  const bool accepted = adapter_->RequestScan();
  failed_scans_ = accepted ? 0 : failed_scans_ + 1;
  if (failed_scans_ == kFailedScansPerMessage) {
    failed_scans_ = 0;
    ShowError(u"スキャンの開始に失敗しました。");
  }
  return accepted;
}

void SurveyListWnd::BeginCycle() {
  Item(kBusyId).Show();
  SetTimer(kScanTimer, kScanPeriod);
  SetTimer(kMarkerTimer, kMarkerPeriod);
}

void SurveyListWnd::RunCycle() {
  KillTimer(kScanTimer);
  list_.Replace(adapter_->ReadScanList());
  associated_bssid_ = adapter_->CurrentBssid();
  if (Item(kBusyId).IsVisible()) {
    WriteSurveyLog(list_.all());
    Item(kBusyId).Hide();
  }
  Redraw();
  RequestScan();
  SetTimer(kScanTimer, kScanPeriod);
}

void SurveyListWnd::OpenSelection() {
  if (!list_.selected_row()) return;
  const SurveyStation& station = list_.AtRow(*list_.selected_row());
  if (const ui::Handle receiver = ui::FindWindow({}, kReceiverTitle)) return HandOver(station, receiver);

  using enum SurveyDetailDlg::Mode;
  ShowDetails(station, station.bssid == associated_bssid_ ? kAssociation : kHeardStation);
}

void SurveyListWnd::ShowDetails(SurveyStation station, SurveyDetailDlg::Mode mode) {
  KillTimer(kScanTimer);
  KillTimer(kMarkerTimer);
  SurveyDetailDlg(std::move(station), mode, adapter_ ? &*adapter_ : nullptr, list_, events_).Run(*this);
  list_.Replace({});
  if (!adapter_) return;
  RequestScan();
  BeginCycle();
}

void SurveyListWnd::PlaceHeaders() const {
  for (const SortKey column : kColumns) Item(HeaderId(column)).Move(view_.Cell(column, kHeaderTop, kCaptionTop));
}

void SurveyListWnd::PaintMarker() const {
  if (const auto row = list_.RowOf(associated_bssid_)) view_.PaintMarker(ui::Canvas(*this), *row, marker_phase_);
}

void SurveyListWnd::Redraw() const {
  const auto bar = Item<ui::Range>(kScrollBarId);
  bar.SetRange(0, std::max(list_.row_count() - 1, 0), list_.rows_per_page());
  bar.SetPosition(list_.top_row());
  bar.Show(list_.row_count() > list_.rows_per_page());
  for (const SortKey column : kColumns) Item(HeaderId(column)).Invalidate({}, /*erase=*/false);
  Invalidate({}, /*erase=*/false);
}

}  // namespace netcfg

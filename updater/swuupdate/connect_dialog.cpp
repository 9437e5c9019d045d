#include "updater/swuupdate/connect_dialog.h"

#include "platform/ui/controls.h"
#include "updater/common/scaled_dialog.h"
#include "updater/swuupdate/message_box.h"

namespace updater {
namespace {

constexpr int kRouteId = 1011;
constexpr int kAddressId = 1012;
constexpr int kAccountId = 1013;
constexpr int kPasswordId = 1014;
constexpr int kSpeedId = 1015;
constexpr int kDataLengthId = 1016;
constexpr int kParityId = 1017;
constexpr int kStopBitsId = 1018;
constexpr int kPathId = 1027;

constexpr int LabelOf(int id) { return id + 100; }

// Controls that are never shown together share a row.
constexpr ui::Rect LabelRow(int row) { return ui::At(8, 6 + 24 * row, 72, 20); }
constexpr ui::Rect FieldRow(int row) { return ui::At(84, 6 + 24 * row, 140, 20); }

constexpr ui::Control kControls[] = {
    {ui::kLabel, ui::kNoId, u"接続方法", LabelRow(0)},
    {ui::kComboBox, kRouteId, u"", FieldRow(0)},
    {ui::kLabel, LabelOf(kAddressId), u"アドレス", LabelRow(1)},
    {ui::kEdit, kAddressId, u"", FieldRow(1)},
    {ui::kLabel, LabelOf(kAccountId), u"アカウント", LabelRow(2)},
    {ui::kEdit, kAccountId, u"", FieldRow(2)},
    {ui::kLabel, LabelOf(kPasswordId), u"パスワード", LabelRow(3)},
    {ui::kEdit, kPasswordId, u"", FieldRow(3), ui::kPassword},
    {ui::kLabel, LabelOf(kSpeedId), u"通信速度", LabelRow(1)},
    {ui::kComboBox, kSpeedId, u"", FieldRow(1)},
    {ui::kLabel, LabelOf(kDataLengthId), u"データ長", LabelRow(2)},
    {ui::kComboBox, kDataLengthId, u"", FieldRow(2), ui::kDisabled},
    {ui::kLabel, LabelOf(kParityId), u"パリティ", LabelRow(3)},
    {ui::kComboBox, kParityId, u"", FieldRow(3), ui::kDisabled},
    {ui::kLabel, LabelOf(kStopBitsId), u"ストップ長", LabelRow(4)},
    {ui::kComboBox, kStopBitsId, u"", FieldRow(4), ui::kDisabled},
    {ui::kLabel, LabelOf(kPathId), u"パス", LabelRow(5)},
    {ui::kEdit, kPathId, u"", FieldRow(5)},
    {ui::kButton, ui::kOk, u"OK", ui::At(30, 156, 80, 24), ui::kDefault},
    {ui::kButton, ui::kCancel, u"キャンセル", ui::At(122, 156, 80, 24)},
};
constexpr ui::Form kForm{.title = u"設定ファイルのダウンロード", .size = {232, 186}, .controls = kControls};

struct RouteEntry {
  std::u16string_view text;
  RouteType type;
  LinkDevice device = LinkDevice::kNone;
};

constexpr RouteEntry kRoutes[] = {
    {u"HTTP", RouteType::kHttp},
    {u"FTP", RouteType::kFtp},
    {u"ファイル共有", RouteType::kShare},
    {u"NEXOR(COM1)", RouteType::kHostXfer, LinkDevice::kCom1},
    {u"NEXOR(IrDA)", RouteType::kHostXfer, LinkDevice::kIrda},
    {u"NEXOR(LAN)", RouteType::kHostXfer, LinkDevice::kLan},
    {u"NEXOR(USB)", RouteType::kHostXfer, LinkDevice::kUsb},
};

// In the order of kComSettings.
constexpr std::u16string_view kSpeeds[] = {u"1200bps", u"2400bps", u"19.2kbps", u"38.4kbps", u"57.6kbps", u"115.2kbps"};
static_assert(std::size(kSpeeds) == std::size(kComSettings));

constexpr std::u16string_view kDataLengths[] = {u"8bit", u"16bit"};
constexpr std::u16string_view kParities[] = {u"奇数", u"偶数", u"なし"};
constexpr std::u16string_view kStopBits[] = {u"1bit", u"2bit"};
constexpr int kNoParity = 2;

class CSwuConnectDlg : public ScaledDialog {
 public:
  CSwuConnectDlg() : ScaledDialog(kForm) {}

  const SwuRoute& route() const { return route_; }

 private:
  void OnInit() override {
    for (const RouteEntry& entry : kRoutes) Item<ui::Choice>(kRouteId).AddEntry(entry.text);
    Item<ui::Choice>(kRouteId).Select(0);
    Offer(kSpeedId, kSpeeds, 0);
    Offer(kDataLengthId, kDataLengths, 0);
    Offer(kParityId, kParities, kNoParity);
    Offer(kStopBitsId, kStopBits, 0);
    OnRouteChosen();
  }

  void OnNotice(const ui::Notice& notice) override {
    if (notice.id == kRouteId && notice.type == ui::Notice::kChanged) OnRouteChosen();
  }

  void OnRouteChosen() {
    const RouteEntry& entry = kRoutes[Chosen(kRouteId)];
    route_ = {.type = entry.type, .host_xfer_device = entry.device};
    const bool link = entry.type == RouteType::kHostXfer;
    if (!link) {
      for (const int id : {kAddressId, kAccountId, kPasswordId}) Item(id).SetText({});
    }
    ShowFields({kAddressId}, route_.UsesNetwork());
    ShowFields({kAccountId, kPasswordId}, entry.type == RouteType::kFtp || entry.type == RouteType::kShare);
    ShowFields({kSpeedId, kDataLengthId, kParityId, kStopBitsId}, entry.device == LinkDevice::kCom1);
    ShowFields({kPathId}, link);
  }

  void OnOk() override {
    const std::u16string address = Item(kAddressId).Text();
    if (route_.UsesNetwork() && address.empty()) {
      RunMessageBox({u"接続アドレスを指定してください", ui::StockIcon::kWarning});
      return;
    }
    route_.SetServer(address, Item(kAccountId).Text(), Item(kPasswordId).Text());
    if (route_.type == RouteType::kHostXfer) {
      route_.host_xfer_com_setting = kComSettings[Chosen(kSpeedId)].text;
      route_.host_xfer_route_path = Item(kPathId).Text();
    }
    End(ui::kOk);
  }

  void Offer(int id, std::span<const std::u16string_view> entries, int selected) const {
    Item<ui::Choice>(id).SetEntries(entries);
    Item<ui::Choice>(id).Select(selected);
  }

  int Chosen(int id) const { return std::max(Item<ui::Choice>(id).Selection(), 0); }

  void ShowFields(std::initializer_list<int> ids, bool shown) const {
    for (const int id : ids) {
      Item(LabelOf(id)).Show(shown);
      Item(id).Show(shown);
    }
  }

  SwuRoute route_;
};

}  // namespace

std::optional<SwuRoute> RunConnectDialog() {
  CSwuConnectDlg dialog;
  return dialog.Run() == ui::kOk ? std::optional(dialog.route()) : std::nullopt;
}

}  // namespace updater

// DHCP or a static address, and the name servers. An address is four borderless entries over one that shows the dots.
#include <algorithm>

#include "netcfg/wifisetup/pages.h"

namespace netcfg {
namespace {

// Edits the choice between DHCP and a static address, together with the address rows. The table
// kRows drives the layout, loading, collecting and focus moves, so its order must match the stored
// addresses. The octets live in their controls between Load and Collect. OnNotice checks each one
// as it is typed, moves on when it is complete, and proposes a mask from the first octet of the
// own address.
enum : int { kDhcpId = 1060, kStaticId = 1061 };

struct AddressRow {
  std::u16string_view label;
  std::array<int, 4> octet_ids;
  int background_id;
};

// In the order of kAddressKeys.
constexpr AddressRow kRows[] = {
    {u"IP:", {1016, 1089, 1090, 1091}, 1088},           {u"マスク:", {1127, 1128, 1129, 1130}, 1095},
    {u"ゲートウェイ:", {1132, 1133, 1134, 1135}, 1096}, {u"DNS1:", {1137, 1138, 1139, 1140}, 1097},
    {u"DNS2:", {1142, 1143, 1144, 1145}, 1098},         {u"WINS1:", {1146, 1026, 1149, 1150}, 1100},
    {u"WINS2:", {1152, 1153, 1154, 1155}, 1099},
};
constexpr size_t kRowCount = std::size(kRows);
constexpr size_t kOctetCount = std::tuple_size_v<Octets>;
constexpr const AddressRow& kOwnAddressRow = kRows[0];
constexpr const AddressRow& kMaskRow = kRows[1];
// The first rows are those that DHCP fills.
constexpr size_t kStaticRows = 3;

constexpr auto kControls = [] {
  constexpr Line kModeLine{6, 2};
  constexpr int kFieldLeft = 88, kFieldRight = 219, kOctetPitch = 33, kOctetWidth = 26;

  // Two mode buttons, then a label, the dotted entry and the octets for each row, then OK and
  // cancel. The size must match what is placed, or constant evaluation fails or blank controls
  // remain.
  std::array<ui::Control, 2 + kRowCount * (2 + kOctetCount) + 2> controls{};
  auto next = controls.begin();
  *next++ = On(kModeLine, 6, 106, ui::kRadio, kDhcpId, u"DHCP有効");
  *next++ = On(kModeLine, 116, 216, ui::kRadio, kStaticId, u"IP指定");
  for (Line line{30, 20, 20}; const AddressRow& row : kRows) {
    *next++ = Label(line, 6, kFieldLeft, row.label);
    *next++ = On(line, kFieldLeft, kFieldRight, ui::kEdit, row.background_id, u". . . . . . . . . . . . . . . .");
    const Line inside{line.portrait_top + 2, line.landscape_top + 2, line.height - 4};
    // The octets start at 91, 124, 157 and 190 and are 26 wide. That leaves gaps of 7 in which the
    // dots of the entry beneath show, and the last octet ends at 216, inside the right edge at
    // 219.
    for (int left = kFieldLeft + 3; const int id : row.octet_ids) {
      *next++ = On(inside, left, left + kOctetWidth, ui::kEdit, id, {}, ui::kBorderless | ui::kCentred);
      left += kOctetPitch;
    }
    line = {line.portrait_top + 26, line.landscape_top + 22, line.height};
  }
  *next++ = OkButton(kPageSizes);
  *next++ = CancelButton(kPageSizes);
  return controls;
}();

// Counted through all the rows.
constexpr int OctetId(size_t position) { return kRows[position / kOctetCount].octet_ids[position % kOctetCount]; }

// The reverse of OctetId: 1128 is the second octet of the second row, so its position is 1 * 4 + 1
// = 5. Mode buttons and dotted entries give nothing.
std::optional<size_t> OctetPosition(int id) {
  for (size_t position = 0; position < kRowCount * kOctetCount; ++position) {
    if (OctetId(position) == id) return position;
  }
  return std::nullopt;
}

class CPage2 : public CSettingsPage {
 public:
  explicit CPage2(Setup& setup) : CSettingsPage(u"IP設定", kControls, setup) {}

 private:
  void Load() override {
    // Must come first: EnableStaticRows and FirstRowInUse both read the buttons, not the settings.
    Check(settings_.tcpip.dhcp ? kDhcpId : kStaticId);
    EnableStaticRows();
    for (size_t row = FirstRowInUse(); row < kRowCount; ++row) {
      FillEmptyOctets(kRows[row], SplitAddress(settings_.tcpip.addresses[row]));
    }
  }

  void Collect() override {
    settings_.tcpip.dhcp = IsChecked(kDhcpId);
    // Under DHCP the loop starts at DNS1, so the stored address, mask and gateway are left as they
    // were.
    for (size_t row = FirstRowInUse(); row < kRowCount; ++row) {
      Octets octets;
      std::ranges::transform(kRows[row].octet_ids, octets.begin(), [this](int id) { return Item(id).Text(); });
      settings_.tcpip.addresses[row] = JoinAddress(octets);
    }
  }

  void OnCommand(int id) override {
    if (id == kDhcpId || id == kStaticId) EnableStaticRows();
  }

  void OnNotice(const ui::Notice& notice) override {
    const std::optional<size_t> position = OctetPosition(notice.id);
    if (!position) {
      const auto row = std::ranges::find(kRows, notice.id, &AddressRow::background_id);
      // The dotted entry is only a backdrop, so focus that lands on it passes to the row's first
      // octet.
      if (row != std::end(kRows) && notice.type == ui::Notice::kFocused) Item(row->octet_ids.front()).SetFocus();
    } else if (notice.type == ui::Notice::kFocused) {
      // With the whole octet selected, typing replaces it.
      Item<ui::Edit>(notice.id).SelectAll();
    } else if (notice.type == ui::Notice::kUnfocused) {
      // Leaving the first octet of the own address is enough to propose a mask. A mask octet that
      // already has text is kept, and the focus loss caused by the warning box does not count.
      if (notice.id == kOwnAddressRow.octet_ids.front() && !warning_) {
        FillEmptyOctets(kMaskRow, ClassMask(Item(notice.id).Text()));
      }
    } else if (own_.IsUsersChange(notice)) {
      OctetChanged(*position);
    }
  }

  size_t FirstRowInUse() const { return IsChecked(kDhcpId) ? kStaticRows : 0; }

  void EnableStaticRows() const {
    const bool enabled = IsChecked(kStaticId);
    for (const AddressRow& row : std::span(kRows).first(kStaticRows)) {
      Item(row.background_id).Enable(enabled);
      for (const int id : row.octet_ids) Item(id).Enable(enabled);
    }
  }

  void FillEmptyOctets(const AddressRow& row, const Octets& octets) {
    for (size_t index = 0; index < kOctetCount; ++index) {
      const ui::Handle entry = Item(row.octet_ids[index]);
      // Set through own_, so that a filled octet is not handled as typing, which would move the
      // focus.
      if (entry.Text().empty()) own_.SetText(entry, octets[index]);
    }
  }

  void OctetChanged(size_t position) {
    const auto entry = Item<ui::Edit>(OctetId(position));
    const CheckedOctet octet = CheckOctet(entry.Text());
    // The checked digits go back before any warning or focus move, so the entry no longer holds
    // refused characters when either happens.
    own_.Put(entry, {octet.digits, octet.digits.size()});
    if (!octet.valid) {
      // Set only while the box is open, because the focus notice arrives during Warn.
      warning_ = true;
      Warn(u"無効な入力です。このフィールドには０から２５５までの数字を入力して下さい。", u"IP設定");
      warning_ = false;
      entry.SelectAll();
    } else if (octet.complete() && position + 1 < kRowCount * kOctetCount) {
      Item(OctetId(position + 1)).SetFocus();
    }
  }

  bool warning_ = false;  // the message box takes the focus, which is not the user leaving the entry
};

}  // namespace

std::unique_ptr<CSettingsPage> MakeIpPage(Setup& setup) { return std::make_unique<CPage2>(setup); }

}  // namespace netcfg

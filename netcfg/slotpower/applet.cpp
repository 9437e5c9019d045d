// SlotPower.cpl: switches the power of the CompactFlash slot, which also holds the wireless card.
#include "platform/shell/applet.h"

#include "directdsv.h"
#include "platform/base/text.h"
#include "platform/kernel/debug.h"
#include "platform/ui/ui.h"
#include "system/smu/kernel_region.h"

namespace {

constexpr int32_t kSlot = 0;
constexpr uint32_t kBoardRegisters = 0xAA500000;
constexpr uint32_t kBoardRegistersSize = 1024;
constexpr os::Register32 kSlotStatus{0x88};
constexpr uint32_t kNoCard = 1 << 0;

constexpr int32_t kAppletData = 101;
constexpr std::u16string_view kName = u"CF/WLAN  電源設定";
constexpr size_t kIdentifierCapacity = 32;

constexpr ui::Icon kCardIcon{R"(
    ................
    .KKKKKKKKKKKKKK.
    .KYKYKYKYKYKYKK.
    .KLLLLLLLLLLLLK.
    .KLWWWWWWOOWWLK.
    .KLWWWWWOOWWWLK.
    .KLWWWWOOWWWWLK.
    .KLWWWOOOOOWWLK.
    .KLWWWWWOOWWWLK.
    .KLWWWWOOWWWWLK.
    .KLWWWOOWWWWWLK.
    .KLWWWOWWWWWWLK.
    .KLLLLLLLLLLLLK.
    .KDDDDDDDDDDDDK.
    .KKKKKKKKKKKKKK.
    ................)"};

enum : int {
  kPowerId = 1001,
  kSecondPowerId = 1002,
  kDetectionId = 1006,
  kSecondDetectionId = 1007,
  kPowerCaptionId = 1008,
  kDetectionCaptionId = 1009,
  kCloseCommand = 1000,
};

// The second row is for a board with a slot of its own for the wireless card.
constexpr ui::Control kControls[] = {
    {ui::kLabel, kPowerCaptionId, u"電源供給", {12, 14, 150, 30}},
    {ui::kLabel, kDetectionCaptionId, u"検知状態", {164, 14, 230, 30}},
    {ui::kCheckBox, kPowerId, u"CF/WLAN 電源オン", {12, 38, 156, 56}},
    {ui::kLabel, kDetectionId, u"", {164, 38, 230, 56}},
    {ui::kCheckBox, kSecondPowerId, u"W-LAN 電源オン", {12, 62, 156, 80}, ui::kHidden},
    {ui::kLabel, kSecondDetectionId, u"", {164, 62, 230, 80}, ui::kHidden},
};
constexpr ui::Form kPageForm{.title = u"設定", .controls = kControls};
constexpr ui::Form kSheetForm{.class_name = u"SLOTPOWER", .title = kName, .style = ui::kOkButton, .icon = kCardIcon};

bool CardDetected() {
  const smu::KernelRegion registers = smu::MapKernelRegion(kBoardRegistersSize, u"BOARD", kBoardRegisters);
  return registers.mapped() && !(registers.Read(kSlotStatus) & kNoCard);
}

class PowerPage : public ui::Page {
 public:
  PowerPage() : Page(kPageForm) {}

 private:
  void OnInit() override {
    const bool powered = DSVCardDetectGet(kSlot) != 0;
    os::DebugWrite(powered ? "[SLPCTL] DSVCardDetectGet() Enable!!\r\n" : "[SLPCTL] DSVCardDetectGet() Disable!!\r\n");
    Item<ui::Button>(kPowerId).SetChecked(powered);
    Item(kDetectionId).SetText(!powered ? u"空き" : CardDetected() ? u"検知" : u"非検知");
  }

  void OnEnter() override { os::DebugWrite("WM_NOTIFY\r\n"); }

  bool OnApply() override {
    os::DebugWrite("WM_NOTIFY\r\n");
    Hide();
    if (Item<ui::Button>(kPowerId).IsChecked()) {
      os::DebugWrite("[SLPCTL] DSVCardDetectEnable()!!\r\n");
      DSVCardDetectEnable(kSlot);
    } else {
      os::DebugWrite("[SLPCTL] DSVCardDetectDisable()!!\r\n");
      DSVCardDetectDisable(kSlot);
    }
    return true;
  }

  void OnCommand(int id) override {
    os::DebugWrite("WM_COMMNAD\r\n");
    if (id == kCloseCommand) PostCommand(ui::kCancel);
  }
};

// The host passes a second double click in while the sheet's loop runs.
const ui::PropertySheet* open_sheet = nullptr;

int32_t ShowSheet() {
  if (open_sheet) {
    open_sheet->BringToFront();
    return 0;
  }
  PowerPage page;
  ui::PropertySheet sheet(kSheetForm, {&page});
  open_sheet = &sheet;
  sheet.Run();
  open_sheet = nullptr;
  return 1;
}

void Describe(shell::AppletInfo& info) {
  info = {.data = kAppletData, .icon = kCardIcon};
  os::StoreText(info.name, kName);
  os::StoreText(info.description, u"CF/WLAN 電源設定");
}

}  // namespace

int32_t CPlApplet(uint32_t /*window*/, uint32_t message, intptr_t /*first*/, intptr_t second) {
  switch (message) {
    case shell::kInquire:
      if (second) Describe(*reinterpret_cast<shell::AppletInfo*>(second));
      return 0;
    case shell::kIdentifierName:
      if (second) os::StoreText({reinterpret_cast<char16_t*>(second), kIdentifierCapacity}, u"SlotSupply");
      return 1;
    case shell::kDoubleClick: return ShowSheet();
    default: return 1;
  }
}

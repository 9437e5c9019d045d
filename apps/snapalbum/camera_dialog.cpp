// The settings of the camera program. The digital flash and the size limit what else can be chosen.
#include <array>

#include "apps/snapalbum/dialogs.h"
#include "apps/snapalbum/value_combo.h"
#include "outside/formkit/formkit.h"

namespace album {
namespace {

enum Id : int {
  kApertureId = 1006,
  kSizeId = 1007,
  kQualityId = 1008,
  kZoomId = 1009,
  kWhiteBalanceId = 1010,
  kFormatId = 1011,
  kFlickerlessId = 1013,
  kFlashId = 1164,
  kCountId = 1165,
  kShutterId = 1166,
};

constexpr uint32_t kFlashOn = 1;
constexpr uint32_t kMechanicalShutter = 1;
constexpr Option kVga{u"VGA", 40};
constexpr Option kFourNinthsVga{u"4/9VGA", 30};
constexpr Option kQuarterVga{u"1/4VGA", 20};
constexpr Option kNinthVga{u"1/9VGA", 10};
constexpr Option kJpeg{u"JPG", 1};

constexpr Option kApertures[] = {{u"F3.5", 0}, {u"F7.0", 1}};
constexpr Option kSizes[] = {{u"1M", 70}, {u"XGA", 60}, {u"SVGA", 50}, kVga, kFourNinthsVga, kQuarterVga, kNinthVga};
constexpr Option kSizesWithFlash[] = {kVga, kQuarterVga};
constexpr Option kQualities[] = {{u"Fine", 85}, {u"Normal", 75}, {u"Economy", 50}};
constexpr Option kZooms[] = {{u"1.0", 1}, {u"1.5", 2}, {u"2.0", 3}, {u"3.0", 4}};
constexpr Option kWhiteBalances[] = {{u"ｵｰﾄ", 0}, {u"屋外", 1}, {u"蛍光灯下", 2}, {u"電球下", 3}};
constexpr Option kFormats[] = {{u"BMP", 0}, kJpeg};
constexpr Option kMainsFrequencies[] = {{u"50Hz ﾓｰﾄﾞ", 1}, {u"60Hz ﾓｰﾄﾞ", 2}};
constexpr Option kFlashModes[] = {{u"使用する", kFlashOn}, {u"使用しない", 0}};
constexpr Option kCounts[] = {{u"1 枚", 1}, {u"2 枚", 2}, {u"4 枚", 4}, {u"8 枚", 8}};
constexpr Option kShutters[] = {{u"電子ｼｬｯﾀｰ", 0}, {u"ﾒｶｼｬｯﾀｰ", kMechanicalShutter}};

Options SizesFor(bool flash, uint32_t shutter) {
  if (!flash) return kSizes;
  return shutter == kMechanicalShutter ? kSizesWithFlash : Options(&kQuarterVga, 1);
}

Options ZoomsFor(uint32_t size) {
  if (size == kFourNinthsVga.value || size == kQuarterVga.value || size == kNinthVga.value) return kZooms;
  return Options(kZooms).first(size == kVga.value ? 2 : 1);
}

Options FormatsFor(bool flash) { return flash ? Options(&kJpeg, 1) : kFormats; }

struct Row {
  Id id;
  std::u16string_view label;
};

constexpr Row kRows[] = {
    {kApertureId, u"絞り："},          {kSizeId, u"撮影ｻｲｽﾞ："},          {kQualityId, u"撮影画質："},
    {kZoomId, u"ﾃﾞｼﾞﾀﾙｽﾞｰﾑ："},        {kWhiteBalanceId, u"ﾎﾜｲﾄﾊﾞﾗﾝｽ："}, {kFormatId, u"ﾌｧｲﾙ形式："},
    {kFlickerlessId, u"ﾌﾘｯｶﾚｽﾓｰﾄﾞ："}, {kFlashId, u"ﾃﾞｼﾞﾀﾙﾌﾗｯｼｭ："},      {kCountId, u"撮影枚数："},
    {kShutterId, u"ｼｬｯﾀｰ："},
};

// Upright, each label stands beside its box; on the turned screen it stands above it, in two columns.
constexpr auto kControls = [] {
  constexpr int kRowsInColumn = std::size(kRows) / 2;
  std::array<ui::Control, 2 * std::size(kRows)> controls{};
  for (int row = 0; row < std::ssize(kRows); ++row) {
    const int top = 9 + 26 * row;
    const ui::Point cell{10 + 156 * (row / kRowsInColumn), 3 + 37 * (row % kRowsInColumn)};
    controls[2 * row] = {
        ui::kLabel, ui::kNoId, kRows[row].label, ui::At(10, top, 94, 20), ui::kPlain, ui::At(cell.x, cell.y, 144, 15)};
    controls[2 * row + 1] = {
        ui::kComboBox, kRows[row].id, {}, ui::At(106, top, 124, 20), ui::kPlain, ui::At(cell.x, cell.y + 15, 144, 20)};
  }
  return controls;
}();

class CameraDialog final : public OptionDialog {
 public:
  CameraDialog() : OptionDialog({.title = u"ｶﾒﾗ設定", .style = ui::kOkButton, .controls = kControls}) {}

 private:
  void OnInit() override {
    const CameraSettings stored = CameraSettings::Load();
    aperture_.Offer(kApertures, stored.aperture);
    quality_.Offer(kQualities, stored.quality);
    white_balance_.Offer(kWhiteBalances, stored.white_balance);
    flickerless_.Offer(kMainsFrequencies, stored.flickerless);
    flash_.Offer(kFlashModes, stored.digital_flash);
    count_.Offer(kCounts, stored.continuous_count);
    shutter_.Offer(kShutters, stored.shutter);
    OfferSizesAndFormats(stored.size, stored.save_type);
    zoom_.Offer(ZoomsFor(stored.size), stored.zoom);
  }

  void OnNotice(const ui::Notice& notice) override {
    if (notice.type != ui::Notice::kChanged) return;
    const bool limits_size = notice.id == kFlashId || (notice.id == kShutterId && FlashIsOn());
    if (limits_size) OfferSizesAndFormats(size_.Value(), format_.Value());
    if (limits_size || notice.id == kSizeId) zoom_.Offer(ZoomsFor(size_.Value()), zoom_.Value());
  }

  void OnOk() override {
    CameraSettings{.aperture = aperture_.Value(),
                   .size = size_.Value(),
                   .quality = quality_.Value(),
                   .zoom = zoom_.Value(),
                   .white_balance = white_balance_.Value(),
                   .save_type = format_.Value(),
                   .flickerless = flickerless_.Value(),
                   .digital_flash = flash_.Value(),
                   .continuous_count = count_.Value(),
                   .shutter = shutter_.Value()}
        .Save();
    End(ui::kOk);
  }

  bool FlashIsOn() const { return flash_.Value() == kFlashOn; }

  void OfferSizesAndFormats(uint32_t size, uint32_t format) {
    size_.Offer(SizesFor(FlashIsOn(), shutter_.Value()), size);
    format_.Offer(FormatsFor(FlashIsOn()), format);
  }

  ValueCombo aperture_{*this, kApertureId};
  ValueCombo size_{*this, kSizeId};
  ValueCombo quality_{*this, kQualityId};
  ValueCombo zoom_{*this, kZoomId};
  ValueCombo white_balance_{*this, kWhiteBalanceId};
  ValueCombo format_{*this, kFormatId};
  ValueCombo flickerless_{*this, kFlickerlessId};
  ValueCombo flash_{*this, kFlashId};
  ValueCombo count_{*this, kCountId};
  ValueCombo shutter_{*this, kShutterId};
};

}  // namespace

void EditCameraOptions(ui::Handle owner) { CameraDialog().Run(owner); }

}  // namespace album

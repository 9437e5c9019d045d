// SnapDemo.exe: shows the 2D reader at work.
#include "camera/readerkit/reader_kit.h"
#include "camera/readerkit/trigger.h"
#include "camera/snapdemo/symbology_names.h"
#include "outside/formkit/formkit.h"
#include "photohal.h"
#include "platform/base/text.h"
#include "platform/kernel/process.h"
#include "snaphal.h"

namespace reader {
namespace {

constexpr std::u16string_view kTitle = u"SnapDemo";
constexpr std::u16string_view kClassName = u"SnapDemoWindow";
// Run looks for a running instance under this name, while the form is created under kClassName,
// which lacks the WCE_ prefix.
constexpr std::u16string_view kRegisteredClassName = u"WCE_SnapDemoWindow";
constexpr std::u16string_view kNoConnection = u"イメージャの接続に失敗しました。";

constexpr uint32_t kReadTimeoutMs = 10'000;
// Counted in char16_t units. It must stay above the length limits set on connecting: the largest,
// 3500, leaves 600 to spare.
constexpr size_t kTextCapacity = 4100;
constexpr int32_t kLongestPdf417 = 2750;
constexpr int32_t kLongestDataMatrix = 1500;
constexpr int32_t kLongestQrCode = 3500;

constexpr ui::Key kLightOnKey{'1'};
constexpr ui::Key kLightOffKey{'2'};
constexpr ui::Color kBarColor = ui::Rgb(0, 100, 150);

enum Id {
  kTextId = 2001,
  kSymbologyId = 2002,
  kLengthId = 2003,
  kHeadingId = 2005,
  kHintId = 2006,
  kExitId = 2017,
  kTopBarId = 2023,
  kBottomBarId = 2024,
  kPreviewId = 2026,
};

// Each entry ends with its landscape rectangle, empty for the bottom bar and the hint. The preview
// measures 215 by 162 in both layouts (230 - 15 by 188 - 26, and 220 - 5 by 186 - 24), so turning
// the screen moves it without resizing it.
constexpr ui::Control kControls[] = {
    {ui::kLabel, kTopBarId, u"", {0, 0, 240, 24}, ui::kPlain, {0, 0, 320, 22}},
    {ui::kLabel, kHeadingId, u"イメージャデモ Ver1.01", {4, 4, 240, 24}, ui::kMultiLine, {4, 2, 320, 22}},
    {ui::kLabel, kBottomBarId, u"", {0, 270, 240, 318}, ui::kPlain, {}},
    {ui::kLabel, kHintId, u"[トリガ]:読み取り", {4, 274, 240, 318}, ui::kMultiLine, {}},
    {ui::kLabel, kPreviewId, u"", {15, 26, 230, 188}, ui::kBorder, {5, 24, 220, 186}},
    {ui::kEdit, kTextId, u"", {15, 192, 230, 242}, ui::kMultiLine, {5, 191, 180, 211}},
    {ui::kEdit, kSymbologyId, u"", {15, 246, 115, 266}, ui::kReadOnly, {185, 191, 275, 211}},
    {ui::kEdit, kLengthId, u"", {119, 246, 159, 266}, ui::kReadOnly, {280, 191, 315, 211}},
    {ui::kButton, kExitId, u"終了", {163, 246, 230, 266}, ui::kPlain, {225, 162, 315, 186}},
};
constexpr ui::Form kForm{.class_name = kClassName, .title = kTitle, .controls = kControls, .icon = kSymbolIcon};

class DemoWindow : public FormKit {
 public:
  // Undoes OnCreate in reverse, with the light put out while the camera driver is still open. It
  // also runs when OnCreate gave up halfway, because Run holds the window as a local.
  ~DemoWindow() override {
    IMGStopPreview();
    CAMIlluminationOn(0);
    IMGDisconnect();
    CAMClose();
  }

 private:
  bool OnCreate() override {
    for (const auto orientation : {ui::Orientation::kPortrait, ui::Orientation::kLandscape}) {
      SetBaseFont({.height = 12}, orientation);
    }
    // The imager is connected only after the camera has opened, and the length limits below are
    // set only after both succeeded.
    if (CAMOpen() != CAM_OK || IMGConnect() != IMG_OK) return Complain(kNoConnection);
    IMGSetPDF417(1, 1, kLongestPdf417);
    IMGSetDataMatrix(1, 1, kLongestDataMatrix);
    IMGSetQR(1, 1, kLongestQrCode);
    if (!Trigger::Register(*this)) return Complain(kTriggerInUse);

    for (const Id id : {kTopBarId, kHeadingId, kBottomBarId, kHintId}) Item(id).SetColors(ui::kWhite, kBarColor);
    for (const Id id : {kSymbologyId, kLengthId}) Item(id).SetColors(ui::kNoColor, ui::kWhite);
    StartPreview();
    return true;
  }

  void OnDestroy() override {
    FormKit::OnDestroy();
    ui::PostQuit();
  }

  void OnCommand(int id) override {
    if (id == kExitId) PostClose();
  }

  // Read leaves the light off whatever its result, so the preview is started again after failed
  // reads too.
  void OnHotKey(int id, bool down) override {
    if (!trigger_.Pulled(id, down)) return;
    Read();
    StartPreview();
  }

  // Press and release of both keys are claimed, so the digits don't end up in the text field when
  // it has the focus. Only the press switches the light.
  bool OnKey(const ui::KeyEvent& event) override {
    if (event.key != kLightOnKey && event.key != kLightOffKey) return false;
    if (event.down) {
      // Set keeps the choice, which StartPreview consults after the next read; the call after it
      // changes the light at once.
      kIllumination.Set(event.key == kLightOnKey, *this);
      CAMIlluminationOn(event.key == kLightOnKey);
    }
    return true;
  }

  void StartPreview() const {
    if (kIllumination.IsOn()) CAMIlluminationOn(1);
    if (IMGStartPreview(Item(kPreviewId).Value(), 0, 0, PreviewSizeCode(), /*markers=*/1) != IMG_OK) {
      Complain(kNoConnection);
    }
  }

  // Blocks the window's thread until the decode call returns, at the latest after its time limit;
  // Trigger::WhileHeld is passed so that the trigger has a say in waiting on. After a failed read
  // the fields keep the previous result.
  void Read() const {
    IMGSetDecodePreview(1, Item(kPreviewId).Value(), 0, 0, PreviewSizeCode());
    char16_t text[kTextCapacity];
    char16_t code_id = 0;
    char16_t symbology = 0;
    char16_t modifier = 0;
    uint32_t length = 0;
    const int32_t result =
        IMGWaitForDecode(kReadTimeoutMs, text, &code_id, &symbology, &modifier, &length, Trigger::WhileHeld);
    CAMIlluminationOn(0);
    if (result != IMG_OK) return;
    Item(kTextId).SetText(text);
    Item(kLengthId).SetText(os::DecimalText(length));
    Item(kSymbologyId).SetText(SymbologyName(code_id));
  }

  // Returns false in every case, so that OnCreate can report and fail in one statement.
  bool Complain(std::u16string_view text) const {
    Warn(text, kTitle, *this);
    return false;
  }

  Trigger trigger_;
};

void Run() {
  if (const ui::Handle running = ui::FindWindow(kRegisteredClassName, kTitle)) {
    running.BringToFront();
    return;
  }
  if (!CheckImagerFitted(kTitle)) return;
  // The camera is released when this local goes out of scope: after the message loop ends, or
  // straight away if the frame could not be created.
  DemoWindow window;
  if (window.CreateFrame(kForm)) ui::RunMessageLoop();
}

}  // namespace
}  // namespace reader

uint32_t ProgramMain(std::u16string_view /*command_line*/) {
  reader::Run();
  return 0;
}

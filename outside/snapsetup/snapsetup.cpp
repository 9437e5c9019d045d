// SnapSetup.exe: chooses the symbologies in "SnapSetup.ini". The file's other values are edited as text.
#include "outside/snapsetup/handover.h"
#include "photohal.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/kernel/event.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/process.h"
#include "platform/ui/ui.h"
#include "snaphal.h"

namespace {

constexpr std::u16string_view kTitle = u"SnapSetup";
constexpr char16_t kFile[] = u"\\FlashDisk\\System Settings\\SnapSetup.ini";
// The draft lies beside the real file and replaces it only when complete, so a failed save leaves
// the old settings whole.
constexpr char16_t kDraft[] = u"\\FlashDisk\\System Settings\\SnapSetup.new";

// Ties a check box to the functions behind it. The types come from the QR pair, so another
// symbology fits only if its functions have the same signatures.
struct Symbology {
  int id;
  decltype(IMGGetQR)* get;
  decltype(IMGSetQR)* set;
};

constexpr Symbology kSymbologies[] = {
    {1001, IMGGetQR, IMGSetQR},
    {1002, IMGGetDataMatrix, IMGSetDataMatrix},
    {1003, IMGGetPDF417, IMGSetPDF417},
};

constexpr ui::Control kControls[] = {
    {ui::kGroupBox, ui::kNoId, u"読み取るコード", {8, 6, 172, 88}},
    {ui::kCheckBox, kSymbologies[0].id, u"QR Code", {18, 22, 162, 42}},
    {ui::kCheckBox, kSymbologies[1].id, u"DataMatrix", {18, 42, 162, 62}},
    {ui::kCheckBox, kSymbologies[2].id, u"PDF417", {18, 62, 162, 82}},
};
constexpr ui::Form kForm{.title = kTitle, .style = ui::kOkButton, .size = {180, 96}, .controls = kControls};

// The sections that the imager library does not write.
std::string ReaderSections() {
  const os::Buffer file = os::ReadFile(kFile).value_or({});
  std::string kept;
  // Lines before the first section header are dropped.
  bool keeping = false;
  for (const std::string_view line : os::Split(os::AsText(file), '\n')) {
    const std::string_view text = os::Trim(line);
    // Only a header changes the state; other lines follow the last one. The match is exact, so
    // "[system]" would not be kept.
    if (text.starts_with('[')) keeping = text == "[SnapReader]" || text == "[Read2D]" || text == "[System]";
    if (keeping && !text.empty()) kept.append(text).append("\r\n");
  }
  return kept;
}

bool Save() {
  const os::ScopeExit tidy([] { os::DeleteFile(kDraft).Ignore(); });
  // The library writes the draft first, then the reader's sections are appended from the old file,
  // which must still be in place at that point.
  return IMGSaveConfigFile(kDraft) == IMG_OK && os::AppendToFile(kDraft, os::TextBytes(ReaderSections())) &&
         os::MoveFileOver(kDraft, kFile);
}

void Warn(std::u16string_view text) { ui::MessageBox(text, kTitle, {.icon = ui::StockIcon::kWarning}); }

class SetupDialog : public ui::Dialog {
 public:
  SetupDialog() : Dialog(kForm) {}

 private:
  struct Present {
    int32_t enable = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
  };

  static std::optional<Present> Get(const Symbology& symbology) {
    Present present;
    if (symbology.get(&present.enable, &present.minimum, &present.maximum) != IMG_OK) return std::nullopt;
    return present;
  }

  void OnInit() override {
    for (const Symbology& symbology : kSymbologies) {
      const auto present = Get(symbology);
      // A symbology whose settings cannot be read shows as a disabled, unchecked box, and OnOk
      // skips it.
      Item(symbology.id).Enable(present.has_value());
      Item<ui::Button>(symbology.id).SetChecked(present && present->enable == 1);
    }
  }

  void OnOk() override {
    for (const Symbology& symbology : kSymbologies) {
      if (const auto present = Get(symbology)) {
        // The lengths are read afresh and written back unchanged; only the enable value comes from
        // the box.
        symbology.set(Item<ui::Button>(symbology.id).IsChecked(), present->minimum, present->maximum);
      }
    }
    // The dialog stays open after a failed save, so the user can try again.
    if (!Save()) return Warn(u"設定を保存できません。");
    End(ui::kOk);
  }
};

}  // namespace

uint32_t ProgramMain(std::u16string_view /*command_line*/) {
  if (const ui::Handle first = ui::FindWindow({}, kTitle)) {
    first.BringToFront();
    return 0;
  }
  const auto running = os::Mutex::Create(snapsetup::kRunningMutex);
  const auto wanted = os::Event::Create(snapsetup::kWantedEvent, os::ResetMode::kAutomatic);
  const auto camera = os::Mutex::Create(snapsetup::kCameraMutex);
  // The running mutex must be held before the event is set, or SnapReader could find it free and
  // take the camera back at once.
  if (!running || !wanted || !camera || !running->Take()) return 1;
  wanted->Set();
  if (!camera->Take()) return 1;

  // Set up before the camera is opened, so that a failed connection is undone too. The running
  // mutex goes last: once it is free SnapReader wants the camera, which must be closed and
  // released by then.
  const os::ScopeExit give_back([&] {
    IMGDisconnect();
    CAMClose();
    camera->Release().Ignore();
    running->Release().Ignore();
  });
  if (CAMOpen() != CAM_OK || IMGConnect() != IMG_OK) {
    Warn(u"スキャナとの接続に失敗しました。");
    return 1;
  }
  IMGLoadConfigFile(kFile);
  SetupDialog().Run();
  return 0;
}

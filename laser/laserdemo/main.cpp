// A sample reader program: one window that shows each read with its symbology, its length and its result word.
#include <fmt/core.h>

#include <bit>

#include "laser/common/icon.h"
#include "outside/formkit/formkit.h"
#include "platform/base/text.h"
#include "platform/kernel/event.h"
#include "platform/kernel/process.h"
#include "platform/kernel/thread.h"
#include "scanhal.h"

namespace {

constexpr std::u16string_view kClassName = u"WCE_LaserDemo";
constexpr std::u16string_view kTitle = u"レーザースキャナデモ";

// Only the edit boxes need ids, since the program writes to them; the labels never change.
enum : int { kDataId = 1001, kSymbologyId = 1003, kLengthId = 1004, kResultId = 1005 };

constexpr ui::Control kControls[] = {
    {ui::kEdit, kDataId, u"", {20, 20, 220, 90}, ui::kMultiLine},
    {ui::kLabel, ui::kNoId, u"ﾊﾞｰｺｰﾄﾞ種類", ui::At(20, 100, 95, 20)},
    {ui::kEdit, kSymbologyId, u"", {120, 100, 220, 120}},
    {ui::kLabel, ui::kNoId, u"読取ﾃﾞｰﾀﾚﾝｸﾞｽ", ui::At(20, 130, 95, 20)},
    {ui::kEdit, kLengthId, u"", {120, 130, 220, 150}},
    {ui::kLabel, ui::kNoId, u"終了情報", ui::At(20, 160, 95, 20)},
    {ui::kEdit, kResultId, u"", {120, 160, 220, 180}},
};
constexpr ui::Form kForm{
    .class_name = u"LaserDemo", .title = kTitle, .style = ui::kCaption, .controls = kControls, .icon = laser::kIcon};

// By the bit of the read's code.
constexpr std::array<std::u16string_view, 17> kSymbologyNames{
    u"OBR_CD39    ", u"OBR_NW_7    ", u"OBR_WPCA    ", u"OBR_WPC     ", u"OBR_UPEA    ", u"OBR_UPE     ",
    u"OBR_IDF     ", u"OBR_ITF     ", u"OBR_CD93    ", u"OBR_CD128   ", u"OBR_MSI     ", u"OBR_IATA    ",
    u"OBR_RSS14   ", u"OBR_RSSLTD  ", u"OBR_RSSEXP  ", u"OBR_RSS14S  ", u"OBR_RSSEXPS ",
};

constexpr auto kPollInterval = 50ms;
// Far longer than one poll interval, so a thread that is merely waiting ends well within it.
constexpr auto kLongestStop = 3s;
// Appears in the result box as "270f", because ShowResult prints hexadecimal.
constexpr int32_t kNoThreadResult = 9999;

// Code 8 has only bit 3 set and gives the fourth name. Zero, several bits at once or a bit beyond
// the table give blanks, which also wipe the name of the previous read.
std::u16string_view SymbologyName(uint32_t code) {
  const auto bit = static_cast<size_t>(std::countr_zero(code));
  return std::has_single_bit(code) && bit < kSymbologyNames.size() ? kSymbologyNames[bit] : u"            ";
}

std::u16string_view OpenFailureText(int32_t result) {
  switch (result) {
    case OBR_TRIGGER_IN_USE:
      return u"トリガキーが使用されています。\nトリガキーを使用しているプログラムを終了してください。";
    case OBR_CAMERA_IN_USE: return u"スキャナの接続に失敗しました。\nカメラアプリケーションを終了させて下さい。";
    default: return u"スキャナの接続に失敗しました。";
  }
}

// The options are set after the file is loaded, so that they prevail over what it holds, and
// before the reader is opened. Only the result of OBROpen decides success; those of the other
// calls are dropped.
int32_t OpenReader(ui::Handle window) {
  OBRLoadConfigFile();
  OBRSetDefaultSymbology();
  OBRSetScanningKey(OBR_KEY_LEFT_TRIGGER | OBR_KEY_RIGHT_TRIGGER | OBR_KEY_GRIP | OBR_KEY_CENTRE_TRIGGER);
  OBRSetScanningCode(OBR_ALL_CODES);
  OBRSetBuffType(OBR_TO_BUFFER);
  return OBROpen(window.Value(), 0);
}

// Reads on a thread of its own, so that the message loop stays free. The thread uses the window's
// controls and its stop event, so it has to end before the window goes.
class DemoWindow : public FormKit {
 private:
  bool OnCreate() override {
    Move(ui::At({0, 0}, ui::kPortraitScreen));
    SetBaseFont({.height = 12}, ui::Orientation::kPortrait);
    SetBaseFont({.height = 12}, ui::Orientation::kLandscape);
    if (const int32_t result = OpenReader(*this); result != 0) {
      ui::MessageBox(OpenFailureText(result), kTitle,
                     {.icon = ui::StockIcon::kWarning, .topmost = true, .owner = *this});
      return false;
    }
    if (auto thread = os::Thread::Start("reading", [this] { ShowReads(); })) {
      reading_ = *std::move(thread);
    } else {
      // The window stays open without reads, and the number tells the user why nothing arrives.
      ShowResult(kNoThreadResult);
    }
    Item(kDataId).SetFocus();
    return true;
  }

  void OnClose() override {
    // The order matters: the thread is told to stop and waited for first, so that it is not inside
    // OBRGets when the reader closes, nor writing to controls when the window is destroyed.
    stop_.Set();
    reading_.Join(kLongestStop);
    OBRClose();
    Destroy();
  }

  void OnDestroy() override {
    FormKit::OnDestroy();
    ui::PostQuit();
  }

  void ShowReads() const {
    // The wait is both the pause between polls and the stop signal: a timeout means another read,
    // while a set event ends the loop at once.
    while (stop_.Wait(kPollInterval).timed_out()) {
      // Cleared on each turn, so that a short read is not followed by the rest of a longer one.
      std::array<char, OBR_DATA_SIZE> data{};
      int32_t code = OBR_NONE;
      int32_t length = 0;
      const int32_t result = OBRGets(reinterpret_cast<uint8_t*>(data.data()), &code, &length);
      if (code != OBR_NONE) {
        Item(kDataId).SetText(os::FromMultibyte(os::FieldText(data)));
        Item(kSymbologyId).SetText(SymbologyName(code));
        Item(kLengthId).SetText(os::DecimalText(length));
      }
      // With neither a read nor an error the boxes stay untouched, so the last read remains
      // visible between polls.
      if (code != OBR_NONE || result != 0) ShowResult(result);
    }
  }

  // Takes the result as unsigned, so a negative one shows its bit pattern: -1 becomes "ffffffff".
  void ShowResult(uint32_t result) const { Item(kResultId).SetText(os::ToWide(fmt::format("{:x}", result))); }

  os::Event stop_;
  os::Thread reading_;
};

}  // namespace

uint32_t ProgramMain(std::u16string_view /*command_line*/) {
  // A second start only brings the running window forward, so two copies do not compete for the
  // reader.
  if (const ui::Handle running = ui::FindWindow(kClassName, kTitle)) {
    running.BringToFront();
    return 0;
  }
  DemoWindow window;
  return window.CreateFrame(kForm) ? ui::RunMessageLoop() : 0;
}

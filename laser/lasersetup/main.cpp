// The laser reader's settings program.
#include "laser/common/icon.h"
#include "laser/lasersetup/setup_page.h"
#include "platform/kernel/event.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/process.h"

namespace lasersetup {
namespace {

constexpr std::array kPageMakers{MakeReadCodesPage,    MakeCodeOptionsPage, MakeActionPage, MakeSecondActionPage,
                                 MakeNotificationPage, MakeKeysPage,        MakeOthersPage, MakeVersionPage};

void AwaitReaderPrograms() {
  const auto reading = os::Mutex::Open(u"OBRRead_Mutex");
  if (reading && reading->Take()) reading->Release().Ignore();
}

void RunSheet() {
  Settings settings = Settings::Load();
  std::vector<PagePointer> owned;
  std::vector<ui::Page*> pages;
  owned.reserve(std::size(kPageMakers));
  pages.reserve(std::size(kPageMakers));
  for (const auto make : kPageMakers) pages.push_back(owned.emplace_back(make(settings)).get());
  ui::PropertySheet({.title = kTitle, .style = ui::kOkButton, .icon = laser::kIcon}, pages).Run();
}

}  // namespace
}  // namespace lasersetup

uint32_t ProgramMain(std::u16string_view /*command_line*/) {
  const auto instance = os::Mutex::Create(u"LASERSETUPInstance");
  if (instance && instance->already_existed()) {
    ui::FindWindow({}, lasersetup::kTitle).BringToFront();
    return 0;
  }

  // Reader programs give the scanner up at the event, and take it again when they can have this mutex.
  const auto running = os::Mutex::Create(u"LaserSetup_Mutex", true);
  if (!running) return 0;
  const auto give_up = os::Event::Create(u"LaserSetup_Event", os::ResetMode::kAutomatic);
  if (give_up) give_up->Set();
  lasersetup::AwaitReaderPrograms();

  lasersetup::RunSheet();
  running->Release().Ignore();
  return 0;
}

// The screen: the process that owns every window. With --headless it needs no display.
#include <QApplication>
#include <cstdlib>

#include "platform/kernel/debug.h"
#include "platform/kernel/thread.h"
#include "platform/posix/unit.h"
#include "platform/power/power.h"
#include "platform/screen/server.h"
#include "platform/screen/terminal_window.h"

namespace screen {
namespace {

// Without a desktop nothing needs Qt's loop, so the screen waits where the unit's clock sees it.
void ServeHeadless(Server& server) {
  posix::ReportReady();
  while (os::Wait(posix::Readable(server.descriptor()))) server.Serve();
}

void ServeOnDesktop(Server& server) {
  TerminalWindow window(server);
  window.show();
  posix::ReportReady();
  posix::ExemptThreadFromClock();
  QApplication::exec();
}

int Main(int argc, char** argv) {
  const bool headless = argc > 1 && std::string_view(argv[1]) == "--headless";
  if (headless) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A desktop's settings would load its plug-ins and scale the pictures.
    for (const char* name : {"QT_QPA_PLATFORMTHEME", "QT_IM_MODULE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
      qunsetenv(name);
  }
  qputenv("QT_NO_GLIB", "1");
  // Qt complains of things that mean nothing here, such as a missing runtime folder.
  if (headless) qputenv("QT_LOGGING_RULES", "default.warning=false");
  QApplication::setDesktopSettingsAware(false);
  int no_arguments = 1;
  const QApplication application(no_arguments, argv);
  InstallLook();

  auto listener = posix::Listener::Listen(posix::UnitFolder(), protocol::kService);
  if (!listener) {
    os::DebugPrint("screen: cannot listen: {}\r\n", os::Describe(listener.error()));
    return EXIT_FAILURE;
  }

  // The power manager may be slow to answer, and the screen waits for nobody.
  const os::Event user_active;
  const auto reporter = os::Thread::Start("activity", [&] {
    while (user_active.Wait()) os::ResetIdleTimer();
  });

  Server server(*std::move(listener), user_active);
  headless ? ServeHeadless(server) : ServeOnDesktop(server);
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace screen

int main(int argc, char** argv) { return screen::Main(argc, argv); }

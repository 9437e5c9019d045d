// What programs ask of the shell: its folders, shortcuts, starting files, and icons in the tray.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/path.h"
#include "platform/kernel/process.h"
#include "platform/ui/handle.h"

namespace shell {

// Named in the system's language. The shell makes them at boot.
enum class Folder : uint8_t {
  kPrograms = 2,   // "\Windows\プログラム" or "\Windows\Programs": its shortcuts head the start menu
  kDocuments = 5,  // "\My Documents"
  kStartUp = 7,  // "\Windows\スタートアップ" or "\Windows\StartUp": its shortcuts and programs are started at boot
};

// Creates the folder if it is missing.
os::Result<std::u16string> SpecialFolder(Folder folder);

// A shortcut is a file "*.lnk" in code page 932: the target's length in characters, "#", and the target. That is a
// path, in double quotes if it has blanks, and optionally a blank and arguments: 24#"\Windows\Signal.exe" /a
struct Shortcut {
  std::u16string path;
  std::u16string arguments;
};

// Creates or replaces the file in one step.
os::Status CreateShortcut(os::Path file, std::u16string_view target);
// kInvalidData: the file is no shortcut.
os::Result<Shortcut> ReadShortcut(os::Path file);

// Starts a program, the target of a shortcut (with the shortcut's arguments first), or an applet in the applet host.
// The errors are those of os::Process::Start and ReadShortcut.
os::Result<os::Process> Execute(os::Path file, std::u16string_view arguments = {});

inline constexpr os::Path kAppletHost = u"\\Windows\\control.exe";

// The icon for a file of that name.
ui::Icon FileIcon(os::Path file);

// A tap on a tray icon posts its message to its window twice, with the id as wparam and these as lparam.
inline constexpr uint32_t kTrayPressed = 513;
inline constexpr uint32_t kTrayReleased = 514;

struct TrayIcon {
  ui::Handle window;
  uint32_t id = 0;
  ui::Icon icon;
  std::u16string_view tip;
  uint32_t message = 0;
};

// Adds the icon, or changes the one that has this window and id. It goes when the window does.
bool SetTrayIcon(const TrayIcon& icon);
bool RemoveTrayIcon(ui::Handle window, uint32_t id);

// The class of the task bar's window. While that is hidden, the work area is the whole screen.
inline constexpr std::u16string_view kTaskBarClass = u"HHTaskBar";

}  // namespace shell

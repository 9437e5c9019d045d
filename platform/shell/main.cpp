// The shell: the task bar, its start menu, and the StartUp folder at boot.
#include <algorithm>

#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/kernel/debug.h"
#include "platform/kernel/system.h"
#include "platform/posix/unit.h"
#include "platform/shell/loaded_applet.h"
#include "platform/shell/shell.h"
#include "platform/ui/ui.h"

namespace shell {
namespace {

constexpr os::Path kSystemFolder = u"\\Windows";

struct Texts {
  std::u16string_view start;
  std::u16string_view programs;
  std::u16string_view settings;
  std::u16string_view cannot_start;
};

const Texts& TextsOfSystem() {
  static constexpr Texts kJapanese{u"ｽﾀｰﾄ", u"プログラム", u"設定", u"起動できませんでした。"};
  static constexpr Texts kEnglish{u"Start", u"Programs", u"Settings", u"It could not be started."};
  return os::SystemLanguage() == os::kJapanese ? kJapanese : kEnglish;
}

// Sorted by name.
std::vector<std::u16string> FilesIn(os::Path folder, std::initializer_list<os::Path> patterns) {
  std::vector<std::u16string> files;
  for (const os::FileInfo& entry : os::ListFolder(folder).value_or({})) {
    const bool fits =
        std::ranges::any_of(patterns, [&](os::Path pattern) { return os::MatchesPattern(entry.name, pattern); });
    if (fits && !entry.is_folder()) files.push_back(os::JoinPath(folder, entry.name));
  }
  return files;
}

std::vector<std::u16string> StartableIn(Folder folder) {
  const auto path = SpecialFolder(folder);
  return path ? FilesIn(*path, {u"*.lnk", u"*.exe"}) : std::vector<std::u16string>();
}

std::u16string StemOf(os::Path file) {
  const os::Path name = os::FileNameOf(file);
  return std::u16string(name.substr(0, name.size() - os::ExtensionOf(name).size()));
}

// Made anew each time it opens, so that it shows what has been installed since.
class StartMenu {
 public:
  explicit StartMenu(ui::Handle host) {
    for (const std::u16string& file : StartableIn(Folder::kPrograms)) menu_.push_back(ItemFor(file, StemOf(file)));
    if (!menu_.empty()) menu_.push_back(ui::MenuSeparator());

    ui::Menu programs;
    for (const std::u16string& file : FilesIn(kSystemFolder, {u"*.exe"})) {
      if (!os::EqualsNoCase(file, kAppletHost)) programs.push_back(ItemFor(file, StemOf(file)));
    }
    AddSubmenu(TextsOfSystem().programs, std::move(programs));

    ui::Menu applets;
    for (const std::u16string& file : FilesIn(kSystemFolder, {u"*.cpl"})) {
      if (const auto applet = LoadedApplet::Load(file, host)) applets.push_back(ItemFor(file, (*applet)->Name()));
    }
    AddSubmenu(TextsOfSystem().settings, std::move(applets));
  }

  // The chosen file, or nothing.
  std::optional<std::u16string> Track(ui::Point at) const {
    const int choice = ui::TrackMenu(menu_, at, ui::MenuCorner::kBottomLeft);
    return choice == 0 ? std::nullopt : std::optional(files_.at(choice - kFirstItemId));
  }

 private:
  static constexpr int kFirstItemId = 61000;

  ui::MenuItem ItemFor(const std::u16string& file, std::u16string name) {
    files_.push_back(file);
    return {kFirstItemId + static_cast<int>(files_.size()) - 1, std::move(name)};
  }

  void AddSubmenu(std::u16string_view title, ui::Menu items) {
    const bool enabled = !items.empty();
    menu_.emplace_back(ui::Submenu(title, std::move(items))).enabled = enabled;
  }

  ui::Menu menu_;
  std::vector<std::u16string> files_;
};

class TaskBar : public ui::Window {
 public:
  bool Open() {
    const ui::Control bar[] = {{ui::kTaskBar, kStartId, TextsOfSystem().start}};
    return Create({.class_name = kTaskBarClass, .style = ui::kTopmost | ui::kNeverActive, .controls = bar});
  }

 private:
  static constexpr int kStartId = 60000;

  static constexpr ui::Rect BottomOf(ui::Size screen) {
    return {0, screen.height - ui::kTaskBarHeight, screen.width, screen.height};
  }

  bool OnCreate() override {
    Place(BottomOf(ui::kPortraitScreen), ui::Orientation::kPortrait);
    Place(BottomOf(ui::kLandscapeScreen), ui::Orientation::kLandscape);
    RegisterHotKey(kStartId, ui::Key::kStart);
    return true;
  }

  void OnClose() override {}

  void OnHotKey(int id, bool down) override {
    if (down && IsVisible()) OnCommand(id);
  }

  void OnCommand(int id) override {
    const std::optional<std::u16string> file =
        id == kStartId ? StartMenu(*this).Track(Bounds().Origin()) : std::nullopt;
    if (file && !Execute(*file))
      ui::MessageBox(TextsOfSystem().cannot_start, StemOf(*file), {.icon = ui::StockIcon::kError});
  }
};

void RunStartUpFolder() {
  for (const std::u16string& file : StartableIn(Folder::kStartUp)) {
    if (const auto started = Execute(file); !started) {
      os::DebugPrint("shell: cannot start {}: {}\r\n", os::ToUtf8(file), os::Describe(started.error()));
    }
  }
}

}  // namespace
}  // namespace shell

int main() {
  for (const shell::Folder folder : {shell::Folder::kDocuments, shell::Folder::kPrograms})
    shell::SpecialFolder(folder).Ignore();
  // Should a program destroy the task bar, the unit goes on without it.
  shell::TaskBar task_bar;
  if (!task_bar.Open()) return EXIT_FAILURE;
  shell::RunStartUpFolder();
  posix::ReportReady();
  return ui::RunMessageLoop();
}

#include "platform/shell/shell.h"

#include <fmt/core.h>

#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/kernel/system.h"
#include "platform/ui/ask.h"

namespace shell {
namespace {

bool HasExtension(os::Path file, std::u16string_view extension) {
  return os::EqualsNoCase(os::ExtensionOf(file), extension);
}

os::Path PathOf(Folder folder) {
  const bool japanese = os::SystemLanguage() == os::kJapanese;
  switch (folder) {
    case Folder::kPrograms: return japanese ? u"\\Windows\\プログラム" : u"\\Windows\\Programs";
    case Folder::kStartUp: return japanese ? u"\\Windows\\スタートアップ" : u"\\Windows\\StartUp";
    case Folder::kDocuments: break;
  }
  return u"\\My Documents";
}

Shortcut SplitTarget(std::u16string_view target) {
  const bool quoted = target.starts_with(u'"');
  if (quoted) target.remove_prefix(1);
  const size_t end = std::min(target.find(quoted ? u'"' : u' '), target.size());
  return {std::u16string(target.substr(0, end)),
          std::u16string(os::Trim(target.substr(std::min(end + 1, target.size()))))};
}

os::Result<os::Process> Start(os::Path file, std::u16string_view arguments) {
  if (HasExtension(file, u".cpl")) return os::Process::Start(kAppletHost, file);
  return os::Process::Start(file, arguments);
}

}  // namespace

os::Result<std::u16string> SpecialFolder(Folder folder) {
  const os::Path path = PathOf(folder);
  if (const os::Status created = os::CreateFolders(path); !created) return created.error();
  return std::u16string(path);
}

os::Status CreateShortcut(os::Path file, std::u16string_view target) {
  return os::ReplaceFile(file, os::TextBytes(fmt::format("{}#{}", target.size(), os::ToMultibyte(target))));
}

os::Result<Shortcut> ReadShortcut(os::Path file) {
  const os::Result<os::Buffer> bytes = os::ReadFile(file);
  if (!bytes) return bytes.error();
  // Shortcuts that were written by hand seldom have the right length, so only its form is checked.
  const std::string_view text = os::AsText(*bytes);
  const size_t mark = text.find('#');
  if (mark == std::string_view::npos || !os::ParseNumber(text.substr(0, mark))) return os::Error::kInvalidData;
  Shortcut shortcut = SplitTarget(os::Trim(os::FromMultibyte(os::FieldText(text.substr(mark + 1)))));
  if (shortcut.path.empty()) return os::Error::kInvalidData;
  return shortcut;
}

os::Result<os::Process> Execute(os::Path file, std::u16string_view arguments) {
  if (!HasExtension(file, u".lnk")) return Start(file, arguments);
  os::Result<Shortcut> shortcut = ReadShortcut(file);
  if (!shortcut) return shortcut.error();
  if (!shortcut->arguments.empty() && !arguments.empty()) shortcut->arguments += u' ';
  return Start(shortcut->path, shortcut->arguments.append(arguments));
}

ui::Icon FileIcon(os::Path file) {
  constexpr ui::Icon kPicture{R"(
    ................ ................ DDDDDDDDDDDDDDDD DSSSSSSSSSSSSSSD DSSSSSSSSSSYYSSD DSSSSSSSSSYYYYSD
    DSSSSgSSSSSYYSSD DSSSgggSSSSSSSSD DSSgggggSSGSSSSD DSgggggggGGGSSSD DgggggggGGGGGSSD DggggggGGGGGGGGD
    DgggggGGGGGGGGGD DDDDDDDDDDDDDDDD ................ ................)"};
  constexpr ui::Icon kSound{R"(
    ................ ................ .......D........ ......DD....B... .....DLD.....B.. .DDDDLLD..B..B..
    .DLLDLLD...B..B. .DLLDLLD...B..B. .DLLDLLD...B..B. .DAADAAD...B..B. .DDDDAAD..B..B.. .....DAD.....B..
    ......DD....B... .......D........ ................ ................)"};
  constexpr ui::Icon kText{R"(
    ................ ..DDDDDDDDD..... ..DWWWWWWWDD.... ..DWWWWWWWDWD... ..DWAAAAAWDDDD.. ..DWWWWWWWWWWD..
    ..DWAAAAAAAAWD.. ..DWWWWWWWWWWD.. ..DWAAAAAAAAWD.. ..DWWWWWWWWWWD.. ..DWAAAAAAAAWD.. ..DWWWWWWWWWWD..
    ..DWAAAAAWWWWD.. ..DWWWWWWWWWWD.. ..DDDDDDDDDDDD.. ................)"};
  constexpr ui::Icon kMemo{R"(
    ................ .............RR. .yyyyyyyyyyyORRR .yYYYYYYYYYOOOR. .yYYYYYYYYOOOy.. .yYbYYYYYOOOYy..
    .yYYbYYYOOOYYy.. .yYYbYYTTOYYYy.. .yYbYYYKTYYYYy.. .yYbYYbYYYYYYy.. .yYYbbYYYYYYYy.. .yYYYYYYYYYYYy..
    .yYYYYYYYYYYYy.. .yyyyyyyyyyyyy.. ................ ................)"};
  using Row = std::pair<std::u16string_view, ui::Icon>;
  constexpr Row kByExtension[] = {
      {u".bmp", kPicture},
      {u".jpg", kPicture},
      {u".jpeg", kPicture},
      {u".wav", kSound},
      {u".txt", kText},
      {u".mem", kMemo},
      {u".exe", ui::StockIcon::kProgram},
  };
  for (const auto& [extension, icon] : kByExtension) {
    if (HasExtension(file, extension)) return icon;
  }
  return ui::StockIcon::kFile;
}

bool SetTrayIcon(const TrayIcon& icon) {
  using namespace ui::protocol;
  return ui::Ask(kSetTrayIcon, {icon.window.Value(), icon.id, Flatten(icon.icon), Text(icon.tip), icon.message});
}

bool RemoveTrayIcon(ui::Handle window, uint32_t id) {
  return ui::Ask(ui::protocol::kRemoveTrayIcon, window.Value(), id);
}

}  // namespace shell

#include "tools/mr4800setup/messages.h"

#include <algorithm>
#include <array>

#include "platform/kernel/system.h"
#include "platform/ui/dialog.h"
#include "tools/mr4800setup/target.h"

namespace tools {
namespace {

struct Message {
  Notice notice;
  ui::StockIcon icon;
  std::u16string_view english;
  std::u16string_view japanese;
};

using enum Notice;
using enum ui::StockIcon;

constexpr std::array kMessages{
    Message{kWrongTerminal, kError, u"Platform type error", u"このデバイスにはインストールできません。"},
    Message{kVersionPresent, kInformation, u"Update file version error",
            u"このバージョンのファイルはすでにインストールされています。"},
    Message{kInstallFailed, kError, u"Install error.\nTry again after reset.",
            u"インストールでエラーが発生しました。\nリセット後、もう一度行って下さい。"},
    Message{kInstallDone, kInformation,
            u"Installation has finished successfully. \nIt resets automatically after 5 seconds.",
            u"インストールが成功しました。\n5秒後に自動的にデバイスがリセットされます。"},
    Message{kRemovalRefused, kInformation, u"It is not possible to delete it.", u"削除できません。"},
    Message{kUninstallFailed, kError, u"Uninstall error.\nTry again after reset.",
            u"アンインストールでエラーが発生しました。\nリセット後、もう一度行って下さい。"},
    Message{kUninstallDone, kInformation, u"Uninstallation has finished successfully. \nPlease reset your device.",
            u"アンインストールが成功しました。\nデバイスをリセットして下さい。"},
};

// The wrong terminal may be one that cannot show the product's language.
bool InEnglish(Notice notice) {
  return notice == kWrongTerminal ? os::SystemLanguage() == os::kEnglish : kTarget.language == Language::kEnglish;
}

}  // namespace

void Show(Notice notice, ui::Handle parent) {
  const Message& message = *std::ranges::find(kMessages, notice, &Message::notice);
  ui::MessageBox(InEnglish(notice) ? message.english : message.japanese, u"Setup",
                 {.icon = message.icon, .topmost = true, .owner = parent});
}

}  // namespace tools

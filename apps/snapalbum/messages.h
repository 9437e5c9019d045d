// What the album tells and asks the user.
#pragma once

#include <string>
#include <string_view>

#include "apps/snapalbum/model/file_operations.h"
#include "platform/ui/dialog.h"

namespace album {

namespace message {
using Text = std::u16string_view;

inline constexpr Text kFailed = u"ｴﾗｰが発生しました。この処理を終了します。";
inline constexpr Text kOutOfMemory = u"ﾌﾟﾛｸﾞﾗﾑ実行用ﾒﾓﾘが足りません。この操作を実行することは出来ませんでした。";
inline constexpr Text kCannotLoad = u"画像の読み込みに失敗しました。";
inline constexpr Text kFileUnavailable =
    u"ﾌｧｲﾙを使用中か、存在しないか、又は読み取り専用のため、この操作を実行することは出来ませんでした。";

inline constexpr Text kNameEmpty = u"名前を入力してください。";
inline constexpr Text kNameTooLong = u"指定した名前は長すぎます。別の名前を指定してください。";
inline constexpr Text kNameUnusable =
    u"この名前は使用できません。\n既に存在するか、次の無効な文字が含まれています。\\ / : * ? \" < > |";

inline constexpr Text kAskDelete = u"'%s'を削除します。よろしいですか？";
inline constexpr Text kAskDeleteReadOnly = u"読み取り専用ﾌｧｲﾙ'%s'を削除します。よろしいですか？";
inline constexpr Text kAskDeleteSeveral = u"選択した%s個のﾌｧｲﾙを削除します。よろしいですか？";
inline constexpr Text kAskMove = u"'%s'を移動します。よろしいですか？";
inline constexpr Text kAskMoveReadOnly = u"読み取り専用ﾌｧｲﾙ'%s'を移動します。よろしいですか？";
inline constexpr Text kAskOverwrite = u"移動先に同じ名前のﾌｧｲﾙがあります。'%s'で上書きしてもよろしいですか？";
inline constexpr Text kAskOverwriteReadOnly =
    u"移動先に同じ名前のﾌｧｲﾙがあります。読み取り専用ﾌｧｲﾙ'%s'で上書きしてもよろしいですか？";
inline constexpr Text kAskMoveSeveral = u"選択した%s個のﾌｧｲﾙを移動します。移動先にある同じ名前のﾌｧｲﾙを上書きしますか？";

inline constexpr Text kChooseBelowRoot = u"「ﾏｲ ｺﾝﾋﾟｭｰﾀ」下のﾌｫﾙﾀﾞを選択してください。";
inline constexpr Text kFolderTooLong = u"ﾌｫﾙﾀﾞ'%s'を作成できません。ﾌｫﾙﾀﾞ名が長すぎます。";
inline constexpr Text kCannotRenameSource = u"移動元ﾌｫﾙﾀﾞの名前の変更はできません。";
inline constexpr Text kCannotDeleteSource = u"移動元ﾌｫﾙﾀﾞは削除できません。";
inline constexpr Text kAskDeleteFolder = u"ﾌｫﾙﾀﾞ'%s'を削除し、ﾌｫﾙﾀﾞ内のすべてのﾌｧｲﾙを削除してもよろしいですか？";
inline constexpr Text kReadOnlyFilesStayed = u"読み取り専用ﾌｧｲﾙが存在したため、ﾌｫﾙﾀﾞを削除できませんでした。";
}  // namespace message

// The text with its "%s" filled in.
std::u16string With(message::Text text, std::u16string_view insert);

// The text, or as much of it as fits a box of that width with "..." appended.
std::u16string Shortened(std::u16string_view text, int box_width);

void ShowError(ui::Handle owner, std::u16string_view text);
// True for Yes.
bool Ask(ui::Handle owner, std::u16string_view question);

// Says why a name was not accepted. It has nothing to say of the other results.
void ExplainRefusedName(ui::Handle owner, Renaming::Result result);

// The answer to a question about several files, and whether it is meant for the read-only ones too.
struct Confirmation {
  int button;  // ui::kYes, kNo or kCancel
  ReadOnly read_only;
};

Confirmation ConfirmDeletion(ui::Handle owner, std::u16string_view question);
Confirmation ConfirmMove(ui::Handle owner, std::u16string_view question);

}  // namespace album

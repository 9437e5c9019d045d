#include "platform/inet/error_text.h"

#include <fmt/core.h>

#include "platform/base/text.h"
#include "platform/inet/internet.h"
#include "platform/inet/share.h"

namespace os {
namespace {

constexpr std::pair<Error, std::u16string_view> kTexts[] = {
    {Error::kFileNotFound, u"そのファイルはありません。"},
    {Error::kPathNotFound, u"そのフォルダはありません。"},
    {Error::kAccessDenied, u"この操作は許可されていません。"},
    {Error::kNotEnoughMemory, u"メモリが足りません。"},
    {Error::kWriteFault, u"ファイルに書き込めません。"},
    {Error::kReadFault, u"ファイルを読み取れません。"},
    {Error::kSharingViolation, u"ファイルは使用中です。"},
    {Error::kDiskFull, u"空き容量が足りません。"},
    {Error::kInvalidName, u"名前に使えない文字があります。"},
    {Error::kDirectoryNotEmpty, u"フォルダが空ではありません。"},
    {Error::kAlreadyExists, u"同じ名前がすでにあります。"},
    {Error::kBadExecutable, u"実行できる形式ではありません。"},
    {Error::kNameTooLong, u"名前が長すぎます。"},
    {Error::kCancelled, u"処理は取り消されました。"},
    {share_error::kNoSuchShare, u"その共有フォルダはありません。"},
    {share_error::kLogonFailure, u"ユーザー名かパスワードが違います。"},
    {internet::kBadAddress, u"アドレスの形式が正しくありません。"},
    {internet::kNameNotResolved, u"サーバの名前を解決できません。"},
    {internet::kCannotConnect, u"サーバに接続できません。"},
    {internet::kLoginRefused, u"サーバがログインを拒否しました。"},
    {internet::kConnectionBroken, u"サーバとの通信が途切れました。"},
};

}  // namespace

std::u16string ErrorText(Error error) {
  for (const auto& [known, text] : kTexts) {
    if (error == known) return std::u16string(text);
  }
  return ToWide(fmt::format("エラー {} が発生しました。", Number(error)));
}

}  // namespace os

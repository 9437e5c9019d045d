// The 802.1X values of one method, and the choice of a client certificate.
#include <algorithm>

#include "netcfg/wifisetup/dialogs.h"
#include "netcfg/wifisetup/layout.h"
#include "platform/base/text.h"
#include "platform/crypto/certificate_store.h"
#include "platform/kernel/debug.h"

namespace netcfg {
namespace {

// Edits the 802.1X values of one method, and lets the user pick a client certificate from the
// personal store in a second dialog. The properties dialog works on its controls and a copy of the
// password, and writes everything to the caller's values in OnOk, so cancelling leaves them
// untouched. The picked certificate comes back as a name and goes into the certificate entry.
enum : int {
  kSearchId = 1045,
  kValidateId = 1075,
  kDomainId = 1076,
  kCertificateId = 1108,
  kUserId = 1109,
  kPasswordLabelId = 1110,
  kCertificateLabelId = 1111,
  kPasswordId = 1131,
  kListId = 1134,
};

constexpr ClientSizes kListSizes{{200, 190}, {280, 160}};
constexpr ui::Control kListControls[] = {
    On({8, 8, 142}, 8, 192, ui::kReportList, kListId),
    OkButton(kListSizes),
    CancelButton(kListSizes),
};
constexpr ui::ReportList::Column kColumns[] = {{u"名前", 75}, {u"発行者", 90}};
constexpr size_t kLongestName = 200;

class CCertificateDlg : public ui::Dialog {
 public:
  CCertificateDlg() : Dialog(DialogForm(u"証明書の選択", kListSizes, kListControls)) {}

  // Empty if the dialog was cancelled or ended with OK while no row was selected.
  const std::optional<std::u16string>& chosen() const { return chosen_; }

 private:
  void OnInit() override {
    List().SetColumns(kColumns);
    const auto store = os::CertificateStore::Open(os::kPersonalStore);
    // A store that cannot be opened leaves the list empty; the dialog still runs and yields no
    // choice.
    if (!store) return;

    std::vector<ui::ReportList::Row> rows;
    for (const os::Certificate& certificate : store->List()) {
      rows.push_back({{certificate.subject.substr(0, kLongestName), certificate.issuer.substr(0, kLongestName)}});
      for (const std::u16string& name : rows.back().cells) os::DebugPrint("[{}]\r\n", os::ToUtf8(name));
    }
    // Hands the rows over last first: certificates read as A, B, C are passed as C, B, A.
    std::ranges::reverse(rows);
    List().AddRows(rows);
  }

  void OnOk() override {
    const std::vector<int> selected = List().SelectedRows();
    // Takes the first selected row. Without a selection, OK still closes the dialog and chosen_
    // stays empty.
    if (!selected.empty()) chosen_ = List().ItemText(selected.front());
    End(ui::kOk);
  }

  ui::ReportList List() const { return Item<ui::ReportList>(kListId); }

  std::optional<std::u16string> chosen_;
};

constexpr ClientSizes kSizes{{238, 156}, {318, 120}};
constexpr Line kUserLine{8, 8, 20}, kProofLine{36, 36, 20}, kDomainLine{64, 64, 20}, kValidateLine{94, 94};
// The password and certificate controls share kProofLine, so OnInit must show only one of the two
// sets.
constexpr ui::Control kControls[] = {
    Label(kUserLine, 6, 84, u"ユーザー名："),
    On(kUserLine, 84, 232, ui::kEdit, kUserId),
    On(kProofLine, 6, 84, ui::kLabel, kPasswordLabelId, u"パスワード："),
    On(kProofLine, 84, 232, ui::kEdit, kPasswordId, u"", ui::kPassword),
    On(kProofLine, 6, 84, ui::kLabel, kCertificateLabelId, u"証明書："),
    On(kProofLine, 84, 190, ui::kEdit, kCertificateId),
    On(kProofLine, 192, 232, ui::kButton, kSearchId, u"検索"),
    Label(kDomainLine, 6, 84, u"ドメイン:"),
    On(kDomainLine, 84, 232, ui::kEdit, kDomainId),
    On(kValidateLine, 6, 232, ui::kCheckBox, kValidateId, u"サーバー証明書を確認する。"),
    OkButton(kSizes),
    CancelButton(kSizes),
};

class CEapPropertiesDlg : public ui::Dialog {
 public:
  CEapPropertiesDlg(Auth method, EapValues& values)
      : Dialog(DialogForm(u"EAP-プロパティ", kSizes, kControls)),
        method_(method),
        values_(values),
        password_(values.password) {}

 private:
  void OnInit() override {
    for (const int id : {kUserId, kPasswordId, kCertificateId, kDomainId})
      Item<ui::Edit>(id).SetLimit(kLongestFreeText);
    Item(kUserId).SetText(values_.user);
    // The entry gets what Shown makes of the password, so its text must not be taken for the
    // password itself. Setting it through own_ keeps OnNotice from treating it as typing.
    own_.SetText(Item(kPasswordId), Shown(password_));
    Item(kCertificateId).SetText(values_.certificate);
    Item(kDomainId).SetText(values_.domain);
    Item<ui::Button>(kValidateId).SetChecked(values_.validate_server);

    // TLS proves the user by certificate, MD5 and PEAP by password. MD5 has no server certificate
    // to check, so its check box is hidden.
    for (const int id : {kPasswordLabelId, kPasswordId}) Offer(Item(id), method_ != Auth::kTls);
    for (const int id : {kCertificateLabelId, kCertificateId, kSearchId}) Offer(Item(id), method_ == Auth::kTls);
    Offer(Item(kValidateId), method_ != Auth::kMd5);
  }

  void OnNotice(const ui::Notice& notice) override {
    if (notice.id != kPasswordId || !own_.IsUsersChange(notice)) return;
    const auto edit = Item<ui::Edit>(kPasswordId);
    // The password is followed change by change, with TakeEntry given the value held so far; the
    // other entries are simply read on OK.
    const EntryText entry = TakeEntry(edit, password_);
    own_.Put(edit, entry);
    password_.text = entry.text;
  }

  void OnCommand(int id) override {
    if (id != kSearchId) return;
    CCertificateDlg choice;
    choice.Run(*this);
    // Without a choice, the certificate already entered stays.
    if (choice.chosen()) Item(kCertificateId).SetText(*choice.chosen());
  }

  void OnOk() override {
    // Hidden controls are written back too. They still hold what OnInit put there, so editing the
    // TLS values keeps the stored password, and editing PEAP keeps the certificate. The
    // initializers must stay in the order in which EapValues declares its members.
    values_ = {.user = Item(kUserId).Text(),
               .password = password_,
               .certificate = Item(kCertificateId).Text(),
               .domain = Item(kDomainId).Text(),
               .validate_server = Item<ui::Button>(kValidateId).IsChecked()};
    End(ui::kOk);
  }

  const Auth method_;
  EapValues& values_;
  Secret password_;
  OwnChanges own_;
};

}  // namespace

void EditEapProperties(Auth method, EapValues& values) { CEapPropertiesDlg(method, values).Run(); }

}  // namespace netcfg

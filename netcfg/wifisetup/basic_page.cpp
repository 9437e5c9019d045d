// The network's name and its security. Only the controls that the chosen authentication needs are shown.
#include <utility>

#include "netcfg/wifisetup/dialogs.h"
#include "netcfg/wifisetup/pages.h"
#include "netcfg/wifisetup/ssid_search.h"
#include "platform/base/text.h"
#include "platform/kernel/thread.h"

namespace netcfg {
namespace {

// Edits the network's name, security, authentication and keys. form_ holds the choices: a command
// changes it, and Refresh then derives from it and flags_ what is shown, enabled and checked.
// Typed keys arrive as notices, are cleaned, put back into their entry and stored in form_, while
// the SSID stays in its control until Collect. A search runs on a thread of its own and hands each
// network to the page through found_ and a message.
enum : int {
  kSsidId = 1033,
  kWepKeyId = 1036,
  kAdhocId = 1037,
  kEapId = 1045,
  kNoSecurityId = 1046,
  kWepId = 1047,
  kWpaId = 1048,
  kOpenId = 1049,
  kSharedId = 1050,
  kWepPeapId = 1051,
  kPskId = 1052,
  kWepTlsId = 1053,
  kMd5Id = 1054,
  kWpaPeapId = 1055,
  kWpaTlsId = 1056,
  kAuthGroupId = 1057,
  kWepKeyLabelId = 1058,
  kIndexLabelId = 1059,
  kLongKeyId = 1090,
  kShortKeyId = 1091,
  kFirstIndexId = 1092,
  kLastIndexId = 1095,
  kLengthLabelId = 1096,
  kWepCountId = 1099,
  kPskKeyId = 1102,
  kPskLabelId = 1105,
  kPskCountId = 1115,
  kPskCountLabelId = 1116,
  kSearchId = 1137,
};

// From the search's thread.
enum : uint32_t { kNetworkFoundMessage = ui::kUserMessage, kSearchEndedMessage };

// A Line gives the top in portrait, the top in landscape, and then the height where one is stated.
constexpr Line kSsidLine{5, 2, 20};
constexpr Line kAdhocLine{29, 23};
constexpr Line kSecurityTop{48, 39}, kSecurityLine{64, 53}, kSecurityBottom{85, 71};
constexpr Line kAuthTop{88, 71}, kAuthLine{104, 85, 18}, kSecondAuthLine{125, 103}, kAuthBottom{146, 121};
constexpr Line kLengthLine{152, 122}, kKeyLine{173, 138, 19}, kIndexLine{197, 157};
constexpr Line kPskLine{152, 123, 48}, kPskCountLine{180, 151, 20}, kPskCountLabelLine{162, 135};

// Several controls share a place on purpose: the WEP and WPA authentication buttons lie on the
// same two lines, and the WEP key rows overlap the PSK entry. Refresh has to show just one set of
// each. kPskId opens a new radio group, so the WPA buttons do not clear the WEP ones.
constexpr ui::Control kControls[] = {
    Label(kSsidLine, 4, 40, u"SSID:"),
    On(kSsidLine, 40, 188, ui::kEdit, kSsidId),
    On(kSsidLine, 192, 236, ui::kButton, kSearchId, u"検索"),
    On(kAdhocLine, 4, 236, ui::kCheckBox, kAdhocId, u"これはアッドホクネットワークです。"),

    Group(kSecurityTop, kSecurityBottom, u"セキュリティ"),
    On(kSecurityLine, 8, 86, ui::kRadio, kNoSecurityId, u"無効"),
    On(kSecurityLine, 88, 162, ui::kRadio, kWepId, u"WEP"),
    On(kSecurityLine, 164, 232, ui::kRadio, kWpaId, u"WPA"),

    Group(kAuthTop, kAuthBottom, u"認証", kAuthGroupId),
    On(kAuthLine, 8, 86, ui::kRadio, kOpenId, u"オープン"),
    On(kAuthLine, 88, 134, ui::kRadio, kSharedId, u"共有"),
    On(kSecondAuthLine, 8, 86, ui::kRadio, kWepPeapId, u"EAP-PEAP"),
    On(kSecondAuthLine, 88, 162, ui::kRadio, kMd5Id, u"EAP-MD5"),
    On(kSecondAuthLine, 164, 232, ui::kRadio, kWepTlsId, u"EAP-TLS"),
    On(kAuthLine, 8, 86, ui::kRadio, kPskId, u"PSK", ui::kNewGroup),
    On(kSecondAuthLine, 8, 86, ui::kRadio, kWpaPeapId, u"EAP-PEAP"),
    On(kSecondAuthLine, 88, 162, ui::kRadio, kWpaTlsId, u"EAP-TLS"),
    On(kAuthLine, 136, 232, ui::kButton, kEapId, u"EAP-プロパティ"),

    On(kLengthLine, 4, 64, ui::kLabel, kLengthLabelId, u"キー長:"),
    On(kLengthLine, 68, 138, ui::kRadio, kLongKeyId, u"128 bit"),
    On(kLengthLine, 142, 212, ui::kRadio, kShortKeyId, u"64 bit"),
    On(kKeyLine, 4, 68, ui::kLabel, kWepKeyLabelId, u"キー(HEX):"),
    On(kKeyLine, 68, 206, ui::kEdit, kWepKeyId),
    On(kKeyLine, 208, 236, ui::kEdit, kWepCountId, u"", ui::kReadOnly | ui::kCentred),
    On(kIndexLine, 4, 110, ui::kLabel, kIndexLabelId, u"キーインデックス:"),
    On(kIndexLine, 112, 142, ui::kRadio, kFirstIndexId, u"1"),
    On(kIndexLine, 143, 173, ui::kRadio, kFirstIndexId + 1, u"2"),
    On(kIndexLine, 174, 204, ui::kRadio, kFirstIndexId + 2, u"3"),
    On(kIndexLine, 205, 235, ui::kRadio, kLastIndexId, u"4"),

    On(kPskLine, 4, 38, ui::kLabel, kPskLabelId, u"キー:", ui::kMultiLine),
    On(kPskLine, 40, 192, ui::kEdit, kPskKeyId, u"", ui::kMultiLine),
    On(kPskCountLabelLine, 196, 236, ui::kLabel, kPskCountLabelId, u"文字数"),
    On(kPskCountLine, 196, 236, ui::kEdit, kPskCountId, u"", ui::kReadOnly | ui::kCentred),

    OkButton(kPageSizes),
    CancelButton(kPageSizes),
};

constexpr int kWepKeyControls[] = {kLengthLabelId,    kLongKeyId,        kShortKeyId,   kWepKeyLabelId,
                                   kWepKeyId,         kWepCountId,       kIndexLabelId, kFirstIndexId,
                                   kFirstIndexId + 1, kFirstIndexId + 2, kLastIndexId};
constexpr int kPskControls[] = {kPskLabelId, kPskKeyId, kPskCountLabelId, kPskCountId};

struct AuthButton {
  int id;
  Security security;
  Auth auth;
};

// PEAP and TLS occur under both WEP and WPA, so a button is identified by security and method
// together. Security::kNone has no row, which leaves all these buttons hidden.
constexpr AuthButton kAuthButtons[] = {
    {kOpenId, Security::kWep, Auth::kOpen},    {kSharedId, Security::kWep, Auth::kShared},
    {kWepPeapId, Security::kWep, Auth::kPeap}, {kMd5Id, Security::kWep, Auth::kMd5},
    {kWepTlsId, Security::kWep, Auth::kTls},   {kPskId, Security::kWpa, Auth::kPsk},
    {kWpaPeapId, Security::kWpa, Auth::kPeap}, {kWpaTlsId, Security::kWpa, Auth::kTls},
};

class CPage3 : public CSettingsPage {
 public:
  explicit CPage3(Setup& setup)
      : CSettingsPage(u"基本設定", kControls, setup), form_(NetworkForm::From(settings_.network)) {}

 private:
  void Load() override;
  void Collect() override;
  void OnEnter() override;
  void OnCommand(int id) override;
  void OnNotice(const ui::Notice& notice) override;
  int32_t OnMessage(const ui::Message& message) override;

  void Refresh() const;
  void ChooseKeyLength(size_t digits);
  void WepKeyChanged();
  void PreSharedKeyChanged();
  void StartSearch();
  void TakeFoundNetwork();

  // Taken from the settings when the page is made, and written back to them in Collect.
  NetworkForm form_;
  FoundNetwork found_;  // written by the search, which then waits until the page has taken it
  // The thread's code uses the page through a captured pointer, so the page has to outlive the
  // search.
  os::Thread search_;
};

void CPage3::Load() {
  Item<ui::Edit>(kSsidId).SetLimit(kLongestSsid);
  // Texts go in through own_, so that IsUsersChange can tell the notices they cause from typing.
  own_.SetText(Item(kSsidId), form_.ssid);
  own_.SetText(Item(kWepKeyId), Shown(form_.wep_key));
  own_.SetText(Item(kPskKeyId), Shown(form_.pre_shared_key));
}

void CPage3::Collect() {
  // The SSID is read only here; the keys are already in form_, kept up to date by OnNotice.
  form_.ssid = Item(kSsidId).Text();
  form_.Collect(settings_.network, flags_);
  Refresh();
}

void CPage3::OnEnter() {
  // The switches may have changed on another page, so the form adapts to them before Refresh draws
  // from both.
  form_.ApplySwitches(flags_);
  Refresh();
}

void CPage3::OnCommand(int id) {
  for (const AuthButton& button : kAuthButtons) {
    // WEP and WPA each keep their own method, so a choice under one leaves the other's as it was.
    if (button.id == id) (button.security == Security::kWep ? form_.wep_auth : form_.wpa_auth) = button.auth;
  }
  // Relies on consecutive ids in the order of the Security enumerators: kWpaId gives 1048 - 1046 =
  // 2. Refresh does the reverse, so ids and enumerators must change together.
  if (id >= kNoSecurityId && id <= kWpaId) form_.security = static_cast<Security>(id - kNoSecurityId);
  // Key indexes count from 1: id 1094 gives 1094 - 1092 + 1 = 3.
  if (id >= kFirstIndexId && id <= kLastIndexId) form_.key_index = id - kFirstIndexId + 1;
  if (id == kLongKeyId || id == kShortKeyId) ChooseKeyLength(id == kLongKeyId ? kLongWepKey : kShortWepKey);
  if (id == kAdhocId) form_.SetAdhoc(IsChecked(kAdhocId));
  // The dialog handles only the EAP methods, hence the test. It edits the form's values in place
  // when it ends with OK.
  if (id == kEapId && form_.UsesEap()) EditEapProperties(form_.auth(), form_.eap());
  if (id == kSearchId) StartSearch();
  Refresh();
}

void CPage3::OnNotice(const ui::Notice& notice) {
  // Putting a cleaned text back causes a change notice too; without this test the handlers below
  // would answer their own changes.
  if (!own_.IsUsersChange(notice)) return;
  if (notice.id == kWepKeyId) WepKeyChanged();
  if (notice.id == kPskKeyId) PreSharedKeyChanged();
}

int32_t CPage3::OnMessage(const ui::Message& message) {
  if (message.number == kNetworkFoundMessage) TakeFoundNetwork();
  if (message.number == kSearchEndedMessage) Item(kSearchId).Enable();
  return CSettingsPage::OnMessage(message);
}

// Leaves the SSID and key texts alone, so it can run after any command without disturbing what is
// being typed.
void CPage3::Refresh() const {
  Check(kAdhocId, form_.adhoc);
  Item(kAdhocId).Enable(flags_.adhoc_allowed);
  Check(kNoSecurityId + static_cast<int>(form_.security));
  Item(kWpaId).Enable(!form_.adhoc);

  Offer(Item(kAuthGroupId), form_.security != Security::kNone);
  for (const auto& [id, security, auth] : kAuthButtons) {
    // WPA methods and open WEP are allowed regardless of the switch; shared, PEAP, MD5 and TLS
    // under WEP need all_auth_allowed.
    const bool allowed = security == Security::kWpa || auth == Auth::kOpen || flags_.all_auth_allowed;
    Offer(Item(id), security == form_.security && allowed, auth == Auth::kOpen || !form_.adhoc);
    if (security == form_.security && auth == form_.auth()) Check(id);
  }

  Offer(Item(kEapId), form_.UsesEap());
  for (const int id : kPskControls) Offer(Item(id), form_.auth() == Auth::kPsk);
  for (const int id : kWepKeyControls) Offer(Item(id), form_.UsesWepKey());
  Check(form_.key_digits == kLongWepKey ? kLongKeyId : kShortKeyId);
  Check(kFirstIndexId + form_.key_index - 1);
}

void CPage3::ChooseKeyLength(size_t digits) {
  // Stores the new length and compares the old one in a single step. Only a real change drops the
  // key, so clicking the button already chosen keeps it.
  if (std::exchange(form_.key_digits, digits) != digits) {
    form_.wep_key = {};
    Item(kWepKeyId).SetText({});
    // Brings the counter into line with the emptied entry.
    WepKeyChanged();
  }
  Item(kWepKeyId).SetFocus();
}

// Cuts the entry to the chosen length, removes what is not hexadecimal, and then updates entry,
// form and counter. The cut comes first, so an entry that was too long can end up shorter than the
// limit once characters are removed.
void CPage3::WepKeyChanged() {
  const auto edit = Item<ui::Edit>(kWepKeyId);
  EntryText entry = TakeEntry(edit, form_.wep_key);
  CutTo(entry, form_.key_digits);
  const bool refused = RemoveNonHexadecimal(entry);

  own_.Put(edit, entry);
  form_.wep_key.text = entry.text;
  Item(kWepCountId)
      .SetText(entry.text.size() == form_.key_digits ? u"OK" : os::DecimalText(static_cast<int>(entry.text.size())));
  // Warns last, so that entry, form and counter already agree while the message box is open.
  if (refused) Warn(u"無効な入力です。このフィールドに１６進数を入力して下さい。", u"WEP設定");
}

void CPage3::PreSharedKeyChanged() {
  const auto edit = Item<ui::Edit>(kPskKeyId);
  EntryText entry = TakeEntry(edit, form_.pre_shared_key);
  // The entry has several lines, so Enter or a paste can bring in line ends. They go before the
  // cut and so do not use up the length allowed for the key.
  RemoveLineEnds(entry);
  CutTo(entry, kRawPreSharedKey);
  const bool refused = RepairPreSharedKey(entry);

  own_.Put(edit, entry);
  form_.pre_shared_key.text = entry.text;
  Item(kPskCountId).SetText(os::DecimalText(static_cast<int>(entry.text.size())));
  if (refused) Warn(u"無効な入力です。８～６３文字のASCII文字、または６４桁の１６進数を入力して下さい。", u"PSK設定");
}

void CPage3::StartSearch() {
  os::Result<os::Thread> search = os::Thread::Start("ssid search", [this] {
    SearchNetwork([this](FoundNetwork network) {
      found_ = std::move(network);
      // Send returns after the page has handled the message, so found_ is not overwritten by the
      // next network while TakeFoundNetwork reads it.
      Send({kNetworkFoundMessage});
    });
    // Nothing follows on this thread, so the end is posted without waiting for the page.
    Post({kSearchEndedMessage});
  });
  // If the thread does not start, the button stays enabled and the user can try again.
  if (!search) return;
  // Keeps a second search from starting while this one uses found_. Even if the search has already
  // ended, its posted message is handled after this handler returns, so the button is enabled
  // again after being disabled here.
  Item(kSearchId).Enable(false);
  search_ = std::move(*search);
}

void CPage3::TakeFoundNetwork() {
  // Set before Refresh, which enables the ad hoc box only when the flag allows it; otherwise the
  // user could not untick what the search had ticked.
  if (found_.adhoc) flags_.adhoc_allowed = true;
  form_.SetAdhoc(found_.adhoc);
  Item(kSsidId).SetText(found_.ssid);
  Refresh();
}

}  // namespace

std::unique_ptr<CSettingsPage> MakeBasicPage(Setup& setup) { return std::make_unique<CPage3>(setup); }

}  // namespace netcfg

// Between the settings and "wifiapply.ini".
#pragma once

#include <span>

#include "netcfg/settingsfile/ini_reader.h"
#include "netcfg/wifisetup/model/settings.h"

namespace netcfg {

// A key that is missing, or whose value has the wrong form, leaves its field as it was.
void ReadSettingsFile(const IniReader& ini, WlanSettings& settings, SetupFlags& flags);

enum class GroupChoice : uint8_t {
  kDelete = 0,  // the section is left out
  kSave = 1,
  kKeep = 2,  // it is written as it was read at the start
};

struct GroupChoices {
  GroupChoice network = GroupChoice::kSave;
  GroupChoice tcpip = GroupChoice::kSave;
  GroupChoice wlan = GroupChoice::kSave;

  bool KeepEverything() const { return network == GroupChoice::kKeep && tcpip == network && wlan == network; }
};

enum class WriteResult : uint8_t { kDone = 0, kNoFile, kTitleFailed, kWlanFailed, kStaticFailed, kTcpIpFailed };

// Replaces the whole file, so sections that the settings do not model are dropped. After a failure the old file is
// still there. The key and the password are wiped from the settings.
WriteResult WriteSettingsFile(Setup& setup, GroupChoices choices);

// The entries of [STATIC] that one way of authenticating has, in the order in which they are written. Their keys are
// "<security>_<auth>_<field>".
enum class AuthField : uint8_t { kKeyIndex, kKey, kUser, kPassword, kCertificate, kDomain, kValidateServer };

// Empty for a combination that does not exist.
std::span<const AuthField> FieldsOf(const StaticGroup& network);
std::string KeyOf(const StaticGroup& network, AuthField field);

}  // namespace netcfg

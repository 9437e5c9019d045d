/*
 * Turns the settings held in a Setup into the text of the settings file and puts that file in
 * place. Each section is first composed in memory as a Block, from the edited or the originally
 * read values according to its group's choice. The blocks then go in order to a temporary file,
 * which is moved over the settings file only once each write and the close have succeeded. Until
 * then the existing file is not touched, and the result code tells which section or step failed.
 */
#include <algorithm>

#include "netcfg/settingsfile/protected_value.h"
#include "netcfg/wifisetup/model/settings_file.h"
#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/kernel/clock.h"

namespace netcfg {
namespace {

constexpr os::Path kUnfinishedFile = u"\\FlashDisk\\System Settings\\wifiapply.tmp";

// The text of one section, and the result that stands for a failure to write it.
class Block {
 public:
  // The title comes first in the file, so it alone gets no blank line before its header.
  Block(std::string_view section, WriteResult failure)
      : text_(fmt::format("{}[{}]\r\n", section == kTitleSection ? "" : "\r\n", section)), failure_(failure) {}

  template <typename Value>
  void Add(std::string_view key, const Value& value) {
    text_ += fmt::format("{}={}\r\n", key, value);
  }

  // A secret that cannot be protected marks the whole block incomplete. The empty value added here
  // then never reaches the file, because WriteTo reports the section's failure without writing.
  void AddSecret(std::string_view key, std::string_view secret) {
    const std::optional<std::string> value = ProtectValue(secret);
    complete_ = complete_ && value;
    Add(key, value.value_or(""));
  }

  WriteResult WriteTo(os::File& file) const {
    return complete_ && file.Write(os::TextBytes(text_)) ? WriteResult::kDone : failure_;
  }

 private:
  std::string text_;
  WriteResult failure_;
  bool complete_ = true;
};

// The date is not padded and the time is, as in 2024/3/7 and 09:05:00.
Block TitleBlock(const WlanGroup& wlan, bool netui_only) {
  const os::CalendarTime now = os::LocalTime();
  Block block(kTitleSection, WriteResult::kTitleFailed);
  block.Add("DATE", fmt::format("{}/{}/{}", now.year, now.month, now.day));
  block.Add("TIME", fmt::format("{:02}:{:02}:{:02}", now.hour, now.minute, now.second));
  block.Add("VERSION", "2.00");
  if (netui_only) block.Add("NETUI_ONLY", "ENABLED");
  block.Add("COMMENT", wlan.comment);
  return block;
}

// With netui_only the section shrinks to the tool's name, so the other WLAN keys disappear from
// the file.
Block WlanBlock(const WlanGroup& wlan, bool netui_only) {
  Block block(kWlanSection, WriteResult::kWlanFailed);
  if (netui_only) {
    block.Add("WLAN_CFGTOOL", wlan.tool);
    return block;
  }
  block.Add("WLANPOWER", wlan.power);
  block.Add("POWERSAVE", wlan.power_save);
  block.Add("WIFIAPPLY", wlan.apply);
  block.Add("BandConfig", wlan.band);
  block.Add("RoamingRSSILevel", wlan.roaming_level);
  block.Add("RoamingAvailableTime", wlan.available_time);
  block.Add("RoamingRSSISpan", wlan.rssi_span);
  block.Add("MAX_SCAN_TIME", wlan.scan_time);
  block.Add("SCAN_CHANNELS", wlan.channels);
  block.Add("WLAN_CFGTOOL", wlan.tool);
  block.Add("INTERFACE", wlan.interface);
  return block;
}

// The key's name depends on security and authentication as well as on the field: kKey becomes
// WPA_PSK_KEY for WPA with PSK.
void AddField(Block& block, const StaticGroup& network, AuthField field) {
  const std::string key = KeyOf(network, field);
  switch (field) {
    case AuthField::kKeyIndex: return block.Add(key, network.key_index);
    case AuthField::kKey: return block.AddSecret(key, network.key);
    case AuthField::kUser: return block.Add(key, network.user);
    case AuthField::kPassword: return block.AddSecret(key, network.password);
    case AuthField::kCertificate: return block.Add(key, network.certificate);
    case AuthField::kDomain: return block.Add(key, network.domain);
    case AuthField::kValidateServer: return block.Add(key, network.validate_server);
  }
}

// For an applier that knows no SECURITY.
void AddOldKey(Block& block, const StaticGroup& network) {
  block.Add("WEP", network.wep);
  // The old index counts from 0 and the newer one from 1, so key_index 2 is written as KEYINDEX=1
  // beside WEP_OPEN_KEYINDEX=2.
  block.Add("KEYINDEX", network.key_index - 1);
  block.AddSecret("KEYDATA", network.key);
}

Block StaticBlock(const StaticGroup& network) {
  Block block(kStaticSection, WriteResult::kStaticFailed);
  block.Add("SSID", network.ssid);
  block.Add("ADHOC", network.adhoc);

  const bool wep = os::EqualsNoCase(network.security, "WEP");
  if (wep || os::EqualsNoCase(network.security, "WPA")) {
    block.Add("SECURITY", network.security);
    block.Add("AUTH", network.auth);
    // Open WEP is the one case that the old keys can express too, so its key is stored in both
    // forms.
    if (wep && os::EqualsNoCase(network.auth, "OPEN")) AddOldKey(block, network);
    for (const AuthField field : FieldsOf(network)) AddField(block, network, field);
  } else if (os::EqualsNoCase(network.security, "NONE")) {
    block.Add("SECURITY", "NONE");
    block.Add("AUTH", "NONE");
    block.Add("WEP", 0);
  } else if (network.wep == 1) {
    AddOldKey(block, network);
  } else if (network.wep == 0) {
    block.Add("WEP", 0);
  }
  return block;
}

Block TcpIpBlock(const TcpIpGroup& tcpip) {
  Block block(kTcpIpSection, WriteResult::kTcpIpFailed);
  block.Add("DHCP", tcpip.dhcp);
  // kAddressKeys and addresses run in parallel, so they must have the same order. An empty address
  // still gets its line, as in "DNS1=".
  for (size_t row = 0; row < kAddressKeys.size(); ++row) block.Add(kAddressKeys[row], tcpip.addresses[row]);
  return block;
}

// The whole file is replaced, so a kept group has to be written again from settings_as_read, and a
// deleted one is simply left out. The title is always there and takes its comment from the WLAN
// group's source.
std::vector<Block> Compose(const Setup& setup, GroupChoices choices) {
  const auto source = [&](GroupChoice choice) -> const WlanSettings& {
    return choice == GroupChoice::kKeep ? setup.settings_as_read : setup.settings;
  };
  const WlanGroup& wlan = source(choices.wlan).wlan;
  std::vector blocks{TitleBlock(wlan, setup.flags.netui_only)};
  if (choices.wlan != GroupChoice::kDelete) blocks.push_back(WlanBlock(wlan, setup.flags.netui_only));
  if (choices.network != GroupChoice::kDelete) blocks.push_back(StaticBlock(source(choices.network).network));
  if (choices.tcpip != GroupChoice::kDelete) blocks.push_back(TcpIpBlock(source(choices.tcpip).tcpip));
  return blocks;
}

WriteResult WriteUnfinishedFile(const std::vector<Block>& blocks) {
  // A failure here needs no check, because opening the file in a folder that does not exist fails
  // next.
  os::CreateFolders(kSettingsFolder).Ignore();
  auto file = os::File::Open(kUnfinishedFile, os::Access::kWrite, os::Creation::kCreateAlways);
  if (!file) return WriteResult::kNoFile;
  for (const Block& block : blocks) {
    if (const WriteResult result = block.WriteTo(*file); result != WriteResult::kDone) return result;
  }
  // A failed close counts as a failed write, so that a possibly incomplete file is not moved into
  // place.
  return file->Close() ? WriteResult::kDone : WriteResult::kNoFile;
}

// The characters are overwritten first because clear() only resets the length and leaves them in
// the buffer.
void Wipe(std::string& secret) {
  std::ranges::fill(secret, '\0');
  secret.clear();
}

}  // namespace

WriteResult WriteSettingsFile(Setup& setup, GroupChoices choices) {
  if (choices.KeepEverything()) return WriteResult::kDone;
  // Composing must come before the wiping, since the blocks take the protected secrets from these
  // strings. Afterwards the strings are empty, and a later save of these settings needs them
  // filled in again.
  const std::vector<Block> blocks = Compose(setup, choices);
  Wipe(setup.settings.network.key);
  Wipe(setup.settings.network.password);

  WriteResult result = WriteUnfinishedFile(blocks);
  if (result == WriteResult::kDone && !os::MoveFileOver(kUnfinishedFile, kSettingsFile)) result = WriteResult::kNoFile;
  // Removes the temporary file after a failure at any step. There may be none if it could not be
  // opened, so the result does not matter.
  if (result != WriteResult::kDone) os::DeleteFile(kUnfinishedFile).Ignore();
  return result;
}

}  // namespace netcfg

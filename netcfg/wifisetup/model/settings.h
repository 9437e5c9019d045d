// All that WifiSetup edits. Texts are multibyte, as in the file.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "netcfg/settingsfile/values.h"

namespace netcfg {

// The fields' capacities, in bytes.
inline constexpr size_t kLongestMode = 10;
inline constexpr size_t kLongestWlanText = 50;
inline constexpr size_t kLongestFreeText = 100;
inline constexpr size_t kLongestKey = 128;

// A text as a field takes it: cut at a character's boundary, and before anything that would end its line in the file.
std::string FitField(std::u16string_view text, size_t capacity);

struct NumberRange {
  int least;
  int most;
  int fallback;

  constexpr int Repair(int number) const { return number >= least && number <= most ? number : fallback; }
};

inline constexpr NumberRange kRoamingMagnitude{1, 200, 78};  // -dBm
inline constexpr NumberRange kAvailableTime{1, 120, 15};     // s
inline constexpr NumberRange kRssiSpan{1, 10, 1};            // dB
inline constexpr NumberRange kScanTime{20, 1000, 105};       // ms

inline constexpr std::string_view kOwnTool = "WIFISETUP";
inline constexpr std::string_view kNetuiTool = "NETUI";

// [WLAN], and the comment that goes with it.
struct WlanGroup {
  int power = 1;
  int power_save = 1;
  int apply = 1;
  int band = 1;
  int roaming_level = -kRoamingMagnitude.fallback;
  int available_time = kAvailableTime.fallback;
  int rssi_span = kRssiSpan.fallback;
  int scan_time = kScanTime.fallback;
  std::string channels;
  std::string tool{kOwnTool};
  int interface = 1;
  std::string comment;
};

// [STATIC].
struct StaticGroup {
  std::string ssid;
  int adhoc = 0;
  int wep = -1;  // the switch of the files without SECURITY; -1: not set
  int key_index = 1;
  std::string key;
  std::string security;
  std::string auth;
  std::string user;
  std::string domain;
  int validate_server = 1;
  std::string password;
  std::string certificate;
};

// [TCPIP].
inline constexpr std::array<std::string_view, 7> kAddressKeys{"IPADDRESS", "SUBNETMASK", "DEFAULTGATEWAY", "DNS1",
                                                              "DNS2",      "WINS1",      "WINS2"};
struct TcpIpGroup {
  int dhcp = 1;
  std::array<std::string, kAddressKeys.size()> addresses;
};

struct WlanSettings {
  WlanGroup wlan;
  StaticGroup network;
  TcpIpGroup tcpip;
  std::string version;
  int channel_count = 0;
};

// What the pages tell each other and the sheet.
struct SetupFlags {
  bool adhoc_allowed = false;
  bool all_auth_allowed = false;
  bool netui_only = false;
  bool wep_key_too_short = false;
  bool wep_key_length_invalid = false;
  bool psk_too_short = false;
  bool use_netui_choice = false;
};

struct Setup {
  WlanSettings settings;
  WlanSettings settings_as_read;
  SetupFlags flags;
};

// 0 when the EEPROM cannot be read.
int ReadRegionChannelCount();
WlanSettings LoadDefaults(int region_channel_count);
// The defaults, and over them the file if it can be read to its end.
Setup LoadSetup();

// Brings the numbers and the channels of the advanced settings into what the card and its region allow.
void RepairAdvancedSettings(WlanSettings& settings);

}  // namespace netcfg

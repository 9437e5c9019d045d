// From the section [STATIC] to a preferred network.
#pragma once

#include <optional>
#include <string>

#include "netcfg/settingsfile/ini_reader.h"
#include "platform/wzc/wzc.h"

namespace netcfg {

struct WfaCredentials {
  std::u16string user;
  std::u16string pass;  // as it stands in the file, still protected
  std::u16string domain;
};

struct WfaPreparedConfig {
  os::wzc::PreferredNetwork network;
  WfaCredentials credentials;
};

struct BuiltRecord {
  std::optional<WfaPreparedConfig> config;  // nothing after a fault in the section
  std::string log_lines;                    // what was taken, and last the fault
};

BuiltRecord BuildRecord(const IniReader& ini);

}  // namespace netcfg

// "SwuConfig.xml": who the terminal is, how it reaches its servers, and which catalogs it follows. The target file
// "SwuConfig.tgt" has the same format.
#pragma once

#include "updater/common/document.h"
#include "updater/common/route.h"

namespace updater {

struct CSwuConfig {
  // What is wrong with it; nothing when it can be used.
  std::optional<std::u16string> Validate() const;

  // Takes over what the server decides: the catalogs, the checks and the closing of the end messages.
  void Merge(const CSwuConfig& from_server);

  bool operator==(const CSwuConfig&) const = default;

  std::u16string corp_code;
  std::u16string store_code;
  std::u16string ht_no;  // the terminal number
  Version system_ver = 0;
  SwuRoute download;
  SwuRoute upload;
  std::u16string back_up_data_path;
  std::vector<std::u16string> catalogs;
  // The message at the end of an update, and the one that there is none, close by themselves.
  bool complete = false;
  bool noupdate = false;
};

// Reads either element set, and does not validate. The path is only for the message.
Parsed<CSwuConfig> ParseConfig(os::Path path, os::Bytes contents);
Parsed<CSwuConfig> LoadConfig(os::Path path);

// In the newer element set; nothing when a text cannot be written as XML.
std::optional<std::string> ConfigDocument(const CSwuConfig& config);

}  // namespace updater

// Whatever the bytes, the reader keeps its limits and finds every entry that it lists.
#include <cstdlib>

#include "netcfg/settingsfile/ini_reader.h"
#include "netcfg/settingsfile/values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace netcfg;
  constexpr size_t kLongestText = 255;

  WlanLog no_log;
  IniReader reader(no_log);
  reader.Feed(os::AsText({data, size}));
  for (const std::string_view section : {kTitleSection, kWlanSection, kStaticSection, kTcpIpSection}) {
    for (size_t index = 0; index < reader.IniKeyCount(section); ++index) {
      const auto [key, value] = reader.IniGetEntry(section, index);
      if (key.size() > kLongestText || value.size() > kLongestText || !reader.IniGetValue(section, key)) std::abort();
      LeadingNumber(value);
      ParseChannels(value);
    }
  }
  return 0;
}

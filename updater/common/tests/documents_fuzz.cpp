// Any bytes give a record or a message, and a record can be written and read again.
#include <cstdlib>

#include "updater/common/catalog.h"
#include "updater/common/config.h"

namespace {

template <typename Parse, typename Write>
void ReadWriteAndRead(os::Bytes bytes, Parse parse, Write write) {
  const auto [record, message] = parse(u"fuzz.xml", bytes);
  if (record.has_value() != message.empty()) std::abort();
  const auto written = record ? write(*record) : std::nullopt;
  if (written && !parse(u"fuzz.xml", os::TextBytes(*written)).record) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadWriteAndRead({data, size}, updater::ParseConfig, updater::ConfigDocument);
  ReadWriteAndRead({data, size}, updater::ParseCatalog, updater::CatalogDocument);
  return 0;
}

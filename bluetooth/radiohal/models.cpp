#include "bluetooth/radiohal/models.h"

namespace radiohal {
namespace {

constexpr uint32_t kAnyBuild = UINT32_MAX;

// Searched in order: the first row that fits wins.
constexpr BtModelRow kModels[] = {
    {u"QL458", 4159, kSetB, TranslateErrorB, kNoPorts},      {u"QL458", kAnyBuild, kSetA, TranslateErrorA, kPortsA},
    {u"QL436", kAnyBuild, kSetB, TranslateErrorB, kNoPorts}, {u"QL412", kAnyBuild, kSetA, TranslateErrorA, kPortsA},
    {u"QL463", kAnyBuild, kSetA, TranslateErrorA, kPortsA},  {u"QM025", kAnyBuild, kSetA, TranslateErrorB, kPortsA2},
    {u"QM047", kAnyBuild, kSetC, TranslateErrorC, kPortsC},  {u"QL477", kAnyBuild, kSetC, TranslateErrorC, kPortsC},
    {u"QM063", kAnyBuild, kSetC, TranslateErrorC, kPortsC},
};

}  // namespace

const BtModelRow* FindModel(std::u16string_view platform_name, uint32_t build) {
  for (const BtModelRow& row : kModels) {
    if (platform_name.find(row.code) != std::u16string_view::npos && build < row.build_limit) return &row;
  }
  return nullptr;
}

}  // namespace radiohal

#include "bluetooth/radiohal/translators.h"

#include "bluetooth/radiohal/value_set.h"
#include "platform/base/text.h"
#include "radiohal.h"

namespace radiohal {
namespace {

constexpr PortNames kPublicPorts{BTPORT_SERIAL, BTPORT_DIALUP, BTPORT_LAN, BTPORT_PAN, BTPORT_OBEX, BTPORT_HSAG};

constexpr Range kGroups[] = {0,        0x100000, 0x400000, 0x500000, 0x600000, 0x700000, 0x800000, 0x900000,
                             0xA00000, 0xB00000, 0xC00000, 0xD00000, 0xE00000, 0xF00000, 0x1000000};

constexpr int32_t kDetailMaskA = 0xFFFFF;
constexpr Range kDetailsA[] = {{1, 73}, {256, 261}, {512, 517}};

struct LegacyCode {
  int32_t legacy;
  int32_t code;
};

constexpr LegacyCode kLegacyCodes[] = {
    {0x1, 0xC},     {0x2, 0xD},     {0x81, 0x15},   {0xD, 0x16},    {0x10, 0x18},   {0xC, 0x1A},    {0xF, 0x22},
    {0x100, 0x100}, {0x101, 0x101}, {0x12C, 0x200}, {0x12D, 0x201}, {0x12E, 0x202}, {0x12F, 0x203}, {0x130, 0x204},
    {0x131, 0x205}, {0x3, 0x300},   {0x4, 0x301},   {0x5, 0x302},   {0xB, 0x303},   {0xE, 0x304},   {0x11, 0x305},
    {0x12, 0x306},  {0x13, 0x307},  {0x14, 0x308},  {0x15, 0x309},  {0x16, 0x30A},  {0x17, 0x30B},  {0x18, 0x30C},
    {0x1E, 0x30D},  {0x67, 0x30E},  {0x80, 0x30F},  {0x82, 0x310},  {0x102, 0x311}, {0x103, 0x312},
};

constexpr int32_t kDetailMaskC = 0xFFFF;
constexpr int32_t kControllerGroup = 0x400000;
// The one detail that changes: it takes the number that the oldest generation made public.
constexpr int32_t kNoConnection = 2;
constexpr int32_t kPublicNoConnection = 0x305;

ValueSet DetailsC(int32_t group) {
  static constexpr Range kController[] = {{1, 41}};
  static constexpr Range kGroupsCAndD[] = {{0x7FFA, 0x7FFF}};
  static constexpr Range kGroupA[] = {{0x7FF6, 0x7FFF}};
  static constexpr Range kGroupE[] = {{0x7FF9, 0x7FFF}, 0x7FEA, 0x7FE9};
  static constexpr Range kOthers[] = {{1, 73}, {256, 261}, {512, 517}, {0x7FFA, 0x7FFF}};
  switch (group) {
    case kControllerGroup: return kController;
    case 0xC00000:
    case 0xD00000: return kGroupsCAndD;
    case 0xA00000: return kGroupA;
    case 0xE00000: return kGroupE;
    default: return kOthers;
  }
}

bool NeedsNoTranslation(int32_t code) { return code == BT_OK || code == BT_UNSUPPORTED; }
int32_t KnownOrZero(ValueSet known, int32_t value) { return Holds(known, value) ? value : 0; }
int32_t Join(int32_t group, int32_t detail) { return (group | detail) != 0 ? group | detail : BT_FAILED; }

}  // namespace

int32_t TranslateErrorA(int32_t code) {
  if (NeedsNoTranslation(code)) return code;
  return Join(KnownOrZero(kGroups, code & ~kDetailMaskA), KnownOrZero(kDetailsA, code & kDetailMaskA));
}

int32_t TranslateErrorB(int32_t code) {
  if (NeedsNoTranslation(code)) return code;
  const auto* row = std::ranges::find(kLegacyCodes, code, &LegacyCode::legacy);
  return row == std::end(kLegacyCodes) ? BT_FAILED : row->code;
}

int32_t TranslateErrorC(int32_t code) {
  if (NeedsNoTranslation(code)) return code;
  const int32_t group = KnownOrZero(kGroups, code & ~kDetailMaskC);
  const int32_t detail = KnownOrZero(DetailsC(group), code & kDetailMaskC);
  return Join(group, group == kControllerGroup && detail == kNoConnection ? kPublicNoConnection : detail);
}

const char16_t* TranslatePort(const PortNames& names, const char16_t* port) {
  for (size_t i = 0; port && i < names.size(); ++i) {
    if (names[i] && os::EqualsNoCase(port, kPublicPorts[i])) return names[i];
  }
  return port;
}

}  // namespace radiohal

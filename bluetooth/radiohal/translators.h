// Result codes and port names, between the public form and that of each generation of PairKit.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace radiohal {

using ErrorTranslator = int32_t(int32_t code);
ErrorTranslator TranslateErrorA;
ErrorTranslator TranslateErrorB;
ErrorTranslator TranslateErrorC;

// A generation's names for the six public ports; null where it has none.
using PortNames = std::array<const char16_t*, 6>;
inline constexpr PortNames kNoPorts{};
inline constexpr PortNames kPortsA{u"COM5", u"BTP1", u"BTP2"};
inline constexpr PortNames kPortsA2{u"COM6", u"BTP1", u"BTP2"};
inline constexpr PortNames kPortsC{u"COM6", u"BTP1", u"BTP2", u"PAN1", u"OBEX", u"HSAG"};

// Any other name, and null, stays as it is.
const char16_t* TranslatePort(const PortNames& names, const char16_t* port);

}  // namespace radiohal

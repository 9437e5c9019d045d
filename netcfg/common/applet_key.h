// What the wireless tools tell each other.
#pragma once

#include <string_view>

#include "platform/registry/registry.h"

namespace netcfg {

inline constexpr os::KeyPath kAppletKey = os::CurrentUser(u"ControlPanel\\WifiApplet");

// AirProbe hands a network to WifiSetup: it writes the two values and posts the first message to WifiSetup's receiver.
// The second says that no network will come.
inline constexpr std::u16string_view kHandOverSsid = u"SSIDTemp";
inline constexpr std::u16string_view kHandOverAdhoc = u"AdhocTemp";
inline constexpr std::u16string_view kHandOverMessage = u"AIRPROBE_SSID_MESSAGE";
inline constexpr std::u16string_view kSurveyEndMessage = u"AIRPROBE_END_MESSAGE";
inline constexpr std::u16string_view kReceiverTitle = u"Dummy window to receive SSID from AirProbe";

inline constexpr std::u16string_view kSurveyTitle = u"AirProbe";
inline constexpr std::u16string_view kSurveyClass = u"VANTO_AirProbe";
// As FormKit registers it.
inline constexpr std::u16string_view kSurveyFrameClass = u"WCE_VANTO_AirProbe";

}  // namespace netcfg

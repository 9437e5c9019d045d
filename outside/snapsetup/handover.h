// How SnapSetup borrows the camera from SnapReader: it takes its own mutex, sets the event and waits for the camera's
// mutex. SnapReader takes the camera back once SnapSetup's mutex is free.
#pragma once

#include <string_view>

namespace snapsetup {

inline constexpr std::u16string_view kProgram = u"\\Windows\\SnapSetup.exe";

inline constexpr std::u16string_view kRunningMutex = u"SnapSetup_Mutex";
inline constexpr std::u16string_view kWantedEvent = u"SnapSetup_Event";  // automatic
inline constexpr std::u16string_view kCameraMutex = u"SnapReader_Mutex";

}  // namespace snapsetup

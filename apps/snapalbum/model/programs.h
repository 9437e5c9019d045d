// The programs that the album starts. The user is not told when one fails to start.
#pragma once

#include "platform/files/path.h"

namespace album {

inline constexpr os::Path kCameraProgram = u"ShutterApp.exe";
inline constexpr os::Path kVoiceProgram = u"SoundNote.exe";
inline constexpr os::Path kMemoProgram = u"notes.exe";

// For a new recording.
void Launch(os::Path program);
void OpenWith(os::Path program, os::Path file);
void Mail(os::Path file);

}  // namespace album

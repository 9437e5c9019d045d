// netui.dll, which is loaded by name: a tray icon for a network adapter, and the events that go with it.
//
// A tap on the icon shows the adapter's status sheet; for a wireless adapter it starts AirProbe instead, unless the
// value "UseNetui" of "ControlPanel\WifiApplet" under HKEY_CURRENT_USER is 1.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/kernel/message_queue.h"
#include "platform/ui/handle.h"

extern "C" {

// The icon's window belongs to the calling thread, which then dispatches messages. Negative after a failure.
int32_t AddNetUISystrayIcon(const char16_t* adapter, int32_t wireless, ui::Handle* window);
// From another thread. It also ends the message loop of the icon's thread.
void RemoveNetUISystrayIcon(const char16_t* adapter);
void UpdateConnectionStatus(const char16_t* adapter, int32_t connected);

// The icon's thread calls both before it dispatches a message. The first gives up a status sheet that the user has
// closed; the second returns non-zero when the message was for the sheet and is dealt with.
void ClosePropSheetDialogIfReady(ui::Handle window);
int32_t IsPropSheetDialogMessage(ui::Handle window, const ui::Message* message);

}  // extern "C"

namespace netui {

inline constexpr std::u16string_view kLibrary = u"netui.dll";

// An event is a 32-bit type and a wide text with its NUL. One that finds the queue full is lost.
inline constexpr std::u16string_view kEventQueue = u"NetuiEventLoggingQueue";
inline constexpr os::MessageQueue::Limits kEventQueueLimits{.messages = 16, .message_size = 260};

enum class EventType : uint32_t { kStatus = 1, kLog = 2 };

}  // namespace netui

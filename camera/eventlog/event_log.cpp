/*
 * Prints an event as one line on the debug output, with a text and a kind looked up by the event's
 * number.
 */
#include "camera/eventlog/event_log.h"

namespace camera {
namespace {

struct EventMessage {
  char kind;  // information or error
  std::string_view text;
};

constexpr EventMessage CamEventMessageTable[] = {
    {'I', "Open Camera Driver."},
    {'I', "Close Camera Driver."},
    {'I', "Start Camera Preview."},
    {'I', "Stop Camera Preview."},
    {'I', "Illumination."},
    {'I', "Set DigitalFlash Mode."},
    {'I', "Suspend Camera Driver."},
    {'I', "Resume Camera Driver."},
    {'E', "Error: Not Camera Model."},
    {'E', "Error: FrameSvc init failed."},
    {'E', "Error: Registry cannot open."},
    {'E', "Error: Device init failed."},
    {'E', "Error: File write filed."},
    {'E', "Error: Image capture failed."},
    {'E', "Error: Not enough memory."},
    {'E', "Error: Internal error."},
};
// Catches a table whose length no longer fits the enum, as long as kInternalError stays its last
// value; the order is not checked.
static_assert(std::size(CamEventMessageTable) == static_cast<size_t>(LogEvent::kInternalError) + 1);

}  // namespace

void CamEventLog(LogEvent event, std::string_view detail) {
  const EventMessage& message = CamEventMessageTable[static_cast<size_t>(event)];
  // kInternalError without a detail gives Excep@K,1,[Camera],"Error: Internal error.",E and a line
  // end.
  os::DebugPrint("Excep@K,1,[Camera],\"{}{}\",{}\r\n", message.text, detail, message.kind);
}

}  // namespace camera

/*
 * Decides once, at construction, whether tracing is on, and then appends each line under its local
 * time.
 */
#include "filelink/nexorlib/trace.h"

#include "platform/files/file_system.h"
#include "platform/kernel/clock.h"

namespace nexor {

// A folder of that name serves as well as a file.
Trace::Trace() : on_(os::GetFileInfo(u"\\nexorlog").ok()) {}

void Trace::Write(std::string_view text) {
  const os::CalendarTime now = os::LocalTime();
  const std::string line = fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02} {}\r\n", now.year, now.month, now.day,
                                       now.hour, now.minute, now.second, text);
  // A line that cannot be written is dropped, and the caller is not told.
  os::AppendToFile(u"\\debug.txt", os::TextBytes(line)).Ignore();
}

}  // namespace nexor

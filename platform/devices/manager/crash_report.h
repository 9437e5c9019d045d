// Naming the driver that brings the device manager down.
#pragma once

#include <string>

namespace devices {

// From now on a fatal signal is written to the debug output, with the culprit's name, before it takes its course.
void ReportCrashes();

// For its lifetime, a crash of the calling thread is put down to this driver.
class InDriver {
 public:
  explicit InDriver(const std::string& file_name);
  InDriver(const InDriver&) = delete;
  ~InDriver();

 private:
  const char* const outer_;
};

}  // namespace devices

#pragma once

#include "laser/common/options.h"

namespace lasersetup {

// What the pages edit.
struct Settings {
  // From the settings file; the built-in options when there is none.
  static Settings Load();

  // False also when the reader had to correct a value; the file is then left alone.
  [[nodiscard]] bool Save() const;

  OBROptionBlock options = laser::kBuiltInOptions;
  int32_t learning = 0;
};

// A session in which no key scans, so that the program sees the trigger itself.
class CalibrationSession {
 public:
  CalibrationSession();
  CalibrationSession(const CalibrationSession&) = delete;
  CalibrationSession& operator=(const CalibrationSession&) = delete;
  ~CalibrationSession();

  bool is_open() const { return open_; }
  [[nodiscard]] bool Calibrate() const;

 private:
  int32_t keys_ = 0;
  bool open_;
};

[[nodiscard]] bool SaveDriverLog();

}  // namespace lasersetup

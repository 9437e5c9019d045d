// The laser scanner's driver, "LSC1:", with labels in place of optics.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>

#include "obr.h"
#include "platform/devices/driver.h"

namespace sim {

struct Label {
  size_t symbology;  // its bit in the readable codes
  std::string text;  // multibyte
};

// Not thread-safe.
class Scanner {
 public:
  // What a read leaves to be done on the screen, where the scanner's lock must not be held.
  struct Outcome {
    std::string refusal;  // empty when the label was read
    std::string text;
    uint8_t output = OBR_TO_BUFFER;
    uint32_t window = 0;
    uint32_t message = 0;  // 0: nobody is told
  };

  Scanner();

  // False for an unknown code, a buffer of the wrong size, or a request that needs a session without one.
  bool Control(const os::ControlRequest& request);
  // The device was closed, with or without the session's end.
  void Release();

  Outcome Scan(const Label& label, int32_t key);

  void set_open_result(uint32_t result) { open_result_ = result; }
  const OBROptionBlock& options() const { return options_; }

 private:
  struct Read {
    int32_t code;
    std::string data;
  };

  bool ControlAnyTime(const os::ControlRequest& request);
  bool ControlInSession(const os::ControlRequest& request);
  bool OpenSession(const os::ControlRequest& request);
  bool AnswerNextRead(const os::ControlRequest& request);
  bool AnswerNextCharacter(const os::ControlRequest& request);
  bool AnswerDump(const os::ControlRequest& request) const;
  bool AnswerScanTest(const os::ControlRequest& request) const;
  std::string WhyNotRead(const Label& label, int32_t key) const;
  void DropOldest();

  OBROptionBlock options_{};
  std::array<uint8_t, sizeof(OBRCustomiseBlock)> customise_{};
  uint32_t open_result_ = 0;

  bool in_session_ = false;
  bool started_ = false;
  uint32_t window_ = 0;
  uint32_t message_ = 0;
  int32_t last_event_ = 0;

  std::deque<Read> reads_;
  uint32_t oldest_slot_ = 0;
  uint32_t position_ = 0;

  std::array<uint8_t, 48> calibration_{};
  std::array<int32_t, 6> swing_{};
  int32_t test_mode_ = 0;
  int32_t read_twice_ = 0;
  uint8_t margin_check_ = 0;
};

}  // namespace sim

#pragma once

#include <optional>

#include "laser/lasercore/read_ring.h"
#include "laser/lasercore/validation.h"
#include "platform/devices/device.h"

namespace laser {

inline constexpr int32_t kDone = 0;

// The process's reader: its session with the driver and its copies of the options. The results are those of the
// exports.
class LaserReader {
 public:
  // Takes over the options that the driver has.
  void Load();

  int32_t Open(uint32_t window, uint32_t option_word);
  int32_t Close();

  int32_t NextRead(uint8_t* data, int32_t& code, int32_t& length);
  int32_t NextCharacter(int32_t& code);
  int32_t CountWaiting(int32_t& bytes, int32_t& reads) const;
  int32_t ClearBuffer();
  int32_t LastEvent(int32_t& status) const;

  const Settings& working() const { return working_; }
  int32_t GetOptions(OBROptionBlock& options) const;
  int32_t SetOptions(const OBROptionBlock& options);
  int32_t SetCustomise(const OBRCustomiseBlock& customise);
  int32_t SetOutput(uint32_t output);
  int32_t GetNotification(int32_t& notification, int32_t* message) const;
  int32_t SetNotification(int32_t notification, int32_t message);
  int32_t RevertToSaved();

  int32_t LoadFile();
  int32_t SaveFile() { return WriteImage(os::BytesOf(working_)); }
  int32_t ReadImage(os::MutableBytes image);
  int32_t WriteImage(os::Bytes image);
  int32_t ReadTable(OBROptionBlock& options);

  // Plain requests, which need a session: with any answer, with a word that is the result, with a word that is ignored.
  int32_t Request(LaserControlCode code, os::Bytes input, os::MutableBytes output) const;
  int32_t AskWord(LaserControlCode code, os::Bytes input = {}) const;
  int32_t Tell(LaserControlCode code, os::Bytes input = {}) const;

  // The same, with the driver opened for the one request if there is no session.
  int32_t RequestAnyTime(LaserControlCode code, os::Bytes input, os::MutableBytes output) const;
  int32_t TellAnyTime(LaserControlCode code, os::Bytes input = {}) const;

 private:
  // Nothing when the request fails.
  template <typename Answer>
  std::optional<Answer> Ask(LaserControlCode code) const;

  void ApplyOptionWord(uint32_t option_word);
  bool Send(const Settings& settings) const;

  std::optional<os::Device> session_;
  Limits limits_{};
  Settings saved_;
  Settings working_;
  // What the settings file was last read into or written from. An image without a customise block leaves that part.
  Settings file_image_;
  ReadRing ring_;
  int32_t notification_message_ = 0;
  int32_t last_event_ = 0;
};

LaserReader& Reader();

}  // namespace laser

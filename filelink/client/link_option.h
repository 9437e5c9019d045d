// The link option "/Y={device,speed or address,mode}", and the registry's values for what it leaves open.
#pragma once

#include "filelink/client/command_line.h"

namespace nexor {

class LinkOption {
 public:
  explicit LinkOption(const Dialect& dialect) : dialect_(dialect) {}

  // Takes the capitalised token; false when it is rejected.
  bool ParseLinkOption(std::string_view token);
  // False when the speed does not suit the device.
  bool ApplyLinkSettings(LinkSettings& settings) const;

 private:
  bool ParseSecondField(std::string_view field);

  const Dialect& dialect_;
  std::string_view device_;  // its keyword; empty when the option names none
  uint32_t speed_ = 115'200;
  std::string address_;
  bool names_speed_or_address_ = false;
  char mode_ = 0;
};

}  // namespace nexor

// A combo box whose entries stand for the values of a setting.
#pragma once

#include <span>
#include <string_view>

#include "platform/ui/controls.h"

namespace album {

struct Option {
  std::u16string_view text;
  uint32_t value;
};
using Options = std::span<const Option>;

class ValueCombo {
 public:
  ValueCombo(const ui::Handle& dialog, int id) : dialog_(dialog), id_(id) {}

  // Selects the entry for `value`, or else the first. The options must outlast the dialog.
  void Offer(Options options, uint32_t value);
  uint32_t Value() const;

 private:
  const ui::Handle& dialog_;
  int id_;
  Options options_;
};

}  // namespace album

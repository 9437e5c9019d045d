// The two lists that decide which keys and values are sent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/registry.h"

namespace unitclone {

class KeyList {
 public:
  struct Row {
    os::Root root;
    std::u16string key;    // this very key, not its subkeys
    std::u16string value;  // empty: the key itself and all its values
  };

  void Add(Row row) { rows_.push_back(std::move(row)); }
  bool empty() const { return rows_.empty(); }

  // A key is asked for without a value. A root key and its values are on no list.
  bool Holds(os::KeyPath key, std::u16string_view value = {}) const;

 private:
  std::vector<Row> rows_;
};

struct RegistryFilter {
  // That of "UNITCLONEREG.dat" if the file has rows for both lists, and otherwise the built-in one.
  static RegistryFilter Load();

  KeyList never_sent;     // the "ALL" rows
  KeyList user_settings;  // the "USER" rows
};

}  // namespace unitclone

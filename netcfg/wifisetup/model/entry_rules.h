// How the entries correct what the user types into them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace netcfg {

inline constexpr std::u16string_view kMask = u"*****";

struct EntryText {
  std::u16string text;
  size_t caret = 0;

  bool operator==(const EntryText&) const = default;
};

// What the user has entered with the first change to a mask.
EntryText WithoutMask(const EntryText& changed);

// For an entry that has several lines only to show a long text.
void RemoveLineEnds(EntryText& entry);

// Takes the surplus from before the caret, where it was just entered.
void CutTo(EntryText& entry, size_t length);

// Both return whether there was something to remove. A pre-shared key of full length is the key itself in hexadecimal;
// it loses its first other character.
bool RemoveNonHexadecimal(EntryText& entry);
bool RepairPreSharedKey(EntryText& entry);

// The level in -dBm that the roaming entry stands for.
int RoamingMagnitude(std::u16string_view text);

struct CheckedOctet {
  std::u16string digits;
  bool valid = true;

  bool complete() const { return valid && digits.size() == 3; }
};
CheckedOctet CheckOctet(std::u16string_view text);

using Octets = std::array<std::u16string, 4>;

Octets SplitAddress(std::string_view address);
// An empty octet becomes a blank, unless all four are empty.
std::string JoinAddress(const Octets& octets);
// The mask of the address class that starts with this octet; all empty if there is none.
Octets ClassMask(std::u16string_view first_octet);

}  // namespace netcfg

// How the driver's user names elements and keys, and how elements are described to them.
#pragma once

#include "platform/screen/driver.h"

namespace screen {

// From a top-level window or menu down to an element. It points into a snapshot.
using Lineage = std::vector<const Element*>;

// Empty if the target is not there.
Lineage Locate(const Snapshot& snapshot, const Target& target);
std::string NameOf(const Target& target);

// The key and the modifiers before it, for a name such as "Ctrl+Q".
std::vector<ui::Key> ParseKeys(std::string_view name);

// One line for each element, indented by its depth.
std::string AsText(const Snapshot& snapshot);
std::string Summary(const Element& element);

}  // namespace screen

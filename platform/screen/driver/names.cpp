/*
 * Finds elements in a snapshot, reads key names and puts elements into words. Locate ranks the
 * windows and searches each depth first, building the path from the window down to the match,
 * which callers need to judge the holders as well. Summary gives an element's short name, and
 * AsText builds the indented tree from it. The results of Locate point into the snapshot, so the
 * snapshot must outlive them.
 */
#include "platform/screen/driver/names.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/base/text.h"

namespace screen {
namespace {

using ui::Key;

bool IsTarget(const Lineage& lineage, const Target& target) {
  const Element& element = *lineage.back();
  // Without a text there must be an id, which the constructors of Target see to.
  if (!target.text) return element.id == *target.id;
  if (element.text != *target.text) return false;
  // The id may belong to any holder up to the window, but not to the element itself: {5003,
  // "photo"} finds an entry "photo" inside control 5003, not a control 5003 that shows "photo".
  return !target.id || std::any_of(lineage.begin(), lineage.end() - 1,
                                   [&](const Element* holder) { return holder->id == *target.id; });
}

// Extends the lineage to the target, or leaves it as it was.
bool Descend(Lineage& lineage, const Target& target, bool visible_only) {
  for (const Element& child : lineage.back()->children) {
    // Skips all that is below the child too, even if something there is marked visible.
    if (visible_only && !child.visible) continue;
    lineage.push_back(&child);
    // A control that shows its selected entry as its text must not hide that entry.
    const bool inner_first = target.text.has_value();
    // Along one branch, a search by text ends at the deepest match and a search by id at the
    // outermost.
    if (inner_first && Descend(lineage, target, visible_only)) return true;
    if (IsTarget(lineage, target)) return true;
    if (!inner_first && Descend(lineage, target, visible_only)) return true;
    // Takes the child back off, so that the lineage again ends at the parent before the next child
    // is tried.
    lineage.pop_back();
  }
  return false;
}

Key ParseKey(std::string_view name) {
  using Named = std::pair<std::string_view, Key>;
  constexpr Named kNames[] = {
      {"ENTER", Key::kEnter}, {"ESC", Key::kEscape},   {"ESCAPE", Key::kEscape},       {"TAB", Key::kTab},
      {"SPACE", Key::kSpace}, {"LEFT", Key::kLeft},    {"BACKSPACE", Key::kBackspace}, {"RIGHT", Key::kRight},
      {"UP", Key::kUp},       {"DOWN", Key::kDown},    {"DELETE", Key::kDelete},       {"HOME", Key::kHome},
      {"END", Key::kEnd},     {"START", Key::kStart},  {"PAGEUP", Key::kPageUp},       {"PAGEDOWN", Key::kPageDown},
      {"SLASH", Key::kSlash}, {"CTRL", Key::kControl}, {"SHIFT", Key::kShift},         {"ALT", Key::kAlt},
  };
  constexpr int kFunctionKeys = 24;
  const std::string upper = os::ToUpper(name);
  if (const auto* named = std::ranges::find(kNames, upper, &Named::first); named != std::end(kNames))
    return named->second;
  // Letters and digits have their upper-case ASCII code as key code, so "a" gives 0x41. A lone "F"
  // is settled here and does not reach the function keys below.
  if (upper.size() == 1 && std::isalnum(static_cast<unsigned char>(upper[0]))) return static_cast<Key>(upper[0]);

  // "F21" gives 21 and so kF1 + 20. What is no number gives 0, which fails the range test just as
  // F25 does, and ends in the error.
  const int64_t function = upper.starts_with('F') ? os::ParseNumber(name.substr(1)).value_or(0) : 0;
  if (function >= 1 && function <= kFunctionKeys) return static_cast<Key>(static_cast<int>(Key::kF1) + function - 1);
  const int64_t code = name.starts_with("0x") ? os::ParseNumber(name).value_or(0) : 0;
  if (code >= 1 && code <= UINT8_MAX) return static_cast<Key>(code);
  throw posix::ControlError(fmt::format("there is no key \"{}\"", name));
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  // Line breaks are written out, so that an element with several lines of text still takes one
  // line of the tree.
  for (const char c : text) quoted += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
  return quoted + '"';
}

// The parts of a trackbar are placed, since they show how long its thumb is and where its selection lies.
void AppendLines(const Element& element, int depth, std::string& text, bool placed_part = false) {
  constexpr std::string_view kKindsWithValue[] = {"spin", "trackbar", "scrollbar", "progress"};
  text += std::string(2 * depth, ' ') + Summary(element);
  // Starts at the second cell, as Summary has already written the element's text.
  for (size_t cell = 1; cell < element.cells.size(); ++cell) text += " " + Quoted(element.cells[cell]);
  if (!element.class_name.empty()) text += " class " + Quoted(element.class_name);
  if (!element.program.empty()) text += " of " + element.program;
  // Parts of a control are listed without a place, unless the caller asks for it; empty bounds are
  // left out for any element.
  if (const ui::Rect& bounds = element.bounds; (element.part == Element::kWhole || placed_part) && !bounds.IsEmpty()) {
    text += fmt::format(" at {},{} {}x{}", bounds.left, bounds.top, bounds.Width(), bounds.Height());
  }
  if (std::ranges::count(kKindsWithValue, element.kind) != 0) text += fmt::format(" value {}", element.value);

  // What is inside a closed list or menu is not said to be hidden.
  const bool closed = element.kind == "item" || element.kind == "entry";
  const std::pair<bool, std::string_view> states[] = {
      {element.active, "active"},     {element.topmost, "topmost"},     {!element.visible && !closed, "hidden"},
      {!element.enabled, "disabled"}, {element.checked, "checked"},     {element.selected, "selected"},
      {element.focused, "focused"},   {element.read_only, "read-only"}, {element.is_default, "default"},
      {element.clipped, "clipped"},
  };
  for (const auto& [holds, state] : states) {
    if (holds) text += fmt::format(" {}", state);
  }
  text += '\n';
  // Worked out anew at each level, so it reaches the direct children of a trackbar and no deeper.
  for (const Element& child : element.children) AppendLines(child, depth + 1, text, element.kind == "trackbar");
}

}  // namespace

Lineage Locate(const Snapshot& snapshot, const Target& target) {
  const auto rank = [](const Element* window) {
    // The lowest rank is searched first: open menus, the foreground window, other visible windows,
    // hidden ones.
    return window->kind == "menu" ? 0 : window->active ? 1 : window->visible ? 2 : 3;
  };
  Lineage windows;
  for (const Element& window : snapshot.windows) windows.push_back(&window);
  // Must be stable: windows of equal rank keep the snapshot's order, which settles which of two
  // equal matches is found.
  std::stable_sort(windows.begin(), windows.end(),
                   [&](const Element* a, const Element* b) { return rank(a) < rank(b); });

  for (const Element* window : windows) {
    // Both passes are made on one window before the next, so a hidden match in the foreground
    // window wins over a visible one in a window behind it.
    for (const bool visible_only : {true, false}) {
      // The window starts the lineage but is not compared itself, so a title finds nothing here
      // and a result has at least two elements.
      if (Lineage lineage{window}; Descend(lineage, target, visible_only)) return lineage;
    }
  }
  return {};
}

std::string NameOf(const Target& target) {
  if (!target.text) return fmt::format("control {}", *target.id);
  // For {5003, "photo"} this gives "photo" in control 5003, with the text in quotes.
  return target.id ? fmt::format("{} in control {}", Quoted(*target.text), *target.id) : Quoted(*target.text);
}

std::vector<Key> ParseKeys(std::string_view name) {
  std::vector<Key> keys;
  // Keeps the order of the name, modifiers first. One unknown part throws before the caller has
  // sent any key.
  for (const std::string_view part : os::Split(name, '+')) keys.push_back(ParseKey(part));
  return keys;
}

std::string Summary(const Element& element) {
  // An element without an id shows just its kind and text; with one it reads like button 1001
  // "OK".
  return fmt::format("{}{} {}", element.kind, element.id == ui::kNoId ? "" : fmt::format(" {}", element.id),
                     Quoted(element.text));
}

std::string AsText(const Snapshot& snapshot) {
  std::string text =
      fmt::format("screen {}x{}{}{}\n", snapshot.size.width, snapshot.size.height,
                  snapshot.wait_cursor ? " wait-cursor" : "", snapshot.input_panel ? " input-panel" : "");
  // Windows are printed in the snapshot's order, not in the order in which Locate searches them.
  for (const Element& window : snapshot.windows) AppendLines(window, 0, text);
  return text;
}

}  // namespace screen

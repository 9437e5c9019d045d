/*
 * Turns a user's actions into requests to the unit's screen. Each call of Driver opens a
 * connection of its own and works on a fresh snapshot, so nothing known about the screen can go
 * stale between calls. A click looks its target up, opens whatever lists or menus hide it, asks
 * where it can be hit and touches that point. Waiting repeats a lookup until it succeeds, then
 * lets the unit settle. What cannot be done ends in Fail, which throws.
 */
#include "platform/screen/driver.h"

#include <fcntl.h>
#include <fmt/core.h>

#include <algorithm>
#include <cerrno>
#include <ranges>
#include <thread>

#include "platform/base/text.h"
#include "platform/screen/driver/connection.h"
#include "platform/screen/driver/names.h"

namespace screen {
namespace {

using namespace ui::protocol;

constexpr auto kWaitPatience = 60s;
constexpr auto kWaitInterval = 5ms;
// Bounds the rounds in Touch. The last round has to touch the target itself, so at most seven
// holders can be opened on the way.
constexpr int kDeepestMenu = 8;

template <typename... Values>
[[noreturn]] void Fail(fmt::format_string<Values...> format, Values&&... values) {
  throw posix::ControlError(fmt::format(format, std::forward<Values>(values)...));
}

// Takes the snapshot by value so that the window can be moved out of it. The first fit wins, so
// the order of the windows decides.
std::optional<Element> FirstWindow(Snapshot snapshot, const std::function<bool(const Element&)>& fits) {
  const auto found = std::ranges::find_if(snapshot.windows, fits);
  return found == snapshot.windows.end() ? std::nullopt : std::optional(std::move(*found));
}

void CollectClipped(const Element& element, std::vector<std::string>& names) {
  // Ends the descent as well: what lies inside a hidden element is not looked at.
  if (!element.visible) return;
  if (element.clipped) names.push_back(Summary(element));
  for (const Element& child : element.children) CollectClipped(child, names);
}

void WaitUntil(const posix::UnitControl& unit, const std::function<bool()>& condition, std::string_view failure) {
  const auto give_up = std::chrono::steady_clock::now() + kWaitPatience;
  // The condition is tested before the clock, so it gets at least one look, and one more after the
  // last sleep.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > give_up) {
      const std::string front = Driver(unit).Foreground().text;
      Fail("{}; in front is \"{}\"", failure, front);
    }
    std::this_thread::sleep_for(kWaitInterval);
  }
  // The condition may hold while the program is still at work, for instance filling the window
  // that has just come.
  Connection(unit, true).Settle();
}

// Leaves the lineage at what must be tapped next: the target, or whatever opens the list or menu that holds it.
void TrimToReachable(Lineage& lineage) {
  // Needs a lineage of at least two elements, which Locate gives, and a first one that is neither
  // combo nor item. For a visible item "File" that holds a hidden item "Open", "Open" is dropped
  // and "File" is left to be tapped.
  const auto is_folded_away = [&] {
    const Element& holder = **(lineage.end() - 2);
    return !lineage.back()->visible && (holder.kind == "combo" || holder.kind == "item");
  };
  while (is_folded_away()) lineage.pop_back();
}

void Touch(Connection connection, const Target& target, Gesture gesture) {
  const std::string name = NameOf(target);
  for (int opened = 0; opened < kDeepestMenu; ++opened) {
    // Taken anew in each round, since the tap before may have opened a menu and moved or shown
    // elements. The pointers in the lineage hold only as long as this snapshot.
    const Snapshot snapshot = connection.Ask(kDescribe);
    Lineage lineage = Locate(snapshot, target);
    if (lineage.empty()) Fail("there is no {}", name);
    const Element* wanted = lineage.back();
    TrimToReachable(lineage);

    const Element& next = *lineage.back();
    if (!next.visible) Fail("{} is hidden", name);
    // One disabled holder is enough to make the target unusable, so the whole remaining lineage is
    // tested.
    if (!std::ranges::all_of(lineage, &Element::enabled)) {
      // Closes what was opened on the way, so that the failure leaves no menu behind. For two
      // levels Escape goes down twice and comes up once.
      for (int level = 0; level < opened; ++level) connection.Input(kInjectKey, ui::Key::kEscape, true);
      if (opened != 0) connection.Ask(kInjectKey, ui::Key::kEscape, false);
      Fail("{} is disabled", name);
    }
    const std::optional<ui::Point> point = connection.Ask(kAim, next.handle, next.part);
    if (!point) Fail("{} is covered or off the screen", name);
    // Both point into the same snapshot, so they are equal exactly when nothing was trimmed. The
    // gesture asked for goes to the target alone; holders get a plain tap, and the search starts
    // over.
    if (&next == wanted) return connection.Input(kTouch, gesture, *point);
    connection.Input(kTouch, Gesture::kTap, *point);
  }
  Fail("the menu that holds {} does not open", name);
}

void RequireOnScreen(Connection& connection, ui::Point at) {
  const ui::Size size = connection.Ask(kDescribe).size;
  if (!ui::At({}, size).Contains(at))
    Fail("{},{} is not on the screen of {} x {}", at.x, at.y, size.width, size.height);
}

void TouchAt(Connection connection, Gesture gesture, ui::Point at) {
  RequireOnScreen(connection, at);
  connection.Input(kTouch, gesture, at);
}

}  // namespace

// Refers to the same unit, which has to outlive both drivers.
Driver Driver::WithoutWaiting() const {
  Driver hasty(unit_);
  hasty.waits_ = false;
  return hasty;
}

Connection Driver::Connect() const { return {unit_, waits_}; }

// ---- Reading ----

Snapshot Driver::Describe() const { return Connect().Ask(kDescribe); }

std::string Driver::DescribeAsText() const { return AsText(Describe()); }

Picture Driver::Capture() const { return Connect().Ask(kCapture); }

void Driver::SavePng(const std::string& host_file) const {
  // Fetched before the file is opened, so a failed capture does not empty an existing file.
  const os::Buffer png = Connect().Ask(kCapturePng);
  const posix::Descriptor file(open(host_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!file || !posix::WriteAll(file.get(), png)) Fail("{}: {}", host_file, std::strerror(errno));
}

Element Driver::Foreground() const { return FirstWindow(Describe(), &Element::active).value_or(Element{}); }

std::optional<Element> Driver::FindWindow(std::string_view title) const {
  return FirstWindow(Describe(), [&](const Element& window) { return window.visible && window.text == title; });
}

std::optional<Element> Driver::Find(const Target& target) const {
  const Snapshot snapshot = Describe();
  const Lineage lineage = Locate(snapshot, target);
  // Copies the element out, because the lineage points into a snapshot that ends with this call.
  return lineage.empty() ? std::nullopt : std::optional(*lineage.back());
}

Element Driver::Get(const Target& target) const {
  std::optional<Element> element = Find(target);
  if (!element) Fail("there is no {}", NameOf(target));
  return *std::move(element);
}

std::string Driver::MessageText() const {
  const Element window = Foreground();
  // Looks at direct children only; a foreground window without such a label gives an empty text.
  const auto label = std::ranges::find(window.children, ui::kMessageTextId, &Element::id);
  return label == window.children.end() ? "" : label->text;
}

std::vector<std::string> Driver::Entries(int id) const {
  constexpr std::string_view kKinds[] = {"entry", "row", "node", "tab", "part", "item"};
  std::vector<std::string> texts;
  for (const Element& child : Get(id).children) {
    // Other children, such as the buttons of a scroll bar, are left out. Nodes below the top ones
    // are not reached, as the loop does not descend.
    if (std::ranges::count(kKinds, child.kind) != 0) texts.push_back(child.text);
  }
  return texts;
}

std::vector<std::string> Driver::Clipped() const {
  std::vector<std::string> names;
  for (const Element& window : Describe().windows) CollectClipped(window, names);
  return names;
}

// ---- Waiting ----

Element Driver::WaitForWindow(std::string_view title) const {
  std::optional<Element> seen;
  WaitUntil(
      unit_, [&] { return (seen = FindWindow(title)).has_value(); }, fmt::format("no window \"{}\" comes", title));
  // Looked up again because the window may have changed while the unit settled. If it has gone by
  // then, the state seen last is returned.
  return FindWindow(title).value_or(*seen);
}

void Driver::WaitForNoWindow(std::string_view title) const {
  WaitUntil(
      unit_, [&] { return !FindWindow(title); }, fmt::format("the window \"{}\" stays", title));
}

void Driver::WaitForText(int id, std::string_view text) const {
  const auto shows_it = [&] {
    const std::optional<Element> control = Find(id);
    // A control that does not exist yet counts as not showing the text, so this also waits for its
    // window.
    return control && control->text == text;
  };
  WaitUntil(unit_, shows_it, fmt::format("control {} never shows \"{}\"", id, text));
}

void Driver::Settle() const { Connect().Settle(); }

// ---- Input ----

void Driver::Click(const Target& target) const { Touch(Connect(), target, Gesture::kTap); }
void Driver::DoubleClick(const Target& target) const { Touch(Connect(), target, Gesture::kDoubleTap); }
void Driver::Hold(const Target& target) const { Touch(Connect(), target, Gesture::kHold); }
void Driver::Close() const { Click("×"); }

void Driver::Tap(ui::Point at) const { TouchAt(Connect(), Gesture::kTap, at); }
void Driver::DoubleTap(ui::Point at) const { TouchAt(Connect(), Gesture::kDoubleTap, at); }

void Driver::Drag(ui::Point from, ui::Point to) const {
  // Only the starting point must be on the screen. The touch stays down when this first connection
  // ends, and the next one moves and lifts it.
  TouchAt(Connect(), Gesture::kDown, from);
  Connection connection = Connect();
  connection.Input(kTouch, Gesture::kMove, to);
  connection.Input(kTouch, Gesture::kUp, to);
}

void Driver::Type(std::string_view text) const {
  Connection connection = Connect();
  // Waits after each UTF-16 unit, so a character outside the basic plane goes as two inputs.
  for (const char16_t character : os::ToWide(text)) connection.Input(kInjectText, std::u16string(1, character));
}

void Driver::Fill(int id, std::string_view text) const {
  Click(id);
  Key("Ctrl+A");
  // The first character typed replaces the selection. An empty text would type nothing and leave
  // the old one, hence Delete.
  text.empty() ? Key("Delete") : Type(text);
}

void Driver::Key(std::string_view name) const {
  try {
    KeyDown(name);
  } catch (const posix::ControlError&) {
    // A key that was not taken must not stay down.
    WithoutWaiting().KeyUp(name);
    throw;
  }
  // The press may have switched the unit off; connecting again would then throw although the key
  // did its work.
  if (unit_.IsRunning()) KeyUp(name);
}

void Driver::KeyDown(std::string_view name) const {
  Connection connection = Connect();
  for (const ui::Key key : ParseKeys(name)) connection.Input(kInjectKey, key, true);
}

void Driver::KeyUp(std::string_view name) const {
  const std::vector<ui::Key> keys = ParseKeys(name);
  Connection connection = Connect();
  // Released in reverse, so a modifier outlasts the key it modifies: Ctrl+A goes Ctrl down, A
  // down, A up, Ctrl up.
  for (const ui::Key key : keys | std::views::reverse) connection.Input(kInjectKey, key, false);
}

void Driver::Turn(ui::Orientation orientation) const {
  // Sent as an input, so it waits for the programs that the turn reaches. Whatever is not
  // landscape becomes k0.
  Connect().Input(kSetRotation, orientation == ui::Orientation::kLandscape ? ui::Rotation::k90 : ui::Rotation::k0);
}

// Asked, not given as an input: it changes how the unit answers later, and there is no program to
// wait for.
void Driver::FailEscapes(bool failing) const { Connect().Ask(kFailEscapes, failing); }

void Driver::FailClipboard(os::Error refusal) const { Connect().Ask(kFailClipboard, refusal); }

}  // namespace screen

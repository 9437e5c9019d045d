/*
 * Turns presses and typed text into key events and routes each to one place: the window that
 * registered it as a hot key, else an open menu, else the queue of the foreground window's owner.
 * The focus is not consulted at that point. WindowFor finds the receiving window in a client's
 * front window, and DoDefault applies a key that the program has passed on.
 */
#include "platform/screen/keyboard.h"

#include "platform/screen/desktop.h"

namespace screen {
namespace {

using ui::Key;

struct NamedKey {
  Key key;
  int qt_key;
};

// The order matters where a key appears twice, since a search takes the first match: kEnter
// becomes Key_Return, while Key_Return and Key_Enter both come back as kEnter.
constexpr NamedKey kNamedKeys[] = {
    {Key::kBackspace, Qt::Key_Backspace},
    {Key::kTab, Qt::Key_Tab},
    {Key::kTab, Qt::Key_Backtab},
    {Key::kEnter, Qt::Key_Return},
    {Key::kEnter, Qt::Key_Enter},
    {Key::kShift, Qt::Key_Shift},
    {Key::kControl, Qt::Key_Control},
    {Key::kAlt, Qt::Key_Alt},
    {Key::kEscape, Qt::Key_Escape},
    {Key::kPageUp, Qt::Key_PageUp},
    {Key::kPageDown, Qt::Key_PageDown},
    {Key::kEnd, Qt::Key_End},
    {Key::kHome, Qt::Key_Home},
    {Key::kLeft, Qt::Key_Left},
    {Key::kUp, Qt::Key_Up},
    {Key::kRight, Qt::Key_Right},
    {Key::kDown, Qt::Key_Down},
    {Key::kDelete, Qt::Key_Delete},
    {Key::kF1, Qt::Key_F1},
    {Key::kF2, Qt::Key_F2},
    {Key::kF4, Qt::Key_F4},
};

struct TypingKey {
  uint8_t code;
  char16_t plain;
  char16_t shifted;
};

// The terminal's layout, but for the letters.
constexpr TypingKey kLayout[] = {
    {'1', '1', '!'},   {'2', '2', '"'},  {'3', '3', '#'},  {'4', '4', '$'},  {'5', '5', '%'},  {'6', '6', '&'},
    {'7', '7', '\''},  {'8', '8', '('},  {'9', '9', ')'},  {'0', '0', '~'},  {0xBA, ';', '+'}, {0xBB, '^', '_'},
    {0xBC, ',', '<'},  {0xBD, '-', '='}, {0xBE, '.', '>'}, {0xBF, '/', '?'}, {0xC0, '@', '`'}, {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, ':', '*'}, {' ', ' ', ' '},
};

char16_t CharacterOf(Key key, ui::Modifiers held) {
  const auto code = static_cast<uint8_t>(key);
  if (held.control || held.alt) return 0;
  // A letter's key code is its capital: 'Q' without Shift gives 'Q' - 'A' + 'a', which is 'q'.
  // Other keys go through the table, where '2' with Shift gives a double quote.
  if (code >= 'A' && code <= 'Z') return held.shift ? code : code - 'A' + 'a';
  const auto* found = std::ranges::find(kLayout, code, &TypingKey::code);
  return found == std::end(kLayout) ? 0 : held.shift ? found->shifted : found->plain;
}

// A character that no key types comes without one.
ui::KeyEvent EventFor(char16_t character) {
  // These events carry no character, so a text box sees a key to act on and not a character to
  // insert.
  if (character == '\r' || character == '\n') return {.key = Key::kEnter};
  if (character == '\t') return {.key = Key::kTab};
  for (const bool shift : {false, true}) {
    // Tries each key through CharacterOf, first without Shift and then with it, so '*' is found as
    // the shifted 0xDE. Zero is left out because CharacterOf gives it for keys that type nothing,
    // and the first of them would match.
    for (int code = 1; code <= UINT8_MAX && character != 0; ++code) {
      const ui::KeyEvent event{.key = static_cast<Key>(code), .modifiers = {.shift = shift}, .character = character};
      if (CharacterOf(event.key, event.modifiers) == character) return event;
    }
  }
  return {.character = character};
}

}  // namespace

int QtKeyOf(Key key) {
  const auto* found = std::ranges::find(kNamedKeys, key, &NamedKey::key);
  return found == std::end(kNamedKeys) ? 0 : found->qt_key;
}

Key KeyOfQt(int qt_key) {
  const auto* found = std::ranges::find(kNamedKeys, qt_key, &NamedKey::qt_key);
  return found == std::end(kNamedKeys) ? Key::kNone : found->key;
}

void Keyboard::Press(Key key, bool down) {
  // Must be read before the next line overwrites the state. The modifiers are read after it, so
  // pressing Shift reports Shift as held and releasing it does not.
  const bool repeat = down && IsDown(key);
  down_[static_cast<size_t>(key)] = down;
  Route({key, down, repeat, Held(), CharacterOf(key, Held())});
}

// Each character gives a press and a release that carry their own modifiers; the record of held
// keys is not touched. A "\r\n" is folded first so that it types one Enter.
void Keyboard::Type(const QString& text) {
  const QString typed = QString(text).replace("\r\n", "\r");
  for (const QChar character : typed) {
    ui::KeyEvent event = EventFor(character.unicode());
    Route(event);
    event.down = false;
    Route(event);
  }
}

void Keyboard::Route(const ui::KeyEvent& event) {
  // The driver does not wait for a release to be taken: the press may have set its program to work, or to sleep.
  const Cause cause = event.down ? Cause::kUser : Cause::kProgram;
  // Buttons show that they have the focus only while the keys are in use.
  desktop_.root().setAttribute(Qt::WA_KeyboardFocusChange);
  // Needed before the search, since the window of a match is looked up and used without a check.
  DropStaleHotKeys();
  if (const auto hot = std::ranges::find(hot_keys_, event.key, &HotKey::key); hot != hot_keys_.end()) {
    desktop_.Find(hot->window)->owner()->Queue({hot->window, protocol::HotKey{hot->id, event.down}}, cause);
  } else if (desktop_.menus().IsOpen()) {
    // While a menu is open a release goes nowhere, and is not passed to the window behind it
    // either.
    if (event.down) desktop_.AsUser([&] { desktop_.menus().Key(event.key); });
  } else if (const WindowNode* window = desktop_.foreground()) {
    window->owner()->Queue({window->ref(), event}, cause);
  }
}

Ref Keyboard::WindowFor(const Client& client) {
  WindowNode* window = desktop_.FrontOf(client);
  return window && desktop_.TakesInput(*window) ? window->Focus().Window().ref() : 0;
}

// Starts at the focus and climbs through the parents until one reports the key as used; if none
// does, it is dropped.
void Keyboard::DoDefault(const Client& client, const ui::KeyEvent& event) {
  if (WindowFor(client) == 0) return;
  Node* node = &desktop_.FrontOf(client)->Focus();
  while (node && !node->Key(event)) node = node->parent();
}

void Keyboard::DropStaleHotKeys() {
  std::erase_if(hot_keys_, [this](const HotKey& hot) { return !desktop_.Find(hot.window); });
}

void Keyboard::RegisterHotKey(Ref window, int id, Key key) {
  // Frees the keys of windows that are gone, so that they can be registered again and not be
  // refused as taken.
  DropStaleHotKeys();
  if (key == Key::kNone) throw Refusal{os::Error::kInvalidParameter};
  if (std::ranges::count(hot_keys_, key, &HotKey::key) != 0) throw Refusal{os::Error::kAlreadyExists};
  hot_keys_.push_back({desktop_.Get<WindowNode>(window).ref(), id, key});
}

}  // namespace screen

// The keys: which are held, what they type, and where they go.
#pragma once

#include <bitset>

#include "platform/screen/client.h"
#include "platform/screen/look.h"

namespace screen {

class Desktop;

// For the keys that type nothing; 0 and ui::Key::kNone for the others.
int QtKeyOf(ui::Key key);
ui::Key KeyOfQt(int qt_key);

class Keyboard {
 public:
  explicit Keyboard(Desktop& desktop) : desktop_(desktop) {}

  void Press(ui::Key key, bool down);
  void Type(const QString& text);
  void ReleaseAll() { down_.reset(); }

  bool IsDown(ui::Key key) const { return down_[static_cast<size_t>(key)]; }
  ui::Modifiers Held() const { return {IsDown(ui::Key::kShift), IsDown(ui::Key::kControl), IsDown(ui::Key::kAlt)}; }

  void RegisterHotKey(Ref window, int id, ui::Key key);

  // A key waits in its thread's queue, and goes to whatever has that thread's focus when it is taken. So a handler can
  // move the focus or correct a text between two keys, however fast they came. 0 if nothing can take it.
  Ref WindowFor(const Client& client);
  // What a key does if the program has passed it on.
  void DoDefault(const Client& client, const ui::KeyEvent& event);

 private:
  struct HotKey {
    Ref window;
    int id;
    ui::Key key;
  };

  void Route(const ui::KeyEvent& event);
  void DropStaleHotKeys();

  Desktop& desktop_;
  std::bitset<256> down_;
  std::vector<HotKey> hot_keys_;
};

}  // namespace screen

#include "camera/readerkit/trigger.h"

#include <algorithm>

namespace reader {
namespace {

struct HotKey {
  int id;
  ui::Key key;
};

constexpr HotKey kHotKeys[] = {{1124, ui::Key::kF21}, {1125, ui::Key::kF24}, {1126, ui::Key::kF20}};

// The decoder's callback carries no context.
ui::Key pulled_key = ui::Key::kNone;

}  // namespace

bool Trigger::Register(const ui::Window& window) {
  return std::ranges::all_of(kHotKeys, [&](HotKey hot) { return window.RegisterHotKey(hot.id, hot.key); });
}

bool Trigger::Pulled(int hot_key_id, bool down) {
  const auto hot = std::ranges::find(kHotKeys, hot_key_id, &HotKey::id);
  if (hot == std::end(kHotKeys)) return false;
  const bool held = down && ui::IsKeyDown(hot->key);
  const bool pulled = held && armed_;
  armed_ = !held;
  if (pulled) pulled_key = hot->key;
  return pulled;
}

int32_t Trigger::WhileHeld(int32_t /*step_result*/) { return ui::IsKeyDown(pulled_key); }

}  // namespace reader

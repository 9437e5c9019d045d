// What passes between the toolkit and the screen. Only those two and the screen's driver include this.
//
// Every thread that uses the screen has a connection of its own. It sends a request and reads the reply; the screen
// never waits for it. Messages wait in the screen until the thread takes them, and it is told when there are any.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/screen/element.h"
#include "platform/ui/ui.h"

namespace ui {

enum class Role : uint8_t { kFrame, kDialog, kModalDialog, kChild, kPage };

}  // namespace ui

namespace ui::protocol {

using Ref = uint32_t;  // a window, a control or a bitmap
using Text = std::u16string;

inline constexpr char kService[] = "screen";

// Records. `Fields` lists the members of those that are not plain bytes.

struct IconData {
  std::string art;
  StockIcon stock = StockIcon::kNone;
};
void Fields(auto& io, IconData& v) { io(v.art, v.stock); }
inline IconData Flatten(Icon icon) { return {std::string(icon.art), icon.stock}; }

struct ControlSpec {
  Kind kind = kLabel;
  int id = kNoId;
  Text text = {};
  Rect bounds = {};
  Style style = kPlain;
  Rect landscape = kAsInPortrait;
};
void Fields(auto& io, ControlSpec& v) { io(v.kind, v.id, v.text, v.bounds, v.style, v.landscape); }
inline ControlSpec Flatten(const Control& c) { return {c.kind, c.id, Text(c.text), c.bounds, c.style, c.landscape}; }
inline std::vector<ControlSpec> Flatten(std::span<const Control> controls) {
  std::vector<ControlSpec> specs;
  for (const Control& control : controls) specs.push_back(Flatten(control));
  return specs;
}

struct WindowSpec {
  Role role = Role::kFrame;
  Ref parent_or_owner = 0;
  int id = kNoId;
  Text class_name;
  Text title;
  Style style = kPlain;
  Size size;
  Size landscape;
  Color background = kNoColor;
  IconData icon;
  std::vector<ControlSpec> controls;
};
void Fields(auto& io, WindowSpec& v) {
  io(v.role, v.parent_or_owner, v.id, v.class_name, v.title, v.style, v.size, v.landscape, v.background, v.icon,
     v.controls);
}

struct PixelData {
  Size size;
  PixelFormat format = PixelFormat::kBgr24;
  std::vector<uint8_t> bytes;
  int stride = 0;
  bool bottom_up = false;
  std::vector<Color> palette;
};
void Fields(auto& io, PixelData& v) { io(v.size, v.format, v.bytes, v.stride, v.bottom_up, v.palette); }

struct ColumnSpec {
  Text title;
  int width = 0;
  bool right_aligned = false;
};
void Fields(auto& io, ColumnSpec& v) { io(v.title, v.width, v.right_aligned); }

struct ToolSpec {
  int id = 0;
  IconData icon;
  Text tip;
  Text text;
  bool stretch = false;
};
void Fields(auto& io, ToolSpec& v) { io(v.id, v.icon, v.tip, v.text, v.stretch); }

struct TrayEntry {
  Ref window = 0;
  uint32_t id = 0;
  IconData icon;
  Text tip;
  uint32_t message = 0;
};
void Fields(auto& io, TrayEntry& v) { io(v.window, v.id, v.icon, v.tip, v.message); }

// Events: what the screen tells a thread.

struct Sent {
  Message message;
  uint32_t ticket = 0;
};
struct Answer {  // to a sent message, or from a pop-up menu
  uint32_t ticket = 0;
  int32_t result = 0;
};
struct HotKey {
  int id = 0;
  bool down = false;
};
struct Paint {
  Rect invalid;
};
struct PaintButton {
  Ref button = 0;
  int id = 0;
  Size size;
  ButtonState state;
};
struct Resized {
  Size client;
};
struct MenuOpening {
  Ref bar = 0;
  int index = 0;
};
enum class Signal : uint8_t { kMessagesWaiting, kActivated, kDeactivated, kFocus, kHelp, kSettingChange, kDestroyed };

struct Event {
  using Body = std::variant<Signal, Message, Sent, Answer, Notice, KeyEvent, HotKey, StylusEvent, Paint, PaintButton,
                            Resized, MenuOpening>;
  Ref window = 0;
  Body body;
};
void Fields(auto& io, Event& v) { io(v.window, v.body); }

struct Taken {
  std::optional<Event> event;
  bool more = false;  // the thread is to ask again; otherwise kMessagesWaiting will tell it when
};
void Fields(auto& io, Taken& v) { io(v.event, v.more); }

// How far the programs have come with the driver's last input.
struct InputProgress {
  enum Stage : uint8_t { kHandled, kTaken, kWaiting };
  Stage stage = kHandled;
  Text program;  // the one that is furthest behind
};
void Fields(auto& io, InputProgress& v) { io(v.stage, v.program); }

enum class Gesture : uint8_t { kTap, kDoubleTap, kHold, kDown, kMove, kUp };

// Frames, which wire.h encodes and carries.
//
//   request   the call's number (16 bits), its arguments
//   reply     kReply, an error (32 bits), the events that the call caused for this thread, and without error the result
//   push      kPush, one event: kMessagesWaiting, or a Sent or Answer, which pass the queue
enum class FrameType : uint8_t { kReply, kPush };

template <typename Signature>
struct Call {
  uint16_t number;
};

// Threads and messages.
inline constexpr Call<void(Text program)> kIntroduce{1};
inline constexpr Call<Taken()> kTake{2};
inline constexpr Call<void(Ref, Message)> kPost{3};
inline constexpr Call<void(Message)> kBroadcast{4};
inline constexpr Call<uint32_t(Ref, Message)> kSend{5};
inline constexpr Call<void(Answer)> kAnswer{6};
inline constexpr Call<uint32_t(Text)> kRegisterMessage{7};

// Windows.
inline constexpr Call<Ref(WindowSpec)> kCreateWindow{20};
inline constexpr Call<Ref(Ref, ControlSpec)> kAddControl{21};
inline constexpr Call<void(Ref)> kDestroy{22};
inline constexpr Call<Ref(Text class_name, Text title)> kFindWindow{23};
inline constexpr Call<Ref(Ref, int id)> kFindItem{24};
inline constexpr Call<Ref()> kForegroundWindow{25};
inline constexpr Call<void(Ref)> kBringToFront{26};
inline constexpr Call<void(Ref, bool)> kSetTopmost{27};
inline constexpr Call<void(Ref, Size)> kResize{28};
inline constexpr Call<void(Ref)> kFinishCreation{29};
inline constexpr Call<void(Ref, Size, std::vector<ControlSpec>, Orientation)> kTakeLayout{30};
inline constexpr Call<void(Ref)> kDiscard{31};  // as kDestroy, but what it causes is queued

// Any window or control.
inline constexpr Call<void(Ref)> kExists{40};
inline constexpr Call<Text(Ref)> kText{41};
inline constexpr Call<void(Ref, Text)> kSetText{42};
inline constexpr Call<void(Ref, IconData, IconData pressed)> kSetIcon{43};
inline constexpr Call<void(Ref, Font)> kSetFont{44};
inline constexpr Call<void(Ref, Color text, Color background)> kSetColors{45};
inline constexpr Call<void(Ref, bool)> kShow{46};
inline constexpr Call<bool(Ref)> kIsVisible{47};
inline constexpr Call<void(Ref, bool)> kEnable{48};
inline constexpr Call<void(Ref)> kSetFocus{50};
inline constexpr Call<Rect(Ref)> kBounds{52};
inline constexpr Call<Rect(Ref)> kClientOnScreen{53};
inline constexpr Call<void(Ref, Rect)> kMove{54};
inline constexpr Call<void(Ref, Rect, Orientation)> kPlace{55};
inline constexpr Call<void(Ref, Rect, bool erase)> kInvalidate{56};

// Buttons, edits, choices and ranges.
inline constexpr Call<bool(Ref)> kIsChecked{60};
inline constexpr Call<void(Ref, bool)> kSetChecked{61};
inline constexpr Call<void(Ref, int)> kSetLimit{62};
inline constexpr Call<void(Ref, bool)> kSetReadOnly{63};
inline constexpr Call<Edit::Span(Ref)> kTextSelection{64};
inline constexpr Call<void(Ref, Edit::Span)> kSelectText{65};
inline constexpr Call<void(Ref, Text)> kReplaceSelection{66};
inline constexpr Call<void(Ref, std::vector<Text>)> kSetEntries{67};
inline constexpr Call<void(Ref, Text)> kAddEntry{68};
inline constexpr Call<void(Ref, int pixels)> kSetDropHeight{69};
inline constexpr Call<int(Ref)> kSelectedEntry{70};
inline constexpr Call<void(Ref, int)> kSelectEntry{71};
inline constexpr Call<void(Ref, int minimum, int maximum, int page)> kSetRange{72};
inline constexpr Call<int(Ref)> kPosition{74};
inline constexpr Call<void(Ref, int)> kSetPosition{75};
inline constexpr Call<void(Ref, int pixels)> kSetThumbLength{76};
inline constexpr Call<void(Ref, int first, int last)> kSetSelection{77};

// Report lists and trees.
inline constexpr Call<void(Ref, std::vector<IconData>)> kSetImages{80};
inline constexpr Call<Text(Ref, int item, int column)> kItemText{81};
inline constexpr Call<void(Ref, int item, int column, Text)> kSetItemText{82};
inline constexpr Call<void(Ref, int item, int image)> kSetItemImage{83};
inline constexpr Call<uint32_t(Ref, int item)> kItemData{84};
inline constexpr Call<void(Ref, int item)> kSelectItem{86};
inline constexpr Call<void(Ref, int item)> kScrollToItem{87};
inline constexpr Call<void(Ref, int item)> kRemoveItem{88};
inline constexpr Call<void(Ref)> kClearItems{89};
inline constexpr Call<void(Ref, int item, int limit)> kEditLabel{90};
inline constexpr Call<bool(Ref)> kIsEditingLabel{91};
inline constexpr Call<void(Ref, bool accept)> kEndLabelEdit{92};
inline constexpr Call<int(Ref)> kFocusedItem{93};
inline constexpr Call<void(Ref, std::vector<ColumnSpec>)> kSetColumns{94};
inline constexpr Call<int(Ref, std::vector<ReportList::Row>)> kAddRows{95};
inline constexpr Call<std::vector<uint32_t>(Ref)> kRowData{96};
inline constexpr Call<std::vector<int>(Ref)> kSelectedRows{97};
inline constexpr Call<void(Ref, int row, bool)> kSetRowSelected{98};
inline constexpr Call<void(Ref)> kSelectAllRows{99};
inline constexpr Call<void(Ref, std::vector<int> old_rows)> kReorderRows{100};
inline constexpr Call<int(Ref, int parent, Tree::NewNode)> kInsertNode{101};
inline constexpr Call<int(Ref, int node)> kNodeParent{102};
inline constexpr Call<std::vector<int>(Ref, int node)> kNodeChildren{103};
inline constexpr Call<void(Ref, int node, bool)> kExpandNode{104};
inline constexpr Call<void(Ref, int node, bool)> kSetExpandable{105};

// Menus and bars.
inline constexpr Call<uint32_t(Menu, Point, MenuCorner)> kOpenMenu{120};
inline constexpr Call<void()> kCloseMenu{121};
inline constexpr Call<void(Ref, Menu)> kSetMenu{122};
inline constexpr Call<void(Ref, int index)> kDropMenu{123};
inline constexpr Call<void(Ref, int id, bool)> kEnableMenuItem{124};
inline constexpr Call<void(Ref, int id, bool)> kCheckMenuItem{125};
inline constexpr Call<void(Ref, std::vector<ToolSpec>)> kAddTools{126};
inline constexpr Call<void(Ref, Style)> kAddAdornments{127};
inline constexpr Call<void(Ref, std::vector<int>)> kSetStatusParts{128};
inline constexpr Call<void(Ref, int part, Text)> kSetStatusText{129};
inline constexpr Call<void(TrayEntry)> kSetTrayIcon{130};
inline constexpr Call<void(Ref, uint32_t id)> kRemoveTrayIcon{131};

// Drawing.
inline constexpr Call<Ref(Size, Color)> kCreateBitmap{140};
inline constexpr Call<void(Ref)> kDestroyBitmap{141};
inline constexpr Call<void(Ref, Rect, Color)> kFill{142};
inline constexpr Call<void(Ref, Point, Point, Pen)> kLine{143};
inline constexpr Call<void(Ref, Rect, Pen, Color)> kRectangle{144};
inline constexpr Call<void(Ref, Rect, Pen, Color)> kEllipse{145};
inline constexpr Call<void(Ref, Rect, bool pressed)> kButtonFace{146};
inline constexpr Call<void(Ref, Rect, Text, TextStyle)> kDrawText{147};
inline constexpr Call<void(Ref, IconData, Rect)> kDrawIcon{148};
inline constexpr Call<void(Ref, Ref source, Rect to, Rect from)> kCopyBitmap{149};
inline constexpr Call<void(Ref, PixelData, Rect to, Rect from)> kCopyPixels{150};
inline constexpr Call<Size(Text, int wrap_width, Font)> kMeasureText{151};
inline constexpr Call<Text(Text, int width, Font)> kShortenText{152};

// Keys and the clipboard.
inline constexpr Call<void(Key, bool down)> kInjectKey{160};
inline constexpr Call<void(Text)> kInjectText{161};
inline constexpr Call<bool(Key)> kIsKeyDown{162};
inline constexpr Call<void(KeyEvent)> kDefaultKey{163};
inline constexpr Call<void(Ref, int id, Key)> kRegisterHotKey{164};
inline constexpr Call<void(Text)> kSetClipboard{166};
inline constexpr Call<std::optional<Text>()> kClipboard{167};

// The display.
inline constexpr Call<Rotation()> kRotation{180};
inline constexpr Call<void(Rotation)> kSetRotation{181};
inline constexpr Call<Rect()> kWorkArea{182};
inline constexpr Call<int32_t(uint32_t escape, uint32_t sub_code, int32_t level)> kEscape{183};
inline constexpr Call<void(bool)> kSetWaiting{184};
inline constexpr Call<void(bool)> kShowInputPanel{185};
inline constexpr Call<void()> kBeep{186};
inline constexpr Call<void(Lamp, Color)> kSetLamp{187};
inline constexpr Call<void(bool)> kSetDisplayLit{188};

// The driver. An input is followed from kWatchInput on.
inline constexpr Call<screen::Snapshot()> kDescribe{200};
inline constexpr Call<screen::Picture()> kCapture{201};
inline constexpr Call<std::vector<uint8_t>()> kCapturePng{202};
inline constexpr Call<std::optional<Point>(Ref, int part)> kAim{203};
inline constexpr Call<void(Gesture, Point)> kTouch{204};
inline constexpr Call<void()> kWatchInput{205};
inline constexpr Call<InputProgress()> kInputProgress{206};
inline constexpr Call<void(bool)> kFailEscapes{207};
inline constexpr Call<void(os::Error)> kFailClipboard{208};

// A bool that reaches the screen is read on its own, since not every byte is one.
void Fields(auto& io, Font& v) { io(v.height, v.bold, v.fixed_pitch); }
void Fields(auto& io, TextStyle& v) { io(v.color, v.align, v.wrap, v.font); }
void Fields(auto& io, Modifiers& v) { io(v.shift, v.control, v.alt); }
void Fields(auto& io, KeyEvent& v) { io(v.key, v.down, v.repeat, v.modifiers, v.character); }

void Fields(auto& io, Notice& v) { io(v.id, v.type, v.item, v.value, v.at, v.text); }
void Fields(auto& io, MenuItem& v) { io(v.id, v.text, v.enabled, v.checked, v.submenu); }
void Fields(auto& io, ReportList::Row& v) { io(v.cells, v.image, v.data); }
void Fields(auto& io, Tree::NewNode& v) { io(v.text, v.image, v.data, v.expandable); }
void Fields(auto& io, screen::Picture& v) { io(v.size, v.pixels); }
void Fields(auto& io, screen::Snapshot& v) {
  io(v.size, v.windows, v.wait_cursor, v.input_panel, v.beeps, v.clipboard);
}
void Fields(auto& io, screen::Element& v) {
  io(v.kind, v.id, v.text, v.cells, v.class_name, v.program, v.bounds, v.value, v.visible, v.enabled, v.checked,
     v.selected, v.focused, v.active, v.topmost, v.read_only, v.is_default, v.clipped, v.handle, v.part, v.children);
}

}  // namespace ui::protocol

// The requests that concern any window or control, the pop-up menus, the keys and the clipboard.
#include "platform/screen/server.h"

namespace screen {
namespace {

using namespace protocol;

// Forward takes a member function of the node. Serve takes a lambda that also gets the calling
// client, for requests that concern the desktop or the client too.
void ServeLife(CallTable& calls, Desktop& desktop) {
  calls.Serve(kCreateWindow,
              [&](Client& client, const WindowSpec& spec) { return desktop.CreateWindow(client, spec); });
  calls.Forward(kFinishCreation, &WindowNode::FinishCreation);
  calls.Forward(kAddControl, &WindowNode::AddControl);
  // The lookup is the whole test: Get hands back a reference, so absence can't show in a return
  // value, and reaching the end means that the node is there.
  calls.Serve(kExists, [&](Client&, Ref ref) { desktop.Get<Node>(ref); });
  calls.Serve(kDestroy, [&](Client&, Ref ref) { desktop.Destroy(desktop.Get<Node>(ref)); });
  calls.Serve(kDiscard, [&](Client& client, Ref ref) {
    // Must precede Destroy, so that it already holds for whatever the destruction sends to this
    // client.
    client.QueueFromHere();
    desktop.Destroy(desktop.Get<Node>(ref));
  });
  calls.Serve(kFindWindow, [&](Client&, const QString& class_name, const QString& title) {
    return desktop.FindWindow(class_name, title);
  });
  calls.Forward(kFindItem, &Node::FindItem);
}

void ServeStates(CallTable& calls, Desktop& desktop) {
  calls.Forward(kText, &Node::Text);
  calls.Forward(kSetText, &Node::SetText);
  calls.Forward(kSetIcon, &Node::SetIcon);
  calls.Forward(kSetFont, &Node::SetFont);
  calls.Forward(kSetColors, &Node::SetColors);
  calls.Forward(kShow, &Node::Show);
  calls.Forward(kIsVisible, &Node::IsVisible);
  calls.Forward(kEnable, &Node::Enable);
  calls.Forward(kInvalidate, &Node::Invalidate);
  calls.Serve(kSetFocus, [&](Client&, Ref ref) {
    Node& node = desktop.Get<Node>(ref);
    // The window stores the focus and, while shown, passes it to the windows around it, so that
    // the top-level window finds it too.
    node.Window().RememberFocus(node);
  });
}

void ServePlaces(CallTable& calls, Desktop& desktop) {
  calls.Forward(kBounds, &Node::Bounds);
  calls.Forward(kClientOnScreen, &Node::ClientOnScreen);
  calls.Forward(kMove, &Node::Move);
  calls.Forward(kPlace, &Node::Place);
  calls.Forward(kTakeLayout, &WindowNode::TakeLayout);
  calls.Forward(kResize, &WindowNode::Resize);
  calls.Serve(kForegroundWindow, [&](Client&) { return desktop.foreground() ? desktop.foreground()->ref() : 0; });
  // A ref to a control or child window raises the top-level window that holds it.
  calls.Serve(kBringToFront, [&](Client&, Ref ref) { desktop.BringToFront(desktop.Get<Node>(ref).TopLevel()); });
  calls.Serve(kSetTopmost,
              [&](Client&, Ref ref, bool topmost) { desktop.SetTopmost(desktop.Get<Node>(ref).TopLevel(), topmost); });
}

void ServeMenus(CallTable& calls, Desktop& desktop) {
  // Returns a ticket at once. The choice follows as an Answer with the same ticket, by which the
  // client can match the two.
  calls.Serve(kOpenMenu, [&](Client& client, const ui::Menu& menu, QPoint at, ui::MenuCorner corner) {
    if (menu.empty()) throw Refusal{os::Error::kInvalidParameter};
    const uint32_t ticket = desktop.NextNumber();
    desktop.menus().Open({.menu = menu,
                          .beside = {at, QSize(0, 0)},
                          .prefer_above = corner == ui::MenuCorner::kBottomLeft,
                          .client = &client,
                          .done = [&, ticket](int choice) {
                            // May run long after the request has returned: the ticket is therefore
                            // copied, while client and desktop are held by reference and must
                            // outlive the open menu.
                            client.Queue({0, Answer{ticket, choice}}, desktop.cause());
                          }});
    return ticket;
  });
  calls.Serve(kCloseMenu, [&](Client& client) { desktop.menus().CancelIfOf(client); });
}

void ServeKeys(CallTable& calls, Desktop& desktop) {
  Keyboard& keyboard = desktop.keyboard();
  calls.Serve(kInjectKey, [&](Client&, ui::Key key, bool down) { keyboard.Press(key, down); });
  calls.Serve(kInjectText, [&](Client&, const QString& text) { keyboard.Type(text); });
  calls.Serve(kIsKeyDown, [&](Client&, ui::Key key) { return keyboard.IsDown(key); });
  calls.Serve(kDefaultKey, [&](Client& client, const ui::KeyEvent& event) { keyboard.DoDefault(client, event); });
  calls.Serve(kRegisterHotKey,
              [&](Client&, Ref window, int id, ui::Key key) { keyboard.RegisterHotKey(window, id, key); });
  calls.Serve(kSetClipboard, [&](Client&, const QString& text) {
    // A refusal set by kFailClipboard stays until kNone is set. It blocks writing and leaves the
    // old text, which kClipboard still reads.
    if (desktop.clipboard_refusal != os::Error::kNone) throw Refusal{desktop.clipboard_refusal};
    desktop.clipboard = text;
  });
  calls.Serve(kFailClipboard, [&](Client&, os::Error refusal) { desktop.clipboard_refusal = refusal; });
  // Tells a clipboard that was never filled, nullopt, from one that holds an empty text.
  calls.Serve(kClipboard,
              [&](Client&) { return desktop.clipboard ? std::optional(FromQt(*desktop.clipboard)) : std::nullopt; });
}

}  // namespace

void ServeWindows(CallTable& calls) {
  // The handlers keep references to this desktop, so it must live as long as they do. A new group
  // of requests is served once it stands in this list.
  for (const auto serve : {ServeLife, ServeStates, ServePlaces, ServeMenus, ServeKeys}) serve(calls, calls.desktop());
}

}  // namespace screen

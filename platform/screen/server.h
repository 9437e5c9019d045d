// The screen's service: its connections, and everything that they ask for.
#pragma once

#include <list>

#include "platform/kernel/event.h"
#include "platform/screen/display.h"
#include "platform/screen/drawing.h"
#include "platform/screen/post_office.h"

namespace screen {

// In window_calls.cpp.
void ServeWindows(CallTable& calls);

class Server {
 public:
  // `user_active` is set at every input from the desktop window or the driver.
  Server(posix::Listener listener, const os::Event& user_active);

  // Readable whenever Serve has something to do.
  int descriptor() const { return ready_.get(); }
  // Does all that can be done without waiting.
  void Serve();

  // For input from the desktop window: runs it, and sends out what it caused.
  void Input(const std::function<void(Desktop&)>& input);

  QImage Render();
  ui::Rotation rotation() const { return desktop_.rotation(); }
  const Display& display() const { return display_; }

 private:
  struct Connection {
    Client client;
    bool backed_up = false;  // it has not read all that it was sent, so its requests wait
    bool lost = false;
  };

  void Watch(int operation, Connection& connection, uint32_t events) const;
  void Accept();
  void ServeRequest(Connection& connection);
  void FlushAll();
  void Drop(Client& client);
  void Introduce(Client& client, const QString& program);

  void ServeDriver();
  Snapshot Describe() const;
  std::optional<ui::Point> Aim(Ref ref, int part);
  void Perform(protocol::Gesture gesture, QPoint at);
  protocol::InputProgress InputProgress() const;
  bool ShowsWaitCursor() const;

  posix::Listener listener_;
  const os::Event& user_active_;
  posix::Descriptor ready_;
  std::list<Connection> connections_;
  uint32_t boot_ = 0;

  Desktop desktop_;
  CallTable calls_{desktop_};
  PostOffice post_office_{calls_};
  Drawing drawing_{calls_};
  Display display_{calls_};
};

}  // namespace screen

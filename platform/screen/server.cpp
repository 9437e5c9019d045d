/*
 * Runs the screen's side of every program's connection without ever waiting. Serve asks one epoll
 * set what is ready, first drops the connections that have ended, then takes in new ones and runs
 * at most one request for each of the rest through the call table. FlushAll closes the round: it
 * erases the connections marked lost and sends what is still owed to the others. Input from the
 * desktop window enters through Input instead, and the driver's gestures arrive as ordinary
 * requests, but all of it works on the same Desktop.
 */
#include "platform/screen/server.h"

#include <sys/epoll.h>

#include <QBuffer>
#include <QCoreApplication>

#include "platform/posix/unit.h"
#include "platform/screen/controls.h"

namespace screen {

using namespace protocol;

Server::Server(posix::Listener listener, const os::Event& user_active)
    : listener_(std::move(listener)), user_active_(user_active), ready_(epoll_create1(EPOLL_CLOEXEC)) {
  // The null pointer marks the listener. Other events carry the address of their Connection, which
  // holds because the elements of a std::list do not move when others come or go.
  epoll_event arrivals{.events = EPOLLIN, .data = {.ptr = nullptr}};
  epoll_ctl(ready_.get(), EPOLL_CTL_ADD, listener_.descriptor(), &arrivals);

  for (const auto serve :
       {ServeWindows, ServeButtons, ServeEdits, ServeChoices, ServeRanges, ServeItemViews, ServeBars})
    serve(calls_);
  calls_.Serve(kIntroduce, [this](Client& client, const QString& program) { Introduce(client, program); });
  ServeDriver();
}

// ---- Connections ----

void Server::Watch(int operation, Connection& connection, uint32_t events) const {
  // EPOLLRDHUP is asked for in both modes, so that a departure is noticed even while only room for
  // writing is awaited.
  epoll_event watched{.events = events | EPOLLRDHUP, .data = {.ptr = &connection}};
  epoll_ctl(ready_.get(), operation, connection.client.descriptor(), &watched);
}

void Server::Serve() {
  // One slot for each connection and one for the listener. A failed wait gives -1, which becomes
  // an empty span below.
  std::vector<epoll_event> buffer(connections_.size() + 1);
  const int count = epoll_wait(ready_.get(), buffer.data(), static_cast<int>(buffer.size()), 0);
  const auto events = std::span(buffer).first(std::max(count, 0));

  // Departures come first, so that whoever has seen a program end no longer finds its windows.
  for (const epoll_event& event : events) {
    auto* connection = static_cast<Connection*>(event.data.ptr);
    if (!connection || (event.events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR)) == 0) continue;
    // Marked but not erased: the second loop still looks at this connection through the same
    // event.
    connection->lost = true;
    Drop(connection->client);
  }
  for (const epoll_event& event : events) {
    auto* connection = static_cast<Connection*>(event.data.ptr);
    if (!connection) {
      // Newcomers are first served in a later round, as they are not among these events. A
      // connection that is backed up was woken for writing, which FlushAll sees to.
      Accept();
    } else if (!connection->lost && !connection->backed_up) {
      ServeRequest(*connection);
    }
  }
  FlushAll();
}

void Server::Accept() {
  while (auto channel = listener_.Accept(0ms)) {
    Watch(EPOLL_CTL_ADD, connections_.emplace_back(Connection{Client(*std::move(channel))}), EPOLLIN);
  }
}

void Server::ServeRequest(Connection& connection) {
  Client& client = connection.client;
  const os::Result<os::Buffer> request = client.NextRequest();
  // A timeout leaves the connection as it is, without a reply. Any other error is handled below
  // like a malformed request.
  if (request.error() == os::Error::kTimeout) return;

  os::Buffer result;
  os::Error error = os::Error::kNone;
  client.BeginRequest();
  try {
    if (!request) throw CallTable::Malformed{};
    result = calls_.Run(client, *request);
  } catch (const Refusal& refusal) {
    // A refusal is an ordinary answer: the program gets the error with an empty result and stays
    // connected.
    error = refusal.error;
  } catch (const CallTable::Malformed&) {
    // This must be set before Drop, which counts the connections that are not lost to learn
    // whether the process still has one.
    connection.lost = true;
    return Drop(client);
  }
  // Focus and layout are brought up to date before the reply, so that a program with its answer in
  // hand does not act on a stale state.
  desktop_.SettleFocus();
  // Qt lays its widgets out through events that it posts to itself.
  QCoreApplication::sendPostedEvents();
  client.Reply(error, result);
}

void Server::FlushAll() {
  std::erase_if(connections_, [](const Connection& connection) { return connection.lost; });
  for (Connection& connection : connections_) {
    const bool backed_up = connection.client.Flush().error() == os::Error::kTimeout;
    // The watch changes only when the state does. While backed up, the connection is not watched
    // for reading, or its waiting requests would keep ready_ readable with nothing done about
    // them.
    if (std::exchange(connection.backed_up, backed_up) != backed_up)
      Watch(EPOLL_CTL_MOD, connection, backed_up ? EPOLLOUT : EPOLLIN);
  }
}

void Server::Drop(Client& client) {
  desktop_.DestroyAllOf(client);
  desktop_.SettleFocus();
  post_office_.Forget(client);
  const auto keeps_process = [&](const Connection& other) {
    return !other.lost && other.client.process() == client.process();
  };
  // Bitmaps belong to the process and not to one connection: of a process with two, the first to
  // go leaves them alone and the second frees them.
  if (std::ranges::none_of(connections_, keeps_process)) drawing_.FreeBitmapsOf(client.process());
}

// The screen outlasts a reset, and learns of it from the first program of the new boot.
void Server::Introduce(Client& client, const QString& program) {
  client.program = FromQt(program);
  // With boot_ at 4 and a count of 5, the first program stores 5 and goes on to the reset; the
  // next one finds 5 and returns here.
  if (std::exchange(boot_, posix::BootCount()) == posix::BootCount()) return;
  display_.Reset();
  desktop_.keyboard().ReleaseAll();
  desktop_.clipboard.reset();
}

void Server::Input(const std::function<void(Desktop&)>& input) {
  user_active_.Set();
  input(desktop_);
  desktop_.SettleFocus();
  FlushAll();
}

bool Server::ShowsWaitCursor() const {
  return std::ranges::any_of(connections_,
                             [](const Connection& other) { return !other.lost && other.client.wait_cursors > 0; });
}

QImage Server::Render() { return desktop_.Render(ShowsWaitCursor()); }

// ---- The driver's requests ----

void Server::ServeDriver() {
  calls_.Serve(kDescribe, [this](Client&) { return Describe(); });
  calls_.Serve(kAim, [this](Client&, Ref ref, int part) { return Aim(ref, part); });
  calls_.Serve(kTouch, [this](Client&, Gesture gesture, QPoint at) { Perform(gesture, at); });
  calls_.Serve(kInputProgress, [this](Client&) { return InputProgress(); });
  calls_.Serve(kWatchInput, [this](Client&) {
    user_active_.Set();
    for (Connection& connection : connections_) connection.client.ForgetInput();
  });
  calls_.Serve(kCapture, [this](Client&) {
    const QImage image = Render();
    Picture picture{.size = FromQt(image.size())};
    // Pixels go out row by row from the top left. The mask drops the alpha byte, so 0xFF102030
    // becomes 0x102030.
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) picture.pixels.push_back(ui::Color{image.pixel(x, y) & RGB_MASK});
    }
    return picture;
  });
  calls_.Serve(kCapturePng, [this](Client&) {
    QBuffer file;
    Render().save(&file, "PNG");
    return os::Buffer(file.data().begin(), file.data().end());
  });
}

Snapshot Server::Describe() const {
  Desktop& desktop = calls_.desktop();
  Snapshot snapshot{.size = FromQt(desktop.root().size()),
                    .windows = desktop.menus().Describe(),
                    .wait_cursor = ShowsWaitCursor(),
                    .input_panel = display_.input_panel(),
                    .beeps = display_.beeps(),
                    .clipboard = desktop.clipboard.value_or("").toStdString()};
  for (const auto& window : desktop.windows()) snapshot.windows.push_back(window->Describe());
  return snapshot;
}

// A point at which a tap reaches that part: its centre, unless something covers that.
std::optional<ui::Point> Server::Aim(Ref ref, int part) {
  Node* node = desktop_.Find(ref);
  if (!node) throw Refusal{os::Error::kInvalidWindow};
  const QRect area = node->Reveal(part).translated(node->ToScreen({}));
  // A node that lets the stylus through is never hit itself, so its parent has to be the one found
  // at the point.
  const Node* receiver = node->LetsStylusThrough() ? node->parent() : node;
  const auto reaches = [&](QPoint at) {
    return desktop_.root().rect().contains(at) && desktop_.NodeAt(at) == receiver;
  };
  if (!area.isEmpty() && reaches(area.center())) return FromQt(area.center());

  // The search keeps two pixels off the edges and tries every second pixel. An area from 10 to 29
  // is tried at 12, 14 and so on up to 26, in both directions.
  const QRect inner = area.adjusted(2, 2, -2, -2) & desktop_.root().rect();
  for (int y = inner.top(); y <= inner.bottom(); y += 2) {
    for (int x = inner.left(); x <= inner.right(); x += 2) {
      if (reaches({x, y})) return ui::Point{x, y};
    }
  }
  return std::nullopt;
}

void Server::Perform(Gesture gesture, QPoint at) {
  const auto touch = [&](std::initializer_list<Touch> touches) {
    for (const Touch next : touches) desktop_.Stylus(next, at);
  };
  switch (gesture) {
    case Gesture::kTap: return touch({Touch::kDown, Touch::kUp});
    // The second press comes as kDoubleTap in place of a kDown, the same order that Qt's mouse
    // events give in the terminal window.
    case Gesture::kDoubleTap: return touch({Touch::kDown, Touch::kUp, Touch::kDoubleTap, Touch::kUp});
    case Gesture::kDown: return touch({Touch::kDown});
    case Gesture::kMove: return touch({Touch::kMove});
    case Gesture::kUp: return touch({Touch::kUp});
    case Gesture::kHold:
      touch({Touch::kDown});
      desktop_.Hold(at);
      return touch({Touch::kUp});
  }
}

protocol::InputProgress Server::InputProgress() const {
  protocol::InputProgress progress;
  for (const Connection& connection : connections_) {
    const Client& client = connection.client;
    // The furthest stage wins, and among equals the connection that came first.
    if (!connection.lost && client.input_stage() > progress.stage) progress = {client.input_stage(), client.program};
  }
  return progress;
}

}  // namespace screen

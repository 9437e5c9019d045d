/*
 * Puts the server's picture into a desktop window and turns the mouse and the host's keyboard into
 * input for it, all on Qt's event loop. Each input passes through TerminalWindow::Input to the
 * server, while the programs' requests wake the socket notifier, which calls Server::Serve. Both
 * ways end in RefreshSoon, whose timer has Glass render a picture and keep it; painting then draws
 * only that copy and the lamps. Power goes round the server: the power key starts a process of its
 * own, and closing the window asks for power off.
 */
#include "platform/screen/terminal_window.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QWindow>

#include "platform/posix/unit.h"

namespace screen {
namespace {

using ui::Key;

constexpr int kZoom = 2;
// In pixels of the host's window, so kZoom does not apply to it.
constexpr int kLampRow = 20;
constexpr auto kRefreshDelay = 25ms;
constexpr auto kHoldTime = 700ms;
// Text, because it is passed on as a command line argument.
constexpr char kPowerPressMs[] = "1500";  // a shorter press is ignored
constexpr QColor kBodyColor{0x30, 0x34, 0x3A};

struct BodyKey {
  const char* label;
  Key key;  // kNone: the power key
  int row;
  int column;
  int span = 1;
};

constexpr BodyKey kBodyKeys[] = {
    {"Power", Key::kNone, 0, 0, 3}, {"L", Key::kF21, 1, 0},         {"SCAN", Key::kF20, 1, 1},
    {"R", Key::kF24, 1, 2},         {"Esc", Key::kEscape, 2, 0},    {"▲", Key::kUp, 2, 1},
    {"Tab", Key::kTab, 2, 2},       {"◀", Key::kLeft, 3, 0},        {"▼", Key::kDown, 3, 1},
    {"▶", Key::kRight, 3, 2},       {"1", Key{'1'}, 4, 0},          {"2", Key{'2'}, 4, 1},
    {"3", Key{'3'}, 4, 2},          {"4", Key{'4'}, 5, 0},          {"5", Key{'5'}, 5, 1},
    {"6", Key{'6'}, 5, 2},          {"7", Key{'7'}, 6, 0},          {"8", Key{'8'}, 6, 1},
    {"9", Key{'9'}, 6, 2},          {"CLR", Key::kBackspace, 7, 0}, {"0", Key{'0'}, 7, 1},
    {".", Key{0xBE}, 7, 2},         {"ENT", Key::kEnter, 8, 0, 3},
};

// The host's F9, F10 and F11 are the triggers.
Key KeyOfHost(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_F9: return Key::kF21;
    case Qt::Key_F10: return Key::kF20;
    case Qt::Key_F11: return Key::kF24;
    default: break;
  }
  if (const Key named = KeyOfQt(event.key()); named != Key::kNone) return named;
  // What types a character goes as that character, whatever the host's layout.
  if (!event.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier)) return Key::kNone;
  if (event.key() == Qt::Key_Slash) return Key::kSlash;
  // Qt numbers digits and letters by their ASCII codes, so Ctrl+C gives Key 0x43. A character
  // without Ctrl or Alt has left above with kNone, and HostKey types its text instead.
  return event.key() >= Qt::Key_0 && event.key() <= Qt::Key_Z ? static_cast<Key>(event.key()) : Key::kNone;
}

}  // namespace

// The screen with the lamps above it. The mouse is the stylus, and its right button a tap and hold.
class TerminalWindow::Glass : public QWidget {
 public:
  explicit Glass(TerminalWindow& window) : window_(window) {
    hold_.setSingleShot(true);
    // The hold is reported where the button went down, even if the pointer has strayed a little
    // since.
    hold_.callOnTimeout([this] { window_.Input([this](Desktop& desktop) { desktop.Hold(pressed_at_); }); });
  }

  void Refresh() {
    picture_ = window_.server_.Render();
    // Mirroring both ways is a turn by 180 degrees, so the picture stands upright on the host.
    // OnScreen undoes this for the mouse.
    if (UpsideDown()) picture_.mirror(true, true);
    if (!window_.server_.display().lit()) picture_.fill(Qt::black);
    // A picture of 240x320 makes the glass 480x660. The size is set anew each time because a turn
    // of the screen swaps the picture's sides.
    setFixedSize(picture_.size() * kZoom + QSize(0, kLampRow));
    update();
  }

 private:
  bool UpsideDown() const { return window_.server_.rotation() == ui::Rotation::k180; }

  QPoint OnScreen(const QMouseEvent& event) const {
    const QPoint at(event.pos().x() / kZoom, (event.pos().y() - kLampRow) / kZoom);
    // For a picture of 240x320, the window's (100, 220) is (50, 100) on the screen, and upside
    // down it is (239, 319) less that, or (189, 219).
    return UpsideDown() ? picture_.rect().bottomRight() - at : at;
  }

  void Stylus(Touch touch, const QMouseEvent& event) {
    if (window_.server_.display().lit())
      window_.Input([&](Desktop& desktop) { desktop.Stylus(touch, OnScreen(event)); });
  }

  void mousePressEvent(QMouseEvent* event) override {
    pressed_at_ = OnScreen(*event);
    Stylus(Touch::kDown, *event);
    // The right button's timer of 0 ms fires once control is back in the event loop, thus after
    // the press itself has been delivered.
    hold_.start(event->button() == Qt::RightButton ? 0ms : kHoldTime);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // Measured in pixels of the screen, before the zoom. A drift of 2 across and 1 down still
    // counts as holding still; 2 and 2 make 4 and end the hold.
    if ((OnScreen(*event) - pressed_at_).manhattanLength() > 3) hold_.stop();
    Stylus(Touch::kMove, *event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A quick right click may be released before its timer has fired, and must still give a hold.
    if (event->button() != Qt::RightButton) hold_.stop();
    Stylus(Touch::kUp, *event);
  }
  // Qt sends this in place of the second press, so no hold is timed for it; the release that
  // follows gives the kUp.
  void mouseDoubleClickEvent(QMouseEvent* event) override { Stylus(Touch::kDoubleTap, *event); }

  void paintEvent(QPaintEvent*) override {
    constexpr QSize kLampSize(36, 9);
    QPainter painter(this);
    painter.drawImage(rect().adjusted(0, kLampRow, 0, 0), picture_);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const ui::Lamp lamp : {ui::Lamp::kLeft, ui::Lamp::kRight}) {
      const QColor color = window_.server_.display().lamp(lamp);
      // An invalid colour stands for a lamp that is off.
      painter.setBrush(color.isValid() ? color : kBodyColor.darker());
      painter.drawRoundedRect(QRect({lamp == ui::Lamp::kLeft ? 1 : width() - kLampSize.width() - 1, 2}, kLampSize), 4,
                              4);
    }
  }

  TerminalWindow& window_;
  QImage picture_;
  QTimer hold_;
  QPoint pressed_at_;
};

TerminalWindow::TerminalWindow(Server& server)
    : server_(server), glass_(new Glass(*this)), requests_(server.descriptor(), QSocketNotifier::Read) {
  setWindowTitle("Handheld: " + QString::fromStdString(posix::UnitFolder()).section('/', -1));
  setAttribute(Qt::WA_InputMethodEnabled);
  setFocusPolicy(Qt::StrongFocus);
  QPalette body = palette();
  body.setColor(QPalette::Window, kBodyColor);
  setPalette(body);

  auto* layout = new QHBoxLayout(this);
  // Lets the window follow the glass whenever Refresh gives it another size.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setSpacing(14);
  layout->addWidget(glass_);
  layout->addLayout(MakeKeys());

  // A picture is made only after something has happened, and for a burst of requests only once.
  refresh_.setSingleShot(true);
  refresh_.callOnTimeout([this] { glass_->Refresh(); });
  connect(&requests_, &QSocketNotifier::activated, this, [this] {
    server_.Serve();
    RefreshSoon();
  });
  // The host does not tell of a key that is released over another window.
  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
          [this] { Input([](Desktop& desktop) { desktop.keyboard().ReleaseAll(); }); });
  // The first picture is made at once, as the glass gets its size from it.
  glass_->Refresh();
}

QLayout* TerminalWindow::MakeKeys() {
  constexpr QSize kKeySize(52, 36);
  auto* grid = new QGridLayout;
  grid->setSpacing(6);
  grid->setAlignment(Qt::AlignBottom);
  for (const BodyKey& row : kBodyKeys) {
    auto* button = new QPushButton(row.label);
    // With the focus on a button, the host's keys would go there and no longer to HostKey.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(ToQt(ui::Font{.height = 15}));
    button->setMinimumSize(kKeySize);
    // The label's width is ignored, so that the columns keep the minimum set below.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    if (row.key == Key::kNone) {
      // The power key acts once for a click, with a press of fixed length. The other keys go down
      // and up with the mouse, so they can be held.
      connect(button, &QPushButton::clicked, this, PressPowerKey);
    } else {
      connect(button, &QPushButton::pressed, this, [this, key = row.key] { PressKey(key, true); });
      connect(button, &QPushButton::released, this, [this, key = row.key] { PressKey(key, false); });
    }
    grid->addWidget(button, row.row, row.column, 1, row.span);
    grid->setColumnMinimumWidth(row.column, kKeySize.width());
  }
  return grid;
}

void TerminalWindow::RefreshSoon() {
  // A running timer is not started again, or steady activity would put the picture off for ever.
  // Changes at 0, 10 and 20 ms all show at 25 ms.
  if (!refresh_.isActive()) refresh_.start(kRefreshDelay);
}

void TerminalWindow::Input(const std::function<void(Desktop&)>& input) {
  server_.Input(input);
  RefreshSoon();
}

void TerminalWindow::PressKey(Key key, bool down) {
  Input([&](Desktop& desktop) { desktop.keyboard().Press(key, down); });
}

// The key belongs to the simulated board, for which the screen must not wait.
void TerminalWindow::PressPowerKey() {
  QProcess::startDetached(
      QString::fromStdString(posix::BuildFolder() + "/bin/handheld"),
      {"--unit", QString::fromStdString(posix::UnitFolder()), "sim", "powerkey", "press", kPowerPressMs});
}

void TerminalWindow::HostKey(const QKeyEvent& event, bool down) {
  // Qt reports a held key as pairs of release and press. Without the releases the key stays down
  // and only its presses repeat.
  if (!down && event.isAutoRepeat()) return;
  if (const Key key = KeyOfHost(event); key != Key::kNone) {
    PressKey(key, down);
  } else if (down && !event.text().isEmpty()) {
    // Text is typed on the press alone; the release of such a key does nothing.
    Input([&](Desktop& desktop) { desktop.keyboard().Type(event.text()); });
  }
}

void TerminalWindow::inputMethodEvent(QInputMethodEvent* event) {
  // Only committed text is typed. What the input method is still composing does not reach the
  // screen.
  Input([&](Desktop& desktop) { desktop.keyboard().Type(event->commitString()); });
}

void TerminalWindow::closeEvent(QCloseEvent*) { posix::RequestPowerOff(); }

}  // namespace screen

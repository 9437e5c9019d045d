// The terminal on a desktop: its lamps, its screen enlarged, and its keys. Closing it switches the unit off.
#pragma once

#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include "platform/screen/server.h"

class QLayout;

namespace screen {

class TerminalWindow : public QWidget {
 public:
  explicit TerminalWindow(Server& server);

 private:
  class Glass;

  QLayout* MakeKeys();
  void Input(const std::function<void(Desktop&)>& input);
  void PressKey(ui::Key key, bool down);
  static void PressPowerKey();
  void RefreshSoon();

  void keyPressEvent(QKeyEvent* event) override { HostKey(*event, true); }
  void keyReleaseEvent(QKeyEvent* event) override { HostKey(*event, false); }
  void HostKey(const QKeyEvent& event, bool down);
  void inputMethodEvent(QInputMethodEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }

  Server& server_;
  Glass* glass_;
  QSocketNotifier requests_;
  QTimer refresh_;
};

}  // namespace screen

// The open pop-up menu with its submenus. A combo box's list is one too.
#pragma once

#include "platform/screen/node.h"

namespace screen {

// As it is shown: without the "&" that marks a letter.
QString MenuText(const ui::MenuItem& item);
// The items of a menu that is not open, as parts of `holder`.
void DescribeClosedMenu(const ui::Menu& menu, Element& holder);

class Menus {
 public:
  struct Request {
    ui::Menu menu;
    QRect beside;    // on the screen: the menu opens below this if it can, else above
    int height = 0;  // of the menu, as far as the work area allows; 0: as high as its items need
    bool prefer_above = false;
    int highlighted = -1;
    const Client* client = nullptr;
    const Node* source = nullptr;          // the bar or combo box, if any
    std::function<void(int choice)> done;  // 0 when cancelled
  };

  explicit Menus(Desktop& desktop);
  ~Menus();

  // Cancels the menu that was open.
  void Open(Request request);
  bool IsOpen() const { return !levels_.empty(); }
  bool IsOpenFrom(const Node& source) const { return IsOpen() && request_.source == &source; }

  void Cancel() { Finish(0); }
  void CancelIfFrom(Ref source);
  void CancelIfOf(const Client& client);

  void Raise();
  Node* NodeAt(QPoint at) const;
  void Key(ui::Key key);
  // The innermost first.
  std::vector<Element> Describe() const;

 private:
  class Level;

  Level& AddLevel(const ui::Menu& menu, int least_width, int height = 0);
  void Choose(const Level& level, int index);
  void Finish(int choice);

  Desktop& desktop_;
  Request request_;
  std::vector<std::unique_ptr<Level>> levels_;
};

}  // namespace screen

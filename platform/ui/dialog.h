// Dialogs and message boxes.
#pragma once

#include <optional>
#include <string_view>

#include "platform/ui/window.h"

namespace ui {

// A dialog is a Form and a few handlers:
//
//   class NameDialog : public ui::Dialog {
//    public:
//     explicit NameDialog(std::u16string& name) : Dialog(kNameForm), name_(name) {}
//
//    private:
//     void OnInit() override { Item(kNameId).SetText(name_); }
//     void OnOk() override {
//       name_ = Item(kNameId).Text();
//       End(ui::kOk);
//     }
//     std::u16string& name_;
//   };
//
// Tab moves the focus. Enter presses the focused or default button, or else means OK; Escape and the close button
// mean Cancel.
class Dialog : public Window {
 public:
  static constexpr int kFailed = -1;

  // What the form points to must last until the dialog has been created.
  explicit Dialog(const Form& form) : form_(form) {}

  // Runs the dialog modally and returns what End was given: kCancel if the dialog was destroyed or the thread quits,
  // kFailed if it could not be created. Its owner takes no input meanwhile. Without one, the calling thread's last
  // active window is the owner, if there is such a window.
  int Run(Handle owner = {});

  // Opens the dialog modelessly.
  bool Open(Handle owner = {});

  // Ends the dialog, from any of its handlers. Called in OnInit, the dialog is never seen.
  void End(int result);

 protected:
  // The controls exist and nothing shows yet. Unless this sets the focus, the first control that takes it gets it.
  virtual void OnInit() {}
  // The commands kOk and kCancel, which do not reach OnCommand.
  virtual void OnOk() { End(kOk); }
  virtual void OnCancel() { End(kCancel); }

  bool OnCreate() override;
  void OnClose() override { OnCancel(); }

 private:
  void RouteCommand(int id) final;

  Form form_;
  bool modal_ = false;
  std::optional<int> result_;
};

enum class Buttons : uint8_t { kOkOnly, kOkCancel, kYesNo, kYesNoCancel, kRetryCancel };

struct MessageBoxOptions {
  StockIcon icon = StockIcon::kNone;
  Buttons buttons = Buttons::kOkOnly;
  int default_button = 0;  // such as kNo; 0 for the first
  bool topmost = false;
  Handle owner = {};  // as for Dialog::Run
};

// Shows a message in the foreground and returns the button: kOk, kCancel, kYes, kNo or kRetry, which are also the
// buttons' ids. Any thread may call it, a driver's too. Dialog::kFailed if there is no screen.
int MessageBox(std::u16string_view text, std::u16string_view caption, const MessageBoxOptions& options = {});

// The id of the label that holds a message box's text.
inline constexpr int kMessageTextId = 0xFFFF;

}  // namespace ui

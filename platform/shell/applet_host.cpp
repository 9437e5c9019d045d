// control.exe: runs the applet that its command line names.
#include "platform/base/text.h"
#include "platform/kernel/process.h"
#include "platform/shell/loaded_applet.h"
#include "platform/ui/loop.h"
#include "platform/ui/window.h"

namespace shell {
namespace {

constexpr std::u16string_view kHostClass = u"AppletHost";
constexpr uint32_t kDoubleClickAgain = ui::kUserMessage;

class Host : public ui::Window {
 public:
  os::Error Run(os::Path file) {
    const os::Path name = os::FileNameOf(file);
    if (const ui::Handle first = ui::FindWindow(kHostClass, name); first && first.Send({kDoubleClickAgain}))
      return os::Error::kNone;

    Create({.class_name = kHostClass, .title = name, .style = ui::kHidden});
    auto applet = LoadedApplet::Load(file, *this);
    if (!applet) return applet.error();
    applet_ = *std::move(applet);
    applet_->DoubleClick();
    ui::DispatchPending();
    applet_->Stop();
    return os::Error::kNone;
  }

 private:
  int32_t OnMessage(const ui::Message& message) override {
    if (message.number != kDoubleClickAgain || !applet_) return 0;
    applet_->DoubleClick();
    return 1;
  }

  std::unique_ptr<LoadedApplet> applet_;
};

}  // namespace
}  // namespace shell

uint32_t ProgramMain(std::u16string_view command_line) {
  std::u16string file(os::Trim(command_line));
  std::erase(file, u'"');
  return os::Number(file.empty() ? os::Error::kInvalidParameter : shell::Host().Run(file));
}

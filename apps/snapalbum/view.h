// What the list, the single-image view and the slide show have in common.
#pragma once

#include <memory>

#include "apps/snapalbum/album.h"
#include "outside/formkit/formkit.h"

namespace album {

// A view fills the frame. It is created when it is first wanted, and from then on only shown and hidden.
class View : public FormKit {
 public:
  bool Open();

  // The frame has come to the foreground, or has left it.
  virtual void OnFrameActivated(bool /*active*/) {}

 protected:
  View(Album& album, std::u16string_view class_name) : album_(album), class_name_(class_name) {}

  virtual void OnEnter(bool keep_mode) = 0;
  virtual void OnLeave() {}
  virtual void OnRelease() {}
  virtual void OnKindsAdded(bool grew) = 0;
  // Only for a size other than the last.
  virtual void OnNewSize(ui::Size client) = 0;

  // The frame changes the view once the present message has been handled.
  void SwitchTo(ViewId view);
  bool entered() const { return entered_; }

  Album& album_;

 private:
  int32_t OnMessage(const ui::Message& message) final;
  void OnSize(ui::Size client) final;
  void OnClose() final { album_.frame.PostClose(); }

  std::u16string_view class_name_;
  ui::Size size_;
  bool entered_ = false;
};

// A view of the current entry's picture, with its name and number in a status bar. The arrow keys step through the
// viewable entries.
class PictureView : public View {
 protected:
  using View::View;

  // False if the picture cannot be shown.
  virtual bool Draw() = 0;

  bool OnCreate() override;
  void OnKindsAdded(bool grew) override;

  // -1 without a current entry.
  int Ordinal() const;
  // Does nothing for an ordinal that no entry has.
  void GoTo(int ordinal);
  std::u16string CurrentPath() const;
  void ShowStatus() const;

  ui::StatusBar status_bar_;

 private:
  bool OnKey(const ui::KeyEvent& event) final;
};

std::unique_ptr<View> MakeListView(Album& album);
std::unique_ptr<View> MakeImageView(Album& album);
std::unique_ptr<View> MakeSlideView(Album& album);

}  // namespace album

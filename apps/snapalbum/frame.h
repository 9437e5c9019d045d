// The program's window, which shows one of its three views at a time.
#pragma once

#include <map>
#include <memory>

#include "apps/snapalbum/view.h"

namespace album {

class Frame : public FormKit {
 public:
  // The frame of an instance that is running already, if there is one.
  static ui::Handle FindRunning();

  explicit Frame(Album& album) : album_(album) {}

  bool Open();

 private:
  bool OnCreate() override;
  void OnClose() override;
  void OnDestroy() override;
  void OnActivate(bool active) override;
  int32_t OnMessage(const ui::Message& message) override;

  int32_t ShowCurrentView();
  void AddKinds(KindMask kinds);
  void RunStartUpAction();

  // Null if the view has not been created.
  View* Find(ViewId id) const;
  View* FindOrCreate(ViewId id);

  Album& album_;
  std::map<ViewId, std::unique_ptr<View>> views_;
  std::optional<ViewId> shown_;
};

}  // namespace album

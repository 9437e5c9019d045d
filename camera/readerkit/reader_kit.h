// What SnapReader and SnapDemo have in common, besides the trigger.
#pragma once

#include <string_view>

#include "platform/ui/handle.h"

namespace reader {

inline constexpr std::u16string_view kTriggerInUse =
    u"トリガキーが使用されています。\nトリガキーを使用しているプログラムを終了してください。";

inline constexpr ui::Icon kSymbolIcon{R"(
  WWWWWWWWWWWWWWWW
  WKKKKKWKWWKKKKKW
  WKWWWKWWKWKWWWKW
  WKWKWKWKWWKWKWKW
  WKWWWKWWKWKWWWKW
  WKKKKKWKWWKKKKKW
  WWWWWWWWKWWWWWWW
  WKWKKWKKWKKWKKWW
  WWKWWKWKKWWKWWKW
  WWWWWWWWWKWKKWWW
  WKKKKKWKWKKWWKKW
  WKWWWKWWKWWKWKWW
  WKWKWKWKKWKKWWKW
  WKWWWKWWWKWWKKWW
  WKKKKKWKWKKWKWKW
  WWWWWWWWWWWWWWWW)"};

// A switch that the user has set, kept in the registry.
struct Preference {
  bool IsOn() const;
  // Tells the user when it cannot be stored.
  void Set(bool on, ui::Handle owner) const;

  std::u16string_view value_name;
  bool on_by_default;
  std::u16string_view failure_title;
};

inline constexpr Preference kIllumination{u"IlluminationOn", true, u"SetIlluminationSetting"};
inline constexpr Preference kFrame{u"FrameOn", false, u"SetFrameSetting"};

// Whether the program may run on this unit. Tells the user when that has no imager.
bool CheckImagerFitted(std::u16string_view program_name);

// The CamSizeCode that suits the screen.
int32_t PreviewSizeCode();

void Warn(std::u16string_view text, std::u16string_view title, ui::Handle owner = {});

}  // namespace reader

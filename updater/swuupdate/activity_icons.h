// The pictures of the main dialog's activity indicator.
#pragma once

#include "platform/ui/picture.h"

namespace updater {

inline constexpr ui::Icon kAtRest{R"(
  DDDD........DDDD
  DSSD........DSSD
  DSSD........DSSD
  DDDD........DDDD
  DLLD........DLLD
  DDDD........DDDD)"};

inline constexpr ui::Icon kWorking{R"(
  DDDD........DDDD
  DSSD........DYYD
  DSSD........DSSD
  DDDD........DDDD
  DLLD........DLLD
  DDDD........DDDD)"};

inline constexpr ui::Icon kWorkingHard{R"(
  DDDD........DDDD
  DSSD........DYYD
  DSSD........DYYD
  DDDD........DDDD
  DLLD........DGGD
  DDDD........DDDD)"};

inline constexpr ui::Icon kLeaving{R"(
  DDDD........DDDD
  DSSD.gg.....DSSD
  DSSD.gg.....DSSD
  DDDD........DDDD
  DLLD........DLLD
  DDDD........DDDD)"};

inline constexpr ui::Icon kArriving{R"(
  DDDD........DDDD
  DSSD.....gg.DSSD
  DSSD.....gg.DSSD
  DDDD........DDDD
  DLLD........DLLD
  DDDD........DDDD)"};

inline constexpr ui::Icon kProcessingFrames[] = {kAtRest, kWorking, kWorkingHard, kWorking};
inline constexpr ui::Icon kTransferFrames[] = {kAtRest, kLeaving, kArriving, kLeaving};

}  // namespace updater

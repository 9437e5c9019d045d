#pragma once

#include "platform/ui/picture.h"

namespace netcfg {

inline constexpr ui::Icon kAntennaIcon{R"(
    ................
    ..b..........b..
    .b...b....b...b.
    .b..b..RR..b..b.
    .b..b..RR..b..b.
    .b...b.KK.b...b.
    ..b....KK....b..
    .......KK.......
    ......KDDK......
    ......K..K......
    .....KDDDDK.....
    .....K....K.....
    ....KDDDDDDK....
    ....K......K....
    ...KKKKKKKKKK...
    ................)"};

inline constexpr ui::Icon kSignalIcon{R"(
    ................
    KKKKKKK......gg.
    K..K..K......gg.
    .K.K.K.......gg.
    ..KKK.....gg.gg.
    ...K......gg.gg.
    ...K......gg.gg.
    ...K......gg.gg.
    ...K...gg.gg.gg.
    ...K...gg.gg.gg.
    ...K...gg.gg.gg.
    ...K...gg.gg.gg.
    ...Kgg.gg.gg.gg.
    ...Kgg.gg.gg.gg.
    ...Kgg.gg.gg.gg.
    ................)"};

}  // namespace netcfg

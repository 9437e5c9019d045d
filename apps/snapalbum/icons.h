// The pictures of the album's tools and buttons.
#pragma once

#include "platform/ui/picture.h"

namespace album::icon {

inline constexpr ui::Icon kAlbum{R"(
    ................ ...DDDDDDDDDDDDD ...DWWWWWWWWWWWD ...DWSSSSSSSSSWD DDDDDDDDDDDDDSWD DWWWWWWWWWWWDSWD
    DWSSSSSSYYSWDSWD DWSSSSSSYYSWDGWD DWSSgSSSSSSWDGWD DWSgggSSSSSWDWWD DWgggggSGSSWDDDD DWggggGGGGSWD...
    DWgggGGGGGGWD... DWWWWWWWWWWWD... DDDDDDDDDDDDD... ................)"};

inline constexpr ui::Icon kCamera{R"(
    ................ ................ .....DDDDDD..... .RR..DLLLLD..... DDDDDDLLLLDDDDDD DLLLLLDDDDLLLYYD
    DLLLLDssssDLLYYD DAAADsSWsssDAAAD DAAADsSSsssDAAAD DAAADssssbsDAAAD DAAADsssbbsDAAAD DAAAADssssDAAAAD
    DLLLLLDDDDLLLLLD DDDDDDDDDDDDDDDD ................ ................)"};

inline constexpr ui::Icon kMicrophone{R"(
    ......DDDD...... .....DWLLAD..... .....DLALAD..... .....DWLALD..... .....DLALAD..... ...b.DWLALD.b...
    ...b.DDDDDD.b... ...b.DWLLAD.b... ...b.DWLLAD.b... ...bb.DDDD.bb... ....bb....bb.... .....bbbbbb.....
    .......bb....... .......bb....... .....bbbbbb..... ................)"};

inline constexpr ui::Icon kMemo{R"(
    .............rr. .DDDDDDDDDD.rRRr .DWWWWWWWWDoORr. .DWAAAAAWWoYOo.. .DWWWWWWWoYOo... .DWAAAAWoYOo....
    .DWWWWWoYOoD.... .DWAAWoYOoWD.... .DWWWWNToWWD.... .DWAAWKNWWWD.... .DWWWWWWWWWD.... .DWAAAAAAAWD....
    .DWWWWWWWWWD.... .DWWWWWWWWWD.... .DDDDDDDDDDD.... ................)"};

inline constexpr ui::Icon kMail{R"(
    ................ ................ ................ DDDDDDDDDDDDDDDD DAWWWWWWWWWWWWAD DWAAWWWWWWWWAAWD
    DWWWAAWWWWAAWWWD DWWWWWAWWAWWWWWD DWWWWALRRLAWWWWD DWWWAWWRRWWAWWWD DWAAWWWWWWWWAAWD DALLLLLLLLLLLLAD
    DDDDDDDDDDDDDDDD ................ ................ ................)"};

inline constexpr ui::Icon kList{R"(
    ................ DDDDDDDDDDDDDDDD DssssssssssssssD DssssssssssssssD DWWWWWWWWWWWWWWD DWGGWDDDDDDWAAWD
    DWGGWWWWWWWWWWWD DWWWWWWWWWWWWWWD DWOOWDDDDDDWAAWD DWOOWWWWWWWWWWWD DWWWWWWWWWWWWWWD DWBBWDDDDDDWAAWD
    DWBBWWWWWWWWWWWD DWWWWWWWWWWWWWWD DDDDDDDDDDDDDDDD ................)"};

inline constexpr ui::Icon kSlides{R"(
    ................ DDDDDDDDDDDD.... DSSSSSSSSSSD.... DSSSWSSSSSSDDD.. DSSSWWSSSSSDWD.. DSSSWWWSSSSDWDDD
    DSSSWWWWSSSDWDWD DGGGWWWGGGGDWDWD DgggWWgggggDWDWD DgggWggggggDWDWD DDDDDDDDDDDDWDWD ..DWWWWWWWWWWDWD
    ..DDDDDDDDDDDDWD ....DWWWWWWWWWWD ....DDDDDDDDDDDD ................)"};

inline constexpr ui::Icon kPicture{R"(
    ................ DDDDDDDDDDDDDDDD DWWWWWWWWWWWWWWD DWSSSSSSSSSSSSWD DWSSSSSSSSYYSSWD DWSSSSSSSSYYSSWD
    DWSSSgSSSSSSSSWD DWSSgggSSSSSSSWD DWSgggggSSGSSSWD DWgggggggGGGSSWD DWggggggGGGGGSWD DWgggggGGGGGGGWD
    DWWWWWWWWWWWWWWD DDDDDDDDDDDDDDDD ................ ................)"};

inline constexpr ui::Icon kFullScreen{R"(
    ................ .bbbb......bbbb. .bb..........bb. .b.b........b.b. .b............b. ....DDDDDDDD....
    ....DSSSSYSD.... ....DSgSSSSD.... ....DgggSGSD.... ....DgggGGGD.... ....DDDDDDDD.... .b............b.
    .b.b........b.b. .bb..........bb. .bbbb......bbbb. ................)"};

inline constexpr ui::Icon kBrightness{R"(
    ................ .......OO....... ..O....OO....O.. ...O........O... ......oooo...... .....oYYYYo.....
    ....oYWWYYYo.... .OO.oYWYYYYo.OO. .OO.oYYYYYYo.OO. ....oYYYYYYo.... .....oYYYYo..... ......oooo......
    ...O........O... ..O....OO....O.. .......OO....... ................)"};

struct ButtonImages {
  ui::Icon normal;
  ui::Icon pressed;
};

inline constexpr ButtonImages kPlay{ui::Icon{R"(
    DD....... DDDD..... DDDDDD... DDDDDDDD. DDDDDDDDD DDDDDDDD. DDDDDD... DDDD.....
    DD.......)"},
                                    ui::Icon{R"(
    gg....... gggg..... gggggg... gggggggg. ggggggggg gggggggg. gggggg... gggg.....
    gg.......)"}};

inline constexpr ButtonImages kPlaying{kPlay.pressed, kPlay.pressed};

inline constexpr ButtonImages kStop{ui::Icon{R"(
    DDDDDDDDD DDDDDDDDD DDDDDDDDD DDDDDDDDD DDDDDDDDD DDDDDDDDD DDDDDDDDD DDDDDDDDD
    DDDDDDDDD)"},
                                    ui::Icon{R"(
    rrrrrrrrr rrrrrrrrr rrrrrrrrr rrrrrrrrr rrrrrrrrr rrrrrrrrr rrrrrrrrr rrrrrrrrr
    rrrrrrrrr)"}};

inline constexpr ButtonImages kForwards{ui::Icon{R"(
    ......D.... ......DD... ......DDD.. DDDDDDDDDD. DDDDDDDDDDD DDDDDDDDDD. ......DDD.. ......DD...
    ......D....)"},
                                        ui::Icon{R"(
    ......b.... ......bb... ......bbb.. bbbbbbbbbb. bbbbbbbbbbb bbbbbbbbbb. ......bbb.. ......bb...
    ......b....)"}};

inline constexpr ButtonImages kBackwards{ui::Icon{R"(
    ....D...... ...DD...... ..DDD...... .DDDDDDDDDD DDDDDDDDDDD .DDDDDDDDDD ..DDD...... ...DD......
    ....D......)"},
                                         ui::Icon{R"(
    ....b...... ...bb...... ..bbb...... .bbbbbbbbbb bbbbbbbbbbb .bbbbbbbbbb ..bbb...... ...bb......
    ....b......)"}};

inline constexpr ButtonImages kSettings{ui::Icon{R"(
    ..DD....... DDDDDDDDDDD ..DD....... ........... .......DD.. DDDDDDDDDDD .......DD.. ...........
    ....DD..... DDDDDDDDDDD ....DD.....)"},
                                        ui::Icon{R"(
    ..bb....... bbbbbbbbbbb ..bb....... ........... .......bb.. bbbbbbbbbbb .......bb.. ...........
    ....bb..... bbbbbbbbbbb ....bb.....)"}};

}  // namespace album::icon

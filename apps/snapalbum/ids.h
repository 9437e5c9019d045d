// The commands of the views' menus, tools and buttons.
#pragma once

namespace album {

enum Command : int {
  kSlideShowFromList = 40002,
  kMove = 40003,
  kDelete = 40004,
  kRename = 40005,
  kProperties = 40006,
  kSelectAll = 40007,
  kMail = 40012,
  kShowList = 40013,
  kAbout = 40021,
  kBrightness = 40022,
  kSlideShowFromImage = 40023,
  kShowFullScreen = 40024,
  kLaunchCamera = 40027,
  kLaunchVoice = 40028,
  kLaunchMemo = 40029,
  kCameraOptions = 40033,
  kVoiceOptions = 40034,
  kMemoOptions = 40035,
  kOtherOptions = 40036,
  kCopy = 40037,

  kReverse = 1082,
  kPlay = 1084,
  kStop = 1086,
  kSlideOptions = 1089,
  kChooseFolder = 1114,
  kShowImage = 1123,
};

}  // namespace album

// The album's settings and those of the recording programs, in the registry. A value that is missing reads as its
// default, and one that cannot be written is passed over.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/path.h"

namespace album {

inline constexpr os::Path kDocumentsFolder = u"\\My Documents";

enum DisplayMode : uint32_t { kActualSize = 0, kFullScreen = 1 };
enum SlideSeconds : uint32_t { kShortSlides = 1, kNormalSlides = 3, kLongSlides = 5 };
enum SaveFolder : uint32_t { kSaveInDocuments = 0, kSaveOnFlashDisk = 1, kSaveOnCard = 2 };
enum StartUpAction : uint32_t { kStartList = 0, kStartMemo = 1, kStartVoice = 2, kStartCamera = 3 };

struct AlbumSettings {
  static AlbumSettings Load();
  void Save() const;

  uint32_t mode = kActualSize;
  uint32_t slide_speed = kNormalSlides;
  uint32_t back_light = 5;
  uint32_t save_folder = kSaveInDocuments;
  uint32_t preview = 0;
  uint32_t start_up = kStartList;
};

struct SlideSettings {
  static SlideSettings Load();
  void Save() const;
  // Leaves the speed alone, which the album's own options change too.
  void SaveFlags() const;

  uint32_t speed = kNormalSlides;
  bool reverse = false;
  bool repeat = false;
};

struct CameraSettings {
  static CameraSettings Load();
  void Save() const;

  uint32_t aperture = 0;
  uint32_t size = 40;
  uint32_t quality = 50;
  uint32_t zoom = 1;
  uint32_t white_balance = 0;
  uint32_t save_type = 1;
  uint32_t flickerless = 1;
  uint32_t digital_flash = 0;
  uint32_t continuous_count = 4;
  uint32_t shutter = 1;
};

struct VoiceSettings {
  static VoiceSettings Load();
  void Save() const;

  uint32_t samples_per_second = 8000;
  uint32_t bits_per_sample = 8;
  uint32_t repeat = 0;
};

enum MemoMode : uint32_t { kHandwriting = 0, kTyping = 1 };

struct MemoSettings {
  static MemoSettings Load();
  void Save() const;

  uint32_t mode = kHandwriting;
  uint32_t line_color = 0;
  uint32_t line_weight = 1;
};

// The documents folder when none is stored or the stored one is gone.
std::u16string LoadWorkPath();
void SaveWorkPath(os::Path folder);

// Tells the recording programs whether the album is running.
enum class AppMode : uint32_t { kRunning = 0, kEnded = 0xFFFFFFFF };
void SaveAppMode(AppMode mode);

}  // namespace album

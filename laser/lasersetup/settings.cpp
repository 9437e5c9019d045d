#include "laser/lasersetup/settings.h"

#include "scanhal.h"

namespace lasersetup {

Settings Settings::Load() {
  Settings settings;
  if (OBRLoadConfigFile() == 0 && OBRSetDefaultSymbology() == 0 && OBRGetAllOptions(&settings.options) == 0) {
    OBRGetDecodeLearningMode(&settings.learning);
  }
  return settings;
}

bool Settings::Save() const {
  return OBRSetAllOptions(&options) == 0 && OBRSetDecodeLearningMode(learning) == 0 && OBRSaveConfigFile() == 0;
}

CalibrationSession::CalibrationSession()
    : open_(OBRGetScanningKey(&keys_) == 0 && OBRSetScanningKey(0) == 0 && OBROpen(0, 0) == 0) {}

CalibrationSession::~CalibrationSession() {
  OBRClose();
  if (keys_ != 0) OBRSetScanningKey(keys_);
}

bool CalibrationSession::Calibrate() const { return OBRSaveCalibration() == 0; }

bool SaveDriverLog() {
  OBROpen(0, 0);
  const bool saved = OBRSaveLogFile() == 0;
  OBRClose();
  return saved;
}

}  // namespace lasersetup

/*
 * Passes camera calls on to the camera library in the Windows folder, as far as the device's model
 * has them. Attaching reads the platform's name, loads that library and settles the model; the
 * exports then share both through Forward, which checks the model, finds the export of the same
 * name and calls it with the same arguments. Only the size of a preview or single capture may be
 * translated on the way, for the older model.
 */
#include "photohal.h"

#include <algorithm>
#include <span>

#include "platform/loader/library.h"
#include "platform/registry/registry.h"

namespace {

enum class ModelNumber : int32_t {
  // The value before Attach has run. Forward answers CAM_OK then, without calling anything or
  // filling any output.
  kNotAttached = 0,
  kQL458 = 1,
  kQL436 = 2,
  kQL412 = 4,
  kQL463 = 5,
  kQM025 = 6,
  kQM047 = 7,
  // Covers a missing name, a library that does not load and a name without a known code. It is in
  // none of the model lists, so every call is unsupported.
  kUnknown = 99,
};

struct ModelRow {
  std::u16string_view code;
  ModelNumber model;
};

// Searched in order: the first code found in the platform's name wins.
constexpr ModelRow ModelCodeTable[] = {
    {u"QL463", ModelNumber::kQL463}, {u"QL458", ModelNumber::kQL458}, {u"QL436", ModelNumber::kQL436},
    {u"QL412", ModelNumber::kQL412}, {u"QM025", ModelNumber::kQM025}, {u"QM047", ModelNumber::kQM047},
};
constexpr size_t kPlatformNameSize = 256;

// Two models have a camera.
using Models = std::span<const ModelNumber>;
constexpr ModelNumber kOlderModel[] = {ModelNumber::kQL458};
constexpr ModelNumber kThisModel[] = {ModelNumber::kQM047};
constexpr ModelNumber kBothModels[] = {ModelNumber::kQL458, ModelNumber::kQM047};

struct SizeRow {
  int32_t given;
  int32_t older;
};

// Sizes for the QL458: 20 becomes 3, and 50, 60 and 70 all become 0. A size that is not listed,
// such as 26, passes unchanged.
constexpr SizeRow kOlderSizes[] = {{0, 5}, {10, 4}, {20, 3}, {30, 2}, {40, 1}, {50, 0}, {60, 0}, {70, 0}};

ModelNumber model = ModelNumber::kNotAttached;
std::optional<os::Library> camera_library;

// Returns true even on failure, so that a program linked to this library still loads on a device
// without a camera and learns of it from CAM_ERR_UNSUPPORTED.
bool Attach() {
  // Set before anything can fail, so that an early return leaves the calls unsupported and not
  // answered with CAM_OK.
  model = ModelNumber::kUnknown;
  const auto name = os::ReadPlatformName(kPlatformNameSize);
  if (!name) return true;
  auto library = os::Library::Load(u"\\windows\\camera.dll");
  if (!library) return true;

  camera_library = *std::move(library);
  // The table's order decides, not the name's: "QM047 QL458" gives kQL458, because that row comes
  // first.
  const auto row = std::ranges::find_if(ModelCodeTable, [&](ModelRow r) { return name->find(r.code) != name->npos; });
  if (row != std::end(ModelCodeTable)) model = row->model;
  return true;
}

// The model keeps its value, so a call after this finds no library and returns
// CAM_ERR_UNSUPPORTED.
void Detach() { camera_library.reset(); }

int32_t NativeSize(int32_t size) {
  const auto row = std::ranges::find(kOlderSizes, size, &SizeRow::given);
  return model == ModelNumber::kQL458 && row != std::end(kOlderSizes) ? row->older : size;
}

// Calls the camera library's export of that name, which has the type of ours.
template <typename Function, typename... Arguments>
int32_t Forward(Function& /*ours*/, const char* name, Models models, Arguments... arguments) {
  if (model == ModelNumber::kNotAttached) return CAM_OK;
  // The model is checked before the library, so an export that exists there is still refused when
  // the model is not listed for it.
  if (std::ranges::count(models, model) == 0) return CAM_ERR_UNSUPPORTED;
  // Looked up anew at each call. The pointer takes its type from our own function, so the two
  // declarations must agree; a library without the export makes the call unsupported.
  Function* theirs = camera_library ? camera_library->Find<Function>(name) : nullptr;
  return theirs ? theirs(arguments...) : CAM_ERR_UNSUPPORTED;
}

}  // namespace

const os::LibraryEntries os::kLibraryEntries{.attach = Attach, .detach = Detach};

// The string looked up is this function's own name, through __func__. Renaming an export here
// therefore changes which one is sought in the camera library.
int32_t CAMOpen() { return Forward(CAMOpen, __func__, kBothModels); }
int32_t CAMClose() { return Forward(CAMClose, __func__, kBothModels); }
int32_t CAMStartPreview(uint32_t window, int32_t x, int32_t y, int32_t size) {
  return Forward(CAMStartPreview, __func__, kBothModels, window, x, y, NativeSize(size));
}
int32_t CAMStopPreview() { return Forward(CAMStopPreview, __func__, kBothModels); }
int32_t CAMSingleCapture(const char16_t* path, int32_t format, int32_t size) {
  return Forward(CAMSingleCapture, __func__, kBothModels, path, format, NativeSize(size));
}
int32_t CAMGetImageSettings(CamImageSettings* settings) {
  return Forward(CAMGetImageSettings, __func__, kBothModels, settings);
}
int32_t CAMSetImageSettings(const CamImageSettings* settings) {
  return Forward(CAMSetImageSettings, __func__, kBothModels, settings);
}
int32_t CAMGetLightMode() { return Forward(CAMGetLightMode, __func__, kBothModels); }
int32_t CAMSetLightMode(int32_t mode) { return Forward(CAMSetLightMode, __func__, kBothModels, mode); }
int32_t CAMGetDigitalZoom() { return Forward(CAMGetDigitalZoom, __func__, kBothModels); }
int32_t CAMSetDigitalZoom(int32_t zoom) { return Forward(CAMSetDigitalZoom, __func__, kBothModels, zoom); }
int32_t CAMGetSensitivity() { return Forward(CAMGetSensitivity, __func__, kBothModels); }
int32_t CAMSetSensitivity(int32_t level) { return Forward(CAMSetSensitivity, __func__, kBothModels, level); }

// The calls from here to the next group exist on the QL458 alone.
int32_t CAMRedrawPreview() { return Forward(CAMRedrawPreview, __func__, kOlderModel); }
int32_t CAMContinuousCapture(const char16_t* path, int32_t format, int32_t count, int32_t rate) {
  return Forward(CAMContinuousCapture, __func__, kOlderModel, path, format, count, rate);
}

// The calls from here on exist on the QM047 alone; the QL458 gets CAM_ERR_UNSUPPORTED.
int32_t CAMSingleCaptureEx(uint8_t* buffer, int32_t size, int32_t format) {
  return Forward(CAMSingleCaptureEx, __func__, kThisModel, buffer, size, format);
}
int32_t CAMContinuousCaptureEx(uint8_t* buffer, int32_t size, int32_t format, int32_t count, int32_t still,
                               CamCaptureInfo* info) {
  return Forward(CAMContinuousCaptureEx, __func__, kThisModel, buffer, size, format, count, still, info);
}
int32_t CAMGetIris(int32_t* iris) { return Forward(CAMGetIris, __func__, kThisModel, iris); }
int32_t CAMSetIris(int32_t iris) { return Forward(CAMSetIris, __func__, kThisModel, iris); }
int32_t CAMIlluminationOn(int32_t on) { return Forward(CAMIlluminationOn, __func__, kThisModel, on); }
int32_t CAMGetIllumination(int32_t* level) { return Forward(CAMGetIllumination, __func__, kThisModel, level); }
int32_t CAMSetIllumination(int32_t level) { return Forward(CAMSetIllumination, __func__, kThisModel, level); }
int32_t CAMGetFlickerless(int32_t* mode) { return Forward(CAMGetFlickerless, __func__, kThisModel, mode); }
int32_t CAMSetFlickerless(int32_t mode) { return Forward(CAMSetFlickerless, __func__, kThisModel, mode); }
int32_t CAMGetImageProcessMode(int32_t* mode) { return Forward(CAMGetImageProcessMode, __func__, kThisModel, mode); }
int32_t CAMSetImageProcessMode(int32_t mode) { return Forward(CAMSetImageProcessMode, __func__, kThisModel, mode); }
int32_t CAMGetDigitalFlashMode(int32_t* mode, int32_t* count, int32_t* still, int32_t* reserved) {
  return Forward(CAMGetDigitalFlashMode, __func__, kThisModel, mode, count, still, reserved);
}
int32_t CAMSetDigitalFlashMode(int32_t mode, int32_t count, int32_t still, int32_t reserved) {
  return Forward(CAMSetDigitalFlashMode, __func__, kThisModel, mode, count, still, reserved);
}

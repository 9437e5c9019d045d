// The settings of the voice and memo programs, and the album's own.
#include <algorithm>

#include "apps/snapalbum/dialogs.h"
#include "apps/snapalbum/value_combo.h"
#include "outside/formkit/formkit.h"

namespace album {
namespace {

// The registry keeps a rate and a depth, while the user picks one line that stands for both.
// OnInit folds the stored pair into the number of such a line, and OnOk takes that number apart
// again.
class VoiceDialog final : public OptionDialog {
 public:
  VoiceDialog()
      : OptionDialog({.title = u"ﾎﾞｲｽ設定", .style = ui::kOkButton, .size = {238, 102}, .controls = kControls}) {}

 private:
  // Ids need only differ within one dialog; 1006 turns up again in the memo and the album dialog
  // for other controls.
  enum Id : int { kFormatId = 1006, kRepeatId = 1012 };

  static constexpr ui::Control kControls[] = {
      {ui::kLabel, ui::kNoId, u"録音形式：", {6, 6, 232, 22}},
      {ui::kComboBox, kFormatId, {}, {6, 24, 232, 44}},
      {ui::kLabel, ui::kNoId, u"再生設定：", {6, 56, 232, 72}},
      {ui::kCheckBox, kRepeatId, u"ﾘﾋﾟｰﾄ再生をする", {14, 74, 232, 94}},
  };

  // Each rate with each depth.
  static constexpr uint32_t kRates[] = {8000, 11025, 22050};
  static constexpr uint32_t kDepths[] = {8, 16};
  // A value is the index of the rate times two plus the index of the depth, so 22,050Hz with 8
  // bits is 2 * 2 + 0 = 4. A new rate or depth means renumbering these lines, since OnOk relies on
  // the same order.
  static constexpr Option kFormats[] = {
      {u"PCM  8,000Hz, 8ﾋﾞｯﾄ,ﾓﾉﾗﾙ( 8KB/s)", 0}, {u"PCM  8,000Hz,16ﾋﾞｯﾄ,ﾓﾉﾗﾙ(16KB/s)", 1},
      {u"PCM 11,025Hz, 8ﾋﾞｯﾄ,ﾓﾉﾗﾙ(11KB/s)", 2}, {u"PCM 11,025Hz,16ﾋﾞｯﾄ,ﾓﾉﾗﾙ(22KB/s)", 3},
      {u"PCM 22,050Hz, 8ﾋﾞｯﾄ,ﾓﾉﾗﾙ(22KB/s)", 4}, {u"PCM 22,050Hz,16ﾋﾞｯﾄ,ﾓﾉﾗﾙ(44KB/s)", 5},
  };

  // A value that is not in the table counts as its first entry, so the index can be used without a
  // further check. A stored rate of 44100, for one, gives 0, which is 8000.
  static size_t IndexOrFirst(std::span<const uint32_t> values, uint32_t value) {
    const auto found = std::ranges::find(values, value);
    return found == values.end() ? 0 : found - values.begin();
  }

  void OnInit() override {
    const VoiceSettings stored = VoiceSettings::Load();
    format_.Offer(kFormats, IndexOrFirst(kRates, stored.samples_per_second) * std::size(kDepths) +
                                IndexOrFirst(kDepths, stored.bits_per_sample));
    // Just the value 1 ticks the box. The preview flag of the album's own dialog differs: there
    // everything but 0 does.
    Item<ui::Button>(kRepeatId).SetChecked(stored.repeat == 1);
  }

  void OnOk() override {
    const uint32_t format = format_.Value();
    // Undoes the sum made in OnInit: format 3 gives 3 / 2 = 1, which is 11025, and 3 % 2 = 1,
    // which is 16 bits. The tick is stored as 1 or 0.
    VoiceSettings{.samples_per_second = kRates[format / std::size(kDepths)],
                  .bits_per_sample = kDepths[format % std::size(kDepths)],
                  .repeat = Item<ui::Button>(kRepeatId).IsChecked()}
        .Save();
    End(ui::kOk);
  }

  ValueCombo format_{*this, kFormatId};
};

// The settings are read when the dialog object is made and kept in it. OnOk changes that copy and
// writes it back whole, so a dialog left without OnOk stores nothing.
class MemoDialog final : public OptionDialog {
 public:
  MemoDialog()
      : OptionDialog({.title = u"ﾒﾓ設定", .style = ui::kOkButton, .size = {208, 132}, .controls = kControls}) {}

 private:
  enum Id : int { kWeightId = 1006, kColorId = 1007, kHandwritingId = 1040, kTypingId = 1044 };

  static constexpr ui::Control kControls[] = {
      {ui::kLabel, ui::kNoId, u"ﾒﾓ動作：", {8, 6, 200, 22}},
      {ui::kRadio, kHandwritingId, u"手書きﾒﾓ", {18, 24, 106, 44}},
      {ui::kRadio, kTypingId, u"ﾃｷｽﾄﾒﾓ", {110, 24, 200, 44}},
      {ui::kLabel, ui::kNoId, u"手書きﾒﾓ：", {8, 54, 200, 70}},
      {ui::kLabel, ui::kNoId, u"線の太さ", {18, 74, 86, 94}},
      {ui::kComboBox, kWeightId, {}, {90, 74, 198, 94}},
      {ui::kLabel, ui::kNoId, u"線の色", {18, 100, 86, 120}},
      {ui::kComboBox, kColorId, {}, {90, 100, 198, 120}},
  };

  static constexpr Option kWeights[] = {{u"細い", 0}, {u"標準", 1}, {u"太い", 2}};
  static constexpr Option kColors[] = {{u"黒", 0}, {u"赤", 1},   {u"緑", 2},   {u"黄", 3},
                                       {u"青", 4}, {u"ﾋﾟﾝｸ", 5}, {u"水色", 6}, {u"白", 7}};

  void OnInit() override {
    // A stored mode that is neither of the two leaves both buttons unticked.
    Item<ui::Button>(kHandwritingId).SetChecked(settings_.mode == kHandwriting);
    Item<ui::Button>(kTypingId).SetChecked(settings_.mode == kTyping);
    weight_.Offer(kWeights, settings_.line_weight);
    color_.Offer(kColors, settings_.line_color);
  }

  void OnOk() override {
    // With neither button ticked the mode stays as it was read, so an unknown stored mode outlives
    // an OK until the user picks one.
    if (Item<ui::Button>(kHandwritingId).IsChecked()) settings_.mode = kHandwriting;
    if (Item<ui::Button>(kTypingId).IsChecked()) settings_.mode = kTyping;
    settings_.line_weight = weight_.Value();
    settings_.line_color = color_.Value();
    settings_.Save();
    End(ui::kOk);
  }

  MemoSettings settings_ = MemoSettings::Load();
  ValueCombo weight_{*this, kWeightId};
  ValueCombo color_{*this, kColorId};
};

// Edits the whole of AlbumSettings. Nothing is kept between OnInit and OnOk but the controls
// themselves, so a field added to the settings needs a control here or it falls back to its
// default on OK.
class OtherDialog final : public OptionDialog {
 public:
  explicit OtherDialog(bool camera_fitted)
      : OptionDialog({.title = u"その他設定", .style = ui::kOkButton, .size = {234, 168}, .controls = kControls}),
        camera_fitted_(camera_fitted) {}

 private:
  enum Id : int {
    kModeId = 1006,
    kSpeedId = 1007,
    kBackLightId = 1008,
    kFolderId = 1009,
    kStartUpId = 1010,
    kPreviewId = 1012,
  };

  static constexpr ui::Control kControls[] = {
      {ui::kLabel, ui::kNoId, u"１画像表示設定：", {6, 8, 120, 28}},
      {ui::kComboBox, kModeId, {}, {122, 8, 228, 28}},
      {ui::kLabel, ui::kNoId, u"ｽﾗｲﾄﾞｼｮｰ再生間隔：", {6, 34, 120, 54}},
      {ui::kComboBox, kSpeedId, {}, {122, 34, 228, 54}},
      {ui::kLabel, ui::kNoId, u"ｽﾗｲﾄﾞｼｮｰ時明るさ：", {6, 60, 120, 80}},
      {ui::kComboBox, kBackLightId, {}, {122, 60, 228, 80}},
      {ui::kLabel, ui::kNoId, u"保存先：", {6, 86, 120, 106}},
      {ui::kComboBox, kFolderId, {}, {122, 86, 228, 106}},
      {ui::kLabel, ui::kNoId, u"起動時動作：", {6, 112, 120, 132}},
      {ui::kComboBox, kStartUpId, {}, {122, 112, 228, 132}},
      {ui::kCheckBox, kPreviewId, u"ﾌﾟﾚﾋﾞｭｰ表示", {6, 140, 228, 160}},
  };

  static constexpr Option kModes[] = {{u"原寸大表示", kActualSize}, {u"全画面表示", kFullScreen}};
  // The values are the seconds that are stored, 1, 3 and 5, and not positions in the list.
  static constexpr Option kSpeeds[] = {{u"短い", kShortSlides}, {u"普通", kNormalSlides}, {u"長い", kLongSlides}};
  // The label is one more than the stored level: the default back_light of 5 shows as "6".
  static constexpr Option kLevels[] = {{u"1", 0}, {u"2", 1}, {u"3", 2}, {u"4", 3}, {u"5", 4},
                                       {u"6", 5}, {u"7", 6}, {u"8", 7}, {u"9", 8}};
  static constexpr Option kFolders[] = {
      {u"My Documents", kSaveInDocuments}, {u"FlashDisk", kSaveOnFlashDisk}, {u"SD Card", kSaveOnCard}};
  // The camera comes last, to be left out.
  static constexpr Option kStartUps[] = {
      {u"ﾘｽﾄ表示", kStartList}, {u"ﾒﾓ", kStartMemo}, {u"音声", kStartVoice}, {u"ｶﾒﾗ", kStartCamera}};

  void OnInit() override {
    const AlbumSettings stored = AlbumSettings::Load();
    mode_.Offer(kModes, stored.mode);
    speed_.Offer(kSpeeds, stored.slide_speed);
    back_light_.Offer(kLevels, stored.back_light);
    folder_.Offer(kFolders, stored.save_folder);
    // Without a camera the list is cut to its first 4 - 1 = 3 lines. A stored kStartCamera then
    // matches none of the lines offered.
    start_up_.Offer(Options(kStartUps).first(std::size(kStartUps) - (camera_fitted_ ? 0 : 1)), stored.start_up);
    Item<ui::Button>(kPreviewId).SetChecked(stored.preview != 0);
  }

  void OnOk() override {
    // The six fields are all given here, so none is reset to its default by building a new object.
    AlbumSettings{.mode = mode_.Value(),
                  .slide_speed = speed_.Value(),
                  .back_light = back_light_.Value(),
                  .save_folder = folder_.Value(),
                  .preview = Item<ui::Button>(kPreviewId).IsChecked(),
                  .start_up = start_up_.Value()}
        .Save();
    End(ui::kOk);
  }

  bool camera_fitted_;
  ValueCombo mode_{*this, kModeId};
  ValueCombo speed_{*this, kSpeedId};
  ValueCombo back_light_{*this, kBackLightId};
  ValueCombo folder_{*this, kFolderId};
  ValueCombo start_up_{*this, kStartUpId};
};

// Works on the settings of its caller and not on a copy from the registry, so a running view sees
// the new values as soon as the dialog ends. They are touched in OnOk alone; until then the
// caller's object is unchanged.
class SlideDialog final : public CAutoDlg {
 public:
  explicit SlideDialog(SlideSettings& settings)
      : CAutoDlg({.title = u"ｽﾗｲﾄﾞｼｮｰ設定", .size = {208, 116}, .controls = kControls}), settings_(settings) {}

 private:
  enum Id : int { kShortId = 1097, kNormalId = 1100, kLongId = 1103, kRepeatId = 1106 };

  static constexpr ui::Control kControls[] = {
      {ui::kGroupBox, ui::kNoId, u"再生時間間隔", {8, 6, 200, 50}},
      {ui::kRadio, kShortId, u"短い", {18, 24, 74, 44}},
      {ui::kRadio, kNormalId, u"普通", {78, 24, 134, 44}},
      {ui::kRadio, kLongId, u"長い", {138, 24, 194, 44}},
      {ui::kCheckBox, kRepeatId, u"繰り返し再生を行う", {10, 56, 200, 76}},
      {ui::kButton, ui::kOk, u"OK", {34, 86, 100, 108}, ui::kDefault},
      {ui::kButton, ui::kCancel, u"ｷｬﾝｾﾙ", {108, 86, 174, 108}},
  };

  struct Speed {
    Id id;
    SlideSeconds seconds;
  };
  // Pairs each button with its seconds, and serves both for ticking the buttons and for reading
  // them back.
  static constexpr Speed kSpeeds[] = {{kShortId, kShortSlides}, {kNormalId, kNormalSlides}, {kLongId, kLongSlides}};

  void OnInit() override {
    // A speed other than 1, 3 or 5 ticks no button.
    for (const Speed& speed : kSpeeds) Item<ui::Button>(speed.id).SetChecked(settings_.speed == speed.seconds);
    Item<ui::Button>(kRepeatId).SetChecked(settings_.repeat);
  }

  void OnOk() override {
    // The fallback for when no button is ticked: a stored speed of 4 becomes 3 on OK, unlike the
    // memo mode, which is left alone in that case.
    settings_.speed = kNormalSlides;
    for (const Speed& speed : kSpeeds) {
      if (Item<ui::Button>(speed.id).IsChecked()) settings_.speed = speed.seconds;
    }
    settings_.repeat = Item<ui::Button>(kRepeatId).IsChecked();
    // Save and not SaveFlags, because the speed is among the changes. The direction has no control
    // here and is written back as the caller had it.
    settings_.Save();
    End(ui::kOk);
  }

  // Belongs to the caller and must outlive the dialog.
  SlideSettings& settings_;
};

}  // namespace

void EditVoiceOptions(ui::Handle owner) { VoiceDialog().Run(owner); }

void EditMemoOptions(ui::Handle owner) { MemoDialog().Run(owner); }

void EditOtherOptions(ui::Handle owner, bool camera_fitted) { OtherDialog(camera_fitted).Run(owner); }

// The dialog is a temporary that lives until Run returns, and the caller's settings must last as
// long.
void EditSlideOptions(ui::Handle owner, SlideSettings& settings) { SlideDialog(settings).Run(owner); }

}  // namespace album

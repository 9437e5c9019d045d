// The view that the album starts with: the working folder's files, and the way to everything else.
#include <functional>
#include <utility>

#include "apps/snapalbum/dialogs.h"
#include "apps/snapalbum/file_commands.h"
#include "apps/snapalbum/icons.h"
#include "apps/snapalbum/ids.h"
#include "apps/snapalbum/model/folders.h"
#include "apps/snapalbum/model/programs.h"
#include "apps/snapalbum/view.h"

namespace album {
namespace {

constexpr int kBandsId = 40030;
constexpr int kMenuBandId = 40031;
constexpr int kToolBandId = 40032;

constexpr ui::CommandBar::Tool kFolderTools[] = {{}, {.id = kChooseFolder, .stretch = true}};
constexpr ui::CommandBar::Tool kTools[] = {
    {kLaunchCamera, icon::kCamera, u"ｶﾒﾗ"}, {kLaunchVoice, icon::kMicrophone, u"ﾎﾞｲｽﾒﾓ"},
    {kLaunchMemo, icon::kMemo, u"ﾒﾓ"},      {},
    {kMail, icon::kMail, u"ﾒｰﾙ添付"},
};

// A recording program is offered while the album shows the files that it makes.
struct Recorder {
  KindMask kinds;
  Command launch;
  Command options;
  std::u16string_view name;
};

constexpr Recorder kRecorders[] = {
    {kImages, kLaunchCamera, kCameraOptions, u"ｶﾒﾗ"},
    {kVoiceRecordings, kLaunchVoice, kVoiceOptions, u"ﾎﾞｲｽ"},
    {kMemos, kLaunchMemo, kMemoOptions, u"ﾒﾓ"},
};

struct ListBounds {
  ui::Rect portrait;
  ui::Rect landscape;
};

constexpr int kListTop = 2 * ui::kBandHeight;
constexpr ListBounds kWholeList{{0, kListTop, 240, 294}, {0, kListTop, 320, 214}};
constexpr ListBounds kListAbovePreview{{0, kListTop, 240, 174}, {0, kListTop, 320, 130}};

class ListView final : public View {
 public:
  explicit ListView(Album& album) : View(album, u"SnapAlbum_List"), list_(album) {}

 private:
  bool OnCreate() override;
  void OnEnter(bool) override { Refresh(); }
  void OnRelease() override;
  void OnKindsAdded(bool) override { Refresh(); }
  void OnFrameActivated(bool active) override;
  void OnNewSize(ui::Size) override { LayOut(); }
  void OnFocus() override { list_.control().SetFocus(); }
  void OnPaint(const ui::Canvas& canvas, ui::Rect invalid) override { list_.PaintPreview(canvas, invalid); }
  void OnMenuOpening() override { menu_band_.EnableMenuItem(kSlideShowFromList, ChosenIsViewable()); }
  void OnCommand(int id) override;
  void OnNotice(const ui::Notice& notice) override;

  void Refresh();
  void UpdateBars();
  void LayOut();
  void Operate(const std::function<void()>& operation);

  bool ChosenIsViewable() const;
  void OpenChosen();
  void StartSlideShow();
  void ShowPopUp(ui::Point at);
  void ChangeFolder();
  void ChangeOtherOptions();

  FileList list_;
  ui::CommandBar menu_band_;
  bool operating_ = false;
  bool refresh_due_ = false;
  bool released_ = false;
};

bool ListView::OnCreate() {
  const ui::Handle bands = Add({ui::kCommandBands, kBandsId});
  menu_band_ = bands.Add<ui::CommandBar>({ui::kCommandBar, kMenuBandId, {}, {}, ui::kBand});
  const auto tool_band = bands.Add<ui::CommandBar>({ui::kCommandBar, kToolBandId, {}, {}, ui::kBand});
  return menu_band_.AddTools(kFolderTools) && menu_band_.AddAdornments() && tool_band.AddTools(kTools) &&
         list_.Create(*this);
}

// An operation that is under way keeps its rows until it ends.
void ListView::OnRelease() {
  released_ = true;
  if (!operating_) list_.Release();
}

// A recording program may have added files meanwhile. The end of one of the album's own dialogs is no such return.
void ListView::OnFrameActivated(bool active) {
  if (active && !operating_) Refresh();
}

void ListView::Refresh() {
  refresh_due_ = operating_;
  if (!refresh_due_) Operate([this] { list_.Refresh(); });
}

// An operation holds on to its rows while it asks its questions, so a refresh waits for its end.
void ListView::Operate(const std::function<void()>& operation) {
  if (std::exchange(operating_, true)) return;
  operation();
  if (released_) return list_.Release();
  if (std::exchange(refresh_due_, false)) list_.Refresh();
  operating_ = false;
  UpdateBars();
  list_.control().SetFocus();
}

void ListView::UpdateBars() {
  const std::u16string& folder = album_.catalog.folder();
  const ui::Handle folder_button = Item(kChooseFolder);
  folder_button.SetText(os::FileNameOf(folder));
  folder_button.SetIcon(KindOfFolder(folder) == FolderKind::kStorage ? ui::StockIcon::kStorage
                                                                     : ui::StockIcon::kFolder);

  const KindMask offered = album_.camera_fitted ? album_.kinds : album_.kinds & ~kImages;
  ui::Menu options;
  for (const Recorder& recorder : kRecorders) {
    const bool shown = (offered & recorder.kinds) != 0;
    Item(recorder.launch).Show(shown);
    if (shown) options.push_back({recorder.options, std::u16string(recorder.name)});
  }
  options.push_back({kOtherOptions, u"その他"});
  menu_band_.SetMenu({ui::Submenu(u"ﾂｰﾙ", {ui::Submenu(u"ｵﾌﾟｼｮﾝ", options)}),
                      ui::Submenu(u"表示", {{kSlideShowFromList, u"ｽﾗｲﾄﾞｼｮｰ"}, {kAbout, u"ﾊﾞｰｼﾞｮﾝ情報"}})});
}

void ListView::LayOut() {
  const bool preview = album_.settings.preview != 0;
  const ListBounds& bounds = preview ? kListAbovePreview : kWholeList;
  SetControlRect(list_.control(), bounds.portrait, ui::Orientation::kPortrait);
  SetControlRect(list_.control(), bounds.landscape, ui::Orientation::kLandscape);
  // The frame is higher while the task bar is hidden.
  const ui::Size client = ClientSize();
  if (!preview) list_.control().Move({0, kListTop, client.width, client.height});
  if (const int row = list_.ChosenRow(); row != ui::ReportList::kNone) list_.control().ScrollTo(row);
  list_.DrawPreview();
}

void ListView::OnCommand(int id) {
  switch (id) {
    case kLaunchCamera: return Launch(kCameraProgram);
    case kLaunchVoice: return Launch(kVoiceProgram);
    case kLaunchMemo: return Launch(kMemoProgram);
    case kCameraOptions: return EditCameraOptions(*this);
    case kVoiceOptions: return EditVoiceOptions(*this);
    case kMemoOptions: return EditMemoOptions(*this);
    case kOtherOptions: return ChangeOtherOptions();
    case kSlideShowFromList: return StartSlideShow();
    case kChooseFolder: return Operate([this] { ChangeFolder(); });
    case kCopy: return Operate([this] { CopySelected(list_); });
    case kDelete: return Operate([this] { DeleteSelected(list_); });
    case kMove: return Operate([this] { MoveSelected(list_); });
    case kRename: return BeginRenaming(list_, list_.ChosenRow());
    case kSelectAll: return list_.SelectAll();
    case kAbout: return AboutDialog(kDisplayName, u"ﾊﾞｰｼﾞｮﾝ情報", icon::kAlbum, u"2006", u"VANTO", u"1.00.03", *this);
    case kMail:
      if (const FileEntry* entry = list_.Chosen()) Mail(album_.catalog.PathOf(*entry));
      return;
    default: return;
  }
}

void ListView::OnNotice(const ui::Notice& notice) {
  switch (notice.type) {
    case ui::Notice::kSelected: return list_.OnSelected(notice.item);
    case ui::Notice::kOpened: return OpenChosen();
    case ui::Notice::kHeld: return ShowPopUp(notice.at);
    case ui::Notice::kHeaderClicked: return list_.SortBy(static_cast<Column>(notice.item));
    case ui::Notice::kEditRequested: return BeginRenaming(list_, notice.item);
    case ui::Notice::kLabelEdited: return Operate([&] { FinishRenaming(list_, notice.item, notice.text); });
    default: return;
  }
}

bool ListView::ChosenIsViewable() const {
  const FileEntry* entry = list_.Chosen();
  return entry && IsViewable(entry->kind);
}

void ListView::OpenChosen() {
  const FileEntry* entry = list_.Chosen();
  if (!entry) return;
  album_.catalog.MakeCurrent(list_.ChosenRow());
  switch (entry->kind) {
    case FileKind::kBmp:
    case FileKind::kJpeg: return SwitchTo(ViewId::kImage);
    case FileKind::kHandwrittenMemo:
    case FileKind::kTextMemo: return OpenWith(kMemoProgram, album_.catalog.PathOf(*entry));
    case FileKind::kVoice: return OpenWith(kVoiceProgram, album_.catalog.PathOf(*entry));
  }
}

void ListView::StartSlideShow() {
  if (!ChosenIsViewable()) return;
  album_.catalog.MakeCurrent(list_.ChosenRow());
  SwitchTo(ViewId::kSlide);
}

void ListView::ShowPopUp(ui::Point at) {
  const size_t selected = list_.control().SelectedRows().size();
  const bool chosen = list_.Chosen() != nullptr;
  const ui::Menu menu{
      {kCopy, u"ｺﾋﾟｰ作成", chosen && selected == 1},
      {kDelete, u"削除", selected > 0},
      {kSelectAll, u"すべて選択", !album_.catalog.entries().empty()},
      {kMail, u"電子ﾒｰﾙで送信", chosen},
      {kRename, u"名前の変更", chosen && selected == 1},
      {kMove, u"移動", chosen},
  };
  OnCommand(ui::TrackMenu(menu, at));
}

void ListView::ChangeFolder() {
  if (const auto folder = ChooseFolder(*this, album_.catalog.folder(), FolderPurpose::kBrowse)) SaveWorkPath(*folder);
  list_.RefreshSelecting({});
}

void ListView::ChangeOtherOptions() {
  EditOtherOptions(*this, album_.camera_fitted);
  const AlbumSettings before = std::exchange(album_.settings, AlbumSettings::Load());
  if (album_.settings.preview != before.preview) LayOut();
}

}  // namespace

std::unique_ptr<View> MakeListView(Album& album) { return std::make_unique<ListView>(album); }

}  // namespace album

#include "filelink/nexorlib/nxr_requests.h"

#include <algorithm>

#include "filelink/engine/paths.h"
#include "platform/base/text.h"

namespace nexor {
namespace {

constexpr size_t kLongestText = 1023;
constexpr size_t kLongestMessage = 1024;
constexpr size_t kLongestCommandText = 12;

// A text in which "?" is a wildcard. One that the code page cannot hold counts as empty, lest it match other files.
std::string NarrowPattern(const char16_t* text) { return text != nullptr && ToAnsi(text) ? Narrow(text) : ""; }

bool IsList(std::string_view text) {
  const auto items = SplitList(text);
  return !items.empty() &&
         std::ranges::all_of(items, [](std::string_view item) { return !item.empty() && item.size() <= kLongestPath; });
}

bool IsSinglePath(std::string_view text) { return IsList(text) && SplitList(text).size() == 1 && !HasWildcard(text); }
bool IsFolderPath(std::string_view text) { return IsSinglePath(text) && NamesFolder(text); }
bool IsOneOrTwo(uint16_t code) { return code == 1 || code == 2; }

// The caller's record begins like the link's, and its spare byte stays as it is.
LinkDateTime TimeFrom(const NXRDATETIME& time) { return RecordIn<LinkDateTime>(os::BytesOf(time)); }
void StoreTime(NXRDATETIME& place, const LinkDateTime& time) {
  os::CopyBytes(os::MutableBytesOf(place), os::BytesOf(time));
}

void StoreFileInfo(NXRFILEINFO& place, const LinkFileInfo& info) {
  os::StoreText(place.name, os::FromMultibyte(info.path));
  StoreTime(place.time, info.time);
  place.size = info.size;
  place.attributes = info.attributes;
}

}  // namespace

std::string Narrow(const char16_t* text) {
  std::string narrow = text != nullptr ? os::ToMultibyte(text) : "";
  if (narrow.size() > kLongestText) narrow.clear();
  return narrow;
}

int32_t NxrRequests::Transfer(int32_t handle, JobCode direction, uint16_t file_type, const char16_t* list,
                              const char16_t* destination, uint16_t transfer_kind) {
  const LinkJob job{direction, transfer_kind == NXR_OVERWRITE_READ_ONLY, file_type == NXR_WITH_SUBFOLDERS,
                    NarrowPattern(list), Narrow(destination)};
  if (!IsOneOrTwo(file_type) || !IsOneOrTwo(transfer_kind) || !IsList(job.first_text) ||
      !IsFolderPath(job.second_text)) {
    return control_.RefuseParameter();
  }
  const int32_t result =
      SubmitJob(handle, direction == JobCode::kSend ? &LinkSession::SendFiles : &LinkSession::ReceiveFiles, job);
  if (result == NXR_OK) {
    overwrite_ = job.overwrite;
    subfolders_ = job.subfolders;
  }
  return result;
}

int32_t NxrRequests::Append(int32_t handle, const char16_t* source, const char16_t* destination) {
  const LinkJob job{.code = JobCode::kAppend, .first_text = Narrow(source), .second_text = Narrow(destination)};
  if (!IsSinglePath(job.first_text) || !IsSinglePath(job.second_text)) return control_.RefuseParameter();
  return SubmitJob(handle, &LinkSession::AppendFile, job);
}

int32_t NxrRequests::Delete(int32_t handle, const char16_t* list) {
  const LinkJob job{JobCode::kDelete, overwrite_, subfolders_, NarrowPattern(list)};
  if (!IsList(job.first_text)) return control_.RefuseParameter();
  return SubmitJob(handle, &LinkSession::DeleteFiles, job);
}

int32_t NxrRequests::Move(int32_t handle, const char16_t* source, const char16_t* destination) {
  const LinkJob job{.code = JobCode::kMove, .first_text = Narrow(source), .second_text = Narrow(destination)};
  if (!IsSinglePath(job.first_text) || !IsSinglePath(job.second_text)) return control_.RefuseParameter();
  return SubmitJob(handle, &LinkSession::MoveFile, job);
}

int32_t NxrRequests::MakeFolder(int32_t handle, const char16_t* path, const NXRDATETIME* time, uint8_t attributes) {
  if (control_.PeerIsLimited()) return NXR_STATE_ERROR;
  if (time == nullptr || !IsFolderPath(Narrow(path))) return control_.RefuseParameter();
  const LinkFileInfo folder{0, TimeFrom(*time), static_cast<uint8_t>(attributes | os::attribute::kFolder),
                            Narrow(path)};
  return Submit(handle, FailureStage::kMakeFolder, [folder](LinkEngine& engine) { return engine.LinkMakeDir(folder); });
}

int32_t NxrRequests::GetFileInfo(int32_t handle, uint16_t type, const char16_t* path, NXRFILEINFO* info) {
  if (!IsOneOrTwo(type) || info == nullptr) return control_.RefuseParameter();
  return Submit(handle, FailureStage::kReadFileInfo, [type, pattern = Narrow(path), info](LinkEngine& engine) {
    const auto found = engine.LinkGetFileInfo(type == NXR_FIRST, pattern);
    if (found) StoreFileInfo(*info, *found);
    return found.has_value();
  });
}

int32_t NxrRequests::SetFileInfo(int32_t handle, const NXRFILEINFO* info) {
  if (control_.PeerIsLimited()) return NXR_STATE_ERROR;
  if (info == nullptr) return control_.RefuseParameter();
  const LinkFileInfo file{info->size, TimeFrom(info->time), info->attributes,
                          os::ToMultibyte(os::FieldText(info->name))};
  if (!IsSinglePath(file.path)) return control_.RefuseParameter();
  return Submit(handle, FailureStage::kSetFileInfo,
                [file](LinkEngine& engine) { return engine.LinkSetFileInfo(file); });
}

int32_t NxrRequests::GetDiskInfo(int32_t handle, char16_t drive, NXRDISKINFO* info) {
  if (control_.PeerIsLimited()) return NXR_STATE_ERROR;
  if (os::ToUpper(drive) < u'A' || os::ToUpper(drive) > u'Z' || info == nullptr) return control_.RefuseParameter();
  return Submit(handle, FailureStage::kDiskInfo, [drive, info](LinkEngine& engine) {
    const auto disk = engine.LinkGetDiskInfo(static_cast<char>(drive));
    if (disk) os::CopyBytes(os::MutableBytesOf(*info), os::BytesOf(*disk));
    return disk.has_value();
  });
}

int32_t NxrRequests::DateTime(int32_t handle, uint16_t type, NXRDATETIME* time) {
  if (type == NXR_SET_CLOCK && control_.PeerIsLimited()) return NXR_STATE_ERROR;
  if (!IsOneOrTwo(type) || time == nullptr) return control_.RefuseParameter();
  if (type == NXR_SET_CLOCK) {
    return control_.Submit(
        handle, {.procedure = [wanted = TimeFrom(*time)](LinkSession& link) { return link.SetPeerClock(wanted); }});
  }
  return Submit(handle, FailureStage::kReadDateTime, [time](LinkEngine& engine) {
    const auto clock = engine.LinkDateTimeGet();
    if (clock) StoreTime(*time, *clock);
    return clock.has_value();
  });
}

int32_t NxrRequests::GetSystemInfo(int32_t handle, NXRSYSINFO* info) {
  if (info == nullptr) return control_.RefuseParameter();
  PeerIdRecord peer;
  const int32_t result = control_.ReadPeer(handle, peer);
  if (result == NXR_OK) *info = RecordIn<NXRSYSINFO>(os::BytesOf(peer));
  return result;
}

int32_t NxrRequests::SendMessage(int32_t handle, const char16_t* text) {
  if (control_.PeerIsLimited()) return NXR_STATE_ERROR;
  const std::string message = text != nullptr ? os::ToMultibyte(text) : "";
  if (message.size() > kLongestMessage) return control_.RefuseParameter();
  return Submit(handle, FailureStage::kDisplay, [message](LinkEngine& engine) { return engine.LinkDisplay(message); });
}

int32_t NxrRequests::Beep(int32_t handle) {
  if (control_.PeerIsLimited()) return NXR_STATE_ERROR;
  return Submit(handle, FailureStage::kBuzzer, &LinkEngine::LinkBuzzer);
}

int32_t NxrRequests::SendData(int32_t handle, DataTransmitHeader header, std::string_view name, const void* data,
                              size_t length) {
  if (!os::StoreText(header.name, name) || length > DataTransmitBlock::kMostData || (data == nullptr && length != 0)) {
    return control_.RefuseParameter();
  }
  const auto* bytes = static_cast<const uint8_t*>(data);
  const DataTransmitBlock block{header, {bytes, bytes + length}};
  return Submit(
      handle, FailureStage::kDataTransmit, [block](LinkEngine& engine) { return engine.LinkDataTransmit(block); },
      LinkStep::kDataTransmit);
}

int32_t NxrRequests::WaitForCommand(int32_t handle, uint16_t* status, char16_t* text) {
  if (status == nullptr || text == nullptr) return control_.RefuseParameter();
  return control_.WaitForCommand(handle, *status, [status, text](std::string_view notice) {
    os::StoreText(std::span(text, kLongestCommandText + 1),
                  os::FromMultibyte(os::CutMultibyte(notice, kLongestCommandText)));
    std::atomic_ref<uint16_t>{*status}.store(NXR_STATE_READY);
  });
}

int32_t NxrRequests::SubmitJob(int32_t handle, JobProcedure procedure, LinkJob job) {
  return control_.Submit(
      handle, {.procedure = [procedure, job = std::move(job)](LinkSession& link) { return (link.*procedure)(job); }});
}

int32_t NxrRequests::Submit(int32_t handle, FailureStage stage, std::function<bool(LinkEngine&)> exchange,
                            LinkStep step) {
  return control_.Submit(handle,
                         {.step = step, .procedure = [stage, exchange = std::move(exchange)](LinkSession& link) {
                            link.status().EnterStage(stage);
                            return exchange(link.engine());
                          }});
}

}  // namespace nexor

#include "updater/common/nexor_link.h"

#include "nexorlib.h"
#include "platform/inet/ip_helper.h"
#include "platform/loader/library.h"
#include "platform/ui/loop.h"
#include "updater/common/file_utilities.h"

namespace updater {
namespace {

constexpr std::u16string_view kErrorTitle = u"NEXORエラー";
constexpr auto kPollPeriod = 100ms;

bool Refused(int32_t result) { return result == NXR_STATE_ERROR || result == NXR_PARAMETER_ERROR; }

std::u16string AsFolder(os::Path path) { return std::u16string(path) + u'\\'; }

NXRCOMSET LineSettings(std::u16string_view com_setting) {
  if (com_setting.empty()) return {};
  return {FindKeyword(kComSettings, com_setting).value_or(NXR_B115K), NXR_DATA_8, NXR_PARITY_NONE, NXR_STOP_1};
}

std::string PeerAddress(const SwuRoute& route) {
  const std::string text = os::ToMultibyte(route.host_xfer_server_address);
  return route.UsesNetwork() ? os::LookUpHost(text).value_or(text) : text;
}

// The library is loaded for one session.
class CSwuNexorLink {
 public:
  CSwuNexorLink() : library_(os::Library::Load(u"nexorlib.dll")) {}
  CSwuNexorLink(const CSwuNexorLink&) = delete;
  CSwuNexorLink& operator=(const CSwuNexorLink&) = delete;

  // Also after a failed request: the link's thread and port must be gone before the library is.
  ~CSwuNexorLink() {
    if (up_ && !Refused(close_(session_, 0))) Poll();
  }

  SwuError Open(const SwuRoute& route) {
    if (!Bind()) return SwuError::Of(kErrorTitle, u"ライブラリがロードできませんでした");
    const std::u16string port = os::ToUpper(KeywordOf(kLinkDevices, route.host_xfer_device));
    const NXRCOMSET settings = LineSettings(route.host_xfer_com_setting);
    session_ = open_(port.c_str(), PeerAddress(route).c_str(), &settings, NXR_CLIENT, 0, 0);
    SwuError outcome = Await(session_);
    up_ = outcome.ok;
    return outcome;
  }

  SwuError Receive(const std::u16string& pc_file, const std::u16string& folder) {
    return Await(receive_(session_, NXR_FOLDER_ONLY, pc_file.c_str(), folder.c_str(), NXR_OVERWRITE_READ_ONLY));
  }

  SwuError Send(const std::u16string& file, const std::u16string& pc_folder) {
    return Await(send_(session_, NXR_FOLDER_ONLY, file.c_str(), pc_folder.c_str(), NXR_KEEP_READ_ONLY));
  }

 private:
  template <typename Function>
  bool Bind(Function*& function, const char* name) {
    function = library_->Find<Function>(name);
    return function != nullptr;
  }

  bool Bind() {
    return library_ && Bind(open_, "NXROpen") && Bind(send_, "NXRFileSend") && Bind(receive_, "NXRFileRecv") &&
           Bind(close_, "NXRClose") && Bind(read_error_, "NXRReadErrStat") && Bind(read_status_, "NXRReadStatus");
  }

  SwuError Await(int32_t request_result) { return !Refused(request_result) && Poll() ? SwuError{} : Report(); }

  bool Poll() {
    NXRSTATUS status{};
    while (!Refused(read_status_(session_, &status))) {
      if (status.state == NXR_STATE_READY) return true;
      if (status.state == NXR_STATE_FAILED || status.state == NXR_STATE_ENDED_BY_PC) break;
      ui::DispatchPending();
      if (!os::Sleep(kPollPeriod)) break;
    }
    return false;
  }

  SwuError Report() {
    NXRERRSTAT error{};
    read_error_(session_, &error);
    return SwuError::Of(kErrorTitle, os::ToWide(fmt::format("0x{:02x}{:02x}{:02x}{:02x}", error.flags, error.stage,
                                                            error.status_class, error.detail)));
  }

  os::Result<os::Library> library_;
  decltype(NXROpen)* open_ = nullptr;
  decltype(NXRFileSend)* send_ = nullptr;
  decltype(NXRFileRecv)* receive_ = nullptr;
  decltype(NXRClose)* close_ = nullptr;
  decltype(NXRReadErrStat)* read_error_ = nullptr;
  decltype(NXRReadStatus)* read_status_ = nullptr;
  int32_t session_ = 0;
  bool up_ = false;
};

}  // namespace

SwuError HostXferDownload(const SwuRoute& route, const TransferFile& file) {
  CSwuNexorLink link;
  if (SwuError opened = link.Open(route); !opened.ok) return opened;
  const std::u16string directory = file.directory.empty() ? std::u16string() : AsFolder(file.directory);
  const std::u16string local_folder = AsFolder(file.local_folder) + directory;
  ClearReadOnly(local_folder);
  return link.Receive(AsFolder(route.host_xfer_route_path).append(directory).append(file.name), local_folder);
}

SwuError HostXferUpload(const SwuRoute& route, const TransferFile& file) {
  CSwuNexorLink link;
  if (SwuError opened = link.Open(route); !opened.ok) return opened;
  return link.Send(file.LocalPath(), AsFolder(route.host_xfer_route_path));
}

}  // namespace updater

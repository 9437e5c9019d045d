// One session: a port, the engine over it, and the command procedures that NexorLib and the clients share. A procedure
// that fails has set the end status.
#pragma once

#include <functional>
#include <memory>

#include "filelink/engine/link_engine.h"

namespace nexor {

class LinkSession {
 public:
  // The port's time-outs run as timers of `timer_window`.
  LinkSession(const EngineBuild& build, const LinkSettings& settings, PortSignals& signals, ui::Handle timer_window,
              LinkObserver& observer)
      : build_(build),
        observer_(observer),
        port_(CreateLinkPort({build, settings, signals, timer_window, status_})),
        engine_(build, settings.mode, *port_, status_, observer) {}

  LinkEngine& engine() { return engine_; }
  StatusRegister& status() { return status_; }

  // Brings the line up.
  bool Open() { return engine_.LinkInit() && engine_.LinkOpen(); }

  // The terminal's requests (terminal_requests.cpp).
  std::optional<PeerIdRecord> RequestIdentification();
  bool SendFiles(const LinkJob& job);
  bool ReceiveFiles(const LinkJob& job);
  bool AppendFile(const LinkJob& job);
  bool DeleteFiles(const LinkJob& job);
  bool MoveFile(const LinkJob& job);
  bool SetPeerClock(const LinkDateTime& time);

  // The peer's requests (peer_requests.cpp), each of which is performed on the terminal and answered. A data block is
  // not among them. When a file's information cannot be set the status says so, but the peer is answered all the same.
  static bool IsServed(PcFrameCode code) { return ProcedureFor(code) != nullptr; }
  bool Serve(PcFrameCode code) { return (this->*ProcedureFor(code))(); }

 private:
  using Procedure = bool (LinkSession::*)();
  using NameForPeer = std::function<std::string(std::string_view entry, std::string_view found)>;

  PeerIdRecord OwnIdentification(std::string_view text) const;
  bool SendList(std::string_view list, WalkKind kind, bool overwrite, const NameForPeer& name_for_peer);
  // `job` is the request that the files come for; null when the peer sends them of its own accord.
  bool ReceiveAnnouncedFiles(const LinkJob* job);
  bool ReceiveEntry(const LinkJob* job);
  bool CheckPcFileInfo(const std::string& path, bool overwrite_read_only);

  static Procedure ProcedureFor(PcFrameCode code);
  bool TakePcReceiveList();
  bool ServeTransfer();
  bool ServeAppend();
  bool ServeDelete();
  bool ServeMove();
  bool ServeMakeFolder();
  bool ServeReadFileInfo();
  bool ServeSetFileInfo();
  bool ServeDiskInfo();
  bool ServeReadDateTime();
  bool ServeSetDateTime();
  bool ServeDisplay();
  bool ServeBuzzer();
  bool ServeIdentification();

  bool DeleteItem(std::string_view item, bool read_only_too, bool folders_too);
  bool DeleteFound(const FoundFile& file, bool read_only_too);
  bool DeleteFolder(std::string_view path);
  bool MoveTerminalFile(const std::string& source, const std::string& destination);
  bool SetTerminalFileInfo(const LinkFileInfo& info);

  const EngineBuild& build_;
  LinkObserver& observer_;
  StatusRegister status_;
  const std::unique_ptr<LinkPort> port_;
  LinkEngine engine_;
  std::optional<FileWalk> listing_;  // that the peer reads entry by entry
};

}  // namespace nexor

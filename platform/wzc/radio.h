#pragma once

#include <string>

#include "platform/ndis/uio.h"
#include "platform/wzc/wzc.h"

namespace os::wzc {

// A wireless adapter as the service works it. Every call may block for as long as the adapter takes.
class Radio {
 public:
  Radio(const ndis::Uio& uio, std::u16string_view adapter) : uio_(uio), adapter_(adapter) {}

  // False when a setting is refused. True promises nothing: while it scans, an adapter accepts an SSID and ignores it.
  bool Join(const Network& network) const;
  bool HasJoined(const Network& network) const;
  // With no 802.1X exchange to derive others from it, the pre-shared key itself protects the traffic.
  bool InstallPreSharedKey(const Network& network) const;
  void Leave() const;
  // The adapter chooses among the networks that its last scan found, so it looks again before another round.
  void Survey() const;

 private:
  bool InstallWepKey(const Network& network) const;

  const ndis::Uio& uio_;
  const std::u16string adapter_;
};

}  // namespace os::wzc

// The yardstick for a call between processes: a bare round trip over a UNIX socket.
#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "bench/figure.h"
#include "platform/posix/descriptor.h"

namespace bench {

inline constexpr int kTripRounds = 15;
inline constexpr int kCallsPerRound = 1000;

template <typename Call>
double SecondsPerCall(Call call) {
  return Seconds(1,
                 [&] {
                   for (int i = 0; i < kCallsPerRound; ++i) call();
                 }) /
         kCallsPerRound;
}

// A process that sends back each message on a UNIX socket.
class Echo {
 public:
  Echo() {
    int ends[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
    socket_ = posix::Descriptor(ends[0]);
    const posix::Descriptor far_end(ends[1]);
    process_ = fork();
    if (process_ != 0) return;
    close(ends[0]);
    while (recv(ends[1], message_, sizeof message_, 0) > 0) send(ends[1], message_, sizeof message_, 0);
    _exit(0);
  }

  ~Echo() {
    shutdown(socket_.get(), SHUT_RDWR);
    waitpid(process_, nullptr, 0);
  }

  void RoundTrip() {
    send(socket_.get(), message_, sizeof message_, 0);
    recv(socket_.get(), message_, sizeof message_, 0);
  }

 private:
  posix::Descriptor socket_;
  pid_t process_;
  char message_[32]{};
};

// Rounds of the two alternate, and the medians count: the best round trip is one that the scheduler happened to keep on
// a single core, which says nothing about the others.
template <typename Call>
void ReportAgainstRoundTrip(std::string_view what, Echo& echo, Call call) {
  std::vector<double> calls;
  std::vector<double> trips;
  for (int round = 0; round < kTripRounds; ++round) {
    calls.push_back(SecondsPerCall(call));
    trips.push_back(SecondsPerCall([&] { echo.RoundTrip(); }));
  }
  std::ranges::sort(calls);
  std::ranges::sort(trips);
  ReportRatio(what, calls[kTripRounds / 2], "a bare round trip", trips[kTripRounds / 2], 4);
}

}  // namespace bench

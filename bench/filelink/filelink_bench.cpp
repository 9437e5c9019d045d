// A large file over loopback TCP in each direction, against ZMODEM over the same kind of socket.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/figure.h"
#include "filelink/tests/application.h"
#include "filelink/tests/with_pc.h"
#include "nexorlib.h"
#include "platform/net/host_side.h"

namespace nexor {
namespace {

constexpr size_t kFileSize = 64 << 20;
constexpr int kRounds = 5;

// Starts a program with the socket as its standard input and output and returns its pid, which the
// caller must reap. `words` is taken by value because execvp needs the null pointer that is
// appended here.
pid_t Spawn(const posix::Descriptor& socket, const std::string& folder, std::vector<const char*> words) {
  words.push_back(nullptr);
  const pid_t child = fork();
  if (child != 0) return child;
  // Clears the status flags, O_NONBLOCK among them, so that the program's reads and writes block.
  // The flags belong to the open socket, so both duplicates below share them.
  fcntl(socket.get(), F_SETFL, 0);
  dup2(socket.get(), STDIN_FILENO);
  dup2(socket.get(), STDOUT_FILENO);
  dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
  // execvp returns only on failure, so a missing folder or program ends in status 127, which the
  // caller's check of the receiver reports.
  if (chdir(folder.c_str()) == 0) execvp(words.front(), const_cast<char**>(words.data()));
  _exit(127);
}

// Until the receiver has ended: the sender may linger.
double ZmodemSeconds(const std::string& file, const std::string& folder) {
  // Reaped after the last round, so that no lingering sender is counted in the time.
  std::vector<pid_t> senders;
  const double seconds = bench::Seconds(kRounds, [&] {
    // Port 0 lets the system choose a free port, which LocalPort then tells.
    const posix::Descriptor listener = *posix::ListenTcp({"127.0.0.1", 0});
    const sockaddr_in address{AF_INET, htons(posix::LocalPort(listener)), {htonl(INADDR_LOOPBACK)}};
    const posix::Descriptor sending(socket(AF_INET, SOCK_STREAM, 0));
    const int on = 1;
    setsockopt(sending.get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ASSERT_EQ(connect(sending.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    os::Wait(posix::Readable(listener.get()));
    senders.push_back(Spawn(sending, folder, {"sz", "-b", "-q", file.c_str()}));
    int status = -1;
    waitpid(Spawn(*posix::TryAccept(listener), folder, {"rz", "-b", "-q", "-y"}), &status, 0);
    EXPECT_EQ(status, 0);
  });
  for (const pid_t sender : senders) waitpid(sender, nullptr, 0);
  return seconds;
}

double PeakMebibytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in KiB. It is a high-water mark, so the difference of two readings shows
  // only growth beyond the earlier peak.
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

using FileLink = WithPc;

TEST_F(FileLink, MovesALargeFileAsFastAsZmodem) {
  Serve("lan");
  unit_.Sim("pc blocks 3064");
  PutOnPc("large", Noise(kFileSize));
  PutOnPc("zmodem/large", "");
  const double zmodem = ZmodemSeconds(drive_ / "large", drive_ / "zmodem");
  ASSERT_EQ(std::filesystem::file_size(drive_ / "zmodem/large"), kFileSize);

  unit_.Run([&] {
    Application app;
    ASSERT_EQ(app.Await(NXROpen(u"LAN", "127.0.0.1", nullptr, NXR_CLIENT, app.Value(), app.kMessage)), NXR_MSG_DONE);
    // Read after the link has opened, so that the cost of opening is no part of the growth.
    const double before = PeakMebibytes();
    const double receiving = bench::Seconds(kRounds, [&] {
      os::DeleteFile(u"\\Temp\\large").Ignore();
      EXPECT_EQ(app.Await(NXRFileRecv(NXR_HANDLE, NXR_FOLDER_ONLY, u"C:\\large", u"\\Temp\\", NXR_KEEP_READ_ONLY)),
                NXR_MSG_DONE);
    });
    // Sends the file that the last receiving round has left, so receiving must come first.
    const double sending = bench::Seconds(kRounds, [&] {
      EXPECT_EQ(
          app.Await(NXRFileSend(NXR_HANDLE, NXR_FOLDER_ONLY, u"\\Temp\\large", u"C:\\back\\", NXR_KEEP_READ_ONLY)),
          NXR_MSG_DONE);
    });
    bench::ReportRatio("receiving 64 MiB", receiving, "ZMODEM", zmodem, 1);
    bench::ReportRatio("sending 64 MiB", sending, "ZMODEM", zmodem, 1);
    bench::Report("growth of the peak memory", PeakMebibytes() - before, "MiB", bench::Bound::kAtMost, 2);
  });
  // The file has gone to the unit and back, so this checks both directions. EXPECT_EQ would print
  // 64 MiB on a mismatch.
  EXPECT_TRUE(PcText("back/large") == PcText("large"));
}

}  // namespace
}  // namespace nexor

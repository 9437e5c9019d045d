// Servers on loopback. Each is handed a socket that already listens, so it can be reached as soon as it is made, and
// ends with the test.
#pragma once

#include <string>
#include <vector>

#include "platform/posix/descriptor.h"

namespace test {

class Server {
 public:
  // Both serve the folder `root` and keep their own files in `work`. The web server writes a line for each request to
  // "requests" there: the request, the agent and the referrer. The FTP server knows the user "shop" with the password
  // "secret", and lets anybody read.
  static Server Http(const std::string& root, const std::string& work);
  static Server Ftp(const std::string& root, const std::string& work);

  Server(Server&& other) noexcept : process_(std::exchange(other.process_, 0)), port_(other.port_) {}
  ~Server();

  std::string endpoint() const;

 private:
  Server(const posix::Descriptor& listener, const std::vector<std::string>& command, const std::string& output_file);

  int process_;
  uint16_t port_;
};

// Takes one connection at a time and does what no real server can be told to do.
class ScriptedServer {
 public:
  ScriptedServer();

  std::string endpoint() const;
  // Waits for a request, and sends these bytes. The connection stays open.
  void Answer(std::string_view bytes);
  void HangUp() { connection_ = {}; }

 private:
  posix::Descriptor listener_;
  posix::Descriptor connection_;
};

}  // namespace test

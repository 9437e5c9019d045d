#include "updater/tests/servers.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/net/host_side.h"
#include "platform/testing/unit.h"

namespace test {
namespace {

constexpr int kInheritedSocket = 3;

// The worker stays the user that it is: "user" only has an effect for root, and nobody else may enter the folder.
constexpr std::string_view kNginxSettings = R"(
daemon off;
user root;
pid {work}/nginx.pid;
events {{}}
http {{
  log_format requests '$request|$http_user_agent|$http_referer';
  access_log {work}/requests requests;
  client_body_temp_path {work}; proxy_temp_path {work}; fastcgi_temp_path {work};
  uwsgi_temp_path {work}; scgi_temp_path {work};
  server {{
    listen 127.0.0.1:{port};
    root {root};
    location /moved/ {{ rewrite ^/moved(.*)$ http://updates$1 redirect; }}
    location /escape/ {{ return 302 file://{root}/base/SwuConfig.xml; }}
  }}
}}
)";

constexpr const char* kFtpProgram = R"(
import socket, sys
from pyftpdlib import authorizers, handlers, servers
handlers.FTPHandler.auth_failed_timeout = 0.001
handlers.FTPHandler.authorizer = users = authorizers.DummyAuthorizer()
users.add_user("shop", "secret", sys.argv[1], perm="elrw")
users.add_anonymous(sys.argv[1])
servers.FTPServer(socket.socket(fileno=3), handlers.FTPHandler).serve_forever()
)";

posix::Descriptor Listen() { return *posix::ListenTcp({"127.0.0.1", 0}); }

std::string EndpointOf(uint16_t port) { return posix::Endpoint{"127.0.0.1", port}.Text(); }

}  // namespace

Server Server::Http(const std::string& root, const std::string& work) {
  const posix::Descriptor listener = Listen();
  const std::string settings = work + "/nginx.conf";
  EXPECT_TRUE(
      posix::ReplaceHostText(settings, fmt::format(kNginxSettings, fmt::arg("root", root), fmt::arg("work", work),
                                                   fmt::arg("port", posix::LocalPort(listener)))));
  const std::string inherit = fmt::format("NGINX={};", kInheritedSocket);
  return {listener, {"/usr/bin/env", inherit, "/usr/sbin/nginx", "-e", "stderr", "-c", settings}, work + "/nginx.log"};
}

Server Server::Ftp(const std::string& root, const std::string& work) {
  return {Listen(), {"/usr/bin/python3", "-c", kFtpProgram, root}, work + "/ftp.log"};
}

Server::Server(const posix::Descriptor& listener, const std::vector<std::string>& command,
               const std::string& output_file)
    : port_(posix::LocalPort(listener)) {
  std::vector<char*> arguments;
  arguments.reserve(command.size() + 1);
  for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);
  process_ = fork();
  if (process_ != 0) return;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  const int output = open(output_file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  dup2(output, STDOUT_FILENO);
  dup2(output, STDERR_FILENO);
  dup2(listener.get(), kInheritedSocket);
  fcntl(kInheritedSocket, F_SETFD, 0);
  execv(arguments[0], arguments.data());
  _exit(EXIT_FAILURE);
}

Server::~Server() {
  if (process_ <= 0) return;
  kill(process_, SIGTERM);
  waitpid(process_, nullptr, 0);
}

std::string Server::endpoint() const { return EndpointOf(port_); }

ScriptedServer::ScriptedServer() : listener_(Listen()) {}

std::string ScriptedServer::endpoint() const { return EndpointOf(posix::LocalPort(listener_)); }

void ScriptedServer::Answer(std::string_view bytes) {
  connection_ = {};
  std::string request;
  ASSERT_TRUE(Eventually([&] {
    if (!connection_) connection_ = posix::TryAccept(listener_).value_or({});
    for (char c = 0; connection_ && read(connection_.get(), &c, 1) == 1;) request += c;
    return request.ends_with("\r\n\r\n");
  }));
  ASSERT_TRUE(posix::WriteAll(connection_.get(), os::TextBytes(bytes)));
}

}  // namespace test

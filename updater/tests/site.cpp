#include "updater/tests/site.h"

#include <fmt/core.h>

#include <filesystem>

#include "platform/base/text.h"
#include "platform/files/file_system.h"
#include "platform/kernel/process.h"
#include "platform/net/host_side.h"

namespace test {
namespace {

constexpr int kStatusId = 1000;
constexpr int kHeaderId = 1030;

std::string Md5Sum(const std::string& host_file) { return RunCommand({"md5sum", host_file}).output.substr(0, 32); }

}  // namespace

std::string ConfigFile::Text() const {
  std::string names;
  for (const std::string& name : catalogs) names += fmt::format("<VerFileName>{}</VerFileName>", name);
  return fmt::format(
      "<sysconf {}><SpecVer>2</SpecVer><identities><StoreCode>0001</StoreCode><HtNo>002</HtNo></identities>"
      "<download>{}</download><upload>{}</upload><VerFile>{}</VerFile></sysconf>",
      attributes, download, upload, names);
}

std::string TextOf(std::u16string_view path) { return std::string(os::AsText(os::ReadFile(path).value_or({}))); }

void PutText(std::u16string_view path, std::string_view text) {
  ASSERT_TRUE(os::CreateFolders(os::FolderOf(path)));
  ASSERT_TRUE(os::WriteFile(path, os::TextBytes(text)));
}

std::vector<std::string> NamesIn(std::u16string_view folder) {
  std::vector<std::string> names;
  for (const os::FileInfo& entry : os::ListFolder(folder).value_or({})) names.push_back(os::ToUtf8(entry.name));
  return names;
}

Site::Site() {
  std::filesystem::create_directories(root_ + "/base/files");
  unit.Sim({"net", "share", "127.0.0.1/root", root_, "shop", "secret"});
}

Site::~Site() { EXPECT_THAT(unit.Sim("wlan history"), testing::Not(testing::HasSubstr("violation"))); }

void Site::Configure(const ConfigFile& config) const {
  PutText(kLocalConfig, config.Text());
  PutOnServer("SwuConfig.xml", config.Text());
}

void Site::Offer(const std::vector<Module>& modules) const {
  std::string lists;
  for (const Module& offered : modules) {
    PutOnServer("files/" + offered.name, offered.contents);
    lists += fmt::format(
        "<list><title>Hello</title><module>{}</module><version>1.0.0</version><reset>no</reset>"
        "<destination>\\FlashDisk\\App</destination><checksum>{}</checksum>{}</list>",
        offered.name, Md5Sum(root_ + "/base/files/" + offered.name), offered.more);
  }
  PutOnServer("apps.xml", fmt::format("<ModuleIdentities><identities><title>Apps</title><savepath>files</savepath>"
                                      "</identities><release>{}</release></ModuleIdentities>",
                                      lists));
}

void Site::PutOnServer(std::string_view name, std::string_view contents) const {
  ASSERT_TRUE(posix::ReplaceHostText(fmt::format("{}/base/{}", root_, name), contents));
}

std::string Site::OnServer(std::string_view name) const {
  return posix::ReadHostText(fmt::format("{}/base/{}", root_, name));
}

std::string Site::ServeHttp() {
  servers_.push_back(Server::Http(root_, work_));
  unit.Sim("net map updates:80 " + servers_.back().endpoint());
  return servers_.back().endpoint();
}

void Site::ServeFtp() {
  servers_.push_back(Server::Ftp(root_, work_));
  unit.Sim("net map updates:21 " + servers_.back().endpoint());
}

void Site::ServeLink() const {
  unit.Sim("net map 127.0.0.1:50021 " + unit.Sim({"pc", "serve", "lan", root_, "127.0.0.1:0"}));
}

std::vector<std::string> Site::HttpRequests(size_t count) const {
  std::vector<std::string> requests;
  EXPECT_TRUE(Eventually([&] {
    const std::string text = posix::ReadHostText(work_ + "/requests");
    const auto lines = os::Split(text, '\n');
    requests.assign(lines.begin(), lines.end() - 1);
    return requests.size() >= count;
  }));
  return requests;
}

bool Site::AwaitsHostServer() const {
  constexpr std::string_view kTransferring[] = {"設定情報取得中...", "カタログ情報取得中...", "更新対象取得中...",
                                                "更新ログ送信中..."};
  if (servers_.empty()) return false;
  // A run that has failed keeps the status of its last step.
  if (const auto header = screen.Find(kHeaderId); header && header->text == "モジュール更新に失敗しました")
    return false;
  const auto windows = screen.Describe().windows;
  const auto status = screen.Find(kStatusId);
  return std::ranges::count(windows, "SwuUpdate.exe", &screen::Element::program) == 1 && status &&
         std::ranges::count(kTransferring, status->text) != 0;
}

void Site::Await(const std::function<bool()>& condition) const {
  const bool met = Eventually([&] {
    unit.Settle();
    if (condition()) return true;
    if (!AwaitsHostServer()) unit.Advance(1s);
    return false;
  });
  if (!met) throw std::runtime_error("waited in vain at\n" + screen.DescribeAsText());
}

std::string Site::AwaitMessage() const {
  Await([&] { return !screen.MessageText().empty(); });
  return fmt::format("{}: {}", screen.Foreground().text, os::Trim(screen.MessageText()));
}

void Site::AwaitNoMessage() const {
  Await([&] { return screen.MessageText().empty(); });
}

std::optional<uint32_t> Site::AwaitExit() const {
  Await([&] { return unit.ExitCode(updater_, false) != os::kStillRunning; });
  return unit.ExitCode(updater_, false);
}

}  // namespace test

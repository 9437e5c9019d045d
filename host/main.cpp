// The `handheld` command: turns the tables of command.h into a command line.
#include <fmt/core.h>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <cstdio>
#include <cstdlib>

#include "host/command.h"
#include "platform/base/text.h"
#include "platform/posix/unit.h"

namespace host {
namespace {

constexpr int kBadUsage = 2;

// Shows a command's usage as its table has it.
class UsageFormatter : public CLI::Formatter {
 public:
  explicit UsageFormatter(std::string_view usage) : usage_(usage) {}

  std::string make_usage(const CLI::App*, std::string name) const override {
    return fmt::format("Usage: {} {}\n", name, usage_);
  }

 private:
  std::string_view usage_;
};

// Makes the command's entry, and before the first of a family the family's.
CLI::App& AddEntry(CLI::App& app, const Command& command) {
  const size_t blank = command.name.find(' ');
  CLI::App* parent = &app;
  if (blank != std::string_view::npos) {
    const std::string family(command.name.substr(0, blank));
    const auto known = app.get_subcommands([&](const CLI::App* entry) { return entry->get_name() == family; });
    parent = known.empty() ? app.add_subcommand(family, "A family of commands; see its --help") : known.front();
    parent->require_subcommand(0, 1);
  }
  return *parent->add_subcommand(std::string(command.name.substr(blank + 1)), std::string(command.help));
}

// From the first word on nothing is taken for a flag, so that a raw command line or a negative number arrives as it is.
void AddCommand(CLI::App& app, const Command& command, Call& call, const Command*& chosen) {
  CLI::App& entry = AddEntry(app, command);
  entry.prefix_command();
  entry.formatter(std::make_shared<UsageFormatter>(command.usage));
  for (const std::string_view word : os::Split(command.usage, ' ')) {
    if (!word.starts_with("[--")) continue;
    const std::string flag(word.substr(1, word.size() - 2));
    entry.add_flag_callback(flag, [&call, flag] { call.flags.insert(flag); });
  }
  entry.callback([&] {
    chosen = &command;
    call.words = entry.remaining();
  });
}

bool FitsUsage(const std::vector<std::string>& words, std::string_view usage) {
  size_t least = 0;
  size_t most = 0;
  bool optional = false;
  for (const std::string_view word : os::Split(usage, ' ')) {
    if (word.empty() || word.starts_with("[--")) continue;
    optional = optional || word.starts_with('[');
    if (!optional) ++least;
    ++most;
  }
  const bool takes_more = usage.find("...") != std::string_view::npos;
  const bool unknown_flag = !words.empty() && words.front().starts_with("--");
  return !unknown_flag && words.size() >= least && (takes_more || words.size() <= most);
}

int Complain(std::string_view message, int status) {
  std::fflush(stdout);
  fmt::print(stderr, "handheld: {}\n", message);
  return status;
}

int Main(int argc, char** argv) {
  // Otherwise $HANDHELD_UNIT would make this process a member of the unit.
  posix::SelectUnit("");

  CLI::App app("Runs a simulated handheld data terminal.", "handheld");
  Call call{.unit_folder = "unit"};
  const Command* chosen = nullptr;
  app.add_option("--unit", call.unit_folder, "The unit's folder; else ./unit")
      ->type_name("DIR")
      ->envname("HANDHELD_UNIT");
  app.require_subcommand(0, 1);
  for (const Command& command : AllCommands()) AddCommand(app, command, call, chosen);

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    return Complain(fmt::format("{}; see --help", error.what()), kBadUsage);
  }
  if (!chosen) return Complain("a command is missing; see --help", kBadUsage);
  if (!FitsUsage(call.words, chosen->usage)) {
    return Complain(fmt::format("usage: handheld {} {}", chosen->name, chosen->usage), kBadUsage);
  }

  try {
    chosen->run(call);
  } catch (const QuietFailure&) {
    return EXIT_FAILURE;
  } catch (const std::exception& error) {
    return Complain(error.what(), EXIT_FAILURE);
  }
  return std::fflush(stdout) == 0 ? EXIT_SUCCESS : Complain("cannot write the output", EXIT_FAILURE);
}

}  // namespace
}  // namespace host

// Only a lack of memory escapes Main, and ending there is right.
int main(int argc, char** argv) { return host::Main(argc, argv); }  // NOLINT(bugprone-exception-escape)

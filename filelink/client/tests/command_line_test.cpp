#include "filelink/client/command_line.h"

#include <fmt/format.h>

#include "filelink/nxceclone/command_file.h"
#include "platform/testing/unit.h"

namespace nexor {
namespace {

// The link, then each job as its letter, its flags and its texts.
std::string Parsed(std::string_view line, const Dialect& dialect = kNxceDialect) {
  const auto order = ParseCommandLine(line, dialect);
  if (!order) return "rejected";
  const LinkSettings& link = order->link;
  std::string text = link.device == DeviceKind::kIrda  ? "irda"
                     : link.device == DeviceKind::kLan ? fmt::format("{}:{}", link.address, link.tcp_port)
                                                       : fmt::format("com{}@{}", link.port_digit, link.serial.speed);
  if (link.mode == LinkMode::kServer) text += " H";
  if (link.waits.connect != 60s) text += fmt::format(" wait{}", link.waits.connect.count());
  if (link.plain_irda) text += " plain";
  if (!order->shows_file_names) text += " nameless";
  if (order->window_mode != WindowMode::kNormal)
    text += order->window_mode == WindowMode::kHidden ? " hidden" : " shrunk";
  for (const LinkJob& job : order->jobs) {
    text += fmt::format(" {}{}{}[{}|{}]", "SRADN-TP"[static_cast<int>(job.code)], job.overwrite ? "o" : "",
                        job.subfolders ? "r" : "", job.first_text, job.second_text);
  }
  return text;
}

TEST(CommandLine, GivesTheLinkAndTheJobs) {
  const test::Unit unit;
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", "irda -[|]"},
      {"/Y={,,}", "irda -[|]"},
      {"/y={irda,,h} /t", "irda H T[|]"},
      {R"(/Y={COM1,38400,} /S \a.txt "\My Files\b" \Temp\)", R"(com1@38400 S[\a.txt::\My Files\b|\Temp\])"},
      {"/Y={COM1,,I} name", "com1@19200 wait0 -[name|]"},
      {R"(/Y={LAN,10.0.0.1,} /ror C:\x \y\ /D a b /N a b /A a b)",
       R"(10.0.0.1:50021 Ror[C:\x|\y\] D[a::b|] N[a|b] A[a|b])"},
      {R"("term 1")", "irda -[TERM 1|]"},
      {R"(/W "id" /S a \b\)", R"(irda hidden S[a|\b\])"},
      {R"(/Y={IRDA,,} /W1 "id" /8 /F)", "irda plain nameless shrunk -[id|]"},
      {"/S", "irda -[/S|]"},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(Parsed(line), expected) << line;
}

TEST(CommandLine, RejectsWhatIsMalformed) {
  const test::Unit unit;
  std::string twenty;
  for (int count = 0; count < 20; ++count) twenty += "/T ";
  EXPECT_NE(Parsed("/Y={,,} " + twenty), "rejected");
  const std::string lines[] = {
      twenty + "/T",
      "name",
      R"("thirteen char")",
      R"("")",
      "/Y={LAN,1.2.3.4,H}",
      "/Y={IRDA,19200,}",
      "/Y={IRDA,}",
      "/Y={IRDA,,,}",
      "/Y={COM2,,}",
      "/Y={COM1,x,}",
      "/Y={,,Q}",
      "/T /Y={,,}",
      R"(/S a \b)",
      R"(/A a \b\)",
      R"(/SX a \b\)",
      "/AO a b",
      "/N a",
      "/T a",
      R"(/S "a \b\)",
      "/W id",
      "/Q a",
      "/P script",
      "/D " + std::string(253, 'a'),
  };
  for (const std::string& line : lines) EXPECT_EQ(Parsed(line), "rejected") << line;
}

TEST(CommandLine, TakesFromTheRegistryWhatItLeavesOpen) {
  const test::Unit unit;
  EXPECT_FALSE(HasLinkDefaults(kNxceDialect));
  ASSERT_TRUE(os::WriteString(kSettingsKey, u"DEVNM", u"lan") && os::WriteString(kSettingsKey, u"ADDR", u"10.0.0.2"));
  ASSERT_TRUE(os::WriteDword(kSettingsKey, u"PORT", 99) && os::WriteDword(kSettingsKey, u"BAUD", 57600));
  EXPECT_TRUE(HasLinkDefaults(kNxceDialect));
  EXPECT_EQ(Parsed(""), "10.0.0.2:99 -[|]");
  EXPECT_EQ(Parsed("/Y={LAN,10.0.0.1,}"), "10.0.0.1:99 -[|]");
  EXPECT_EQ(Parsed("/Y={COM1,,}"), "com1@57600 -[|]");
  EXPECT_EQ(Parsed("/Y={IRDA,,}"), "rejected");
  ASSERT_TRUE(os::WriteDword(kSettingsKey, u"CONWAIT", 5));
  EXPECT_EQ(Parsed("/Y={COM1,9600,I}"), "com1@9600 wait5 -[|]");
  ASSERT_TRUE(os::WriteDword(kSettingsKey, u"CONWAIT", 40000));
  EXPECT_EQ(Parsed("/Y={COM1,9600,I}"), "com1@9600 -[|]");
}

TEST(CommandLine, OfTheCloneHasCommandFilesButNoUsb) {
  const test::Unit unit;
  EXPECT_EQ(Parsed(R"(/Y={IrDA,,H} /T /P x "\a b\s")", kCloneDialect), R"(irda H T[|] P[\a b\s|])");
  EXPECT_EQ(Parsed("/Y={IrDA,,} /T /W", kCloneDialect), "irda hidden T[|] -[|]");
  for (const auto* line : {"/Y={USB,,}", R"(/W "id")", "/Y={,,} /F"})
    EXPECT_EQ(Parsed(line, kCloneDialect), "rejected") << line;
}

TEST(CommandFile, SendsOnlyItsSendLines) {
  EXPECT_EQ(ParseSendLine("/S\t\\a \\b"), (SendLine{"\\a", "\\b", false}));
  EXPECT_EQ(ParseSendLine(R"( /so "\a b" \c "\d e"// \f)"), (SendLine{"\\a b", "\\d e", true}));
  for (const auto* line : {"", "// /S \\a \\b", "/R \\a \\b", "\\a \\b"}) EXPECT_FALSE(ParseSendLine(line)) << line;
}

}  // namespace
}  // namespace nexor

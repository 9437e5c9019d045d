// A second terminal made from the first over infrared, which then finds the first one's network by itself.
#include <fmt/core.h>

#include <fstream>

#include "tests/journeys/clone/terminal.h"

namespace journey {
namespace {

constexpr char16_t kProgram[] = u"\\Windows\\UnitClone.exe";

// Every key of the four roots, with its values, as `handheld reg list` shows them. The few values that never travel
// are the factory's on both units.
constexpr const char* kKeys[] = {"HKCU", "HKLM", "HKCR", "HKU"};
// Every file below these, with its size, as `handheld ls` shows them, and its contents.
constexpr const char* kFolders[] = {"\\My Documents", "\\FlashDisk"};

class Clone : public testing::Test {
 protected:
  Clone() {
    for (const Terminal* unit : {&first_, &second_}) PutInRange(*unit);
  }
  // Whatever the units asked of their wireless cards, the cards took nothing that a real one would refuse.
  void TearDown() override {
    for (const Terminal* unit : {&first_, &second_})
      EXPECT_THAT(unit->Sim("wlan history"), testing::Not(HasSubstr("violation")));
  }

  static void ListKey(const Terminal& unit, const std::string& key, Lines& lines) {
    for (const std::string& line : LinesOf(unit.Handheld({"reg", "list", key}))) {
      lines.push_back(key + ": " + line);
      if (line.starts_with('[')) ListKey(unit, key + "\\" + line.substr(1, line.size() - 2), lines);
    }
  }

  // A line of `ls` is a date, a time, a size or "<folder>", and the name.
  static void ListFolder(const Terminal& unit, const std::string& folder, Lines& lines) {
    for (const std::string& line : LinesOf(unit.Handheld({"ls", folder}))) {
      const size_t size_at = line.find_first_not_of(' ', line.find(' ', line.find(' ') + 1));
      const size_t name_at = line.find(' ', line.find_first_not_of(' ', size_at)) + 1;
      const std::string path = folder + "\\" + line.substr(name_at);
      if (line.compare(size_at, 8, "<folder>") == 0) {
        lines.push_back(path + "\\");
        ListFolder(unit, path, lines);
        continue;
      }
      const std::string host = unit.ScratchFolder() + "/got";
      unit.Handheld({"get", path, host});
      std::ifstream file(host, std::ios::binary);
      lines.push_back(path + " " + line.substr(size_at, name_at - size_at - 1) + ": " +
                      std::string(std::istreambuf_iterator<char>(file), {}));
    }
  }

  // What the user sees of a unit's registry, files and databases.
  static Lines Contents(const Terminal& unit) {
    Lines lines;
    for (const char* key : kKeys) ListKey(unit, key, lines);
    for (const char* folder : kFolders) ListFolder(unit, folder, lines);
    for (const std::string& database : LinesOf(unit.Handheld({"db", "list"}))) {
      lines.push_back(database);
      const std::string name = database.substr(0, database.find(':'));
      for (const std::string& record : LinesOf(unit.Handheld({"db", "show", name})))
        lines.push_back(name + ": " + record);
    }
    return lines;
  }

  std::string HostFile(std::string_view name, std::string_view text) const {
    std::string path = first_.ScratchFolder() + "/" + std::string(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  Terminal first_;
  Terminal second_;
};

TEST_F(Clone, TheSecondUnitTakesEverythingAndJoinsTheSameNetwork) {
  BootAndEnterNetwork(first_, first_.screen);
  ASSERT_TRUE(Joins(first_));
  first_.Handheld({"put", HostFile("week.csv", "item,count\r\nscrews,42\r\n"), "\\My Documents\\Orders\\Week 52.csv"});
  first_.Handheld({"put", HostFile("prices.txt", "screws 0.05\r\n"), "\\FlashDisk\\Prices.txt"});
  first_.Handheld({"reg", "set", "HKCU\\ControlPanel\\Owner", "Name", "string", "Kiyoshi Sato"});
  first_.Handheld({"reg", "set", "HKLM\\SOFTWARE\\Corner Shop", "Till", "dword", "7"});
  first_.Handheld({"db", "create", "Stock", "7", "0x0002001F=0"});
  first_.Handheld({"db", "add", "Stock", "0x00010003=42", "0x0002001F=screws"});
  first_.Handheld({"db", "add", "Stock", "0x00010003=900", "0x0002001F=nails"});

  second_.BootWithClockStopped();
  second_.Advance(10s);
  EXPECT_NE(second_.Sim("air status"), fmt::format("joined {}", kNetwork));
  for (const Terminal* unit : {&first_, &second_}) {
    unit->SetClockFlow(true);
    unit->Sim({"irda", "join", first_.ScratchFolder() + "/air"});
  }

  second_.Start(kProgram, u"");
  second_.screen.WaitForWindow("UnitClone");
  second_.screen.WithoutWaiting().Click("受信開始");
  first_.Start(kProgram, u"");
  first_.screen.WaitForWindow("UnitClone");
  first_.screen.WithoutWaiting().Click("送信開始");
  for (const Terminal* unit : {&first_, &second_}) unit->screen.WaitForText(ui::kMessageTextId, "終了しました");
  first_.screen.Click(ui::kOk);
  second_.screen.Click(ui::kOk);
  EXPECT_EQ(second_.screen.MessageText(), "再起動しますか？");
  second_.screen.WithoutWaiting().Click(ui::kYes);
  EXPECT_EQ(second_.AwaitBoot(2), 2U);

  EXPECT_TRUE(Joins(second_));
  EXPECT_TRUE(CarriesAFrame(second_));
  EXPECT_EQ(Contents(second_), Contents(first_));
}

}  // namespace
}  // namespace journey

#include "app/core/Storage.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/headless/TempFolders.h"

namespace mg::app {
namespace {

class StorageTest : public ::testing::Test {
 protected:
  platform::TempFolders folders;
  platform::Files files{folders.paths()};
};

TEST_F(StorageTest, SaveThenLoadGivesTheRecord) {
  const nlohmann::json record = {{"a", "Ñandú €"}, {"b", {1, 2}}, {"c", true}};
  ASSERT_TRUE(saveTable(files, "t.json", record));
  EXPECT_EQ(loadTable(files, "t.json"), record);
  // The file is replaced, not appended to.
  ASSERT_TRUE(saveTable(files, "t.json", nlohmann::json{{"x", 1}}));
  EXPECT_EQ(loadTable(files, "t.json"), (nlohmann::json{{"x", 1}}));
}

TEST_F(StorageTest, MissingOrUndecodableFilesGiveNothing) {
  EXPECT_EQ(loadTable(files, "none.json"), std::nullopt);
  ASSERT_TRUE(files.write(platform::Folder::Documents, "bad.json", "{\"a\":"));
  EXPECT_EQ(loadTable(files, "bad.json"), std::nullopt);
  EXPECT_EQ(loadTable(files, "../bad.json"), std::nullopt);
}

TEST_F(StorageTest, TextThatIsNotUtf8IsStillWritten) {
  const nlohmann::json record = {{"nombre", std::string("Pe\xf1" "a")}};
  EXPECT_NO_THROW(EXPECT_TRUE(saveTable(files, "n.json", record)));
  EXPECT_TRUE(loadTable(files, "n.json"));
}

TEST_F(StorageTest, AWriteThatCannotBeMadeGivesFalse) {
  platform::FolderPaths broken = folders.paths();
  broken.documents = folders.root() / "no" / "such";
  platform::Files unwritable{broken};
  EXPECT_FALSE(saveTable(unwritable, "t.json", nlohmann::json::object()));
  EXPECT_FALSE(saveTable(files, "a/b.json", nlohmann::json::object()));
}

TEST_F(StorageTest, ResourcesAreReadWithTheSameSteps) {
  std::filesystem::create_directories(folders.paths().resources);
  {
    std::ofstream out(folders.paths().resources / "red.json");
    out << R"({"reducidas":{"reducidas":"cab;A"}})";
  }
  EXPECT_TRUE(loadTableFrom(files, platform::Folder::Resources, "red.json"));
  EXPECT_FALSE(loadTable(files, "red.json"));
}

TEST_F(StorageTest, JornadaFilesOfTheWrongShapeGiveNothing) {
  ASSERT_TRUE(files.write(platform::Folder::Documents, "mg7.json", R"({"quiniela":{"jornada":"7"}})"));
  ASSERT_TRUE(files.write(platform::Folder::Documents, "mg8.json", R"({"update":{}})"));
  ASSERT_TRUE(files.write(platform::Folder::Documents, "mg9.json", "mantenimiento"));
  EXPECT_EQ(loadJornadaFile(files, "mg7.json")->jornada(), "7");
  EXPECT_FALSE(loadJornadaFile(files, "mg8.json"));
  EXPECT_FALSE(loadJornadaFile(files, "mg9.json"));
  EXPECT_FALSE(loadJornadaFile(files, "mg10.json"));
}

// Such a file would be decoded and then overflow the stack when the record or
// the document is copied or written again.
TEST_F(StorageTest, FilesNestedThousandsDeepGiveNothing) {
  const std::string deep = std::string(20000, '[') + std::string(20000, ']');
  ASSERT_TRUE(files.write(platform::Folder::Documents, "mg7.json",
                          R"({"quiniela":{"jornada":"7","x":)" + deep + "}}"));
  ASSERT_TRUE(files.write(platform::Folder::Documents, "deep.json", R"({"cookies":true,"x":)" + deep + "}"));
  EXPECT_FALSE(loadJornadaFile(files, "mg7.json"));
  EXPECT_FALSE(loadTable(files, "deep.json"));
}

}  // namespace
}  // namespace mg::app

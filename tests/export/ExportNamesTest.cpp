// A second export of the same jornada keeps the first file in Downloads:
// the copy takes the next free name, and the alert names the file written.
#include "tests/export/ExportFixture.h"

namespace mg::app::testing {
namespace {

using platform::ScriptedOutcome;

TEST_F(ExportTest, AnEarlierExportIsNeverOverwritten) {
  driver.device().setSimulator(true);
  openEditor();
  const std::vector<std::string> files = {"Marcagoles23.txt", "Marcagoles23 (2).txt", "Marcagoles23 (3).txt"};
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(files[i]);
    const std::string columns = "1111111111111" + std::to_string(i) + "01";
    driver.http().scriptFile(kColumnFile, ScriptedOutcome::answer(columns));
    confirmExport();
    checks();
    driver.settle();
    EXPECT_EQ(driver.alertText(), "Desarrollo guardado en la carpeta de descargas\nArchivo: " + files[i]);
    dismiss();
    EXPECT_EQ(driver.files().read(platform::Folder::Downloads, files[i]), columns);
  }
  // Each file still holds the columns of its own export.
  EXPECT_EQ(driver.files().read(platform::Folder::Downloads, "Marcagoles23.txt"), "1111111111111" "0" "01");
  EXPECT_FALSE(inDocuments(kColumnFile));
}

}  // namespace
}  // namespace mg::app::testing

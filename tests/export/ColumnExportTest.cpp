// The whole column export: automatic save, the question, the rewarded video
// gating, the "mgg" request, the copy into Downloads and every failure.
#include "tests/export/ExportFixture.h"

#include "app/shell/BackKey.h"

namespace mg::app::testing {
namespace {

using platform::AdKind;
using platform::ScriptedOutcome;

// --- the press: automatic save and the question -------------------------------------

TEST_F(ExportTest, AnUnsavedCouponIsSavedAtEveryPressEvenWhenCancelled) {
  openEditor();
  ASSERT_TRUE(pressExport());
  ASSERT_EQ(state.saves->size(), 1u);
  const SavedQuiniela& saved = state.saves->front();
  EXPECT_EQ(saved.nombre, "Autoguardada_23");
  EXPECT_EQ(saved.jornada, "23");
  EXPECT_EQ(saved.fecha, "21/12/2026");
  EXPECT_EQ(saved.pronostico, *state.winner);
  EXPECT_EQ(saved.choosen, "SM-0,75€");
  ASSERT_TRUE(state.save);
  EXPECT_EQ(state.save->nombre, "Autoguardada_23");
  EXPECT_EQ(state.nombre, "Jugada");
  // Written to bat.json at once.
  const auto written = driver.files().read(platform::Folder::Documents, "bat.json");
  ASSERT_TRUE(written);
  EXPECT_NE(written->find("Autoguardada_23"), std::string::npos);

  EXPECT_EQ(driver.alertTitle(), "Información");
  EXPECT_EQ(driver.alertText(),
            "Para generar las columnas previamente debe visualizar un video.\n\n¿Quiere generar las columnas "
            "de esta quiniela?\n\nSe generará un archivo de texto en la carpeta de descargas.");
  EXPECT_EQ(driver.alertButtons(), (std::vector<std::string>{"Si", "Cancelar"}));
  ASSERT_TRUE(driver.pressAlertButton("Cancelar"));
  driver.settle();
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_TRUE(requestsFor(kColumnFile).empty());
  EXPECT_EQ(driver.ads().count("load", AdKind::RewardedVideo), 0);

  // The copy is a copy: later marks do not reach the saved entry.
  state.winner->row(1) = "*X*";
  EXPECT_EQ(state.saves->front().pronostico.row(1), "1**");

  ASSERT_TRUE(pressExport());
  EXPECT_EQ(state.saves->size(), 2u);
  EXPECT_EQ((*state.saves)[0].nombre, "Autoguardada_23");
  EXPECT_EQ((*state.saves)[1].nombre, "Autoguardada_23");
}

TEST_F(ExportTest, ANamedCouponIsNotSavedAgain) {
  openJornada("SM-0,75€");
  state.nombre = "Mi quiniela";
  fillCoupon();
  goToEditor();
  ASSERT_TRUE(pressExport());
  EXPECT_TRUE(state.saves->empty());
  EXPECT_FALSE(state.save);
  EXPECT_EQ(driver.alertTitle(), "Información");
}

TEST_F(ExportTest, ThePayloadIsTheJornadaTheCodeAndTheRows) {
  const std::string code = "R-13-4-0-6,75€";
  openJornada(code);
  fillCoupon();
  for (int row = 1; row <= 4; ++row) state.winner->row(row) = "1X2R";
  state.winner->row(5) = "*X2";
  goToEditor();
  driver.ads().setLoaded(AdKind::RewardedVideo, true);
  driver.http().scriptFile(kColumnFile, ScriptedOutcome::held());
  confirmExport();
  EXPECT_EQ(lastPayload(),
            "23#R-13-4-0-6,75€#1X2R-1X2R-1X2R-1X2R-*X2-1**-1**-1**-1**-1**-1**-1**-1**-1**-0***-*1**");
}

// --- the rewarded video ---------------------------------------------------------------

TEST_F(ExportTest, WithoutAVideoOneIsLoadedAndNothingIsAskedOfTheServer) {
  openEditor();
  confirmExport();
  EXPECT_EQ(driver.alertTitle(), "");
  EXPECT_EQ(driver.alertText(),
            "Espere un momento a que haya un video disponible para obtener el desarrollo y pulse de nuevo.");
  EXPECT_EQ(driver.alertButtons(), (std::vector<std::string>{"Ok"}));
  ASSERT_EQ(driver.ads().count("load", AdKind::RewardedVideo), 1);
  const auto& load = driver.ads().calls().back();
  EXPECT_EQ(load.id, "video-unit");
  EXPECT_TRUE(load.options.userConsents);
  EXPECT_TRUE(load.options.childSafe);
  EXPECT_TRUE(requestsFor(kColumnFile).empty());
  EXPECT_EQ(driver.ads().count("show", AdKind::RewardedVideo), 0);
}

TEST_F(ExportTest, WithAVideoTheFileIsCopiedOnceFileAndRewardAreThere) {
  openEditor();
  driver.ads().setLoaded(AdKind::RewardedVideo, true);
  driver.http().scriptFile(kColumnFile, ScriptedOutcome::answer("11111111111111" "01"));
  confirmExport();
  EXPECT_EQ(driver.alertTitle(), "Información");
  EXPECT_EQ(driver.alertText(), "Compruebe la carpeta de descargas después del video.");
  EXPECT_EQ(driver.alertButtons(), (std::vector<std::string>{"Ok"}));
  EXPECT_EQ(requestsFor(kColumnFile).size(), 1u);
  EXPECT_EQ(driver.ads().shownCount(AdKind::RewardedVideo), 1);
  dismiss();
  ASSERT_TRUE(inDocuments(kColumnFile));

  // The file is there but the video has not rewarded yet.
  checks(3);
  EXPECT_TRUE(driver.fileManager().copies().empty());

  state.reload = "1";  // the advert handler's answer to "reward"
  checks();
  ASSERT_EQ(driver.fileManager().copies().size(), 1u);
  EXPECT_EQ(driver.fileManager().copies()[0].file, kColumnFile);
  EXPECT_EQ(state.reload, "0");
  driver.settle();
  EXPECT_EQ(driver.alertTitle(), "");
  EXPECT_EQ(driver.alertText(), "Desarrollo guardado en la carpeta de descargas\nArchivo: Marcagoles23.txt");
  EXPECT_EQ(driver.alertButtons(), (std::vector<std::string>{"Ok"}));
  EXPECT_FALSE(inDocuments(kColumnFile));
  ASSERT_TRUE(inDownloads(kColumnFile));
  EXPECT_EQ(driver.files().read(platform::Folder::Downloads, kColumnFile), "11111111111111" "01");

  // Nothing is copied twice.
  dismiss();
  checks(3);
  EXPECT_EQ(driver.fileManager().copies().size(), 1u);
}

TEST_F(ExportTest, ARewardBeforeTheFileWaitsForIt) {
  openEditor();
  driver.ads().setLoaded(AdKind::RewardedVideo, true);
  driver.http().scriptFile(kColumnFile, ScriptedOutcome::held());
  confirmExport();
  state.reload = "1";
  checks(4);
  EXPECT_TRUE(driver.fileManager().copies().empty());
  EXPECT_EQ(state.reload, "1");

  const auto inFlight = driver.http().inFlight();
  ASSERT_EQ(inFlight.size(), 1u);
  ASSERT_TRUE(driver.http().complete(inFlight[0], ScriptedOutcome::answer("X1111111111111" "01")));
  checks();
  EXPECT_EQ(driver.fileManager().copies().size(), 1u);
  EXPECT_EQ(state.reload, "0");
}

TEST_F(ExportTest, AVideoClosedBeforeItsRewardCopiesNothing) {
  openEditor();
  driver.ads().setLoaded(AdKind::RewardedVideo, true);
  driver.http().scriptFile(kColumnFile, ScriptedOutcome::answer("columns"));
  confirmExport();
  checks(10);
  EXPECT_TRUE(driver.fileManager().copies().empty());
  EXPECT_TRUE(inDocuments(kColumnFile));
  EXPECT_FALSE(state.reload);
}

TEST_F(ExportTest, TheSimulatorSkipsTheVideo) {
  driver.device().setSimulator(true);
  openEditor();
  state.backs = 3;
  driver.http().scriptFile(kColumnFile, ScriptedOutcome::answer("columns"));
  confirmExport();
  EXPECT_FALSE(driver.alertOpen());
  EXPECT_EQ(state.reload, "1");  // set at "Si"
  EXPECT_EQ(state.backs, 0);
  EXPECT_EQ(requestsFor(kColumnFile).size(), 1u);
  EXPECT_EQ(driver.ads().count("show", AdKind::RewardedVideo), 0);
  EXPECT_EQ(driver.ads().count("load", AdKind::RewardedVideo), 0);
  checks();
  EXPECT_EQ(driver.fileManager().copies().size(), 1u);
  EXPECT_EQ(state.reload, "0");
}

// --- failures ------------------------------------------------------------------------------

struct GenerationFailure {
  const char* label;
  ScriptedOutcome outcome;
};

void PrintTo(const GenerationFailure& failure, std::ostream* os) { *os << failure.label; }

class GenerationFailureTest : public ExportTest, public ::testing::WithParamInterface<GenerationFailure> {};

TEST_P(GenerationFailureTest, IsReportedAndNeverCopied) {
  driver.http().scriptFile(kColumnFile, GetParam().outcome);
  openEditor();
  driver.ads().setLoaded(AdKind::RewardedVideo, true);
  confirmExport();
  dismiss();  // "Compruebe la carpeta de descargas después del video."
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertTitle(), "");
  EXPECT_EQ(driver.alertText(), "Error generando archivo, inténtelo más tarde");
  EXPECT_EQ(driver.alertButtons(), (std::vector<std::string>{"Ok"}));
  dismiss();
  state.reload = "1";
  checks(2);
  EXPECT_TRUE(driver.fileManager().copies().empty());
  EXPECT_FALSE(inDownloads(kColumnFile));
  EXPECT_EQ(state.reload, "1");
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, GenerationFailureTest,
    ::testing::Values(GenerationFailure{"NoConnection", ScriptedOutcome::failure()},
                      GenerationFailure{"RefusedByTheServer", ScriptedOutcome::answer("bad argument", 0, 400)},
                      GenerationFailure{"InMaintenance", ScriptedOutcome::answer("Servicio en mantenimiento", 0, 503)},
                      GenerationFailure{"EndedWithoutAFile", ScriptedOutcome::endedWithoutFile()}),
    [](const ::testing::TestParamInfo<GenerationFailure>& info) { return std::string(info.param.label); });

// The development can be 81 MB: a copy that fails leaves none of it behind
// in the private folder either.
TEST_F(ExportTest, AFailedCopyLeavesNoDevelopmentInTheDocuments) {
  openEditor();
  driver.fileManager().setCopyFails(true);
  driver.ads().setLoaded(AdKind::RewardedVideo, true);
  driver.http().scriptFile(kColumnFile, ScriptedOutcome::answer("columns"));
  confirmExport();
  dismiss();
  state.reload = "1";
  checks();
  driver.settle();
  EXPECT_EQ(driver.alertTitle(), "");
  EXPECT_EQ(driver.alertText(), "Error guardando archivo.");
  EXPECT_EQ(driver.alertButtons(), (std::vector<std::string>{"Ok"}));
  EXPECT_FALSE(inDocuments(kColumnFile));
  EXPECT_FALSE(inDownloads(kColumnFile));
  EXPECT_EQ(state.reload, "0");
}

// --- leaving the editor -----------------------------------------------------------------

TEST_F(ExportTest, LeavingTheEditorCancelsTheDownloadAndForgetsTheFile) {
  openEditor();
  driver.ads().setLoaded(AdKind::RewardedVideo, true);
  driver.http().scriptFile(kColumnFile, ScriptedOutcome::held());
  confirmExport();
  dismiss();
  ASSERT_TRUE(driver.goTo("menu"));
  const auto requests = requestsFor(kColumnFile);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].cancelled);

  // A reward given meanwhile stays, and a file left in the documents folder by
  // an earlier export is not taken for this one.
  state.reload = "1";
  ASSERT_TRUE(driver.files().write(platform::Folder::Documents, kColumnFile, "old"));
  goToEditor();
  checks(3);
  EXPECT_TRUE(driver.fileManager().copies().empty());
  EXPECT_EQ(state.reload, "1");
}

// The back key while the columns download, after the video: the user learns
// that nothing will reach Downloads.
TEST_F(ExportTest, TheBackKeyDuringTheDownloadSaysTheExportWasCancelled) {
  driver.device().setKeyHandler(BackKeyHandler(context));
  openEditor();
  driver.ads().setLoaded(AdKind::RewardedVideo, true);
  driver.http().scriptFile(kColumnFile, ScriptedOutcome::held());
  confirmExport();
  dismiss();
  state.reload = "1";  // the video granted its reward and closed
  driver.ads().fire(platform::AdPhase::Closed, AdKind::RewardedVideo);
  ASSERT_TRUE(driver.pressBack());
  driver.advance(400);
  EXPECT_EQ(state.escena, "menu");
  const auto requests = requestsFor(kColumnFile);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].cancelled);
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertText(), std::string(kExportCancelledText));
  EXPECT_EQ(driver.alertButtons(), (std::vector<std::string>{"Ok"}));
  dismiss();
  EXPECT_FALSE(driver.alertOpen());
}

// What leaving the editor does to an export in each of its states.
TEST_F(ExportTest, LeavingTellsAndCleansUpByTheStateOfTheExport) {
  // Nothing under way: nothing to tell.
  openEditor();
  ASSERT_TRUE(driver.goTo("menu"));
  EXPECT_FALSE(driver.alertOpen());

  // The file arrived but the video closed before its reward: it can never be
  // copied, so it goes and the export is told cancelled.
  goToEditor();
  driver.ads().setLoaded(AdKind::RewardedVideo, true);
  driver.http().scriptFile(kColumnFile, ScriptedOutcome::answer("11111111111111" "01"));
  confirmExport();
  dismiss();
  ASSERT_TRUE(inDocuments(kColumnFile));
  ASSERT_TRUE(driver.goTo("menu"));
  EXPECT_EQ(driver.alertText(), std::string(kExportCancelledText));
  EXPECT_FALSE(inDocuments(kColumnFile));
  EXPECT_TRUE(driver.fileManager().copies().empty());
  dismiss();

  // File and reward both there, the check not yet run: the copy still happens.
  goToEditor();
  driver.ads().setLoaded(AdKind::RewardedVideo, true);
  driver.http().scriptFile(kColumnFile, ScriptedOutcome::answer("1111111111111X" "01"));
  confirmExport();
  dismiss();
  state.reload = "1";
  ASSERT_TRUE(driver.goTo("menu"));
  driver.settle();
  ASSERT_EQ(driver.fileManager().copies().size(), 1u);
  EXPECT_EQ(driver.alertText(), "Desarrollo guardado en la carpeta de descargas\nArchivo: Marcagoles23.txt");
  EXPECT_EQ(driver.files().read(platform::Folder::Downloads, kColumnFile), "1111111111111X" "01");
  EXPECT_EQ(state.reload, "0");
}

// Offline the export says so before any video, and asks nothing of the server.
TEST_F(ExportTest, WithoutAConnectionItSaysSoBeforeTheVideo) {
  openEditor();
  driver.ads().setLoaded(AdKind::RewardedVideo, true);
  driver.probe().setAnswer(false);
  confirmExport();
  ASSERT_TRUE(driver.alertOpen());
  EXPECT_EQ(driver.alertText(), "Sin conexión: la exportación necesita datos");
  EXPECT_EQ(driver.alertButtons(), (std::vector<std::string>{"Ok"}));
  EXPECT_EQ(driver.ads().shownCount(AdKind::RewardedVideo), 0);
  EXPECT_EQ(driver.ads().count("load", AdKind::RewardedVideo), 0);
  EXPECT_TRUE(requestsFor(kColumnFile).empty());
  dismiss();

  // Back online, the same button goes the usual way.
  driver.probe().setAnswer(true);
  driver.http().scriptFile(kColumnFile, ScriptedOutcome::answer("columns"));
  confirmExport();
  EXPECT_EQ(driver.alertText(), "Compruebe la carpeta de descargas después del video.");
  EXPECT_EQ(driver.ads().shownCount(AdKind::RewardedVideo), 1);
  EXPECT_EQ(requestsFor(kColumnFile).size(), 1u);
}

}  // namespace
}  // namespace mg::app::testing

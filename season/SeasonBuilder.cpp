#include "season/SeasonBuilder.h"

#include <filesystem>
#include <fstream>

#include "documents/DocumentName.h"
#include "season/Documents.h"
#include "season/FixtureParser.h"

namespace mg::season {

namespace {

LoadOutcome assemble(std::vector<ParseOutcome> parsed, Moment asOf) {
  LoadOutcome out;
  for (ParseOutcome& p : parsed) out.errors.insert(out.errors.end(), p.errors.begin(), p.errors.end());
  if (!out.errors.empty()) return out;
  SeasonData season;
  season.primera = std::move(*parsed[0].league);
  season.segunda = std::move(*parsed[1].league);
  for (std::size_t i = 2; i < parsed.size(); ++i) season.history.push_back(std::move(*parsed[i].league));
  season.asOf = asOf;
  std::vector<const League*> history;
  for (const League& past : season.history) history.push_back(&past);
  season.priors = carriedPriors(season.primera, season.segunda, history);
  season.plan = planJornadas(season.primera, season.segunda);
  out.warnings = season.plan.warnings;
  if (season.plan.jornadas.empty()) {
    out.errors.push_back("no weekend of the season makes a coupon");
    return out;
  }
  out.season = std::move(season);
  return out;
}

bool writeWhole(const std::filesystem::path& path, const std::string& text) {
  // Written beside and renamed, so a reader never sees half a document.
  const std::filesystem::path temp = path.string() + ".part";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f << text;
    if (!f.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace

std::vector<std::string> seasonFiles(const std::vector<std::string>& foldersOrFiles, std::vector<std::string>& errors) {
  std::vector<std::string> files;
  for (const std::string& path : foldersOrFiles) {
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
      files.push_back(path);  // a missing file is reported when it is read
      continue;
    }
    bool any = false;
    for (const char* name : {"1-liga.txt", "2-liga2.txt"}) {
      const std::filesystem::path file = std::filesystem::path(path) / name;
      if (!std::filesystem::is_regular_file(file, ec)) continue;
      files.push_back(file.string());
      any = true;
    }
    if (!any) errors.push_back(path + ": holds neither 1-liga.txt nor 2-liga2.txt");
  }
  return files;
}

LoadOutcome loadSeason(const BuildInput& input) {
  std::vector<ParseOutcome> parsed;
  parsed.push_back(parseFixtureFile(input.primeraFile));
  parsed.push_back(parseFixtureFile(input.segundaFile));
  for (const std::string& f : input.previousSeasonFiles) parsed.push_back(parseFixtureFile(f));
  return assemble(std::move(parsed), input.asOf);
}

LoadOutcome seasonFromTexts(const std::pair<std::string, std::string>& primera,
                            const std::pair<std::string, std::string>& segunda,
                            const std::vector<std::pair<std::string, std::string>>& previous, Moment asOf) {
  std::vector<ParseOutcome> parsed;
  parsed.push_back(parseFixtureText(primera.second, primera.first));
  parsed.push_back(parseFixtureText(segunda.second, segunda.first));
  for (const auto& [name, text] : previous) parsed.push_back(parseFixtureText(text, name));
  return assemble(std::move(parsed), asOf);
}

std::optional<JornadaRange> parseJornadaRange(const std::string& text) {
  auto number = [](const std::string& t) -> std::optional<int> {
    if (t.empty() || t.size() > 3 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int n = std::stoi(t);
    return n >= 1 ? std::optional<int>(n) : std::nullopt;
  };
  const auto dash = text.find('-');
  const auto first = number(text.substr(0, dash));
  const auto last = dash == std::string::npos ? first : number(text.substr(dash + 1));
  if (!first || !last || *first > *last) return std::nullopt;
  return JornadaRange{*first, *last};
}

WriteOutcome writeSeasonDocuments(const SeasonData& season, const std::string& outDir, const JornadaRange& range) {
  WriteOutcome out;
  const auto& jornadas = season.plan.jornadas;
  if (jornadas.empty()) {
    out.errors.push_back("the season has no jornada");
    return out;
  }
  const std::size_t current = currentJornadaIndex(season);
  out.currentJornada = jornadas[current].number;
  const bool wholeSeason = range.first == 1 && range.last == std::numeric_limits<int>::max();
  if (!wholeSeason && range.last > jornadas.back().number) {
    out.errors.push_back("jornadas " + std::to_string(range.first) + "-" + std::to_string(range.last) +
                         ": the season has " + std::to_string(jornadas.back().number));
    return out;
  }
  if (out.currentJornada < range.first || out.currentJornada > range.last) {
    out.errors.push_back("jornadas " + std::to_string(range.first) + "-" + std::to_string(range.last) +
                         " leave out the current jornada " + std::to_string(out.currentJornada));
    return out;
  }
  // Everything is built in memory first: a failure leaves the folder untouched.
  // The range holds the current jornada, so its document is among those built.
  std::vector<std::pair<std::string, std::string>> documents;
  std::string currentDocument;
  CarriedFits carried;  // the jornadas in order, each fit starting from the one before
  for (std::size_t i = 0; i < jornadas.size(); ++i) {
    if (jornadas[i].number < range.first || jornadas[i].number > range.last) continue;
    const std::string n = std::to_string(jornadas[i].number);
    documents.emplace_back(documentFile(mg::jornadaDocument(n)), jornadaDocument(season, i, &carried).dump());
    if (i == current) currentDocument = documents.back().second;
    documents.emplace_back(documentFile(mg::jornadaLiveDocument(n)), jornadaLiveDocument(season, i).dump());
  }
  documents.emplace_back(std::string(kTodayLiveFile), todayLiveDocument(season).dump());
  documents.emplace_back(std::string(kCurrentJornadaFile), std::move(currentDocument));
  documents.emplace_back(std::string(kCurrentNumberFile), std::to_string(out.currentJornada) + "\n");
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    out.errors.push_back(outDir + ": cannot be created: " + ec.message());
    return out;
  }
  for (const auto& [name, text] : documents) {
    if (!writeWhole(std::filesystem::path(outDir) / name, text)) {
      out.errors.push_back(outDir + "/" + name + ": cannot be written");
      return out;
    }
    out.files.push_back(name);
  }
  return out;
}

}  // namespace mg::season

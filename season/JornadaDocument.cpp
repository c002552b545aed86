#include "season/DocumentFields.h"
#include "season/Documents.h"

namespace mg::season {

std::string jackpotText(int jornadaNumber) {
  // A jackpot builds up over a few jornadas without a winner, then falls.
  const int cycle = jornadaNumber % 6;
  if (cycle == 0 || cycle == 1) return "";
  static const char* kAmounts[] = {"", "", "1,2 M€", "1,8 M€", "2,5 M€", "3,4 M€"};
  return kAmounts[cycle];
}

nlohmann::json jornadaDocument(const SeasonData& season, std::size_t index, CarriedFits* carried) {
  const auto& jornadas = season.plan.jornadas;
  const JornadaPlan& j = jornadas.at(index);
  const JornadaFacts facts = factsFor(season, j, carried);
  const JornadaPlan* previous = index > 0 ? &jornadas[index - 1] : nullptr;
  const JornadaPlan* next = index + 1 < jornadas.size() ? &jornadas[index + 1] : nullptr;

  nlohmann::json q;
  q["jornada"] = std::to_string(j.number);
  q["fecha"] = formatDayMonthYear(j.start / kMinutesPerDay);
  q["status"] = season.asOf >= j.start ? "closed" : "open";
  q["bote"] = jackpotText(j.number);
  q["numjor"] = numjorField(j);
  q["analisis"] = analisisField(j, facts);
  q["comentarios"] = comentariosField(season, j, facts);
  q["horario"] = horarioField(j);
  q["ultimas5"] = ultimas5Field(season, j, facts);
  q["los5mas"] = los5masField(j, facts);
  q["los5cond"] = los5condField(j, facts);
  q["general1"] = generalField(facts, Division::Primera);
  q["general2"] = generalField(facts, Division::Segunda);
  q["general1L"] = generalLocalAwayField(facts, Division::Primera);
  q["general2L"] = generalLocalAwayField(facts, Division::Segunda);
  q["secuencia"] = secuenciaField(facts, Division::Primera);
  q["secuencia2"] = secuenciaField(facts, Division::Segunda);
  q["general4U"] = general4UField(season, facts);
  q["ultima"] = ultimaField(previous, season.asOf);
  q["ultimaEs"] = ultimaEsField(previous, season.asOf);
  q["proxima"] = proximaField(next);
  return nlohmann::json{{"quiniela", q}};
}

std::size_t currentJornadaIndex(const SeasonData& season) {
  const auto& jornadas = season.plan.jornadas;
  for (std::size_t i = 0; i < jornadas.size(); ++i)
    for (const CouponRow& r : jornadas[i].rows)
      if (!r.match->knownAt(season.asOf)) return i;
  return jornadas.empty() ? 0 : jornadas.size() - 1;
}

}  // namespace mg::season

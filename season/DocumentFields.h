#pragma once
// The text fields of a jornada document. Each list is entries ended by "|",
// fields separated by ";"; no field ever holds either separator (and no
// comment piece a ":").
#include <string>

#include "season/SeasonData.h"

namespace mg::season {

// Rows of the coupon and their forecast.
std::string analisisField(const JornadaPlan& jornada, const JornadaFacts& facts);
std::string numjorField(const JornadaPlan& jornada);
std::string horarioField(const JornadaPlan& jornada);
std::string los5masField(const JornadaPlan& jornada, const JornadaFacts& facts);
std::string los5condField(const JornadaPlan& jornada, const JornadaFacts& facts);

std::string comentariosField(const SeasonData& season, const JornadaPlan& jornada, const JornadaFacts& facts);
std::string ultimas5Field(const SeasonData& season, const JornadaPlan& jornada, const JornadaFacts& facts);

// Tables and sequences before the jornada.
std::string generalField(const JornadaFacts& facts, Division division);
std::string generalLocalAwayField(const JornadaFacts& facts, Division division);
std::string secuenciaField(const JornadaFacts& facts, Division division);
std::string general4UField(const SeasonData& season, const JornadaFacts& facts);

// The jornada before, with every result known at the build's moment, and the
// one after.
std::string ultimaField(const JornadaPlan* previous, Moment asOf);
std::string ultimaEsField(const JornadaPlan* previous, Moment asOf);
std::string proximaField(const JornadaPlan* next);

// Helpers shared by the writers.
std::string matchTitle(const Match& m);        // "Real Madrid - Barcelona", short names
std::string scoreText(const Score& s);         // "2-1"
std::string decimalComma(double value, int decimals);
std::string fieldSafe(std::string text);       // no ";" or "|"

}  // namespace mg::season

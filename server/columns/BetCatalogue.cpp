#include "server/columns/BetCatalogue.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace mg::server {
namespace {

std::uint64_t power(std::uint64_t base, int exponent) {
  std::uint64_t v = 1;
  while (exponent-- > 0) v *= base;
  return v;
}

BetEntry direct(std::string title, std::string detail, int triples, int doubles) {
  BetEntry e;
  e.heading = "Método Directo";
  e.title = std::move(title);
  e.detail = std::move(detail);
  e.codeHead = "SM";
  e.kind = BetKind::Direct;
  e.triples = triples;
  e.doubles = doubles;
  return e;
}

BetEntry reduced(int level, int triples, int doubles, std::string detail, Words words) {
  BetEntry e;
  e.heading = "Reducidas";
  e.title = "Reducida al " + std::to_string(level);
  e.detail = std::move(detail);
  e.codeHead = "R-" + std::to_string(level) + "-" + std::to_string(triples) + "-" + std::to_string(doubles);
  e.kind = BetKind::Reduced;
  e.level = level;
  e.triples = triples;
  e.doubles = doubles;
  e.words = std::move(words);
  return e;
}

BetEntry conditioned(int triples, int low, int high) {
  BetEntry e;
  e.heading = "Condicionadas";
  e.title = "Condicionada al 14";
  e.detail = std::to_string(triples) + " triples con " + std::to_string(low) +
             (high == low + 1 ? " o " : " a ") + std::to_string(high) + " variantes";
  e.codeHead = "C-14-" + std::to_string(triples) + "-0";
  e.kind = BetKind::Conditioned;
  e.triples = triples;
  e.words = conditionedWords(triples, 0, low, high);
  e.minVariants = low;
  e.maxVariants = high;
  return e;
}

std::vector<BetEntry> buildCatalogue() {
  return {
      direct("Sencilla", "14 signos y pleno al 15", 0, 0),
      direct("Directa 2 dobles", "2 dobles y 12 fijos", 0, 2),
      direct("Directa 1 triple 3 dobles", "1 triple y 3 dobles", 1, 3),
      direct("Directa 4 triples", "4 triples y 10 fijos", 4, 0),
      reduced(13, 0, 3, "3 dobles", twoColumnsForThreeDoubles()),
      reduced(13, 0, 4, "4 dobles", fourColumnsForFourDoubles()),
      reduced(13, 0, 7, "7 dobles", binaryHammingSeven()),
      reduced(13, 3, 0, "3 triples", fiveColumnsForThreeTriples()),
      reduced(13, 4, 0, "4 triples", ternaryHammingFour()),
      reduced(12, 4, 0, "4 triples", constantTriples(4)),
      conditioned(4, 1, 2),
      conditioned(5, 1, 3),
      conditioned(6, 2, 4),
  };
}

}  // namespace

std::uint64_t BetEntry::columns() const {
  if (kind == BetKind::Direct) return power(3, triples) * power(2, doubles);
  return words.size();
}

std::string priceTextForColumns(std::uint64_t columns) {
  const std::uint64_t cents = columns * static_cast<std::uint64_t>(kColumnPriceCents);
  char text[48];
  std::snprintf(text, sizeof text, "%llu,%02llu€", static_cast<unsigned long long>(cents / 100),
                static_cast<unsigned long long>(cents % 100));
  return text;
}

std::string BetEntry::priceText() const { return priceTextForColumns(columns()); }

std::string BetEntry::detailField() const {
  const std::uint64_t n = columns();
  return detail + " - " + std::to_string(n) + (n == 1 ? " apuesta" : " apuestas");
}

std::string BetEntry::code() const { return codeHead + "-" + priceText(); }

const std::vector<BetEntry>& betCatalogue() {
  static const std::vector<BetEntry> catalogue = buildCatalogue();
  return catalogue;
}

const BetEntry* findBet(std::string_view code) {
  for (const BetEntry& e : betCatalogue())
    if (e.code() == code) return &e;
  return nullptr;
}

std::string betTypeTableText() {
  std::string text;
  std::string heading;
  for (const BetEntry& e : betCatalogue()) {
    if (e.heading != heading) {
      heading = e.heading;
      text += "cab;" + heading + "|";
    }
    text += e.title + ";" + e.detailField() + ";" + e.priceText() + ";" + e.codeHead + "|";
  }
  text.pop_back();  // the table has no empty last row
  return text;
}

std::string betTypeTableJson() {
  nlohmann::ordered_json doc;
  doc["reducidas"]["reducidas"] = betTypeTableText();
  return doc.dump(1) + "\n";
}

}  // namespace mg::server

#include "common/bets/CodeBook.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "common/bets/BetCode.h"
#include "common/bets/CodeFiles.h"
#include "common/bets/Constructions.h"

namespace mg::bets {
namespace {

CodeWords official(CodeWords c) {
  c.official = true;
  return c;
}

CodeWords reduced(int level, int triples, int doubles, Words words) {
  CodeWords c;
  c.kind = CodeKind::Reduced;
  c.level = level;
  c.triples = triples;
  c.doubles = doubles;
  c.words = std::move(words);
  return c;
}

// The words of a checked-in file; a missing file is a build fault, found by
// the first use of the code book in any test.
Words fromFile(std::string_view name) {
  Words words = wordsOfFile(codeFile(name));
  if (words.empty()) throw std::logic_error("no code file " + std::string(name));
  return words;
}

CodeWords conditioned(int triples, int low, int high) {
  CodeWords c;
  c.kind = CodeKind::Conditioned;
  c.level = 14;
  c.triples = triples;
  c.minVariants = low;
  c.maxVariants = high;
  c.words = conditionedWords(triples, 0, low, high);
  return c;
}

std::vector<CodeWords> build() {
  return {
      // The six official reductions, at their official column counts.
      official(reduced(13, 4, 0, ternaryHammingFour())),
      official(reduced(13, 0, 7, binaryHammingSeven())),
      official(reduced(13, 3, 3, fromFile("R-13-3-3-24"))),
      official(reduced(13, 2, 6, fromFile("R-13-2-6-64"))),
      official(reduced(12, 8, 0, directSum(ternaryHammingFour(), ternaryHammingFour()))),
      official(reduced(12, 0, 11, fromFile("R-12-0-11-132"))),
      // Codes of ours: smaller ones with an official one's guarantee, and
      // small forecasts the official list has not.
      reduced(12, 0, 11, fromFile("R-12-0-11-44")),
      reduced(13, 0, 3, twoColumnsForThreeDoubles()),
      reduced(13, 0, 4, fourColumnsForFourDoubles()),
      reduced(13, 3, 0, fiveColumnsForThreeTriples()),
      reduced(12, 4, 0, constantTriples(4)),
      conditioned(4, 1, 2),
      conditioned(5, 1, 3),
      conditioned(6, 2, 4),
  };
}

}  // namespace

std::string CodeWords::head() const {
  std::string text(kind == CodeKind::Reduced ? "R" : "C");
  for (const int field : {level, triples, doubles}) {
    text += kFieldSeparator;
    text += std::to_string(field);
  }
  return text;
}

std::string CodeWords::code() const { return codeOfRow(head(), priceTextForColumns(words.size())); }

const std::vector<CodeWords>& codeBook() {
  static const std::vector<CodeWords> book = build();
  return book;
}

const CodeWords* findCode(std::string_view text) {
  const BetCode code = BetCode::parse(text);
  if (code.kind != BetKind::Reduced && code.kind != BetKind::Conditioned) return nullptr;
  if (code.fields.size() != 5) return nullptr;
  const auto price = priceNumber(code.field(5));
  if (!price) return nullptr;
  const double cents = std::round(*price * 100);
  // Of a code of five fields, the head is all before the last separator.
  const std::string_view head = std::string_view(code.text).substr(0, code.text.rfind(kFieldSeparator));
  for (const CodeWords& entry : codeBook())
    if (entry.head() == head && cents == static_cast<double>(entry.words.size()) * kColumnPriceCents)
      return &entry;
  return nullptr;
}

const Words* wordsOfCode(std::string_view code) {
  const CodeWords* entry = findCode(code);
  return entry ? &entry->words : nullptr;
}

std::optional<std::uint64_t> lookAlikeColumns(std::string_view code) {
  const CodeWords* entry = findCode(code);
  if (!entry || entry->official) return std::nullopt;
  const std::string head = entry->head();
  for (const CodeWords& other : codeBook())
    if (other.official && other.head() == head) return entry->words.size();
  return std::nullopt;
}

std::string priceTextForColumns(std::uint64_t columns) {
  const std::uint64_t cents = columns * static_cast<std::uint64_t>(kColumnPriceCents);
  char text[48];
  std::snprintf(text, sizeof text, "%llu,%02llu€", static_cast<unsigned long long>(cents / 100),
                static_cast<unsigned long long>(cents % 100));
  return text;
}

}  // namespace mg::bets

#pragma once
// Every reduced and conditioned code the data server develops, with its
// words. The bet-type table's rows are made from these, and the app links
// the same list to tell what a code plays.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bets/Words.h"

namespace mg::bets {

inline constexpr long kColumnPriceCents = 75;

enum class CodeKind { Reduced, Conditioned };

struct CodeWords {
  CodeKind kind = CodeKind::Reduced;
  int level = 14;   // the hits guaranteed when the full development would have 14
  int triples = 0;  // the rows the words cover
  int doubles = 0;
  int minVariants = 0;  // "C": the condition the words meet
  int maxVariants = 0;
  // One of the official systems, at its official column count; the others
  // are ours.
  bool official = false;
  Words words;

  // "R-13-4-0", "C-14-5-0": the code without its price.
  std::string head() const;
  // The code as the table gives it: the head, "-", the price of the words.
  std::string code() const;
};

const std::vector<CodeWords>& codeBook();

// The entry of a code as the app holds it in choosen ("R-13-4-0-6,75€"): its
// head, and a price that pays for exactly the entry's words. Nothing for any
// other text, "SM" and "sd-sd" included.
const CodeWords* findCode(std::string_view code);

// The words of a bet code ("R-12-0-11-33,00€"): each word is one column over
// the rows the code covers (see Words.h and CouponRule.h for which rows).
// Nothing for a code with no words.
const Words* wordsOfCode(std::string_view code);

// The columns of an entry of ours whose head an official entry shares
// ("R-12-0-11-33,00€", 44 columns, beside the official 132 of
// "R-12-0-11-99,00€"), so that texts can tell the two apart. Nothing for an
// official entry, for one whose head no official entry has, or for a code
// not in the book.
std::optional<std::uint64_t> lookAlikeColumns(std::string_view code);

// "0,75€" for one column: euros with a decimal comma and two decimals.
std::string priceTextForColumns(std::uint64_t columns);

}  // namespace mg::bets

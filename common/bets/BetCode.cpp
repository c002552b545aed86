#include "common/bets/BetCode.h"

#include <charconv>
#include <cmath>

#include "common/DecimalText.h"
#include "common/Text.h"

namespace mg::bets {

BetCode BetCode::parse(std::string_view text) {
  BetCode code;
  code.text = std::string(text);
  code.fields = mg::split(text, kFieldSeparator);
  const std::string& head = code.fields.front();
  if (text == kNoBetCode)
    code.kind = BetKind::NoBet;
  else if (head == "R")
    code.kind = BetKind::Reduced;
  else if (head == "C")
    code.kind = BetKind::Conditioned;
  else if (head == "SM")
    code.kind = BetKind::Direct;
  return code;
}

const std::string& BetCode::field(int n) const {
  static const std::string kEmpty;
  if (n < 1 || n > static_cast<int>(fields.size())) return kEmpty;
  return fields[static_cast<std::size_t>(n - 1)];
}

std::string codeOfRow(std::string_view head, std::string_view price) {
  std::string code(head);
  code += kFieldSeparator;
  code += price;
  return code;
}

std::optional<int> wholeNumber(std::string_view text) {
  const std::string digits = mg::all_trim(text);
  // Coverage never exceeds the fourteen match rows; six digits keep any
  // reading far from overflow.
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoi(digits);
}

std::optional<double> priceNumber(std::string_view text) {
  std::string plain;
  constexpr std::string_view kEuro = "\xE2\x82\xAC";
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, kEuro.size()) == kEuro) {
      i += kEuro.size();
      continue;
    }
    plain += text[i] == ',' ? '.' : text[i];
    ++i;
  }
  plain = mg::all_trim(plain);
  if (plain.empty()) return std::nullopt;
  int points = 0, digits = 0;
  for (char c : plain) {
    if (c == '.')
      ++points;
    else if (c >= '0' && c <= '9')
      ++digits;
    else
      return std::nullopt;
  }
  if (points > 1 || digits == 0) return std::nullopt;
  return readDecimal(plain);
}

namespace {

bool hasCoverage(const BetCode& code) {
  return code.kind == BetKind::Reduced || code.kind == BetKind::Conditioned;
}

}  // namespace

std::optional<Coverage> coverage(const BetCode& code) {
  if (!hasCoverage(code)) return std::nullopt;
  auto triples = wholeNumber(code.field(3));
  auto doubles = wholeNumber(code.field(4));
  if (!triples || !doubles) return std::nullopt;
  return Coverage{*triples, *doubles};
}

std::optional<double> basePrice(const BetCode& code) {
  if (!hasCoverage(code) || code.fields.size() < 5) return std::nullopt;
  return priceNumber(code.field(5));
}

bool isReadableCode(const BetCode& code) {
  switch (code.kind) {
    case BetKind::Direct:
    case BetKind::NoBet:
      return true;
    case BetKind::Reduced:
    case BetKind::Conditioned:
      return coverage(code) && basePrice(code);
    case BetKind::Unknown:
      return false;
  }
  return false;
}

}  // namespace mg::bets

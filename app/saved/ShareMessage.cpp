#include "app/saved/ShareMessage.h"

#include "app/coupon/model/CouponTexts.h"
#include "common/Text.h"
#include "documents/MatchRecord.h"

namespace mg::app {

namespace {

constexpr int kShareRows = 15;

std::string withoutStars(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '*') out += c;
  return out;
}

bool isAsciiAlphanumeric(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string shareRowLabel(std::string_view record) {
  const MatchRecord match(record);
  std::string label = mg::removeSpaces(match.field(1)) + "." + mg::removeSpaces(match.field(2)) + " - " +
                      mg::removeSpaces(match.field(3));
  if (label.size() < kShareLabelBytes) label.append(kShareLabelBytes - label.size(), '.');
  // A label that fills its width still gets one dot, so that a long away
  // team never runs into the signs that follow it.
  else label += '.';
  return label;
}

std::string shareRowPrediction(const Prediction& prediction, int row) {
  if (row == kShareRows) return withoutStars(prediction.row(15)) + "-" + withoutStars(prediction.row(16));
  std::string signs = prediction.row(row);
  for (char& c : signs)
    if (c == '*') c = ' ';
  return signs;
}

std::string shareMessage(std::string_view nombre, const JornadaDocument& document, std::string_view choosen,
                         const Prediction& prediction, std::string_view filters) {
  std::string text = ".:Enviado desde Marcagoles:. \n\n";
  text += "Nombre: " + std::string(nombre) + "\n";
  text += "Jornada: " + document.jornada().value_or("") + "\n\n";
  text += "Jugada: " + betTypeText(choosen) + "\n";
  if (!filters.empty()) text += "Filtros: " + std::string(filters) + "\n";
  text += "\n";
  const auto records = mg::split(document.fieldOr("analisis"), '|');
  for (int row = 1; row <= kShareRows; ++row) {
    const std::size_t i = static_cast<std::size_t>(row - 1);
    const std::string_view record = i < records.size() ? std::string_view(records[i]) : std::string_view();
    text += shareRowLabel(record) + shareRowPrediction(prediction, row) + "\n";
  }
  text += "\n";
  return text;
}

std::string encodeShareText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\n') {
      out += "%0D%0A";
    } else if (c == ' ') {
      out += '+';
    } else if (isAsciiAlphanumeric(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string whatsappUrl(std::string_view message) { return std::string(kWhatsappSendUrl) + encodeShareText(message); }

}  // namespace mg::app

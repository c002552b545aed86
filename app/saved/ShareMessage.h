#pragma once
// The WhatsApp message of a saved coupon and the URL that hands it over.
//
// The message: a heading, the name, the jornada, the bet type, then one line
// per coupon row 1 to 15: the match ("1.Home - Away", spaces removed) padded
// with dots to 27 bytes, and with at least one dot, then the prediction of the row.
#include <string>
#include <string_view>

#include "app/core/Prediction.h"
#include "documents/JornadaDocument.h"

namespace mg::app {

inline constexpr std::size_t kShareLabelBytes = 27;
inline constexpr std::string_view kWhatsappSendUrl = "whatsapp://send?text=";

// The match label of a ";"-separated record: fields 1 "." 2 " - " 3 with
// every space removed, padded with "." to 27 bytes; a label of 27 bytes or
// more stays whole and gets one "." after it.
std::string shareRowLabel(std::string_view record);

// What row n (1 to 15) of the prediction reads as in the message: for the
// matches every "*" is a space; for match 15 the home and away goals with
// the "*" dropped, joined by "-".
std::string shareRowPrediction(const Prediction& prediction, int row);

// The whole message. The rows come from the first fifteen "|"-separated
// records of analisis of the document; a missing record reads as empty fields.
// A filtered coupon's filters (bets::filtersLine) follow the bet type on one
// line, "Filtros: X 3-6 · Int. 4-9".
std::string shareMessage(std::string_view nombre, const JornadaDocument& document, std::string_view choosen,
                         const Prediction& prediction, std::string_view filters = {});

// Line feeds become CR LF, then every byte but an ASCII letter, digit or
// space becomes "%XX" (upper-case hex), then spaces become "+". Nothing that
// is left can end the query value or start another key.
std::string encodeShareText(std::string_view text);

// WhatsApp's send action with the encoded message as the value of "text".
std::string whatsappUrl(std::string_view message);

}  // namespace mg::app

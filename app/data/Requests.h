#pragma once
// How a data-server request is planned: the request codes, the file each
// answer fills and the URL. The texts on the wire (the request id, the
// column payload) are written by common/wire, whose readers the data server
// uses. Sending a request is the core's job (app/core/Request.h).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/bets/ColumnFilters.h"
#include "common/wire/RequestId.h"

namespace mg::app {

using wire::kCodeBetTypeTable;
using wire::kCodeColumns;
using wire::kCodeCurrent;
using wire::kCodeJornada;
using wire::kCodeLive;
using wire::kNoArgument;
using wire::kTodayArgument;

// What one request asks for and where its answer goes.
struct RequestPlan {
  std::string code;
  std::string argument;
  std::string targetFile;
};

RequestPlan currentJornadaRequest();
std::optional<RequestPlan> jornadaRequest(std::string_view number);
std::optional<RequestPlan> liveRequest(std::string_view number);
RequestPlan todayLiveRequest();
RequestPlan betTypeTableRequest();
// The column request of the coupon (16 rows of the prediction) of jornada
// number under the bet-type code choosen; its file is "Marcagoles" + N + ".txt".
// A direct coupon's filters travel with it when any condition is on.
std::optional<RequestPlan> columnRequest(std::string_view number, std::string_view choosen,
                                         std::span<const std::string> rows,
                                         const bets::ColumnFilters& filters = {});

// The "mgg" payload: base64(number "#" choosen "#" rows joined by "-").
std::string columnPayload(std::string_view number, std::string_view choosen,
                          std::span<const std::string> rows, const bets::ColumnFilters& filters = {});

// base64(pass "|" code "|" argument).
std::string requestId(std::string_view pass, std::string_view code, std::string_view argument);

// endpoint "?a=" startSeconds "&id=": fixed once per run.
std::string downloadUrlPrefix(std::string_view endpoint, std::int64_t startSeconds);

// The prefix followed by the id, unescaped: "+", "/" and "=" travel literally.
std::string requestUrl(std::string_view downloadURL, std::string_view id);

// Seconds as decimal text without sign; a clock before 1970 reads as 0.
using wire::passText;

}  // namespace mg::app

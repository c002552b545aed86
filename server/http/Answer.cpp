#include "server/http/Answer.h"

#include "documents/DocumentName.h"
#include "server/http/DownloadRequest.h"

namespace mg::server {
namespace {

std::shared_ptr<const std::string> text(std::string_view message) {
  return std::make_shared<const std::string>(message);
}

Answer plain(int status, std::string_view message) {
  Answer answer;
  answer.status = status;
  answer.body = text(message);
  return answer;
}

}  // namespace

Answer answerDownload(std::string_view target, const Snapshot& snapshot) {
  const TargetReading reading = readDownloadTarget(target);
  if (reading.error) {
    const TargetError& error = *reading.error;
    Answer answer = plain(error.fault == TargetFault::NotThePage ? 404 : 400, error.message);
    if (!error.codeText.empty()) answer.logCode = error.codeText;
    return answer;
  }

  const DownloadRequest& request = *reading.request;
  Answer answer;
  answer.logCode = request.codeText;
  answer.logArgument = request.code == RequestCode::Columns
                           ? "len=" + std::to_string(request.argument.size())
                           : request.argument;

  // While in maintenance every well-formed request gets a body the app cannot
  // decode, which it reports as maintenance. A column file is not decoded but
  // copied for the user as it is, so there the text comes with an error status
  // that the app's download reports as a failure.
  if (snapshot.maintenance && request.code == RequestCode::Columns) {
    Answer busy = plain(503, kMaintenanceText);
    busy.logCode = answer.logCode;
    busy.logArgument = answer.logArgument;
    return busy;
  }
  if (snapshot.maintenance) {
    answer.status = 200;
    answer.body = text(kMaintenanceText);
    return answer;
  }

  if (request.code == RequestCode::Columns) {
    answer.status = 200;
    answer.body = text("");
    answer.development = request.development;
    answer.developmentKey = request.argument;
    return answer;
  }

  std::string name;
  if (request.code == RequestCode::Current) {
    if (snapshot.current.empty()) {
      Answer missing = plain(404, "no current jornada");
      missing.logCode = answer.logCode;
      missing.logArgument = answer.logArgument;
      return missing;
    }
    name = jornadaDocument(snapshot.current).text;
  } else if (request.document) {
    name = request.document->text;
  }

  const auto found = snapshot.documents.find(name);
  if (found == snapshot.documents.end()) {
    Answer missing = plain(404, "no such document");
    missing.logCode = answer.logCode;
    missing.logArgument = answer.logArgument;
    return missing;
  }
  answer.status = 200;
  answer.contentType = kJsonType;
  answer.body = found->second;
  answer.document = found->first;
  return answer;
}

}  // namespace mg::server

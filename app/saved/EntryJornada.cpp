#include "app/saved/EntryJornada.h"

#include "app/core/ObtainDocument.h"
#include "app/saved/SavedTexts.h"

namespace mg::app {

RequestHandle obtainEntryJornada(AppContext& context, std::string_view number,
                                 std::function<void(EntryJornada)> done) {
  DataServerClient& serverClient = context.serverClient;
  auto download = [&serverClient](const RequestPlan& plan, platform::DownloadListener listener) {
    return serverClient.request(plan, std::move(listener));
  };
  return obtainJornada(context.services.files, download, number, ObtainOptions{},
                       [done = std::move(done)](ObtainedJornada obtained) {
                         if (obtained.document) {
                           done(EntryJornada{std::move(*obtained.document), {}});
                           return;
                         }
                         const bool unreadable = obtained.missing == DocumentMissing::NoSuchNumber ||
                                                 obtained.missing == DocumentMissing::ArrivedUnreadable;
                         done(EntryJornada{std::nullopt, unreadable ? kEntryJornadaUnreadable
                                                                    : kEntryJornadaNotDownloaded});
                       });
}

}  // namespace mg::app

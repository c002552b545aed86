#include "app/saved/EntryJornada.h"

#include "app/core/ObtainDocument.h"
#include "app/saved/SavedTexts.h"

namespace mg::app {

RequestHandle obtainEntryJornada(AppContext& context, std::string_view number,
                                 std::function<void(EntryJornada)> done) {
  return obtainJornada(context.services.files, downloadsThrough(context.serverClient), number, ObtainOptions{},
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

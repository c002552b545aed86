#include "app/coupon/BetTypeSource.h"

#include "app/core/Storage.h"
#include "app/data/CacheFiles.h"

namespace mg::app {

namespace {
std::optional<BetTypeTable> readFrom(const platform::Files& files, platform::Folder folder) {
  auto json = loadTableFrom(files, folder, kBetTypeTableFile);
  if (!json) return std::nullopt;
  auto table = BetTypeTable::fromJson(*json);
  if (!table) return std::nullopt;
  return std::move(*table.value);
}
}  // namespace

std::optional<LoadedBetTypes> loadBetTypes(const platform::Files& files) {
  if (auto table = readFrom(files, platform::Folder::Documents))
    return LoadedBetTypes{std::move(*table), BetTypeOrigin::Documents};
  if (auto table = readFrom(files, platform::Folder::Resources))
    return LoadedBetTypes{std::move(*table), BetTypeOrigin::Resources};
  return std::nullopt;
}

}  // namespace mg::app

// The settings record bat.json as any file may hold it, read as the app reads
// it (leniently, salvaging what decodes). Beyond not crashing:
// - the record a file gives is written as a text that reads back, with
//   nothing set aside, as the same record, so no write makes the file
//   unreadable (deeper or larger than a read takes);
// - writing and reading again changes nothing more (the form is stable);
// - nothing of the file is lost but what the app owns and rewrites itself:
//   every key stays, and every entry of a "saves" list stays an entry.
#include "app/core/RecordSalvage.h"
#include "app/core/Settings.h"
#include "common/JsonNesting.h"
#include "common/Limits.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace mg::app;
  const auto salvage = salvageRecordText(mg::fuzz::asText(data, size));
  if (!salvage) return 0;
  auto record = gameSettingsFromJson(salvage->value);
  MG_FUZZ_CHECK(record);
  const auto written = recordText(*record);
  // Only a record past the size a read takes is refused, and then nothing is written.
  if (!written) return 0;
  MG_FUZZ_CHECK(written->size() <= mg::kRecordMaxBytes);
  MG_FUZZ_CHECK(mg::jsonNestingWithin(*written, mg::kRecordMaxNesting));

  auto reread = readRecordText(*written);
  MG_FUZZ_CHECK(reread);
  MG_FUZZ_CHECK(!reread->damaged);
  MG_FUZZ_CHECK(recordText(reread->record) == written);
  const std::size_t usable = record->saves ? record->saves->size() : 0;
  MG_FUZZ_CHECK((reread->record.saves ? reread->record.saves->size() : 0) == usable);
  MG_FUZZ_CHECK(reread->record.keptSaves.size() == record->keptSaves.size());

  const auto first = nlohmann::json::parse(*written, nullptr, false);
  MG_FUZZ_CHECK(first.is_object());
  for (auto it = salvage->value.begin(); it != salvage->value.end(); ++it) MG_FUZZ_CHECK(first.contains(it.key()));
  if (const auto saves = salvage->value.find("saves"); saves != salvage->value.end() && saves->is_array())
    MG_FUZZ_CHECK(first["saves"].size() == saves->size());
  return 0;
}

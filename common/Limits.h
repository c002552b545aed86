#pragma once
// Size and shape limits that the app, the data server and the season builder
// agree on, so a document one side accepts is never one the other refuses.
#include <cstdint>

namespace mg {

// Nesting of arrays and objects that any JSON text the app decodes may have.
// The settings record embeds whole server documents one level below its top,
// so documents are held well below this.
inline constexpr int kRecordMaxNesting = 64;
// Bytes the settings record may have: a write never makes it larger than a
// read takes, and a file past it is not read at all.
inline constexpr std::uint64_t kRecordMaxBytes = 16u << 20;  // 16 MiB
// Nesting a server document (jornada, live, bet-type table) may have.
inline constexpr int kDocumentMaxNesting = 32;
// Bytes a server document may have, on the wire and on disk.
inline constexpr std::uint64_t kDocumentMaxBytes = 4u << 20;  // 4 MiB

// The largest development the data server serves: the direct 3^14 coupon.
inline constexpr std::uint64_t kMaxDevelopedColumns = 4782969;
// A column line: 14 signs, 2 goal values, a line feed (none after the last).
inline constexpr std::uint64_t kColumnLineBytes = 17;
// Bytes a column export may have: the largest development plus headroom.
inline constexpr std::uint64_t kColumnExportMaxBytes =
    kMaxDevelopedColumns * kColumnLineBytes + (1u << 20);

}  // namespace mg

/*
 * Cuts bytes in memory into consecutive spans for scanColumns; the caller keeps the bytes alive
 * while the reader is used.
 */
#include "app/scrutiny/model/ColumnScan.h"

#include <algorithm>

namespace mg::app {

BlockReader memoryReader(std::string_view bytes, std::size_t spanBytes) {
  spanBytes = std::max<std::size_t>(spanBytes, 1);
  return [bytes, spanBytes]() mutable -> std::string_view {
    const std::string_view span = bytes.substr(0, spanBytes);
    bytes.remove_prefix(span.size());
    return span;
  };
}

}  // namespace mg::app

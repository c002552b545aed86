#include "platform/ui/ImageSizes.h"

#include <array>
#include <fstream>

namespace mg::ui {

namespace {

bool plainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::uint32_t bigEndian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// The PNG signature is followed by the IHDR chunk, whose first fields are
// the width and the height.
std::optional<Size> readPngSize(const std::filesystem::path& path, float pixelsPerUnit) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (int i = 0; i < 8; ++i)
    if (head[i] != kSignature[i]) return std::nullopt;
  if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
  std::uint32_t w = bigEndian(&head[16]), h = bigEndian(&head[20]);
  if (w == 0 || h == 0 || pixelsPerUnit <= 0) return std::nullopt;
  return Size{static_cast<float>(w) / pixelsPerUnit, static_cast<float>(h) / pixelsPerUnit};
}

}  // namespace

PngImageSizes::PngImageSizes(std::filesystem::path folder, float pixelsPerUnit)
    : folder_(std::move(folder)), pixelsPerUnit_(pixelsPerUnit) {}

std::optional<Size> PngImageSizes::sizeOf(std::string_view resource) const {
  if (!plainName(resource)) return std::nullopt;
  auto it = cache_.find(resource);
  if (it != cache_.end()) return it->second;
  auto size = readPngSize(folder_ / std::string(resource), pixelsPerUnit_);
  cache_.emplace(std::string(resource), size);
  return size;
}

std::optional<Size> FixedImageSizes::sizeOf(std::string_view resource) const {
  auto it = sizes_.find(resource);
  if (it != sizes_.end()) return it->second;
  return others_;
}

}  // namespace mg::ui

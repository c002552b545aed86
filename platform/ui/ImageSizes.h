#pragma once
// The natural size of resource images, so screens can place an image at its
// own size (or at 80 % of it) without hard-coding it.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Geometry.h"

namespace mg::ui {

class ImageSizes {
 public:
  virtual ~ImageSizes() = default;
  // Size in content units; nothing when the image is unknown.
  virtual std::optional<Size> sizeOf(std::string_view resource) const = 0;
  Size sizeOr(std::string_view resource, Size fallback) const {
    return sizeOf(resource).value_or(fallback);
  }
};

// Reads the width and height from the header of the PNG files in a folder.
// The resources are rendered at pixelsPerUnit pixels per content unit (2 for
// this app's images), so a 100-pixel-wide PNG is 50 units wide.
class PngImageSizes : public ImageSizes {
 public:
  explicit PngImageSizes(std::filesystem::path folder, float pixelsPerUnit = 2);
  std::optional<Size> sizeOf(std::string_view resource) const override;

 private:
  std::filesystem::path folder_;
  float pixelsPerUnit_;
  mutable std::map<std::string, std::optional<Size>, std::less<>> cache_;
};

// Sizes given by hand (tests), with an optional size for every other name.
class FixedImageSizes : public ImageSizes {
 public:
  explicit FixedImageSizes(std::optional<Size> others = Size{40, 40}) : others_(others) {}
  void set(std::string resource, Size size) { sizes_[std::move(resource)] = size; }
  std::optional<Size> sizeOf(std::string_view resource) const override;

 private:
  std::map<std::string, Size, std::less<>> sizes_;
  std::optional<Size> others_;
};

}  // namespace mg::ui

#pragma once
// A file the user chose in the page's file chooser, read where the browser
// keeps it (a `File`), never copied whole into the page's memory. The scan
// reads it a slice at a time: ready() starts the browser's asynchronous read
// of the slices a range needs (and of a few after them while the ranges go
// on through the file), and the slices
// kept in memory are at most a few, their buffers used again. A read of bytes that are not in a kept
// slice (a row of the detail) is answered at once by a synchronous read of
// the small block around them, kept for the reads that follow.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ReadOnlyFile.h"

namespace mg::platform::web {

class PickedFile : public ReadOnlyFile {
 public:
  // The chosen file of this name; nothing when the page holds none.
  static std::shared_ptr<const PickedFile> open(const std::string& name);
  // Starts what reads the slices (a Worker) ahead of the first read.
  static void prepareReading();
  PickedFile(std::string name, std::uint64_t size) : name_(std::move(name)), size_(size) {}
  ~PickedFile() override;
  PickedFile(const PickedFile&) = delete;
  PickedFile& operator=(const PickedFile&) = delete;

  std::uint64_t size() const override { return size_; }
  std::size_t readAt(std::uint64_t offset, char* out, std::size_t size) const override;
  std::unique_ptr<FileWindow> window(std::uint64_t offset, std::size_t size) const override;
  bool ready(std::uint64_t offset, std::size_t size) const override;

  static constexpr std::size_t kSliceBytes = 4u << 20;
  // The slices asked for past a range, so that the browser reads several at
  // once while the range is scored: one read at a time waits on each.
  static constexpr std::size_t kReadAheadSlices = 6;
  // The slices held at once: the two a range can straddle and those ahead.
  static constexpr std::size_t kKeptSlices = 2 + kReadAheadSlices;

 private:
  enum class State { Reading, Read, Failed };
  struct Slice {
    std::uint64_t index = 0;
    double job = 0;  // the browser's read, until it ends
    State state = State::Reading;
    std::shared_ptr<char[]> bytes;
    std::size_t length = 0;
  };
  // The slice of this index, with its state brought up to date; null when
  // it is not kept.
  Slice* kept(std::uint64_t index) const;
  // Starts reading a slice unless it is kept, letting go of the kept slice
  // farthest behind `keepFrom` when there is no room.
  void fetch(std::uint64_t index, std::uint64_t keepFrom) const;
  std::size_t readNow(std::uint64_t offset, char* out, std::size_t size) const;

  std::string name_;
  std::uint64_t size_;
  mutable std::vector<Slice> slices_;
  // Buffers of slices let go of that no window holds, for the next slices.
  mutable std::vector<std::shared_ptr<char[]>> spare_;
  // The last small part read at once, for reads outside the kept slices.
  mutable std::vector<char> nearBytes_;
  mutable std::uint64_t nearStart_ = 0;
  // The slices of the last range ready() was asked about.
  mutable std::uint64_t askedFirst_ = 0, askedLast_ = 0;
  mutable bool readAhead_ = true;  // for that range
};

}  // namespace mg::platform::web

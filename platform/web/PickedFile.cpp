#include "platform/web/PickedFile.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

// clang-format off
EM_JS(double, mg_picked_size, (const char* name), {
  var files = Module.mgPickedFiles || {};
  var file = files[UTF8ToString(name)];
  return file ? file.size : -1;
});
// The Worker that reads the slices (mg_slice_read), started once, when a
// file is picked: its start is then no part of a scrutiny's time.
EM_JS(void, mg_read_worker_start, (), {
  if (Module.mgReadWorker !== undefined) return;
  Module.mgReadWorker = null;
  try {
    var source = function() {
      var buffers = 4;  // at most this many of a slice each
      var reads = 4;  // on their way at once
      var pool = [], queue = [], forgotten = {}, made = 0, busy = 0;
      var pump = function() {
        while (queue.length > 0 && busy < reads && (pool.length > 0 || made < buffers)) {
          var m = queue.shift();
          if (forgotten[m.job]) { delete forgotten[m.job]; continue; }
          var buffer = pool.pop();
          // One too small for this slice (the file's last) goes.
          if (buffer && buffer.byteLength < m.size) { buffer = null; made--; }
          if (!buffer) { buffer = new ArrayBuffer(m.room); made++; }
          read(m, buffer);
        }
      };
      var read = function(m, buffer) {
        var filled = 0;
        busy++;
        var reader = null;
        try {
          reader = m.file.slice(m.offset, m.offset + m.size).stream().getReader({ mode: "byob" });
        } catch (e) {
          busy--;
          pool.push(buffer);
          self.postMessage({ job: m.job, failed: true });
          return;
        }
        var failed = function() {
          reader.cancel().catch(function() {});
          if (buffer.byteLength > 0) pool.push(buffer); else made--;
          busy--;
          self.postMessage({ job: m.job, failed: true });
          pump();
        };
        var next = function() {
          if (forgotten[m.job]) { delete forgotten[m.job]; failed(); return; }
          if (filled === m.size) { reader.cancel().catch(function() {}); done(); return; }
          reader.read(new Uint8Array(buffer, filled, m.size - filled)).then(function(part) {
            if (part.value) buffer = part.value.buffer;
            if (part.done) { done(); return; }
            filled += part.value.byteLength;
            next();
          }, failed);
        };
        var done = function() {
          busy--;
          self.postMessage({ job: m.job, buffer: buffer, filled: filled }, [buffer]);
          pump();
        };
        next();
      };
      self.onmessage = function(e) {
        var m = e.data;
        if (m.back) { pool.push(m.back); pump(); return; }
        if (m.forget) { forgotten[m.forget] = true; return; }
        queue.push(m);
        pump();
      };
    };
    var url = URL.createObjectURL(new Blob(["(" + source.toString() + ")();"], { type: "text/javascript" }));
    var worker = new Worker(url);
    URL.revokeObjectURL(url);
    var waiting = {};
    worker.onmessage = function(e) {
      var m = e.data;
      var done = waiting[m.job];
      delete waiting[m.job];
      if (!done) return;
      if (m.buffer) {
        done(new Uint8Array(m.buffer, 0, m.filled));
        worker.postMessage({ back: m.buffer }, [m.buffer]);
      } else {
        done(null);
      }
    };
    worker.onerror = function() {
      // Broken: the reads on their way fail, and the next ones are the page's own.
      Module.mgReadWorker = null;
      for (var j in waiting) { var d = waiting[j]; delete waiting[j]; d(null); }
    };
    Module.mgReadWorker = { worker: worker, waiting: waiting };
  } catch (e) {
    Module.mgReadWorker = null;
  }
});
// The read's state: 0 reading, -1 failed, n + 1 when n bytes came.
// Module.mgFileWork, for the benchmarks (a script may reset it): the time
// with at least one slice on its way (readMs), the time copying slices into
// the module's memory (copyMs), the slices and bytes read.
//
// A Worker reads the slices: on the page's one thread a stream's pieces wait
// while a frame runs, and the reading stalls with them. It reads each slice
// from its own stream into a buffer of its own ("byob"), hands the filled
// buffer over (transferred, not copied), and the page copies it into the
// module's memory at once and hands it back. The Worker holds at most four
// buffers of a slice, so a read leaves no garbage and the tab's memory stays
// bounded. Where there is no Worker, or it fails, the page reads the
// slice's stream itself, each piece copied as it comes; so it does for a
// slice the Worker could not read.
EM_JS(double, mg_slice_read, (const char* name, double offset, double size, char* into), {
  var file = (Module.mgPickedFiles || {})[UTF8ToString(name)];
  var jobs = Module.mgSliceJobs || (Module.mgSliceJobs = { next: 1 });
  var job = jobs.next++;
  jobs[job] = 0;
  if (!file) { jobs[job] = -1; return job; }
  var work = Module.mgFileWork || (Module.mgFileWork = { readMs: 0, copyMs: 0, slices: 0, bytes: 0 });
  var flight = Module.mgSliceFlight || (Module.mgSliceFlight = { reads: 0, since: 0 });
  if (flight.reads++ === 0) flight.since = performance.now();
  var ended = false;
  var end = function(state, filled) {
    if (ended) return;
    ended = true;
    var w = Module.mgFileWork || work;
    if (--flight.reads === 0) w.readMs += performance.now() - flight.since;
    if (state > 0) { w.slices += 1; w.bytes += filled; }
    // A forgotten read writes nothing: its memory may be another's now.
    if (job in jobs) jobs[job] = state;
  };
  var copy = function(bytes, at) {
    var copyBegan = performance.now();
    HEAPU8.set(bytes, into + at);
    (Module.mgFileWork || work).copyMs += performance.now() - copyBegan;
  };

  // The page's own read: the slice's stream, each piece copied as it comes.
  var onPage = function() {
    var stream = file.slice(offset, offset + size).stream();
    var reader = null;
    try { reader = stream.getReader({ mode: "byob" }); } catch (e) { reader = stream.getReader(); }
    var byob = typeof ReadableStreamBYOBReader !== "undefined" && reader instanceof ReadableStreamBYOBReader;
    var pool = Module.mgReadBuffers || (Module.mgReadBuffers = []);
    var buffer = byob ? (pool.pop() || new ArrayBuffer(1 << 20)) : null;
    var filled = 0;
    var stop = function(state) {
      if (buffer && buffer.byteLength > 0) pool.push(buffer);
      if (state < 0) reader.cancel().catch(function() {});
      end(state, filled);
    };
    var next = function() {
      if (!(job in jobs)) { stop(-1); return; }
      (byob ? reader.read(new Uint8Array(buffer)) : reader.read()).then(function(part) {
        if (byob && part.value) buffer = part.value.buffer;
        if (part.done) { stop(filled + 1); return; }
        var bytes = part.value;
        if (!(job in jobs) || filled + bytes.length > size) { stop(-1); return; }
        copy(bytes, filled);
        filled += bytes.length;
        next();
      }, function() { stop(-1); });
    };
    next();
  };
  var reading = Module.mgReadWorker || null;
  if (!reading) {
    onPage();
    return job;
  }
  var forgets = Module.mgSliceForgets || (Module.mgSliceForgets = {});
  forgets[job] = function() { reading.worker.postMessage({ forget: job }); };
  reading.waiting[job] = function(bytes) {
    delete forgets[job];
    if (!(job in jobs)) { end(-1, 0); return; }
    // What the Worker could not read, the page tries itself: a file that
    // cannot be read fails there too.
    if (!bytes || bytes.length > size) { onPage(); return; }
    copy(bytes, 0);
    end(bytes.length + 1, bytes.length);
  };
  reading.worker.postMessage({ job: job, file: file, offset: offset, size: size, room: size });
  return job;
});
EM_JS(double, mg_slice_state, (double job), {
  var jobs = Module.mgSliceJobs || {};
  return job in jobs ? jobs[job] : -1;
});
EM_JS(void, mg_slice_forget, (double job), {
  if (Module.mgSliceJobs) delete Module.mgSliceJobs[job];
  // A read still queued in the Worker is not started.
  var forgets = Module.mgSliceForgets || {};
  if (forgets[job]) { forgets[job](); delete forgets[job]; }
});
// A small part at once: a synchronous request of a blob address for the
// part, its bytes as the characters of a "x-user-defined" text.
EM_JS(double, mg_picked_read_now, (const char* name, double offset, double size, char* into), {
  var file = (Module.mgPickedFiles || {})[UTF8ToString(name)];
  if (!file) return -1;
  var url = URL.createObjectURL(file.slice(offset, offset + size));
  try {
    var request = new XMLHttpRequest();
    request.open("GET", url, false);
    request.overrideMimeType("text/plain; charset=x-user-defined");
    request.send();
    var text = request.responseText;
    var n = Math.min(text.length, size);
    for (var i = 0; i < n; i++) HEAPU8[into + i] = text.charCodeAt(i) & 255;
    return n;
  } catch (e) {
    return -1;
  } finally {
    URL.revokeObjectURL(url);
  }
});
// clang-format on

namespace mg::platform::web {

namespace {

// A view of a kept slice; the slice's bytes live as long as the view.
class SliceWindow : public FileWindow {
 public:
  SliceWindow(std::shared_ptr<char[]> held, std::string_view bytes) : held_(std::move(held)) { bytes_ = bytes; }

 private:
  std::shared_ptr<char[]> held_;
};

// Reads of the synchronous kind stay small: a detail row or a line's end.
constexpr std::size_t kReadNowBytes = 64 * 1024;

}  // namespace

void PickedFile::prepareReading() { mg_read_worker_start(); }

std::shared_ptr<const PickedFile> PickedFile::open(const std::string& name) {
  const double size = mg_picked_size(name.c_str());
  if (size < 0) return nullptr;
  prepareReading();
  return std::make_shared<PickedFile>(name, static_cast<std::uint64_t>(size));
}

PickedFile::~PickedFile() {
  for (const Slice& slice : slices_)
    if (slice.state == State::Reading) mg_slice_forget(slice.job);
}

PickedFile::Slice* PickedFile::kept(std::uint64_t index) const {
  for (Slice& slice : slices_) {
    if (slice.index != index) continue;
    if (slice.state == State::Reading) {
      const double state = mg_slice_state(slice.job);
      if (state != 0) {
        mg_slice_forget(slice.job);
        slice.state = state < 0 ? State::Failed : State::Read;
        slice.length = state < 0 ? 0 : static_cast<std::size_t>(state - 1);
      }
    }
    return &slice;
  }
  return nullptr;
}

void PickedFile::fetch(std::uint64_t index, std::uint64_t keepFrom) const {
  if (index * kSliceBytes >= size_ || kept(index)) return;
  if (slices_.size() >= kKeptSlices) {
    // The slice farthest behind the range goes first, then the farthest ahead.
    auto distance = [keepFrom](const Slice& slice) {
      return slice.index < keepFrom ? (std::uint64_t{1} << 62) + (keepFrom - slice.index) : slice.index - keepFrom;
    };
    auto farthest = std::max_element(slices_.begin(), slices_.end(),
                                      [&](const Slice& a, const Slice& b) { return distance(a) < distance(b); });
    // A forgotten read writes nothing more, so its buffer is free for another.
    if (farthest->state == State::Reading) mg_slice_forget(farthest->job);
    if (farthest->bytes.use_count() == 1) spare_.push_back(std::move(farthest->bytes));
    slices_.erase(farthest);
  }
  Slice slice;
  slice.index = index;
  const std::uint64_t start = index * kSliceBytes;
  const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(kSliceBytes, size_ - start));
  // Every buffer has room for a whole slice.
  if (spare_.empty()) {
    slice.bytes = std::shared_ptr<char[]>(new char[kSliceBytes]);
  } else {
    slice.bytes = std::move(spare_.back());
    spare_.pop_back();
  }
  slice.job = mg_slice_read(name_.c_str(), static_cast<double>(start), static_cast<double>(length), slice.bytes.get());
  slices_.push_back(std::move(slice));
}

bool PickedFile::ready(std::uint64_t offset, std::size_t size) const {
  if (offset >= size_ || size == 0) return true;
  const std::uint64_t first = offset / kSliceBytes;
  const std::uint64_t last = (std::min<std::uint64_t>(size_, offset + size) - 1) / kSliceBytes;
  for (std::uint64_t index = first; index <= last; ++index) fetch(index, first);
  // While the ranges go on through the file (a scan), the next slices come
  // while these are scored, read by the browser at once. A range elsewhere
  // (a line read back) needs its own slice only.
  // The same range asked again while it comes keeps the choice made for it.
  if (first != askedFirst_ || last != askedLast_) {
    readAhead_ = first == askedFirst_ || first == askedLast_ || first == askedLast_ + 1;
    askedFirst_ = first;
    askedLast_ = last;
  }
  if (readAhead_)
    for (std::uint64_t index = last + 1; index <= last + kReadAheadSlices; ++index) fetch(index, first);
  bool all = true;
  for (std::uint64_t index = first; index <= last; ++index) {
    const Slice* slice = kept(index);
    // A failed slice is "ready": its reads then fail at once.
    all &= slice && slice->state != State::Reading;
  }
  return all;
}

std::size_t PickedFile::readNow(std::uint64_t offset, char* out, std::size_t size) const {
  const double got = mg_picked_read_now(name_.c_str(), static_cast<double>(offset), static_cast<double>(size), out);
  return got < 0 ? 0 : static_cast<std::size_t>(got);
}

std::size_t PickedFile::readAt(std::uint64_t offset, char* out, std::size_t size) const {
  std::size_t done = 0;
  while (done < size && offset + done < size_) {
    const std::uint64_t at = offset + done;
    const Slice* slice = kept(at / kSliceBytes);
    std::size_t got = 0;
    if (slice && slice->state == State::Read) {
      const auto from = static_cast<std::size_t>(at - slice->index * kSliceBytes);
      if (from >= slice->length) break;
      got = std::min(size - done, slice->length - from);
      std::memcpy(out + done, slice->bytes.get() + from, got);
    } else {
      // The block around it, read at once and kept: the rows of a detail lie
      // near each other.
      const std::uint64_t blockStart = at - at % kReadNowBytes;
      if (nearBytes_.empty() || nearStart_ != blockStart) {
        nearBytes_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(kReadNowBytes, size_ - blockStart)));
        nearBytes_.resize(readNow(blockStart, nearBytes_.data(), nearBytes_.size()));
        nearStart_ = blockStart;
      }
      const auto from = static_cast<std::size_t>(at - blockStart);
      if (from >= nearBytes_.size()) break;
      got = std::min(size - done, nearBytes_.size() - from);
      std::memcpy(out + done, nearBytes_.data() + from, got);
    }
    done += got;
  }
  return done;
}

std::unique_ptr<FileWindow> PickedFile::window(std::uint64_t offset, std::size_t size) const {
  if (offset >= size_ || size == 0) return nullptr;
  const Slice* slice = kept(offset / kSliceBytes);
  if (slice && slice->state == State::Read) {
    const auto from = static_cast<std::size_t>(offset - slice->index * kSliceBytes);
    if (from >= slice->length) return nullptr;
    const std::size_t length = std::min(size, slice->length - from);
    return std::make_unique<SliceWindow>(slice->bytes, std::string_view(slice->bytes.get() + from, length));
  }
  // Not brought in by ready(): read at once, within this slice.
  const auto toSliceEnd = static_cast<std::size_t>((offset / kSliceBytes + 1) * kSliceBytes - offset);
  return readIntoWindow(*this, offset, std::min({size, toSliceEnd, static_cast<std::size_t>(size_ - offset)}));
}

}  // namespace mg::platform::web

#include "server/http/ContentCoding.h"

#include <zlib.h>
#include <zstd.h>

#include <cctype>
#include <vector>

namespace mg::server {
namespace {

// Fast levels: the column files are so repetitive that a low level already
// shrinks them to a few per cent, and the server must keep up with the wire.
constexpr int kZstdLevel = 1;
// A window of 128 KiB keeps each stream's state small; lines repeat within
// a few hundred bytes.
constexpr int kZstdWindowLog = 17;
// The frames of a column file, where zstd searches for the matches itself
// (server/http/ColumnFrames.h gives it the lines' own where it can): on these
// files level 2 packs about a tenth tighter than level 1 at the same speed.
constexpr int kFrameLevel = 2;
constexpr int kGzipLevel = 1;
constexpr int kGzipMemLevel = 8;

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The weight of one list entry: 1 without a q parameter, 0 for "q=0" in any
// of its spellings (0, 0.0, 0.000).
bool refused(std::string_view params) {
  while (!params.empty()) {
    const auto semicolon = params.find(';');
    std::string_view param = trim(params.substr(0, semicolon));
    params = semicolon == std::string_view::npos ? std::string_view() : params.substr(semicolon + 1);
    if (param.size() < 2 || std::tolower(static_cast<unsigned char>(param[0])) != 'q' || param[1] != '=') continue;
    const std::string_view value = trim(param.substr(2));
    if (value.empty()) continue;
    return value.find_first_not_of("0.") == std::string_view::npos;
  }
  return false;
}

}  // namespace

ContentCoding chooseCoding(std::string_view acceptEncoding) {
  bool zstd = false, gzip = false, any = false;
  bool zstdRefused = false, gzipRefused = false;
  while (!acceptEncoding.empty()) {
    const auto comma = acceptEncoding.find(',');
    const std::string_view entry = acceptEncoding.substr(0, comma);
    acceptEncoding = comma == std::string_view::npos ? std::string_view() : acceptEncoding.substr(comma + 1);
    const auto semicolon = entry.find(';');
    const std::string_view name = trim(entry.substr(0, semicolon));
    const bool no = semicolon != std::string_view::npos && refused(entry.substr(semicolon + 1));
    if (equalsIgnoringCase(name, "zstd")) (no ? zstdRefused : zstd) = true;
    else if (equalsIgnoringCase(name, "gzip") || equalsIgnoringCase(name, "x-gzip")) (no ? gzipRefused : gzip) = true;
    else if (name == "*" && !no) any = true;
  }
  if (!zstdRefused && (zstd || any)) return ContentCoding::Zstd;
  if (!gzipRefused && (gzip || any)) return ContentCoding::Gzip;
  return ContentCoding::Identity;
}

std::string_view codingName(ContentCoding coding) {
  switch (coding) {
    case ContentCoding::Zstd: return "zstd";
    case ContentCoding::Gzip: return "gzip";
    case ContentCoding::Identity: break;
  }
  return "";
}

struct BodyEncoder::State {
  ContentCoding coding = ContentCoding::Identity;
  ZSTD_CCtx* zstd = nullptr;
  z_stream gzip{};
  bool gzipOpen = false;
  bool failed = false;
  // Where the library writes before the bytes are appended to the output.
  std::vector<char> buffer;
};

BodyEncoder::BodyEncoder(ContentCoding coding) : state_(std::make_unique<State>()) {
  state_->coding = coding;
  state_->buffer.resize(coding == ContentCoding::Zstd ? ZSTD_CStreamOutSize() : 64 * 1024);
  if (coding == ContentCoding::Zstd) {
    state_->zstd = ZSTD_createCCtx();
    if (!state_->zstd || ZSTD_isError(ZSTD_CCtx_setParameter(state_->zstd, ZSTD_c_compressionLevel, kZstdLevel)) ||
        ZSTD_isError(ZSTD_CCtx_setParameter(state_->zstd, ZSTD_c_windowLog, kZstdWindowLog)))
      state_->failed = true;
  } else if (coding == ContentCoding::Gzip) {
    // 15 + 16: a gzip wrapper around a full deflate window.
    state_->gzipOpen =
        deflateInit2(&state_->gzip, kGzipLevel, Z_DEFLATED, 15 + 16, kGzipMemLevel, Z_DEFAULT_STRATEGY) == Z_OK;
    state_->failed = !state_->gzipOpen;
  }
}

BodyEncoder::~BodyEncoder() {
  if (state_->zstd) ZSTD_freeCCtx(state_->zstd);
  if (state_->gzipOpen) deflateEnd(&state_->gzip);
}

bool BodyEncoder::encode(std::string_view plain, bool last, std::string& out) {
  State& s = *state_;
  if (s.failed) return false;
  switch (s.coding) {
    case ContentCoding::Identity:
      out.append(plain);
      return true;
    case ContentCoding::Zstd: {
      ZSTD_inBuffer in{plain.data(), plain.size(), 0};
      const ZSTD_EndDirective mode = last ? ZSTD_e_end : ZSTD_e_continue;
      for (;;) {
        ZSTD_outBuffer o{s.buffer.data(), s.buffer.size(), 0};
        const std::size_t left = ZSTD_compressStream2(s.zstd, &o, &in, mode);
        if (ZSTD_isError(left)) {
          s.failed = true;
          return false;
        }
        out.append(s.buffer.data(), o.pos);
        // Done with this piece once the input is taken and, at the end,
        // everything is flushed.
        if (last ? left == 0 : in.pos == in.size) return true;
      }
    }
    case ContentCoding::Gzip: {
      z_stream& z = s.gzip;
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
      z.avail_in = static_cast<uInt>(plain.size());
      for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(s.buffer.data());
        z.avail_out = static_cast<uInt>(s.buffer.size());
        const int result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR) {
          s.failed = true;
          return false;
        }
        out.append(s.buffer.data(), s.buffer.size() - z.avail_out);
        if (last ? result == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0)) return true;
      }
    }
  }
  return false;
}

std::string encodeWhole(ContentCoding coding, std::string_view plain) {
  BodyEncoder encoder(coding);
  std::string out;
  if (!encoder.encode(plain, true, out)) return {};
  return out;
}

ZSTD_CCtx* makeFrameContext() {
  ZSTD_CCtx* context = ZSTD_createCCtx();
  if (!context) return nullptr;
  if (ZSTD_isError(ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, kFrameLevel)) ||
      ZSTD_isError(ZSTD_CCtx_setParameter(context, ZSTD_c_windowLog, kZstdWindowLog))) {
    ZSTD_freeCCtx(context);
    return nullptr;
  }
  return context;
}

std::size_t frameRoom(std::size_t plainBytes) { return ZSTD_compressBound(plainBytes); }

std::size_t encodeFrameInto(ZSTD_CCtx* context, std::string_view plain, char* room, std::size_t capacity) {
  if (!context) return 0;
  const std::size_t made = ZSTD_compress2(context, room, capacity, plain.data(), plain.size());
  return ZSTD_isError(made) ? 0 : made;
}

bool encodeFrame(ZSTD_CCtx* context, std::string_view plain, std::string& out) {
  const std::size_t at = out.size();
  out.resize(at + frameRoom(plain.size()));
  const std::size_t made = encodeFrameInto(context, plain, out.data() + at, out.size() - at);
  out.resize(at + made);
  return made > 0;
}

}  // namespace mg::server

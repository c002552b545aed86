#include "server/http/ResponseHead.h"

#include <charconv>

namespace mg::server {
namespace {

std::string_view reasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Unknown";
  }
}

void appendNumber(std::string& out, std::uint64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

}  // namespace

void writeResponseHead(const ResponseHeadFields& fields, std::string& out) {
  out.clear();
  out += "HTTP/1.1 ";
  appendNumber(out, static_cast<std::uint64_t>(fields.status));
  out += ' ';
  out += reasonOf(fields.status);
  out += "\r\nContent-Type: ";
  out += fields.contentType;
  if (!fields.contentEncoding.empty()) {
    out += "\r\nContent-Encoding: ";
    out += fields.contentEncoding;
  }
  if (fields.varies || !fields.contentEncoding.empty()) out += "\r\nVary: Accept-Encoding";
  if (!fields.etag.empty()) {
    out += "\r\nETag: ";
    out += fields.etag;
  }
  if (!fields.cacheControl.empty()) {
    out += "\r\nCache-Control: ";
    out += fields.cacheControl;
  }
  if (fields.retryAfterSeconds > 0) {
    out += "\r\nRetry-After: ";
    appendNumber(out, static_cast<std::uint64_t>(fields.retryAfterSeconds));
  }
  if (fields.chunked) {
    out += "\r\nTransfer-Encoding: chunked";
  } else if (fields.status != 304) {
    // A 304 has no body, and a length would have to be the 200's.
    out += "\r\nContent-Length: ";
    appendNumber(out, fields.contentLength);
  }
  out += fields.keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n";
}

}  // namespace mg::server

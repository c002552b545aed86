#include "server/http/ServerMemory.h"

#include <malloc.h>

namespace mg::server {

void keepHeapsTight() { ::mallopt(M_TOP_PAD, kHeapTopPad); }

std::uint64_t ServerMemory::inUse() const {
  return kFixedBytes + reservedBytes_.load() + connections_.load() * kConnectionBytes + documentBytes_.load() +
         cacheBytes_.load();
}

void ServerMemory::notePeak() {
  const std::uint64_t now = inUse();
  std::uint64_t seen = peak_.load();
  while (now > seen && !peak_.compare_exchange_weak(seen, now)) {
  }
}

bool ServerMemory::reserve(std::uint64_t bytes) {
  // Added first and taken back when over, so that two streams racing for
  // the last room cannot both get it. An eighth of the bound is kept for
  // connections, so that a crowd of downloads leaves room for players to
  // connect and be told to come back.
  reservedBytes_.fetch_add(bytes);
  if (inUse() > bound_ - bound_ / 8) {
    reservedBytes_.fetch_sub(bytes);
    return false;
  }
  notePeak();
  return true;
}

void ServerMemory::release(std::uint64_t bytes) { reservedBytes_.fetch_sub(bytes); }

bool ServerMemory::reserveStream(std::uint64_t bytes) {
  if (!reserve(bytes)) return false;
  streams_.fetch_add(1);
  return true;
}

void ServerMemory::releaseStream(std::uint64_t bytes) {
  release(bytes);
  streams_.fetch_sub(1);
}

void ServerMemory::connectionOpened() {
  connections_.fetch_add(1);
  notePeak();
}

void ServerMemory::connectionClosed() { connections_.fetch_sub(1); }

void ServerMemory::setDocumentBytes(std::uint64_t bytes) {
  documentBytes_.store(bytes);
  notePeak();
}

void ServerMemory::addDocumentBytes(std::uint64_t bytes) {
  documentBytes_.fetch_add(bytes);
  notePeak();
}

void ServerMemory::cacheGrew(std::uint64_t bytes) {
  cacheBytes_.fetch_add(bytes);
  notePeak();
}

void ServerMemory::cacheShrank(std::uint64_t bytes) { cacheBytes_.fetch_sub(bytes); }

}  // namespace mg::server

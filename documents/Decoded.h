#pragma once
// The outcome of reading a document: the value, or why there is none. Readers
// of server documents return this instead of throwing, because a cache file
// may hold anything the server (or a broken transfer) left in it.
#include <optional>
#include <string>
#include <utility>

namespace mg::app {

template <class T>
struct Decoded {
  std::optional<T> value;
  std::string error;  // empty when value is set

  static Decoded ok(T v) { return Decoded{std::move(v), {}}; }
  static Decoded fail(std::string why) { return Decoded{std::nullopt, std::move(why)}; }

  explicit operator bool() const { return value.has_value(); }
  const T& operator*() const { return *value; }
  T& operator*() { return *value; }
  const T* operator->() const { return &*value; }
  T* operator->() { return &*value; }
};

}  // namespace mg::app

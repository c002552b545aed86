#pragma once
// Named values handed to a scene or overlay when it is shown.
#include <any>
#include <map>
#include <string>

namespace mg::ui {

class SceneParams {
 public:
  SceneParams() = default;
  template <class T>
  SceneParams& set(const std::string& key, T value) {
    values_[key] = std::move(value);
    return *this;
  }
  bool has(const std::string& key) const { return values_.count(key) > 0; }
  // The value if it is there and of type T, else nullptr.
  template <class T>
  const T* get(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::any_cast<T>(&it->second);
  }

 private:
  std::map<std::string, std::any> values_;
};

}  // namespace mg::ui

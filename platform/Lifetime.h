#pragma once
// The span an owner allows its deferred callbacks to run in. A callback wrapped
// by guard() does nothing once the lifetime has ended or its owner is gone, so
// a timer or a download outcome that comes late cannot touch a freed object.
// renew() ends the current span and begins another: guards made before it stay
// dead (a screen's "while shown" span, which begins again at the next show).
//
// One thread only: the loop's. The guards hold the span weakly.
#include <functional>
#include <memory>

namespace mg::platform {

class Lifetime {
 public:
  Lifetime() = default;
  ~Lifetime() { end(); }
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  void end() { *span_ = false; }
  void renew() {
    end();
    span_ = std::make_shared<bool>(true);
  }
  bool ended() const { return !*span_; }

  // Takes any callable with one call signature, which it keeps:
  //   guard([this](int button) { ... }) is a std::function<void(int)>.
  template <class F>
  auto guard(F fn) const {
    return guarded(span_, std::function(std::move(fn)));
  }

 private:
  template <class R, class... Args>
  static std::function<void(Args...)> guarded(std::weak_ptr<bool> span, std::function<R(Args...)> fn) {
    return [span = std::move(span), fn = std::move(fn)](Args... args) {
      auto open = span.lock();
      if (open && *open && fn) fn(args...);
    };
  }

  std::shared_ptr<bool> span_ = std::make_shared<bool>(true);
};

}  // namespace mg::platform

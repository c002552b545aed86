#pragma once
// A jornada document: {"quiniela": {field: string, ...}}. The whole JSON is kept
// because the settings record stores the document as it came and the
// information tabs read fields that this type does not name.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "documents/Decoded.h"

namespace mg::app {

class JornadaDocument {
 public:
  // Needs an object whose "quiniela" is an object; anything else is an error.
  static Decoded<JornadaDocument> fromJson(nlohmann::json whole);
  static Decoded<JornadaDocument> parse(std::string_view text);

  const nlohmann::json& json() const { return whole_; }

  // A string field of "quiniela"; nothing when absent or not a JSON string.
  std::optional<std::string> field(std::string_view name) const;
  std::string fieldOr(std::string_view name, std::string_view fallback = "") const;

  // The jornada number exactly as it travels (text); a JSON number gives nothing.
  std::optional<std::string> jornada() const { return field("jornada"); }
  std::string fecha() const { return fieldOr("fecha"); }
  // Betting is closed only for the exact status "closed".
  bool isClosed() const { return field("status") == std::optional<std::string>("closed"); }

 private:
  explicit JornadaDocument(nlohmann::json whole) : whole_(std::move(whole)) {}
  // fromJson made sure the object is there.
  const nlohmann::json& quiniela() const { return *whole_.find("quiniela"); }

  nlohmann::json whole_;
};

// Both documents carry a jornada number as text and the texts are equal.
bool sameJornada(const JornadaDocument& a, const JornadaDocument& b);

}  // namespace mg::app

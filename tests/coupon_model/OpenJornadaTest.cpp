#include "app/coupon/model/OpenJornada.h"

#include <gtest/gtest.h>

#include "CouponFixtures.h"

namespace mg::app {
namespace {

using testing::jornadaDoc;

TEST(IsOpenJornada, SameNumberAsTextAndNotClosed) {
  struct Case {
    const char* label;
    std::optional<JornadaDocument> selected;
    std::optional<JornadaDocument> current;
    bool open;
  } cases[] = {
      {"same, open", jornadaDoc("8"), jornadaDoc("8"), true},
      {"same, other status", jornadaDoc("8"), jornadaDoc("8", "open"), true},
      {"same, closed", jornadaDoc("8"), jornadaDoc("8", "closed"), false},
      {"selected closed only", jornadaDoc("8", "closed"), jornadaDoc("8"), true},
      {"other jornada", jornadaDoc("7"), jornadaDoc("8"), false},
      {"no current", jornadaDoc("8"), std::nullopt, false},
      {"no selected", std::nullopt, jornadaDoc("8"), false},
      {"numeric jornada", *JornadaDocument::parse(R"({"quiniela":{"jornada":8}})").value,
       *JornadaDocument::parse(R"({"quiniela":{"jornada":8}})").value, false},
  };
  for (const auto& c : cases) {
    AppState app;
    app.jornada = c.selected;
    app.current = c.current;
    EXPECT_EQ(isOpenJornada(app), c.open) << c.label;
  }
}

TEST(CouponPermissions, WhoMayChangeTheCoupon) {
  struct Case {
    const char* label;
    bool open;
    std::optional<std::string> addJorEdit;
    CouponPermissions expected;  // signs, reduced, random, save, checks
  } cases[] = {
      {"open coupon", true, "no", {true, true, true, true, true}},
      {"open coupon, si", true, "si", {true, true, true, true, true}},
      {"added coupon", false, "si", {true, false, false, true, false}},
      {"saved coupon of a past jornada", false, "no", {false, false, false, false, true}},
      {"flag never set", false, std::nullopt, {false, false, false, false, true}},
  };
  for (const auto& c : cases) {
    AppState app;
    app.jornada = jornadaDoc("8");
    app.current = jornadaDoc(c.open ? "8" : "9");
    app.AddJorEdit = c.addJorEdit;
    EXPECT_EQ(couponPermissions(app), c.expected) << c.label;
  }
}

}  // namespace
}  // namespace mg::app

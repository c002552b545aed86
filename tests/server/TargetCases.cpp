#include "tests/server/TargetCases.h"

#include "common/Base64.h"
#include "tests/server/ServerTestSupport.h"

namespace mg::server::testing {

std::vector<TargetCase> targetCases() {
  const std::string page = "/default.aspx?a=1700000000&id=";
  auto id = [&](const std::string& decoded) { return page + base64Encode(decoded); };
  auto t = [&](const std::string& code, const std::string& arg) { return downloadTarget(code, arg); };
  const std::string good = requestId("mgj", "7");

  return {
      // Every served code.
      {"current jornada", t("mgc", "."), 200, "mg21"},
      {"jornada 7", t("mgj", "7"), 200, "mg7"},
      {"jornada 21", t("mgj", "21"), 200, "mg21"},
      {"live of jornada 7", t("mgl", "7"), 200, "live7"},
      {"today's live", t("mgl", "0"), 200, "live"},
      {"bet-type table", t("mgr", "."), 200, "red"},
      // Valid jornadas without a document.
      {"jornada 8 not stored", t("mgj", "8"), 404, ""},
      {"jornada 1 not stored", t("mgj", "1"), 404, ""},
      {"jornada 90 not stored", t("mgj", "90"), 404, ""},
      {"live of jornada 8 not stored", t("mgl", "8"), 404, ""},
      // Literal base64: "+" is a plus and "=" padding stays.
      {"plus and padding in id", page + "MTJ+M3xtZ2p8Nw==", 200, "mg7"},
      {"plus and one pad in id", page + "MTJ+MzR8bWdsfDA=", 200, "live"},
      {"plus turned into a space", page + "MTJ%20M3xtZ2p8Nw==", 400, ""},
      {"plus percent-encoded", page + "MTJ%2BM3xtZ2p8Nw==", 400, ""},
      {"padding dropped", page + "MTJ+M3xtZ2p8Nw", 400, ""},
      // Query shapes.
      {"keys in the other order", "/default.aspx?id=" + good + "&a=1", 200, "mg7"},
      {"extra keys", "/default.aspx?x=1&a=2&y&id=" + good + "&z=", 200, "mg7"},
      {"empty a", "/default.aspx?a=&id=" + good, 200, "mg7"},
      {"empty pass", id("|mgj|7"), 200, "mg7"},
      {"no query", "/default.aspx", 400, ""},
      {"empty query", "/default.aspx?", 400, ""},
      {"id missing", "/default.aspx?a=1", 400, ""},
      {"a missing", "/default.aspx?id=" + good, 400, ""},
      {"id twice", "/default.aspx?a=1&id=" + good + "&id=" + good, 400, ""},
      {"id without value", "/default.aspx?a=1&id", 400, ""},
      {"empty id", "/default.aspx?a=1&id=", 400, ""},
      // Not base64.
      {"id of symbols", page + "!!!!", 400, ""},
      {"id of wrong length", page + "abc", 400, ""},
      {"padding in the middle", page + "QQ==QQ==", 400, ""},
      {"url-safe alphabet", page + "MTJ-M3xtZ2p8Nw==", 400, ""},
      // Not pass|code|argument.
      {"no bar", id("1700000000"), 400, ""},
      {"one bar", id("1700000000|mgj"), 400, ""},
      {"argument with a bar", id("1|mgj|7|"), 400, ""},
      // Unknown codes.
      {"unknown code", id("1|mgx|7"), 400, ""},
      {"upper-case code", id("1|MGJ|7"), 400, ""},
      {"empty code", id("1||7"), 400, ""},
      {"column payload that is no coupon", id("1|mgg|QQ=="), 400, ""},
      // Arguments that are not one of the allowed forms.
      {"jornada 0", t("mgj", "0"), 400, ""},
      {"jornada 91", t("mgj", "91"), 400, ""},
      {"jornada with leading zero", t("mgj", "07"), 400, ""},
      {"negative jornada", t("mgj", "-1"), 400, ""},
      {"jornada with sign", t("mgj", "+7"), 400, ""},
      {"jornada with space", t("mgj", " 7"), 400, ""},
      {"jornada with line break", t("mgj", "7\n"), 400, ""},
      {"jornada in exponent form", t("mgj", "1e1"), 400, ""},
      {"huge jornada", t("mgj", "99999999999999999999"), 400, ""},
      {"empty jornada", t("mgj", ""), 400, ""},
      {"jornada dot", t("mgj", "."), 400, ""},
      {"live 00", t("mgl", "00"), 400, ""},
      {"live 91", t("mgl", "91"), 400, ""},
      {"live dot", t("mgl", "."), 400, ""},
      {"current with a number", t("mgc", "21"), 400, ""},
      {"current empty", t("mgc", ""), 400, ""},
      {"bet types with a number", t("mgr", "7"), 400, ""},
      {"path traversal in argument", t("mgj", "../mg7"), 400, ""},
      {"SQL in argument", t("mgj", "7' OR '1'='1"), 400, ""},
      // Other pages.
      {"other page", "/other.aspx?a=1&id=" + good, 404, ""},
      {"page in capitals", "/DEFAULT.ASPX?a=1&id=" + good, 404, ""},
      {"page with a tail", "/default.aspx/x?a=1&id=" + good, 404, ""},
      {"root", "/", 404, ""},
      // Only in memory: bytes an HTTP request line cannot carry.
      {"NUL in id", page + std::string("MTJ+\0M3xtZ2p8Nw==", 18), 400, "", false},
      {"space in id", page + "MTJ M3xtZ2p8Nw==", 400, "", false},
      {"empty target", "", 404, "", false},
  };
}

}  // namespace mg::server::testing

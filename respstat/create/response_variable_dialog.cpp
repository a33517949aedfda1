// The creation dialog of a response variable: its values checked and the
// work handed to the builder of the chosen kind.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "respdata/access/access.h"
#include "respdata/derived/derived.h"
#include "respstat/create/create.h"
#include "respstat/engine/engine.h"
#include "ui/core/exchange.h"

namespace respstat {

namespace {

// Ceiling for both columns of a general combination, the names and the factors. It sizes the
// buffers and is also the limit given to the exchange and the clamp, so the three must stay equal.
constexpr int32_t kMaxTerms = 10000;

// Cuts blanks and NULs off the end only; leading blanks stay. The exchange reads into blank-filled
// buffers, so the padding has to go before a text is compared.
std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

// Looks NAME up in the current directory's variable table, comparing 8 characters. A table that
// cannot be resolved gives the same false as a name that is not there.
bool variable_exists(std::string_view name) {
  static respdata::TableIds trc("TRC", {"TRC.NAM"});
  return trc.resolve() && respdata::find_named(trc.tab(), trc[0], name, 8) != 0;
}

// Reports a refusal in two lines. The name fills the $ field of FIRST, so it has to be supplied
// right after that line is put; an empty NAME means FIRST has no field. The caller's status is
// untouched.
void refuse(std::string_view first, std::string_view name, std::string_view second) {
  base::MSGPUT(first);
  if (!name.empty()) base::MSGFTX(name);
  base::MSGPUT(second);
  base::MSGUSE(2);
}

// Position (1-based) of the alternative chosen under KEY; 0 when unread.
int32_t alternative(std::string_view key, std::initializer_list<std::string_view> list, int32_t& st) {
  std::string text(20, ' ');
  ui::XSGALT(key, text, st);
  if (st != 0) return 0;
  return base::TXFIND(trimmed(text), list);
}

// The text comes back fitted to WIDTH even when the read failed, so callers have to test ST before
// they use it.
std::string text_of(std::string_view key, std::size_t width, int32_t& st) {
  std::string t(width, ' ');
  ui::XSGTXT(key, t, st);
  return respdata::fit(t, width);
}

}  // namespace

// STATUS starts at 1, so every early return, including those through refuse, reports failure
// without setting it again. Only the last line can turn it into 0, after a builder has run.
void CRERVA(int32_t& status) {
  status = 1;
  int32_t st = 0;
  const std::string name = text_of("Name", 8, st);
  if (st != 0) return;
  if (variable_exists(name)) return refuse("Response variable $$$$$$$$ already exist", name, "Combination terminated");
  const std::string descr = text_of("Descr", 72, st);
  // The position in this list is the case label below: "General Combination" is third and gives 3.
  // Reordering the list means renumbering the cases.
  const int32_t kind = alternative(
      "RType", {"Combined Motion", "First Derivated", "General Combination", "Second Derivated", "User Specified"}, st);
  if (st != 0) return;
  int32_t built = 1;
  switch (kind) {
    case 1: {
      const std::string point = text_of("PoiNam", 8, st);
      if (st != 0) return;
      // The specific points are looked up in directory 1, not in the body's. The saved directory
      // is set again before the result is tested, so a refusal also leaves the caller where it
      // was.
      int32_t saved = 0, dst = 0;
      respdata::RSGDIR(saved);
      respdata::RSSDIR(1, dst);
      static respdata::TableIds spp("SPP", {"SPP.NAM"});
      const bool found = dst == 0 && spp.resolve() && respdata::find_named(spp.tab(), spp[0], point, 8) != 0;
      respdata::RSSDIR(saved, dst);
      if (!found)
        return refuse("Specific point $$$$$$$$ does not exist", point, "Please use the CREATE SPECIFIC-POINT command");
      std::vector<std::string> motions(6, std::string(8, ' '));
      int32_t n = 0;
      ui::XSGTVC("ResNam", motions, 6, n, st);
      if (st != 0) return;
      if (n <= 0) return refuse("No rigid body response variables selected", "", "Combination terminated");
      const int32_t quantity = alternative("MType", {"Acceleration", "Displacement", "Velocity"}, st);
      const int32_t mode = alternative("RelAbs", {"Absolute", "Relative"}, st);
      // A relative motion reads no axis. The preset 3 keeps it past the test for axis 0 below.
      int32_t axis = 3;
      if (mode == 1) axis = alternative("AMode", {"X", "Y", "Z"}, st);
      // An alternative that could not be read is 0, so these tests also catch a failure whose ST a
      // later read has replaced.
      if (st != 0 || quantity == 0 || mode == 0 || axis == 0) return;
      float z = 0.0f;
      RSMOTP(name, descr, point, motions, n, quantity, mode, axis, false, z, built);
      break;
    }
    case 2:
    case 4: {
      const std::string source = text_of(kind == 2 ? "FirNam" : "SecNam", 8, st);
      if (st != 0) return;
      if (!variable_exists(source))
        return refuse("Response variable $$$$$$$$ does not exist", source, "Derivation terminated");
      if (kind == 2) respdata::RSDER1(name, descr, source, built);
      else respdata::RSDER2(name, descr, source, built);
      break;
    }
    case 3: {
      std::vector<std::string> names(kMaxTerms, std::string(72, ' '));
      int32_t n = 0;
      ui::XSGTVC("GResp", names, kMaxTerms, n, st);
      if (st != 0) return;
      // The clamp comes before the cast because a negative count would turn into an enormous size.
      names.resize(static_cast<std::size_t>(std::clamp<int32_t>(n, 0, kMaxTerms)));
      for (std::string& v : names) {
        // The cast to unsigned char is needed: toupper is undefined for negative values other than
        // EOF.
        for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        v = respdata::fit(v, 8);
        if (!variable_exists(v)) return refuse("Response variable $$$$$$$$ does not exist", v, "Combination terminated");
      }
      std::vector<float> factors(kMaxTerms, 0.0f);
      int32_t nf = 0;
      ui::XSGRVC("Fact", factors, kMaxTerms, nf, st);
      if (st != 0) return;
      if (nf <= 0 || names.empty()) return refuse("No response variables selected", "", "Combination terminated");
      // Names and factors pair up by position and the shorter column decides. Three names with two
      // factors give two terms, though the third name must still exist.
      const int32_t terms = std::min<int32_t>(nf, static_cast<int32_t>(names.size()));
      respdata::RSCOMB(name, descr, names, factors, terms, built);
      break;
    }
    case 5: {
      std::string option(20, ' ');
      ui::XSGALT("Spedopt", option, st);
      if (st != 0) return;
      float depth = 0.0f;
      // The first letter of the option, in either case, selects which depth field is read.
      ui::XSGREA(!option.empty() && (option[0] == 'S' || option[0] == 's') ? "SDepth" : "Depth", depth, st);
      if (st != 0) return;
      respdata::RSPUSR(name, descr, depth, trimmed(option), built);
      break;
    }
    // Reached when the type was read but matches none of the five alternatives.
    default:
      base::MSGPUT("Error in calling S/R CRERVA. Type of response");
      base::MSGPUT("varialble requested $$. No variable created");
      base::MSGFIN(kind);
      base::MSGUSE(5);
      return;
  }
  status = built == 0 ? 0 : 1;
}

}  // namespace respstat

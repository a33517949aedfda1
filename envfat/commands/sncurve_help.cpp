// The help on SN curves by name that "name??" gives at a curve field: what
// each curve matching the typed names is, its segments and its units.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "envfat/access/access.h"
#include "envfat/commands/command_support.h"
#include "ui/core/exchange.h"
#include "ui/core/msgout.h"
#include "ui/core/textutil.h"
#include "ui/help/help.h"

namespace envfat {

namespace {

std::string number(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.6g", static_cast<double>(v));
  return b;
}

// The family of a library curve by its type (LIBRARY-<family>).
std::string family(const std::string& type) {
  const std::string t = cmd::trim(type);
  return t.size() > 8 ? t.substr(8) : t;
}

// One curve's entry: its text, kind and units, then its segments from the
// ten parameters m0 S0 logN0 logA0 m1 S1 logN1 logA1 m2 logA2.
void describe(const std::string& name) {
  std::string type(72, ' '), text(72, ' ');
  std::string opt[2] = {std::string(72, ' '), std::string(72, ' ')};
  float par[10] = {};
  float thi[3] = {};
  int32_t npar = 10, st = 0;
  EFGSNC(name, type, text, opt, par, npar, thi, st);
  if (st != 0) return;
  const std::string kind = cmd::trim(type);
  const bool library = kind.rfind("LIBRARY", 0) == 0;
  ui::LuMsgBanner("SN curve " + name);
  if (!cmd::trim(text).empty()) ui::LuMsgIndentLine(cmd::trim(text));
  if (library) {
    ui::LuMsgIndentLine("A built-in curve (library " + family(type) + "): stress ranges in N/m^2,");
    ui::LuMsgIndentLine("thicknesses in m, log A for N/m^2.");
  } else {
    ui::LuMsgIndentLine("Made by CREATE SN-CURVE (" + kind + "), in the units of the stresses");
    ui::LuMsgIndentLine("it was made for.");
  }
  const auto segment = [](int i, float m, float loga, std::string end) {
    ui::LuMsgIndentLine("Segment " + std::to_string(i) + ": m = " + number(m) + ", log A = " + number(loga) + ", " +
                        end + ".");
  };
  const auto down_to = [](float s, float logn) {
    return "down to S = " + number(s) + " at N = 10^" + number(logn);
  };
  const auto cut_off = [](float s) { ui::LuMsgIndentLine("Below S = " + number(s) + ": no damage (cut-off)."); };
  segment(1, par[0], par[3], down_to(par[1], par[2]));
  if (par[4] <= 0.f) {
    cut_off(par[1]);
  } else if (par[6] <= 0.f) {
    segment(2, par[4], par[7], "down to zero");
  } else {
    segment(2, par[4], par[7], down_to(par[5], par[6]));
    if (par[8] <= 0.f) cut_off(par[5]);
    else segment(3, par[8], par[9], "down to zero");
  }
  if (thi[0] > 0.f)
    ui::LuMsgIndentLine("Thickness correction: (t / " + number(thi[0]) + ")^" + number(thi[2]) +
                        " above t = " + number(thi[1]) + ".");
  ui::LuMsgBanner(std::nullopt);
  ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerBox);
}

}  // namespace

void sn_curve_help(int32_t& status) {
  status = 0;
  std::vector<std::string> typed;
  int32_t st = 0;
  if (!cmd::present("HelpItemList") || !cmd::get_texts("HelpItemList", 72, 100, typed, st)) return;
  const std::vector<std::string> all = cmd::names("SNC.NAM", "", 16);
  for (const std::string& t : typed) {
    const std::string pattern = cmd::trim(t);
    bool any = false;
    for (const std::string& n : all) {
      const std::string name = cmd::trim(n);
      if (!ui::LuStrMatch(pattern, name)) continue;
      describe(name);
      any = true;
    }
    if (!any) {
      ui::LuMsgIndentLine("No SN curve of this model database is named " + pattern + ".");
      ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerBox);
    }
  }
}

}  // namespace envfat

// EFPRSN: the SN-curve table, one curve at a time: the branches with their
// slopes, intersections and intercepts, the stochastic capacity when the
// stochastic switch is on, and the thickness correction.

#include <cmath>
#include <string>
#include <vector>

#include "display/environment/environment.h"
#include "base/xprint/xprint.h"
#include "display/environment/table.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/frame/frame.h"
#include "tabledb/core/ds.h"

namespace display::environment {

namespace {

PrintTable& snTable() {
  static PrintTable* t = new PrintTable;  // lives for the run
  return *t;
}

std::vector<Field> snFields(bool stochastic) {
  std::vector<Field> f = {
      {"Name", "Name of the SN curve", "A", 16, 0},
      {"Branch", "Current branch of the curve", "A", 8, 0},
      {"m", "Inverse slope of the current branch of the curve", "F", 7, 3},
      {"S", "Stress range at intersection with next branch", "E", 10, 3},
      {" LogN", "Logarithm of number of cycles at branch intersection", "F", 7, 3},
      {"LogA", "Logarithm of number of cycles for stress range = 1.0", "F", 7, 3},
  };
  if (stochastic) {
    f.push_back({"logK", "Mean of log capacity (log(K0))", "F", 7, 3});
    f.push_back({" Std(lK)", "Stdv of log capacity (log(K0))", "F", 7, 4});
    f.push_back({" ", " ", "A", 1, 0});
  }
  return f;
}

// The stored standard deviation of log K0 of the curve; 0 without the field.
float stored_slk(std::string_view name) {
  const int32_t tab = envfat::table_id("SNC"), nam = envfat::field_id("SNC.NAM"), slk = envfat::field_id("SNC.SLK");
  if (tab == 0 || nam == 0 || slk == 0) return 0.0f;
  const int32_t rec = envfat::find_row(tab, nam, name);
  if (rec == 0) return 0.0f;
  float v = 0.0f;
  tabledb::DSXR(tabledb::JGET, tab, rec, slk, v);
  return std::isfinite(v) ? v : 0.0f;
}

bool begins(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The thickness-correction lines of a curve.
std::vector<std::string> thickness_lines(const float thi[3]) {
  const std::string templ = "                 Thickness correction:";
  const float ref = thi[0], cut = thi[1], exponent = thi[2];
  auto label = [](const char* l, float v) {
    std::string s = l;
    s.resize(12, ' ');
    std::string line(54, ' ');
    line += s;
    place(line, 66, pretty(v, 4, 13));
    return line;
  };
  if (exponent < 0.001f) return {templ + " None"};
  if (std::fabs(exponent - 0.25f) <= 0.001f && std::fabs(ref - cut) < 0.001f * ref) {
    std::string line = templ + " Standard T curve ThickRef";
    place(line, 66, pretty(ref, 4, 13));
    return {trimmed(line)};
  }
  std::string first = templ + " Arbitrary      ThickRef";
  place(first, 66, pretty(ref, 4, 13));
  return {trimmed(first), trimmed(label("ThickCut", cut)), trimmed(label("Exponent", exponent))};
}

void head(bool stochastic, int32_t& status) {
  PrintTable& t = snTable();
  base::PTPREP();
  if (!t.open("SNCURV", {"SN Curve"}, 80, snFields(stochastic))) {
    status = -1;
    return;
  }
  if (!t.nomenclature(status) || !t.blank(2, status)) return;
  t.page(2, status);
}

void curve(bool stochastic, std::string_view name, int32_t& status) {
  PrintTable& t = snTable();
  if (t.id() == 0) {
    status = -1;
    return;
  }
  std::string type(72, ' '), text(72, ' ');
  std::vector<std::string> opt(2, std::string(20, ' '));
  float par[10] = {}, thi[3] = {};
  int32_t npar = 10, st = 0;
  envfat::EFGSNC(name, type, text, opt, par, npar, thi, st);
  if (st != 0) return;
  const float slk = stochastic ? stored_slk(name) : 0.0f;
  if (!t.room(5, status)) return;
  if (!t.line(trimmed(name) + " " + trimmed(text), status)) return;
  if (!t.row(status)) return;
  t.put(2, "First");
  t.put(3, par[0]);
  t.put(4, par[1]);
  t.put(5, par[2]);
  t.put(6, par[3]);
  if (stochastic) {
    t.put(7, par[3] + 2.0f * slk);
    if (slk > 0.0f) t.put(8, slk);
    else t.free_text(8, " None");
  }
  if (!t.row(status)) return;
  const std::string& o1 = opt[0];
  const std::string& o2 = opt[1];
  t.put(2, "Second");
  if (begins(o1, "Hor") && begins(o2, "Ali")) {
    t.free_text(3, "  " + trimmed(o1));
  } else if (!begins(o1, "Hor") && begins(o2, "Ali")) {
    t.put(3, par[4]);
    t.put(6, par[7]);
  } else {
    t.put(3, par[4]);
    t.put(4, par[5]);
    t.put(5, par[6]);
    t.put(6, par[7]);
  }
  if (!t.row(status)) return;
  if (begins(o2, "Hor") || begins(o2, "Arb")) {
    t.put(2, "Third");
    if (begins(o2, "Hor")) {
      t.free_text(3, "  " + trimmed(o2));
    } else {
      t.put(3, par[8]);
      t.put(6, par[9]);
    }
    if (!t.row(status)) return;
  }
  if (!t.row(status)) return;
  for (const std::string& l : thickness_lines(thi))
    if (!t.line(l, status)) return;
  t.row(status);
}

}  // namespace

void EFPRSN(int32_t action, std::string_view name, int32_t& status) {
  status = 0;
  int32_t stochastic = 1;
  envfat::EFSNST("GET", stochastic);
  if (action == 1) {
    head(stochastic != 0, status);
  } else if (action == 2) {
    curve(stochastic != 0, name, status);
  } else if (action == 3) {
    const int32_t st = snTable().module_status();
    snTable().close();
    if (st != 0) status = 1;
  } else {
    status = -1;
  }
}

}  // namespace display::environment

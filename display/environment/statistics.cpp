// The prints of the wave statistics: the four kinds of scatter diagram (a
// row per sea-state cell, the shape and spreading columns shown where they
// change, then the totals) and the Nordenstrom model (its parameters and
// the zero-upcrossing periods and limiting heights it derives).

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/xprint/xprint.h"
#include "display/environment/environment.h"
#include "display/environment/table.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/frame/frame.h"
#include "numerics/grids/grids.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace display::environment {

namespace {

// One WST row as the prints read it.
struct Statistics {
  std::string text;
  std::vector<float> par, hs, tz, prb;
  std::vector<std::string> shape, spread;
  float p(int32_t i) const { return i >= 1 && i <= static_cast<int32_t>(par.size()) ? par[static_cast<std::size_t>(i - 1)] : 0.0f; }
  std::size_t cells() const { return std::min({hs.size(), tz.size(), prb.size()}); }
};

std::vector<std::string> dyn_names(int32_t tab, int32_t rec, int32_t fld, int32_t n) {
  std::vector<std::string> s(static_cast<std::size_t>(std::max(n, 0)), std::string(8, ' '));
  if (n > 0) tabledb::DEDYAC(tabledb::JGET, tab, rec, fld, 1, n, s, 8);
  for (std::string& x : s) x = trimmed(envfat::blank_nuls(x));
  return s;
}

std::vector<float> dyn_values(int32_t tab, int32_t rec, int32_t fld) {
  int32_t n = std::min(envfat::dynamic_count(tab, rec, fld), envfat::kMaxSeaStates);
  std::vector<float> v(static_cast<std::size_t>(std::max(n, 0)));
  if (n > 0) tabledb::DEDYAR(tabledb::JGET, tab, rec, fld, 1, n, v);
  v.resize(static_cast<std::size_t>(std::clamp<int32_t>(n, 0, static_cast<int32_t>(v.size()))));
  return v;
}

// The row NAME; false when there is none.
bool readStatistics(std::string_view name, bool with_cells, Statistics& s) {
  static envfat::FieldIdCache cache;
  const auto& id = envfat::resolve_ids(
      cache, "WST", {"WST.NAM", "WST.TXT", "WST.PAR", "WST.HSI", "WST.TZI", "WST.PRB", "WST.SPC", "WST.SPR"});
  const int32_t tab = id[0];
  if (tab == 0 || id[1] == 0) return false;
  const int32_t rec = envfat::find_row(tab, id[1], name);
  if (rec == 0) return false;
  s.text = trimmed(envfat::blank_nuls(envfat::get_text(tab, rec, id[2], 72)));
  s.par.assign(kMaxStatisticsParameters, 0.0f);
  int32_t got = 0;
  tabledb::DSXS(tabledb::JGET, tab, rec, id[3], s.par, kMaxStatisticsParameters, got);
  s.par.resize(static_cast<std::size_t>(std::clamp(got, 0, kMaxStatisticsParameters)));
  if (!with_cells) return true;
  s.hs = dyn_values(tab, rec, id[4]);
  s.tz = dyn_values(tab, rec, id[5]);
  s.prb = dyn_values(tab, rec, id[6]);
  const int32_t n = static_cast<int32_t>(s.cells());
  s.shape = dyn_names(tab, rec, id[7], std::min(n, envfat::dynamic_count(tab, rec, id[7])));
  s.spread = dyn_names(tab, rec, id[8], std::min(n, envfat::dynamic_count(tab, rec, id[8])));
  return true;
}

// A shape function's type and parameters.
using Shape = FunctionRow;
bool readShape(std::string_view name, Shape& s) { return s.read(name, 8); }

enum class Scatter { HsTp, OchiHubble, Issc, General };

struct ShapeColumn {
  const char* type;
  const char* label;
  std::vector<std::pair<int32_t, int32_t>> fields;  // (field, shape parameter)
};

struct ScatterKind {
  const char* table;
  std::vector<Field> lead;  // the height and period fields
  int32_t prob_width;
  std::vector<Field> tail;  // the type, shape and spreading fields
  int32_t type_field;       // its field number
  int32_t spread_field;     // 0: none
  std::vector<ShapeColumn> shapes;
};

const Field kHs = {"Hs", "Significant wave height", "E", 9, 3};
const Field kSpread = {"WaveSpr", "Name of the spreading function if short crested", "A", 8, 0};

const ScatterKind& scatterKind(Scatter k) {
  static const ScatterKind kinds[] = {
      {"PRITPS", {kHs, {"Tp", "Peak period", "F", 8, 4}}, 10, {{"Type", "Type of wave spectrum shape", "A", 4, 0}, kSpread}, 4, 5,
       {{"WAV-SHA-TORS", "Tors", {}}, {"WAV-SHA-PM", "P-M", {}}, {"WAV-SHA-JONSWAP", "JON", {}}}},
      {"PRIAPS",
       {{"Hs swell", "Significant wave height, swell", "E", 9, 3},
        {"Tp swell", "Wave height period, swell", "F", 7, 3},
        {"Sh swell", "Shape factor, swell", "F", 7, 3},
        {"Hs wind", "Significant wave height, wind", "E", 9, 3},
        {"Tp wind", "Wave height period, wind", "F", 7, 3},
        {"Sh wind", "Shape factor, wind", "F", 7, 3}},
       9, {{"Typ", "Type of wave spectrum", "A", 3, 0}}, 8, 0,
       {{"WAV-SHA-OCHIHUBB", "O-H", {{3, 2}, {4, 3}, {5, 4}, {6, 5}}}}},
      {"PRISSC", {kHs, {"T1", "Mean period", "F", 8, 4}}, 10, {{"Type", "Type of wave spectrum shape", "A", 4, 0}, kSpread}, 4, 5,
       {{"WAV-SHA-ISSC", "ISSC", {}}}},
      {"PRISCA", {kHs, {"Tz", "Zero upcrossing period", "F", 7, 3}}, 9,
       {{"Typ", "Type of wave spectrum shape", "A", 3, 0},
        {"L-param", "L-parameter in the General Gamma spectrum", "F", 6, 3},
        {"N-param", "N-parameter in the General Gamma spectrum", "F", 6, 3},
        {"Gamma", "Enhancement factor in the JONSWAP spectrum", "F", 7, 3},
        {"SigmaA", "Left width of the JONSWAP spectrum", "F", 6, 3},
        {"SigmaB", "Right width of the JONSWAP spectrum", "F", 6, 3},
        kSpread},
       4, 10,
       {{"WAV-SHA-GAMMA", "Gam", {{5, 2}, {6, 3}}}, {"WAV-SHA-PM", "P-M", {}}, {"WAV-SHA-JONSWAP", "JON", {{7, 2}, {8, 3}, {9, 4}}}}},
  };
  return kinds[static_cast<int>(k)];
}

void scatter(Scatter kind, std::string_view name, int32_t destination, int32_t& status) {
  status = 0;
  Statistics s;
  if (!readStatistics(name, true, s)) return;
  const ScatterKind& k = scatterKind(kind);
  const bool ochi = kind == Scatter::OchiHubble;
  const std::size_t n = s.cells();
  if (ochi) {
    Shape first;
    if (n == 0 || s.shape.empty() || !readShape(s.shape[0], first) || first.type != "WAV-SHA-OCHIHUBB") {
      status = -1;
      return;
    }
  }
  const float units = s.p(3);
  const bool counts = units >= 2.0f;
  std::vector<Field> fields = k.lead;
  if (counts) fields.push_back({"Occur", "Number of occurences", "I", 8, 0});
  else fields.push_back({"Prob", "Probability of occurence", "E", k.prob_width, 3});
  fields.insert(fields.end(), k.tail.begin(), k.tail.end());
  const int32_t occur = static_cast<int32_t>(k.lead.size()) + 1;
  base::PTPREP();
  PrintTable t;
  if (!t.open(k.table, {"Print of scatter diagram: " + trimmed(name), s.text.substr(0, std::min<std::size_t>(s.text.size(), 44))}, 72,
              fields)) {
    status = -1;
    return;
  }
  if (ochi && (!t.nomenclature(status) || !t.blank(1, status))) return;
  if (destination == 1) {
    if (!t.blank(1, status) || !t.line("Name:       " + trimmed(name), status)) return;
    if (!s.text.empty() && !t.line("Decription: " + s.text, status)) return;
  }
  if (!t.blank(2, status) || !t.page(2, status)) return;
  float total = 0.0f;
  std::string shape_before, spread_before;
  for (std::size_t i = 0; i < n; ++i) {
    t.put(1, s.hs[i]);
    t.put(2, s.tz[i]);
    if (counts) {
      t.put(occur, nearest(s.prb[i] * units));
    } else {
      t.put(occur, s.prb[i]);
      total += s.prb[i];
    }
    const std::string shape = i < s.shape.size() ? s.shape[i] : "";
    if (i == 0 || shape != shape_before) {
      Shape f;
      if (!readShape(shape, f)) return;  // the table is released without the totals
      for (const ShapeColumn& c : k.shapes) {
        if (f.type != c.type) continue;
        t.put(k.type_field, c.label);
        for (const auto& [field, par] : c.fields) t.put(field, f.p(par));
      }
      shape_before = shape;
    }
    const std::string spread = i < s.spread.size() ? s.spread[i] : "";
    if (k.spread_field > 0 && (i == 0 || spread != spread_before)) t.put(k.spread_field, spread);
    spread_before = spread;
    if (!t.row(status)) return;
  }
  if (!t.row(status)) return;
  std::string line;
  if (counts) {
    line = "Total number of occurences: ";
    place(line, 29, integer_left(nearest(units), 8));
  } else {
    line = "Total probability: ";
    place(line, 20, pretty(total, 3, 16));
  }
  if (!t.line(trimmed(line), status)) return;
  if (!ochi) {
    line = "Number of statistics points: ";
    place(line, 30, integer_left(static_cast<int32_t>(n), 6));
    if (!t.line(trimmed(line), status)) return;
  }
  t.blank(1, status);
}

}  // namespace

void EFPRHT(std::string_view name, int32_t destination, float, int32_t& status) {
  scatter(Scatter::HsTp, name, destination, status);
}
void EFPROH(std::string_view name, int32_t destination, float, int32_t& status) {
  scatter(Scatter::OchiHubble, name, destination, status);
}
void EFPRIS(std::string_view name, int32_t destination, float, int32_t& status) {
  scatter(Scatter::Issc, name, destination, status);
}
void EFPRGG(std::string_view name, int32_t destination, float, int32_t& status) {
  scatter(Scatter::General, name, destination, status);
}

// --- EFPRNS ------------------------------------------------------------------------------------

namespace {

// Element 1 of "CHAR LENGTH" of the directory that was current before the
// library's own.
float characteristicLength() {
  int32_t st = 0;
  envfat::EFSDIR("RESET", st);
  std::vector<float> v(1, 0.0f);
  int32_t count = 0;
  tabledb::DAGERA("CHAR LENGTH", 1, 1, count, v, st);
  envfat::EFSDIR("EF", st);
  return count >= 1 ? v[0] : 0.0f;
}

std::string f73(float v) { return formatted(v, "(F7.3)", 7); }

}  // namespace

void EFPRNS(std::string_view name, float gravity, int32_t& status) {
  status = 0;
  const float length = characteristicLength();
  Statistics s;
  if (!readStatistics(name, false, s)) return;
  // The five values of a visual period lie at parameters 5i + 11 .. 5i + 15:
  // more periods than the parameters hold are not read.
  const int32_t ntv = std::clamp(nearest(s.p(4)), 0, kMaxVisualPeriods);
  const int32_t nhs = nearest(s.p(5));
  const int32_t ntz = std::clamp(nearest(s.p(6)), 0, numerics::kMaxModelPeriods);
  const int32_t flag = nearest(s.p(7));
  const int32_t nsd = nearest(s.p(8));
  const float hmax = s.p(9), ah = s.p(10), bh = s.p(11), steep = s.p(12), at = s.p(13), bt = s.p(14),
              cond = s.p(15);
  const std::string desc = s.text;
  base::PTPREP();
  PrintTable t;
  if (!t.open("NORMOD", {"Wave statistic using", "Nordenstroems model"}, 72,
              {{trimmed(name) + " :", "", "A", 10, 0},
               {desc.empty() ? std::string(" ") : desc, "", "A", std::max<int32_t>(1, static_cast<int32_t>(desc.size())), 0}})) {
    status = -1;
    return;
  }
  if (!t.blank(2, status) || !t.page(2, status) || !t.blank(2, status)) return;
  auto lines = [&](std::initializer_list<std::string> l) {
    for (const std::string& x : l)
      if (!t.line(x, status)) return false;
    return true;
  };
  if (!t.room(5, status)) return;
  if (!lines({"Parameters of Distributions of Visual Wave Heigths (Hv):", std::string(56, '='),
              " Period Tv    Prob(Tv)      H0       HC-H0      Gamma",
              "-----------  ----------  --------  ---------  ---------"}))
    return;
  std::vector<float> tv(static_cast<std::size_t>(std::max(ntv, 1)));
  for (int32_t i = 1; i <= ntv; ++i) {
    const int32_t b = 5 * i + 11;
    tv[static_cast<std::size_t>(i - 1)] = s.p(b);
    std::string l;
    place(l, 3, f73(s.p(b)));
    if (s.p(b + 1) > 0.001f) place(l, 15, f73(s.p(b + 1)));
    else place(l, 14, formatted(s.p(b + 1), "(1PE10.3)", 10));
    place(l, 26, f73(s.p(b + 2)));
    place(l, 37, f73(s.p(b + 3)));
    place(l, 48, f73(s.p(b + 4)));
    if (!t.line(l, status)) return;
  }
  if (!t.room(11, status)) return;
  if (!lines({" ", " ", "Relationship, Zero Upcrossing Period (Tz) & Visual Period (Tv):", std::string(63, '='), " "})) return;
  if (flag != 0) {
    if (!lines({"     Probability Distribution of Tz: Log-Normal", "     Standard Formula Used         : Tz = AT * Tv**BT"}))
      return;
  } else if (!lines({"     Probability Distribution of Tz is Normal"})) {
    return;
  }
  std::string l;
  place(l, 1, integer_centred(nearest(s.p(6)), 9));
  place(l, 12, integer_centred(nsd, 9));
  place(l, 24, f73(cond));
  place(l, 35, f73(at));
  place(l, 45, f73(bt));
  if (!lines({" ", "NumbOf Tz  NumbOf SD  Cond Coeff     AT        BT", "---------  ---------  ----------  --------  --------", l}))
    return;
  if (!t.room(10, status)) return;
  l.clear();
  place(l, 1, integer_centred(nhs, 9));
  place(l, 13, f73(hmax));
  place(l, 24, f73(steep));
  place(l, 34, f73(ah));
  place(l, 44, f73(bh));
  if (!lines({" ", " ", "Significant Wave Heights (Hs) and Wave Height Limitation:", std::string(57, '='), " ",
              "     Standard Formula Used: Hs = AH * Hv**BH", " ", "NumbOf Hs  Max Value  Steepness     AH        BH",
              "---------  ---------  ---------  --------  --------", l}))
    return;
  std::vector<float> tz(static_cast<std::size_t>(std::max(ntz, 1))), hl(tz.size());
  float delta = 0.0f;
  if (ntz > 0 && ntv > 0)
    numerics::EFLNDS(ntz, ntv, flag, nsd, length, cond, steep, gravity, at, bt, tv.data(), delta, tz.data(), hl.data());
  if (!t.room(ntz + 7, status)) return;
  if (!lines({" ", " ", "Zero Upcrossing Periods and Limiting Sign. Wave Heigths Used:", std::string(61, '='), " ",
              "Period Tz    Limit Of Hs", "---------    -----------"}))
    return;
  const float scale = gravity > 0.0f && length > 0.0f ? std::sqrt(length / gravity) : 0.0f;
  for (int32_t i = 0; i < ntz; ++i) {
    std::string r;
    place(r, 2, f73(scale * tz[static_cast<std::size_t>(i)]));
    place(r, 16, f73(length * hl[static_cast<std::size_t>(i)]));
    if (!t.line(r, status)) return;
  }
}

}  // namespace display::environment

/*
 * Vets spectrum parameters and point lists, and finds or creates the FUN records that hold named
 * functions. The two parameter checks only judge and report; they never touch the table, so a
 * caller has to run them before storing. Creation goes through one routine, which the
 * find-or-create helpers call only after a lookup has failed. A refusal is built up as message
 * lines, issued by a closing MSGUSE, and returned as false.
 */
#include "envfat/commands/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "ui/menu/protocol.h"
#include "envfat/access/fieldio.h"
#include "envfat/commands/command_support.h"
#include "envfat/frame/frame.h"
#include "numerics/spectra/spectra.h"
#include "tabledb/core/ds.h"

namespace envfat {

namespace {

// V (above 0) with five significant digits, rounded up when UP, else down,
// so that the value shown as an edge of a range is itself inside it.
std::string edge_text(double v, bool up) {
  // The power of ten of the fifth digit: for 1234.567 the logarithm floors to 3, so the unit is
  // 0.1 and the result is 1.2346E+03 up or 1.2345E+03 down.
  const double unit = std::pow(10.0, std::floor(std::log10(v)) - 4.0);
  char b[32];
  std::snprintf(b, sizeof b, "%.4E", (up ? std::ceil(v / unit) : std::floor(v / unit)) * unit);
  return b;
}
std::string value_text(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.5G", v);
  return b;
}

}  // namespace

bool jonswap_taken(float gamma, float sigmaa, float sigmab, std::string_view refused, std::string_view kept) {
  const double v[3] = {gamma, sigmaa, sigmab};
  if (!numerics::jonswapShapeComputable(v[0], v[1], v[2])) {
    // Each edge is rounded inward, the lower one up and the upper one down, so a user who types
    // the printed limit is accepted.
    const std::string low = edge_text(numerics::kJonswapMinParameter, true),
                      high = edge_text(numerics::kJonswapMaxParameter, false);
    base::MSGPUT("Jonswap spectrum with gamma " + value_text(v[0]) + ", sigma A " + value_text(v[1]) +
                 " and sigma B " + value_text(v[2]));
    base::MSGPUT("(as kept, in single precision): its ordinates cannot be computed.");
    base::MSGPUT("Gamma and sigma A must lie between " + low + " and " + high + ",");
    base::MSGPUT("sigma B between " + edge_text(numerics::jonswapMinSigmaB(), true) + " and " + high + ".");
    base::MSGPUT(refused);
    base::MSGUSE(2);
    return false;
  }
  // Unusual is not refused: the warning has severity 1 and control still reaches the true return.
  if (v[0] < numerics::kJonswapUsualGammaLow || v[0] > numerics::kJonswapUsualGammaHigh) {
    base::MSGPUT("Jonswap gamma " + value_text(v[0]) + " is outside the usual range of the peak enhancement");
    base::MSGPUT("factor, " + value_text(numerics::kJonswapUsualGammaLow) + " to " +
                 value_text(numerics::kJonswapUsualGammaHigh) + ". " + std::string(kept) + "; apply results with care.");
    base::MSGUSE(1);
  }
  return true;
}

bool general_gamma_taken(float l, float n, std::string_view refused) {
  if (numerics::generalGammaMomentsDefined(l, n)) return true;
  // Appends a number to the message line under construction, so the order of the calls below is
  // the word order of the sentence.
  auto limit = [](double v) { base::MSGARE(1, static_cast<float>(v), "Pretty", 5); };
  base::MSGPUT("General gamma spectrum with factor L");
  limit(l);
  base::MSGATX(1, "and factor N");
  limit(n);
  base::MSGATX(0, ":");
  base::MSGPUT("its spectral moments cannot be computed.");
  // Both lower bounds on L apply: with N = 1 it must exceed 4, with N = 3 the bound 5 - N is 2 and
  // 3 governs.
  base::MSGPUT("L must be greater than 3 and than 5 - N and at most");
  limit(numerics::kGeneralGammaMaxL);
  base::MSGATX(0, ",");
  base::MSGPUT("N greater than 0 and at most");
  limit(numerics::kGeneralGammaMaxN);
  base::MSGATX(0, ",");
  base::MSGPUT("and (L - 1)/N at most");
  limit(numerics::kGeneralGammaMaxRatio);
  base::MSGATX(0, ".");
  base::MSGPUT(refused);
  base::MSGUSE(2);
  return false;
}


std::string numbered_name(std::string_view prefix, int32_t number) {
  std::string digits(4, ' ');
  int32_t nchar = 0;
  base::TXINT(number, "Left", digits, 4, nchar);
  return cmd::trim(std::string(prefix) + digits);
}

int32_t new_function(std::string_view name, std::string_view type, std::span<const float> params, int32_t allotted) {
  const int32_t tab = table_id("FUN"), nam = field_id("FUN.NAM"), typ = field_id("FUN.TYP"), par = field_id("FUN.PAR");
  // An id of 0 means the table or field is unknown, so nothing is created.
  if (tab == 0 || nam == 0 || typ == 0 || par == 0) return 0;
  const int32_t size[1] = {allotted}, fld[1] = {par};
  int32_t rec = 0, ierr = 0;
  // The room for PAR is fixed here, per record, so ALLOTTED must cover the parameters written
  // below.
  tabledb::DERECV(tab, 1, size, fld, rec, ierr);
  if (ierr != 0 || rec <= 0) return 0;
  put_text(tab, rec, nam, name, 8);
  if (!params.empty()) {
    std::vector<float> p(params.begin(), params.end());
    int32_t n = static_cast<int32_t>(p.size());
    tabledb::DSXS(tabledb::JPUT, tab, rec, par, p, n, n);
  }
  put_text(tab, rec, typ, type, 16);
  return rec;
}

bool ensure_shape(std::string_view name, std::string_view type) {
  // Only the name is compared; an existing function of another type also counts as success.
  if (find_row(table_id("FUN"), field_id("FUN.NAM"), name) != 0) return true;
  return new_function(name, type, {}, 4) != 0;
}

std::string numbered_shape(std::string_view prefix, std::string_view type, std::initializer_list<float> params) {
  const int32_t tab = table_id("FUN"), nam = field_id("FUN.NAM"), par = field_id("FUN.PAR");
  const std::vector<std::string> list = cmd::names("FUN.NAM", type, 8);
  int32_t largest = 0;
  for (const std::string& n : list) {
    const int32_t rec = find_row(tab, nam, n);
    if (rec == 0) continue;
    std::vector<float> p(5, 0.f);
    int32_t got = 5;
    tabledb::DSXS(tabledb::JGET, tab, rec, par, p, 5, got);
    bool same = true;
    // Parameter 1 is the function's own number, so the comparison starts at index 1.
    std::size_t i = 1;
    for (float v : params) same = same && std::fabs(p[i++] - v) < 0.00001f;
    if (same) return cmd::trim(n);
    // Complete only when no function matched, since a match returns early.
    largest = std::max<int32_t>(largest, static_cast<int32_t>(std::lround(p[0])));
  }
  // The next number whose name no function holds yet.
  int32_t number = largest + 1;
  while (find_row(tab, nam, numbered_name(prefix, number)) != 0) ++number;
  // The number goes first: PARAMS of two values give three parameters and an allotment of 3, three
  // values give 4.
  std::vector<float> p{static_cast<float>(number)};
  p.insert(p.end(), params.begin(), params.end());
  const std::string name = numbered_name(prefix, number);
  return new_function(name, type, p, static_cast<int32_t>(p.size()) == 3 ? 3 : 4) != 0 ? name : "";
}

}  // namespace envfat

namespace envfat {

bool function_in_use(std::string_view name, bool report) {
  const int32_t tab = table_id("FUN");
  const int32_t rec = find_row(tab, field_id("FUN.NAM"), name);
  if (rec == 0) return false;
  if (report) {
    base::MSGPUT("Function $$$$$$$$$$$$ already exists");
    base::MSGFTX(cmd::trim(name));
    base::MSGPUT("as function type: $$$$$$$$$$$$$$$$");
    base::MSGFTX(cmd::trim(get_text(tab, rec, field_id("FUN.TYP"), 16)));
    base::MSGUSE(2);
    ui::AINTRY(1);
  }
  return true;
}

// Pairs beyond the shorter vector are dropped. Both vectors are left cut and sorted even when the
// result is false.
bool sorted_points(std::vector<float>& x, std::vector<float>& y) {
  const std::size_t n = std::min(x.size(), y.size());
  x.resize(n);
  y.resize(n);
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  // Sorting indices keeps the pairs together, and stability keeps equal abscissas in the order
  // given: x 3, 1, 1 with y 30, 10, 11 becomes x 1, 1, 3 with y 10, 11, 30.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return x[a] < x[b]; });
  std::vector<float> xs(n), ys(n);
  for (std::size_t i = 0; i < n; ++i) {
    xs[i] = x[order[i]];
    ys[i] = y[order[i]];
  }
  x = std::move(xs);
  y = std::move(ys);
  if (static_cast<int32_t>(n) <= kMaxFunctionPoints) return true;
  base::MSGPUT("More than $$$ points are given; a function holds at most $$$.");
  base::MSGFIN(static_cast<int32_t>(n));
  base::MSGFIN(kMaxFunctionPoints);
  base::MSGPUT("The function is not stored");
  base::MSGUSE(2);
  return false;
}

}  // namespace envfat

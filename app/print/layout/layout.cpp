// Code shared by the result-table layouts: the recorded table widths, the
// limit and angle texts, and the definition of a planned record in a print
// table.

#include "app/print/layout/layout.h"

#include <algorithm>

#include "app/print/layout/layout_internal.h"
#include "fatigue/selection/state/state.h"
#include "base/text/text.h"
#include "base/xprint/xprint.h"

namespace print {

ResultTableWidths& resultTableWidths() {
  static ResultTableWidths w;
  return w;
}

bool sameWord(std::string_view a, std::string_view b) {
  auto trim = [](std::string_view s) {
    const int32_t n = base::TXLEN(s);
    return s.substr(0, static_cast<std::size_t>(n));
  };
  return trim(a) == trim(b);
}

std::string limitText(float limit) {
  std::string t(6, ' ');
  int32_t n = 0;
  base::TXREAL(limit, "Left", "Pretty", 3, t, 6, n);
  return t;
}

std::string angleExplanation(int32_t method) {
  std::string s = "Sector Angle of Weld Normal Line. ";
  if (method == 0)
    s += "Sector Stress Method.";
  else if (method == 1)
    s += "Area Stress Method.";
  else
    s += " ";
  return s;
}

namespace detail {

Switches switches() {
  Switches s;
  s.weibull = selection::weibullFit().on == 1;
  s.weld = selection::weldLineState().assigned;
  s.method = selection::weldLineState().method;
  return s;
}

std::string failText(std::string_view fail, float limit) {
  std::string s(fail);
  if (s.size() < 40) s.resize(40, ' ');
  return s + limitText(limit);
}

std::string cut(std::string_view text, std::size_t buffer) {
  return std::string(text.substr(0, std::min(text.size(), buffer)));
}

}  // namespace detail

int32_t defineRecord(int32_t table, const ResultLayout& plan) {
  int32_t first = 0, st = 0;
  auto keep = [&] {
    if (first == 0) first = st;
  };
  base::PTBREC(table, st);
  keep();
  base::PTNLIN(table, plan.lines, st);
  keep();
  for (const FieldDef& f : plan.fields) {
    base::PTDFLD(table, f.line, f.seq, f.header, f.text, f.type, st);
    keep();
    base::PTFATT(table, f.line, f.seq, f.width, f.decimals, st);
    keep();
  }
  for (const FieldDef& f : plan.fields)
    if (f.tie != 0) {
      base::PTDLFL(table, f.line, f.seq, f.tie, 1, f.tieSeq, st);
      keep();
    }
  return first;
}

namespace {

void handBack(const ResultLayout& plan, int32_t nextra, int32_t& count, int32_t& perLine, std::string& codes,
              std::span<GridPos> grid, std::span<GridPos> field) {
  count = plan.count;
  perLine = plan.perLine;
  const std::size_t n = static_cast<std::size_t>(std::clamp(nextra, 0, kExtraCapacity));
  codes.assign(n, 'C');
  for (std::size_t j = 0; j < n; ++j) codes[j] = plan.codes[j];
  for (std::size_t j = 0; j < grid.size() && j < plan.grid.size(); ++j) grid[j] = plan.grid[j];
  for (std::size_t j = 0; j < field.size() && j < plan.field.size(); ++j) field[j] = plan.field[j];
}

LayoutRequest request(int32_t family, std::string_view priority, std::string_view extent, std::string_view kind,
                      float limit) {
  LayoutRequest r;
  r.family = family;
  r.priority = priority;
  r.extent = extent;
  r.kind = kind;
  r.limit = limit;
  return r;
}

}  // namespace

void KDPRTW(int32_t table, int32_t family, std::string_view priority, std::string& extent, std::string_view kind,
            int32_t nextra, float limit, int32_t& count, int32_t& perLine, std::string& codes) {
  const ResultLayout plan = widePlan(request(family, priority, extent, kind, limit));
  extent = "FULL";
  extent.resize(7, ' ');
  defineRecord(table, plan);
  resultTableWidths().wide = plan.width;
  handBack(plan, nextra, count, perLine, codes, {}, {});
}

void KDPRTP(int32_t table, int32_t family, std::string_view priority, std::string& extent, std::string_view kind,
            int32_t nextra, float limit, int32_t& count, int32_t& perLine, std::string& codes,
            std::span<GridPos> grid, std::span<GridPos> field) {
  const ResultLayout plan = portraitPlan(request(family, priority, extent, kind, limit));
  defineRecord(table, plan);
  resultTableWidths().portrait = plan.width;
  handBack(plan, nextra, count, perLine, codes, grid, field);
}

void KDPRTL(int32_t table, int32_t family, std::string_view priority, std::string& extent, std::string_view kind,
            int32_t nextra, float limit, int32_t& count, int32_t& perLine, std::string& codes,
            std::span<GridPos> grid, std::span<GridPos> field) {
  const ResultLayout plan = landscapePlan(request(family, priority, extent, kind, limit));
  defineRecord(table, plan);
  resultTableWidths().landscape = plan.width;
  handBack(plan, nextra, count, perLine, codes, grid, field);
}

}  // namespace print

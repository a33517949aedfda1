#include "envfat/commands/shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "ui/menu/protocol.h"
#include "envfat/access/fieldio.h"
#include "envfat/commands/command_support.h"
#include "envfat/frame/frame.h"
#include "tabledb/core/ds.h"

namespace envfat {

std::string numbered_name(std::string_view prefix, int32_t number) {
  std::string digits(4, ' ');
  int32_t nchar = 0;
  base::TXINT(number, "Left", digits, 4, nchar);
  return cmd::trim(std::string(prefix) + digits);
}

int32_t new_function(std::string_view name, std::string_view type, std::span<const float> params, int32_t allotted) {
  const int32_t tab = table_id("FUN"), nam = field_id("FUN.NAM"), typ = field_id("FUN.TYP"), par = field_id("FUN.PAR");
  if (tab == 0 || nam == 0 || typ == 0 || par == 0) return 0;
  const int32_t size[1] = {allotted}, fld[1] = {par};
  int32_t rec = 0, ierr = 0;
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
    std::size_t i = 1;
    for (float v : params) same = same && std::fabs(p[i++] - v) < 0.00001f;
    if (same) return cmd::trim(n);
    largest = std::max<int32_t>(largest, static_cast<int32_t>(std::lround(p[0])));
  }
  // The next number whose name no function holds yet.
  int32_t number = largest + 1;
  while (find_row(tab, nam, numbered_name(prefix, number)) != 0) ++number;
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

bool sorted_points(std::vector<float>& x, std::vector<float>& y) {
  const std::size_t n = std::min(x.size(), y.size());
  x.resize(n);
  y.resize(n);
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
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

#include "display/environment/table.h"

#include <algorithm>
#include <cmath>

#include "base/text/text.h"
#include "base/xprint/xprint.h"
#include "envfat/access/access.h"

namespace display::environment {

bool PrintTable::open(std::string_view name, const std::vector<std::string>& titles, std::size_t title_width,
                      const std::vector<Field>& fields) {
  close();
  module_status_ = 0;
  int32_t st = 0, t = 0;
  bool existed = false;
  base::PTDTAB(name, 3, t, existed, st);
  if (st == 0 && existed) {
    base::PTRTAB(name, st);
    if (st == 0) base::PTDTAB(name, 3, t, existed, st);
  }
  if (st != 0 || existed) return false;
  name_ = std::string(name);
  for (const std::string& title : titles)
    if (st == 0 && !trimmed(title).empty()) base::PTTNAM(t, title.substr(0, std::min(title.size(), title_width)), st);
  if (st == 0) base::PTBREC(t, st);
  for (std::size_t i = 0; i < fields.size() && st == 0; ++i) {
    const Field& f = fields[i];
    const int32_t seq = static_cast<int32_t>(i + 1);
    base::PTDFLD(t, 1, seq, f.name, f.text, f.type, st);
    if (st == 0) base::PTFATT(t, 1, seq, f.width, f.decimals, st);
  }
  if (st == 0) base::PTEREC(t, st);
  if (st == 0) base::PTETAB(t, st);
  if (st == 0) base::PTSTAB(name, t, st);
  if (st != 0) {
    module_status_ = st;
    int32_t rst = 0;
    base::PTRTAB(name, rst);
    name_.clear();
    return false;
  }
  table_ = t;
  return true;
}

void PrintTable::close() {
  if (name_.empty()) return;
  int32_t st = 0;
  base::PTRTAB(name_, st);
  name_.clear();
  table_ = 0;
}

bool PrintTable::done(int32_t st, int32_t& status) {
  if (st != 0) {
    module_status_ = st;
    if (status == 0) status = 1;
    return false;
  }
  if (base::PTUSTP()) {
    status = -1;
    return false;
  }
  return true;
}

bool PrintTable::line(std::string_view text, int32_t& status) {
  int32_t st = 0;
  base::PTWLIN(table_, text.empty() ? std::string_view(" ") : text, st);
  return done(st, status);
}

bool PrintTable::blank(int32_t count, int32_t& status) {
  for (int32_t i = 0; i < count; ++i)
    if (!line(" ", status)) return false;
  return true;
}

bool PrintTable::row(int32_t& status) {
  int32_t st = 0;
  base::PTPEND(table_, st);
  return done(st, status);
}

bool PrintTable::nomenclature(int32_t& status) {
  int32_t st = 0;
  base::PTNOMN(table_, st);
  return done(st, status);
}

bool PrintTable::page(int32_t mode, int32_t& status) {
  int32_t st = 0;
  base::PTPAGE(table_, mode, st);
  if (st != 0) {
    module_status_ = st;
    if (status == 0) status = 1;
    return false;
  }
  return true;
}

bool PrintTable::room(int32_t lines, int32_t& status) {
  int32_t st = 0;
  base::PTATXT(table_, lines, 0, st);
  if (st != 0) {
    module_status_ = st;
    if (status == 0) status = 1;
    return false;
  }
  return true;
}

void PrintTable::put(int32_t seq, float value) {
  int32_t st = 0;
  base::PTPRVA(table_, 1, seq, value, st);
}
void PrintTable::put(int32_t seq, int32_t value) {
  int32_t st = 0;
  base::PTPIVA(table_, 1, seq, value, st);
}
void PrintTable::put(int32_t seq, std::string_view text) {
  int32_t st = 0;
  base::PTPCVA(table_, 1, seq, text, st);
}
void PrintTable::free_text(int32_t seq, std::string_view text) {
  int32_t st = 0, mode = 2;
  base::PTPFTX(table_, 1, seq, text, mode, st);
}

namespace {

// VALUE by TXREAL, placed by ADJUST in WIDTH columns.
std::string real_text(float value, std::string_view adjust, std::string_view format, int32_t nsig, int32_t width) {
  std::string t(static_cast<std::size_t>(width), ' ');
  int32_t n = 0;
  base::TXREAL(value, adjust, format, nsig, t, width, n);
  t.resize(static_cast<std::size_t>(width), ' ');
  return t;
}

std::string integer_text(int32_t value, std::string_view adjust, int32_t width) {
  std::string t(static_cast<std::size_t>(width), ' ');
  int32_t n = 0;
  base::TXINT(value, adjust, t, width, n);
  t.resize(static_cast<std::size_t>(width), ' ');
  return t;
}

}  // namespace

std::string formatted(float value, std::string_view format, int32_t width) {
  return real_text(value, "R", format, 0, width);
}
std::string pretty(float value, int32_t nsig, int32_t width) { return real_text(value, "L", "P", nsig, width); }
std::string integer_left(int32_t v, int32_t width) { return integer_text(v, "L", width); }
std::string integer_centred(int32_t v, int32_t width) { return integer_text(v, "C", width); }

bool FunctionRow::read(std::string_view name, int32_t npar) {
  type.assign(16, ' ');
  text.assign(3, std::string(72, ' '));
  par.assign(static_cast<std::size_t>(std::max(npar, 0)), 0.0f);
  int32_t scale[2] = {}, n = npar, st = 0;
  envfat::EFFUNC("GET", name, type, text, scale, n, par, st);
  type = trimmed(type);
  return st == 0;
}

float FunctionRow::p(int32_t i) const {
  return i >= 1 && i <= static_cast<int32_t>(par.size()) ? par[static_cast<std::size_t>(i - 1)] : 0.0f;
}

void place(std::string& line, int32_t column, std::string_view text) {
  const std::size_t at = static_cast<std::size_t>(std::max(column, 1) - 1);
  if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
  line.replace(at, text.size(), text);
}

std::string trimmed(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
  return std::string(text.substr(0, n));
}

int32_t nearest(float value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int32_t>(std::lround(std::clamp(value, -2.0e9f, 2.0e9f)));
}

}  // namespace display::environment

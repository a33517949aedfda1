/*
 * Wraps the base print library in the sequence that the prints share. A table is made by
 * defineTable, takes free lines, is opened by page, takes rows that endRow completes and is given
 * up by release. The line and row writers ask for a stop request before they write and hand it
 * back as false, so that the caller can end its print. No state is kept here: the table number and
 * the table name connect the steps.
 */
#include "respstat/prints/protocol.h"

#include <algorithm>

#include "base/print/print.h"
#include "base/text/text.h"
#include "base/xprint/xprint.h"
#include "envfat/access/fieldio.h"
#include "envfat/frame/frame.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace respstat::printing {

int32_t defineTable(std::string_view name, std::initializer_list<std::string_view> titles,
                    const std::vector<Column>& columns, int32_t option) {
  base::PTPREP();
  int32_t st = 0, t = 0;
  bool existed = false;
  base::PTDTAB(name, 3, t, existed, st);
  // An existing table may have other columns, for example after a change of orientation, so it is
  // released and defined anew.
  if (existed) {
    int32_t rst = 0;
    base::PTRTAB(name, rst);
    existed = false;
    base::PTDTAB(name, 3, t, existed, st);
  }
  if (st != 0 || t == 0) return 0;
  for (std::string_view title : titles)
    if (st == 0) base::PTTNAM(t, title, st);
  // From here each call runs only while the status is 0, so the first failure skips the rest and
  // the function returns 0.
  if (st == 0) base::PTBREC(t, st);
  int32_t seq = 0;
  for (const Column& c : columns) {
    ++seq;
    if (st == 0) base::PTDFLD(t, 1, seq, c.header, c.text, c.type, st);
    if (st == 0) base::PTFATT(t, 1, seq, c.width, c.decimals, st);
  }
  if (st == 0) base::PTEREC(t, st);
  if (st == 0 && option >= 0) base::PTTOPT(t, option, st);
  if (st == 0) base::PTETAB(t, st);
  if (st == 0) base::PTSTAB(name, t, st);
  return st == 0 ? t : 0;
}

bool line(int32_t table, std::string_view text) {
  if (base::PTUSTP()) return false;
  int32_t st = 0;
  // An empty text is passed on as one blank.
  base::PTWLIN(table, text.empty() ? std::string_view(" ") : text, st);
  return true;
}

bool blanks(int32_t table, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (!line(table, " ")) return false;
  return true;
}

void page(int32_t table) {
  int32_t mode = 2, st = 0;
  base::PTPAGE(table, mode, st);
}

bool endRow(int32_t table) {
  if (base::PTUSTP()) return false;
  int32_t st = 0;
  base::PTPEND(table, st);
  return true;
}

void clearHeadings() {
  const std::string blank[1] = {" "};
  base::MAIHDG(blank, 1, false);
  base::SUBHDG(blank, 1, false);
  base::TABHDG(blank, 1);
}

void release(std::string_view name) {
  int32_t st = 0;
  base::PTRTAB(name, st);
}

int32_t intSetting(std::string_view key, int32_t fallback) {
  int32_t v = fallback;
  return tabledb::DAGEIC(key, v) ? v : fallback;
}

std::string textSetting(std::string_view key, std::size_t width) {
  std::string v(width, ' ');
  if (!tabledb::DAGETC(key, v)) v.assign(width, ' ');
  return v;
}

std::vector<int32_t> recordsByName(std::string_view fieldkey, std::string_view kind) {
  std::vector<int32_t> out;
  const int32_t nam = envfat::field_id(fieldkey), tab = envfat::table_id(fieldkey);
  if (nam == 0 || tab == 0) return out;
  const bool typed = base::TXLEN(kind) > 0;
  int32_t typ = 0;
  if (typed) {
    // The type field shares the first four characters of the key: FUN.NAM leads to FUN.TYP.
    typ = envfat::field_id(std::string(fieldkey.substr(0, std::min<std::size_t>(4, fieldkey.size()))) + "TYP");
    if (typ == 0) return out;
  }
  int32_t rows = 0;
  tabledb::DSNREC(tab, rows);
  for (int32_t i = 1; i <= rows; ++i) {
    int32_t rec = 0;
    tabledb::DSADIX(tab, nam, tabledb::JNONE, i, rec);
    if (rec <= 0) continue;
    if (typed && !envfat::has_prefix(envfat::get_text(tab, rec, typ, 72), kind)) continue;
    out.push_back(rec);
  }
  return out;
}

bool currentBody(int32_t table) {
  if (intSetting("MULTIPLE BODY", 0) < 1) return true;
  return line(table, "Current body: " + textSetting("BODY NAME", 8)) && line(table, " ");
}

}  // namespace respstat::printing

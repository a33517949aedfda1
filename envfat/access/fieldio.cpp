/*
 * Resolves the ids of a table and its fields once per database and directory, and wraps the
 * tabledb calls that find rows and move texts. Callers resolve ids first, find a record with them,
 * then get or put by record number; 0 stands for an undefined id or a missing row.
 */
#include "envfat/access/fieldio.h"

#include "base/text/text.h"
#include "envfat/frame/frame.h"
#include "tabledb/core/ds.h"

namespace envfat {

// Only the stamp and the number of keys are checked, not the key texts, so one cache must serve
// one table and key list. The reference points into the cache, and its contents change at the next
// refill.
const std::vector<int32_t>& resolve_ids(FieldIdCache& cache, std::string_view table,
                                        std::initializer_list<std::string_view> keys) {
  if (respdata::refresh_stamp(cache.stamp) || cache.ids.size() != keys.size() + 1) {
    cache.ids.assign(keys.size() + 1, 0);
    cache.ids[0] = table_id(table);
    std::size_t i = 1;
    for (std::string_view k : keys) cache.ids[i++] = field_id(k);
  }
  return cache.ids;
}

int32_t find_row(int32_t tab, int32_t fld, std::string_view name) {
  if (tab <= 0 || fld <= 0) return 0;
  int32_t ix = 0, rec = 0;
  tabledb::DSFNDC(tab, fld, padded(name, tabledb::JMXCKY), ix, rec);
  // Callers test the result against 0, so a negative record is folded into it.
  return rec > 0 ? rec : 0;
}

void put_text(int32_t tab, int32_t rec, int32_t fld, std::string_view text, int32_t width) {
  std::string t = padded(text, static_cast<std::size_t>(width));
  int32_t n = width;
  tabledb::DSXC(tabledb::JPUT, tab, rec, fld, t, n);
}

std::string get_text(int32_t tab, int32_t rec, int32_t fld, int32_t width) {
  std::string t(static_cast<std::size_t>(width), ' ');
  int32_t n = 0;
  tabledb::DSXC(tabledb::JGET, tab, rec, fld, t, n);
  return blank_nuls(std::move(t));
}

void put_texts(int32_t tab, int32_t rec, int32_t fld, std::span<const std::string> texts, int32_t width) {
  std::vector<std::string> t;
  for (const std::string& s : texts) t.push_back(padded(s, static_cast<std::size_t>(width)));
  int32_t used = static_cast<int32_t>(t.size()), nchar = width;
  tabledb::DSXT(tabledb::JPUT, tab, rec, fld, t, width, used, used, nchar);
}

std::string blank_nuls(std::string text) {
  for (char& c : text)
    if (c == '\0') c = ' ';
  return text;
}

int32_t dynamic_count(int32_t tab, int32_t rec, int32_t fld) {
  int32_t lamax = 0, lacur = 0, lsmax = 0, lscur = 0;
  tabledb::DEDYLN(tab, rec, fld, lamax, lacur, lsmax, lscur);
  return lamax;
}

bool has_prefix(std::string_view text, std::string_view prefix) {
  const int32_t n = base::TXLEN(prefix);
  if (n == 0) return true;
  return text.size() >= static_cast<std::size_t>(n) && text.substr(0, static_cast<std::size_t>(n)) == prefix.substr(0, static_cast<std::size_t>(n));
}

}  // namespace envfat

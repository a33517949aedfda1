/*
 * Turns a table description into calls of the table database: the table first, then its fields in
 * list order, by way of DEDYFD for dynamic arrays and DSFLD for the rest.
 */
#include <string>

#include "respdata/tables/tables.h"

namespace respdata {

namespace {

// Cuts or fills to the exact width: "TRC.NAM" at width 16 gets nine blanks.
std::string padded(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, std::min(text.size(), width)));
  s.resize(width, ' ');
  return s;
}

bool is_dynamic(int32_t kind) {
  return kind == tabledb::JIARD || kind == tabledb::JRARD || kind == tabledb::JCARD;
}

bool is_key(int32_t kind) {
  return kind == tabledb::JIKEY || kind == tabledb::JCKEY || kind == tabledb::JAKEY;
}

}  // namespace

void define_table(const TableDef& table) {
  int32_t idtab = 0;
  tabledb::DSTAB(idtab, table.name, tabledb::JINIT, padded(table.description, 72));
  for (const FieldDef& f : table.fields) {
    int32_t idfld = 0;
    const std::string key = padded(f.key, 16);
    const std::string text = padded(f.description, 72);
    if (is_dynamic(f.kind)) {
      tabledb::DEDYFD(idfld, key, f.kind, text);
      continue;
    }
    // Key fields pass 0 and a block length; others pass JNONE for both, so they get no key index.
    int32_t iktab = is_key(f.kind) ? 0 : tabledb::JNONE;
    const int32_t lblck = is_key(f.kind) ? 1000 : tabledb::JNONE;
    const int32_t la = f.array_length > 0 ? f.array_length : tabledb::JNONE;
    const int32_t ls = f.text_length > 0 ? f.text_length : tabledb::JNONE;
    tabledb::DSFLD(idfld, key, f.kind, iktab, lblck, la, ls, text);
  }
}

}  // namespace respdata

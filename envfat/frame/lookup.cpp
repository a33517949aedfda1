/*
 * Resolves a kind code and a name to a record address, searching the current directory first and,
 * for SEC, MAT and SNC, directory 1 next. The caller gets the address, the directory it belongs to
 * and a status: 0 when found, -2 when absent, -1 when found with a VIS field of 1. The current
 * directory is noted on entry and set back at the end.
 */
#include <string>

#include "base/msg/message.h"
#include "envfat/frame/frame.h"
#include "respdata/directory_switch/directory_switch.h"
#include "tabledb/core/ds.h"

namespace envfat {

namespace {

// Finds NAME by the key field KEY in the current directory; the record
// address, or 0 when the field is not defined or the name is absent.
int32_t find_by_key(std::string_view key, std::string_view name, int32_t& tab) {
  const int32_t fld = field_id(key);
  tab = table_id(key);
  if (fld == 0 || tab == 0) return 0;
  int32_t ix = 0, rec = 0;
  tabledb::DSFNDC(tab, fld, padded(name, tabledb::JMXCKY), ix, rec);
  return rec > 0 ? rec : 0;
}

}  // namespace

void EFCADR(std::string_view kind, std::string_view name, int32_t& dir, int32_t& addr, int32_t& status) {
  int32_t saved = 0;
  respdata::RSGDIR(saved);
  dir = saved;
  status = 0;
  const std::string k = padded(kind, 3);
  std::string key;
  bool fallback = false;
  if (k == "MEM") key = "MEM.NAM";
  else if (k == "JNT") key = "JNT.NAM";
  else if (k == "TYP") key = "MEM.TYP";
  else if (k == "SEC") key = "SEC.NAM", fallback = true;
  else if (k == "MAT") key = "MAT.NAM", fallback = true;
  else if (k == "SNC") key = "SNC.NAM", fallback = true;
  else {
    base::MSGPUT("Programming error. Sorry!");
    base::MSGPUT("Routine FGCADR with a $$$ argument.");
    base::MSGFTX(kind);
    base::MSGPUT("Please contact your ORVEL representative");
    base::MSGUSE(0);
    base::MSGSYS("KDCADR");
  }
  int32_t tab = 0;
  int32_t rec = 0;
  // SNC skips the current directory, so its row comes from directory 1 alone; addr stays -1 if
  // that search fails.
  if (k != "SNC") rec = find_by_key(key, name, tab);
  else addr = -1;
  if (rec > 0) {
    addr = rec;
  } else if (!fallback) {
    status = -2;
    return;
  } else {
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    rec = st == 0 ? find_by_key(key, name, tab) : 0;
    if (rec > 0) {
      dir = 1;
      addr = rec;
    } else {
      status = -2;
    }
  }
  // The VIS value has to be read before the saved directory is set back, because tab and addr may
  // belong to directory 1.
  if (status == 0 && (k == "SEC" || k == "MAT")) {
    const int32_t vis = field_id(k + ".VIS");
    if (vis != 0) {
      int32_t v = 0;
      tabledb::DSXI(tabledb::JGET, tab, addr, vis, v);
      if (v == 1) status = -1;
    }
  }
  int32_t st = 0;
  respdata::RSSDIR(saved, st);
}

}  // namespace envfat

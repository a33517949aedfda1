// Deletion of a named result (response variable, long-term response,
// function, specific point, workability or fatigue analysis) with its data
// rows.
#include <algorithm>
#include <string>

#include "base/msg/message.h"
#include "respdata/access/access.h"
#include "respdata/derived/derived.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace respdata {

namespace {

struct Kind {
  std::string_view control, key, rows, data;  // rows: the address field
  std::string type_prefix;                     // FUN rows: the type they must carry
  bool spectrum = false;
};

// The tables of KIND; false for a kind that is not known.
bool kind_tables(std::string_view kind, Kind& k) {
  const std::string t = fit(kind, 16);
  const std::string s = t.substr(0, t.find_last_not_of(' ') + 1);
  if (s == "RESPONSE" || s == "SLAMMING") k = {"LTC", "LTC.NAM", "LTC.LTD", "LTD", "", false};
  else if (s == "RES-SPC-CROSS" || s == "RES-SPC-AUTO") k = {"FUN", "FUN.NAM", "", "", s, true};
  else if (s == "SHO-TRM-RESP") k = {"FUN", "FUN.NAM", "", "", "SHO-TRM-RES", false};
  else if (t.compare(0, 7, "WAV-SPC") == 0) k = {"FUN", "FUN.NAM", "", "", "WAV-SPC", false};
  else if (t.compare(0, 7, "RES-VAR") == 0) k = {"TRC", "TRC.NAM", "TRC.TFD", "TRD", "", false};
  else if (s == "SPEC-POINT") k = {"SPP", "SPP.NAM", "", "", "", false};
  else if (s == "WORK-ANALY") k = {"WAC", "WAC.NAM", "WAC.WAD", "WAD", "", false};
  else if (s == "FAT-CALC") k = {"FAC", "FAC.NAM", "FAC.FAD", "FAD", "", false};
  else return false;
  return true;
}

int32_t field(std::string_view key, int32_t& tab) {
  int32_t fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID(key, tab, fld, jdyn, st);
  return st == 0 ? fld : 0;
}

}  // namespace

void RSDELF(std::string_view name, std::string_view kind, int32_t& status) {
  status = 0;
  Kind k;
  if (!kind_tables(kind, k)) {
    base::MSGPUT("RSDELF called with illegal type:");
    base::MSGATX(1, kind);
    base::MSGUSE(5);
    status = -1;
    return;
  }
  // Functions live in directory 1; the counter of response spectra belongs
  // to the caller's directory.
  int32_t caller = 0, st = 0;
  RSGDIR(caller);
  const bool fun = k.control == "FUN";
  if (fun) RSSDIR(1, st);
  const auto done = [&](int32_t s) {
    status = s;
    if (fun) RSSDIR(caller, st);
  };
  int32_t tab = 0;
  const int32_t key = field(k.key, tab);
  if (key == 0 || st != 0) return done(1);
  const int32_t rec = find_named(tab, key, name, 8);
  if (rec == 0) return done(1);
  if (!k.type_prefix.empty()) {
    // A function is deleted only under a kind that its type belongs to.
    int32_t ttab = 0;
    const int32_t typ = field("FUN.TYP", ttab);
    const std::string type = typ ? get_text(tab, rec, typ, 16) : std::string();
    if (type.compare(0, k.type_prefix.size(), k.type_prefix) != 0) {
      base::MSGPUT("$$$$$$$$ is not of type");
      base::MSGFTX(name);
      base::MSGATX(1, kind);
      base::MSGPUT("Nothing is deleted");
      base::MSGUSE(2);
      return done(1);
    }
  }
  if (!k.rows.empty()) {
    int32_t atab = 0, dnum = 0, dfld = 0, jdyn = 0, dst = 0;
    const int32_t addr = field(k.rows, atab);
    tabledb::DSNMID(k.data, dnum, dfld, jdyn, dst);
    if (addr != 0 && dst == 0) {
      const int32_t count = dyn_count(tab, rec, addr);
      for (int32_t row : dyn_ints(tab, rec, addr, std::max(count, 0)))
        if (row > 0) tabledb::DERECD(dnum, row);
    }
  }
  tabledb::DERECD(tab, rec);
  if (k.spectrum) {
    int32_t v[1] = {0}, n = 1, gst = 0;
    tabledb::DAGEIA("MAX_RE_SPEC", 1, caller, n, v, gst);
    if (gst == 0 && n == 1 && v[0] > 0) {
      v[0] -= 1;
      tabledb::DACHIA("MAX_RE_SPEC", 1, v, caller, gst);
    }
  }
  done(0);
}

}  // namespace respdata

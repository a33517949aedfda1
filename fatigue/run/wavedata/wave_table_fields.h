#pragma once
// Field access of the wave tables shared by the run-environment builder.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"

namespace run::envio {

enum Fwd { kDir, kAng, kPrb, kSta, kOmg, kRes };
enum Wst { kWNam, kWTyp, kWHsi, kWTzi, kWPrb, kWSpc, kWSpr };
enum Fun { kFNam, kFTyp, kFPar, kFFrq, kFAmp };

inline respdata::TableIds& fwd() {
  static respdata::TableIds t("FWD", {"FWD.DIR", "FWD.ANG", "FWD.PRB", "FWD.STA", "FWD.OMG", "FWD.RES"});
  return t;
}
inline respdata::TableIds& wst() {
  static respdata::TableIds t("WST", {"WST.NAM", "WST.TYP", "WST.HSI", "WST.TZI", "WST.PRB", "WST.SPC", "WST.SPR"});
  return t;
}
inline respdata::TableIds& fun() {
  static respdata::TableIds t("FUN", {"FUN.NAM", "FUN.TYP", "FUN.PAR", "FUN.FRQ", "FUN.AMP"});
  return t;
}

// The rows of a table in list order.
inline std::vector<int32_t> rows(int32_t tab) {
  std::vector<int32_t> r;
  int32_t rec = tabledb::JNOADR;
  for (;;) {
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    if (rec <= 0) break;
    r.push_back(rec);
  }
  return r;
}

// A variable-length real or integer array field, at most CAP values.
inline std::vector<float> reals(int32_t tab, int32_t rec, int32_t fld, int32_t cap) {
  std::vector<float> v(static_cast<std::size_t>(cap), 0.0f);
  int32_t n = 0;
  tabledb::DSXS(tabledb::JGET, tab, rec, fld, v, cap, n);
  v.resize(static_cast<std::size_t>(std::clamp(n, 0, cap)));
  return v;
}
inline std::vector<int32_t> ints(int32_t tab, int32_t rec, int32_t fld, int32_t cap) {
  std::vector<int32_t> v(static_cast<std::size_t>(cap), 0);
  int32_t n = 0;
  tabledb::DSXJ(tabledb::JGET, tab, rec, fld, v, cap, n);
  v.resize(static_cast<std::size_t>(std::clamp(n, 0, cap)));
  return v;
}
// The number of values a variable-length field holds (beyond CAP too).
inline int32_t heldCount(int32_t tab, int32_t rec, int32_t fld) {
  int32_t lamax = 0, lacur = 0, lsmax = 0, lscur = 0;
  tabledb::DSFLDL(tab, rec, fld, lamax, lacur, lsmax, lscur);
  return lacur;
}

inline bool noStatistics(const std::string& name) {
  return name == respdata::fit("NONE", 8) || name == respdata::fit("$NONE", 8);
}
inline bool scatterKind(const std::string& type) {
  const std::string t4 = type.substr(0, 4);
  return t4 == "SCAT" || t4 == "ISSC" || t4 == "ALL-";
}

}  // namespace run::envio

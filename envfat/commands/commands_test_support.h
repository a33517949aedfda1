#pragma once
// Test support for the environment commands: rows that a results-file
// transfer would make.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "envfat/access/fieldio.h"
#include "envfat/frame/frame.h"
#include "tabledb/core/ds.h"

namespace envfat::testing_support {

// A wave-direction row of FWD at DEGREES, probability 0, no statistics,
// with the wave frequencies OMEGAS (rad/s; none by default); its record.
inline int32_t wave_direction_row(float degrees, std::vector<float> omegas = {}) {
  const int32_t tab = table_id("FWD");
  int32_t r = 0, ierr = 0;
  const int32_t n = std::max<int32_t>(1, static_cast<int32_t>(omegas.size()));
  const int32_t sizes[2] = {n, n}, fields[2] = {field_id("FWD.OMG"), field_id("FWD.RES")};
  tabledb::DERECV(tab, 2, sizes, fields, r, ierr);
  if (!omegas.empty()) {
    int32_t held = n;
    tabledb::DSXS(tabledb::JPUT, tab, r, field_id("FWD.OMG"), omegas, n, held);
  }
  int32_t key = direction_key(degrees);
  tabledb::DSXI(tabledb::JPUT, tab, r, field_id("FWD.DIR"), key);
  float rad = degrees * 3.1415927f / 180.f, p = 0.f;
  tabledb::DSXR(tabledb::JPUT, tab, r, field_id("FWD.ANG"), rad);
  tabledb::DSXR(tabledb::JPUT, tab, r, field_id("FWD.PRB"), p);
  put_text(tab, r, field_id("FWD.STA"), kNoStatistics, 8);
  return r;
}

}  // namespace envfat::testing_support

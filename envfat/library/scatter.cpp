/*
 * Stores the standard scatter diagrams as wave statistics rows, then the spectrum shape function
 * PDPM1 that their cells refer to. Each count table is flattened into a list of non-empty cells,
 * from which the summary values and the parallel height, period, probability, shape and spreading
 * arrays are written. Entry i of each of these arrays describes the same cell, so they must keep
 * one length and order. Work stops at the first diagram that exists or fails.
 */
#include <cmath>
#include <string>
#include <vector>

#include "base/callname/callname.h"
#include "base/msg/message.h"
#include "envfat/access/fieldio.h"
#include "envfat/frame/frame.h"
#include "envfat/library/sncurves.h"
#include "tabledb/core/ds.h"

namespace envfat {

namespace {

using tabledb::JAPP;
using tabledb::JPUT;

struct Cell {
  float hs, tz, prb;
};

// Non-empty cells by period ascending, within a period by height ascending.
std::vector<Cell> cells_of(const ScatterDiagram& d) {
  std::vector<Cell> cells;
  const std::size_t nt = d.periods.size();
  for (std::size_t k = 0; k < nt; ++k)
    for (std::size_t j = 0; j < d.heights.size(); ++j) {
      // The counts are laid out row by row with one row per height, so the period index runs
      // fastest here although the outer loop is over periods. A count is in units of 1e-5: 72
      // becomes 0.00072.
      const int32_t c = d.counts[j * nt + k];
      if (c != 0) cells.push_back({d.heights[j], d.periods[k], static_cast<float>(c * 1e-5)});
    }
  return cells;
}

// Distinct values: a value within 0.001 of one already counted is the same.
int32_t distinct(const std::vector<Cell>& cells, float Cell::*member) {
  // Each value is compared with every value kept so far, so the cells need not be sorted by the
  // chosen member.
  std::vector<float> seen;
  for (const Cell& c : cells) {
    bool found = false;
    for (float v : seen)
      if (std::fabs(v - c.*member) <= 0.001f) found = true;
    if (!found) seen.push_back(c.*member);
  }
  return static_cast<int32_t>(seen.size());
}

bool create_failed(int32_t ierr, int32_t rec, std::string_view name) {
  // Both conditions are needed: a zero error code with no positive record address still counts as
  // a failure.
  if (ierr == 0 && rec > 0) return false;
  base::MSGPUT("Cannot establish wave statistics $$$$$$$$ status");
  base::MSGFTX(name);
  base::MSGAIN(1, ierr);
  base::MSGUSE(2);
  return true;
}

}  // namespace

// Sets status to 0 on success, 1 when a diagram already exists and -1 when a table, row or value
// could not be made. With status 1 the remaining diagrams and the shape function are not
// attempted.
void EFLWST(int32_t& status) {
  static FieldIdCache wst, fun;
  status = 0;
  // Element 0 is the table id and the fields follow in the order listed, so inserting a key shifts
  // all later indexes.
  const auto& w = resolve_ids(wst, "WST",
                              {"WST.NAM", "WST.TXT", "WST.TYP", "WST.PAR", "WST.HSI", "WST.TZI", "WST.PRB", "WST.SPC", "WST.SPR"});
  const auto& f = resolve_ids(fun, "FUN", {"FUN.NAM", "FUN.PAR", "FUN.TYP"});
  const int32_t tab = w[0];
  if (tab == 0 || f[0] == 0) {
    base::MSGPUT("Cannot establish the standard scatter diagrams: no wave statistics or function table");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  for (const ScatterDiagram& d : standard_scatter_diagrams()) {
    if (find_row(tab, w[1], d.name) != 0) {
      base::MSGPUT("Wave statistics $$$$$$$$$$$$ already exists");
      base::MSGFTX(d.name);
      base::MSGUSE(2);
      status = 1;
      return;
    }
    const std::vector<Cell> cells = cells_of(d);
    float total = 0.f;
    for (const Cell& c : cells) total += c.prb;
    base::MSGPUT("Total probability of the scatter diagram is: $$$$$$G$$$");
    base::MSGFRE(total);
    // Which diagram: a new database makes both standard ones at once.
    base::MSGPUT("made for the standard scatter diagram");
    base::MSGATX(1, std::string(d.name) + ".");
    base::MSGUSE(0);
    // WST.PAR gets its length of 3 when the record is made; the heights, counts and total are
    // written into it below.
    const int32_t size[1] = {3}, fld[1] = {w[4]};
    int32_t rec = 0, ierr = 0;
    tabledb::DERECV(tab, 1, size, fld, rec, ierr);
    if (create_failed(ierr, rec, d.name)) {
      status = -1;
      return;
    }
    put_text(tab, rec, w[1], d.name, 8);
    put_text(tab, rec, w[2], d.text, 72);
    put_text(tab, rec, w[3], "SCATTER", 72);
    float par[3] = {static_cast<float>(distinct(cells, &Cell::hs)), static_cast<float>(distinct(cells, &Cell::tz)),
                    total};
    int32_t three = 3;
    tabledb::DSXS(JPUT, tab, rec, w[4], par, 3, three);
    std::vector<float> hs, tz, prb;
    for (const Cell& c : cells) {
      hs.push_back(c.hs);
      tz.push_back(c.tz);
      prb.push_back(c.prb);
    }
    const int32_t n = static_cast<int32_t>(cells.size());
    // The count argument is passed by reference, so nn is set afresh before every call, and moved
    // is compared with the number of values meant to be stored.
    int32_t moved = 0, nn = n;
    tabledb::DEDYAR(JPUT, tab, rec, w[5], 1, nn, hs, &moved);
    bool stored = moved == n;
    nn = n;
    tabledb::DEDYAR(JPUT, tab, rec, w[6], 1, nn, tz, &moved);
    stored = stored && moved == n;
    nn = n;
    tabledb::DEDYAR(JPUT, tab, rec, w[7], 1, nn, prb, &moved);
    stored = stored && moved == n;
    std::vector<std::string> shape(static_cast<std::size_t>(n), padded("PDPM1", 8)),
        spread(static_cast<std::size_t>(n), padded("NONE", 8));
    // The text arrays are written in two steps: the first entry is put at position 1, then the
    // other n - 1 are appended from position 2. For 156 cells that is 1 and 155; a single cell
    // needs no append.
    nn = 1;
    tabledb::DEDYAC(JPUT, tab, rec, w[8], 1, nn, std::span<std::string>(shape.data(), 1), 8, &moved);
    stored = stored && moved == 1;
    nn = 1;
    tabledb::DEDYAC(JPUT, tab, rec, w[9], 1, nn, std::span<std::string>(spread.data(), 1), 8, &moved);
    stored = stored && moved == 1;
    if (n > 1) {
      nn = n - 1;
      tabledb::DEDYAC(JAPP, tab, rec, w[8], 2, nn, std::span<std::string>(shape.data() + 1, n - 1), 8, &moved);
      stored = stored && moved == n - 1;
      nn = n - 1;
      tabledb::DEDYAC(JAPP, tab, rec, w[9], 2, nn, std::span<std::string>(spread.data() + 1, n - 1), 8, &moved);
      stored = stored && moved == n - 1;
    }
    if (!stored) {
      base::MSGPUT("Wave statistics $$$$$$$$ could not be stored in full");
      base::MSGFTX(d.name);
      base::MSGUSE(2);
      status = -1;
      return;
    }
    std::string name = padded(d.name, 8);
    int32_t ignored = 0;
    base::CALLT2("WSSNEW", name, ignored);
  }
  // The shape function is shared by the diagrams, so finding it already there is a normal end and
  // status stays 0.
  if (find_row(f[0], f[1], "PDPM1") != 0) return;
  const int32_t size[1] = {4}, fld[1] = {f[2]};
  int32_t rec = 0, ierr = 0;
  tabledb::DERECV(f[0], 1, size, fld, rec, ierr);
  if (ierr != 0 || rec <= 0) {
    base::MSGPUT("Cannot establish the spectrum shape function PDPM1 status");
    base::MSGAIN(1, ierr);
    base::MSGUSE(2);
    status = -1;
    return;
  }
  put_text(f[0], rec, f[1], "PDPM1", 8);
  put_text(f[0], rec, f[3], "WAV-SHA-PM", 16);
}

}  // namespace envfat

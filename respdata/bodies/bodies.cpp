/*
 * Keeps the SUP rows that name data sets and works out what a name or a selection of bodies refers
 * to. The functions that look up SUP rows save the current directory, make directory 1 current, do
 * their work and then restore the saved one. RSBODN numbers bodies by their place in the list from
 * data_set_names, so a new row that sorts earlier shifts the pair codes of the bodies after it.
 * RSRMCO instead edits a list held by the caller and shares only the removal of "COMMON" with that
 * path.
 */
#include "respdata/bodies/bodies.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/text/text.h"
#include "respdata/access/rowio.h"
#include "respdata/superel/superel.h"
#include "tabledb/core/ds.h"
#include "tabledb/core/ds_state.h"
#include "tabledb/settings/settings.h"

namespace respdata {

namespace {

constexpr std::size_t kBodyWidth = 16;
constexpr int32_t kMaxDataSets = 10;

// Cuts trailing blanks only; RSBODN strips leading ones itself.
std::string trimmed(std::string_view text) { return std::string(text.substr(0, static_cast<std::size_t>(base::TXLEN(text)))); }

bool is_common(std::string_view name) { return trimmed(name) == kCommonDataSet; }

// Removes the first "COMMON" of the first N names.
void remove_common(std::span<std::string> names, int32_t& n) {
  for (int32_t i = 0; i < n; ++i) {
    if (!is_common(names[static_cast<std::size_t>(i)])) continue;
    // The rotation moves the name behind the counted part instead of erasing it: "COMMON", "A",
    // "B" becomes "A", "B", "COMMON" with n = 2. The list keeps its size, and the slot can take a
    // pair in RSRMCO.
    std::rotate(names.begin() + i, names.begin() + i + 1, names.begin() + n);
    --n;
    return;
  }
}

// The names of at most ten SUP rows of directory 1 in key order, "COMMON"
// left out; the caller's directory is current again on return.
std::vector<std::string> data_set_names() {
  static TableIds sup("SUP", {"SUP.NAM"});
  std::vector<std::string> names;
  int32_t saved = 0, st = 0;
  RSGDIR(saved);
  RSSDIR(1, st);
  if (st == 0 && sup.resolve() && sup[0] > 0) {
    int32_t rows = 0;
    tabledb::DSNREC(sup.tab(), rows);
    // The limit is applied before "COMMON" is removed, so if it is among the first ten rows, at
    // most nine bodies remain.
    for (int32_t i = 1; i <= rows && static_cast<int32_t>(names.size()) < kMaxDataSets; ++i) {
      int32_t rec = 0;
      tabledb::DSADIX(sup.tab(), sup[0], tabledb::JNONE, i, rec);
      if (rec > 0) names.push_back(trimmed(get_text(sup.tab(), rec, sup[0], kBodyWidth)));
    }
  }
  RSSDIR(saved, st);
  int32_t n = static_cast<int32_t>(names.size());
  remove_common(names, n);
  names.resize(static_cast<std::size_t>(n));
  return names;
}

void assign(std::string& out, std::string_view value) { out = fit(value, out.empty() ? kBodyWidth : out.size()); }

}  // namespace

void RSPSUP(std::string_view name, int32_t type, int32_t index, std::string_view text, int32_t hierarchy,
            int32_t directory, std::string_view data, int32_t rifnumber, int32_t& status) {
  FCPSUP(name, type, index, text, hierarchy, directory, data, rifnumber, status);
}

void create_common_data_set(int32_t& status) {
  status = 0;
  std::string name;
  if (!tabledb::DAGETC("BODY NAME", name) || base::TXLEN(name) == 0) name = kCommonDataSet;
  static TableIds sup("SUP", {"SUP.NAM"});
  int32_t saved = 0, st = 0;
  RSGDIR(saved);
  RSSDIR(1, st);
  // RSPSUP does not look for duplicates, so this search is what makes a second call leave the
  // table as it is.
  if (st != 0 || !sup.resolve()) status = st != 0 ? st : -1;
  else if (find_named(sup.tab(), sup[0], trimmed(name), kBodyWidth) == 0)
    RSPSUP(trimmed(name), 0, 0, "Directory 1 for Common Data", 0, 1, " ", 0, status);
  RSSDIR(saved, st);
}

std::string pair_code(int32_t i, int32_t j) {
  char buf[16];
  // The clamp keeps each number within two characters, so the code has five: 100 is written as 99
  // and -12 as -9.
  std::snprintf(buf, sizeof buf, "%2d.%2d", std::clamp(i, -9, 99), std::clamp(j, -9, 99));
  return buf;
}

void RSRMCO(int32_t maxnames, std::span<std::string> names, int32_t& n, int32_t& status) {
  status = 0;
  const int32_t cap = std::clamp<int32_t>(maxnames, 0, static_cast<int32_t>(names.size()));
  // A count outside the list would take the rotation in remove_common past the end, so it is
  // clamped first.
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(names.size()));
  remove_common(names, n);
  int32_t multiple = 0;
  if (!tabledb::DAGEIC("MULTIPLE BODY", multiple) || multiple != 1) return;
  // The number of single names is fixed here while t grows, so pairs are not paired again, and the
  // slots written are never the ones that a and b refer to.
  const int32_t n0 = n;
  int32_t t = n0;
  for (int32_t k = 0; k < n0; ++k)
    for (int32_t i = 0; i < n0; ++i) {
      const std::string& a = names[static_cast<std::size_t>(k)];
      const std::string& b = names[static_cast<std::size_t>(i)];
      // Names are compared, not positions, so two entries with the same name form no pair.
      if (trimmed(a) == trimmed(b)) continue;
      if (t >= cap) {
        // The loop goes on after the list is full to get the whole count: three names give six
        // pairs, and with room for four entries one pair is stored and status is 5.
        ++status;
        continue;
      }
      std::string pair = trimmed(a) + "-" + trimmed(b);
      std::string& slot = names[static_cast<std::size_t>(t++)];
      // A shorter pair is padded to the width of its slot; a longer one is kept whole and widens
      // the slot.
      if (pair.size() < slot.size()) pair.resize(slot.size(), ' ');
      slot = pair;
    }
  n = t;
}

void RSBODN(std::string_view selection, std::string& code, std::string& body1, std::string& body2, int32_t& status) {
  status = 0;
  assign(body1, "");
  assign(body2, "");
  const std::vector<std::string> names = data_set_names();
  std::string sel = trimmed(selection);
  // For an empty selection find_first_not_of gives npos, and the minimum turns that into erasing
  // nothing.
  sel.erase(0, std::min(sel.find_first_not_of(' '), sel.size()));
  // One body: the whole selection is its name.
  for (const std::string& name : names)
    if (!name.empty() && sel == name) {
      assign(body1, name);
      // The code is the selection as given, so leading blanks stay in it although the match
      // ignores them.
      assign(code, selection);
      return;
    }
  // A pair: a body name, one separator character and a second body name
  // (when two rows share that name, the last counts).
  for (std::size_t k = 0; k < names.size(); ++k) {
    const std::string& first = names[k];
    // There must be a separator and at least one more character after the first name. Trying whole
    // names earlier keeps "HULL2" from being read as HULL plus something else.
    if (first.empty() || sel.size() <= first.size() + 1 || sel.compare(0, first.size(), first) != 0) continue;
    const std::string rest = sel.substr(first.size() + 1);
    int32_t second = -1;
    for (std::size_t j = 0; j < names.size(); ++j)
      if (names[j] == rest) second = static_cast<int32_t>(j);
    // A prefix can match by chance, so the search continues: "HULL2-HULL" first tries HULL with
    // "2" as separator, finds no body "-HULL", and succeeds later with HULL2.
    if (second < 0) continue;
    assign(body1, first);
    assign(body2, rest);
    assign(code, pair_code(static_cast<int32_t>(k) + 1, second + 1));
    return;
  }
  assign(code, "");
  status = -1;
}

bool is_body_directory(int32_t unit, int32_t dir) {
  std::string name;
  int32_t dbdir = 0, szddt = 0, msdir = 0, ierr = 0;
  tabledb::detail::DSIDEN(1, unit, dir, name, dbdir, szddt, msdir, ierr);
  // The rfind call with position 0 tests for a prefix only. A directory that cannot be identified
  // counts as not being a body's.
  return ierr == 0 && name.rfind("Body directory: ", 0) == 0;
}

DataSetPlace data_set_place(std::string_view name) {
  static TableIds sup("SUP", {"SUP.NAM", "SUP.DDS"});
  DataSetPlace place;
  int32_t saved = 0, st = 0;
  RSGDIR(saved);
  RSSDIR(1, st);
  const int32_t rec = st == 0 && sup.resolve() && sup[1] > 0 ? find_named(sup.tab(), sup[0], trimmed(name), kBodyWidth) : 0;
  if (rec > 0) {
    place.directory = get_int(sup.tab(), rec, sup[1]);
    int32_t unit = 0;
    tabledb::DAGEIC("FIL DBS UNIT", unit);
    // Directory 1 is tested first, so its name is not looked up. A row that is neither common nor
    // a body's is taken as a superelement; without a row the place keeps its defaults.
    place.kind = place.directory == 1                        ? DataSetKind::kCommon
                 : is_body_directory(unit, place.directory) ? DataSetKind::kBody
                                                              : DataSetKind::kSuperelement;
  }
  RSSDIR(saved, st);
  return place;
}

}  // namespace respdata

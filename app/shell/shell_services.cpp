/*
 * Serves the shell's commands from two sources, the model database and the results file. The
 * database routines resolve dotted names such as MEM.TYP to ids, position on a record with DSRECX
 * and then read, store or append values; those working on model rows bracket this with KDDIRE and
 * KDDIRX so that the caller's directory becomes current again. KDELCH and KDELTH2 instead read
 * cards through GRES73. The state shared between routines is appCommon(), the current directory
 * and the current selection, from which KDCNTE derives the element kinds. Finally, the stress
 * library is given callbacks built on the same routines.
 */
#include "app/shell/shell_services.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "fatigue/run/wavedata/wavedata.h"
#include "app/shell/appcommon.h"
#include "app/shell/model_database.h"
#include "app/shell/line_writer.h"
#include "fatigue/stress/geometry/geometry.h"
#include "fatigue/stress/location/location.h"
#include "base/element_types/element_types.h"
#include "base/msg/message.h"
#include "iface/cards/cards.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/members/members.h"
#include "respdata/superel/superel.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace app {

namespace {

// Returns 0 for the field, and for TABLE when asked for, if the lookup fails. Callers therefore
// test for ids above 0 and need no separate status.
int32_t field_id(std::string_view key, int32_t* table = nullptr) {
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID(key, tab, fld, jdyn, st);
  if (table) *table = st == 0 ? tab : 0;
  return st == 0 ? fld : 0;
}

// The element kinds in their fixed order: type, keyword.
struct Kind {
  int32_t type;
  const char* keyword;
};
// The position in this table has meaning: KDCNTE stores it, counted from 1, as the row of a kind
// and writes RUN.MEM in this order. Type 21 is the second entry and so has row 2; moving entries
// changes both results.
constexpr Kind kKinds[] = {{20, "%HEXAHEDRONS_20"}, {21, "%HEXAHEDRONS"},     {24, "%QUADS"},
                           {25, "%TRIANGLES"},      {26, "%TRIANGLES_6"},     {28, "%QUADS_8"},
                           {30, "%PENTAHEDRONS_15"}, {31, "%TETRAHEDRONS_10"}, {32, "%PENTAHEDRONS"},
                           {33, "%TETRAHEDRONS"}};

bool is_shell(int32_t type) { return type == 24 || type == 25 || type == 26 || type == 28; }

}  // namespace

void KDWARN(int32_t code, std::string_view action, std::string_view routine) {
  if (code == 1) {
    base::MSGPUT("WARNING - This functionality is not implemented");
    base::MSGPUT("ACTION=" + std::string(action));
  } else if (code == 2) {
    run::kvnFileNotOpenedWarning(run::KvnWarningForm::Lines);
  } else {
    // Reached by every code besides 1 and 2, though only code 3 raises the value given to MSGUSE
    // below.
    base::MSGPUT("Callback to S/R " + std::string(routine) + " is illegal. Action code: " + std::string(action));
  }
  base::MSGUSE(code == 3 ? 5 : 1);
}

// Works in whatever directory is current and does not switch, so the caller must have selected the
// right one. LENGTH is cleared first, which makes each early return report 0.
void KDRDIA(std::string_view table, int32_t record, std::string_view field, int32_t& length) {
  length = 0;
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID(std::string(table) + "." + std::string(field), tab, fld, jdyn, st);
  // DSRECX stands last so that it is tried only with a resolved table and field and a positive
  // record number.
  if (st != 0 || tab <= 0 || fld <= 0 || record <= 0 || !tabledb::DSRECX(record, tab)) return;
  // An array held dynamically has its elements counted by dyn_count; any other field takes its
  // current length from DSFLDL.
  if (jdyn != 0) {
    length = respdata::dyn_count(tab, record, fld);
    return;
  }
  int32_t lamax = 0, lacur = 0, lsmax = 0, lscur = 0;
  tabledb::DSFLDL(tab, record, fld, lamax, lacur, lsmax, lscur);
  length = std::max(lacur, 0);
}

// SAVED stays 0 both on failure and when the model directory is already current, and KDDIRX
// ignores 0, so the pair can be called without asking which case occurred. With directory 3
// current and the model in 2, SAVED becomes 3.
void KDDIRE(int32_t& saved, int32_t& status) {
  saved = 0;
  respdata::FCNSUP(status);
  if (status != 0) return;
  int32_t current = 0;
  respdata::RSGDIR(current);
  const int32_t model = appCommon().model_directory > 0 ? appCommon().model_directory : 2;
  if (current == model) return;
  int32_t st = 0;
  respdata::RSSDIR(model, st);
  if (st != 0) {
    status = 1;
    return;
  }
  // Set only after the switch has succeeded, so a failed one leaves nothing to undo.
  saved = current;
}

void KDDIRX(int32_t saved, int32_t& status) {
  status = 0;
  if (saved <= 0) return;
  int32_t st = 0;
  respdata::RSSDIR(saved, st);
  if (st != 0) status = 1;
}

void KDRUNA(std::string_view code, int32_t run, std::span<const int32_t> addresses, int32_t count, int32_t& status) {
  status = 0;
  // Checked before KDDIRE, so an unknown code returns with the directory untouched.
  if (code != "RES" && code != "MEM" && code != "HOT" && code != "LCS") {
    status = 1;
    return;
  }
  int32_t saved = 0;
  KDDIRE(saved, status);
  if (status != 0) return;
  int32_t tab = 0;
  const int32_t fld = field_id("RUN." + std::string(code), &tab);
  if (tab <= 0 || fld <= 0 || run <= 0 || !tabledb::DSRECX(run, tab)) {
    status = 1;
  } else {
    // COUNT is cut to the addresses really given: 5 with two addresses appends two, and a negative
    // count appends none.
    const int32_t n = std::clamp<int32_t>(count, 0, static_cast<int32_t>(addresses.size()));
    for (int32_t i = 0; i < n; ++i) respdata::dyn_append(tab, run, fld, addresses[static_cast<std::size_t>(i)]);
  }
  int32_t st = 0;
  // A separate status is needed because KDDIRX sets its own to 0 on success, which would wipe out
  // a failure noted above.
  KDDIRX(saved, st);
  if (st != 0) status = 1;
}

namespace {

// Field ids looked up in one run: each later use in that run adds the read
// counts that the lookups would have added.
struct KeptFieldIds {
  // 0 stands for no run, so ids looked up outside a run are not reused.
  uint64_t run = 0;
  std::vector<int32_t> ids;  // the table first, then the fields
  respdata::KeptSettingLookup lookup;
};

// The table of the first of KEYS, then the ids of KEYS (0 when unknown),
// looked up once per run while a run keeps them.
template <std::size_t N>
const std::vector<int32_t>& field_ids(KeptFieldIds& k, const std::array<const char*, N>& keys) {
  // Slot 0 holds the table of the first key and the fields follow from slot 1. MEM.TYP and MEM.NSP
  // thus give the MEM table, then the two field ids.
  const auto look = [&keys] {
    std::vector<int32_t> ids(N + 1, 0);
    for (std::size_t i = 0; i < N; ++i) ids[i + 1] = field_id(keys[i], i == 0 ? &ids[0] : nullptr);
    return ids;
  };
  const uint64_t run = respdata::run_kept();
  // The run number is compared before reuse() is asked, so ids left from an earlier run are looked
  // up again.
  if (run != 0 && k.run == run && k.lookup.reuse()) return k.ids;
  k.ids = look();
  k.run = run;
  // Hands over a repeat of the same lookups; its returned ids are dropped, as they are already in
  // K.
  if (run != 0) k.lookup.keep([&look] { look(); });
  else k.lookup.forget();
  return k.ids;
}

}  // namespace

// Has no status: the three outputs are cleared first, and zeros are all a caller sees when the
// directory or the member is absent.
void KDMEMT(int32_t member, int32_t& points, int32_t& type, int32_t& internal) {
  points = type = internal = 0;
  int32_t saved = 0, st = 0;
  KDDIRE(saved, st);
  if (st != 0) return;
  // Two stores, because field_ids overwrites the one it is given while C still refers to the
  // first.
  static KeptFieldIds connection, sizes;
  const std::vector<int32_t>& c = field_ids(connection, std::array<const char*, 1>{"MEM.CON"});
  const int32_t tab = c[0];
  if (tab > 0 && member > 0 && tabledb::DSRECX(member, tab)) {
    const std::vector<int32_t> nodes = respdata::dyn_ints(tab, member, c[1], 1);
    // The first entry of MEM.CON gives the element's internal number, whose sign is dropped; an
    // empty list gives 0.
    internal = nodes.empty() ? 0 : std::abs(nodes.front());
    const std::vector<int32_t>& f = field_ids(sizes, std::array<const char*, 2>{"MEM.TYP", "MEM.NSP"});
    type = respdata::get_int(tab, member, f[1]);
    points = respdata::get_int(tab, member, f[2]);
  }
  // Outside the block above, so the directory is restored for an absent member too.
  KDDIRX(saved, st);
}

// Types 31 and 33 are settled before the shape is looked at. A type whose dimension or node count
// cannot be obtained falls through to 8.
int32_t result_points(int32_t type) {
  if (type == 31 || type == 33) return 4;
  int32_t dim = 0, nodes = 0, st = 0, st2 = 0;
  base::ELTDIM(type, dim, st);
  base::ELTNOD(type, nodes, st2);
  if (st == 0 && st2 == 0 && dim == 2 && nodes == 4) return 10;
  if (st == 0 && st2 == 0 && dim == 2 && nodes == 6) return 6;
  return 8;
}

// The checks run in a fixed order and fill the outputs on the way. With status 7200 the two
// element numbers and the type are already set, while family, nodes, dimension and points are
// still 0.
void KDELCH(int32_t internal, int32_t& external, int32_t& internal_out, int32_t& type, int32_t& family,
            int32_t& nodes, int32_t& dimension, int32_t& points, int32_t& status) {
  external = internal_out = type = family = nodes = dimension = points = 0;
  if (appCommon().model_directory <= 0 || internal < 1) {
    base::MSGPUT("KDELCH: no model is transferred or the element number " + std::to_string(internal) +
                 " is below 1.");
    base::MSGUSE(1);
    status = -1;
    return;
  }
  std::vector<float> buffer(200);
  const int32_t key[1] = {internal};
  int32_t nw = 0, st = 0;
  iface::GRES73("GELMNT1", nw, key, 1, buffer, static_cast<int32_t>(buffer.size()), st);
  if (st == 7306 || st == 7305 || st == 7309) {
    status = 7210;
    return;
  }
  // Words 1 to 3 are used below, so a card of fewer than four words counts as unreadable.
  if (st != 0 || nw < 4) {
    status = 7220;
    return;
  }
  external = static_cast<int32_t>(iface::nint(buffer[1]));
  internal_out = static_cast<int32_t>(iface::nint(buffer[2]));
  type = static_cast<int32_t>(iface::nint(buffer[3]));
  std::vector<int32_t> types(200, 0);
  int32_t n = 0, ast = 0;
  tabledb::DAGEIA("KELDAR ELEMENTS", 200, 1, n, types, ast);
  // An accepted type stands at its own position in the list: type 24 passes only if the 24th value
  // is 24. The range tests come first to keep the index within the values read.
  if (type < 1 || type > std::min(n, 200) || types[static_cast<std::size_t>(type - 1)] != type) {
    status = 7200;
    return;
  }
  int32_t e = 0;
  base::ELTNOD(type, nodes, e);
  base::ELTDIM(type, dimension, e);
  family = is_shell(type) ? 2 : 1;
  points = result_points(type);
  status = 0;
}

namespace {

// One card of a one-reference name, read into BUFFER (the caller's, kept
// from card to card); empty when absent or unreadable.
std::span<const float> card(std::string_view name, int32_t key, std::vector<float>& buffer) {
  // The returned span points into BUFFER and lasts only until the next card is read into the same
  // one. Longer cards are cut to these 2000 words.
  buffer.assign(2000, 0.0f);
  const int32_t k[1] = {key};
  int32_t nw = 0, st = 0;
  iface::GRES73(name, nw, k, 1, buffer, static_cast<int32_t>(buffer.size()), st);
  if (st != 0 || nw <= 0) return {};
  return std::span<const float>(buffer).first(
      static_cast<std::size_t>(std::min<int32_t>(nw, static_cast<int32_t>(buffer.size()))));
}

// Card words are floats, rounded here to the nearest integer; a word beyond the end of the card
// reads as 0.
int32_t word_of(std::span<const float> c, std::size_t i) {
  return i < c.size() ? static_cast<int32_t>(iface::nint(c[i])) : 0;
}

}  // namespace

void KDELTH2(int32_t internal, std::span<float> thicknesses, float& mean, int32_t& count, int32_t& status) {
  mean = 0.0f;
  count = 0;
  // Preset so that each early return for a missing or short card reports 2 without setting it
  // again.
  status = 2;
  thread_local std::vector<float> el_buffer, ref_buffer, th_buffer;
  const std::span<const float> el = card("GELMNT1", internal, el_buffer);
  if (el.size() < 4) return;
  const int32_t type = word_of(el, 3);
  if (!is_shell(type)) {
    status = 1;
    return;
  }
  int32_t nodes = 0, e = 0;
  base::ELTNOD(type, nodes, e);
  const std::span<const float> ref = card("GELREF1", internal, ref_buffer);
  if (ref.size() < 10 || nodes <= 0) return;
  // The node-wise lists follow word 13 in the order of the references.
  std::vector<int32_t> geono(static_cast<std::size_t>(nodes), word_of(ref, 9));
  // Word 9 is either the reference shared by all nodes or -1 for one reference per node. Each -1
  // among words 2 to 8 puts another list of NODES words in front: for a triangle with one such
  // word the references start at 13 + 3 = 16.
  if (geono[0] == -1) {
    std::size_t at = 13;
    for (std::size_t w = 2; w < 9; ++w)
      if (word_of(ref, w) == -1) at += static_cast<std::size_t>(nodes);
    if (at + static_cast<std::size_t>(nodes) > ref.size()) return;
    for (int32_t k = 0; k < nodes; ++k) geono[static_cast<std::size_t>(k)] = word_of(ref, at + static_cast<std::size_t>(k));
  }
  // A span shorter than the node count limits COUNT, and the mean then covers only the nodes
  // stored.
  const int32_t n = std::min<int32_t>(nodes, static_cast<int32_t>(thicknesses.size()));
  double sum = 0.0;
  // The nodes mostly share one thickness card: a card is read once for a
  // run of nodes with the same reference.
  std::span<const float> th;
  for (int32_t k = 0; k < n; ++k) {
    const std::size_t i = static_cast<std::size_t>(k);
    // Compared with the previous node only: references 7, 7, 6 read two cards, while 7, 6, 7 would
    // read three.
    if (k == 0 || geono[i] != geono[i - 1]) th = card("GELTH", geono[i], th_buffer);
    // Thicknesses of earlier nodes may already be written here, but COUNT and MEAN are still 0.
    if (th.size() < 3) return;
    thicknesses[i] = th[2];
    sum += th[2];
  }
  count = n;
  mean = n > 0 ? static_cast<float>(sum / n) : 0.0f;
  status = 0;
}

void KDDCAP(int32_t dir, int64_t& total, int64_t& used, int64_t& free, int32_t& status) {
  total = used = free = 0;
  status = 0;
  DirectoryGuard keep;
  int32_t st = 0;
  respdata::RSSDIR(dir, st);
  int32_t current = 0;
  respdata::RSGDIR(current);
  // The directory is read back as well, so a selection that reports success but leaves another one
  // current is refused.
  if (st != 0 || current != dir) {
    status = 1;
    return;
  }
  std::string name, itime, ctime, wtime, rtime;
  int32_t mxtab = 0, mxfld = 0, msdir = 0, szdir = 0, sddir = 0, nddir = 0;
  tabledb::DSDIRQ(name, itime, ctime, wtime, rtime, mxtab, mxfld, msdir, szdir, sddir, nddir);
  total = msdir;
  used = szdir;
  // Without the deleted areas a directory that a deleted run filled would
  // seem full, and the next run's results would go to a further directory
  // while the freed space stayed unused. A chunk of an array is cut to the
  // area it is given, and a row is short: of each area a record may leave
  // unused at most a small rest.
  constexpr int64_t kAreaRest = 160;
  // Three deleted areas of 1000 words together add 1000 - 480 = 520; two areas of 300 words would
  // give -20 and add nothing.
  free = total - used + std::max<int64_t>(0, static_cast<int64_t>(sddir) - kAreaRest * nddir);
}

// NAME and VALUES are left as they were unless status is 0, so a caller must look at the status
// before using them.
void KDTMRM(std::string_view kind, int32_t record, std::string& name, std::span<float> values, int32_t capacity,
            int32_t& count, int32_t& status) {
  count = 0;
  status = 1;
  if (kind != "MAT") return;
  int32_t saved = 0, st = 0;
  KDDIRE(saved, st);
  if (st != 0) return;
  int32_t tab = 0;
  const int32_t pro = field_id("MAT.PRO", &tab);
  if (tab > 0 && record > 0 && tabledb::DSRECX(record, tab)) {
    name = respdata::get_text(tab, record, field_id("MAT.NAM"), 8);
    const std::vector<float> p = respdata::get_reals(tab, record, pro, 20);
    // The same 20 as requested from get_reals, lowered further by CAPACITY and by the room in
    // VALUES.
    count = std::min<int32_t>({20, capacity, static_cast<int32_t>(values.size())});
    std::copy_n(p.begin(), count, values.begin());
    status = 0;
  }
  KDDIRX(saved, st);
}

// Works in two passes: the walk sorts the selected records by kind, then the non-empty kinds are
// published and their records joined into RUN.MEM. Elements of a type outside kKinds enter the
// total but no kind and no list.
void KDCNTE(int32_t& status) {
  AppCommon& c = appCommon();
  status = 0;
  int32_t saved = 0;
  KDDIRE(saved, status);
  if (status != 0) return;
  // A negative set means that no selection is defined. KDDIRE has already run, so the directory
  // must be given back before leaving.
  if (respdata::selectionState().current_set < 0) {
    int32_t st = 0;
    KDDIRX(saved, st);
    status = 1;
    return;
  }
  int32_t tab = 0;
  const int32_t typ = field_id("MEM.TYP", &tab);
  std::vector<std::vector<int32_t>> by_kind(std::size(kKinds));
  int32_t total = 0;
  int32_t rec = -1;
  respdata::FSMINI(" CURRENT", rec);
  // A 0 from FSMINI means that the first record has yet to be fetched; a positive value is used as
  // the first record itself.
  if (rec == 0) respdata::FSMNXT(rec);
  while (rec > 0) {
    ++total;
    const int32_t t = respdata::get_int(tab, rec, typ);
    for (std::size_t k = 0; k < std::size(kKinds); ++k)
      if (kKinds[k].type == t) by_kind[k].push_back(rec);
    respdata::FSMNXT(rec);
  }
  respdata::FSMEND();
  c.element_kinds.clear();
  c.shells_present = false;
  for (std::size_t k = 0; k < std::size(kKinds); ++k) {
    if (by_kind[k].empty()) continue;
    // The row is the position in kKinds, not in this list, so absent kinds leave gaps: a model
    // with types 21 and 25 only gets rows 2 and 4.
    c.element_kinds.push_back(
        {kKinds[k].type, static_cast<int32_t>(k + 1), kKinds[k].keyword, static_cast<int32_t>(by_kind[k].size())});
    if (is_shell(kKinds[k].type)) c.shells_present = true;
  }
  tabledb::DACHIC("ELEMENTS SO FAR", total);
  int32_t run_tab = 0;
  const int32_t run_mem = field_id("RUN.MEM", &run_tab);
  if (c.run_record > 0 && run_tab > 0 && tabledb::DSRECX(c.run_record, run_tab)) {
    std::vector<int32_t> list;
    for (const auto& k : by_kind) list.insert(list.end(), k.begin(), k.end());
    // With nothing to store, the run's existing list is left alone.
    if (!list.empty()) respdata::dyn_store(run_tab, c.run_record, run_mem, std::span<const int32_t>(list));
  }
  int32_t st = 0;
  KDDIRX(saved, st);
}

void install_shell_services() {
  // Each call gives one member, and STARTED remembers between calls whether the walk is open. The
  // end is told by record -1 with status 0; status 1 is kept for a missing selection.
  stress::set_member_walk([started = false](int32_t& record, int32_t& ielno, int32_t& points) mutable {
    if (respdata::selectionState().current_set < 0) return 1;
    if (!started) {
      respdata::FSMINI(" CURRENT", record);
      if (record == 0) respdata::FSMNXT(record);
      started = true;
    } else {
      respdata::FSMNXT(record);
    }
    if (record <= 0) {
      respdata::FSMEND();
      // Lets the next call begin a new walk from the first member.
      started = false;
      record = -1;
      return 0;
    }
    int32_t type = 0;
    KDMEMT(record, points, type, ielno);
    return 0;
  });
  stress::set_superelement_index_reader([] {
    DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    if (st != 0) return 0;
    int32_t tab = 0;
    const int32_t idx = field_id("SUP.IDX", &tab);
    if (tab <= 0 || idx <= 0) return 0;
    // Starting from JNOADR makes DSADAD deliver the first row of the table; without a row the
    // index is 0.
    int32_t rec = tabledb::JNOADR;
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    return rec > 0 ? respdata::get_int(tab, rec, idx) : 0;
  });
  stress::set_shape_line_writer([](std::string_view line) { WRLINE(line, static_cast<int32_t>(line.size())); });
}

}  // namespace app

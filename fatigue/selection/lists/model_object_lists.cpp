// The element, weld-normal-line and hotspot lists of the dialogs.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "fatigue/selection/lists/lists.h"
#include "fatigue/selection/services/services.h"
#include "fatigue/stress/mapping/element_cards.h"
#include "iface/cards/cards.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/menu/menuitem.h"

namespace selection {

namespace {

// Fills dialog lists from the tables of the model database and, for shell thicknesses, from the
// element cards of the results file. KDFLST is the way in: it blanks the usable slots, chooses a
// branch by code and adds the texts through put_entry, which advances the count and stops at the
// capacity. KDELST gives the length of the weld-line and hotspot lists from the same named_rows
// call, so a change to either must keep the two in step. Element types pass through handled_type,
// which asks a settings array, while the name table below only translates between number and name.
struct TypeName {
  int32_t type;
  const char* name;
};
// Searched in both directions: 24 gives "FQUS24" padded to 8 characters, and "FQUS24" gives 24. A
// type missing here can still be handled, but its name comes out blank.
constexpr TypeName kTypeNames[] = {{20, "IHEX20"}, {21, "LHEX21"}, {24, "FQUS24"}, {25, "FTRS25"}, {26, "SCTS26"},
                                   {28, "SCQS28"}, {30, "IPRI30"}, {31, "ITET31"}, {32, "TPRI32"}, {33, "TETR33"}};

// Records of TAB in list order.
std::vector<int32_t> records(int32_t tab) {
  std::vector<int32_t> r;
  // JNOADR stands for no position yet, so the first JALLNX step gives the first record. DSADAD
  // then moves rec on in place, and a value of 0 or less ends the walk.
  int32_t rec = tabledb::JNOADR;
  for (;;) {
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    if (rec <= 0) break;
    r.push_back(rec);
  }
  return r;
}

int32_t record_count(int32_t tab) {
  int32_t n = 0;
  tabledb::DSNREC(tab, n);
  return n;
}

// The count is also the index of the next free slot. A full list drops the text without a word, so
// with capacity 3 a fourth entry changes nothing.
void put_entry(std::span<std::string> texts, int32_t& count, int32_t capacity, std::string_view text, int32_t width) {
  if (count >= capacity || count >= static_cast<int32_t>(texts.size())) return;
  texts[static_cast<std::size_t>(count++)] = respdata::fit(text, static_cast<std::size_t>(width));
}

// The text is brought to the list width first because the stored entries were too; a raw
// comparison would miss them. Only the first count slots are searched, since the others are blank
// filler.
bool already(std::span<std::string> texts, int32_t count, std::string_view text, int32_t width) {
  const std::string t = respdata::fit(text, static_cast<std::size_t>(width));
  return std::find(texts.begin(), texts.begin() + count, t) != texts.begin() + count;
}

// Names (12) of the weld lines or hotspots, active ones only when ACTIVE.
// Status 1 when the table has no record.
std::vector<std::string> named_rows(std::string_view table, bool active, int32_t& status) {
  status = 0;
  std::vector<std::string> names;
  const std::string t(table);
  respdata::TableIds f(t, {t + ".NME", t + ".STA"});
  // A table with rows but none active is a different case from an empty table: it gives no names
  // and status 0, and the callers then make one placeholder entry of it.
  if (!f.resolve() || record_count(f.tab()) == 0) {
    status = 1;
    return names;
  }
  for (int32_t rec : records(f.tab())) {
    if (active && respdata::get_text(f.tab(), rec, f[1], 12) != respdata::fit("ACTIVE", 12)) continue;
    names.push_back(respdata::get_text(f.tab(), rec, f[0], 12));
  }
  return names;
}

// Lists the hotspots of the current run and switches the dialog state to match the kind of run. An
// ordinary element run gives count 0 with status 0; a missing or empty HOT or RUN table gives
// status 1 and leaves the dialog state as it was.
void hotspots_of_run(int32_t capacity, int32_t& count, std::span<std::string> texts, int32_t& status, int32_t width) {
  static respdata::TableIds hot("HOT", {"HOT.NME"});
  static respdata::TableIds runs("RUN", {"RUN.NAM", "RUN.CHK", "RUN.HOT"});
  if (!hot.resolve() || record_count(hot.tab()) == 0) {
    status = 1;
    return;
  }
  if (!runs.resolve() || record_count(runs.tab()) == 0) {
    status = 1;
    return;
  }
  run::CurrentRun& c = run::currentRun();
  int32_t rec = tabledb::JNOADR;
  // With no current run, the first backward step from JNOADR picks the last RUN record, and its
  // name becomes the current run for every later user of the shared state.
  if (trim(c.name).empty()) {
    tabledb::DSADAD(runs.tab(), tabledb::JALLPV, rec);
    if (rec > 0) c.name = respdata::get_text(runs.tab(), rec, runs[0], 8);
  }
  rec = respdata::find_named(runs.tab(), runs[0], right(c.name, 8), 8);
  const bool hotspot_run = rec > 0 && trim(respdata::get_text(runs.tab(), rec, runs[1], 8)) == "HOTSPOT";
  if (hotspot_run) {
    const int32_t n = respdata::dyn_count(runs.tab(), rec, runs[2]);
    const std::vector<int32_t> all = respdata::dyn_ints(runs.tab(), rec, runs[2], n);
    // Slices of 5000: an address equal to the one before it is skipped, an
    // address below 1 ends the slice.
    for (std::size_t start = 0; start < all.size(); start += 5000) {
      const std::size_t end = std::min(all.size(), start + 5000);
      int32_t before = 0;
      for (std::size_t i = start; i < end; ++i) {
        const int32_t a = all[i];
        // Addresses 7, 7, 9, 0, 4 within one slice give 7 and 9: the second 7 is skipped and the 0
        // hides the 4. The next slice is still read.
        if (a < 1) break;
        if (a == before) continue;
        before = a;
        if (!tabledb::DSRECX(a, hot.tab())) continue;
        const std::string name = respdata::get_text(hot.tab(), a, hot[0], 12);
        // Catches what the neighbour test cannot: repeats that are apart or in different slices,
        // and different records with the same name.
        if (!already(texts, count, name, width)) put_entry(texts, count, capacity, name, width);
      }
    }
    // A hotspot run without a usable address shows one blank line instead of an empty list.
    if (count == 0) put_entry(texts, count, capacity, "", width);
    ui::LuAppStateAdd({"HotspotRun"});
    ui::LuAppStateRemove({"ElementRun"});
  } else {
    ui::LuAppStateAdd({"ElementRun"});
    ui::LuAppStateRemove({"HotspotRun"});
  }
  status = 0;
}

// The distinct shell thicknesses of the handled elements of the results
// file, ascending, into REALS and as texts.
void shell_thicknesses(int32_t capacity, int32_t& count, std::span<std::string> texts, std::span<float> reals,
                       int32_t& status, int32_t width) {
  // Both output lengths bound the values, and a negative capacity counts as 0. Since the texts are
  // added in the same order, reals[i] and texts[i] hold the same thickness.
  const std::size_t cap = std::min(static_cast<std::size_t>(std::max(capacity, 0)), reals.size());
  std::fill(reals.begin(), reals.begin() + static_cast<std::ptrdiff_t>(cap), 0.0f);
  int32_t cards = 0, nref = 0, st = 0;
  std::array<int32_t, 4> ref{};
  iface::GNRC73("GELMNT1", cards, ref, nref, st);
  if (st != 0) {
    status = st;
    return;
  }
  std::vector<float> found;
  for (int32_t key = 1; key <= cards; ++key) {
    stress::detail::ElementData e;
    // An unreadable card ends the walk, whereas the tests further down pass over a single element
    // and go on.
    if (stress::detail::read_element_card(key, e).fault != stress::detail::CardFault::kNone) break;
    if (!handled_type(e.type)) continue;
    if (stress::detail::element_shape(e).fault != stress::detail::CardFault::kNone || e.family != 2) continue;
    const stress::detail::CardResult r = stress::detail::read_shell_data(e);
    if (r.fault != stress::detail::CardFault::kNone) {
      // The status is made negative whatever sign the reader gave: 5 and -5 both become -5, and a
      // fault without a number becomes -1.
      status = r.status != 0 ? -std::abs(r.status) : -1;
      continue;
    }
    status = 0;
    for (int32_t k = 0; k < e.nodes; ++k) {
      const float t = static_cast<float>(e.thickness[k]);
      // Compared for exact equality after narrowing to float, so values that round to the same
      // float are listed once while 10.0 and 10.5 stay apart.
      if (std::find(found.begin(), found.end(), t) == found.end()) found.push_back(t);
    }
  }
  std::sort(found.begin(), found.end());
  for (std::size_t i = 0; i < found.size() && i < cap; ++i) {
    reals[i] = found[i];
    std::string t(static_cast<std::size_t>(width), ' ');
    int32_t nchar = 0;
    base::TXREAL(found[i], "L", "P", 0, t, width, nchar);
    put_entry(texts, count, capacity, t, width);
  }
}

}  // namespace

std::string element_type_name(int32_t type) {
  for (const TypeName& t : kTypeNames)
    if (t.type == type) return respdata::fit(t.name, 8);
  return std::string(8, ' ');
}

// The name must match exactly in upper case once trimmed. The 0 for an unknown name is what KDMTYP
// tests before it reports the type as invalid.
int32_t element_type_number(std::string_view name) {
  const std::string n = trim(name);
  for (const TypeName& t : kTypeNames)
    if (n == t.name) return t.type;
  return 0;
}

bool handled_type(int32_t type) {
  if (type < 1 || type > 200) return false;
  std::vector<int32_t> v(200, 0);
  int32_t count = 200, st = 0;
  tabledb::DAGEIA("KELDAR ELEMENTS", 200, 1, count, v, st);
  if (st < 0) return false;
  // Each handled type is stored at its own place in the array: type 24 is handled when v[23] is
  // 24. The range test above keeps the index within the 200 values.
  return v[static_cast<std::size_t>(type - 1)] == type;
}

// Names may be stored aligned to either side of their field, so the name is tried right-aligned,
// left-aligned and trimmed. The trimmed test leaves out blank entries, but a blank name still
// equals a blank entry through the first two.
bool list_holds(std::span<const std::string> list, std::string_view name, std::size_t width) {
  const std::string n = respdata::fit(right(name, width), width);
  const std::string l = respdata::fit(trim(name), width);
  for (const std::string& e : list) {
    const std::string f = respdata::fit(e, width);
    if (f == n || f == l || (!trim(f).empty() && trim(f) == trim(name))) return true;
  }
  return false;
}

// A code that no branch knows ends with blank texts, count 0 and status 0, provided the model
// could be opened.
void KDFLST(std::string_view code, int32_t capacity, int32_t& count, std::span<std::string> texts,
            std::span<float> reals, std::span<int32_t> work, int32_t& status, int32_t width) {
  status = 0;
  // For the wave-direction lists the count comes in as the number of values in reals, so it must
  // be saved before it is cleared for output.
  const int32_t handed = count;
  count = 0;
  capacity = std::max<int32_t>(0, std::min<int32_t>(capacity, static_cast<int32_t>(texts.size())));
  for (int32_t i = 0; i < capacity; ++i) texts[static_cast<std::size_t>(i)] = std::string(static_cast<std::size_t>(width), ' ');
  // The wave-direction lists need no table.
  if (code == "WRS" || code == "WUS") {
    put_entry(texts, count, capacity, "ALL", width);
    // The directions follow "ALL", so three values handed in give four entries if the capacity
    // allows.
    for (int32_t i = 0; i < handed && static_cast<std::size_t>(i) < reals.size(); ++i) {
      std::string t(8, ' ');
      int32_t nchar = 0;
      base::TXREAL(reals[static_cast<std::size_t>(i)], "L", "P", 0, t, 8, nchar);
      put_entry(texts, count, capacity, t, width);
    }
    return;
  }
  ModelDirectory md(true);
  if (!md.ok()) {
    status = 1;
    return;
  }
  static respdata::TableIds mem("MEM", {"MEM.MAT", "MEM.TYP", "MEM.KEY"});
  if (code == "Mat" || code == "Typ" || code == "Snc") {
    if (!mem.resolve()) {
      status = 1;
      return;
    }
    std::string fallback(16, ' ');
    if (code == "Snc") tabledb::DAGETC("DEFAULT SN CURVE", fallback);
    std::vector<int32_t> numbers;
    for (int32_t rec : records(mem.tab())) {
      // A negative MEM.KEY keeps a record out of the lists, as it does in the selection criteria.
      if (respdata::get_int(mem.tab(), rec, mem[2]) < 0) continue;
      if (code == "Mat") {
        const std::string m = trim(respdata::get_texts(mem.tab(), rec, mem[0], 1, 8)[0]);
        int32_t ierr = 0;
        const double v = base::TXTODB(m, ierr);
        // Material names that are blank, not numeric or negative are left out, because this list
        // is one of numbers.
        if (m.empty() || ierr != 0 || v < 0) continue;
        const int32_t n = static_cast<int32_t>(v);
        if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
      } else if (code == "Typ") {
        const int32_t t = respdata::get_int(mem.tab(), rec, mem[1]);
        if (!handled_type(t)) continue;
        const std::string name = element_type_name(t);
        if (!already(texts, count, name, width)) put_entry(texts, count, capacity, name, width);
      } else {
        // The curve the element's points are checked with.
        const std::string name = run::elementSnCurveName(rec, fallback);
        if (name.empty()) continue;
        if (!already(texts, count, name, width)) put_entry(texts, count, capacity, name, width);
      }
    }
    if (code == "Mat") {
      // Sorted as numbers, so 2 comes before 10; as texts, "10" would come first. work and texts
      // receive the same order, each up to its own length.
      std::sort(numbers.begin(), numbers.end());
      for (std::size_t i = 0; i < numbers.size() && i < work.size(); ++i) work[i] = numbers[i];
      for (int32_t n : numbers) put_entry(texts, count, capacity, std::to_string(n), width);
    }
    return;
  }
  if (code == "Wnl" || code == "AWn" || code == "Hot" || code == "AHt") {
    const bool wnl = code == "Wnl" || code == "AWn";
    const std::vector<std::string> names = named_rows(wnl ? "WNL" : "HOT", code == "Wnl" || code == "Hot", status);
    if (status != 0) return;
    for (const std::string& n : names) put_entry(texts, count, capacity, n, width);
    // KDELST counts this placeholder as one entry; the two must change together.
    if (count == 0) put_entry(texts, count, capacity, wnl ? "NONE" : "", width);
    return;
  }
  if (code == "RHt") {
    hotspots_of_run(capacity, count, texts, status, width);
    return;
  }
  if (code == "Thc") {
    shell_thicknesses(capacity, count, texts, reals, status, width);
    return;
  }
}

void KDELST(std::string_view code, int32_t& count, int32_t& status) {
  count = 0;
  status = 0;
  if (code != "Wnl" && code != "AWn" && code != "Hot" && code != "AHt") return;
  ModelDirectory md(true);
  if (!md.ok()) {
    status = 1;
    return;
  }
  const bool wnl = code == "Wnl" || code == "AWn";
  const std::vector<std::string> names = named_rows(wnl ? "WNL" : "HOT", code == "Wnl" || code == "Hot", status);
  // An empty result is one entry ("NONE" or blank), as in the list itself.
  if (status == 0) count = std::max<int32_t>(1, static_cast<int32_t>(names.size()));
}

}  // namespace selection

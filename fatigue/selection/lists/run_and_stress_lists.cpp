// The run-name, stress-component and stress-point lists.

#include <algorithm>
#include <array>
#include <vector>

#include "fatigue/selection/lists/lists.h"
#include "fatigue/selection/services/services.h"
#include "base/msg/message.h"
#include "platform/sys/alloc.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace selection {

// Builds the run-name, stress-component and stress-point lists. KDFRUN filters the RUN records by
// a code and returns them in reverse record order; KDLRRS counts the same lists by running KDFRUN
// on a buffer with room for every record. The component and point lists depend on the shared
// display state instead: KDFTXT picks one of three name sets from it and stores the choice back,
// and KDFSPL offers as many point numbers as it holds.
DisplayListState& displayListState() {
  static DisplayListState s;
  return s;
}

namespace {

void allocation_failure() {
  base::MSGPUT(" ");
  base::MSGPUT("Error in dynamic allocation of arrays. Subroutine");
  base::MSGATX(1, "Kdclst");
  base::MSGUSE(2);
}

}  // namespace

// A closed model, an unresolved table or an empty one returns count 0 and status 0 before the
// texts are touched, so a caller must go by the count. Status 2 means the work array could not be
// had.
void KDFRUN(std::string_view code, int32_t capacity, int32_t& count, std::span<std::string> texts, int32_t& status,
            int32_t width) {
  status = 0;
  count = 0;
  capacity = std::max<int32_t>(0, std::min<int32_t>(capacity, static_cast<int32_t>(texts.size())));
  ModelDirectory md(true);
  static respdata::TableIds f("RUN", {"RUN.NAM", "RUN.CHK", "RUN.IRZ", "RUN.LRS"});
  if (!md.ok() || !f.resolve()) return;
  int32_t nrec = 0;
  tabledb::DSNREC(f.tab(), nrec);
  if (nrec == 0) return;
  // The names are gathered here in record order because the list is handed out reversed: A, B, C
  // becomes C, B, A.
  std::vector<std::string> work;
  if (!platform::sys::try_resize(work, static_cast<std::size_t>(capacity), "KDFRUN")) {
    allocation_failure();
    status = 2;
    return;
  }
  for (int32_t i = 0; i < capacity; ++i) texts[static_cast<std::size_t>(i)] = std::string(static_cast<std::size_t>(width), ' ');
  const bool every = code == "Exe";
  int32_t n = 0;
  int32_t rec = tabledb::JNOADR;
  for (;;) {
    tabledb::DSADAD(f.tab(), tabledb::JALLNX, rec);
    if (rec <= 0) break;
    const std::string name = trim(respdata::get_text(f.tab(), rec, f[0], 8));
    const std::string kind = trim(respdata::get_text(f.tab(), rec, f[1], 8));
    const std::vector<int32_t> sizes = respdata::get_ints(f.tab(), rec, f[2], 4);
    // The third item of RUN.IRZ, kept within the 150 items read from RUN.LRS below. A negative
    // value must become 0 before the cast to an unsigned type, which would otherwise turn it into
    // a huge length: -1 gives 0 and 400 gives 150.
    const std::size_t nlog = std::clamp<std::size_t>(sizes.size() > 2 ? static_cast<std::size_t>(std::max(0, sizes[2])) : 0, 0, 150);
    const std::vector<int32_t> lrs = respdata::get_ints(f.tab(), rec, f[3], 150);
    const bool saved = lrs.size() >= 10 && lrs[9] != 1;
    // Item 91 counts only when the stored length reaches it. With a length of 90 the run is not
    // long-term, even if the value read there is 0.
    const bool long_term = nlog >= 91 && lrs.size() >= 91 && lrs[90] == 0;
    // A code that matches none of the tests takes no run, which gives an empty list and status 0.
    bool take = false;
    if (every) take = true;
    else if (code == "SEx") take = saved;
    else if (code == "SEr") take = saved && long_term;
    else if (code == "Ele") take = kind == "ELEMENT";
    else if (code == "Hot") take = kind == "HOTSPOT";
    else if (code == "SEl") take = kind == "ELEMENT" && saved;
    else if (code == "SEt") take = kind == "ELEMENT" && saved && long_term;
    else if (code == "SHo") take = kind == "HOTSPOT" && saved;
    else if (code == "SHt") take = kind == "HOTSPOT" && saved && long_term;
    if (take && n < capacity) work[static_cast<std::size_t>(n++)] = respdata::fit(name, static_cast<std::size_t>(width));
  }
  // The last RUN record first.
  for (int32_t i = 0; i < n; ++i) texts[static_cast<std::size_t>(i)] = work[static_cast<std::size_t>(n - 1 - i)];
  count = n;
}

namespace {

constexpr std::array<const char*, 15> kSet1 = {"Sp1",   "Sp2",   "Sp3",   "Seq",   "SxxRe",  "SxxIm",  "SyyRe", "SyyIm",
                                               "SxyRe", "SxyIm", "PhaSp1", "PhaSeq", "PhaSxx", "PhaSyy", "PhaSxy"};
// The first set plus SzxRe, SzxIm, SyzRe, SyzIm and their two phases: 15 + 6 = 21 names.
constexpr std::array<const char*, 21> kSet2 = {"Sp1",    "Sp2",    "Sp3",    "Seq",    "SxxRe",  "SxxIm",  "SyyRe",
                                               "SyyIm",  "SxyRe",  "SxyIm",  "SzxRe",  "SzxIm",  "SyzRe",  "SyzIm",
                                               "PhaSp1", "PhaSeq", "PhaSxx", "PhaSyy", "PhaSxy", "PhaSzx", "PhaSyz"};
// The second set plus SzzRe, SzzIm and PhaSzz: 21 + 3 = 24 names.
constexpr std::array<const char*, 24> kSet3 = {"Sp1",    "Sp2",    "Sp3",    "Seq",    "SxxRe",  "SxxIm",
                                               "SyyRe",  "SyyIm",  "SzzRe",  "SzzIm",  "SxyRe",  "SxyIm",
                                               "SzxRe",  "SzxIm",  "SyzRe",  "SyzIm",  "PhaSp1", "PhaSeq",
                                               "PhaSxx", "PhaSyy", "PhaSzz", "PhaSxy", "PhaSzx", "PhaSyz"};

std::span<const char* const> names_of(int32_t set) {
  switch (set) {
    case 1: return kSet1;
    case 2: return kSet2;
    case 3: return kSet3;
    // The number can come straight from the shared state, so an unknown one gives no names, and
    // KDFTXT then returns count 0.
    default: return {};
  }
}

}  // namespace

// The order of the tests decides. Kind 2 gives the full set whatever the element is; type 0 keeps
// the set already stored; system 1 overrides the shell types. Type 24 thus gives set 1, but set 3
// when system is 1.
int32_t displayComponentSet(const DisplayListState& d) {
  if (d.kind == 2) return 3;
  if (d.element_type == 0) return d.component_set;
  if (d.system == 1) return 3;
  if (d.element_type == 24 || d.element_type == 25) return 1;
  if (d.element_type == 26 || d.element_type == 28) return 2;
  return 3;
}

void KDFTXT(std::string_view code, int32_t width, int32_t capacity, int32_t& count, std::span<std::string> texts,
            int32_t& status) {
  status = 0;
  count = 0;
  if (code != "Str") return;
  capacity = std::max<int32_t>(0, std::min<int32_t>(capacity, static_cast<int32_t>(texts.size())));
  const std::size_t w = static_cast<std::size_t>(std::max(0, width));
  for (int32_t i = 0; i < capacity; ++i) texts[static_cast<std::size_t>(i)] = std::string(w, ' ');
  DisplayListState& d = displayListState();
  const int32_t set = displayComponentSet(d);
  // Stored so that a later call with element type 0 finds the set last shown.
  d.component_set = set;
  const std::span<const char* const> names = names_of(set);
  const int32_t all = static_cast<int32_t>(names.size());
  count = std::min(all, capacity);
  for (int32_t i = 0; i < count; ++i) texts[static_cast<std::size_t>(i)] = respdata::fit(names[static_cast<std::size_t>(i)], w);
  // The status is the number of names left out: 15 names with capacity 10 give status 5.
  if (count < all) {
    base::MSGPUT(" ");
    base::MSGPUT("Message from subroutine KDFTXT. Text vector too");
    base::MSGPUT("small to take all fill-in values of");
    base::MSGPUT("stress component names.");
    base::MSGAIN(1, all - count);
    base::MSGATX(1, "values ignored.");
    base::MSGUSE(0);
    status = all - count;
  }
  if (width < 8 && count > 0) {
    base::MSGPUT(" ");
    base::MSGPUT("Message from subroutine KDFTXT. Character");
    base::MSGPUT("length of text vector too small to take");
    base::MSGPUT("whole length of");
    base::MSGPUT("stress component names.");
    base::MSGAIN(1, 8 - width);
    base::MSGATX(1, "characters ignored.");
    base::MSGUSE(0);
    // Missing names outrank shortened ones in the status; only when all names fitted does width 6
    // give status 2.
    if (status == 0) status = 8 - width;
  }
}

void KDFSPL(int32_t& status) {
  status = 0;
  // The upper limit is the size of the array below. Zero or less goes to AIUNDF, so no empty
  // vector is stored.
  const int32_t n = std::clamp(displayListState().stress_points, 0, 10);
  int32_t st = 0;
  if (n == 0) {
    ui::AIUNDF("ElStrPnt", st);
    return;
  }
  std::array<int32_t, 10> v{};
  for (int32_t i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i + 1;
  int32_t stored = 0;
  ui::XSPIVC("ElStrPnt", v, n, stored, st);
}

}  // namespace selection

namespace selection {

void KDLRRS(std::string_view kind, int32_t& count, int32_t& status) {
  count = 0;
  status = 0;
  static constexpr const char* kKinds[] = {"Exe", "SEx", "Ele", "SEl", "Hot", "SHo"};
  // Any other kind returns count 0 and status 0 without opening the model.
  if (std::find(std::begin(kKinds), std::end(kKinds), kind) == std::end(kKinds)) return;
  // The run lists of the same kinds, counted.
  ModelDirectory md(true);
  static respdata::TableIds f("RUN", {"RUN.NAM"});
  if (!md.ok()) {
    status = 1;
    return;
  }
  if (!f.resolve()) return;
  int32_t nrec = 0;
  tabledb::DSNREC(f.tab(), nrec);
  if (nrec <= 0) return;
  // One slot for each RUN record, so the capacity can never shorten the list and the count from
  // KDFRUN is the full number.
  std::vector<std::string> texts(static_cast<std::size_t>(nrec));
  KDFRUN(kind, nrec, count, texts, status, 8);
}

}  // namespace selection

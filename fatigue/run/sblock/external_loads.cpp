// The stress-block tables LC_SBM, FLO and LTD, the external-load list that
// the model transfer builds, the distribution list, the record routines on
// the tables and the fillers of the dialog lists "ExtLoa" and "FatLoa".

#include <algorithm>
#include <string>
#include <vector>

#include "fatigue/run/sblock/sblock.h"
#include "envfat/access/fieldio.h"
#include "respdata/access/rowio.h"
#include "respdata/tables/tables.h"
#include "tabledb/core/ds.h"
#include "ui/core/exchange.h"

namespace run {

namespace {

using tabledb::JCKEY;
using tabledb::JCVAF;
using tabledb::JIARF;
using tabledb::JIKEY;
using tabledb::JIVAR;
using tabledb::JRVAR;

// Both widths are used for the field definitions and for each read and write of those fields, so
// that texts keep the width they were defined with.
constexpr int32_t kNameWidth = 12;
constexpr int32_t kTextWidth = 72;

// Of the two numbers, the first is the array length: LC_SBM.FLO has six elements, one per fatigue
// load slot 1..6, each holding the address of a FLO record or 0.
constexpr respdata::FieldDef kLcSbm[] = {
    {"LC_SBM.NUM", JIKEY, 0, 0, "External Load Id (JIKEY)"},
    {"LC_SBM.NSB", JIVAR, 0, 0, "Number of stress blocks (JIVAR)"},
    {"LC_SBM.FLO", JIARF, 6, 0, "Fatigue Loads in the external load (JIARF)"},
};
constexpr respdata::FieldDef kFlo[] = {
    {"FLO.NAM", JCKEY, 0, kNameWidth, "Fatigue Load Name (JCKEY)"},
    {"FLO.ACF", JRVAR, 0, 0, "Acceleration factor (JRVAR)"},
    {"FLO.LTD", JIVAR, 0, 0, "DS Address of Long Term Distribution (JIVAR)"},
};
constexpr respdata::FieldDef kLtd[] = {
    {"LTD.NAM", JCKEY, 0, kNameWidth, "Long Term Distribution name is the key (JCKEY)"},
    {"LTD.TXT", JCVAF, 0, kTextWidth, "Long Term Distribution description (JCVAF)"},
    {"LTD.WBH", JRVAR, 0, 0, "LTD Weibull shape parameter h (JRVAR)"},
    {"LTD.WBN", JRVAR, 0, 0, "LTD Weibull number of cycles (JRVAR)"},
};

// The module's state: the ids of its tables (resolved again by name in
// another directory), the external-load list and the distribution list.
struct StressBlockModule {
  envfat::FieldIdCache lcSbm, flo, ltd;
  std::vector<ExternalLoadEntry> loads;  // in order of first appearance
  int32_t counted = 0;                   // entries left by the last pruning
  TextList ltdNames;
  IntList ltdAddresses;
  // Number of entries in use. The two lists above share their index and may have more room than
  // this.
  int32_t ltdCount = 0;
};

StressBlockModule& stressBlockModule() {
  static StressBlockModule m;
  return m;
}

// Index 0 is the table and the fields follow in the order named, so ids[3] is LC_SBM.FLO. floIds
// and ltdIds work the same way, and the record routines depend on these positions.
const std::vector<int32_t>& lcIds() {
  return envfat::resolve_ids(stressBlockModule().lcSbm, "LC_SBM", {"LC_SBM.NUM", "LC_SBM.NSB", "LC_SBM.FLO"});
}
const std::vector<int32_t>& floIds() {
  return envfat::resolve_ids(stressBlockModule().flo, "FLO", {"FLO.NAM", "FLO.ACF", "FLO.LTD"});
}
const std::vector<int32_t>& ltdIds() {
  return envfat::resolve_ids(stressBlockModule().ltd, "LTD", {"LTD.NAM", "LTD.TXT", "LTD.WBH", "LTD.WBN"});
}

std::string trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

// An id of 0 or less means that the table or a field wasn't found in the current directory. The
// record routines test this first and then do nothing or report -1.
bool usable(const std::vector<int32_t>& ids) {
  return std::all_of(ids.begin(), ids.end(), [](int32_t v) { return v > 0; });
}

// Tests the sign before asking the table, so 0 and negative addresses are refused without a
// lookup.
bool isRecord(int32_t tab, int32_t address) { return address > 0 && tabledb::DSRECX(address, tab); }

}  // namespace

void DefineTable_LC_SBM() {
  respdata::define_table({"LC_SBM", "External Load Info for SBMLC_SBM", kLcSbm});
  // Drops the cached ids, so the next lcIds() looks up the table just defined. The FLO and LTD
  // definitions do the same with theirs.
  stressBlockModule().lcSbm = {};
}

void DefineTable_FLO() {
  respdata::define_table({"FLO", "Fatigue Load Table name is FLO", kFlo});
  stressBlockModule().flo = {};
}

void DefineTable_LTD() {
  respdata::define_table({"LTD", "Long Term Distribution TABLE name is LTD", kLtd});
  stressBlockModule().ltd = {};
}

// --- External-load list ---------------------------------------------------------

void AddExtLoad_Int(int32_t id, int32_t slot, float value) {
  std::vector<ExternalLoadEntry>& loads = stressBlockModule().loads;
  // One entry per id: a known id is updated where it stands, a new one goes to the end, which
  // keeps the order of first appearance.
  auto it = std::find_if(loads.begin(), loads.end(), [id](const ExternalLoadEntry& e) { return e.id == id; });
  if (it == loads.end()) {
    loads.push_back(ExternalLoadEntry{id, {}, {}});
    it = loads.end() - 1;
  }
  // Tested after the entry is made, so a slot outside 1..6 still leaves an entry for its id,
  // without a new mark.
  if (slot < 1 || slot > 6) return;
  // A mark equals its slot number and 0 means unset: slot 3 with value 2.5 gives marks[2] = 3 and
  // values[2] = 2.5. A second call for the same slot replaces the value.
  it->marks[static_cast<std::size_t>(slot - 1)] = slot;
  it->values[static_cast<std::size_t>(slot - 1)] = value;
}

// Keeps the loads that have slots 1, 2 and 3 all marked; slots 4 to 6 are optional. Call it after
// the last AddExtLoad_Int and before ListExtLoads_Int, which goes by the count set here. Returns
// whether a load is left.
bool ClearExtLoads_Int() {
  StressBlockModule& m = stressBlockModule();
  std::erase_if(m.loads, [](const ExternalLoadEntry& e) { return e.marks[0] == 0 || e.marks[1] == 0 || e.marks[2] == 0; });
  m.counted = static_cast<int32_t>(m.loads.size());
  return m.counted > 0;
}

const std::vector<ExternalLoadEntry>& ExtLoads() { return stressBlockModule().loads; }

// The pointer goes into the list itself, so AddExtLoad_Int or ClearExtLoads_Int may make it
// invalid. Don't keep it across those calls.
const ExternalLoadEntry* FindExtLoad(int32_t id) {
  for (const ExternalLoadEntry& e : stressBlockModule().loads) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

void ListExtLoads_Int(int32_t& status) {
  const StressBlockModule& m = stressBlockModule();
  // Loads added since the last pruning are not listed: with counted 2 and three entries, the first
  // two go out. Before a first pruning counted is 0 and the status is -1.
  const std::size_t n = std::min<std::size_t>(m.loads.size(), static_cast<std::size_t>(std::max(m.counted, 0)));
  if (n == 0) {
    status = -1;
    return;
  }
  std::vector<int32_t> ids;
  for (std::size_t i = 0; i < n; ++i) ids.push_back(m.loads[i].id);
  int32_t stored = 0;
  ui::XSPIVC("ExtLoa", ids, static_cast<int32_t>(ids.size()), stored, status);
}

// Fills "FatLoa" with the names of the marked slots of the load chosen in the dialog. An empty
// list is no error and leaves the dialog as it is.
void SelectExtLoad_Int(int32_t& status) {
  status = 0;
  const std::vector<ExternalLoadEntry>& loads = stressBlockModule().loads;
  if (loads.empty()) return;
  int32_t id = 0, st = 0;
  ui::XSGINT("DstExtLoa", id, st);
  // When no choice can be read, the first load stands in for it.
  if (st != 0) id = loads.front().id;
  const ExternalLoadEntry* e = FindExtLoad(id);
  if (e == nullptr) {
    status = -1;
    return;
  }
  std::vector<std::string> names;
  for (std::size_t i = 0; i < 6; ++i) {
    // FatigueLoadNames is indexed like marks, by slot number less one, so its order must follow
    // the slots.
    if (e->marks[i] != 0) names.emplace_back(FatigueLoadNames[i]);
  }
  int32_t stored = 0;
  ui::XSPTVC("FatLoa", names, static_cast<int32_t>(names.size()), stored, st);
}

// --- Distribution list ------------------------------------------------------------

void AddLTDAddr_Int(std::string_view name, int32_t address, int32_t& status) {
  status = 0;
  StressBlockModule& m = stressBlockModule();
  // Both lists must have room before either is written. If the first can't grow, the second isn't
  // tried, and on failure ltdCount stays the same, so the lists remain in step.
  if (m.ltdCount >= IntListSize(m.ltdAddresses)) IntListGrow(m.ltdAddresses, status);
  if (status == 0 && m.ltdCount >= TextListSize(m.ltdNames)) TextListGrow(m.ltdNames, status, kNameWidth);
  if (status != 0) return;
  const auto i = static_cast<std::size_t>(m.ltdCount);
  (*m.ltdAddresses.view)[i] = address;
  (*m.ltdNames.view)[i] = respdata::fit(name, kNameWidth);
  // Raised last, once both halves of the entry are in place.
  ++m.ltdCount;
}

// Searches the list in memory, not the LTD table. Outer blanks don't count on either side, the
// first of several equal names wins, and 0 means not found.
int32_t FindLTDAddr_Int(std::string_view name) {
  const StressBlockModule& m = stressBlockModule();
  const std::string want = trimmed(name);
  for (int32_t i = 0; i < m.ltdCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (trimmed((*m.ltdNames.view)[k]) == want) return (*m.ltdAddresses.view)[k];
  }
  return 0;
}

bool HasLTDAddr_Int() { return stressBlockModule().ltdCount > 0; }

int32_t CountLTDAddr_Int() { return stressBlockModule().ltdCount; }

// --- Record operations -------------------------------------------------------------

void FindExtLoadRec_Int(int32_t id, int32_t& address, bool& found) {
  const std::vector<int32_t>& ids = lcIds();
  // Set beforehand, so that unusable ids read as not found.
  address = tabledb::JNOADR;
  if (usable(ids)) {
    int32_t ix = 0;
    tabledb::DSFNDI(ids[0], ids[1], id, ix, address);
  }
  found = address != tabledb::JNOADR && address > 0;
}

// The outputs are cleared first: an address that isn't an LC_SBM record gives id 0, 0 blocks and
// six empty slots.
void GetExtLoadRec_Int(int32_t address, int32_t& id, std::array<int32_t, 6>& slots, int32_t& blocks) {
  const std::vector<int32_t>& ids = lcIds();
  id = 0;
  blocks = 0;
  slots.fill(0);
  if (!usable(ids) || !isRecord(ids[0], address)) return;
  id = respdata::get_int(ids[0], address, ids[1]);
  blocks = respdata::get_int(ids[0], address, ids[2]);
  const std::vector<int32_t> flo = respdata::get_ints(ids[0], address, ids[3], 6);
  // A stored array shorter than six leaves the remaining slots at 0.
  std::copy_n(flo.begin(), std::min<std::size_t>(flo.size(), 6), slots.begin());
}

// Sets one slot of the record for id, making the record if there is none. The block count is
// replaced on each call, so the last caller's value stands.
void PutExtLoadRec_Int(int32_t id, int32_t flo, int32_t slot, int32_t blocks, int32_t& status) {
  status = 0;
  const std::vector<int32_t>& ids = lcIds();
  if (!usable(ids) || slot < 1 || slot > 6) {
    status = -1;
    return;
  }
  int32_t address = 0;
  bool found = false;
  FindExtLoadRec_Int(id, address, found);
  std::array<int32_t, 6> slots{};
  if (found) {
    int32_t old = 0, nsb = 0;
    // The array is written back whole, so the old slots must be read first or the other five would
    // be lost: {11, 12, 0, 0, 0, 0} with flo 13 in slot 3 becomes {11, 12, 13, 0, 0, 0}.
    GetExtLoadRec_Int(address, old, slots, nsb);
  } else {
    address = respdata::create_row(ids[0], status);
    if (status != 0 || address <= 0) {
      if (status == 0) status = -1;
      return;
    }
  }
  respdata::put_int(ids[0], address, ids[1], id);
  respdata::put_int(ids[0], address, ids[2], blocks);
  slots[static_cast<std::size_t>(slot - 1)] = flo;
  respdata::put_ints(ids[0], address, ids[3], slots);
}

// Makes a record on each call without looking for the name. ltd is the address of an LTD record
// and is stored unchecked.
void NewFatLoad_Int(std::string_view name, float factor, int32_t ltd, int32_t& address, int32_t& status) {
  status = 0;
  address = 0;
  const std::vector<int32_t>& ids = floIds();
  if (!usable(ids)) {
    status = -1;
    return;
  }
  address = respdata::create_row(ids[0], status);
  if (status != 0 || address <= 0) {
    if (status == 0) status = -1;
    // On failure the caller gets address 0, which isRecord refuses.
    address = 0;
    return;
  }
  respdata::put_text(ids[0], address, ids[1], name, kNameWidth);
  respdata::put_real(ids[0], address, ids[2], factor);
  respdata::put_int(ids[0], address, ids[3], ltd);
}

// Gives a blank name and zeros when the address isn't a FLO record.
void GetFatLoad_Int(int32_t address, std::string& name, float& factor, int32_t& ltd) {
  const std::vector<int32_t>& ids = floIds();
  name.assign(kNameWidth, ' ');
  factor = 0;
  ltd = 0;
  if (!usable(ids) || !isRecord(ids[0], address)) return;
  name = envfat::blank_nuls(respdata::get_text(ids[0], address, ids[1], kNameWidth));
  factor = respdata::get_real(ids[0], address, ids[2]);
  ltd = respdata::get_int(ids[0], address, ids[3]);
}

// Removes the FLO record alone; LC_SBM slots that hold its address are not changed here. An
// unknown address is ignored.
void DeleteFatLoad_Int(int32_t address) {
  const std::vector<int32_t>& ids = floIds();
  if (usable(ids) && isRecord(ids[0], address)) tabledb::DERECD(ids[0], address);
}

// Searches the LTD table by key, unlike FindLTDAddr_Int. A blank name gives 0 without a search;
// others are trimmed and then fitted to the key width.
int32_t FindLTDByKey_Int(std::string_view name) {
  const std::vector<int32_t>& ids = ltdIds();
  if (!usable(ids) || trimmed(name).empty()) return 0;
  return respdata::find_named(ids[0], ids[1], respdata::fit(trimmed(name), kNameWidth), kNameWidth);
}

// A new record is left without its name. PutLTD_Int must follow to write the key, or a later
// search by this name won't find the record.
void FindOrNewLTD_Int(std::string_view name, int32_t& address, int32_t& status) {
  status = 0;
  address = FindLTDByKey_Int(name);
  if (address > 0) return;
  const std::vector<int32_t>& ids = ltdIds();
  if (!usable(ids)) {
    status = -1;
    return;
  }
  address = respdata::create_row(ids[0], status);
  if (status == 0 && address <= 0) status = -1;
}

void PutLTD_Int(int32_t address, std::string_view name, std::string_view text, float shape, float cycles) {
  const std::vector<int32_t>& ids = ltdIds();
  if (!usable(ids) || !isRecord(ids[0], address)) return;
  // Writes the key that FindLTDByKey_Int searches by.
  respdata::put_text(ids[0], address, ids[1], name, kNameWidth);
  respdata::put_text(ids[0], address, ids[2], text, kTextWidth);
  respdata::put_real(ids[0], address, ids[3], shape);
  respdata::put_real(ids[0], address, ids[4], cycles);
}

void GetLTD_Int(int32_t address, std::string& name, std::string& text, float& shape, float& cycles) {
  const std::vector<int32_t>& ids = ltdIds();
  name.assign(kNameWidth, ' ');
  text.assign(kTextWidth, ' ');
  shape = cycles = 0;
  if (!usable(ids) || !isRecord(ids[0], address)) return;
  name = envfat::blank_nuls(respdata::get_text(ids[0], address, ids[1], kNameWidth));
  text = envfat::blank_nuls(respdata::get_text(ids[0], address, ids[2], kTextWidth));
  shape = respdata::get_real(ids[0], address, ids[3]);
  cycles = respdata::get_real(ids[0], address, ids[4]);
}

void CountLTD_Int(int32_t& count) {
  count = 0;
  const std::vector<int32_t>& ids = ltdIds();
  if (usable(ids)) tabledb::DSNREC(ids[0], count);
  // A negative count from the table is returned as 0, so callers can use it as a loop limit.
  count = std::max(count, 0);
}

// Gives at most count names, and fewer when the table is shorter: count 10 with four records asks
// for positions 1 to 4.
void ListLTDNames_Int(int32_t count, std::vector<std::string>& names) {
  names.clear();
  const std::vector<int32_t>& ids = ltdIds();
  if (!usable(ids)) return;
  int32_t records = 0;
  CountLTD_Int(records);
  // Positions past the last record are not asked for.
  for (int32_t i = 1; i <= std::min(count, records); ++i) {
    int32_t rec = 0;
    tabledb::DSADIX(ids[0], ids[1], tabledb::JNONE, i, rec);
    // A position without a record ends the list; names gathered so far are kept.
    if (rec <= 0) break;
    names.push_back(envfat::blank_nuls(respdata::get_text(ids[0], rec, ids[1], kNameWidth)));
  }
}

}  // namespace run

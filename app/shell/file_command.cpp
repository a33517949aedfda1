#include "app/shell/file_command.h"
#include "app/shell/session_safety.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>
#include <vector>

#include "app/shell/appcommon.h"
#include "app/shell/shell_services.h"
#include "app/shell/result_directories.h"
#include "app/shell/model_tables.h"
#include "app/shell/model_database.h"
#include "app/shell/shell_hooks.h"
#include "base/element_types/element_types.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/util/util.h"
#include "base/xprint/xprint.h"
#include "iface/cards/cards.h"
#include "platform/sys/signals.h"
#include "fatigue/run/sblock/sblock.h"
#include "respdata/access/access.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/members/members.h"
#include "respdata/superel/superel.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace app {

namespace {

using respdata::fit;
using respdata::get_int;
using respdata::put_int;
using respdata::put_real;
using respdata::put_text;

// The superelements of the results file that FILE OPEN listed.
struct FileState {
  std::vector<int32_t> refs, types, indexes;
};

FileState& fileState() {
  static FileState s;
  return s;
}

std::string trimmed(std::string_view s) {
  const int32_t n = base::TRMLEN(s);
  return std::string(s.substr(0, static_cast<std::size_t>(std::max(n, 0))));
}

void refuse(std::string_view text, int32_t& status) {
  base::MSGPUT(text);
  base::MSGUSE(1);
  status = 1;
}

// The directories of a transfer that never completed: the process ended
// after the transfer had made directories 2 to 5 (or saved some of them)
// and before directory 1, saved last, recorded the transfer. No saved model
// refers to them, so they are deleted, their space freed, and the transfer
// makes them again. Status 0 or that of the deletion that failed.
int32_t drop_unfinished_transfer() {
  bool any = false;
  for (int32_t d = 2; d <= kResultDirectories.back(); ++d) {
    if (!directory_in_file(d)) continue;
    DirectoryGuard keep;
    int32_t st = 0;
    open_old_directory(d, st);
    if (st == 0) tabledb::DSDIRS(kDatabaseUnit, d, 5, st);
    if (st != 0) return st;
    any = true;
  }
  if (any) {
    base::MSGPUT("The directories of an unfinished transfer are removed.");
    base::MSGUSE(1);
  }
  return 0;
}

// A transfer stores the whole superelement or nothing of it. Begun before
// the first store: directory 1 is saved, so that its saved state is the
// one before the transfer. Unless committed, the end of the transfer
// deletes the directories it made, returns directory 1 to that saved state
// and gives back the wave data the program held.
class TransferUndo {
 public:
  TransferUndo() : failures_(tabledb::ds_store_failures()), waves_(appCommon().waves) {
    const AppCommon& c = appCommon();
    loads_ = c.external_loads;
    reference_ = c.reference_direction;
    frequencies_ = c.frequency_count;
    int32_t st = 0;
    tabledb::DSDIRS(kDatabaseUnit, 1, 2, st);
    begun_ = st == 0;
  }
  TransferUndo(const TransferUndo&) = delete;
  TransferUndo& operator=(const TransferUndo&) = delete;
  ~TransferUndo() {
    if (committed_ || !begun_) return;
    int32_t st = 0;
    for (auto d = made_.rbegin(); d != made_.rend(); ++d) tabledb::DSDIRS(kDatabaseUnit, *d, 5, st);
    tabledb::DSDIRS(kDatabaseUnit, 1, 3, st);
    open_old_directory(1, st);
    AppCommon& c = appCommon();
    c.waves = waves_;
    c.external_loads = loads_;
    c.reference_direction = reference_;
    c.frequency_count = frequencies_;
    base::MSGPUT("Nothing of the superelement is kept in the model database.");
    base::MSGUSE(1);
  }
  bool begun() const { return begun_; }
  void made(int32_t dir) { made_.push_back(dir); }
  // True when a store of the transfer failed, reported or not.
  bool stores_failed() const { return tabledb::ds_store_failures() != failures_; }
  void commit() { committed_ = true; }

 private:
  int64_t failures_;
  WaveData waves_;
  std::vector<int32_t> loads_, made_;
  int32_t reference_ = 0, frequencies_ = 0;
  bool begun_ = false, committed_ = false;
};

// Ctrl-C, or a signal that ends the session: the transfer stops and keeps
// nothing, as every refused transfer.
bool interrupted() { return platform::sys::interrupt_pending() || platform::sys::end_signal() != 0; }

std::string right_adjusted(int32_t value) {
  std::string t(8, ' ');
  respdata::FCITXT(value, t, 8);
  return t;
}

std::string today() {
  std::string d(24, ' ');
  base::DATTXT(d);
  return trimmed(d);
}

// Field ids in the current directory; 0 when not defined here.
int32_t field(std::string_view key) {
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID(key, tab, fld, jdyn, st);
  return st == 0 ? fld : 0;
}

int32_t table(std::string_view key) {
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID(key, tab, fld, jdyn, st);
  return st == 0 ? tab : 0;
}

// --- Reading cards -------------------------------------------------------------------
// Every card of a one-reference name, by key. False after a read error.
bool read_cards(std::string_view name, std::map<int32_t, std::vector<float>>& cards) {
  int32_t nrec = 0, nref = 0, st = 0;
  std::vector<int32_t> iref(4, 0);
  iface::GNRC73(name, nrec, iref, nref, st);
  if (st < 0) return false;
  if (nrec <= 0) return true;
  std::vector<float> buffer(10000);
  int32_t found = 0;
  // Keys run from 1; a key past the pointer table ends the walk.
  for (int32_t key = 1; found < nrec && key <= 10000000; ++key) {
    const int32_t k[1] = {key};
    int32_t nw = 0;
    iface::GRES73(name, nw, k, 1, buffer, static_cast<int32_t>(buffer.size()), st);
    if (st == 7306) continue;
    if (st == 7305) break;
    if (st != 0) return false;
    ++found;
    const std::size_t n = static_cast<std::size_t>(std::clamp<int32_t>(nw, 0, static_cast<int32_t>(buffer.size())));
    cards[key] = std::vector<float>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
  }
  return true;
}

int32_t word(const std::vector<float>& card, std::size_t i) {
  return i < card.size() ? static_cast<int32_t>(iface::nint(card[i])) : 0;
}
float real(const std::vector<float>& card, std::size_t i) { return i < card.size() ? card[i] : 0.0f; }

// One result case as the transfer keeps it: the triples of the card that
// describes it (WDRESREF when the case has one, else RDRESREF) and what
// they say about waves.
struct Case {
  int32_t internal = 0, external = 0, analysis = 0;
  std::vector<int32_t> kinds, ids;
  std::vector<float> values;
  bool wave = false;  // complex results
  int32_t record = 0;  // RES record once written
  bool directional = false, harmonic = false, timed = false, speed = false;
  float radians = 0.0f, omega = 0.0f;
  bool has(int32_t kind) const { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }
  float value(int32_t kind) const {
    for (std::size_t i = 0; i < kinds.size(); ++i)
      if (kinds[i] == kind) return values[i];
    return 0.0f;
  }
  // WDRESREF codes: 1 wave direction (radians), 2 wave frequency, 3 time
  // instant, 4 encounter frequency.
  void waveCard() {
    wave = true;
    directional = has(1);
    radians = value(1);
    harmonic = has(2) || has(4);
    omega = has(2) ? value(2) : value(4);
    timed = has(3);
    speed = has(4);
  }
  // RDRESREF of a dynamic analysis (type 1 or more) without a WDRESREF
  // card: code 5 the wave direction (radians), 7 the wave frequency.
  void resultCard() {
    directional = analysis >= 1 && has(5);
    harmonic = analysis >= 1 && has(7);
    radians = value(5);
    omega = value(7);
    wave = directional && harmonic;
    timed = speed = false;
  }
};

// Triples from word FIRST (count in word COUNT) into the case.
void triples(const std::vector<float>& card, std::size_t count, std::size_t first, Case& c) {
  c.kinds.clear();
  c.ids.clear();
  c.values.clear();
  const int32_t n = word(card, count);
  for (int32_t t = 0; t < n; ++t) {
    const std::size_t w = first + 3 * static_cast<std::size_t>(t);
    if (w + 2 >= card.size()) break;
    c.kinds.push_back(word(card, w));
    c.ids.push_back(word(card, w + 1));
    c.values.push_back(card[w + 2]);
  }
}

// The wave directions of the transfer: directions (radians) in FWD key
// order, each with its frequencies ascending and their cases.
struct Direction {
  float radians = 0.0f;
  int32_t key = 0;
  std::vector<std::pair<float, Case*>> cases;
};

float degrees(float radians) { return static_cast<float>(static_cast<double>(radians) * 180.0 / 3.14159265358979323846); }

// The FWD key of a direction read in single-precision radians: the degrees
// are known to about 3e-5, so they are rounded to 1e-4 degrees first and a
// direction such as 359.995 degrees keeps its half hundredth.
int32_t direction_key(float radians) {
  const double deg = static_cast<double>(radians) * 180.0 / 3.14159265358979323846;
  return respdata::wave_direction_key(std::round(deg * 1e4) / 1e4);
}

// --- FILE OPEN --------------------------------------------------------------------------
// What the start of a results file that holds no direct-access results
// looks like: "formatted" (text lines), "unformatted" (sequential records
// framed by equal 4-byte lengths) or empty when neither.
std::string other_form(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char head[512];
  in.read(head, sizeof head);
  const std::size_t n = static_cast<std::size_t>(in.gcount());
  if (n < 8) return {};
  int32_t first = 0;
  std::memcpy(&first, head, 4);
  if (first > 0) {
    std::ifstream again(file, std::ios::binary);
    again.seekg(4 + static_cast<std::streamoff>(first));
    int32_t last = -1;
    if (again.read(reinterpret_cast<char*>(&last), 4) && last == first) return "unformatted";
  }
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(head[i]);
    if (c != '\n' && c != '\r' && c != '\t' && (c < ' ' || c > '~')) return {};
  }
  return "formatted";
}

// The refusals that can be told before the file is opened: a prefix
// folder or a file that is not there, a file that is a folder. False when
// the file may be opened.
bool refused_before_open(std::string_view prefix, std::string_view name, int32_t& status) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string folder = trimmed(prefix);
  if (!folder.empty() && !fs::is_directory(folder, ec)) {
    base::MSGPUT("The directory " + folder + " does not exist:");
    refuse("give the folder of the results file as the prefix.", status);
    return true;
  }
  std::string file;
  base::FILNAM(prefix, name, ".KVN", file);
  file = trimmed(file);
  if (fs::is_directory(file, ec)) {
    refuse(file + " is a directory, not a results file.", status);
    return true;
  }
  if (!fs::exists(file, ec)) {
    base::MSGPUT("The results file " + file + " does not exist");
    base::MSGPUT("(FILE OPEN adds .KVN to the name).");
    refuse("Results file cannot be found", status);
    return true;
  }
  return false;
}

// Every command reaches the model in directory 2: a model database holds
// the model of one transfer. A second FILE OPEN or FILE TRANSFER would put
// its results file in place of the model's (the same file index) or its
// superelement where no command finds it, so either is refused before it
// changes anything. True when refused.
bool refused_second_model(int32_t& status) {
  if (appCommon().model_directory == 0) return false;
  std::string superelement(16, ' '), loadset(16, ' ');
  tabledb::DAGETC("SUPERELEMENT", superelement);
  tabledb::DAGETC("LOADSET", loadset);
  base::MSGPUT("This model database holds the transferred superelement " + trimmed(superelement));
  base::MSGPUT("(loadset " + trimmed(loadset) + "); it holds one model only: nothing is changed.");
  refuse("Make a new model database (/STATUS=NEW) for another model.", status);
  return true;
}

// The results files opened and never transferred: rows without a loadset.
// A transfer drops them, so that a reopening opens only the model's file
// under the file index that its load cases name.
void drop_untransferred_files() {
  const int32_t rif = table("RIF"), lst = table("LST");
  const int32_t lsn = field("RIF.LSN"), nam = field("LST.NAM");
  std::vector<int32_t> unused;
  for (int32_t rec = tabledb::JNOADR;;) {
    tabledb::DSADAD(rif, tabledb::JALLNX, rec);
    if (rec == tabledb::JNOADR || rec <= 0) break;
    if (respdata::find_named(lst, nam, respdata::get_text(rif, rec, lsn, 16), 16) == 0) unused.push_back(rec);
  }
  for (int32_t rec : unused) tabledb::DERECD(rif, rec);
}

void put_default(std::string_view key, std::string_view setting, std::string_view fallback) {
  std::string v(80, ' ');
  if (!tabledb::DAGETC(setting, v)) v = fallback;
  int32_t st = 0;
  ui::XSPTXT(key, trimmed(v), st);
}

}  // namespace

const ui::LuCbkTable& KDFILE_table() {
  static const ui::LuCbkTable t{"KDFILE",
                                {{"Fil+Ope+Upd"},
                                 {"Fil+Ope+Acc", {"RifPrf", "RifNam", "LodSet"}},
                                 {"Fil+Tra+Upd"},
                                 {"Fil+Tra+Acc", {"SupRef", "SupNam"}},
                                 {"Fil+Exi+Acc"}}};
  return t;
}

void file_open(std::string_view prefix, std::string_view name, std::string_view loadset, int32_t& status) {
  status = 0;
  AppCommon& c = appCommon();
  if (!c.database_open) return refuse("No model database is open.", status);
  if (base::TXLEN(name) == 0) return refuse("No results interface file name is given.", status);
  const std::string set = base::TXLEN(loadset) == 0 ? fit(trimmed(name), 16) : fit(loadset, 16);
  if (base::refuse_stored_name("Loadset", set)) {
    status = 1;
    if (base::TXLEN(loadset) == 0) refuse("The loadset is named after the results file unless a name is given.", status);
    return;
  }
  DirectoryGuard keep;
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  if (st != 0) return refuse("The model database's directory 1 cannot be selected.", status);
  const int32_t lst = table("LST");
  if (respdata::find_named(lst, field("LST.NAM"), set, 16) != 0)
    return refuse("Loadset " + trimmed(set) + " exists already in the model database.", status);
  if (refused_second_model(status)) return;
  // The file is only read. It takes the place of the one opened before, so
  // from here on a refusal leaves no results file open for TRANSFER.
  FileState& fs = fileState();
  fs = FileState{};
  c.open_results_rif = 0;
  if (refused_before_open(prefix, name, status)) return;
  std::string word = "READ";
  iface::OPEN73(kResultsFile, prefix, name, ".KVN", word);
  word = trimmed(word);
  if (word == "ERROR") return refuse("Results file cannot be found", status);
  if (word == "EMPTY") return refuse("Results file is empty", status);
  if (word != "RESULTS") {
    std::string file;
    base::FILNAM(prefix, name, ".KVN", file);
    file = trimmed(file);
    const std::string form = other_form(file);
    if (!form.empty()) {
      base::MSGPUT("FILE OPEN reads the direct-access form of a results file;");
      base::MSGPUT(file + " looks " + form + ": open the direct-access .KVN file of the analysis.");
    }
    return refuse("Results file holds no results", status);
  }
  // The superelements, from the hierarchy cards of the first data base.
  int32_t first = 0;
  iface::CSEL73(first, st);
  if (st != 0) return refuse("The results file's first data base cannot be selected.", status);
  std::map<int32_t, std::vector<float>> hierarchy;
  if (!read_cards("HIERARCH", hierarchy)) return refuse("The hierarchy of the results file cannot be read.", status);
  std::vector<int32_t> href;
  for (const auto& [key, card] : hierarchy) href.push_back(key);
  const std::size_t rows = std::max<std::size_t>(href.size(), 1);
  std::vector<int32_t> index(rows), itype(rows), iidx(rows), senum(rows);
  std::vector<std::string> route(rows, std::string(150, ' ')), names(rows, std::string(16, ' '));
  int32_t n = static_cast<int32_t>(href.size());
  respdata::SUPLST(n, href, index, itype, iidx, senum, route, st);
  if (st != 0) return refuse("The superelements of the results file cannot be listed.", status);
  respdata::SUPPRT(n, itype, iidx, senum, route, names);
  fs.refs.assign(senum.begin(), senum.begin() + std::max(n, 0));
  fs.types.assign(itype.begin(), itype.begin() + std::max(n, 0));
  fs.indexes.assign(iidx.begin(), iidx.begin() + std::max(n, 0));
  // The RIF row of the loadset (one opened but not transferred is reused).
  const int32_t rif = table("RIF");
  int32_t rec = respdata::find_named(rif, field("RIF.LSN"), set, 16);
  if (rec == 0) rec = respdata::new_row(rif, st);
  if (rec == 0) return refuse("The results file cannot be recorded in the model database.", status);
  put_int(rif, rec, field("RIF.IDX"), kResultsFile);
  put_text(rif, rec, field("RIF.LSN"), set, 16);
  put_text(rif, rec, field("RIF.PRF"), prefix, 80);
  put_text(rif, rec, field("RIF.NAM"), name, 80);
  put_text(rif, rec, field("RIF.DAT"), today(), 72);
  tabledb::DACHTC("FIL RIF PRFX", prefix);
  tabledb::DACHTC("FIL RIF NAME", name);
  c.open_results_rif = rec;
  c.results_prefix = std::string(prefix);
  c.results_name = std::string(name);
  c.loadset = trimmed(set);
}

void file_transfer(int32_t ref, std::string_view name, int32_t& status) {
  status = 0;
  AppCommon& c = appCommon();
  if (!c.database_open) return refuse("No model database is open.", status);
  const std::string sename = fit(base::TXLEN(name) == 0 ? "SE" + std::to_string(ref) : trimmed(name), 16);
  if (base::refuse_stored_name("Superelement", sename)) {
    status = 1;
    return;
  }
  DirectoryGuard keep;
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  if (st != 0) return refuse("The model database's directory 1 cannot be selected.", status);
  if (respdata::find_named(table("SUP"), field("SUP.NAM"), sename, 16) != 0)
    return refuse("Superelement " + trimmed(sename) + " exists already in the model database.", status);
  if (refused_second_model(status)) return;
  if (c.open_results_rif == 0) return refuse("No results file is open. Use FILE OPEN first.", status);
  const FileState& fs = fileState();
  const auto at = std::find(fs.refs.begin(), fs.refs.end(), ref);
  if (at == fs.refs.end()) return refuse("Superelement " + std::to_string(ref) + " is not on the results file.", status);
  const std::size_t pos = static_cast<std::size_t>(at - fs.refs.begin());
  int32_t sel = ref;
  iface::CSEL73(sel, st);
  if (st != 0) return refuse("Superelement " + std::to_string(ref) + " cannot be selected on the results file.", status);

  // Everything is read and checked before anything is written.
  std::map<int32_t, std::vector<float>> coords, nodes, elements, refs, materials, rdref, wdref;
  for (auto [card, into] : {std::pair{"GCOORD", &coords}, {"GNODE", &nodes}, {"GELMNT1", &elements},
                            {"GELREF1", &refs}, {"MISOSEL", &materials}, {"RDRESREF", &rdref},
                            {"WDRESREF", &wdref}})
    if (!read_cards(card, *into)) return refuse(std::string("The cards ") + card + " cannot be read.", status);
  if (elements.empty()) return refuse("Superelement " + std::to_string(ref) + " holds no elements.", status);
  std::map<int32_t, Case> cases;
  for (const auto& [key, card] : rdref) {
    Case& cs = cases[word(card, 1)];
    cs.internal = word(card, 1);
    cs.external = word(card, 3);
    cs.analysis = word(card, 4);
    triples(card, 6, 7, cs);
    cs.resultCard();
  }
  for (const auto& [key, card] : wdref) {
    Case& cs = cases[word(card, 1)];
    cs.internal = word(card, 1);
    triples(card, 3, 4, cs);  // the wave data replace those of RDRESREF
    cs.waveCard();
  }
  bool frequency_domain = false, time_history = false, forward_speed = false;
  std::vector<Direction> directions;
  float tol = respdata::real_setting("TOLER DIR DEG");
  if (tol <= 0.0f) tol = 0.01f;
  for (auto& [key, cs] : cases) {
    if (cs.timed) time_history = true;
    if (cs.speed) forward_speed = true;
    if (!cs.directional || !cs.harmonic) continue;
    frequency_domain = true;
    const float d = cs.radians;
    auto it = std::find_if(directions.begin(), directions.end(),
                           [&](const Direction& x) { return std::fabs(degrees(x.radians - d)) <= tol; });
    if (it == directions.end()) {
      directions.push_back({d, direction_key(d), {}});
      it = directions.end() - 1;
    }
    it->cases.push_back({cs.omega, &cs});
  }
  std::sort(directions.begin(), directions.end(), [](const Direction& a, const Direction& b) { return a.key < b.key; });
  for (Direction& d : directions)
    std::sort(d.cases.begin(), d.cases.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const Direction& d : directions)
    if (d.cases.size() != directions.front().cases.size())
      return refuse("The wave directions of the results file have different numbers of frequencies.", status);
  if (directions.size() > static_cast<std::size_t>(respdata::kMaxDirections) ||
      (!directions.empty() && directions.front().cases.size() > 720))
    return refuse("The results file holds more wave directions or frequencies than can be kept.", status);

  // The superelement takes directory 2 and its results 3 to 5: bodies read
  // from hydrodynamic results that hold any of them stay untouched.
  {
    const std::vector<int32_t> sets = data_set_directories();
    for (int32_t d = 2; d <= kResultDirectories.back(); ++d)
      if (std::find(sets.begin(), sets.end(), d) != sets.end())
        return refuse("Directory " + std::to_string(d) +
                          " of the model database holds a body of the response data: the superelement cannot be "
                          "transferred into this database.",
                      status);
  }
  if (const int32_t dropped = drop_unfinished_transfer(); dropped != 0)
    return refuse("The directories left by a transfer that did not complete cannot be removed, status " +
                      std::to_string(dropped),
                  status);
  const int32_t idir = 2;
  TransferUndo undo;
  if (!undo.begun()) return refuse("The model database cannot be saved before the transfer.", status);
  new_directory(idir, "SUPERELEMENT", &KDIUST, st, superelement_directory_words());
  if (directory_open(idir)) undo.made(idir);
  if (st != 0) return refuse("The superelement's directory cannot be made, status " + std::to_string(st), status);
  for (std::size_t i = 0; i < kResultDirectories.size(); ++i) {
    static void (*const kDefine[3])(int32_t&) = {[](int32_t& s) { define_result_tables(1, s); },
                                                  [](int32_t& s) { define_result_tables(2, s); },
                                                  [](int32_t& s) { define_result_tables(3, s); }};
    new_directory(kResultDirectories[i], "RESULTS", kDefine[i], st, result_directory_words());
    if (directory_open(kResultDirectories[i])) undo.made(kResultDirectories[i]);
    if (st != 0) return refuse("The result directories cannot be made, status " + std::to_string(st), status);
  }
  respdata::RSSDIR(idir, st);
  if (st != 0) return refuse("The superelement's directory cannot be selected.", status);

  // Materials.
  const int32_t mat = table("MAT"), jnt = table("JNT"), mem = table("MEM");
  for (const auto& [number, card] : materials) {
    const int32_t rec = respdata::new_row(mat, st);
    if (rec == 0) return refuse("The materials cannot be stored.", status);
    put_text(mat, rec, field("MAT.NAM"), right_adjusted(number), 8);
    put_int(mat, rec, field("MAT.VIS"), 0);
    std::vector<float> pro(20, 0.0f);
    for (std::size_t i = 0; i < 5; ++i) pro[i] = real(card, 2 + i);
    respdata::put_reals(mat, rec, field("MAT.PRO"), pro);
  }
  // Joints of the nodes that elements use.
  std::map<int32_t, int32_t> joint;  // internal node -> JNT record
  auto joint_of = [&](int32_t node) {
    auto it = joint.find(node);
    if (it != joint.end()) return it->second;
    int32_t e = 0;
    const int32_t rec = respdata::new_row(jnt, e);
    if (rec == 0) return 0;
    const auto nm = nodes.find(node);
    put_text(jnt, rec, field("JNT.NAM"), right_adjusted(nm == nodes.end() ? node : word(nm->second, 1)), 8);
    put_int(jnt, rec, field("JNT.INT"), node);
    const auto xyz = coords.find(node);
    const float p[3] = {xyz == coords.end() ? 0.0f : real(xyz->second, 2),
                        xyz == coords.end() ? 0.0f : real(xyz->second, 3),
                        xyz == coords.end() ? 0.0f : real(xyz->second, 4)};
    respdata::put_reals(jnt, rec, field("JNT.XYZ"), p);
    joint[node] = rec;
    return rec;
  };
  // Members. The (joint, member) pairs of the joints' member lists.
  std::vector<std::pair<int32_t, int32_t>> joint_members;
  for (const auto& [internal, card] : elements) {
    if (interrupted()) return refuse("The transfer was interrupted.", status);
    const int32_t type = word(card, 3);
    int32_t nn = 0, e = 0;
    base::ELTNOD(type, nn, e);
    if (e != 0) nn = std::max<int32_t>(0, static_cast<int32_t>(card.size()) - 5);
    const int32_t rec = respdata::new_row(mem, st);
    if (rec == 0) return refuse("The elements cannot be stored.", status);
    put_text(mem, rec, field("MEM.NAM"), right_adjusted(word(card, 1)), 8);
    put_int(mem, rec, field("MEM.KEY"), c.session_index);
    const int32_t con[1] = {internal};
    respdata::dyn_store(mem, rec, field("MEM.CON"), std::span<const int32_t>(con));
    put_int(mem, rec, field("MEM.TYP"), type);
    put_int(mem, rec, field("MEM.NSP"), result_points(type));
    const auto r = refs.find(internal);
    const std::string m = right_adjusted(r == refs.end() ? 0 : word(r->second, 2));
    const std::string mats[1] = {m};
    respdata::put_texts(mem, rec, field("MEM.MAT"), mats, 8);
    std::vector<int32_t> joints;
    for (int32_t k = 0; k < nn && 5 + static_cast<std::size_t>(k) < card.size(); ++k) {
      const int32_t j = joint_of(word(card, 5 + static_cast<std::size_t>(k)));
      if (j == 0) return refuse("The joints cannot be stored.", status);
      joints.push_back(j);
      joint_members.emplace_back(j, rec);
    }
    if (!joints.empty()) respdata::dyn_store(mem, rec, field("MEM.JNT"), std::span<const int32_t>(joints));
  }
  // Each joint's members are stored at once, in element order: one array
  // stored whole takes one record, where appending member by member took one
  // record per member.
  std::stable_sort(joint_members.begin(), joint_members.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int32_t> members_of_joint;
  for (std::size_t i = 0; i < joint_members.size();) {
    if (interrupted()) return refuse("The transfer was interrupted.", status);
    const int32_t j = joint_members[i].first;
    members_of_joint.clear();
    for (; i < joint_members.size() && joint_members[i].first == j; ++i)
      members_of_joint.push_back(joint_members[i].second);
    respdata::dyn_store(jnt, j, field("JNT.MEM"), std::span<const int32_t>(members_of_joint));
  }

  // Directory 1: RES rows, the LST row, FWD rows, the SUP row.
  respdata::RSSDIR(1, st);
  const int32_t res = table("RES");
  std::vector<int32_t> records;
  c.external_loads.clear();
  for (auto& [key, cs] : cases) {
    const int32_t n = std::max<int32_t>(1, static_cast<int32_t>(cs.kinds.size()));
    const int32_t sizes[3] = {n, n, n};
    const int32_t fields[3] = {field("RES.ATR"), field("RES.IDR"), field("RES.REF")};
    int32_t rec = 0;
    tabledb::DERECV(res, 3, sizes, fields, rec, st);
    if (st != 0 || rec <= 0) return refuse("The result cases cannot be stored.", status);
    put_text(res, rec, field("RES.NAM"), right_adjusted(cs.internal), 8);
    put_text(res, rec, field("RES.TXT"), " ", 72);
    put_int(res, rec, field("RES.RIF"), kResultsFile);
    put_int(res, rec, field("RES.IRS"), cs.internal);
    put_int(res, rec, field("RES.ERS"), cs.external);
    put_int(res, rec, field("RES.CAL"), cs.analysis);
    put_int(res, rec, field("RES.CPX"), cs.wave ? 1 : 0);
    if (!cs.kinds.empty()) {
      respdata::put_ints(res, rec, field("RES.ATR"), cs.kinds);
      respdata::put_ints(res, rec, field("RES.IDR"), cs.ids);
      respdata::put_reals(res, rec, field("RES.REF"), cs.values);
    }
    cs.record = rec;
    records.push_back(rec);
    if (cs.analysis == 0 && !cs.kinds.empty() && cs.kinds.front() == 11) {
      c.external_loads.push_back(rec);
      run::AddExtLoad_Int(cs.external, cs.ids.empty() ? 0 : cs.ids.front(),
                          cs.values.empty() ? 0.0f : cs.values.front());
    }
  }
  run::ClearExtLoads_Int();
  const std::string set = fit(c.loadset, 16);
  respdata::FCPLST(set, "Loadset of superelement " + trimmed(sename), frequency_domain ? 1 : 0,
                   frequency_domain ? 1 : 0, static_cast<int32_t>(records.size()), records, st);
  if (st != 0) return refuse("The loadset cannot be stored.", status);
  drop_untransferred_files();
  {
    const int32_t lrec = respdata::find_named(table("LST"), field("LST.NAM"), set, 16);
    if (lrec != 0) put_int(table("LST"), lrec, field("LST.UTS"), respdata::units_code());
  }
  const int32_t fwd = table("FWD");
  WaveData& waves = c.waves;
  waves = WaveData{};
  waves.forward_speed = forward_speed;
  c.reference_direction = 0;
  for (const Direction& d : directions) {
    const int32_t nf = static_cast<int32_t>(d.cases.size());
    const int32_t sizes[2] = {nf, nf};
    const int32_t fields[2] = {field("FWD.OMG"), field("FWD.RES")};
    int32_t ix = 0, existing = 0;
    tabledb::DSFNDI(fwd, field("FWD.DIR"), d.key, ix, existing);
    if (existing > 0) tabledb::DERECD(fwd, existing);
    int32_t rec = 0;
    tabledb::DERECV(fwd, 2, sizes, fields, rec, st);
    if (st != 0 || rec <= 0) return refuse("The wave directions cannot be stored.", status);
    put_int(fwd, rec, field("FWD.DIR"), d.key);
    put_text(fwd, rec, field("FWD.TXT"), " ", 72);
    put_real(fwd, rec, field("FWD.ANG"), d.radians);
    put_real(fwd, rec, field("FWD.PRB"), 0.0f);
    put_text(fwd, rec, field("FWD.STA"), respdata::kNoStatisticsMarker, 8);
    std::vector<float> omg;
    std::vector<int32_t> rs;
    for (const auto& [w, cs] : d.cases) {
      omg.push_back(w);
      rs.push_back(cs->record);
    }
    respdata::put_reals(fwd, rec, field("FWD.OMG"), omg);
    respdata::put_ints(fwd, rec, field("FWD.RES"), rs);
    if (c.reference_direction == 0) c.reference_direction = rec;
    waves.directions.push_back(d.radians);
  }
  // KDDIRL: frequencies, shared-frequency switch, the case of each pair.
  if (!directions.empty()) {
    for (const auto& [w, cs] : directions.front().cases) waves.frequencies.push_back(w);
    for (const Direction& d : directions)
      for (std::size_t f = 0; f < d.cases.size(); ++f)
        if (std::fabs(d.cases[f].first - waves.frequencies[f]) > 1e-5f) waves.shared_frequencies = false;
    waves.result_cases.assign(waves.frequencies.size() * directions.size(), 0);
    for (std::size_t di = 0; di < directions.size(); ++di)
      for (std::size_t f = 0; f < directions[di].cases.size(); ++f)
        waves.result_cases[f * directions.size() + di] = directions[di].cases[f].second->record;
  }
  c.frequency_count = static_cast<int32_t>(waves.frequencies.size());
  respdata::FCPSUP(sename, pos < fs.types.size() ? fs.types[pos] : 0, pos < fs.indexes.size() ? fs.indexes[pos] : 0,
                   "Superelement " + std::to_string(ref), ref, idir, today(), kResultsFile, st);
  if (st != 0) return refuse("The superelement cannot be stored.", status);
  tabledb::DACHTC("SUPERELEMENT", sename);
  tabledb::DACHTC("LOADSET", set);
  // The check type follows the data found.
  std::string check(16, ' ');
  tabledb::DAGETC("FATIGUE CHECK", check);
  if (trimmed(check) == "AUTO") {
    if (frequency_domain) tabledb::DACHTC("FATIGUE CHECK", "STOCHASTIC");
    else if (time_history) tabledb::DACHTC("FATIGUE CHECK", "TIME HISTORY");
  }
  if (undo.stores_failed())
    return refuse("The superelement cannot be stored whole: the model database has no room for it.", status);
  if (interrupted()) return refuse("The transfer was interrupted.", status);
  // The transfer is saved at once, directory 1 last: until it is saved the
  // transfer can still be undone whole.
  std::vector<int32_t> save(kResultDirectories.begin(), kResultDirectories.end());
  save.push_back(idir);
  save.push_back(1);
  for (int32_t d : save) {
    tabledb::DSDIRS(kDatabaseUnit, d, 2, st);
    if (st != 0) return refuse("The model database cannot be saved, status " + std::to_string(st), status);
  }
  undo.commit();
  respdata::RSSDIR(idir, st);
  keep.release();
  c.model_directory = idir;
  report_transferred(trimmed(sename), static_cast<int64_t>(elements.size()), static_cast<int64_t>(joint.size()),
                     static_cast<int64_t>(cases.size()));
  run_hook(shellHooks().model_size);
}

void report_transferred(std::string_view name, int64_t elements, int64_t joints, int64_t cases) {
  const std::string head = "Superelement " + std::string(name) + " transferred:";
  const std::string counts[] = {std::to_string(elements) + " elements,", std::to_string(joints) + " joints,",
                                std::to_string(cases) + " result cases."};
  std::string line = head;
  for (const std::string& c : counts) line += " " + c;
  // A line longer than a message line goes in pieces, so that it wraps
  // between words, not inside one.
  if (line.size() <= static_cast<std::size_t>(base::kMessageColumns)) {
    base::MSGPUT(line);
  } else {
    base::MSGPUT(head);
    for (const std::string& c : counts) base::MSGATX(1, c);
  }
  base::MSGUSE(4);
}

void file_exit(int32_t& status) {
  AppCommon& c = appCommon();
  // Only completed commands are kept: the changes that a command that
  // failed left behind are not saved now either, nor those whose save
  // failed (the disc that refused them has not been asked again).
  const bool unsaved = c.database_open && unsaved_after_save_failure();
  const bool at_last_save = c.database_open && (failed_command_unsaved() || unsaved);
  if (!at_last_save && c.database_open) run_hook(shellHooks().save_run_state);
  const std::string file = c.database_file;
  const bool was_open = c.database_open;
  int32_t st = 0;
  close_model_database(st, at_last_save);
  int32_t pst = 0;
  base::PTCDEV(1, 0, pst);
  run_hook(shellHooks().drawing_exit);
  if (st != 0) {
    report_failed_closing(file, st);
    status = 1;
    return;
  }
  if (was_open && report_unconfirmed_save("at its closing")) {
    base::MSGPUT("Model database " + file + " closed.");
    base::MSGUSE(4);
  } else if (was_open && unsaved) {
    base::MSGPUT("Model database " + file + " closed at its last save: the changes whose save failed are not kept.");
    base::MSGUSE(4);
  } else if (was_open) {
    // At its last save the database holds every completed command.
    if (at_last_save) {
      const std::string& words = failed_command_words();
      if (words.empty()) {
        base::MSGPUT("The changes of the command that failed are not kept.");
      } else {
        base::MSGPUT("The changes of " + words + ",");
        base::MSGATX(1, "the command that failed, are not kept.");
      }
    }
    base::MSGPUT("Model database " + file + " saved and closed.");
    base::MSGUSE(4);
  }
  c.exited = true;
  status = -1;
}

void KDFILE(std::string& text, int32_t& status) {
  const std::string action = trimmed(text);
  if (ui::LuCbkTableIndex(KDFILE_table(), action) < 0) {
    KDWARN(3, action, "KDFILE");
    status = 1;
    return;
  }
  status = 0;
  int32_t st = 0;
  if (action == "Fil+Ope+Upd") {
    put_default("RifPrf", "FIL RIF PRFX", " ");
    put_default("RifNam", "FIL RIF NAME", "R1");
    ui::XSPTXT("LodSet", " ", st);
    return;
  }
  if (action == "Fil+Ope+Acc") {
    std::string prefix(256, ' '), name(256, ' '), set(16, ' ');
    ui::XSGTXT("RifPrf", prefix, st);
    ui::XSGTXT("RifNam", name, st);
    ui::XSGTXT("LodSet", set, st);
    return file_open(trimmed(prefix), trimmed(name), set, status);
  }
  if (action == "Fil+Tra+Upd") {
    const FileState& fs = fileState();
    ui::XSPINT("SupRef", fs.refs.empty() ? 1 : fs.refs.front(), st);
    ui::XSPTXT("SupNam", " ", st);
    return;
  }
  if (action == "Fil+Tra+Acc") {
    int32_t ref = 0;
    std::string name(16, ' ');
    ui::XSGINT("SupRef", ref, st);
    if (st != 0) return refuse("No superelement is given.", status);
    ui::XSGTXT("SupNam", name, st);
    return file_transfer(ref, trimmed(name), status);
  }
  file_exit(status);
}

}  // namespace app

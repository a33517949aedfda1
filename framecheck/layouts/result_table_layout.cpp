// FCCTBL: the result-table layout of a new frame run, assembled from the
// catalogue and stored as the run's CTB record.

#include <algorithm>

#include "base/msg/message.h"
#include "framecheck/layouts/layouts.h"
#include "respdata/access/rowio.h"
#include "respdata/tables/tables.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace framecheck {

namespace {

constexpr std::string_view kApiKinds[] = {"YIELD", "CONE", "STABILITY", "MEMBER", "PUNCH", "HYDROSTATIC"};
constexpr std::string_view kNorsokKinds[] = {"MEMBER", "PUNCH", "CONE"};
constexpr std::string_view kEuroKinds[] = {"MEMBER"};
constexpr std::string_view kNpdKinds[] = {"YIELD", "CONE", "STABILITY", "PUNCH"};
constexpr std::string_view kFatigueKinds[] = {"FATIGUE"};
constexpr CodeKinds kCodes[] = {
    {"API-AISC-WSD", kApiKinds}, {"API-AISC-LRFD", kApiKinds},  {"NORSOK", kNorsokKinds},
    {"ISO19902", kNorsokKinds},  {"NOR-EURO", kEuroKinds},      {"NPD-NS3472", kNpdKinds},
    {"DETERMINISTIC", kFatigueKinds}, {"STOCHASTIC", kFatigueKinds}, {"TIME HISTORY", kFatigueKinds},
};

std::string_view trimmed(std::string_view s) {
  const auto e = s.find_last_not_of(std::string_view(" \0", 2));
  return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

std::string padded(std::string_view text, std::size_t width) {
  std::string t(text.substr(0, std::min(text.size(), width)));
  t.resize(width, ' ');
  return t;
}

// Sets TEXT into LINE from column COLUMN (1-based).
void set_in(std::string& line, std::size_t column, std::string_view text) {
  for (std::size_t i = 0; i < text.size() && column - 1 + i < line.size(); ++i) line[column - 1 + i] = text[i];
}

void apply(const CatalogueLayout& l, Layout& out) {
  const std::span<const CatalogueLayout> all = catalogue();
  if (l.base >= 0) apply(all[static_cast<std::size_t>(l.base)], out);
  for (const CatalogueSlot& s : l.listed) {
    const auto k = static_cast<std::size_t>(s.slot - 1);
    out.names[k] = padded(s.name, 10);
    out.forms[k] = s.form;
    out.texts[k] = padded(s.text, 72);
    out.sum[k] = s.sum;
  }
}

struct CtbIds {
  int32_t tab = 0, nam = 0, hdg = 0, ffr = 0, fnm = 0, ftx = 0, mfl = 0, ful = 0, sum = 0, med = 0, brf = 0;
};

bool resolve(CtbIds& ids) {
  const std::pair<const char*, int32_t*> keys[] = {{"CTB.NAM", &ids.nam}, {"CTB.HDG", &ids.hdg}, {"CTB.FFR", &ids.ffr},
                                                   {"CTB.FNM", &ids.fnm}, {"CTB.FTX", &ids.ftx}, {"CTB.MFL", &ids.mfl},
                                                   {"CTB.FUL", &ids.ful}, {"CTB.SUM", &ids.sum}, {"CTB.MED", &ids.med},
                                                   {"CTB.BRF", &ids.brf}};
  for (const auto& [key, fld] : keys) {
    int32_t tab = 0, jdyn = 0, st = 0;
    tabledb::DSNMID(key, tab, *fld, jdyn, st);
    if (st != 0 || tab <= 0) return false;
    ids.tab = tab;
  }
  return true;
}

void no_layout(std::string_view code, std::string_view kind) {
  base::MSGPUT("Cannot set up table definition for");
  base::MSGPUT("Check type $$$$$$$$$$$$$$$$$$$$$$$");
  base::MSGFTX(kind);
  base::MSGPUT("Practice   $$$$$$$$$$$$$$$$$$$$$$$");
  base::MSGFTX(code);
  base::MSGUSE(2);
}

constexpr respdata::FieldDef kCtb[] = {
    {"CTB.NAM", tabledb::JCKEY, 0, 8, "Run name (JCKEY)"},
    {"CTB.HDG", tabledb::JCARD, 0, 0, "Heading lines, 72 characters (JCARD)"},
    {"CTB.FFR", tabledb::JCARD, 0, 0, "Print form of each column (JCARD)"},
    {"CTB.FNM", tabledb::JCARD, 0, 0, "Column names, 10 characters (JCARD)"},
    {"CTB.FTX", tabledb::JCARD, 0, 0, "Column explanations, 72 characters (JCARD)"},
    {"CTB.MFL", tabledb::JIVAR, 0, 0, "Columns per print line (JIVAR)"},
    {"CTB.FUL", tabledb::JIARD, 0, 0, "Full print flags (JIARD)"},
    {"CTB.SUM", tabledb::JIARD, 0, 0, "Summary print flags (JIARD)"},
    {"CTB.MED", tabledb::JIARD, 0, 0, "Medium print flags (JIARD)"},
    {"CTB.BRF", tabledb::JIARD, 0, 0, "Brief print flags (JIARD)"},
};

}  // namespace

std::span<const CodeKinds> known_codes() { return kCodes; }

void define_ctb_table() { respdata::define_table({"CTB", "Result-table layout of a frame run is CTB", kCtb}); }

int32_t select_layout(std::string_view code, std::string_view kind, bool aisc_new, bool api_2007, Layout& layout) {
  const std::string_view c = trimmed(code), k = trimmed(kind);
  const CodeKinds* known = nullptr;
  for (const CodeKinds& ck : kCodes)
    if (ck.code == c) known = &ck;
  if (known == nullptr) return 0;
  if (std::find(known->kinds.begin(), known->kinds.end(), k) == known->kinds.end()) return -1;
  const bool fatigue = k == "FATIGUE";
  for (const CatalogueLayout& l : catalogue()) {
    if ((fatigue ? !l.code.empty() : l.code != c) || l.kind != k) continue;
    if (l.edition == Edition::kApiOld && api_2007) continue;
    if (l.edition == Edition::kApi2007 && !api_2007) continue;
    layout = Layout{};
    layout.names.assign(kMaxSlots, std::string(10, ' '));
    layout.forms.assign(kMaxSlots, 'E');
    layout.texts.assign(kMaxSlots, std::string(72, ' '));
    layout.full.assign(kMaxSlots, 1);
    layout.sum.assign(kMaxSlots, 0);
    layout.medium.assign(kMaxSlots, 0);
    layout.brief.assign(kMaxSlots, 0);
    apply(l, layout);
    const auto n = static_cast<std::size_t>(l.slots);
    for (auto* v : {&layout.names, &layout.texts}) v->resize(n);
    layout.forms.resize(n);
    for (auto* v : {&layout.full, &layout.sum, &layout.medium, &layout.brief}) v->resize(n);
    layout.per_line = l.per_line;
    const std::string title = fatigue ? padded(code, 16) + " fatigue check results"
                                      : std::string(aisc_new && !l.newer_title.empty() ? l.newer_title : l.title);
    layout.headings[0] = padded(title, 72);
    return 1;
  }
  return -1;
}

void FCCTBL(std::string_view name, std::string_view code, std::string_view kind, int32_t& istat) {
  std::string superelement(16, ' '), loadset(16, ' ');
  tabledb::DAGETC("SUPERELEMENT", superelement);
  tabledb::DAGETC("LOADSET", loadset);
  static CtbIds ids;
  if (ids.tab == 0 && !resolve(ids)) ids = CtbIds{};
  int32_t aisc = 0, api = 0;
  tabledb::DAGEIC("AISC VERSION", aisc);
  tabledb::DAGEIC("API RP2A VERSION", api);
  Layout layout;
  const int32_t found = select_layout(code, kind, aisc == 1, api == 1, layout);
  if (found == 0) return;
  if (found < 0) {
    istat = -1;
    no_layout(code, kind);
    return;
  }
  layout.headings[1] = padded("Run:      Superelement:     Loadset:", 72);
  const auto b = name.find_first_not_of(' ');
  std::string line(72, ' ');
  set_in(line, 1, padded(b == std::string_view::npos ? std::string_view() : name.substr(b), 8));
  set_in(line, 11, superelement.substr(0, 16));
  set_in(line, 29, loadset.substr(0, 16));
  layout.headings[2] = line;

  if (ids.tab == 0) {
    // A database without the table: the creation fails as the table
    // database reports it.
    istat = -1;
    base::MSGPUT("The table CTB of result-table layouts is not defined in this database.");
    base::MSGUSE(2);
    no_layout(code, kind);
    return;
  }
  // A run keeps one layout: a record left under its name is replaced.
  const std::string key = padded(name, 8);
  for (int32_t old = respdata::find_named(ids.tab, ids.nam, key, 8); old > 0;
       old = respdata::find_named(ids.tab, ids.nam, key, 8))
    tabledb::DERECD(ids.tab, old);
  int32_t st = 0;
  const int32_t rec = respdata::create_row(ids.tab, st);
  istat = st;
  if (rec <= 0) {
    // Nothing is put into a record that was not made.
    if (istat == 0) istat = -1;
    no_layout(code, kind);
    return;
  }
  respdata::put_text(ids.tab, rec, ids.nam, key, 8);
  respdata::dyn_store(ids.tab, rec, ids.hdg, std::span<const std::string>(layout.headings), 72);
  std::vector<std::string> forms;
  for (char f : layout.forms) forms.emplace_back(1, f);
  respdata::dyn_store(ids.tab, rec, ids.ffr, forms, 1);
  respdata::dyn_store(ids.tab, rec, ids.fnm, layout.names, 10);
  respdata::dyn_store(ids.tab, rec, ids.ftx, layout.texts, 72);
  respdata::put_int(ids.tab, rec, ids.mfl, layout.per_line);
  respdata::dyn_store(ids.tab, rec, ids.ful, std::span<const int32_t>(layout.full));
  respdata::dyn_store(ids.tab, rec, ids.sum, std::span<const int32_t>(layout.sum));
  respdata::dyn_store(ids.tab, rec, ids.med, std::span<const int32_t>(layout.medium));
  respdata::dyn_store(ids.tab, rec, ids.brf, std::span<const int32_t>(layout.brief));
}

}  // namespace framecheck

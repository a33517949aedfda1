// Helpers shared by the hotspot and element result prints.

#include "app/print/results/rows.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fatigue/run/env/env.h"
#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "fatigue/selection/state/state.h"
#include "base/element_types/element_types.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/xprint/xprint.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace print::detail {

// The id table is built once and kept, while resolve() runs on each call. Callers index it with
// constants such as kUInt and kUSsi, so the order of the names in this list has to stay in step
// with those constants.
respdata::TableIds& useIds() {
  static respdata::TableIds t("USE", {"USE.MEM", "USE.RUN", "USE.FCP", "USE.HOT", "USE.HTP", "USE.POS", "USE.SRF",
                                      "USE.REA", "USE.INT", "USE.CYC", "USE.WBU", "USE.SCF", "USE.SSU", "USE.SSC",
                                      "USE.SSI", "USE.SSM"});
  t.resolve();
  return t;
}

// Depends on run::currentRun().record, so the current run must be set before the rows are read.
respdata::TableIn useTable() { return run::usageTable(run::currentRun().record, useIds().tab()); }

// Gives 0 when the name lookup fails or yields no field; snCurve takes that as the sign to use the
// default curve.
int32_t useSnField() {
  int32_t tab = 0, fld = 0, kind = 0, st = 0;
  tabledb::DSNMID("USE.SNC", tab, fld, kind, st);
  return st == 0 && fld > 0 ? fld : 0;
}

respdata::TableIds& memIds() {
  static respdata::TableIds t("MEM", {"MEM.NAM", "MEM.CON", "MEM.TYP", "MEM.NSP", "MEM.WNL"});
  t.resolve();
  return t;
}

// A table id of 0 or less counts as an empty table, and a negative count is raised to 0.
int32_t records(int32_t tab) {
  int32_t n = 0;
  if (tab > 0) tabledb::DSNREC(tab, n);
  return std::max(n, 0);
}

// Any setting other than 2 or 3, or none at all, is treated as 1, so callers need to tell only
// three values apart.
int32_t orientation() {
  int32_t o = 1;
  tabledb::DAGEIC("PRINT ORIENT", o);
  return o == 2 || o == 3 ? o : 1;
}

// Lists the record numbers in print order. WSS and MWL read the sorted key from its last position
// to its first, so three records come out as positions 3, 2, 1. FEL and any unknown priority walk
// forward with next_record instead. An empty table gives an empty list.
std::vector<int32_t> visitOrder(const respdata::TableIn& tab, std::string_view priority) {
  respdata::TableIds& u = useIds();
  std::vector<int32_t> out;
  const int32_t n = respdata::record_count(tab);
  if (n == 0) return out;
  const bool wss = sameWord(priority, "WSS"), fel = sameWord(priority, "FEL"), mwl = sameWord(priority, "MWL");
  const int32_t key = wss ? u[kUSsi] : u[kUInt];
  if (fel || (!wss && !mwl)) {
    // FEL switches the key's sorting off, so its walk does not follow that key; an unknown
    // priority switches it on and goes forward through it.
    respdata::sort_key(tab, u[kUInt], fel ? tabledb::JSTOFF : tabledb::JSTON);
    int32_t rec = tabledb::JNOADR;
    for (int32_t i = 0; i < n; ++i) {
      rec = respdata::next_record(tab, rec, tabledb::JALLNX);
      // The walk ends at the first missing successor, so the list can be shorter than n.
      if (rec <= 0) break;
      out.push_back(rec);
    }
    return out;
  }
  respdata::sort_key(tab, key, tabledb::JSTON);
  for (int32_t pos = n; pos >= 1; --pos) {
    const int32_t rec = respdata::record_at(tab, key, pos);
    if (rec > 0) out.push_back(rec);
  }
  return out;
}

namespace {

std::string cell9(std::string_view s) { return respdata::fit(s, 9); }

// Looks up a 1-based index and gives null for 0, negative or too large values. The pointer goes
// into the vector itself and holds only while that vector is unchanged.
template <typename T>
const T* at(const std::vector<T>& v, int32_t k) {
  return k >= 1 && static_cast<std::size_t>(k) <= v.size() ? &v[static_cast<std::size_t>(k - 1)] : nullptr;
}

// The result keeps its full width with the number at the left; numberLength finds how much of it
// to show.
std::string formatted(float v, std::string_view format, std::size_t width) {
  std::string t(width, ' ');
  int32_t n = 0;
  base::TXREAL(v, "Left", format, 0, t, static_cast<int32_t>(width), n);
  return t;
}

}  // namespace

// PDPM is recognised by its first four characters in both modes, the other codes only when
// hotspotCodes is set; otherwise the whole cell must match. "PDJO2" thus becomes "Jonswap" for
// hotspot codes but stays "PDJO2" without them. Unknown names are returned as they are, fitted to
// 9 characters.
std::string spectrumDisplay(std::string_view cell, bool hotspotCodes) {
  struct Code {
    const char* code;
    const char* name;
  };
  static constexpr Code kCodes[] = {
      {"PDPM", "PM"}, {"PDJO", "Jonswap"}, {"PDGM", "GenGamma"}, {"PDIS", "ISSC"}, {"PDOH", "OchiHubb"}};
  const std::string c = cell9(cell);
  for (const Code& k : kCodes) {
    const bool byPrefix = hotspotCodes || std::string_view(k.code) == "PDPM";
    if (byPrefix ? c.compare(0, 4, k.code) == 0 : c == cell9(k.code)) return cell9(k.name);
  }
  return c;
}

// Finds the length without trailing zeros, keeping one digit after the point: "2.500" gives 3
// (2.5) and "8.000" also gives 3 (8.0). The text must contain a decimal point, since the zeros of
// "100" would be dropped too. Text with only zeros and blanks keeps its trimmed length. A cap of 0
// means no limit.
int32_t numberLength(std::string_view text, int32_t cap) {
  const int32_t trimmed = base::TXLEN(text);
  int32_t len = trimmed;
  for (int32_t i = trimmed; i >= 1; --i) {
    const char ch = text[static_cast<std::size_t>(i - 1)];
    if (ch != ' ' && ch != '0') {
      len = ch == '.' ? i + 1 : i;
      break;
    }
  }
  // The cap cuts digits and does not round.
  if (cap > 0) len = std::min(len, cap);
  return len;
}

void seaNumbers(float degrees, float height, float period, bool single, int32_t orient, SeaStateTexts& t) {
  t.height = formatted(height, "(F10.3)", 10);
  t.period = formatted(period, "(F10.3)", 10);
  t.heightLen = numberLength(t.height, 6);
  t.periodLen = numberLength(t.period, 6);
  // With one set of statistics for the run the angle is not shown; "ALL" takes its place with a
  // fixed length of 3.
  if (single) {
    t.direction = respdata::fit("ALL", 10);
    t.directionLen = 3;
  } else {
    t.direction = formatted(degrees, "(F10.4)", 10);
    // Orientation 1 has one character less for the angle: 123.4567 is shown as 123.4 there and as
    // 123.45 in the others.
    t.directionLen = numberLength(t.direction, orient == 1 ? 5 : 6);
  }
}

// Follows the 1-based indexes of sea state s: its direction leads to the statistics name, its
// spectrum to the name and period, its spreading to the pair name and angle. Any index out of
// range leaves a blank text or a zero number, so the row can still be printed.
SeaStateTexts seaStateTexts(int32_t s, int32_t orient, bool hotspotCodes) {
  const run::RunEnvironment& e = run::runEnvironment();
  const run::EnvironmentBuild& b = run::environmentBuild();
  SeaStateTexts t;
  std::string num(6, ' ');
  int32_t n = 0;
  base::TXINT(s, "Right", num, 6, n);
  base::TXCONV(num, "Left");
  t.number = num;
  const run::RunSeaState* sea = at(e.seaStates, s);
  const std::string* stats = sea ? at(e.statistics, sea->direction) : nullptr;
  const std::string* spc = sea ? at(b.comboName, sea->spectrum) : nullptr;
  const std::string* spr = sea ? at(b.pairName, sea->spreading) : nullptr;
  const float* ang = sea ? at(b.pairAngle, sea->spreading) : nullptr;
  const float* tz = sea ? at(b.comboPeriod, sea->spectrum) : nullptr;
  t.statistics = cell9(stats ? *stats : "");
  t.spectrum = spectrumDisplay(spc ? *spc : "", hotspotCodes);
  t.spreading = cell9(spr ? *spr : "");
  // Orientations 1 and 2 start these cells with a blank. The width stays 9, so the ninth character
  // of the name is lost; "GenGamma" with its eight still fits.
  if (orient == 1 || orient == 2)
    for (std::string* c : {&t.statistics, &t.spectrum, &t.spreading}) *c = " " + c->substr(0, 8);
  // The stored angle is in radians and the factor is 180/pi, so 0.7854 is shown as about 45
  // degrees.
  seaNumbers(ang ? *ang * 57.295776f : 0.0f, sea ? sea->hs : 0.0f, tz ? *tz : 0.0f, e.oneStatistics, orient, t);
  return t;
}

// The defaults from SHELL SCF are taken only when all three factors are zero or negative. One
// positive factor keeps the whole set, including any zeros in it.
FactorTexts factorTexts(std::array<float, 3> scf, int32_t orient) {
  if (scf[0] <= 0 && scf[1] <= 0 && scf[2] <= 0) {
    std::array<float, 24> shell{};
    int32_t count = 0, st = 0;
    tabledb::DAGERA("SHELL SCF", 24, 1, count, shell, st);
    scf = {shell[6], shell[12], shell[18]};
  }
  FactorTexts f;
  for (std::size_t i = 0; i < 3; ++i) {
    std::string t = formatted(scf[i], "(F9.5)", 9);
    const int32_t len = numberLength(t, 0);
    // Orientations other than 3 put a blank before the number and count it in the length: 1.5 has
    // length 3 in orientation 3 and 4 in the others.
    if (orient == 3) {
      f.text[i] = t;
      f.len[i] = std::min(len, 8);
    } else {
      f.text[i] = (" " + t).substr(0, 9);
      f.len[i] = std::min(len + 1, 9);
    }
  }
  return f;
}

// Prefers the curve name stored with the record. When the field is not there, every row shows the
// present default curve, which need not be the one in force when the run was made.
std::string snCurve(const respdata::TableIn& use, int32_t rec) {
  const int32_t fld = useSnField();
  if (fld > 0) return respdata::get_text(use, rec, fld, 16);
  std::string name(16, ' ');
  tabledb::DAGETC("DEFAULT SN CURVE", name);
  return respdata::fit(name, 16);
}

// Other types give six blanks, the same width as the codes, so the column keeps its alignment.
std::string elementTypeCode(int32_t type) {
  switch (type) {
    case 20: return "IHEX20";
    case 21: return "LHEX21";
    case 24: return "FQUS24";
    case 25: return "FTRS25";
    case 26: return "SCTS26";
    case 28: return "SCQS28";
    case 30: return "IPRI30";
    case 31: return "ITET31";
    case 32: return "TPRI32";
    case 33: return "TETR33";
    default: return std::string(6, ' ');
  }
}

// The name is trimmed before it is right-justified to 8 characters, the form in which the names
// are searched.
int32_t memberRecord(std::string_view name) {
  respdata::TableIds& m = memIds();
  return respdata::find_named(m.tab(), m[kMNam], run::rightJustified(run::trimmedName(name), 8), 8);
}

ElementInfo elementOf(std::string_view memName) {
  ElementInfo info;
  respdata::TableIds& m = memIds();
  const int32_t rec = memberRecord(memName);
  if (rec <= 0) return info;  // the element is gone: blank type and thickness
  info.found = true;
  info.record = rec;
  info.type = respdata::get_int(m.tab(), rec, m[kMTyp]);
  const std::vector<int32_t> con = respdata::dyn_ints(m.tab(), rec, m[kMCon], 1);
  // The internal number is the first entry of the dynamic list; if that list is empty, the field
  // is read as a plain integer.
  info.internal = con.empty() ? respdata::get_int(m.tab(), rec, m[kMCon]) : con.front();
  info.resultPoints = respdata::get_int(m.tab(), rec, m[kMNsp]);
  info.weldLine = respdata::get_int(m.tab(), rec, m[kMWnl]);
  int32_t st = 0;
  base::ELTFAM(info.type, info.family, st);
  info.code = elementTypeCode(info.type);
  info.shell = info.family == 2;
  info.thicknessText.assign(11, ' ');
  if (info.shell) {
    std::array<float, 32> t{};
    float mean = 0;
    int32_t count = 0;
    // The status starts as failed, so a thickness service that is not installed has the same
    // effect as one that reports an error.
    st = 1;
    if (run::pointCheckServices().shellThickness) run::pointCheckServices().shellThickness(info.internal, t, mean, count, st);
    // A thickness that cannot be had is shown blank rather than as 0.
    info.thickness = st == 0 ? mean : 0.0f;
    if (st == 0) info.thicknessText = formatted(info.thickness, "(F11.5)", 11);
  }
  return info;
}

// The address is checked against the WNL table before it is used as a record number. An address of
// 0 or one that is not in the table gives "---". The length is one more than numberLength finds,
// so 45 degrees is shown as 45.00.
std::string weldAngle(int32_t address, int32_t& len) {
  static respdata::TableIds w("WNL", {"WNL.ANG"});
  if (address > 0 && w.resolve() && tabledb::DSRECX(address, w.tab())) {
    const std::string t = formatted(respdata::get_real(w.tab(), address, w[0]), "(F7.3)", 11);
    len = numberLength(t, 7) + 1;
    return t;
  }
  len = 3;
  return "---";
}

// Returns the full width, blanks included; callers cut it to len before joining it to other text.
std::string prettyText(float value, int32_t width, int32_t& len) {
  std::string t(static_cast<std::size_t>(width), ' ');
  len = 0;
  base::TXREAL(value, "Left", "Pretty", 3, t, width, len);
  return t;
}

// Each number starts as its own 1-based position and each text as blanks, so an extra numeric
// field that no caller fills prints its position.
ExtraBuffers::ExtraBuffers() {
  for (int32_t j = 1; j <= kExtraCapacity; ++j) {
    reals[static_cast<std::size_t>(j - 1)] = static_cast<float>(j);
    texts[static_cast<std::size_t>(j - 1)].assign(17, ' ');
  }
}

// A position outside 1 to kExtraCapacity is ignored. A negative length means the whole text, and
// at most 17 characters are kept.
void ExtraBuffers::text(int32_t j, std::string_view t, int32_t len) {
  if (j < 1 || j > kExtraCapacity) return;
  const std::size_t n = std::min<std::size_t>(len < 0 ? t.size() : static_cast<std::size_t>(len), t.size());
  texts[static_cast<std::size_t>(j - 1)] = respdata::fit(t.substr(0, std::min<std::size_t>(n, 17)), 17);
}

// Text beyond 79 characters is cut; a longer line has to go to PTWLIN directly.
void writeLine(int32_t table, std::string_view text) {
  int32_t st = 0;
  base::PTWLIN(table, respdata::fit(text, 79), st);
}

void lineAndMessage(int32_t table, std::string_view text) {
  writeLine(table, text);
  base::MSGPUT(" ");
  base::MSGATX(0, text);
  base::MSGUSE(0);
}

// Writes the heading lines of a result print. The method, and the spectra of a spectral moments
// run, are given only when all directions share one statistics name, because otherwise no single
// line would hold for the run.
void summaryLines(int32_t table, const SummaryLabels& labels, float limit, float designLife, std::string_view method,
                  std::span<const std::string> spectra) {
  const std::size_t w = static_cast<std::size_t>(labels.width);
  writeLine(table, std::string(labels.status) + limitText(limit));
  int32_t len = 0;
  const std::string life = prettyText(designLife, 10, len);
  writeLine(table, respdata::fit(labels.life, w) + life.substr(0, static_cast<std::size_t>(len)) + " years");
  const run::RunEnvironment& e = run::runEnvironment();
  // The run's warning on its direction probabilities stays with its results.
  float sum = 0.0f;
  for (float p : e.probability) sum += p;
  if (run::probabilitySumOff(sum)) {
    const std::string total = prettyText(sum, 10, len);
    const std::string v = total.substr(0, static_cast<std::size_t>(len));
    // The label is cut to w - 2 and the colon and blank fill the rest, so the values line up with
    // the lines above. The label width must therefore be at least 2, as the subtraction is
    // unsigned.
    writeLine(table, respdata::fit("Wave direction probabilities", w - 2) + ": " + "sum " + v + ", not 1.000; every usage");
    writeLine(table, std::string(w, ' ') + "factor is " + v + " times that of a sum of 1.000");
  }
  // A run without statistics counts as not uniform, which also keeps front() from being called on
  // an empty list.
  bool same = !e.statistics.empty();
  for (const std::string& s : e.statistics) same = same && s == e.statistics.front();
  if (same) {
    writeLine(table, respdata::fit(labels.method, w) + respdata::fit(method, 17) + "of maximum principal stresses");
    if (sameWord(respdata::fit(method, 20), "Spectral moments")) {
      for (std::size_t i = 0; i < 4 && i < spectra.size(); ++i) {
        if (base::TXLEN(spectra[i]) == 0) continue;
        writeLine(table, (i == 0 ? respdata::fit(labels.spectrum, w) : std::string(w, ' ')) + spectra[i]);
      }
    }
  }
  writeLine(table, "");
  int32_t mode = 1, st = 0;
  base::PTPAGE(table, mode, st);
}

// A negative length is taken as 0 and one beyond the text is cut to its size, so the lengths from
// numberLength can be passed on directly.
void putText(int32_t table, int32_t line, int32_t seq, std::string_view text, int32_t len) {
  int32_t st = 0;
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(len, 0)), text.size());
  base::PTPCVA(table, line, seq, text.substr(0, n), st);
}

void putReal(int32_t table, int32_t line, int32_t seq, float v) {
  int32_t st = 0;
  base::PTPRVA(table, line, seq, v, st);
}

// Fills the user's extra columns, then sends the record out. PTUSTP is asked both before and after
// PTPEND; false tells the caller to end its row loop.
bool putExtrasAndOutput(int32_t table, const LayoutOutputs& layout, const ExtraBuffers& b) {
  int32_t st = 0;
  for (int32_t j = 1; j <= layout.count && j <= kExtraCapacity; ++j) {
    const std::size_t k = static_cast<std::size_t>(j - 1);
    // Column 0 means the extra has no place in the layout. An extra without a code is handled as
    // text.
    if (k >= layout.field.size() || layout.field[k].col == 0) continue;
    const char code = k < layout.codes.size() ? layout.codes[k] : 'C';
    if (code == 'C')
      base::PTPCVA(table, layout.field[k].line, layout.field[k].col, b.texts[k], st);
    else if (code == 'I')
      base::PTPIVA(table, layout.field[k].line, layout.field[k].col, static_cast<int32_t>(std::lround(b.reals[k])), st);
    else
      base::PTPRVA(table, layout.field[k].line, layout.field[k].col, b.reals[k], st);
  }
  base::PTATXT(table, 1, 1, st);
  if (base::PTUSTP()) return false;
  base::PTPEND(table, st);
  return !base::PTUSTP();
}

// Each call takes the next sequence number, so the order of the calls decides the columns and must
// match the table's column definition.
void WideRecord::text(std::string_view s, int32_t len) { putText(table_, 1, ++seq_, s, len); }

void WideRecord::real(float v) { putReal(table_, 1, ++seq_, v); }

// Takes ten columns for WSS (four texts, three numbers, three texts) and four otherwise, so
// whatever follows shifts with the choice.
void WideRecord::results(bool wss, const SeaStateTexts& sea, std::string_view status, float usage, float life,
                         float cycles) {
  if (wss) {
    text(sea.number, 5);
    text(sea.direction, sea.directionLen);
    text(sea.height, sea.heightLen);
    text(sea.period, sea.periodLen);
  } else {
    text(status, 6);
  }
  real(usage);
  real(life);
  real(cycles);
  if (wss) {
    text(sea.statistics, 9);
    text(sea.spectrum, 9);
    text(sea.spreading, 9);
  }
}

void WideRecord::factors(const FactorTexts& f) {
  for (std::size_t i = 0; i < 3; ++i) text(f.text[i], f.len[i]);
}

void WideRecord::weibull(const std::array<float, 3>& w) {
  // No sequence numbers are used when the fit is off, so the columns after these move up by three.
  if (selection::weibullFit().on != 1) return;
  for (float v : w) real(v);
}

bool WideRecord::output() {
  int32_t st = 0;
  base::PTPEND(table_, st);
  return !base::PTUSTP();
}

std::string countText(int32_t n) {
  // The count ends its line: a field wider than six digits cuts nothing.
  const int32_t width = std::max<int32_t>(6, static_cast<int32_t>(std::to_string(n).size()));
  std::string t(static_cast<std::size_t>(width), ' ');
  int32_t len = 0;
  base::TXINT(n, "Left", t, width, len);
  return t;
}

// With nothing printed, only the text in none is written, without counts or the line of stars.
void closingLines(int32_t table, int32_t orient, std::span<const std::pair<std::string_view, int32_t>> counts,
                  bool printed, std::string_view none) {
  if (!printed) {
    int32_t st = 0;
    base::PTATXT(table, 1, 1, st);
    writeLine(table, none);
    base::PTUSTP();
    return;
  }
  for (const auto& [label, n] : counts) writeLine(table, std::string(label) + countText(n));
  const ResultTableWidths& w = resultTableWidths();
  // The stars follow the table width for the orientation, up to 1024, 79 or 131 characters.
  const int32_t width = orient == 3 ? std::min(w.wide, 1024) : orient == 2 ? std::min(w.portrait, 79)
                                                                            : std::min(w.landscape, 131);
  int32_t st = 0;
  // Goes past writeLine, which would cut the wider orientations to 79.
  base::PTWLIN(table, std::string(static_cast<std::size_t>(std::max(width, 0)), '*'), st);
}

// The run name is joined directly to text, so text must bring its own leading blank. Each line
// goes to both the print and the message output.
void noResults(int32_t table, std::string_view runName, std::string_view text, std::string_view line1,
               std::string_view line2) {
  int32_t st = 0;
  base::PTATXT(table, 1, 1, st);
  std::string name(runName);
  base::TXCONV(name, "Left");
  for (const std::string& l : {std::string(" "), "** Run " + name + std::string(text), std::string(line1),
                               std::string(line2)})
    lineAndMessage(table, l);
}

RowContext::RowContext(const ResultPrintRequest& q)
    : table(q.table),
      orient(orientation()),
      wss(sameWord(q.priority, "WSS")),
      full(!sameWord(q.extent, "SUMMARY")),
      weld(selection::weldLineState().assigned),
      lines(1),
      layout{q.count, std::string(q.codes), q.field} {
  // The row takes as many lines as the highest line number in the grid, and at least one; a
  // summary is then held to a single line.
  for (const GridPos& g : q.grid) lines = std::max(lines, g.line);
  if (!full) lines = 1;
}

void noteLine(int32_t table, std::string_view text) {
  int32_t st = 0;
  base::PTATXT(table, 1, 1, st);
  writeLine(table, text);
}

void allocationFailure(std::string_view routine) {
  base::MSGPUT(" ");
  base::MSGUSE(0);
  base::MSGPUT("Error in dynamic allocation of arrays. Subroutine");
  base::MSGATX(1, routine);
  base::MSGUSE(2);
}

// Limits are exclusive: BETWEEN 0.5 and 1.0 leaves out a usage of exactly 1.0. The second limit
// counts only for BETWEEN, and an unknown range lets every value through.
bool inRange(std::string_view range, float limit1, float limit2, float u) {
  if (sameWord(range, "ABOVE")) return u > limit1;
  if (sameWord(range, "BELOW")) return u < limit1;
  if (sameWord(range, "BETWEEN")) return u > limit1 && u < limit2;
  return true;
}

}  // namespace print::detail

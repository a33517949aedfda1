// WAMIT numeric output files into hydrodynamic cards: the result references
// of the headings and frequencies, the conversion of the non-dimensional
// values, and the driver that builds the scratch interface file.
#include "respdata/hydro/wamit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "base/msg/message.h"
#include "iface/cards/cards.h"
#include "platform/fortio/format.h"
#include "platform/fortio/iostat.h"
#include "platform/fortio/units.h"
#include "respdata/access/access.h"
#include "respdata/access/rowio.h"
#include "respdata/hydro/cards_internal.h"
#include "respdata/hydro/hydro.h"
#include "tabledb/settings/settings.h"

namespace respdata {

namespace fio = platform::fortio;

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr int32_t kMaxLineValues = 16;

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The file PREFIX NAME EXT, found without regard to letter case; empty when
// there is none.
std::string find_file(std::string_view prefix, std::string_view name, std::string_view ext) {
  namespace fs = std::filesystem;
  const std::string want = std::string(prefix) + std::string(name) + std::string(ext);
  std::error_code ec;
  if (fs::is_regular_file(want, ec)) return want;
  fs::path p(want);
  const fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
  const std::string base = upper(p.filename().string());
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && upper(it->path().filename().string()) == base) return it->path().string();
  return {};
}

bool open_formatted(int32_t unit, const std::string& path) {
  if (path.empty()) return false;
  fio::OpenOptions o;
  o.status = fio::OpenStatus::kOld;
  o.form = fio::Form::kFormatted;
  o.read_only = true;
  return fio::open_unit(unit, path, o) == 0;
}

// The numbers at the start of RECORD, read list-directed: at most MOST,
// up to the first item that is not a finite number. True when the reading
// stopped at the record's end or at MOST, false at an item that is not.
bool numbers_of(const std::string& record, std::size_t most, std::vector<double>& v) {
  v.clear();
  bool given = false;
  fio::ListReader r([&](std::string& rec) {
    if (given) return fio::kIosEnd;
    given = true;
    rec = record;
    return 0;
  });
  while (v.size() < most) {
    double d = 0.0;
    const int st = r.get(d);
    if (st == fio::kIosEnd) return true;
    if (st != 0 || !std::isfinite(d)) return false;
    v.push_back(d);
  }
  return true;
}

// The numbers of one record, at most kMaxLineValues; a record that holds
// anything else, or a value that is not finite, gives false.
bool line_values(const std::string& record, std::vector<double>& v) {
  return numbers_of(record, static_cast<std::size_t>(kMaxLineValues), v) && !v.empty();
}

bool blank(const std::string& record) {
  return std::all_of(record.begin(), record.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
}

// A title line: text whose first character cannot begin a number.
bool title(const std::string& record) {
  const std::size_t at = record.find_first_not_of(" \t");
  if (at == std::string::npos) return false;
  const char c = record[at];
  return !(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.');
}

std::string unit_name(int32_t unit) {
  fio::UnitInquiry info;
  fio::inquire_unit(unit, info);
  return info.opened ? info.name : "unit " + std::to_string(unit);
}

// A value with the digits it has (9.80665, 1000), no more.
std::string digits(float v) {
  char b[32];
  const auto r = std::to_chars(b, b + sizeof b, v);
  return std::string(b, r.ptr);
}
std::string four(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.4g", static_cast<double>(v));
  return b;
}

// Reads every record of UNIT and hands the values of each row to ROW.
// Title lines before the first row and blank lines are passed over; any
// other line must hold at least NEED(values) numbers and nothing else. A line
// that does not (a bad number, a row cut short) is reported with the file
// and its line number and ends the reading with false.
template <class N, class F>
bool each_row(int32_t unit, N&& need, F&& row) {
  std::string rec;
  std::vector<double> v;
  bool rows = false;
  for (int32_t line = 1;; ++line) {
    const int st = fio::read_record(unit, rec);
    if (st == fio::kIosEnd) return true;
    if (st == 0 && !rec.empty() && rec.back() == '\r') rec.pop_back();  // a line end written on Windows
    if (st == 0 && (blank(rec) || (!rows && title(rec)))) continue;
    const bool numbers = st == 0 && line_values(rec, v);
    const std::size_t minimum = numbers ? need(v) : 0;
    if (numbers && v.size() >= minimum) {
      rows = true;
      row(v);
      continue;
    }
    base::MSGPUT("WAMIT file");
    base::MSGPUT(unit_name(unit));
    if (st != 0) {
      base::MSGPUT("cannot be read at line $$$$$$");
      base::MSGFIN(line);
    } else {
      base::MSGPUT(numbers ? "holds too few numbers at line $$$$$$:" : "holds no row of numbers at line $$$$$$:");
      base::MSGFIN(line);
      base::MSGPUT(rec.substr(0, 72));
    }
    base::MSGUSE(2);
    return false;
  }
}

// WAMIT writes a period of -1 for zero frequency (infinite period) and of 0
// for infinite frequency (zero period); only added mass is given there.
// Those rows have no finite angular frequency of a result reference and
// are counted, not converted.
struct Limits {
  int32_t rows = 0;
  bool take(double period) {
    if (period > 0.0) return true;
    ++rows;
    return false;
  }
  void report(int32_t unit) const {
    if (rows == 0) return;
    base::MSGPUT("$$$$$$ rows at zero or infinite frequency (period -1 or 0) of WAMIT file");
    base::MSGFIN(rows);
    base::MSGPUT(unit_name(unit));
    base::MSGPUT("are not transferred: no result reference has such a frequency");
    base::MSGUSE(0);
  }
};

// The modes of the run beyond the six rigid-body modes: generalized modes
// of one body (NEWMDS of the run's configuration), or the modes of further
// bodies. Rows of either are counted, not converted.
struct Modes {
  int32_t generalized = 0;  // NEWMDS of a run of one body
  std::string given_in;     // the name of the configuration file that gives it
  std::set<int32_t> reported;
  int32_t rows_left = 0, lowest = 0, highest = 0;
  // True for a rigid-body mode. A mode above 6 of a further body is
  // reported once each; those of generalized modes are summed up at the
  // end. COUNT: the row is one that a transfer leaves.
  bool rigid(int32_t mode, bool count = true) {
    if (mode >= 1 && mode <= 6) return true;
    if (count) {
      ++rows_left;
      lowest = lowest == 0 ? mode : std::min(lowest, mode);
      highest = std::max(highest, mode);
    }
    if (mode > 6 && !is_generalized(mode) && reported.insert(mode).second) {
      base::MSGPUT("Multi body results from WAMIT cannot be");
      base::MSGPUT("converted. Mode number $$$ is skipped");
      base::MSGFIN(mode);
      base::MSGUSE(1);
    }
    return false;
  }
  bool is_generalized(int32_t mode) const { return mode > 6 && mode <= 6 + generalized; }
};
Modes& modes() {
  static Modes m;
  return m;
}

// What the reading of one run left out or merged, for the summary at the
// end of the transfer and the body's text lines.
struct ImportTally {
  std::string file;              // the file the references came from
  int32_t frequencies = 0;       // distinct frequencies of that file
  int32_t kept = 0;              // frequencies read
  float low = 0.0f, high = 0.0f; // the file's range, rad/s
  std::vector<float> thinned;    // frequencies left out to stay within the limit
  int32_t merged_frequencies = 0;
  float tolerfr = 0.0f;
  std::vector<std::pair<float, float>> repeats;  // heading, the heading it repeats
  int32_t merged_rows = 0, repeated_rows = 0, thinned_rows = 0;
  int32_t twice_rows = 0;   // rows that give a period and heading of their file again
  std::set<float> twice;    // those periods
  std::vector<std::string> notes;  // lines for the body's text
};
ImportTally& tally() {
  static ImportTally t;
  return t;
}

int32_t put_card(std::string_view name, std::vector<float> fields) {
  fields.insert(fields.begin(), static_cast<float>(fields.size() + 1));
  int32_t len = static_cast<int32_t>(fields.size()), st = 0;
  iface::PRES73(name, len, fields, len, st);
  return st;
}

// The cards of one transfer, kept until every selected file has been read
// so that a file that fails leaves nothing of the transfer on the
// interface file.
class PendingCards {
 public:
  void add(const char* name, std::span<const float> fields) {
    names_.push_back(name);
    start_.push_back(words_.size());
    words_.insert(words_.end(), fields.begin(), fields.end());
  }
  void add(const char* name, std::initializer_list<float> fields) { add(name, std::span<const float>(fields.begin(), fields.size())); }
  // Writes every card; the status of the first write that fails, else 0.
  int32_t write() const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      const std::size_t end = i + 1 < names_.size() ? start_[i + 1] : words_.size();
      std::vector<float> w(words_.begin() + static_cast<std::ptrdiff_t>(start_[i]),
                           words_.begin() + static_cast<std::ptrdiff_t>(end));
      const int32_t st = put_card(names_[i], std::move(w));
      if (st < 0) return st;
    }
    return 0;
  }

 private:
  std::vector<const char*> names_;
  std::vector<std::size_t> start_;
  std::vector<float> words_;
};

// The angle between two headings in degrees: a heading and that heading
// plus or minus 360 (180 and -180) are the same direction.
float heading_gap(float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); }

// A row's result reference and its rank among the rows that meet that
// reference: the distance of the row's frequency from the reference's, and
// after every row of the reference's own heading those of a heading that
// only repeats it (180 for -180).
struct Match {
  int32_t ref = 0;
  float rank = 0.0f;
};
constexpr float kRepeatRank = 1.0e6f;
constexpr float kNoRow = std::numeric_limits<float>::infinity();

// The result references by direction and frequency, for the rows of every
// file of the run.
class RefIndex {
 public:
  RefIndex(const std::vector<WamitReference>& refs, float tdir, float tfr) : tdir_(tdir), tfr_(tfr) {
    for (const WamitReference& r : refs) {
      auto d = std::find_if(dirs_.begin(), dirs_.end(), [&](const Dir& x) { return x.heading == r.heading; });
      if (d == dirs_.end()) d = dirs_.insert(dirs_.end(), Dir{r.heading, {}});
      d->byomega.emplace_back(r.omega, r.ref);
      freqs_.emplace_back(r.omega, r.ref);
    }
    for (Dir& d : dirs_) std::sort(d.byomega.begin(), d.byomega.end());
    // The first reference of each frequency, for the rows of no heading.
    std::sort(freqs_.begin(), freqs_.end());
    freqs_.erase(std::unique(freqs_.begin(), freqs_.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                 freqs_.end());
  }
  // The reference of the row at HEADING and OMEGA: the nearest frequency
  // of an equal direction within the tolerances; ref 0 when none.
  Match find(float heading, float omega) const {
    Match best{0, kNoRow};
    for (const Dir& d : dirs_) {
      const float gap = heading_gap(heading, d.heading);
      if (gap > tdir_) continue;
      const auto [w, ref] = nearest(d.byomega, omega);
      if (ref == 0) continue;
      const float rank = std::fabs(w - omega) + (std::fabs(heading - d.heading) > tdir_ ? kRepeatRank : 0.0f);
      if (rank < best.rank) best = {ref, rank};
    }
    return best.ref == 0 ? Match{} : best;
  }
  // The reference of a row that has no heading (added mass and damping).
  Match find_frequency(float omega) const {
    const auto [w, ref] = nearest(freqs_, omega);
    return ref == 0 ? Match{} : Match{ref, std::fabs(w - omega)};
  }

 private:
  struct Dir {
    float heading;
    std::vector<std::pair<float, int32_t>> byomega;
  };
  std::pair<float, int32_t> nearest(const std::vector<std::pair<float, int32_t>>& v, float omega) const {
    auto at = std::lower_bound(v.begin(), v.end(), std::pair<float, int32_t>{omega, 0},
                               [](const auto& a, const auto& b) { return a.first < b.first; });
    std::pair<float, int32_t> best{0.0f, 0};
    float gap = kNoRow;
    for (auto it : {at, at == v.begin() ? v.end() : at - 1}) {
      if (it == v.end()) continue;
      const float g = std::fabs(it->first - omega);
      if (g <= tfr_ && g < gap) {
        gap = g;
        best = *it;
      }
    }
    return best;
  }
  std::vector<Dir> dirs_;
  std::vector<std::pair<float, int32_t>> freqs_;
  float tdir_, tfr_;
};

// The rows of one file that have no result reference: their count and
// periods, said with the file.
struct Unmatched {
  int32_t rows = 0;
  std::set<float> periods;
  void report(int32_t unit) const {
    if (rows == 0) return;
    std::string list;
    int32_t k = 0;
    for (float p : periods) {
      if (++k > 6) {
        list += ", ...";
        break;
      }
      list += (list.empty() ? "" : ", ") + four(p);
    }
    base::MSGPUT(std::to_string(rows) + " rows of WAMIT file");
    base::MSGPUT(unit_name(unit));
    base::MSGPUT("at " + std::to_string(periods.size()) + " periods (" + list + " s) and their headings have no");
    base::MSGPUT("result reference and are skipped: the file that gives the references");
    base::MSGPUT("(.3, else .2, else .4) has no row there.");
    base::MSGUSE(1);
  }
};

// A row of no reference: one at a frequency left out to stay within the
// limit of a transfer function is counted with those, any other is
// UNMATCHED.
void no_reference(float omega, float tfr, Unmatched& unmatched) {
  ImportTally& t = tally();
  if (find_within(t.thinned, omega, tfr) >= 0) {
    ++t.thinned_rows;
  } else {
    ++unmatched.rows;
    unmatched.periods.insert(kTwoPi / omega);
  }
}

template <std::size_t N>
std::array<float, N> no_rows() {
  std::array<float, N> a;
  a.fill(kNoRow);
  return a;
}

// Keeps in a slot the value of the row that ranks first (SLOT holds the
// rank of the row kept, kNoRow for none); a row that ranks after it is
// merged into it, and counted. A row at the very frequency and heading of
// the row kept (rank 0 both) gives that period again: the first is kept,
// and the repeat counted with its period (OMEGA its frequency).
bool keep(float& slot, float rank, float omega) {
  ImportTally& t = tally();
  const auto count = [&](float r) { ++(r >= kRepeatRank ? t.repeated_rows : t.merged_rows); };
  if (rank < slot) {
    if (slot != kNoRow) count(slot);
    slot = rank;
    return true;
  }
  if (rank == 0.0f && slot == 0.0f) {
    ++t.twice_rows;
    t.twice.insert(kTwoPi / omega);
    return false;
  }
  count(rank);
  return false;
}

void aborted(std::string_view first, std::string_view second) {
  base::MSGPUT(first);
  base::MSGPUT(second);
  base::MSGPUT("The operation has been aborted.");
  base::MSGUSE(2);
}

struct Scale {
  float rho, g, L, a;
};

constexpr auto columns(std::size_t n) {
  return [n](const std::vector<double>&) { return n; };
}

// A mode that a file gives at some periods of a heading and not at
// another, where it gives other modes, would be read as a zero there: its
// value at that result reference is left out of the mode (marked as no
// number, which the body transfer passes over) and named with the file,
// period, heading and mode. RANKS holds per reference the rank of the row
// kept per mode (kNoRow: none); VALUES the PER values of each mode; MODES_OF
// the mode of each slot (by default slot k is mode k + 1).
template <class Ranks, class Values>
void leave_out_missing_modes(int32_t unit, const std::map<int32_t, Ranks>& ranks, std::map<int32_t, Values>& values,
                             std::size_t per, const std::vector<WamitReference>& refs,
                             std::span<const int32_t> modes_of = {}) {
  const auto reference = [&](int32_t ref) {
    const auto r = std::find_if(refs.begin(), refs.end(), [&](const WamitReference& x) { return x.ref == ref; });
    return r == refs.end() ? nullptr : &*r;
  };
  std::set<std::pair<float, std::size_t>> given;  // heading, slot
  for (const auto& [ref, rank] : ranks)
    if (const WamitReference* r = reference(ref))
      for (std::size_t k = 0; k < rank.size(); ++k)
        if (rank[k] != kNoRow) given.insert({r->heading, k});
  int32_t missing = 0;
  std::vector<std::string> named;
  for (const auto& [ref, rank] : ranks) {
    const WamitReference* r = reference(ref);
    if (r == nullptr) continue;
    for (std::size_t k = 0; k < rank.size(); ++k) {
      if (rank[k] != kNoRow || given.count({r->heading, k}) == 0) continue;
      auto& v = values[ref];
      for (std::size_t q = 0; q < per && k * per + q < v.size(); ++q)
        v[k * per + q] = std::numeric_limits<float>::quiet_NaN();
      if (++missing > 5) continue;
      const int32_t mode = k < modes_of.size() ? modes_of[k] : static_cast<int32_t>(k + 1);
      named.push_back("mode " + std::to_string(mode) + " at period " + four(kTwoPi / r->omega) + " s, heading " +
                      four(r->heading));
    }
  }
  if (missing == 0) return;
  base::MSGPUT("WAMIT file");
  base::MSGPUT(unit_name(unit));
  base::MSGPUT("has no row of " + std::to_string(missing) +
               (missing == 1 ? " mode at a period and heading" : " modes at periods and headings") +
               " where it gives other modes:");
  for (const std::string& n : named) base::MSGPUT("  " + n);
  if (missing > 5) base::MSGPUT("  and " + std::to_string(missing - 5) + " more");
  base::MSGPUT("These are left out of their modes' transfer functions, not read as zero.");
  base::MSGUSE(1);
}

// Complex values of six modes per result reference, for the exciting-force
// and motion files (PER BETA I Mod Pha Re Im).
void convert_complex(int32_t unit, const char* card, bool motion, const Scale& s,
                     const std::vector<WamitReference>& refs, float tdir, float tfr, PendingCards& out, int32_t& status) {
  std::map<int32_t, std::array<float, 12>> values;
  std::map<int32_t, std::array<float, 6>> ranks;
  const RefIndex index(refs, tdir, tfr);
  Unmatched unmatched;
  Limits limits;
  const bool read = each_row(unit, columns(7), [&](const std::vector<double>& v) {
    if (!limits.take(v[0])) return;
    const int32_t mode = static_cast<int32_t>(iface::nint(static_cast<float>(v[2])));
    if (!modes().rigid(mode)) return;
    const float omega = kTwoPi / static_cast<float>(v[0]);
    const Match m = index.find(static_cast<float>(v[1]), omega);
    const int32_t ref = m.ref;
    if (ref == 0) return no_reference(omega, tfr, unmatched);
    auto& rank = ranks.try_emplace(ref, no_rows<6>()).first->second;
    if (!keep(rank[static_cast<std::size_t>(mode - 1)], m.rank, omega)) return;
    const bool rot = mode > 3;
    const float f = motion ? s.a / (rot ? s.L : 1.0f) : s.rho * s.g * s.a * (rot ? s.L * s.L * s.L : s.L * s.L);
    auto& slot = values.try_emplace(ref, std::array<float, 12>{}).first->second;
    slot[static_cast<std::size_t>(2 * (mode - 1))] = static_cast<float>(v[5]) * f;
    slot[static_cast<std::size_t>(2 * (mode - 1) + 1)] = static_cast<float>(v[6]) * f;
  });
  if (!read) {
    status = -1;
    return;
  }
  limits.report(unit);
  leave_out_missing_modes(unit, ranks, values, 2, refs);
  for (const auto& [ref, c] : values) {
    std::vector<float> w = {1.0f, static_cast<float>(ref), 1.0f};
    w.insert(w.end(), c.begin(), c.end());
    out.add(card, w);
  }
  unmatched.report(unit);
}

// Mean drift: real values of the listed modes per result reference
// (PER BETA1 BETA2 I Mod Pha Re Im, or with one BETA).
void convert_drift(int32_t unit, const char* card, std::span<const int32_t> wanted, const Scale& s,
                   const std::vector<WamitReference>& refs, float tdir, float tfr, PendingCards& out, int32_t& status) {
  std::map<int32_t, std::vector<float>> values, ranks;
  const RefIndex index(refs, tdir, tfr);
  Limits limits;
  int32_t pairs = 0;
  Unmatched unmatched;
  const bool read = each_row(unit, columns(7), [&](const std::vector<double>& v) {
    if (!limits.take(v[0])) return;
    // Rows of two headings are used only for one direction of the waves:
    // a mean drift result is kept per heading.
    const bool two = v.size() >= 8;
    if (two && std::fabs(v[1] - v[2]) > tdir) {
      ++pairs;
      return;
    }
    const int32_t mode = static_cast<int32_t>(iface::nint(static_cast<float>(v[two ? 3 : 2])));
    if (!modes().rigid(mode)) return;
    const auto at = std::find(wanted.begin(), wanted.end(), mode);
    if (at == wanted.end()) return;
    const float omega = kTwoPi / static_cast<float>(v[0]);
    const Match m = index.find(static_cast<float>(v[1]), omega);
    const int32_t ref = m.ref;
    if (ref == 0) return no_reference(omega, tfr, unmatched);
    auto& rank = ranks.try_emplace(ref, std::vector<float>(wanted.size(), kNoRow)).first->second;
    if (!keep(rank[static_cast<std::size_t>(at - wanted.begin())], m.rank, omega)) return;
    const float f = s.rho * s.g * s.a * s.a * (mode > 3 ? s.L * s.L : s.L);
    auto& slot = values.try_emplace(ref, std::vector<float>(wanted.size(), 0.0f)).first->second;
    slot[static_cast<std::size_t>(at - wanted.begin())] = static_cast<float>(v[two ? 6 : 5]) * f;
  });
  if (!read) {
    status = -1;
    return;
  }
  limits.report(unit);
  leave_out_missing_modes(unit, ranks, values, 1, refs, wanted);
  unmatched.report(unit);
  if (pairs > 0) {
    base::MSGPUT("$$$$$$ rows of mean drift between two different headings are not transferred");
    base::MSGFIN(pairs);
    base::MSGUSE(0);
  }
  for (const auto& [ref, c] : values) {
    std::vector<float> w = {1.0f, static_cast<float>(ref)};
    w.insert(w.end(), c.begin(), c.end());
    out.add(card, w);
  }
}

// Added mass and damping: one pair of matrices per frequency (PER I J A B;
// the rows of zero and infinite frequency give A only).
void convert_matrices(int32_t unit, const Scale& s, const std::vector<WamitReference>& refs, float tfr,
                      PendingCards& out, int32_t& status) {
  std::map<int32_t, std::pair<std::array<float, 36>, std::array<float, 36>>> values;
  std::map<int32_t, std::array<float, 36>> ranks;
  const RefIndex index(refs, 0.0f, tfr);
  Unmatched unmatched;
  Limits limits;
  const auto need = [](const std::vector<double>& v) -> std::size_t { return v[0] > 0.0 ? 5 : 4; };
  const bool read = each_row(unit, need, [&](const std::vector<double>& v) {
    if (!limits.take(v[0])) return;
    const int32_t i = static_cast<int32_t>(iface::nint(static_cast<float>(v[1])));
    const int32_t j = static_cast<int32_t>(iface::nint(static_cast<float>(v[2])));
    if (!modes().rigid(i) || !modes().rigid(j)) return;
    const float omega = kTwoPi / static_cast<float>(v[0]);
    const Match m = index.find_frequency(omega);
    const int32_t ref = m.ref;
    if (ref == 0) return no_reference(omega, tfr, unmatched);
    const std::size_t e = static_cast<std::size_t>((j - 1) * 6 + (i - 1));
    auto& rank = ranks.try_emplace(ref, no_rows<36>()).first->second;
    if (!keep(rank[e], m.rank, omega)) return;
    const int k = (i > 3) + (j > 3) + 3;
    const float lk = std::pow(s.L, static_cast<float>(k));
    auto& slot = values.try_emplace(ref).first->second;
    slot.first[e] = static_cast<float>(v[3]) * s.rho * lk;
    slot.second[e] = static_cast<float>(v[4]) * s.rho * omega * lk;
  });
  if (!read) {
    status = -1;
    return;
  }
  limits.report(unit);
  unmatched.report(unit);
  int32_t running = 0;
  for (const auto& [ref, m] : values)
    for (const auto& [kind, mat] : {std::pair{12, &m.first}, std::pair{21, &m.second}}) {
      std::vector<float> w = {static_cast<float>(++running), 1.0f, 1.0f, static_cast<float>(ref),
                              static_cast<float>(kind)};
      w.insert(w.end(), mat->begin(), mat->end());
      out.add("W1MATRIX", w);
    }
}

// The settings of the run's configuration that the import needs: IPEROUT
// (1, periods, when not given), IALTFRC (the form of the force control
// file, 0 when not given), NBODY and the generalized modes NEWMDS (or
// NEWMDS(1)) of a run of one body; with the name of the file that gave
// IPEROUT and NEWMDS last.
struct RunConfig {
  int32_t iperout = 1, ialtfrc = 0, nbody = 1, newmds = 0;
  std::string iperout_file, newmds_file;
};
// Reads the settings of the configuration file PATH into C; a later file
// overrides what an earlier one gave.
void read_config(const std::string& path, RunConfig& c) {
  if (path.empty() || !open_formatted(38, path)) return;
  std::string rec;
  const auto value = [&](const std::string& u, std::string_view key, int32_t& v, std::string* from = nullptr) {
    const std::size_t at = u.find(std::string(key) + "=");
    if (at != std::string::npos && (at == 0 || !std::isalnum(static_cast<unsigned char>(u[at - 1])))) {
      v = std::atoi(u.c_str() + at + key.size() + 1);
      if (from) *from = std::filesystem::path(path).filename().string();
    }
  };
  for (int guard = 0; guard < 100000 && fio::read_record(38, rec) == 0; ++guard) {
    std::string u = upper(rec);
    u.erase(std::remove(u.begin(), u.end(), ' '), u.end());
    value(u, "IPEROUT", c.iperout, &c.iperout_file);
    value(u, "IALTFRC", c.ialtfrc);
    value(u, "NBODY", c.nbody);
    value(u, "NEWMDS", c.newmds, &c.newmds_file);
    value(u, "NEWMDS(1)", c.newmds, &c.newmds_file);
  }
  fio::close_unit(38);
}
std::string listed_file(std::string_view prefix, std::string_view ext);
// The configuration of the run as WAMIT reads it: config.wam beside the
// files, then the run's own configuration file (the ".cfg" that fnames.wam
// names, else PREFIX NAME ".cfg"), whose settings override.
RunConfig run_config(std::string_view prefix, std::string_view name) {
  RunConfig c;
  read_config(find_file(prefix, "", "config.wam"), c);
  std::string cfg = listed_file(prefix, ".cfg");
  if (cfg.empty()) cfg = find_file(prefix, name, ".cfg");
  read_config(cfg, c);
  return c;
}

// The file of extension EXT (".gdf", ".frc", letter case not significant)
// that the file-name list fnames.wam beside the files names; empty when
// there is none or it is not there.
std::string listed_file(std::string_view prefix, std::string_view ext) {
  std::string path;
  const std::string list = find_file(prefix, "", "fnames.wam");
  if (list.empty() || !open_formatted(38, list)) return path;
  std::string rec;
  for (int guard = 0; guard < 100 && path.empty() && fio::read_record(38, rec) == 0; ++guard) {
    const std::size_t b = rec.find_first_not_of(" \t"), e = rec.find_last_not_of(" \t\r");
    if (b == std::string::npos) continue;
    const std::string word = rec.substr(b, e - b + 1);
    if (word.size() > ext.size() && upper(word.substr(word.size() - ext.size())) == upper(std::string(ext))) {
      const std::size_t dot = word.size() - ext.size();
      path = find_file(prefix, word.substr(0, dot), word.substr(dot));
    }
  }
  fio::close_unit(38);
  return path;
}

// The geometry file of the run: PREFIX NAME ".GDF", or the ".gdf" that
// fnames.wam names.
std::string geometry_file(std::string_view prefix, std::string_view name) {
  const std::string path = find_file(prefix, name, ".GDF");
  return path.empty() ? listed_file(prefix, ".gdf") : path;
}

// The numbers at the start of RECORD, up to the first item that is not a
// number (WAMIT input lines may end in a comment).
std::vector<double> leading_numbers(const std::string& record, std::size_t most) {
  std::vector<double> v;
  numbers_of(record, most, v);
  return v;
}

using Point = std::array<float, 3>;

// The points of one kind (panels or field points), by WAMIT's index from
// 1, and the file they were looked for in.
struct Points {
  std::string file;
  std::vector<Point> at;
  const Point* find(int32_t index) const {
    return index >= 1 && static_cast<std::size_t>(index) <= at.size() ? &at[static_cast<std::size_t>(index - 1)] : nullptr;
  }
};

// The centroid of a flat or nearly flat quadrilateral (a triangle repeats
// a vertex): the area-weighted centroids of its two triangles; the mean of
// the vertices when it has no area.
Point centroid(const std::array<double, 12>& v) {
  const auto vertex = [&](int i) { return std::array<double, 3>{v[3 * i], v[3 * i + 1], v[3 * i + 2]}; };
  const auto area = [](const std::array<double, 3>& a, const std::array<double, 3>& b, const std::array<double, 3>& c) {
    const double ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
    const double wx = c[0] - a[0], wy = c[1] - a[1], wz = c[2] - a[2];
    const double cx = uy * wz - uz * wy, cy = uz * wx - ux * wz, cz = ux * wy - uy * wx;
    return 0.5 * std::sqrt(cx * cx + cy * cy + cz * cz);
  };
  const auto p1 = vertex(0), p2 = vertex(1), p3 = vertex(2), p4 = vertex(3);
  const double a1 = area(p1, p2, p3), a2 = area(p1, p3, p4);
  Point c{};
  for (std::size_t k = 0; k < 3; ++k) {
    const double t1 = (p1[k] + p2[k] + p3[k]) / 3.0, t2 = (p1[k] + p3[k] + p4[k]) / 3.0;
    c[k] = static_cast<float>(a1 + a2 > 0.0 ? (a1 * t1 + a2 * t2) / (a1 + a2) : (p1[k] + p2[k] + p3[k] + p4[k]) / 4.0);
  }
  return c;
}

// The panel centroids of a low-order geometry file: a title, ULEN GRAV,
// ISX ISY, NPAN, then per panel the twelve coordinates of its four
// vertices, list-directed over as many lines as they take. A higher-order
// geometry (a second number on the NPAN line, IGDEF, other than 0) or a
// file that ends early gives no panels.
Points panel_centroids(std::string_view prefix, std::string_view name) {
  Points p;
  p.file = geometry_file(prefix, name);
  if (p.file.empty()) {
    p.file = std::string(prefix) + std::string(name) + ".GDF";
    return p;
  }
  if (!open_formatted(38, p.file)) return p;
  std::string rec;
  std::vector<double> head;
  bool ok = fio::read_record(38, rec) == 0;  // the title
  for (int line = 0; ok && line < 3; ++line) {
    ok = fio::read_record(38, rec) == 0;
    if (ok) head = leading_numbers(rec, 2);
    ok = ok && !head.empty();
  }
  const bool low_order = ok && head.size() >= 1 && (head.size() < 2 || head[1] == 0.0);
  const double npan = low_order ? head[0] : 0.0;
  if (low_order && npan >= 1.0 && npan <= 1.0e7 && npan == std::floor(npan)) {
    std::vector<Point> at;
    for (int32_t i = 0; i < static_cast<int32_t>(npan); ++i) {
      std::array<double, 12> v{};
      fio::ListReader r([](std::string& line) { return fio::read_record(38, line); });
      bool whole = true;
      for (double& x : v) whole = whole && r.get(x) == 0 && std::isfinite(x);
      if (!whole) {
        at.clear();
        break;
      }
      at.push_back(centroid(v));
    }
    p.at = std::move(at);
  }
  fio::close_unit(38);
  return p;
}

// The force control file of the run: PREFIX NAME ".frc", or the ".frc" name
// that the file-name list fnames.wam beside the files gives.
std::string control_file(std::string_view prefix, std::string_view name) {
  const std::string path = find_file(prefix, name, ".frc");
  return path.empty() ? listed_file(prefix, ".frc") : path;
}

// The fluid density RHO of a force control file of the second or third
// form (IALTFRC 2 or 3): the number on the line after IOPTN. The first
// form has VCG there; without IALTFRC the second form is told by its fifth
// line, IMASS alone, where the first has a row of three numbers. 0 when the
// file gives none.
double control_density(const std::string& path, int32_t ialtfrc) {
  if (path.empty() || ialtfrc == 1 || !open_formatted(38, path)) return 0.0;
  std::vector<std::vector<double>> rows;
  std::string rec;
  for (int guard = 0; guard < 10000 && rows.size() < 5 && fio::read_record(38, rec) == 0; ++guard)
    if (!blank(rec)) rows.push_back(leading_numbers(rec, 4));
  fio::close_unit(38);
  if (rows.size() < 5 || rows[2].size() != 1) return 0.0;
  const bool second = ialtfrc == 2 || ialtfrc == 3 || (ialtfrc == 0 && rows[3].size() == 3 && rows[4].size() == 1);
  return second && rows[2][0] > 0.0 ? rows[2][0] : 0.0;
}

// The field points of the force control file: its last lines, NFIELD and
// then one line "x y z" per field point (both forms of the file end so).
Points field_points(std::string_view prefix, std::string_view name) {
  Points p;
  p.file = control_file(prefix, name);
  if (p.file.empty()) {
    p.file = std::string(prefix) + std::string(name) + ".frc";
    return p;
  }
  if (!open_formatted(38, p.file)) return p;
  std::vector<std::vector<double>> rows;
  std::string rec;
  for (int64_t guard = 0; guard < 10000000 && fio::read_record(38, rec) == 0; ++guard)
    if (!blank(rec)) rows.push_back(leading_numbers(rec, 4));
  fio::close_unit(38);
  std::size_t first = rows.size();
  while (first > 0 && rows[first - 1].size() == 3) --first;
  const std::size_t n = rows.size() - first;
  if (first == 0 || rows[first - 1].size() != 1 || rows[first - 1][0] != static_cast<double>(n)) return p;
  for (std::size_t i = first; i < rows.size(); ++i)
    p.at.push_back({static_cast<float>(rows[i][0]), static_cast<float>(rows[i][1]), static_cast<float>(rows[i][2])});
  return p;
}

void no_coordinates(int32_t count, std::string_view what, const std::string& file) {
  if (count == 0) return;
  base::MSGPUT("No coordinates were found for $$$$$$ WAMIT");
  base::MSGFIN(count);
  base::MSGATX(1, std::string(what));
  base::MSGPUT("in the file:");
  base::MSGPUT(file);
  base::MSGPUT("Their values are transferred without their points.");
  base::MSGUSE(1);
}

// Pressures and fluid velocities of panels and field points, per result
// reference and WAMIT index: pressure, then the velocity in x, y and z,
// each a real and an imaginary part.
struct FieldValues {
  std::map<int32_t, std::map<int32_t, std::array<float, 8>>> panels, points;  // index, reference
  // The rank of the row kept per value (pressure, velocity in x, y, z).
  std::map<int32_t, std::map<int32_t, std::array<float, 4>>> panel_ranks, point_ranks;
};

// One file of pressures or velocities (PER BETA K, then Mod Pha Re Im of
// each of COMPONENTS values). Component c of a row goes to slot FIRST + c
// of the point: 0 pressure, 1 to 3 the velocity. A pressure (p / rho g A,
// or at the free surface the elevation over A, which gives the same
// pressure) becomes rho g A times the value, a velocity omega A times it.
// Indices past PANELS in a file of both kinds are field points.
bool read_field_file(int32_t unit, bool at_panels, int32_t panels, int32_t first, int32_t components, const Scale& s,
                     const std::vector<WamitReference>& refs, float tdir, float tfr, FieldValues& values) {
  Limits limits;
  Unmatched unmatched;
  int32_t no_index = 0;
  const RefIndex rindex(refs, tdir, tfr);
  const bool read = each_row(unit, columns(static_cast<std::size_t>(3 + 4 * components)), [&](const std::vector<double>& v) {
    if (!limits.take(v[0])) return;
    const double k = v[2];
    const float omega = kTwoPi / static_cast<float>(v[0]);
    if (k < 1.0 || k > 1.0e9 || k != std::floor(k)) {
      ++no_index;
      return;
    }
    const Match m = rindex.find(static_cast<float>(v[1]), omega);
    const int32_t ref = m.ref;
    if (ref == 0) return no_reference(omega, tfr, unmatched);
    int32_t index = static_cast<int32_t>(k);
    bool panel = at_panels;
    if (panel && panels > 0 && index > panels) {
      panel = false;
      index -= panels;
    }
    auto& rank = (panel ? values.panel_ranks : values.point_ranks)[index]
                     .try_emplace(ref, no_rows<4>())
                     .first->second;
    if (!keep(rank[static_cast<std::size_t>(first)], m.rank, omega)) return;
    auto& slot = (panel ? values.panels : values.points)[index].try_emplace(ref, std::array<float, 8>{}).first->second;
    for (int32_t c = 0; c < components; ++c) {
      const float f = first + c == 0 ? s.rho * s.g * s.a : omega * s.a;
      const std::size_t at = static_cast<std::size_t>(2 * (first + c));
      slot[at] = static_cast<float>(v[static_cast<std::size_t>(5 + 4 * c)]) * f;
      slot[at + 1] = static_cast<float>(v[static_cast<std::size_t>(6 + 4 * c)]) * f;
    }
  });
  if (!read) return false;
  limits.report(unit);
  unmatched.report(unit);
  if (no_index > 0) {
    base::MSGPUT(std::to_string(no_index) + " rows of WAMIT file");
    base::MSGPUT(unit_name(unit));
    base::MSGPUT("have no panel or point number (a whole number from 1) and are skipped");
    base::MSGUSE(1);
  }
  return true;
}

// The cards of the panel pressures ("W1PANPRE": case, reference, panel
// running number, 0, complex flag, value, panel number, symmetry part 1,
// and the centroid when the geometry gives it) and of the field points
// ("WFKPOINT" with the coordinates, "WFLUIDKN" with pressure and velocity).
void field_cards(const FieldValues& values, const Points& panels, const Points& points, PendingCards& out) {
  int32_t running = 0, missing = 0;
  for (const auto& [index, byref] : values.panels) {
    ++running;
    const Point* c = panels.find(index);
    if (!c) ++missing;
    for (const auto& [ref, v] : byref) {
      std::vector<float> w = {1, static_cast<float>(ref), static_cast<float>(running), 0, 1, v[0], v[1],
                              static_cast<float>(index), 1};
      if (c) w.insert(w.end(), c->begin(), c->end());
      out.add("W1PANPRE", w);
    }
  }
  no_coordinates(missing, "panels", panels.file);
  running = missing = 0;
  for (const auto& [index, byref] : values.points) {
    ++running;
    const Point* c = points.find(index);
    if (c)
      out.add("WFKPOINT", {static_cast<float>(running), (*c)[0], (*c)[1], (*c)[2]});
    else
      ++missing;
    for (const auto& [ref, v] : byref) {
      std::vector<float> w = {static_cast<float>(ref), static_cast<float>(running), 1};
      w.insert(w.end(), v.begin(), v.end());
      out.add("WFLUIDKN", w);
    }
  }
  no_coordinates(missing, "field points", points.file);
}

// Says once, at the end of the transfer, what of the files was not read
// as it stands, and keeps a short line of each for the body's text.
void report_tally() {
  ImportTally& t = tally();
  Modes& m = modes();
  t.notes.clear();
  if (!t.thinned.empty()) {
    const std::string total = std::to_string(t.frequencies);
    base::MSGPUT("WAMIT file");
    base::MSGPUT(t.file);
    base::MSGPUT("gives " + total + " wave frequencies from " + four(t.low) + " to " + four(t.high) + " rad/s,");
    base::MSGPUT(std::to_string(t.kept + static_cast<int32_t>(t.thinned.size())) +
                 " of them more than TOLERANCE FR apart; a transfer function");
    base::MSGPUT("holds at most " + std::to_string(kMaxFrequencies) + ". Read are " + std::to_string(t.kept) +
                 " of them, spread over that whole range;");
    base::MSGPUT("the " + std::to_string(t.thinned_rows) + " rows at the other " + std::to_string(t.thinned.size()) +
                 " are not read.");
    base::MSGPUT("For all of them, run WAMIT with at most " + std::to_string(kMaxFrequencies) + " periods.");
    base::MSGUSE(1);
    t.notes.push_back("WAMIT: " + std::to_string(t.kept) + " of " + total + " frequencies read, over " +
                      four(t.low) + "-" + four(t.high) + " rad/s");
  }
  if (t.merged_rows > 0) {
    base::MSGPUT(std::to_string(t.merged_rows) + " rows of the WAMIT files were merged into those of");
    base::MSGPUT("a frequency within TOLERANCE FR (" + digits(t.tolerfr) + " rad/s) of theirs, whose");
    base::MSGPUT("own values are kept: " + std::to_string(t.merged_frequencies) +
                 " frequencies of the file lie that close to");
    base::MSGPUT("another. A smaller TOLERANCE FR reads them apart.");
    base::MSGUSE(1);
    t.notes.push_back("WAMIT: " + std::to_string(t.merged_rows) + " rows merged within TOLERANCE FR " +
                      digits(t.tolerfr) + " rad/s");
  }
  if (t.twice_rows > 0) {
    std::string list;
    int32_t k = 0;
    for (float p : t.twice) {
      if (++k > 6) {
        list += ", ...";
        break;
      }
      list += (list.empty() ? "" : ", ") + four(p);
    }
    base::MSGPUT(std::to_string(t.twice_rows) + " rows of the WAMIT files give a period and heading that");
    base::MSGPUT("their file gives before (periods " + list + " s): the period is repeated.");
    base::MSGPUT("The first row of each is read, the repeats are not.");
    base::MSGUSE(1);
    t.notes.push_back("WAMIT: " + std::to_string(t.twice_rows) + " rows of repeated periods not read");
  }
  if (!t.repeats.empty()) {
    std::string which;
    for (const auto& [h, of] : t.repeats) which += (which.empty() ? "" : ", ") + digits(h) + " (" + digits(of) + ")";
    base::MSGPUT("Headings that repeat a direction read before are read once:");
    base::MSGPUT(which.substr(0, 72));
    base::MSGPUT("The " + std::to_string(t.repeated_rows) + " rows of the repeats are not read again.");
    base::MSGUSE(0);
    t.notes.push_back("WAMIT: " + std::to_string(t.repeated_rows) + " rows of repeated headings (" +
                      digits(t.repeats[0].first) + " = " + digits(t.repeats[0].second) + ") not read");
  }
  if (m.rows_left > 0) {
    const std::string modes_text = "modes " + std::to_string(m.lowest) + " to " + std::to_string(m.highest);
    if (m.generalized > 0 && m.highest <= 6 + m.generalized) {
      base::MSGPUT("Generalized " + modes_text + " (NEWMDS = " + std::to_string(m.generalized) + " in " + m.given_in +
                   ") are not read:");
      base::MSGPUT("only rigid-body modes 1 to 6 have result cards. " + std::to_string(m.rows_left) + " rows");
      base::MSGPUT("of the WAMIT files were left.");
      t.notes.push_back("WAMIT: generalized " + modes_text + " not read (" + std::to_string(m.rows_left) + " rows)");
    } else {
      base::MSGPUT(std::to_string(m.rows_left) + " rows of " + modes_text + " of the WAMIT files were left.");
      t.notes.push_back("WAMIT: " + modes_text + " not read (" + std::to_string(m.rows_left) + " rows)");
    }
    base::MSGUSE(1);
  }
}

}  // namespace

namespace hydro {
// Of the ascending frequencies W, those to leave out so that MOST remain,
// spread over the whole range: the first and the last stay, and each step
// leaves out the frequency whose two neighbours lie closest together, so
// that the frequencies kept are as even as the file's allow.
std::vector<float> thin_out(const std::vector<float>& w, std::size_t most) {
  std::vector<float> out;
  const std::size_t n = w.size();
  if (n <= most || most < 2) return out;
  std::vector<std::size_t> prev(n), next(n);
  for (std::size_t i = 0; i < n; ++i) {
    prev[i] = i == 0 ? 0 : i - 1;
    next[i] = i + 1;
  }
  const auto span = [&](std::size_t i) { return w[next[i]] - w[prev[i]]; };
  std::set<std::pair<float, std::size_t>> spans;
  for (std::size_t i = 1; i + 1 < n; ++i) spans.insert({span(i), i});
  std::vector<bool> gone(n, false);
  for (std::size_t left = n; left > most; --left) {
    const std::size_t i = spans.begin()->second;
    spans.erase(spans.begin());
    gone[i] = true;
    const std::size_t p = prev[i], q = next[i];
    if (p > 0) spans.erase({span(p), p});
    if (q + 1 < n) spans.erase({span(q), q});
    next[p] = q;
    prev[q] = p;
    if (p > 0) spans.insert({span(p), p});
    if (q + 1 < n) spans.insert({span(q), q});
  }
  for (std::size_t i = 0; i < n; ++i)
    if (gone[i]) out.push_back(w[i]);
  return out;
}

const std::vector<std::string>& wamit_import_notes() { return tally().notes; }
void forget_wamit_import() { tally() = ImportTally{}; }
}  // namespace hydro

void RWREFS(int32_t unit, float tolerdir, float tolerfr, int32_t capacity, int32_t& nref,
            std::vector<WamitReference>& reflist, int32_t& status) {
  status = 0;
  nref = 0;
  reflist.clear();
  ImportTally& t = tally();
  t = ImportTally{};
  t.file = unit_name(unit);
  t.tolerfr = tolerfr;
  // The heading and frequency of the rows, in the file's order.
  std::vector<std::pair<float, float>> pairs;
  Limits limits;
  const bool read = each_row(unit, columns(7), [&](const std::vector<double>& v) {
    if (!limits.take(v[0])) return;
    const int32_t mode = static_cast<int32_t>(iface::nint(static_cast<float>(v[2])));
    if (!modes().rigid(mode, false)) return;
    const std::pair<float, float> p{static_cast<float>(v[1]), kTwoPi / static_cast<float>(v[0])};
    if (pairs.empty() || pairs.back() != p) pairs.push_back(p);
  });
  // The directions in the order met, each taking the headings within the
  // tolerance of its first one, also across +-180 degrees.
  std::vector<float> dirs;
  const auto direction = [&](float h) {
    for (std::size_t i = 0; i < dirs.size(); ++i)
      if (heading_gap(h, dirs[i]) <= tolerdir) return static_cast<int32_t>(i);
    return -1;
  };
  // The frequencies in the order met, each more than the tolerance from
  // every one before it; a frequency within the tolerance of one of them
  // is merged into it.
  std::vector<float> freqs;
  {
    std::set<float> seen;
    for (const auto& p : pairs) {
      const float h = p.first, w = p.second;
      const int32_t d = direction(h);
      if (d < 0)
        dirs.push_back(h);
      else if (std::fabs(h - dirs[static_cast<std::size_t>(d)]) > tolerdir &&
               std::none_of(t.repeats.begin(), t.repeats.end(), [&](const auto& r) { return r.first == h; }))
        t.repeats.emplace_back(h, dirs[static_cast<std::size_t>(d)]);
      if (!seen.insert(w).second) continue;
      if (find_within(freqs, w, tolerfr) < 0) freqs.push_back(w);
    }
    t.frequencies = static_cast<int32_t>(seen.size());
    if (!seen.empty()) {
      t.low = *seen.begin();
      t.high = *seen.rbegin();
    }
  }
  t.merged_frequencies = t.frequencies - static_cast<int32_t>(freqs.size());
  // More frequencies than a transfer function holds: those spread over the
  // whole range are kept.
  std::vector<float> sorted = freqs;
  std::sort(sorted.begin(), sorted.end());
  t.thinned = hydro::thin_out(sorted, static_cast<std::size_t>(kMaxFrequencies));
  if (!t.thinned.empty()) {
    const std::set<float> out(t.thinned.begin(), t.thinned.end());
    freqs.erase(std::remove_if(freqs.begin(), freqs.end(), [&](float w) { return out.count(w) != 0; }), freqs.end());
    sorted.erase(std::remove_if(sorted.begin(), sorted.end(), [&](float w) { return out.count(w) != 0; }), sorted.end());
  }
  t.kept = static_cast<int32_t>(freqs.size());
  // The frequency kept nearest W, within the tolerance; -1 for none.
  const auto frequency = [&](float w) {
    auto at = std::lower_bound(sorted.begin(), sorted.end(), w);
    float best = kNoRow;
    for (auto it : {at, at == sorted.begin() ? sorted.end() : at - 1})
      if (it != sorted.end() && std::fabs(*it - w) <= tolerfr && std::fabs(*it - w) < std::fabs(best - w)) best = *it;
    return best == kNoRow ? -1 : find_within(freqs, best, 0.0f);
  };
  // One reference per direction and frequency kept, in the order met.
  std::map<std::pair<int32_t, int32_t>, int32_t> refs;
  int64_t wanted = 0;
  for (const auto& [h, w] : pairs) {
    const int32_t d = direction(h), f = frequency(w);
    if (d < 0 || f < 0 || refs.count({d, f}) != 0) continue;
    refs[{d, f}] = static_cast<int32_t>(++wanted);
    if (static_cast<int64_t>(reflist.size()) < capacity)
      reflist.push_back({static_cast<int32_t>(reflist.size()) + 1, dirs[static_cast<std::size_t>(d)],
                         freqs[static_cast<std::size_t>(f)]});
  }
  const bool full = wanted > capacity;
  if (read && reflist.empty()) {
    base::MSGPUT("WAMIT file");
    base::MSGPUT(unit_name(unit));
    base::MSGPUT("gives no wave heading and period");
    base::MSGUSE(2);
  }
  if (!read || full || reflist.empty()) {
    aborted("Error detected when establishing", "WDRESREF records based on WAMIT files.");
    if (read && full) {
      base::MSGPUT("WAMIT file");
      base::MSGPUT(unit_name(unit));
      base::MSGPUT("gives " + std::to_string(wanted) + " pairs of wave direction and frequency");
      base::MSGPUT("(" + std::to_string(dirs.size()) + " directions times " + std::to_string(freqs.size()) +
                   " frequencies), more than the room for " + std::to_string(capacity));
      base::MSGPUT("result references. Run WAMIT with fewer headings or periods.");
      base::MSGUSE(2);
    }
    reflist.clear();
    status = -1;
    return;
  }
  for (const WamitReference& r : reflist) {
    const float d = static_cast<float>(find_within(dirs, r.heading, 0.0f) + 1);
    const float f = static_cast<float>(find_within(freqs, r.omega, 0.0f) + 1);
    if (put_card("WDRESREF", {static_cast<float>(r.ref), 1, 2, 1, d, r.heading * kDegToRad, 2, f, r.omega}) < 0) {
      aborted("Error detected when establishing", "WDRESREF records based on WAMIT files.");
      status = -1;
      return;
    }
  }
  nref = static_cast<int32_t>(reflist.size());
}

void RWTRAN(std::string_view prefix, std::string_view name, std::span<const int32_t> selection,
            const std::vector<WamitReference>& reflist, float tolerdir, float tolerfr, float density, float gravity,
            float charlength, float amplitude, int32_t& status) {
  status = 0;
  const Scale s{density, gravity, charlength, amplitude};
  const auto selected = [&](int k) { return static_cast<std::size_t>(k) <= selection.size() && selection[static_cast<std::size_t>(k - 1)] != 0; };
  const auto open = [&](int k, int32_t unit) {
    const std::string path = find_file(prefix, name, "." + std::to_string(k));
    if (path.empty() || !open_formatted(unit, path)) return false;
    base::MSGPUT("Now reading results from WAMIT file:");
    base::MSGPUT(path);
    base::MSGUSE(0);
    return true;
  };
  // Each file read is closed before the next; the first failure ends the
  // transfer.
  const auto read = [&](int k, int32_t unit, const auto& convert) {
    if (status < 0 || !selected(k) || !open(k, unit)) return false;
    convert(unit);
    fio::close_unit(unit);
    return true;
  };
  PendingCards out;
  read(1, 37, [&](int32_t u) { convert_matrices(u, s, reflist, tolerfr, out, status); });
  for (int k : {3, 2})
    if (read(k, 37, [&](int32_t u) { convert_complex(u, "W1EXFORC", false, s, reflist, tolerdir, tolerfr, out, status); }))
      break;
  read(4, 37, [&](int32_t u) { convert_complex(u, "W1MOTION", true, s, reflist, tolerdir, tolerfr, out, status); });
  static constexpr int32_t kHorizontal[3] = {1, 2, 6}, kAll[6] = {1, 2, 3, 4, 5, 6};
  read(8, 38, [&](int32_t u) { convert_drift(u, "W2HDRIFT", kHorizontal, s, reflist, tolerdir, tolerfr, out, status); });
  for (int k : {9, 7})
    if (read(k, 38, [&](int32_t u) { convert_drift(u, "W2MDRIFT", kAll, s, reflist, tolerdir, tolerfr, out, status); }))
      break;
  // Pressures on the body's panels (".5p", or ".5" of older runs, which
  // goes on with the field points after the last panel), and pressures and
  // velocities at the field points (".6p", ".6vx", ".6vy", ".6vz", or the
  // three velocity components in one ".6" of older runs). The points come
  // from the geometry file (panel centroids) and the force control file.
  FieldValues field;
  Points panels, points;
  bool have_panels = false;
  const auto field_file = [&](int k, std::string_view variant, bool at_panels, int32_t first, int32_t components) {
    if (status < 0 || !selected(k)) return false;
    const std::string path = find_file(prefix, name, "." + std::to_string(k) + std::string(variant));
    if (path.empty()) return false;
    if (!have_panels) {
      panels = panel_centroids(prefix, name);
      points = field_points(prefix, name);
      have_panels = true;
    }
    if (!open_formatted(37, path)) return false;
    base::MSGPUT("Now reading results from WAMIT file:");
    base::MSGPUT(path);
    base::MSGUSE(0);
    const int32_t npan = variant.empty() && k == 5 ? static_cast<int32_t>(panels.at.size()) : 0;
    if (!read_field_file(37, at_panels, npan, first, components, s, reflist, tolerdir, tolerfr, field)) status = -1;
    fio::close_unit(37);
    return true;
  };
  if (!field_file(5, "p", true, 0, 1)) field_file(5, "", true, 0, 1);
  field_file(6, "p", false, 0, 1);
  bool velocities = false;
  for (int32_t c = 1; c <= 3; ++c)
    if (field_file(6, std::string("v") + static_cast<char>('x' + c - 1), false, c, 1)) velocities = true;
  if (!velocities) field_file(6, "", false, 1, 3);
  if (status < 0) return;
  field_cards(field, panels, points, out);
  // The fluid velocity on the body has no result card.
  if (selected(5))
    for (const char* variant : {"vx", "vy", "vz"}) {
      const std::string path = find_file(prefix, name, std::string(".5") + variant);
      if (path.empty()) continue;
      base::MSGPUT("WAMIT file");
      base::MSGPUT(path);
      base::MSGPUT("is not transferred: the fluid velocity on the body has no result card");
      base::MSGUSE(1);
    }
  if (out.write() < 0) status = -1;
  if (status == 0) report_tally();
}

void RSRWAM(std::string_view prefix, std::string_view name, int32_t& filenumber, int32_t& status) {
  status = 0;
  filenumber = 1;
  modes() = Modes{};
  tally() = ImportTally{};
  const float tdir = real_setting("TOLER DIR DEG"), tfr = real_setting("TOLERANCE FR");
  float rho = real_setting("WATER DENSITY");
  const RunConfig config = run_config(prefix, name);
  const int32_t iperout = config.iperout;
  if (iperout != 1) {
    base::MSGPUT("The WAMIT files give frequencies in place of periods (IPEROUT = " + std::to_string(iperout) +
                 " in " + config.iperout_file + ").");
    base::MSGPUT("Only periods in seconds (IPEROUT = 1) can be read.");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  // Generalized modes of a run of one body follow its six rigid-body modes.
  if (config.nbody <= 1) {
    modes().generalized = std::max(config.newmds, 0);
    modes().given_in = config.newmds_file;
  }
  // Gravity and characteristic length.
  float g = real_setting("GRAVITY"), L = 1.0f;
  {
    float l[1] = {1.0f};
    int32_t n = 1, st = 0;
    tabledb::DAGERA("CHAR LENGTH", 1, 1, n, l, st);
    if (st == 0 && n == 1) L = l[0];
  }
  bool from_file = false;
  const std::string gdf = geometry_file(prefix, name);
  if (open_formatted(36, gdf)) {
    std::string title;
    double fl = 0.0, fg = 0.0;
    fio::read_record(36, title);
    fio::ListReader r([](std::string& rec) { return fio::read_record(36, rec); });
    const bool read = r.get(fl) == 0 && r.get(fg) == 0;
    fio::close_unit(36);
    if (read && fl > 0.0 && fg > 0.0 && std::isfinite(fl) && std::isfinite(fg)) {
      g = static_cast<float>(fg);
      L = static_cast<float>(fl);
      tabledb::DACHRC("GRAVITY", g);
      const float l[1] = {L};
      int32_t st = 0;
      tabledb::DACHRA("CHAR LENGTH", 1, l, 1, st);
      from_file = true;
    } else {
      base::MSGPUT("The WAMIT geometry file gives no positive gravity and characteristic length:");
      base::MSGPUT(gdf);
      base::MSGUSE(1);
    }
  }
  // The fluid density of the run when its force control file gives one.
  const std::string frc = control_file(prefix, name);
  const double frho = control_density(frc, config.ialtfrc);
  if (frho > 0.0) {
    rho = static_cast<float>(frho);
    tabledb::DACHRC("WATER DENSITY", rho);
  }
  base::MSGPUT(" ");
  if (from_file) {
    base::MSGPUT("Gravity and characteristic length read from WAMIT files.");
    base::MSGPUT("The settings GRAVITY and CHAR LENGTH were changed.");
  } else {
    base::MSGPUT("Default values for gravity and characteristic length used.");
  }
  // The values used, with the digits they have.
  base::MSGPUT("Gravity:               " + digits(g));
  base::MSGPUT("Characteristic length: " + digits(L));
  base::MSGPUT("Water density:         " + digits(rho));
  // Where each value comes from, with the digits it has.
  if (from_file) {
    base::MSGPUT("Gravity " + digits(g) + " and characteristic length " + digits(L) + " from the geometry file");
    base::MSGPUT(gdf);
  } else {
    const bool listed = !find_file(prefix, "", "fnames.wam").empty();
    base::MSGPUT("Gravity " + digits(g) + " and characteristic length " + digits(L) + " from the settings");
    base::MSGPUT("GRAVITY and CHAR LENGTH:");
    base::MSGPUT(gdf.empty() ? "no geometry file was found; looked for" : "the geometry file cannot be used:");
    base::MSGPUT(gdf.empty() ? std::string(prefix) + std::string(name) + ".GDF" +
                                   (listed ? " and the .gdf that fnames.wam names" : "")
                             : gdf);
  }
  if (frho > 0.0) {
    base::MSGPUT("Water density " + digits(rho) + " from RHO of the force control file");
    base::MSGPUT(frc);
    base::MSGPUT("The setting WATER DENSITY was changed.");
  } else {
    base::MSGPUT("Water density " + digits(rho) + " from the setting WATER DENSITY:");
    base::MSGPUT(frc.empty() ? "no force control file was found." : "the force control file gives no RHO.");
  }
  base::MSGUSE(0);
  // The file that gives the result references: ".3", else ".2", else ".4".
  std::vector<int32_t> selection(16, 0);
  for (int k : {1, 4, 5, 6, 7, 8, 9}) selection[static_cast<std::size_t>(k - 1)] = 1;
  std::string last;
  bool opened = false;
  for (int k : {3, 2, 4}) {
    const std::string ext = "." + std::to_string(k);
    const std::string path = find_file(prefix, name, ext);
    last = path.empty() ? std::string(prefix) + std::string(name) + ext : path;
    if (!open_formatted(36, path)) continue;
    if (k != 4) selection[static_cast<std::size_t>(k - 1)] = 1;
    opened = true;
    break;
  }
  if (!opened) {
    base::MSGPUT("Error locating WAMIT results file:");
    base::MSGPUT(last);
    base::MSGPUT("Transfer of data requires that FORCES or MOTIONS exist");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  std::string st = "SCRATCH";
  iface::OPEN73(1, "", "", "", st);
  if (st == "ERROR") {
    fio::close_unit(36);
    base::MSGPUT("Cannot open scratch KVN file");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  int32_t step = 0;
  RSPTBW(step);
  std::vector<float> body(31, 0.0f);
  body[0] = 1.0f;
  body[1] = L;
  body[5] = 1.0f;
  if (step >= 0) step = std::min({step, put_card("IDENT", {1, 1, 0, 0}), put_card("WGLOBDEF", {g, rho, 0, 0}),
                                  put_card("WBODCON", {1, 1, 1, 1, 1, 0}), put_card("WBODY", body)});
  std::vector<WamitReference> refs;
  int32_t nref = 0;
  if (step >= 0) RWREFS(36, tdir, tfr, kMaxResultReferences, nref, refs, step);
  fio::close_unit(36);
  if (step >= 0) RWTRAN(prefix, name, selection, refs, tdir, tfr, rho, g, L, 1.0f, step);
  // The closing card carries reference 1: the direct-access form keys every
  // card by a positive reference.
  if (step >= 0) step = std::min(step, put_card("IEND", {1}));
  int64_t in = 1, out = 1;
  int32_t cst = 0;
  iface::CURF73(in, "KALMIR", out, "KALMIR", 0, cst);
  if (step < 0 || cst < 0) {
    aborted("Error detected when transferring", "data from WAMIT files.");
    status = -1;
  }
}

}  // namespace respdata

// WAMIT numeric output files into hydrodynamic cards: the result references
// of the headings and frequencies, the conversion of the non-dimensional
// values, and the driver that builds the scratch interface file.
#include "respdata/hydro/wamit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "base/msg/message.h"
#include "iface/cards/cards.h"
#include "platform/fortio/format.h"
#include "platform/fortio/iostat.h"
#include "platform/fortio/units.h"
#include "respdata/access/rowio.h"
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

// The numbers of one record, read list-directed: at most kMaxLineValues;
// a record that holds anything else, or a value that is not finite, gives
// false.
bool line_values(const std::string& record, std::vector<double>& v) {
  v.clear();
  bool given = false;
  fio::ListReader r([&](std::string& rec) {
    if (given) return fio::kIosEnd;
    given = true;
    rec = record;
    return 0;
  });
  for (int i = 0; i < kMaxLineValues; ++i) {
    double d = 0.0;
    const int st = r.get(d);
    if (st == fio::kIosEnd) break;
    if (st != 0 || !std::isfinite(d)) return false;
    v.push_back(d);
  }
  return !v.empty();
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

struct Modes {
  std::set<int32_t> reported;
  // True for a rigid-body mode; modes above 6 are reported once each.
  bool rigid(int32_t mode) {
    if (mode >= 1 && mode <= 6) return true;
    if (mode > 6 && reported.insert(mode).second) {
      base::MSGPUT("Multi body results from WAMIT cannot be");
      base::MSGPUT("converted. Mode number $$$ is skipped");
      base::MSGFIN(mode);
      base::MSGUSE(1);
    }
    return false;
  }
};
Modes& modes() {
  static Modes m;
  return m;
}

int32_t put_card(std::string_view name, std::vector<float> fields) {
  fields.insert(fields.begin(), static_cast<float>(fields.size() + 1));
  int32_t len = static_cast<int32_t>(fields.size()), st = 0;
  iface::PRES73(name, len, fields, len, st);
  return st;
}

int32_t find_ref(const std::vector<WamitReference>& refs, float heading, float omega, float tdir, float tfr) {
  for (const WamitReference& r : refs)
    if (std::fabs(r.heading - heading) <= tdir && std::fabs(r.omega - omega) <= tfr) return r.ref;
  return 0;
}
int32_t find_frequency_ref(const std::vector<WamitReference>& refs, float omega, float tfr) {
  for (const WamitReference& r : refs)
    if (std::fabs(r.omega - omega) <= tfr) return r.ref;
  return 0;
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

// Complex values of six modes per result reference, for the exciting-force
// and motion files (PER BETA I Mod Pha Re Im).
void convert_complex(int32_t unit, std::string_view card, bool motion, const Scale& s,
                     const std::vector<WamitReference>& refs, float tdir, float tfr, int32_t& status) {
  std::map<int32_t, std::array<float, 12>> values;
  int32_t unmatched = 0;
  Limits limits;
  const bool read = each_row(unit, columns(7), [&](const std::vector<double>& v) {
    if (!limits.take(v[0])) return;
    const int32_t mode = static_cast<int32_t>(iface::nint(static_cast<float>(v[2])));
    if (!modes().rigid(mode)) return;
    const float omega = kTwoPi / static_cast<float>(v[0]);
    const int32_t ref = find_ref(refs, static_cast<float>(v[1]), omega, tdir, tfr);
    if (ref == 0) {
      ++unmatched;
      return;
    }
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
  for (const auto& [ref, c] : values) {
    std::vector<float> w = {1.0f, static_cast<float>(ref), 1.0f};
    w.insert(w.end(), c.begin(), c.end());
    if (put_card(card, w) < 0) status = -1;
  }
  if (unmatched > 0) {
    base::MSGPUT("$$$$$$ rows of a WAMIT file have no result reference and are skipped");
    base::MSGFIN(unmatched);
    base::MSGUSE(1);
  }
}

// Mean drift: real values of the listed modes per result reference
// (PER BETA1 BETA2 I Mod Pha Re Im, or with one BETA).
void convert_drift(int32_t unit, std::string_view card, std::span<const int32_t> wanted, const Scale& s,
                   const std::vector<WamitReference>& refs, float tdir, float tfr, int32_t& status) {
  std::map<int32_t, std::vector<float>> values;
  Limits limits;
  int32_t pairs = 0;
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
    const int32_t ref = find_ref(refs, static_cast<float>(v[1]), kTwoPi / static_cast<float>(v[0]), tdir, tfr);
    if (ref == 0) return;
    const float f = s.rho * s.g * s.a * s.a * (mode > 3 ? s.L * s.L : s.L);
    auto& slot = values.try_emplace(ref, std::vector<float>(wanted.size(), 0.0f)).first->second;
    slot[static_cast<std::size_t>(at - wanted.begin())] = static_cast<float>(v[two ? 6 : 5]) * f;
  });
  if (!read) {
    status = -1;
    return;
  }
  limits.report(unit);
  if (pairs > 0) {
    base::MSGPUT("$$$$$$ rows of mean drift between two different headings are not transferred");
    base::MSGFIN(pairs);
    base::MSGUSE(0);
  }
  for (const auto& [ref, c] : values) {
    std::vector<float> w = {1.0f, static_cast<float>(ref)};
    w.insert(w.end(), c.begin(), c.end());
    if (put_card(card, w) < 0) status = -1;
  }
}

// Added mass and damping: one pair of matrices per frequency (PER I J A B;
// the rows of zero and infinite frequency give A only).
void convert_matrices(int32_t unit, const Scale& s, const std::vector<WamitReference>& refs, float tfr,
                      int32_t& status) {
  std::map<int32_t, std::pair<std::array<float, 36>, std::array<float, 36>>> values;
  Limits limits;
  const auto need = [](const std::vector<double>& v) -> std::size_t { return v[0] > 0.0 ? 5 : 4; };
  const bool read = each_row(unit, need, [&](const std::vector<double>& v) {
    if (!limits.take(v[0])) return;
    const int32_t i = static_cast<int32_t>(iface::nint(static_cast<float>(v[1])));
    const int32_t j = static_cast<int32_t>(iface::nint(static_cast<float>(v[2])));
    if (!modes().rigid(i) || !modes().rigid(j)) return;
    const float omega = kTwoPi / static_cast<float>(v[0]);
    const int32_t ref = find_frequency_ref(refs, omega, tfr);
    if (ref == 0) return;
    const int k = (i > 3) + (j > 3) + 3;
    const float lk = std::pow(s.L, static_cast<float>(k));
    auto& slot = values.try_emplace(ref).first->second;
    const std::size_t e = static_cast<std::size_t>((j - 1) * 6 + (i - 1));
    slot.first[e] = static_cast<float>(v[3]) * s.rho * lk;
    slot.second[e] = static_cast<float>(v[4]) * s.rho * omega * lk;
  });
  if (!read) {
    status = -1;
    return;
  }
  limits.report(unit);
  int32_t running = 0;
  for (const auto& [ref, m] : values)
    for (const auto& [kind, mat] : {std::pair{12, &m.first}, std::pair{21, &m.second}}) {
      std::vector<float> w = {static_cast<float>(++running), 1.0f, 1.0f, static_cast<float>(ref),
                              static_cast<float>(kind)};
      w.insert(w.end(), mat->begin(), mat->end());
      if (put_card("W1MATRIX", w) < 0) status = -1;
    }
}

// The period setting of a config.wam beside the files: 1 (periods) when
// there is none.
int32_t period_output(std::string_view prefix) {
  const std::string path = find_file(prefix, "", "config.wam");
  if (path.empty() || !open_formatted(38, path)) return 1;
  int32_t value = 1;
  std::string rec;
  for (int guard = 0; guard < 100000 && fio::read_record(38, rec) == 0; ++guard) {
    std::string u = upper(rec);
    u.erase(std::remove(u.begin(), u.end(), ' '), u.end());
    const std::size_t at = u.find("IPEROUT=");
    if (at == std::string::npos) continue;
    value = std::atoi(u.c_str() + at + 8);
  }
  fio::close_unit(38);
  return value;
}

}  // namespace

void RWREFS(int32_t unit, float tolerdir, float tolerfr, int32_t capacity, int32_t& nref,
            std::vector<WamitReference>& reflist, int32_t& status) {
  status = 0;
  nref = 0;
  reflist.clear();
  std::vector<float> dirs, freqs;
  bool full = false;
  Limits limits;
  const bool read = each_row(unit, columns(7), [&](const std::vector<double>& v) {
    if (full || !limits.take(v[0])) return;
    const int32_t mode = static_cast<int32_t>(iface::nint(static_cast<float>(v[2])));
    if (!modes().rigid(mode)) return;
    const float heading = static_cast<float>(v[1]), omega = kTwoPi / static_cast<float>(v[0]);
    if (find_ref(reflist, heading, omega, tolerdir, tolerfr) != 0) return;
    if (static_cast<int32_t>(reflist.size()) >= capacity) {
      full = true;
      return;
    }
    reflist.push_back({static_cast<int32_t>(reflist.size()) + 1, heading, omega});
    if (find_within(dirs, heading, tolerdir) < 0) dirs.push_back(heading);
    if (find_within(freqs, omega, tolerfr) < 0) freqs.push_back(omega);
  });
  if (read && !full && reflist.empty()) {
    base::MSGPUT("WAMIT file");
    base::MSGPUT(unit_name(unit));
    base::MSGPUT("gives no wave heading and period");
    base::MSGUSE(2);
  }
  if (!read || full || reflist.empty()) {
    aborted("Error detected when establishing", "WDRESREF records based on WAMIT files.");
    reflist.clear();
    status = -1;
    return;
  }
  for (const WamitReference& r : reflist) {
    const float d = static_cast<float>(find_within(dirs, r.heading, tolerdir) + 1);
    const float f = static_cast<float>(find_within(freqs, r.omega, tolerfr) + 1);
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
  read(1, 37, [&](int32_t u) { convert_matrices(u, s, reflist, tolerfr, status); });
  for (int k : {3, 2})
    if (read(k, 37, [&](int32_t u) { convert_complex(u, "W1EXFORC", false, s, reflist, tolerdir, tolerfr, status); }))
      break;
  read(4, 37, [&](int32_t u) { convert_complex(u, "W1MOTION", true, s, reflist, tolerdir, tolerfr, status); });
  static constexpr int32_t kHorizontal[3] = {1, 2, 6}, kAll[6] = {1, 2, 3, 4, 5, 6};
  read(8, 38, [&](int32_t u) { convert_drift(u, "W2HDRIFT", kHorizontal, s, reflist, tolerdir, tolerfr, status); });
  for (int k : {9, 7})
    if (read(k, 38, [&](int32_t u) { convert_drift(u, "W2MDRIFT", kAll, s, reflist, tolerdir, tolerfr, status); }))
      break;
  if (status < 0) return;
  // Pressure and fluid velocity on the body (".5") and at field points
  // (".6"), in each of the names WAMIT gives them, are not read: say so
  // for every one that is there.
  for (int k : {5, 6})
    if (selected(k))
      for (const char* variant : {"", "p", "vx", "vy", "vz", "v"}) {
        const std::string path = find_file(prefix, name, "." + std::to_string(k) + variant);
        if (path.empty()) continue;
        base::MSGPUT("WAMIT file");
        base::MSGPUT(path);
        base::MSGPUT("is not transferred: WAMIT pressure and fluid velocity files are not read");
        base::MSGUSE(1);
      }
}

void RSRWAM(std::string_view prefix, std::string_view name, int32_t& filenumber, int32_t& status) {
  status = 0;
  filenumber = 1;
  modes().reported.clear();
  const float tdir = real_setting("TOLER DIR DEG"), tfr = real_setting("TOLERANCE FR"),
              rho = real_setting("WATER DENSITY");
  const int32_t iperout = period_output(prefix);
  if (iperout != 1) {
    base::MSGPUT("The WAMIT files give frequencies in place of periods (IPEROUT = $$$).");
    base::MSGFIN(iperout);
    base::MSGPUT("Only periods in seconds (IPEROUT = 1) can be read.");
    base::MSGUSE(2);
    status = -1;
    return;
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
  const std::string gdf = find_file(prefix, name, ".GDF");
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
  base::MSGPUT(" ");
  if (from_file) {
    base::MSGPUT("Gravity and characteristic length read from WAMIT files.");
    base::MSGPUT("The settings GRAVITY and CHAR LENGTH were changed.");
  } else {
    base::MSGPUT("Default values for gravity and characteristic length used.");
  }
  base::MSGPUT("Gravity:               $$$$$$$$G$$$");
  base::MSGFRE(g);
  base::MSGPUT("Characteristic length: $$$$$$$$G$$$");
  base::MSGFRE(L);
  base::MSGPUT("Water density:         $$$$$$$$G$$$");
  base::MSGFRE(rho);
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

// KDGSNC: the SN curve of each result point of an element.

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fatigue/run/pointcheck/pointcheck.h"
#include "fatigue/run/records/records.h"
#include "base/msg/message.h"
#include "envfat/access/access.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace run {

namespace {

// NAME without its leading and trailing blanks and NULs, a view into it
// (what trimmedName gives, without building it).
std::string_view trimmed(std::string_view name) {
  const auto blank = [](char c) { return c == ' ' || c == '\0'; };
  std::size_t b = 0, e = name.size();
  while (b < e && blank(name[b])) ++b;
  while (e > b && blank(name[e - 1])) --e;
  return name.substr(b, e - b);
}

// The first 16 characters of a curve name (the rest blanks).
std::string_view curve_width(std::string_view name) { return name.substr(0, std::min<std::size_t>(name.size(), 16)); }

bool unassigned(std::string_view name) {
  const std::string_view t = trimmed(name);
  return t.empty() || t == "$NONE";
}

// Entry P of a list of names, else its first entry, else blanks.
std::string_view entry(const std::vector<std::string>& names, std::size_t p) {
  if (p < names.size() && !unassigned(curve_width(names[p]))) return curve_width(names[p]);
  if (!names.empty()) return curve_width(names.front());
  return {};
}

// The curve names of MEMBER that the rule below chooses from: its assigned
// curves (N names of MEM.SNC) and those of its check-position record.
void element_curve_lists(int32_t member, std::size_t n, std::vector<std::string>& assigned,
                         std::vector<std::string>& positions) {
  static respdata::TableIds mem("MEM", {"MEM.SNC"}, {"MEM.FCK"});
  static respdata::TableIds pos("POS", {"POS.SNC"});
  if (member <= 0 || !mem.resolve() || !tabledb::DSRECX(member, mem.tab())) return;
  assigned = respdata::get_texts(mem.tab(), member, mem[0], n, 16);
  const int32_t fck = mem[1] > 0 ? respdata::get_int(mem.tab(), member, mem[1]) : 0;
  if (fck > 0 && pos.resolve() && tabledb::DSRECX(fck, pos.tab()))
    positions = respdata::dyn_texts(pos.tab(), fck, pos[0], respdata::dyn_count(pos.tab(), fck, pos[0]), 16);
}

// The element's assigned curve of point P, else its check position's, else
// the default curve: its name trimmed, a view into one of the three; empty or
// "$NONE" when there is none.
std::string_view chosen_curve(const std::vector<std::string>& assigned, const std::vector<std::string>& positions,
                              std::string_view fallback, std::size_t p) {
  std::string_view name = entry(assigned, p);
  if (unassigned(name)) name = entry(positions, 0);
  if (unassigned(name)) name = curve_width(fallback);
  return trimmed(name);
}

// A curve as the wave data's lookup gave it, and the read counts that lookup
// added to the wave data's tables.
struct KeptCurve {
  std::string type;
  float par[10] = {};
  float thi[3] = {};
  std::vector<std::pair<int32_t, int32_t>> counts;
};

// The curves looked up while a run keeps them, by trimmed name; only curves
// found are kept. Used by the run's own thread alone.
struct CurveKeep {
  int32_t depth = 0;
  std::map<std::string, KeptCurve, std::less<>> curves;
  // The setting "DEFAULT SN CURVE" as its lookup found it.
  std::string fallback;
  respdata::KeptSettingLookup fallbackLookup;
};
CurveKeep& curveKeep() {
  static CurveKeep k;
  return k;
}

// The curve NAME (trimmed) into TYPE, PAR and THI, status ST 0 when found;
// the wave-data directory is current. A kept curve adds the read counts of
// its lookup instead of being looked up again.
void curve_of(std::string_view name, std::string& type, float (&par)[10], float (&thi)[3], int32_t& st) {
  CurveKeep& k = curveKeep();
  if (k.depth > 0) {
    if (const auto it = k.curves.find(name); it != k.curves.end()) {
      const KeptCurve& c = it->second;
      type = c.type;
      std::copy(c.par, c.par + 10, par);
      std::copy(c.thi, c.thi + 3, thi);
      tabledb::ds_add_read_counts(c.counts);
      st = 0;
      return;
    }
  }
  std::string text(72, ' ');
  std::string opt[2] = {std::string(72, ' '), std::string(72, ' ')};
  int32_t npar = 10;
  envfat::EFGSNC(name, type, text, opt, par, npar, thi, st);
  if (k.depth <= 0 || st != 0) return;
  KeptCurve& c = k.curves[std::string(name)];
  c.type = type;
  std::copy(par, par + 10, c.par);
  std::copy(thi, thi + 3, c.thi);
  // The first lookup may count what is resolved once (the table's field
  // ids): the counts of a later lookup are measured by a second one, whose
  // counts are then taken back.
  const std::vector<int32_t> before = tabledb::ds_read_counts();
  std::string again(type.size(), ' ');
  float p2[10] = {}, t2[3] = {};
  int32_t n2 = 10, st2 = 0;
  envfat::EFGSNC(name, again, text, opt, p2, n2, t2, st2);
  c.counts = tabledb::ds_read_counts_since(before);
  std::vector<std::pair<int32_t, int32_t>> back = c.counts;
  for (auto& [t, n] : back) n = -n;
  tabledb::ds_add_read_counts(back);
}

}  // namespace

SnCurvesKeptForRun::SnCurvesKeptForRun() { ++curveKeep().depth; }
SnCurvesKeptForRun::~SnCurvesKeptForRun() {
  CurveKeep& k = curveKeep();
  if (--k.depth <= 0) k.depth = 0, k.curves.clear(), k.fallbackLookup.forget();
}

namespace {

// The setting "DEFAULT SN CURVE" into FALLBACK (16 characters), looked up
// once from each current directory while the curves are kept.
void default_curve(std::string& fallback) {
  CurveKeep& k = curveKeep();
  if (k.depth > 0 && k.fallbackLookup.reuse()) {
    fallback = k.fallback;
    return;
  }
  const bool found = tabledb::DAGETC("DEFAULT SN CURVE", fallback);
  if (k.depth <= 0 || !found) return;
  k.fallback = fallback;
  k.fallbackLookup.keep([] {
    std::string again(16, ' ');
    tabledb::DAGETC("DEFAULT SN CURVE", again);
  });
}

}  // namespace

std::string elementSnCurveName(int32_t member, std::string_view fallback) {
  std::vector<std::string> assigned, positions;
  element_curve_lists(member, 1, assigned, positions);
  const std::string_view name = chosen_curve(assigned, positions, fallback, 0);
  return unassigned(name) ? std::string() : std::string(name);
}

void KDGSNC(int32_t member, int32_t points, std::span<std::string> names, std::span<float> curves,
            std::span<float> thickness, std::span<bool> library, int32_t& status) {
  status = 0;
  const std::size_t n = std::min<std::size_t>({static_cast<std::size_t>(std::max(points, 1)), names.size(),
                                               curves.size() / 10, thickness.size() / 3, library.size()});
  std::vector<std::string> assigned, positions;
  {
    KeepDirectory keep;
    enterDirectory(2);
    element_curve_lists(member, n, assigned, positions);
  }
  std::string fallback(16, ' ');
  default_curve(fallback);
  std::string type;
  for (std::size_t p = 0; p < n; ++p) {
    const std::string_view name = chosen_curve(assigned, positions, fallback, p);
    type.assign(72, ' ');
    float par[10] = {};
    float thi[3] = {};
    int32_t st = -1;
    if (!unassigned(name)) {
      KeepDirectory keep;  // the curves are kept with the wave data
      enterDirectory(1);
      curve_of(name, type, par, thi, st);
    }
    if (st != 0) {
      base::MSGPUT("Cannot find SN curve $$$$$$$$$$$$$$$");
      base::MSGFTX(name);
      base::MSGUSE(2);
      status = 1;
      return;
    }
    names[p].assign(curve_width(name));
    names[p].resize(16, ' ');
    std::copy(par, par + 10, curves.begin() + static_cast<std::ptrdiff_t>(10 * p));
    std::copy(thi, thi + 3, thickness.begin() + static_cast<std::ptrdiff_t>(3 * p));
    // A library curve with thickness correction has its reference thickness
    // in the library's length unit.
    library[p] = trimmed(type).starts_with("LIBRARY") && thi[0] > 0.0f;
  }
}

}  // namespace run

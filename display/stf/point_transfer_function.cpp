// KDDSTF: one stress transfer function at a check point, with the element
// check and the wave data it reads.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "fatigue/run/wavedata/wave_table_fields.h"
#include "fatigue/run/records/records.h"
#include "fatigue/selection/services/services.h"
#include "fatigue/stress/extrapolation/extrapolation.h"
#include "fatigue/stress/reading/reading.h"
#include "base/msg/message.h"
#include "display/stf/stf.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace display {

namespace {

// Computes one stress transfer function of a check point, one value per wave frequency. KDDSTF
// publishes the check-point kind, turns the component name into its number, checks the element,
// loads the wave data and matches the direction. It then gets stress vectors of 12 reals per
// frequency and reduces each to one value with stfValue. The element check and the wave data
// reading are shared with the dialog and report their own refusals, so their callers only pass a
// status on.
void heading() { base::MSGPUT("Display Stress Transfer Functions:"); }

// The check-point kind text of an origin and position; KEPT when the
// position is outside 0 to 4.
std::string kindText(int32_t origin, int32_t position, const std::string& kept) {
  // Origins 0 and 2 fix the kind and ignore the position. Any other origin picks by position, so
  // origin 1 with position 2 gives CORN-PNT.
  if (origin == 0) return "STRS-PNT";
  if (origin == 2) return "HOTSPOTS";
  static const char* kinds[5] = {"STRS-PNT", "SURF-PNT", "CORN-PNT", "MID-PLAN", "MEMBRANE"};
  return position >= 0 && position <= 4 ? kinds[position] : kept;
}

// The class of the element type that the position services take.
int32_t extrapolationClass(int32_t type) {
  if (type == 20) return 6;
  if (type == 21) return 1;
  if (type == 30 || type == 32) return 5;
  return 2;
}

// The external number of the element of point P (1 hotspot, 2 t/2, 3
// 3t/2) of hotspot record HOT; 0 when unknown.
int32_t hotElement(int32_t hot, int32_t p) {
  // The model directory is entered before the field numbers are resolved, because they hold only
  // for the directory they were resolved in.
  selection::ModelDirectory md;
  static respdata::TableIds t("HOT", {"HOT.ELH", "HOT.ELI", "HOT.ELJ"});
  if (!md.ok() || !t.resolve() || hot <= 0 || p < 1 || p > 3) return 0;
  // Points 1, 2 and 3 read fields 0, 1 and 2. A blank or non-numeric text turns into 0, which the
  // element check then refuses as not found.
  const std::string text = respdata::get_text(t.tab(), hot, t[static_cast<std::size_t>(p - 1)], 12);
  return std::atoi(text.c_str());
}

}  // namespace

StfServices& stfServices() {
  // Until start-up hands in the check the pointer is null, and stfElementCheck then answers 7210
  // for any element.
  static StfServices s;
  return s;
}

int32_t stfElementCheck(int32_t external, StfElement& e) {
  // The result is cleared first, so after a refusal nothing of a previously checked element is
  // left in it.
  e = StfElement{};
  e.external = external;
  int32_t internal = 0;
  if (external >= 1) {
    selection::ModelDirectory md;
    int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
    tabledb::DSNMID("MEM.NAM", tab, fld, jdyn, st);
    std::string name = std::to_string(external);
    // Element names are matched right-adjusted in 8 characters: 101 is looked up as five blanks
    // followed by 101.
    name = std::string(name.size() < 8 ? 8 - name.size() : 0, ' ') + name;
    const int32_t rec = md.ok() && st == 0 && tab > 0 ? respdata::find_named(tab, fld, name, 8) : 0;
    if (rec > 0) {
      int32_t con = 0, cj = 0;
      tabledb::DSNMID("MEM.CON", tab, con, cj, st);
      const std::vector<int32_t> c = st == 0 ? respdata::dyn_ints(tab, rec, con, 1) : std::vector<int32_t>{};
      // The first MEM.CON value without its sign is the internal number. An empty list leaves 0,
      // which counts as not found.
      internal = c.empty() ? 0 : std::abs(c.front());
    }
  }
  // Starts as not found, so a failed lookup reaches the message below without the check being
  // called.
  int32_t status = 7210;
  if (internal > 0 && stfServices().elementCheck != nullptr) {
    int32_t ext = 0;
    stfServices().elementCheck(internal, ext, e.internal, e.type, e.family, e.nodes, e.dimension, e.points, status);
    // A negative status goes back without a message from here; the positive ones are reported
    // below and become 1.
    if (status < 0) return status;
  }
  if (status == 0) return 0;
  heading();
  if (status == 7200 || status == 7210) {
    base::MSGPUT("Element");
    base::MSGAIN(1, external);
    base::MSGATX(1, status == 7200 ? "is not a Keldar element." : "is not found in current model.");
  } else {
    base::MSGPUT("Error reading element data in subroutine");
    base::MSGATX(1, "KDDIST.");
  }
  base::MSGUSE(2);
  return 1;
}

int32_t stfWaveData(StfWaveData& w) {
  w = StfWaveData{};
  run::KeepDirectory keep;
  respdata::TableIds& f = run::envio::fwd();
  // The directory has to be entered before the fields are resolved; if either fails there are no
  // rows and the call ends in the refusal below.
  const std::vector<int32_t> rows =
      run::enterDirectory(1) && f.resolve() ? run::envio::rows(f.tab()) : std::vector<int32_t>{};
  for (std::size_t d = 0; d < rows.size(); ++d) {
    const std::vector<int32_t> res = run::envio::ints(f.tab(), rows[d], f[run::envio::kRes], 360);
    // The first row fixes the number of frequencies for the whole table, and omega is cut or
    // filled with 0 to that length.
    if (d == 0) {
      w.frequencies = static_cast<int32_t>(res.size());
      w.omega = run::envio::reals(f.tab(), rows[d], f[run::envio::kOmg], 720);
      w.omega.resize(res.size(), 0.0f);
    }
    std::vector<int32_t> cases = res;
    // Each direction takes exactly the same number of places, which the flat index relies on. With
    // 3 frequencies, direction 2 and frequency 1 stand at index 3.
    cases.resize(static_cast<std::size_t>(w.frequencies), 0);
    w.resultCases.insert(w.resultCases.end(), cases.begin(), cases.end());
    w.angles.push_back(respdata::get_real(f.tab(), rows[d], f[run::envio::kAng]));
  }
  w.directions = static_cast<int32_t>(rows.size());
  if (w.directions > 0) return 0;
  heading();
  base::MSGPUT("No wave directions are defined: transfer the superelement first.");
  base::MSGUSE(2);
  return 1;
}

void KDDSTF(int32_t origin, int32_t frame, int32_t position, int32_t element, int32_t hot, int32_t point,
            std::string& component, float direction, std::span<float> row, int32_t& status) {
  // Remembers the last kind between calls; a position outside 0 to 4 falls back on it.
  static std::string kept = "STRS-PNT";
  status = 0;
  const std::string kind = kindText(origin, position, kept);
  kept = kind;
  // Changed before any check, so the setting stays changed when the call fails. KDDIST puts the
  // user's value back when its command ends.
  tabledb::DACHTC("FATIGUE CHECK POINTS", kind);
  const int32_t c = stfComponentNumber(component);
  // Number 25 means an unknown name: the text is left as given and the values come out as 0. A
  // known name is padded to the caller's length but not cut when it is longer.
  if (c <= 24) {
    const std::string name = stfComponents()[static_cast<std::size_t>(c - 1)].display;
    component = name + std::string(component.size() > name.size() ? component.size() - name.size() : 0, ' ');
  }
  StfElement e;
  const int32_t est = stfElementCheck(element, e);
  if (est != 0) {
    // A negative status of the check is kept for the caller, a reported refusal becomes 1.
    status = est < 0 ? est : 1;
    return;
  }
  StfWaveData w;
  if (stfWaveData(w) != 0) {
    status = 1;
    return;
  }
  const int32_t d = stfDirection(w.angles, direction);
  if (d == 0) {
    heading();
    base::MSGPUT("Error from STDSTF. Wave direction ");
    base::MSGATX(0, stfPretty(direction));
    base::MSGATX(1, "is not found.");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  // Values beyond the shorter of the two lengths are left untouched in the row; with none to fill
  // the call ends with status 0.
  const int32_t nf = std::min<int32_t>(w.frequencies, static_cast<int32_t>(row.size()));
  if (nf < 1) return;
  stress::RunEnvironmentView view;
  view.directions = w.directions, view.frequencies = w.frequencies;
  // The view wants a probability per direction; each gets 1, since only direction d is asked for
  // here.
  view.probability.assign(static_cast<std::size_t>(w.directions), 1.0f);
  view.result_case = w.resultCases;
  // The stresses of point P of element E (for a hotspot, its read-out point P).
  auto vectorsOf = [&](const StfElement& el, int32_t p, std::vector<float>& out) {
    stress::TransferPoint tp;
    tp.ielno = el.internal, tp.type = el.type, tp.face = extrapolationClass(el.type);
    // The hotspot record is passed on only for origin 2; for element points it is 0.
    tp.hot = origin == 2 ? hot : 0;
    tp.kind = kind;
    int32_t st = 0;
    // The result cases stand in directory 1.
    run::KeepDirectory keep;
    run::enterDirectory(1);
    stress::point_stress_vectors(tp, view, d, el.family, p, out, st);
    return st;
  };
  std::vector<float> vectors;
  int32_t st = 0;
  if (origin == 2 && point == 1) {
    // The hotspot from its t/2 and 3t/2 points, each in its own element.
    std::vector<float> half, threeHalf;
    // Each read-out point may lie in another element than the one passed in, so both are looked up
    // and checked on their own. The first failure ends the chain.
    StfElement e2, e3;
    if (stfElementCheck(hotElement(hot, 2), e2) != 0 || stfElementCheck(hotElement(hot, 3), e3) != 0 ||
        vectorsOf(e2, 2, half) != 0 || vectorsOf(e3, 3, threeHalf) != 0) {
      status = 1;
      return;
    }
    vectors.assign(half.size(), 0.0f);
    // Goes frequency by frequency in steps of 12 and stops at the first failure, which the status
    // test below turns into 1.
    for (std::size_t f = 0; f + 12 <= half.size() && st == 0; f += 12)
      stress::KDHOXC(hot, std::span<const float>(half).subspan(f, 12), std::span<const float>(threeHalf).subspan(f, 12),
                     std::span<float>(vectors).subspan(f, 12), st);
  } else {
    st = vectorsOf(e, point, vectors);
  }
  (void)frame;  // both frames read the same element-position stresses
  if (st != 0) {
    status = 1;
    return;
  }
  for (int32_t f = 0; f < nf; ++f) {
    StfVector v;
    // Frequency f starts at 12 * f, so the third one (f = 2) copies values 24 to 35. They are
    // interleaved real and imaginary parts, hence complex is 1.
    std::copy_n(vectors.begin() + 12 * f, 12, v.v.begin());
    v.complex = 1;
    row[static_cast<std::size_t>(f)] = stfValue(v, c);
  }
}

}  // namespace display

// One element's stresses for one result case as the six-component record
// at its stress points, and the small helpers of the stress reading.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "fatigue/stress/reading/reading.h"
#include "fatigue/stress/reading/reading_internal.h"
#include "base/element_types/element_types.h"
#include "base/msg/message.h"

namespace stress {
namespace {

// The stress-point data of the element being read, set up on the first
// frequency and direction of a check point and used for the others.
struct StressPointSetup {
  // KDGLB clears this before it reads a definition and sets it only after the last field is
  // filled, so a reading that fails is never reused for the next record.
  bool valid = false;
  int32_t element = 0, alternative = 0, type = 0, family = 0;
  StressPointDefinition def;
  // Row P - 1 belongs to stress point P. All rows are set whatever the record's point count, so a
  // later record of the element with more points finds them ready.
  float matrices[kMaxStressPoints][9] = {};
  bool identity[kMaxStressPoints] = {};
  // True only while no matrix is flagged as turning, which lets KDGLB skip both transformation
  // passes.
  bool all_identity = true;
};

// Each thread that converts records has its own.
StressPointSetup& stressPointSetup() {
  thread_local StressPointSetup s;
  return s;
}

// A record's six components at its points before and after its factors,
// in buffers of the thread kept from one record to the next.
struct RecordBuffers {
  // Work becomes the factored record, and copy becomes the source of the long-term record. KDGLB
  // overwrites both on each call that gets past its checks.
  std::vector<float> work, copy;
};
RecordBuffers& recordBuffers() {
  thread_local RecordBuffers b;
  return b;
}

// Returns void so that a caller can put it before "void(status = -1)" in one return statement; the
// message goes out first, then the status is set.
void refuse(std::string_view why, int32_t ielno, int32_t value) {
  base::MSGPUT("ERROR IN S/R KDGLB: THE STRESS RECORD OF THE ELEMENT IS REFUSED.");
  base::MSGPUT(why);
  base::MSGPUT("INTERNAL ELEMENT NO : $$$$$$ ");
  base::MSGFIN(ielno);
  base::MSGPUT("VALUE               : $$$$$$ ");
  base::MSGFIN(value);
  base::MSGUSE(2);
}

// Words of the six components of point P (from 1), W words each.
std::size_t block(int32_t p, int32_t w) { return static_cast<std::size_t>(5 + (p - 1) * 6 * w); }

// Transforms the six components of every point of SRC into DST; points
// whose matrix is (taken as) the identity are copied.
void transform_points(std::span<const float> src, std::span<float> dst, int32_t nsp, int32_t w,
                      const StressPointSetup& s, bool by_trace) {
  const float eps = std::numeric_limits<float>::epsilon();
  for (int32_t p = 1; p <= nsp; ++p) {
    const float* t = s.matrices[p - 1];
    // A rotation has trace 1 + 2 cos(angle), so a trace of 3 means no turn; angles below about
    // 0.00035 rad also pass. The two tests can disagree on a small turn, so BY_TRACE must stay as
    // each caller has it.
    const bool skip = by_trace ? std::abs(t[0] + t[4] + t[8] - 3.0f) < eps : s.identity[p - 1];
    // The real and the imaginary part are turned separately, which is valid because the
    // transformation is linear with a real matrix.
    for (int32_t k = 0; k < w; ++k) {
      float in[6], out[6];
      // The parts are interleaved, so they are gathered into six consecutive reals for KDTRST. For
      // a complex record, point 2 starts at 5 + 6 * 2 = 17, and the imaginary part of its fourth
      // component is at 17 + 3 * 2 + 1 = 24.
      for (int c = 0; c < 6; ++c) in[c] = src[block(p, w) + static_cast<std::size_t>(c * w + k)];
      if (skip) std::copy(in, in + 6, out);
      else KDTRST(in, t, out);
      for (int c = 0; c < 6; ++c) dst[block(p, w) + static_cast<std::size_t>(c * w + k)] = out[c];
    }
  }
}

}  // namespace

bool hotspot_transformation(bool hot_switch, int32_t type) {
  if (hot_switch || type == 20 || type == 30 || type == 31) return true;
  const std::string& ref = stressRunSettings().coord_ref_system;
  const std::size_t end = ref.find_last_not_of(' ');
  // Trailing blanks are dropped before the comparison, and a setting of blanks alone compares as
  // an empty string.
  return ref.substr(0, end == std::string::npos ? 0 : end + 1) == "HIGHEST-SUPERELEMENT";
}

// Earlier results are lost, since every array is refilled with zeros. With C = 0 the two long-term
// arrays are empty, and at() throws on any access to them.
void TransferResults::resize(int32_t d, int32_t f, int32_t p, int32_t c) {
  directions = d, frequencies = f, positions = p, components = c;
  amplitude.assign(static_cast<std::size_t>(d * f * p), 0.0f);
  half_point.assign(static_cast<std::size_t>(12 * f * d), 0.0f);
  hotspot_amplitude.assign(static_cast<std::size_t>(d * f), 0.0f);
  long_term.assign(static_cast<std::size_t>(d * p * f * c), 0.0f);
  hotspot_long_term.assign(static_cast<std::size_t>(d * f * c), 0.0f);
}
// All indices count from 1 and the direction runs fastest. With 2 directions and 3 frequencies,
// amp(2, 3, 1) is entry 1 + 2 * 2 = 5.
float& TransferResults::amp(int32_t d, int32_t f, int32_t p) {
  return amplitude.at(static_cast<std::size_t>((d - 1) + directions * ((f - 1) + frequencies * (p - 1))));
}
// Here the frequency runs fastest, unlike the other arrays. With 3 frequencies, half(2, 2) starts
// at word 12 * (1 + 3) = 48. The pointer holds until the next resize.
float* TransferResults::half(int32_t f, int32_t d) {
  return &half_point.at(static_cast<std::size_t>(12 * ((f - 1) + frequencies * (d - 1))));
}
float& TransferResults::hot(int32_t d, int32_t f) {
  return hotspot_amplitude.at(static_cast<std::size_t>((d - 1) + directions * (f - 1)));
}
// Position comes before frequency here, whereas amp takes frequency before position; swapped
// arguments compile without complaint.
float& TransferResults::lt(int32_t d, int32_t p, int32_t f, int32_t c) {
  return long_term.at(
      static_cast<std::size_t>((d - 1) + directions * ((p - 1) + positions * ((f - 1) + frequencies * (c - 1)))));
}
float& TransferResults::hot_lt(int32_t d, int32_t f, int32_t c) {
  return hotspot_long_term.at(static_cast<std::size_t>((d - 1) + directions * ((f - 1) + frequencies * (c - 1))));
}

// On failure only the status is written, so the caller's other values stay as they were.
void KDGRES(int32_t address, int32_t& cal, int32_t& cpx, int32_t& irs, std::string& name, int32_t& status) {
  status = -1;
  if (address == -1) return;
  const CheckPointTables& t = checkPointTables();
  ResultCase rc;
  if (!t.result_case || !t.result_case(address, rc)) return;
  cal = rc.cal, cpx = rc.cpx, irs = rc.irs;
  name = rc.name;
  // Pads short names with blanks and cuts longer ones, so the name has exactly eight characters.
  name.resize(8, ' ');
  status = 0;
}

// Each code keeps its place, because the place is also the column of the record. Codes 1 to 6
// followed by 9 become 1 to 6 and -1 with six kept, and KDGLB and KDZSTR then skip the seventh
// column.
void KDSCMP(std::span<const int32_t> codes, int32_t n, int32_t& kept, std::span<int32_t> filtered, int32_t& status) {
  status = 0;
  kept = 0;
  // A negative N counts as zero, and a count beyond either span is cut to the shorter one.
  const int32_t m = std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min(codes.size(), filtered.size())));
  for (int32_t i = 0; i < m; ++i) {
    const int32_t c = codes[static_cast<std::size_t>(i)];
    if (c < 7) {
      filtered[static_cast<std::size_t>(i)] = c;
      ++kept;
    } else {
      filtered[static_cast<std::size_t>(i)] = -1;
    }
  }
}

void KDZSTR(std::span<const float> source, int32_t count, int32_t m, std::span<const int32_t> codes, int32_t complex,
            int32_t nout, std::span<float> target, int32_t& status) {
  const int32_t w = complex != 0 ? 2 : 1;
  if (count < 1 || nout < 1 || target.size() < static_cast<std::size_t>(w * nout)) {
    status = -1;
    return;
  }
  // Components that no code names therefore read zero instead of keeping an earlier result.
  std::fill(target.begin(), target.begin() + w * nout, 0.0f);
  const int32_t n = std::min<int32_t>(m, static_cast<int32_t>(codes.size()));
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t k = codes[static_cast<std::size_t>(i - 1)];
    // A code above NOUT ends the scatter with status -3; values of earlier codes are already in
    // the target.
    if (k > nout) {
      status = -3;
      return;
    }
    // A filtered code or a value beyond the end of the source is passed over without an error
    // status.
    if (k < 1 || source.size() < static_cast<std::size_t>(w * i)) continue;
    // With complex values, code 3 in the first column moves source words 0 and 1 to target words 4
    // and 5. If a code occurs twice, the later column wins.
    for (int32_t j = 0; j < w; ++j)
      target[static_cast<std::size_t>(w * (k - 1) + j)] = source[static_cast<std::size_t>(w * (i - 1) + j)];
  }
  status = 0;
}

// Checks the counts, gets the element's stress-point data, spreads the components into code order,
// then applies shear distribution, factors and transformations in that order. The outputs are
// written only at the end, so an early return leaves them untouched.
void KDGLB(bool option, int32_t& type, int32_t first1, int32_t first2, int32_t nres, int32_t complex,
           std::span<const int32_t> codes, int32_t length6, std::string_view kind, int32_t hotpoint, int32_t hot,
           const float factors[3], std::span<const float> record, std::span<float> transformed,
           std::span<float> factored, std::span<float> second, std::span<float> matrices, int32_t& status,
           const StressRunSettings& rs) {
  status = 0;
  const int32_t w = complex != 0 ? 2 : 1;
  const int32_t nfield = record.empty() ? 0 : card_int(record[0]);
  // Read before the checks so that a refusal can name the element.
  const int32_t ielno = record.size() > 2 ? card_int(record[2]) : 0;
  // Counts from the file against what the record and the element hold.
  if (nfield < 6 || nfield > kStressRecordWords || nfield > static_cast<int32_t>(record.size()))
    return refuse("THE NUMBER OF WORDS OF THE STRESS RECORD IS OUT OF RANGE.", ielno, nfield), void(status = -1);
  if (nres < 1 || nres > kMaxStressCodes || nres > static_cast<int32_t>(codes.size()) ||
      (nfield - 5) % (nres * w) != 0)
    return refuse("THE NUMBER OF STRESS COMPONENTS DOES NOT FIT THE RECORD.", ielno, nres), void(status = -1);
  // At least one point results, since the word count is at least 6 and divides evenly. A real
  // record of 61 words with 7 codes gives 56 / 7 = 8 points.
  const int32_t nsp = (nfield - 5) / (nres * w);
  if (nsp > kMaxStressPoints) return refuse("THE ELEMENT HAS TOO MANY STRESS POINTS.", ielno, nsp), void(status = -1);
  // Eight points need 53 words for a real record and 101 for a complex one.
  const int32_t need = 5 + 6 * w * nsp;
  if (length6 != need || static_cast<int32_t>(std::min({transformed.size(), factored.size(), second.size()})) < need ||
      static_cast<int32_t>(matrices.size()) < 9 * nsp)
    return refuse("THE SIX-COMPONENT RECORD DOES NOT FIT.", ielno, length6), void(status = -1);

  const std::string_view k = kind.substr(0, 8);
  const bool hotspots = k == "HOTSPOTS";
  // Stays 0 when the hotspot cannot be looked up, which gives the mid-thickness shear factor of
  // 1.5 below.
  double zeta = 0.0;
  bool hot_transformation = false;  // the hotspot's own switch (HOT.TRN)
  if (hotspots) {
    HotspotRecord h;
    const CheckPointTables& t = checkPointTables();
    if (t.hotspot && t.hotspot(hot, h)) {
      zeta = h.xi[static_cast<std::size_t>(std::clamp(hotpoint, 1, 3) - 1)][2];
      hot_transformation = h.transformation != 0;
    }
  }
  StressPointSetup& s = stressPointSetup();
  const int32_t alternative = card_int(record[3]);
  const bool first = first1 == 1 && first2 == 1;
  // The first frequency and direction force a new reading even for the same element; other calls
  // read only when the element or alternative has changed.
  if (first || !s.valid || s.element != ielno || s.alternative != alternative) {
    s.valid = false;
    int32_t st = 0;
    read_stress_point_definition(alternative, ielno, s.def, st);
    // A definition with fewer points than the record counts as a failed reading.
    if (st == 0 && s.def.points < nsp) st = kBadStressPoints;
    if (st != 0) {
      base::MSGPUT("ERROR IN S/R KDGLB WHEN READING STRESS POINT DEF.");
      base::MSGPUT("INTERNAL ELEMENT NO : $$$$$$ ");
      base::MSGFIN(ielno);
      base::MSGPUT("ELEMENT TYPE        : $$$$$$ ");
      base::MSGFIN(type);
      base::MSGPUT("ERROR STATUS        : $$$$$$ ");
      base::MSGFIN(st);
      base::MSGUSE(2);
      // Positive codes are negated, so the caller sees a negative status here.
      status = st > 0 ? -st : st;
      return;
    }
    s.type = s.def.type;
    base::ELBCLS(s.type, s.family, st);
    // Family 0 keeps an element of unknown class out of the membrane and bending split, which
    // needs family 2.
    if (st != 0) s.family = 0;
    s.all_identity = true;
    for (int32_t p = 0; p < kMaxStressPoints; ++p) {
      // Elements 0, 4 and 8 are the diagonal. Starting from the identity leaves points that the
      // definition's order does not name unturned.
      for (int i = 0; i < 9; ++i) s.matrices[p][i] = i % 4 == 0 ? 1.0f : 0.0f;
      s.identity[p] = true;
    }
    if (s.def.transforms == 1) {
      float t[9];
      bool id = true;
      KDSPTM(1, s.def.transform_word, s.def.words, t, id);
      // A single transformation holds for the whole element, so it is copied to every point.
      for (int32_t p = 0; p < kMaxStressPoints; ++p) std::copy(t, t + 9, s.matrices[p]), s.identity[p] = id;
      s.all_identity = id;
    } else if (s.def.transforms >= 2) {
      for (int32_t p : s.def.order) {
        bool id = true;
        KDSPTM(p, s.def.transform_word, s.def.words, s.matrices[p - 1], id);
        s.identity[p - 1] = id;
        if (!id) s.all_identity = false;
      }
    }
    s.element = ielno, s.alternative = alternative;
    s.valid = true;
  }
  type = s.type;

  // Untransformed record: the components in code order at every point
  // (in the thread's own buffers, kept from one record to the next).
  RecordBuffers& buffers = recordBuffers();
  std::vector<float>& work = buffers.work;
  std::vector<float>& copy = buffers.copy;
  work.assign(static_cast<std::size_t>(need), 0.0f);
  // The length word is that of the new record, such as 53, not the 61 words read from the file.
  work[0] = static_cast<float>(need);
  for (int i = 1; i < 5; ++i) work[static_cast<std::size_t>(i)] = record[static_cast<std::size_t>(i)];
  // Word 5 of a stress record is its stress-type reference; the extrapolation
  // that reads this record takes the element type from word 5, so the type
  // of the stress-point definition goes there.
  work[4] = static_cast<float>(type);
  for (int32_t p = 1; p <= nsp; ++p)
    for (int32_t i = 1; i <= nres; ++i) {
      const int32_t code = codes[static_cast<std::size_t>(i - 1)];
      // The skipped column still counts in the record index. With 7 real columns, column 4 of
      // point 2 is record word 5 + 7 + 3 = 15, and with code 4 it goes to work word 5 + 6 + 3 =
      // 14.
      if (code < 1 || code > 6) continue;
      for (int32_t j = 0; j < w; ++j)
        work[block(p, w) + static_cast<std::size_t>((code - 1) * w + j)] =
            record[static_cast<std::size_t>(5 + ((p - 1) * nres + (i - 1)) * w + j)];
    }
  if (type == 26 || type == 28) {
    double f_shear = 1.0;
    bool zero_normal = false;
    if (k == "SURF-PNT" || k == "CORN-PNT") f_shear = 0.0;
    else if (k == "MEMBRANE") f_shear = 0.0, zero_normal = true;
    else if (k == "MID-PLAN") f_shear = 1.5;
    else if (hotspots) {
      // The sign does not matter because zeta is squared, so any value outside -1 to 1 gives no
      // shear, as on a surface.
      if (std::abs(zeta) > 1.0) zeta = 1.0;
      // A parabola over the thickness with mean value 1: 1.5 in the middle, 1.125 at zeta 0.5 and
      // 0 at the surfaces.
      f_shear = 1.5 * (1.0 - zeta * zeta);
    }
    for (int32_t p = 1; p <= nsp; ++p)
      for (int32_t j = 0; j < w; ++j) {
        float* b = &work[block(p, w)];
        if (zero_normal) b[2 * w + j] = 0.0f;
        b[4 * w + j] = static_cast<float>(b[4 * w + j] * f_shear);
        b[5 * w + j] = static_cast<float>(b[5 * w + j] * f_shear);
      }
  }
  // Taken after the shear distribution, so the long-term record has that as well.
  copy = work;  // untransformed, unfactored
  if (option) {
    const bool equal = factors[0] == factors[1] && factors[1] == factors[2];
    // With equal factors the split would give the same result as plain scaling. An odd point count
    // cannot be paired, and then the first factor also applies to the shear components.
    if (s.family != 2 || equal || nsp % 2 != 0) {
      for (int32_t i = 5; i < need; ++i) work[static_cast<std::size_t>(i)] *= factors[0];
    } else {
      const int32_t h = nsp / 2;
      for (int32_t p = 1; p <= h; ++p)
        for (int32_t j = 0; j < w; ++j) {
          float* a = &work[block(p, w)];
          float* b = &work[block(p + h, w)];
          for (int c = 0; c < 3; ++c) {
            const double va = a[c * w + j], vb = b[c * w + j];
            // The mean is the membrane part and half the difference the bending part. Values 4 and
            // 10 with factors 2 and 1 give 7 and 3, hence 14 - 3 = 11 and 14 + 3 = 17.
            const double m = (va + vb) / 2, hh = (vb - va) / 2;
            a[c * w + j] = static_cast<float>(factors[0] * m - factors[1] * hh);
            b[c * w + j] = static_cast<float>(factors[0] * m + factors[1] * hh);
          }
          for (int c = 3; c < 6; ++c) a[c * w + j] *= factors[2], b[c * w + j] *= factors[2];
        }
    }
  }
  if (rs.scf_on_long_term) copy = work;
  std::copy(work.begin(), work.end(), factored.begin());
  // The whole record is copied first because transform_points writes only the component words, not
  // the five leading ones.
  std::copy(work.begin(), work.end(), transformed.begin());
  if (hotspots && !s.all_identity && hotspot_transformation(hot_transformation, s.type))
    transform_points(work, transformed, nsp, w, s, false);
  std::copy(copy.begin(), copy.end(), second.begin());
  // The global setting turns the record for every check-point kind, the other one for hotspots
  // only. The hotspot's own switch plays no part here.
  if (!s.all_identity && (rs.long_term_global || (rs.long_term && hotspots)))
    transform_points(copy, second, nsp, w, s, true);
  for (int32_t p = 0; p < nsp; ++p)
    std::copy(s.matrices[p], s.matrices[p] + 9, matrices.begin() + 9 * p);
}

// Gives the header a name it can declare while the setup type itself stays local to this source.
struct StressPointSetupCopy {
  StressPointSetup setup;
};

// The setup is copied by value, so later KDGLB calls on this thread do not change what was
// captured.
std::shared_ptr<const StressPointSetupCopy> capture_stress_point_setup() {
  return std::make_shared<const StressPointSetupCopy>(StressPointSetupCopy{stressPointSetup()});
}

// Replaces the calling thread's setup. KDGLB then reads no definition for that element and
// alternative, provided its two first-call arguments are not both 1.
void install_stress_point_setup(const StressPointSetupCopy& copy) { stressPointSetup() = copy.setup; }

}  // namespace stress

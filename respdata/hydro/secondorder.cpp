// Second-order transfer functions from the results interface file: the
// direction pairs and points of the sum- and difference-frequency cards,
// and their storage in 2TC/2TD.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "iface/cards/cards.h"
#include "respdata/access/access.h"
#include "respdata/hydro/cards_internal.h"
#include "respdata/hydro/hydro.h"

namespace respdata {

namespace {

// Size in words of the buffer that walk offers for one record; a longer count is cut to it.
constexpr int32_t kWords = 10000;
constexpr float kRadToDegrees = 180.0f / 3.1415927f;

int32_t nint(float v) { return static_cast<int32_t>(iface::nint(v)); }

// line1 tests kind against exactly "excit."; any other text is worded as motion. The prefix plus a
// digit 1 to 6 forms the variable name, such as FRCDIF1.
struct SecondCard {
  std::string_view card, type, prefix, kind;  // kind: "excit. force" or "motion"
  bool sum;
};
constexpr SecondCard kCards[] = {
    {"W2EXFDIF", "EXCIT-FOR-DIF", "FRCDIF", "excit.", false},
    {"W2EXFSUM", "EXCIT-FOR-SUM", "FRCSUM", "excit.", true},
    {"W2MOTDIF", "MOTION-DIF", "MOTDIF", "motion", false},
    {"W2MOTSUM", "MOTION-SUM", "MOTSUM", "motion", true},
};

// Wording for component j, which must lie in 0 to 5: 0 to 2 are along x, y, z and 3 to 5 about
// them. Motion at difference frequency with j = 4 gives "2nd order ang. motion at diff.freq. about
// y-axis".
std::string line1(const SecondCard& c, int j) {
  static constexpr const char* axis[3] = {"x", "y", "z"};
  const bool excit = c.kind == "excit.";
  if (j < 3)
    return std::string("2nd order ") + (excit ? "excit. force" : "motion") + (c.sum ? " at sum freq." : " at diff. freq.") +
           " in " + axis[j] + "-direc.";
  return std::string("2nd order ") + (excit ? "excit. moment" : "ang. motion") +
         (c.sum ? " at sum freq." : " at diff.freq.") + " about " + axis[j - 3] + "-axis";
}

// Walks the records of CARD, handing each with its words to VISIT; false
// when the file cannot be read.
template <class F>
bool walk(std::string_view card, F&& visit) {
  int32_t st = 0;
  iface::GPOS73(card, 0, st);
  // Either of these two codes ends the walk normally, here before a record is visited and below
  // after the last one, so a card without records counts as success.
  if (st == 7309 || st == 7303) return true;
  if (st < 0) return false;
  std::vector<float> buf(kWords);
  for (int64_t guard = 0; guard < 100000000; ++guard) {
    std::string name(card);
    int32_t nw = 0, len = kWords;
    iface::GREC73(name, nw, buf, len, st);
    if (st == 7303 || st == 7309) return true;
    if (st != 0 && st != 7304) return false;
    // The visitor gets only the words of this record, as the buffer may still hold the tail of a
    // longer one. The clamp turns a negative count into an empty record.
    const std::vector<float> w(buf.begin(), buf.begin() + std::clamp(nw, 0, kWords));
    // A visitor that returns false also makes walk return false. Callers therefore set their own
    // status before stopping, and take false with status still 0 as a failure.
    if (!visit(w)) return false;
  }
  return true;
}

// The second-order reference REF: direction pair and frequency pair.
struct Pair {
  bool dirs = false, freqs = false;
  float d1 = 0, d2 = 0, f1 = 0, f2 = 0;
};
// Fills P from the WDRESREF card of reference REF. A false return means the card could not be read
// or is not of order 2, and it stops the caller's walk; CARD serves only the message.
bool second_reference(std::string_view card, int32_t ref, Pair& p) {
  const hydro::CardWords r = hydro::read_card("WDRESREF", {ref});
  float order = 0, groups = 0;
  if (r.status != 0 || !r.word(3, order) || !r.word(4, groups)) return false;
  if (nint(order) != 2) {
    base::MSGPUT("KVN file error: First order WDRESREF card");
    base::MSGATX(1, "referenced from second order response");
    base::MSGATX(1, "variable card:");
    base::MSGATX(1, card);
    base::MSGUSE(2);
    return false;
  }
  // Group g takes the five words from index 4 + 5g, so it is whole only when the card has 9 + 5g
  // words. With 14 words, groups 0 and 1 fit and a third is not read, whatever the group count
  // says.
  for (int32_t g = 0; g < nint(groups) && 9 + 5 * g <= r.count(); ++g) {
    const float* v = r.words.data() + 4 + 5 * g;
    // Kind 1 holds directions and kind 2 frequencies, with the two values at offsets 2 and 4. The
    // first group of each kind wins.
    if (nint(v[0]) == 1 && !p.dirs) {
      p.dirs = true;
      p.d1 = v[2] * kRadToDegrees;
      p.d2 = v[4] * kRadToDegrees;
    } else if (nint(v[0]) == 2 && !p.freqs) {
      p.freqs = true;
      p.f1 = v[2];
      p.f2 = v[4];
    }
  }
  return true;
}

}  // namespace

// Collects the distinct direction pairs of CARD for case ICASE, in the order met. Status is 0 when
// all were read, 1 when there are more than fit (the first np are valid), and -1 when a record or
// its reference fails.
void RSR2DP(std::string_view card, int32_t icase, int32_t maxp, int32_t& np, std::span<float> dir1,
            std::span<float> dir2, int32_t& icplx, int32_t& status) {
  status = 0;
  np = 0;
  icplx = -1;
  maxp = std::min<int32_t>(maxp, static_cast<int32_t>(std::min(dir1.size(), dir2.size())));
  const float tol = real_setting("TOLER DIR DEG");
  const bool read = walk(card, [&](const std::vector<float>& w) {
    if (w.size() < 4 || nint(w[1]) != icase) return true;
    // Taken from the first record of the case, even if that record has no direction pair; it stays
    // -1 when the case has no records.
    if (icplx < 0) icplx = nint(w[3]);
    Pair p;
    if (!second_reference(card, nint(w[2]), p)) return false;
    if (!p.dirs) return true;
    // Pairs are ordered: (0, 30) and (30, 0) are two entries. Testing for repeats before the room
    // check lets a full list still accept records of known pairs.
    for (int32_t i = 0; i < np; ++i)
      if (std::fabs(dir1[static_cast<std::size_t>(i)] - p.d1) <= tol && std::fabs(dir2[static_cast<std::size_t>(i)] - p.d2) <= tol)
        return true;
    if (np >= maxp) {
      status = 1;
      return false;
    }
    dir1[static_cast<std::size_t>(np)] = p.d1;
    dir2[static_cast<std::size_t>(np)] = p.d2;
    ++np;
    return true;
  });
  // Running out of room also ends the walk with false, so status 1 must not be overwritten here.
  if (!read && status == 0) status = -1;
}

// Reads the values of one direction pair into arrays laid out component by component, LDIM places
// each. The caller must set fmin and fmax beforehand, since they are only widened. Status is as in
// RSR2DP, with 1 when more than LDIM records match.
void RSR2DD(std::string_view card, int32_t icase, float d1, float d2, int32_t ncomp, int32_t ldim, int32_t& n,
            std::span<float> f1, std::span<float> f2, std::span<float> re, std::span<float> im, float& fmin,
            float& fmax, int32_t& status) {
  status = 0;
  n = 0;
  const std::size_t cap = std::min({f1.size(), f2.size(), re.size(), im.size()});
  // Guards the indexing below: the highest index used is ldim * ncomp - 1, and all four arrays
  // must reach it.
  if (ldim < 0 || ncomp < 0 || static_cast<std::size_t>(ldim) * static_cast<std::size_t>(ncomp) > cap) {
    status = -1;
    return;
  }
  const float tol = real_setting("TOLER DIR DEG");
  const bool read = walk(card, [&](const std::vector<float>& w) {
    if (w.size() < 4 || nint(w[1]) != icase) return true;
    Pair p;
    if (!second_reference(card, nint(w[2]), p)) return false;
    // Done before the direction test, so the range covers records of other direction pairs too.
    if (p.freqs) {
      fmin = std::min({fmin, p.f1, p.f2});
      fmax = std::max({fmax, p.f1, p.f2});
    }
    if (!p.dirs || std::fabs(p.d1 - d1) > tol || std::fabs(p.d2 - d2) > tol) return true;
    if (n >= ldim) {
      status = 1;
      return false;
    }
    const bool complex = nint(w[3]) == 1;
    // Record n of component c goes to c * ldim + n; with ldim 100, the third record's second
    // component lands at 102. Its words are 4 + 2c and 5 + 2c. The frequencies are repeated per
    // component so that each block can be used alone.
    for (int32_t c = 0; c < ncomp; ++c) {
      const std::size_t at = static_cast<std::size_t>(c) * static_cast<std::size_t>(ldim) + static_cast<std::size_t>(n);
      const std::size_t word = 4 + 2 * static_cast<std::size_t>(c);
      f1[at] = p.f1;
      f2[at] = p.f2;
      re[at] = word < w.size() ? w[word] : 0.0f;
      // Words past the record's end read as zero, as does the imaginary part when the flag is not
      // 1.
      im[at] = complex && word + 1 < w.size() ? w[word + 1] : 0.0f;
    }
    ++n;
    return true;
  });
  if (!read && status == 0) status = -1;
}

// Stores one transfer function in 2TD and links it from the 2TC entry NAME, which must already
// exist. A function already held for the same directions and Froude number is replaced.
void RSP2TD(std::string_view name, float d1, float d2, float froude, int32_t n, std::span<const float> f1,
            std::span<const float> f2, std::span<const float> re, std::span<const float> im, int32_t& status) {
  status = 0;
  static TableIds c2("2TC", {"2TC.NAM", "2TC.DI1", "2TC.DI2", "2TC.FWS", "2TC.TFD"});
  static TableIds t2("2TD", {"2TD.FR1", "2TD.FR2", "2TD.REA", "2TD.IMA"});
  const int32_t rec = c2.resolve() && t2.resolve() ? find_named(c2.tab(), c2[0], name, 8) : 0;
  if (rec == 0) {
    base::MSGPUT("Second order transfer function named");
    base::MSGATX(1, name);
    base::MSGATX(1, "does not exist.");
    base::MSGATX(1, "No transfer function data stored");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  const float tdir = real_setting("TOLER DIR DEG"), tfs = real_setting("TOLER FROUDE"),
              tfr = real_setting("TOLERANCE FR");
  std::vector<int32_t> rows = dyn_ints(c2.tab(), rec, c2[4], kMaxEntries);
  std::vector<float> a = dyn_reals(c2.tab(), rec, c2[1], kMaxEntries), b = dyn_reals(c2.tab(), rec, c2[2], kMaxEntries),
                     fs = dyn_reals(c2.tab(), rec, c2[3], kMaxEntries);
  int32_t row = 0;
  // The four lists run in parallel: entry i gives the directions (stored in radians), the Froude
  // number and the 2TD row of one function.
  for (std::size_t i = 0; i < rows.size() && i < a.size() && i < b.size() && i < fs.size(); ++i)
    if (std::fabs(a[i] * kRadToDeg - d1) <= tdir && std::fabs(b[i] * kRadToDeg - d2) <= tdir &&
        std::fabs(fs[i] - froude) <= tfs) {
      row = rows[i];
      break;
    }
  if (row == 0) {
    // The row is created first, so a failure leaves the lists untouched. The four appends belong
    // together, as the lists must stay equally long for the search above.
    if ((row = create_row(t2.tab(), status)) == 0) return;
    dyn_append(c2.tab(), rec, c2[1], d1 * kDegToRad);
    dyn_append(c2.tab(), rec, c2[2], d2 * kDegToRad);
    dyn_append(c2.tab(), rec, c2[3], froude);
    dyn_append(c2.tab(), rec, c2[4], row);
  }
  // A negative n becomes 0 and one beyond the shortest array is cut. The copies are needed because
  // the sorting works in place.
  const std::size_t m = static_cast<std::size_t>(std::clamp<int32_t>(n, 0, static_cast<int32_t>(std::min({f1.size(), f2.size(), re.size(), im.size()}))));
  std::vector<float> x(f1.begin(), f1.begin() + m), y(f2.begin(), f2.begin() + m), r(re.begin(), re.begin() + m),
      q(im.begin(), im.begin() + m);
  const auto swap = [&](std::size_t i, std::size_t j) {
    std::swap(x[i], x[j]);
    std::swap(y[i], y[j]);
    std::swap(r[i], r[j]);
    std::swap(q[i], q[j]);
  };
  // Ascending by the second frequency, then by the first within groups of
  // nearly equal second frequencies.
  for (std::size_t i = 0; i + 1 < m; ++i)
    for (std::size_t j = i + 1; j < m; ++j)
      if (y[i] > y[j]) swap(i, j);
  for (std::size_t s = 0; s < m;) {
    // The group is measured from its first member, not from neighbour to neighbour: with a
    // tolerance of 0.01, 0.500 and 0.508 are together while 0.516 starts the next group.
    std::size_t e = s + 1;
    while (e < m && std::fabs(y[e] - y[s]) <= tfr) ++e;
    for (std::size_t i = s; i + 1 < e; ++i)
      for (std::size_t j = i + 1; j < e; ++j)
        if (x[i] > x[j]) {
          // The second frequencies stay where they are, which keeps them ascending: (0.8, 0.500),
          // (0.6, 0.508) becomes (0.6, 0.500), (0.8, 0.508).
          std::swap(x[i], x[j]);
          std::swap(r[i], r[j]);
          std::swap(q[i], q[j]);
        }
    s = e;
  }
  dyn_store(t2.tab(), row, t2[0], x);
  dyn_store(t2.tab(), row, t2[1], y);
  dyn_store(t2.tab(), row, t2[2], r);
  dyn_store(t2.tab(), row, t2[3], q);
}

// Transfers each kind of card in turn: find the direction pairs, create the six variables, then
// read and store each pair. fmin and fmax are widened across all kinds.
void RSR2ND(float froude, int32_t icase, float depth, float& fmin, float& fmax, int32_t& status) {
  status = 0;
  for (const SecondCard& c : kCards) {
    // A file without cards of a kind gets no empty variables of it.
    if (hydro::card_count(c.card) == 0) continue;
    std::vector<float> d1(kMaxDirections), d2(kMaxDirections);
    int32_t np = 0, icplx = -1, st = 0;
    RSR2DP(c.card, icase, kMaxDirections, np, d1, d2, icplx, st);
    const std::string first = std::string(c.prefix);
    // Status 1 is only a warning here; the pairs that fitted are still transferred.
    if (st == 1) {
      base::MSGPUT("Internal buffer to small to contain all");
      base::MSGATX(1, "direction combinations for second order");
      base::MSGATX(1, "response variable");
      base::MSGATX(1, first);
      base::MSGATX(0, ". Some directions have been skipped.");
      base::MSGUSE(1);
    } else if (st != 0) {
      status = -1;
      return;
    }
    // The variables must exist before any data is stored, because RSP2TD looks them up by name and
    // refuses an unknown one.
    for (int j = 0; j < 6; ++j) {
      std::string type = fit(c.type, 16);
      std::vector<std::string> text = {fit(line1(c, j), 72), fit("Angular Frequency (rad/s)", 72), fit("Amplitude", 72)};
      int32_t cpx = icplx, cst = 0;
      float dep = depth;
      RSG2TC(Access::kPut, first + std::to_string(j + 1), type, text, cpx, dep, cst);
      if (cst != 0) {
        status = -1;
        return;
      }
    }
    // Each pair walks all records of the card again, so only one pair's data is held at a time.
    for (int32_t k = 0; k < np; ++k) {
      const std::size_t cap = static_cast<std::size_t>(kMaxSecondOrder) * 6;
      std::vector<float> f1(cap), f2(cap), re(cap), im(cap);
      int32_t n = 0;
      RSR2DD(c.card, icase, d1[static_cast<std::size_t>(k)], d2[static_cast<std::size_t>(k)], 6, kMaxSecondOrder, n,
             f1, f2, re, im, fmin, fmax, st);
      if (st == 1) {
        base::MSGPUT("Internal buffer to small to contain all");
        base::MSGATX(1, "data for second order response variable");
        base::MSGATX(1, first);
        base::MSGATX(1, "for wave directions $$$$G$$$ $$$$G$$$");
        base::MSGFRE(d1[static_cast<std::size_t>(k)]);
        base::MSGFRE(d2[static_cast<std::size_t>(k)]);
        base::MSGATX(0, ". Some data has been skipped.");
        base::MSGUSE(1);
      } else if (st != 0) {
        status = -1;
        return;
      }
      for (int j = 0; j < 6; ++j) {
        // Start of component j's block, matching the LDIM given to RSR2DD; only its first n places
        // are filled.
        const std::size_t o = static_cast<std::size_t>(j) * kMaxSecondOrder, m = static_cast<std::size_t>(n);
        int32_t pst = 0;
        RSP2TD(first + std::to_string(j + 1), d1[static_cast<std::size_t>(k)], d2[static_cast<std::size_t>(k)], froude, n,
               std::span<const float>(f1).subspan(o, m), std::span<const float>(f2).subspan(o, m),
               std::span<const float>(re).subspan(o, m), std::span<const float>(im).subspan(o, m), pst);
        // A failed store is remembered, but the remaining components and pairs are still tried.
        if (pst != 0) status = -1;
      }
    }
  }
}

}  // namespace respdata

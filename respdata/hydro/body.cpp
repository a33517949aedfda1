// Transfer of one body's characteristics and its first-order and mean-drift
// transfer functions from the current results interface file.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "iface/cards/cards.h"
#include "numerics/grids/grids.h"
#include "respdata/access/access.h"
#include "respdata/derived/derived.h"
#include "respdata/hydro/cards_internal.h"
#include "respdata/hydro/hydro.h"
#include "tabledb/settings/settings.h"

namespace respdata {

using hydro::CardWords;
using hydro::read_card;

namespace {

constexpr std::string_view kFrequencyLabel = "Angular Frequency (rad/s)";
// The order follows the parameter vector of RSRBOD: entry 0 is the body number and entry i, from 1
// on, is word i + 2 of the WBODY card. "CLENG" is thus word 3 and "T44" word 32.
constexpr const char* kParameterNames[31] = {
    "BODY NUM", "CLENG", "BMASS", "WSAREA", "WPAREA", "VOL", "XCG", "YCG", "ZCG", "XCB", "YCB",
    "ZCB",      "XRB",   "YRB",   "ZRB",    "T11",    "T21", "T31", "T41", "T12", "T22", "T32",
    "T42",      "T13",   "T23",   "T33",    "T43",    "T14", "T24", "T34", "T44"};

int32_t nint(float v) { return static_cast<int32_t>(iface::nint(v)); }

std::string left(int32_t v) { return std::to_string(v); }

// How the cards of one kind are laid out and named.
enum class Item { kNone, kSection, kPoint, kResponse, kPanel };
// Word positions count from 1. item decides which keys address a card; value_word is the first
// value, with real and imaginary parts alternating from there when the flag word is set. card also
// selects the naming branch in variable(), so a new row here needs a branch there.
struct Kind {
  std::string_view card, type;
  Item item;
  int32_t ncomp, flag_word, value_word;  // flag word 0: real values only
};
constexpr Kind kKinds[] = {
    {"W1SFORCE", "SECTIONAL-FORCE", Item::kSection, 6, 5, 6},
    {"W1EXFORC", "EXCITATION-FORCE", Item::kNone, 6, 4, 5},
    {"W1MOTION", "RIGID-MOTION", Item::kNone, 6, 4, 5},
    {"W2HDRIFT", "DRIFT-FORCE", Item::kNone, 3, 0, 4},
    {"W2MDRIFT", "MEAN-DRIFT-FORCE", Item::kNone, 6, 0, 4},
    {"WFLUIDKN", "SEA-SURFACE-ELEV", Item::kPoint, 4, 4, 5},
    {"WGRESPON", "GENERAL-RESPONSE", Item::kResponse, 1, 5, 10},
    {"W1PANPRE", "PANEL-PRESSURE", Item::kPanel, 1, 6, 7},
};

const char* const kAxis[6] = {"x-direction", "y-direction", "z-direction", "x-axis", "y-axis", "z-axis"};

struct Variable {
  std::string name, type;
  std::vector<std::string> text;
};

// Three lines of 72 characters: the title, the label of the frequency axis and the label of the
// values.
std::vector<std::string> lines(std::string l1, std::string_view l3) {
  return {fit(l1, 72), fit(kFrequencyLabel, 72), fit(l3, 72)};
}

// Components 0 to 2 are translations or forces along an axis, 3 to 5 rotations or moments about
// one: 1 gives " in y-direction", 4 gives " about y-axis".
std::string about(int c) { return (c < 3 ? " in " : " about ") + std::string(kAxis[c]); }

// The response variable of component C (0-based) of item NUMBER of a kind.
Variable variable(const Kind& k, int32_t c, int32_t number, const CardWords& first) {
  Variable v;
  v.type = std::string(k.type);
  const std::string force = c < 3 ? "Force" : "Moment";
  if (k.card == "W1SFORCE") {
    // The component is counted from 1 in the name: section 3 with c = 4 gives "SECL35", a moment.
    v.name = "SECL" + left(number) + std::to_string(c + 1);
    v.text = lines(std::string(c < 3 ? "Sectional force in section " : "Sectional moment in section ") + left(number), force);
  } else if (k.card == "W1EXFORC") {
    v.name = "FORCE" + std::to_string(c + 1);
    v.text = lines(std::string("First order excitation ") + (c < 3 ? "force" : "moment") + about(c), force);
  } else if (k.card == "W1MOTION") {
    static constexpr const char* names[6] = {"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};
    v.name = names[c];
    v.text = lines("Rigid body motion" + about(c), c < 3 ? "Displacement" : "Angle (rad)");
  } else if (k.card == "W2HDRIFT") {
    // The card's three components are x, y and the moment about z, so the third is moved to index
    // 5. The names become HDRFT1, HDRFT2 and HDRFT6.
    const int comp = c == 2 ? 5 : c;
    v.name = "HDRFT" + std::to_string(comp + 1);
    v.text = lines(std::string("Second order horisontal mean drift ") + (comp < 3 ? "force" : "moment") + about(comp),
                   comp < 3 ? "Force" : "Moment");
  } else if (k.card == "W2MDRIFT") {
    v.name = "DRIFT" + std::to_string(c + 1);
    v.text = lines(std::string("Second order mean drift ") + (c < 3 ? "force" : "moment") + about(c), force);
  } else if (k.card == "WFLUIDKN") {
    // The same name that store_points gives the point, so the text refers to a stored specific
    // point.
    const std::string point = fit("FKPT" + left(number), 8);
    // Component 0 is the pressure, 1 to 3 are the velocities: point 2 gives PRES2, PVEL21, PVEL22
    // and PVEL23.
    if (c == 0) {
      v.name = "PRES" + left(number);
      v.text = lines(fit("Pressure calculated in point", 31) + point, "Pressure");
    } else {
      v.name = "PVEL" + left(number) + std::to_string(c);
      v.text = lines(fit("Particle velocity in point", 31) + point, "Velocity");
    }
  } else if (k.card == "WGRESPON") {
    v.name = "GRES" + left(number);
    float w[4] = {0, 0, 0, 0};
    // Words 6 to 9 identify the response and RSGRVN turns them into its title; the values start
    // after them, at word 10.
    for (int i = 0; i < 4; ++i) first.word(6 + i, w[i]);
    std::string t;
    RSGRVN(nint(w[0]), nint(w[1]), nint(w[2]), nint(w[3]), t);
    v.text = {t, fit(kFrequencyLabel, 72), fit("", 72)};
  } else {
    // Words 7 and 8 are left for the value and its imaginary part, so panel and part stand at 9
    // and 10 for real cards too.
    float panel = 0, part = 0;
    first.word(9, panel);
    first.word(10, part);
    const int32_t p = nint(panel), s = nint(part);
    // The "S" is dropped for panels above 999 to save a character, as names are looked up with a
    // width of 8: part 2 gives "PS2P12" for panel 12 and "P2P1200" for panel 1200.
    v.name = p > 999 ? "P" + left(s) + "P" + left(p) : "PS" + left(s) + "P" + left(p);
    v.text = lines("Pressure on panel " + left(p) + " on symmetry part " + left(s), "Pressure");
  }
  return v;
}

bool exists(std::string_view name) {
  static TableIds trc("TRC", {"TRC.NAM"});
  return trc.resolve() && find_named(trc.tab(), trc[0], name, 8) != 0;
}

// False when the control row cannot be written.
bool put_control(const Variable& v, int32_t cpx, float depth) {
  // Called again for each heading and case, so only the first call for a name writes the row. An
  // existing row keeps its type, texts, complex flag and depth.
  if (exists(v.name)) return true;
  std::string type = fit(v.type, 16);
  std::vector<std::string> text = v.text;
  int32_t st = 0;
  RSGTRC(Access::kPut, v.name, type, text, cpx, depth, st);
  return st == 0;
}

// False when the row cannot be stored.
bool store_sorted(std::string_view name, float theta, float froude, std::vector<float> f, std::vector<float> re,
                  std::vector<float> im) {
  // The vectors are taken by value because the sort works in place; the caller's own lists keep
  // their order and can be used again. A component whose values were all left out arrives here
  // with n = 0 and skips the sort.
  const int32_t n = static_cast<int32_t>(f.size());
  std::vector<int32_t> perm(f.size());
  std::vector<float> re2 = re;
  if (n > 0) numerics::EFSRT3(1, n, f.data(), re2.data(), im.data(), perm.data());
  int32_t st = 0;
  RSPTRD(name, theta, froude, n, f, re2, im, st);
  return st == 0;
}

void set_element(std::string_view key, int32_t d, float value) {
  const float v[1] = {value};
  int32_t st = 0;
  tabledb::DACHRA(key, 1, v, d, st);
}

// The keys of the card of item R (1-based) at result reference REF.
std::vector<int32_t> keys(const Kind& k, int32_t rcase, int32_t r, int32_t ref) {
  // The key order differs by kind and must match the file's cards. With case 1, item 3 and
  // reference 7: a section gives {1, 3, 7}, a point {7, 3} without the case, a panel {1, 7, 3},
  // and a kind without items {1, 7}.
  switch (k.item) {
    case Item::kSection:
    case Item::kResponse:
      return {rcase, r, ref};
    case Item::kPoint:
      return {ref, r};
    case Item::kPanel:
      return {rcase, ref, r};
    default:
      return {rcase, ref};
  }
}

CardWords card(std::string_view name, const std::vector<int32_t>& k) {
  // keys() returns two or three keys, and the default branch reads the third, so a shorter list
  // must not get here.
  switch (k.size()) {
    case 2:
      return read_card(name, {k[0], k[1]});
    default:
      return read_card(name, {k[0], k[1], k[2]});
  }
}

// Declared ahead because transfer_item places panel points with it.
void specific_point(const std::string& name, std::string_view text, std::span<const float> xyz);

// Collected over all kinds, cases and headings of one body; RSRBOD reads it when the transfer is
// done. low and high start at opposite extremes so that the first frequency replaces both.
struct BodyRun {
  int32_t status = 0;
  float low = 1e8f, high = 0.0f;
  float gravity = 9.81f, density = 1025.0f, depth = 0.0f;
  int32_t bodynumber = 1;
  std::set<std::string> placed;  // panels given their specific point
  int32_t frequencies = 0;        // the most at a heading, when more than a row holds
};

// More frequencies at a heading than a transfer function holds: those
// spread over the heading's whole range are kept, each with its reference.
void keep_spread(BodyRun& run, std::vector<int32_t>& refs, std::vector<float>& freqs) {
  // Lists within the limit are left untouched, and run.frequencies then stays 0 unless another
  // heading exceeded it.
  if (static_cast<int32_t>(freqs.size()) <= kMaxFrequencies) return;
  run.frequencies = std::max(run.frequencies, static_cast<int32_t>(freqs.size()));
  std::vector<float> sorted = freqs;
  std::sort(sorted.begin(), sorted.end());
  const std::vector<float> out = hydro::thin_out(sorted, static_cast<std::size_t>(kMaxFrequencies));
  // thin_out returns the frequencies to drop, not those to keep. A multiset lets each dropped
  // value remove one occurrence only: from 0.5, 0.5, 0.8 with a single 0.5 to drop, the first goes
  // and the second stays. References and frequencies are copied in pairs, so they stay aligned and
  // in their old order.
  std::multiset<float> gone(out.begin(), out.end());
  std::vector<int32_t> r;
  std::vector<float> f;
  for (std::size_t i = 0; i < freqs.size(); ++i) {
    const auto at = gone.find(freqs[i]);
    if (at != gone.end()) {
      gone.erase(at);
      continue;
    }
    r.push_back(refs[i]);
    f.push_back(freqs[i]);
  }
  refs = std::move(r);
  freqs = std::move(f);
}

// The values of one item of one kind at one heading: per component the
// frequencies and the real and imaginary parts.
void transfer_item(BodyRun& run, const Kind& k, std::string_view card_name, int32_t rcase, int32_t item,
                   int32_t number, float theta, float froude, std::span<const int32_t> refs,
                   std::span<const float> freqs) {
  // One list per component, each with its own frequencies, since a value left out of one component
  // may be present in another.
  std::vector<std::vector<float>> f(static_cast<std::size_t>(k.ncomp)), re(f.size()), im(f.size());
  CardWords first;
  int32_t cpx = 0;
  bool any = false;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    const CardWords c = card(card_name, keys(k, rcase, item, refs[i]));
    // A negative status is a card that could not be read: it is reported and makes the run fail,
    // but the other references are still read. A positive one skips the reference silently.
    if (c.status < 0) {
      hydro::unreadable(card_name, refs[i]);
      run.status = -1;
      continue;
    }
    if (c.status != 0) continue;
    float flag = 0.0f;
    // The flag is read per card, so the stride follows each card's own layout even when the
    // control row was settled by the first one.
    const bool complex = k.flag_word > 0 && c.word(k.flag_word, flag) && nint(flag) != 0;
    const int32_t stride = complex ? 2 : 1;
    // The last value must be on the card. A complex W1EXFORC card needs 5 + 2 * 6 - 1 = 16 words,
    // a real one 10.
    if (c.count() < k.value_word + stride * k.ncomp - 1) {
      hydro::unreadable(card_name, refs[i]);
      run.status = -1;
      continue;
    }
    // The first usable card settles the complex flag of the control row and supplies the words
    // from which variable() builds names and texts.
    if (!any) {
      first = c;
      cpx = complex ? 1 : 0;
      any = true;
    }
    for (int32_t comp = 0; comp < k.ncomp; ++comp) {
      float r = 0, m = 0;
      // For a complex W1EXFORC card, component 2 has its real part in word 5 + 2 * 2 = 9 and its
      // imaginary part in word 10. A real card keeps m = 0.
      c.word(k.value_word + stride * comp, r);
      if (complex) c.word(k.value_word + stride * comp + 1, m);
      // A value that is no number is one the file did not give: it is
      // left out of the component, not read as a value.
      if (!std::isfinite(r) || !std::isfinite(m)) continue;
      f[static_cast<std::size_t>(comp)].push_back(freqs[i]);
      re[static_cast<std::size_t>(comp)].push_back(r);
      im[static_cast<std::size_t>(comp)].push_back(m);
    }
    run.low = std::min(run.low, freqs[i]);
    run.high = std::max(run.high, freqs[i]);
  }
  // Without a usable card no control row is made, so no variable appears without data.
  if (!any) return;
  for (int32_t comp = 0; comp < k.ncomp; ++comp) {
    const Variable v = variable(k, comp, number, first);
    const std::size_t c = static_cast<std::size_t>(comp);
    // The row is stored only if its control row is there; a failure is recorded and the remaining
    // components are still tried.
    if (!put_control(v, cpx, run.depth) || !store_sorted(v.name, theta, froude, f[c], re[c], im[c])) run.status = -1;
  }
  if (k.item == Item::kPanel) {
    // A panel card that carries the panel's centroid after its symmetry
    // part (words 11 to 13) gives the panel a specific point of its name.
    float xyz[3] = {0, 0, 0};
    const std::string name = variable(k, 0, number, first).name;
    // The insertion comes last in the condition, so a panel counts as placed only once a card has
    // given all three coordinates; a card without them leaves a later heading free to try.
    if (first.word(11, xyz[0]) && first.word(12, xyz[1]) && first.word(13, xyz[2]) && run.placed.insert(name).second)
      specific_point(name, "Panel centroid", xyz);
  }
  if (k.item == Item::kPoint) {
    // Points at or above the still-water level get the surface elevation.
    const CardWords p = read_card("WFKPOINT", {number});
    // The start value below zero leaves the elevation out when the point's card or its height is
    // missing.
    float z = -1.0f;
    if (p.status == 0 && p.word(5, z) && z >= 0.0f) {
      // Elevation is pressure divided by gravity times density: 9.81 * 1025 = 10055.25, so a
      // pressure of 20110.5 gives 2.0. A zero product gives zero elevations instead of a division
      // by zero.
      const float rg = run.gravity * run.density;
      Variable e{"ELEV" + left(number), "SEA-SURFACE-ELEV",
                 lines("Sea surface elevation in point " + fit("FKPT" + left(number), 8), "Elevation")};
      // Component 0 is the pressure. Its lists still match f[0] entry by entry, because
      // store_sorted sorted copies.
      std::vector<float> er = re[0], ei = im[0];
      for (float& x : er) x = rg != 0.0f ? x / rg : 0.0f;
      for (float& x : ei) x = rg != 0.0f ? x / rg : 0.0f;
      if (!put_control(e, cpx, run.depth) || !store_sorted(e.name, theta, froude, f[0], er, ei)) run.status = -1;
    }
  }
}

// Stores point NAME in directory 1 unless a point of that name is there.
void specific_point(const std::string& name, std::string_view text, std::span<const float> xyz) {
  // The caller's directory is remembered first and selected again at the end, also when nothing is
  // stored, because the caller goes on writing transfer functions there.
  int32_t saved = 0, st = 0;
  RSGDIR(saved);
  RSSDIR(1, st);
  static TableIds spp("SPP", {"SPP.NAM"});
  // The ids are resolved after the switch, so that they and the name search belong to directory 1.
  if (spp.resolve() && find_named(spp.tab(), spp[0], name, 8) == 0) RSPSPP(1, name, text, xyz, st);
  RSSDIR(saved, st);
}

// Stores the fluid-kinematics points as specific points of directory 1.
void store_points() {
  for (int32_t n = 1;; ++n) {
    const CardWords p = read_card("WFKPOINT", {n});
    // Points are numbered from 1 without gaps: the first number that cannot be read ends the loop.
    // A card that is there but too short is reported and passed over.
    if (p.status != 0) return;
    float xyz[3] = {0, 0, 0};
    if (!p.word(3, xyz[0]) || !p.word(4, xyz[1]) || !p.word(5, xyz[2])) {
      hydro::unreadable("WFKPOINT", n);
      continue;
    }
    specific_point("FKPT" + left(n), "Fluid kinematics reference point", xyz);
  }
}

}  // namespace

void RSRBOD(std::string_view bodyname, std::string_view bodytext, int32_t bodynumber, int32_t ncases,
            std::span<const float> speeds, std::span<const int32_t> cases, float gravity, float density, float depth,
            int32_t& status) {
  // The body row and characteristic length come first, then points and headings, then the transfer
  // functions that use them, and last what depends on the frequencies met. Most failures set the
  // status and let the transfer go on; only a failed reading of the headings returns early.
  status = 0;
  // The count is cut to the shorter of the two lists, so every index j below is valid in both.
  ncases = std::min<int32_t>(ncases, static_cast<int32_t>(std::min(speeds.size(), cases.size())));
  BodyRun run;
  run.gravity = gravity;
  run.density = density;
  run.depth = depth;
  run.bodynumber = bodynumber;
  int32_t d = 0;
  RSGDIR(d);
  // Body parameters: the body number, then the card's words from word 3.
  std::vector<float> par(31, 0.0f);
  par[0] = static_cast<float>(bodynumber);
  // A characteristic length of 1 holds when no WBODY card is read; word 3 of the card replaces it.
  par[1] = 1.0f;
  if (ncases > 0) {
    const CardWords b = read_card("WBODY", {cases[0]});
    if (b.status < 0) {
      hydro::unreadable("WBODY", cases[0]);
      status = -1;
    } else if (b.status == 0) {
      // Word w goes to par[w - 2], from word 3 at index 1 to word 32 at index 30. Entries beyond a
      // short card keep their defaults.
      for (int32_t w = 3; w <= std::min(b.count(), 32); ++w) par[static_cast<std::size_t>(w - 2)] = b.words[static_cast<std::size_t>(w - 1)];
    }
  }
  const float length = par[1];
  set_element("CHAR LENGTH", d, length);
  {
    // A single case at zero speed is marked by -1; otherwise the number of cases is stored.
    const int32_t v[1] = {ncases == 1 && speeds[0] == 0.0f ? -1 : ncases};
    int32_t st = 0;
    tabledb::DACHIA("FORWARD SPEED", 1, v, d, st);
  }
  // The BOD row with its texts.
  {
    static TableIds bod("BOD", {"BOD.NAM", "BOD.TXT", "BOD.DAT", "BOD.TEX", "BOD.PNM", "BOD.PAR"});
    if (bod.resolve()) {
      int32_t st = 0;
      int32_t rec = find_named(bod.tab(), bod[0], bodyname, 16);
      // An existing body of this name is updated in place; a row is added only when none is found.
      if (rec == 0) rec = add_named(bod.tab(), bod[0], bodyname, 16, st);
      if (rec != 0) {
        put_text(bod.tab(), rec, bod[1], bodytext, 72);
        // The text lines of a card, at most 4, and after those of "TEXT"
        // what a WAMIT import left out or merged.
        const auto text_card = [&](std::string_view card, int32_t maxlin, int32_t fld,
                                   const std::vector<std::string>& more) {
          std::vector<std::string> tl(static_cast<std::size_t>(maxlin), std::string(72, ' '));
          std::string tname(72, ' ');
          int32_t nname = 0, nl = 0, tst = 0;
          const int32_t one[1] = {1};
          iface::GTXT73(card, one, 1, tname, nname, maxlin, tl, nl, tst);
          if (tst != 0 || nl <= 0) nl = 0;
          // At most 4 of the card's own lines are kept, then notes are added up to 10 lines in
          // all: 6 lines and 8 notes give 4 + 6, and the last two notes are dropped. An empty
          // result leaves the field as it was.
          tl.resize(static_cast<std::size_t>(std::min<int32_t>(std::min(nl, maxlin), 4)));
          for (const std::string& l : more)
            if (tl.size() < 10) tl.push_back(fit(l, 72));
          if (!tl.empty()) put_texts(bod.tab(), rec, fld, tl, 72);
        };
        text_card("DATE", 4, bod[2], {});
        text_card("TEXT", 15, bod[3], hydro::wamit_import_notes());
        std::vector<std::string> names(kParameterNames, kParameterNames + 31);
        put_texts(bod.tab(), rec, bod[4], names, 72);
        put_reals(bod.tab(), rec, bod[5], par);
      }
    }
  }
  store_points();
  // Headings, ascending; each made a wave direction of the library.
  std::vector<int32_t> hid(kMaxDirections);
  std::vector<float> hval(kMaxDirections);
  int32_t nh = 0, st = 0;
  RSRHFL("HEAD", kMaxDirections, nh, hid, hval, st);
  if (st < 0) {
    status = -1;
    return;
  }
  std::vector<int32_t> order(static_cast<std::size_t>(nh));
  // order receives positions counted from 1, hence the subtraction where it is used; hid and hval
  // themselves are not rearranged.
  RSSRTX(hval, nh, order);
  for (int32_t i = 0; i < nh; ++i) {
    std::string text(72, ' '), stat = fit(kNoStatisticsMarker, 8);
    // Radians to degrees, 0.7853982 being a quarter of pi: 1.5707964 gives 90. The heading of the
    // transfer functions below uses the same expression, so both get exactly the same number.
    float prob = 0.0f, deg = hval[static_cast<std::size_t>(i)] * 45.0f / 0.7853982f;
    RSGFWD(Access::kPut, deg, text, prob, stat, st);
  }
  for (const Kind& k : kKinds) {
    std::string_view name = k.card;
    // Sectional forces are judged by the section cards. Panel pressures may come under the card
    // name WPANPRE instead; only the name changes, the layout of the kind is kept.
    if (k.card == "W1SFORCE" ? hydro::card_count("WSECTION") == 0 : hydro::card_count(name) == 0) {
      if (k.card != "W1PANPRE" || hydro::card_count("WPANPRE") == 0) continue;
      name = "WPANPRE";
    }
    for (int32_t j = 0; j < ncases; ++j) {
      const float lg = length * gravity;
      // Froude number, speed over the root of length times gravity: speed 10, length 100 and
      // gravity 9.81 give about 0.319. A product that is not positive gives 0 and avoids the root
      // and the division.
      const float froude = lg > 0.0f ? speeds[static_cast<std::size_t>(j)] / std::sqrt(lg) : 0.0f;
      for (int32_t oi = 0; oi < nh; ++oi) {
        const std::size_t h = static_cast<std::size_t>(order[static_cast<std::size_t>(oi)] - 1);
        const float theta = hval[h] * 45.0f / 0.7853982f;
        // Made anew at full size for each heading, because they are cut to the number found below.
        std::vector<int32_t> refs(kMaxResultReferences);
        std::vector<float> freqs(kMaxResultReferences);
        int32_t nr = 0, rst = 0;
        RSRREF("HEAD", hid[h], kMaxResultReferences, nr, refs, freqs, rst);
        if (rst < 0) {
          status = -1;
          // Leaves the headings of this case only; the next case is still tried.
          break;
        }
        refs.resize(static_cast<std::size_t>(nr));
        freqs.resize(static_cast<std::size_t>(nr));
        if (nr == 0) continue;
        // Thinned before any card is read, so all items and components at this heading start from
        // the same references.
        keep_spread(run, refs, freqs);
        if (k.item == Item::kNone) {
          transfer_item(run, k, name, cases[static_cast<std::size_t>(j)], 0, 0, theta, froude, refs, freqs);
          continue;
        }
        // Items by running number until the next one is not on the file.
        for (int32_t r = 1;; ++r) {
          // The first kept reference decides whether item r exists, and any status but 0 ends the
          // items of this heading.
          const CardWords probe = card(name, keys(k, cases[static_cast<std::size_t>(j)], r, refs[0]));
          if (probe.status != 0) break;
          int32_t number = r;
          if (k.item == Item::kSection) {
            // The section's own number from word 5 is used in names, while the running number r
            // still addresses the cards. If word 5 of the second section is 10, its first
            // component is named "SECL101".
            const CardWords s = read_card("WSECTION", {bodynumber, r});
            float sn = static_cast<float>(r);
            if (s.status == 0) s.word(5, sn);
            number = nint(sn);
          }
          transfer_item(run, k, name, cases[static_cast<std::size_t>(j)], r, number, theta, froude, refs, freqs);
        }
      }
    }
  }
  for (int32_t j = 0; j < ncases; ++j) {
    const float lg = length * gravity;
    const float froude = lg > 0.0f ? speeds[static_cast<std::size_t>(j)] / std::sqrt(lg) : 0.0f;
    int32_t sst = 0;
    // Must follow the loop over the kinds, which has by then widened low and high to the whole
    // range of frequencies read.
    RSR2ND(froude, cases[static_cast<std::size_t>(j)], depth, run.low, run.high, sst);
    if (sst != 0) status = -1;
  }
  if (run.frequencies > 0) {
    const std::string most = std::to_string(kMaxFrequencies);
    base::MSGPUT("The results file gives up to " + std::to_string(run.frequencies) +
                 " frequencies at a heading; a transfer function");
    base::MSGPUT("holds at most " + most + ": at each heading " + most + " of them,");
    base::MSGPUT("spread over its whole range, are read.");
    base::MSGUSE(1);
    // A separate id list with its own indexes: bod[1] is "BOD.TEX" here but "BOD.TXT" in the block
    // that filled the row.
    static TableIds bod("BOD", {"BOD.NAM", "BOD.TEX"});
    const int32_t rec = bod.resolve() ? find_named(bod.tab(), bod[0], bodyname, 16) : 0;
    if (rec != 0) {
      std::vector<std::string> text;
      for (std::string l : get_texts(bod.tab(), rec, bod[1], 10, 72)) {
        // Null characters become blanks, so a line filled with them counts as empty and ends the
        // text.
        for (char& c : l)
          if (c == '\0') c = ' ';
        if (l.find_last_not_of(' ') == std::string::npos) break;
        text.push_back(l);
      }
      // The note takes the first free line; a text that already fills its 10 lines is left as it
      // is.
      if (text.size() < 10) {
        text.push_back(fit(most + " of " + std::to_string(run.frequencies) + " frequencies read at a heading", 72));
        put_texts(bod.tab(), rec, bod[1], text, 72);
      }
    }
  }
  // Copied only when set, so that a failure already noted in status is not overwritten by 0.
  if (run.status != 0) status = run.status;
  set_element("LOWER FREQ", d, run.low);
  set_element("UPPER FREQ", d, run.high);
}

}  // namespace respdata

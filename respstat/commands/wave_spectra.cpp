// Wave spectra of the CREATE dialog "Wave Spectrum": the parametric family
// (ISSC, Pierson-Moskowitz, JONSWAP, general gamma, Torsethaugen,
// Ochi-Hubble), each as a series or one spectrum, and the one-dimensional
// user spectrum, all stored as functions in directory 1.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/commands/command_support.h"
#include "envfat/commands/shapes.h"
#include "envfat/frame/frame.h"
#include "numerics/grids/grids.h"
#include "numerics/spectra/spectra.h"
#include "platform/sys/signals.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/commands/commands.h"
#include "respstat/commands/spectrum_store.h"
#include "respstat/frame/frame.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace respstat {

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr int32_t kMaxPeriodClasses = 25;

// The element of a per-directory real array at directory DIR.
float directoryElement(std::string_view key, int32_t dir, float fallback) {
  std::vector<float> v(10, fallback);
  int32_t n = 0, st = 0;
  tabledb::DAGERA(key, 10, 1, n, v, st);
  if (st != 0 || dir < 1 || dir > std::min(n, 10)) return fallback;
  return v[static_cast<std::size_t>(dir - 1)];
}

// 201 frequencies over the frequency range of the data set of directory DIR.
std::vector<float> dataSetGrid(int32_t dir) {
  std::vector<float> grid(kSpectrumPoints, 0.0f);
  numerics::EFLINS(directoryElement("UPPER FREQ", dir, 1.0f), directoryElement("LOWER FREQ", dir, 0.1f), grid.data(),
                   kSpectrumPoints);
  return grid;
}

// One spectrum's values: ordinates on the grid and its parameters.
struct Computed {
  std::vector<float> s;
  std::vector<float> par;
  float tz = 0.0f;  // the zero-crossing period a routine computed (Torsethaugen)
};

// Inputs of one spectrum of a series: height (alpha for JONSWAP by peak
// frequency), period (peak frequency there) and the kind's further values.
using Compute = std::function<Computed(const std::vector<float>& grid, float height, float period,
                                       const std::vector<float>& extra, float g)>;

struct Family {
  std::string_view kind;        // in messages: "ISSC", "Pierson Moskowitz", ...
  std::string_view type;        // function type
  std::string_view symbol;      // "T1", "Tz", "Tp", "OmegaP"
  std::string_view text_label;  // "T1", "Tz", "Tp", "Omega P"
  std::string_view full[3];     // minimum, maximum, increment items
  std::vector<std::string_view> full_extra;
  std::string_view scatter;     // scatter-diagram name item, empty: none
  std::vector<std::string_view> scatter_extra;
  std::string_view single[2];   // height and period items
  std::vector<std::string_view> single_extra;
  float full_height = 1.0f;     // the height of a series
  bool range_by_frequency = false;
  Compute compute;
};

Computed efspec(int32_t code, const std::vector<float>& grid, float hs, float t, float alpha, float omegap,
                float gamma, float sa, float sb, float g, float& hs_out, float& t_out, float& alpha_out,
                float& omegap_out) {
  Computed c;
  c.s.assign(grid.size(), 0.0f);
  int32_t st = 0;
  numerics::EFSPEC(code, static_cast<int32_t>(grid.size()), grid.data(), c.s.data(), hs, t, alpha, omegap, 0.0f,
                   gamma, sa, sb, g, st);
  hs_out = hs;
  t_out = t;
  alpha_out = alpha;
  omegap_out = omegap;
  return c;
}

// A spectrum of EFSPEC CODE from Hs and its period: 201, Hs, the period and
// the peak frequency returned.
Computed periodSpectrum(int32_t code, const std::vector<float>& grid, float hs, float t, float g) {
  float h = 0, tt = 0, a = 0, wp = 0;
  Computed c = efspec(code, grid, hs, t, 0, 0, 0, 0, 0, g, h, tt, a, wp);
  c.par = {static_cast<float>(kSpectrumPoints), hs, t, wp};
  return c;
}

const Family& issc() {
  static const Family f{"ISSC", "WAV-SPC-ISSC", "T1", "T1", {"IT1Min", "IT1Max", "IInc"}, {}, "ISDNam", {},
                        {"IHs", "IT1"}, {}, 1.0f, false,
                        [](const std::vector<float>& grid, float hs, float t, const std::vector<float>&, float g) {
                          return periodSpectrum(4, grid, hs, t, g);
                        }};
  return f;
}

const Family& pm() {
  static const Family f{"Pierson Moskowitz", "WAV-SPC-PM", "Tz", "Tz", {"PTzMin", "PTzMax", "PInc"}, {}, "PSDNam",
                        {}, {"PHs", "PTz"}, {}, 1.0f, false,
                        [](const std::vector<float>& grid, float hs, float t, const std::vector<float>&, float g) {
                          return periodSpectrum(1, grid, hs, t, g);
                        }};
  return f;
}

// JONSWAP by Hs and Tz; PARAM is the stored parameterisation (1, 0 for a scatter diagram).
Computed jonswapHsTz(const std::vector<float>& grid, float hs, float t, const std::vector<float>& e, float g,
                     float param) {
  float h = 0, tt = 0, a = 0, wp = 0;
  Computed c = efspec(2, grid, hs, t, 0, 0, e[0], e[1], e[2], g, h, tt, a, wp);
  c.par = {static_cast<float>(kSpectrumPoints), hs, t, wp, a, e[0], e[1], e[2], param};
  return c;
}

const Family& jonswapTz() {
  static const Family f{"Jonswap", "WAV-SPC-JONSWAP", "Tz", "Tz", {"JTzMin", "JTzMax", "JTInc"},
                        {"JFHGam", "JFHSiA", "JFHSiB"}, "JSDNam", {"JSDGam", "JSDSiA", "JSDSiB"},
                        {"JHs", "JTz"}, {"JSHGam", "JSHSiA", "JSHSiB"}, 1.0f, false,
                        [](const std::vector<float>& grid, float hs, float t, const std::vector<float>& e, float g) {
                          return jonswapHsTz(grid, hs, t, e, g, 1.0f);
                        }};
  return f;
}

const Family& jonswapScatter() {
  static const Family f = [] {
    Family j = jonswapTz();
    j.compute = [](const std::vector<float>& grid, float hs, float t, const std::vector<float>& e, float g) {
      return jonswapHsTz(grid, hs, t, e, g, 0.0f);
    };
    return j;
  }();
  return f;
}

const Family& jonswapAlpha() {
  static const Family f{"Jonswap", "WAV-SPC-JONSWAP", "OmegaP", "Omega P", {"JOmPMin", "JOmPMax", "JAInc"},
                        {"JFAGam", "JFASiA", "JFASiB"}, "", {}, {"JAlp", "JOmP"}, {"JSAGam", "JSASiA", "JSASiB"},
                        1.0f, true,
                        [](const std::vector<float>& grid, float alpha, float wp, const std::vector<float>& e,
                           float g) {
                          float h = 0, tz = 0, a = 0, w = 0;
                          Computed c = efspec(12, grid, 0, 0, alpha, wp, e[0], e[1], e[2], g, h, tz, a, w);
                          c.par = {static_cast<float>(kSpectrumPoints), h, tz, wp, alpha, e[0], e[1], e[2], 2.0f};
                          return c;
                        }};
  return f;
}

Computed gammaSpectrum(const std::vector<float>& grid, float hs, float tz, const std::vector<float>& e) {
  Computed c;
  c.s.assign(grid.size(), 0.0f);
  numerics::EFGGSP(static_cast<int32_t>(grid.size()), grid.data(), hs, tz, e[0], e[1], c.s.data());
  c.par = {0.0f, hs, tz, 0.0f, e[0], e[1]};
  return c;
}

const Family& gamma() {
  static const Family f{"General Gamma", "WAV-SPC-GAMMA", "Tz", "Tz", {"GTzMin", "GTzMax", "GInc"}, {"GFL", "GFN"},
                        "GSDNam", {"GSDL", "GSDN"}, {"GHs", "GTz"}, {"GSL", "GSN"}, 1.0f, false,
                        [](const std::vector<float>& grid, float hs, float t, const std::vector<float>& e, float) {
                          return gammaSpectrum(grid, hs, t, e);
                        }};
  return f;
}

const Family& torsethaugen() {
  static const Family f{"Torsethaugen", "WAV-SPC-TH", "Tp", "Tp", {"TTpMin", "TTpMax", "TInc"}, {}, "PSDNam", {},
                        {"THs", "TTp"}, {}, 1.0f, false,
                        [](const std::vector<float>& grid, float hs, float tp, const std::vector<float>&, float g) {
                          float h = 0, tz = 0, a = 0, w = 0;
                          Computed c = efspec(3, grid, hs, 0, 0, kTwoPi / tp, 0, 0, 0, g, h, tz, a, w);
                          c.par = {static_cast<float>(kSpectrumPoints), hs, tp, kTwoPi / tp, tp};
                          c.tz = tz;
                          return c;
                        }};
  return f;
}

std::string pretty(float value) {
  std::string t(16, ' ');
  int32_t n = 0;
  base::TXREAL(value, "L", "P", 0, t, 16, n);
  return envfat::cmd::trim(t);
}

void appendValue(float v) { base::MSGATX(1, pretty(v)); }

// Reads the real items, in order; false (status 1) at the first that fails.
bool readReals(const std::vector<std::string_view>& items, std::vector<float>& values, int32_t& status) {
  values.clear();
  for (std::string_view item : items) {
    float v = 0.0f;
    if (!envfat::cmd::get_real(item, v, status)) return false;
    values.push_back(v);
  }
  return true;
}

// The walk of a Full Range or Single series: the periods from MINIMUM by
// INCREMENT, the last clipped to MAXIMUM. The walk stops after MOST + 1
// periods: a series longer than it may be is refused by the
// caller, and a huge range by a tiny increment is not walked to its end.
std::vector<float> rangePeriods(float minimum, float maximum, float increment, std::size_t most) {
  std::vector<float> out;
  for (std::size_t k = 0; out.size() <= most; ++k) {
    const float p = std::min(maximum, minimum + static_cast<float>(k) * increment);
    out.push_back(p);
    if (!(maximum > p) || increment <= 0.0f) break;
  }
  return out;
}

// The most spectra one series over a range makes, as the prompt and the help
// of the increment say: the lists of names that offer the spectra hold
// 1000 names.
constexpr std::size_t kMaxSeriesSpectra = static_cast<std::size_t>(envfat::kMaxNames);

// How many spectra a series can number behind PREFIX in a name of 8.
std::size_t seriesCapacity(const std::string& prefix) {
  std::size_t most = 1;
  for (std::size_t d = prefix.size(); d < 8; ++d) most *= 10;
  return most - 1;
}

struct SeriesInput {
  std::string name, descr, scatter;
  std::vector<float> periods;
  float height = 1.0f;
  std::vector<float> extra;
};

// The name of spectrum I of a series: the prefix and the number, empty when it does not fit in 8.
std::string seriesName(const std::string& prefix, int32_t i) {
  const std::string s = prefix + std::to_string(i);
  return s.size() > 8 ? std::string() : s;
}

std::string seriesText(const Family& f, const std::string& descr, float period) {
  const std::string d = envfat::cmd::trim(descr);
  std::string t = d.empty() ? std::string(f.text_label) + " =" : d.substr(0, 25) + ": " + std::string(f.text_label) + " =";
  return t + " " + pretty(period);
}

constexpr std::string_view kNotCreated = "The wave spectrum is NOT created.";
constexpr std::string_view kNotChanged = "The wave spectrum is NOT changed.";

// The shape values of a spectrum that cannot be computed are refused with
// their ranges before anything is made, as for the shapes of the wave
// statistics: a general gamma spectrum's L and N, a JONSWAP spectrum's
// gamma and widths (a gamma outside the usual range is taken with a
// warning). False (status 1) when refused; REFUSED ends the message.
bool shapeTaken(const Family& f, const std::vector<float>& e, std::string_view refused, int32_t& status) {
  bool taken = true;
  if (f.type == "WAV-SPC-GAMMA" && e.size() >= 2)
    taken = envfat::general_gamma_taken(e[0], e[1], refused);
  else if (f.type == "WAV-SPC-JONSWAP" && e.size() >= 3)
    taken = envfat::jonswap_taken(e[0], e[1], e[2], refused, "The spectrum is made");
  if (!taken) status = 1;
  return taken;
}

// The Ochi-Hubble values (Hs, Tp and shape factor of the swell, then of the
// wind sea) as kept in single precision: the shape factors and periods must
// be above 0 and the heights not below it, or the ordinates cannot be
// computed (the gamma function of a shape factor of 0 is not defined).
bool ochiHubbleTaken(const std::vector<float>& v, std::string_view refused, int32_t& status) {
  const auto positive = [](float x) { return x > 0.0f && std::isfinite(x); };
  const auto height = [](float x) { return x >= 0.0f && std::isfinite(x); };
  if (v.size() >= 6 && height(v[0]) && positive(v[1]) && positive(v[2]) && height(v[3]) && positive(v[4]) &&
      positive(v[5]))
    return true;
  std::string values;
  for (std::size_t i = 0; i < v.size() && i < 6; ++i) values += (i == 0 ? "" : ", ") + pretty(v[i]);
  base::MSGPUT("Ochi-Hubble spectrum of the values " + values);
  base::MSGPUT("(as kept, in single precision): its ordinates cannot be computed.");
  base::MSGPUT("The peak periods and shape factors must be greater than 0 (the least");
  base::MSGPUT("kept is 1.4013E-45) and at most 3.4028E+38, the heights not below 0.");
  base::MSGPUT(refused);
  base::MSGUSE(2);
  status = 1;
  return false;
}

void cannotCreate(std::string_view name) {
  base::MSGPUT("Cannot create wave spectrum $$$$$$$$");
  base::MSGFTX(envfat::cmd::trim(name));
  base::MSGATX(2, "The name has already been used.");
  base::MSGUSE(2);
}

void storeFailed(std::string_view name) {
  base::MSGPUT("The wave spectrum $$$$$$$$ could not be stored");
  base::MSGFTX(envfat::cmd::trim(name));
  base::MSGUSE(2);
}

std::vector<std::string> spectrumTexts(std::string_view text) {
  return {envfat::padded(text, 72), envfat::padded("Angular Frequency (rad/s)", 72),
          envfat::padded("Energy density ((l**2)*s)", 72)};
}

bool storeNewSpectrum(std::string_view name, std::string_view type, std::string_view text,
                      const std::vector<float>& par, std::span<const float> x, std::span<const float> y) {
  int32_t st = 0;
  envfat::store_new_function(name, type, spectrumTexts(text), par, x, y, st);
  return st == 0;
}

// Ctrl-C, or a signal that ends the session: a long series stops between
// two spectra.
bool interrupted() { return platform::sys::interrupt_pending() || platform::sys::end_signal() != 0; }

// Writes each spectrum of the series; a taken name is skipped, a failed store
// is reported and gives status 1 while the others are still written. The
// names are all looked up first and the new rows then made without a look
// up between them, so that a long series costs a sort of its names in the
// key index, not a shift of the index per spectrum.
void writeSeries(const Family& f, int32_t choice, const SeriesInput& in, const std::vector<float>& grid, float g,
                 int32_t& status) {
  const std::string prefix = envfat::cmd::trim(in.name).substr(0, 4);
  std::vector<std::string> names(in.periods.size());
  for (std::size_t k = 0; k < in.periods.size(); ++k) {
    const int32_t i = static_cast<int32_t>(k) + 1;
    names[k] = choice == 3 ? envfat::cmd::trim(in.name) : seriesName(prefix, i);
    if (names[k].empty()) {
      base::MSGPUT("The number $$$$$ does not fit behind the name prefix $$$$");
      base::MSGFIN(i);
      base::MSGFTX(prefix);
      base::MSGUSE(2);
      status = 1;
      return;
    }
  }
  std::vector<bool> taken(names.size());
  for (std::size_t k = 0; k < names.size(); ++k) taken[k] = envfat::EFEXIS("FUN.NAM", "", names[k]) != 0;
  for (std::size_t k = 0; k < in.periods.size(); ++k) {
    const std::string& name = names[k];
    if (taken[k]) {
      cannotCreate(name);
      continue;
    }
    if (interrupted()) {
      base::MSGPUT("The creation of the wave spectra was interrupted before " + name + ";");
      base::MSGPUT(k == 0 ? "none was created." : "the spectra before it were created.");
      base::MSGUSE(2);
      status = 1;
      return;
    }
    const std::string text = choice == 3 ? in.descr : seriesText(f, in.descr, in.periods[k]);
    const Computed c = f.compute(grid, in.height, in.periods[k], in.extra, g);
    if (!storeNewSpectrum(name, f.type, text, c.par, grid, c.s)) {
      storeFailed(name);
      status = 1;
      continue;
    }
    if (choice == 3) {
      base::MSGPUT("Created " + std::string(f.kind) + " spectrum");
      base::MSGATX(1, name);
      if (f.range_by_frequency) {
        base::MSGATX(1, "with Alpha =");
        appendValue(in.height);
        base::MSGATX(1, "and OmegaP =");
      } else {
        base::MSGATX(1, "with Hs =");
        appendValue(in.height);
        if (f.symbol != "Tp") base::MSGATX(1, "and " + std::string(f.symbol) + " =");
      }
      if (f.symbol != "Tp") appendValue(in.periods[k]);
      base::MSGUSE(0);
    }
  }
}

void rangeMessage(const Family& f, const std::string& prefix, const std::vector<float>& periods) {
  const std::string sym = "(" + std::string(f.symbol) + " =";
  const std::string first = seriesName(prefix, 1), last = seriesName(prefix, static_cast<int32_t>(periods.size()));
  if (f.kind == "Jonswap") {
    base::MSGPUT("Creating full range of Jonswap spectra named from");
    base::MSGPUT(first);
  } else {
    base::MSGPUT("Creating full range of " + std::string(f.kind) + " spectra named");
    base::MSGPUT("from");
    base::MSGATX(1, first);
  }
  base::MSGATX(1, sym);
  appendValue(periods.front());
  base::MSGATX(0, ") to");
  base::MSGATX(1, last);
  base::MSGATX(1, sym);
  appendValue(periods.back());
  base::MSGATX(0, ")");
  base::MSGUSE(0);
}

void scatterMessage(const Family& f, const std::string& prefix, const std::string& diagram,
                    const std::vector<float>& periods) {
  const std::string sym = "(" + std::string(f.symbol) + " =";
  base::MSGPUT("Creating full range of " + std::string(f.kind) + " spectra");
  base::MSGATX(1, "using the scatter diagram");
  base::MSGATX(1, envfat::cmd::trim(diagram));
  base::MSGATX(0, ". The spectra are named from");
  base::MSGATX(1, seriesName(prefix, 1));
  base::MSGATX(1, sym);
  appendValue(periods.front());
  base::MSGATX(0, ") to");
  base::MSGATX(1, seriesName(prefix, static_cast<int32_t>(periods.size())));
  base::MSGATX(1, sym);
  appendValue(periods.back());
  base::MSGATX(0, ")");
  base::MSGUSE(0);
}

// The directory on entry kept, directory 1 made current.
struct CommonDirectory : DirectoryKeeper {
  int32_t saved = 1;
  CommonDirectory() : saved(DirectoryKeeper::saved()) {
    int32_t st = 0;
    respdata::RSSDIR(1, st);
  }
};

void createFamily(const Family& f, int32_t choice, int32_t& status) {
  status = 0;
  const CommonDirectory dir;
  float g = 9.81f, tolhs = 0.01f, toltz = 0.01f;
  tabledb::DAGERC("GRAVITY", g);
  tabledb::DAGERC("TOLERANCE HS", tolhs);
  tabledb::DAGERC("TOLERANCE TZ", toltz);
  const std::vector<float> grid = dataSetGrid(dir.saved);
  SeriesInput in;
  if (!envfat::cmd::get_text("Name", 8, in.name, status)) return;
  const std::string prefix = envfat::cmd::trim(in.name).substr(0, 4);
  if (choice == 2) {
    if (f.scatter.empty() || !envfat::cmd::get_text(f.scatter, 72, in.scatter, status)) {
      status = 1;
      return;
    }
  }
  if (!envfat::cmd::get_text("Descr", 72, in.descr, status)) return;
  if (choice == 1) {
    float lo = 0, hi = 0, inc = 0;
    if (!envfat::cmd::get_real(f.full[0], lo, status) || !envfat::cmd::get_real(f.full[1], hi, status) ||
        !envfat::cmd::get_real(f.full[2], inc, status))
      return;
    if (lo > hi) {
      if (f.range_by_frequency) {
        base::MSGPUT("Maximum peak frequency must be greater or");
        base::MSGPUT("equal to minimum peak frequency specified");
      } else {
        base::MSGPUT("Maximum " + std::string(f.symbol) + " value must be greater or");
        base::MSGPUT("equal to minimum " + std::string(f.symbol) + " value specified");
      }
      base::MSGUSE(2);
      status = 1;
      return;
    }
    if (inc <= 0.0f) {
      base::MSGPUT("The increment must be greater than zero");
      base::MSGUSE(2);
      status = 1;
      return;
    }
    if (!readReals(f.full_extra, in.extra, status) || !shapeTaken(f, in.extra, kNotCreated, status)) return;
    in.height = f.full_height;
    // Refused before anything is made: more spectra than the names can
    // number, or than a series may hold. The count of the range is that
    // of its walk, which stops one past the most.
    const std::size_t capacity = seriesCapacity(prefix);
    const double count = std::floor((static_cast<double>(hi) - lo) / inc) + 1.0;
    in.periods = rangePeriods(lo, hi, inc, kMaxSeriesSpectra);
    if (in.periods.size() > kMaxSeriesSpectra) {
      if (count > static_cast<double>(capacity)) {
        base::MSGPUT("The number $$$$$$$$ does not fit behind the name prefix $$$$");
        base::MSGFIN(static_cast<int32_t>(capacity + 1));
        base::MSGFTX(prefix);
      } else {
        base::MSGPUT("The range makes more than $$$$ spectra, the most of one series:");
        base::MSGFIN(static_cast<int32_t>(kMaxSeriesSpectra));
        base::MSGPUT("choose a greater increment or a smaller range;");
      }
      base::MSGPUT("no wave spectrum is created");
      base::MSGUSE(2);
      status = 1;
      return;
    }
    rangeMessage(f, prefix, in.periods);
  } else if (choice == 2) {
    if (!readReals(f.scatter_extra, in.extra, status) || !shapeTaken(f, in.extra, kNotCreated, status)) return;
    std::vector<float> hs(kMaxPeriodClasses), tz(kMaxPeriodClasses), prb(kMaxPeriodClasses * kMaxPeriodClasses);
    int32_t nhs = 0, ntz = 0, st = 0;
    envfat::EFGWSC(envfat::cmd::trim(in.scatter), kMaxPeriodClasses, tolhs, toltz, nhs, hs, ntz, tz, prb, st);
    if (st != 0 || ntz <= 0) {
      base::MSGPUT("The scatter diagram $$$$$$$$$$$$ gives no period classes:");
      base::MSGFTX(envfat::cmd::trim(in.scatter));
      base::MSGPUT("no wave spectrum is created");
      base::MSGUSE(2);
      status = 1;
      return;
    }
    in.periods.assign(tz.begin(), tz.begin() + std::min(ntz, kMaxPeriodClasses));
    in.height = 1.0f;
    // The Torsethaugen series over a scatter diagram is made without a word.
    if (f.type != "WAV-SPC-TH") scatterMessage(f, prefix, in.scatter, in.periods);
  } else {
    float h = 0, p = 0;
    if (!envfat::cmd::get_real(f.single[0], h, status) || !envfat::cmd::get_real(f.single[1], p, status)) return;
    if (!readReals(f.single_extra, in.extra, status) || !shapeTaken(f, in.extra, kNotCreated, status)) return;
    in.height = h;
    in.periods = {p};
  }
  writeSeries(f, choice, in, grid, g, status);
}

void missing(std::string_view name, int32_t& status) {
  base::MSGPUT("Wave spectrum $$$$$$$$ does not exist");
  base::MSGFTX(envfat::cmd::trim(name));
  base::MSGUSE(2);
  status = 1;
}

// One Ochi-Hubble spectrum from the dialog; CHANGE keeps the name's row.
void ochiHubble(bool change, int32_t& status) {
  const CommonDirectory dir;
  const std::vector<float> grid = dataSetGrid(dir.saved);
  std::string name, descr;
  std::vector<float> v;
  if (!envfat::cmd::get_text("Name", 8, name, status)) return;
  name = envfat::cmd::trim(name);
  const bool exists = envfat::EFEXIS("FUN.NAM", "", name) != 0;
  if (!change && exists) {
    cannotCreate(name);
    return;
  }
  if (change && !exists) {
    missing(name, status);
    return;
  }
  if (!envfat::cmd::get_text("Descr", 72, descr, status) ||
      !readReals({"OHHss", "OHTps", "OHShs", "OHHsw", "OHTpw", "OHShw"}, v, status) ||
      !ochiHubbleTaken(v, change ? kNotChanged : kNotCreated, status))
    return;
  std::vector<float> s(kSpectrumPoints, 0.0f);
  float hs = 0, tz = 0;
  numerics::EFSPTP(kSpectrumPoints, grid.data(), v[0], v[1], v[2], v[3], v[4], v[5], hs, tz, s.data());
  const std::vector<float> par = {static_cast<float>(kSpectrumPoints), hs, tz, v[0], v[1], v[2], v[3], v[4], v[5]};
  if (!storeSpectrum(name, "WAV-SPC-OCHIHUBB", descr, par, grid, s)) {
    storeFailed(name);
    status = 1;
    return;
  }
  if (change) return;
  base::MSGPUT("Created Ochi-Hubble spectrum");
  base::MSGATX(1, name);
  base::MSGATX(1, "with Hs swell =");
  appendValue(v[0]);
  base::MSGATX(1, ", Tp swell =");
  appendValue(v[1]);
  base::MSGATX(1, ", Hs wind =");
  appendValue(v[3]);
  base::MSGATX(1, "and Tp wind =");
  appendValue(v[4]);
  base::MSGUSE(0);
}

}  // namespace

bool storeSpectrum(std::string_view name, std::string_view type, std::string_view text,
                   const std::vector<float>& par, std::span<const float> x, std::span<const float> y) {
  std::string t = envfat::padded(type, 16);
  std::vector<std::string> texts = spectrumTexts(text);
  int32_t scale[2] = {1, 1}, npar = static_cast<int32_t>(par.size()), st = 0;
  std::vector<float> p = par;
  envfat::EFFUNC("PUT", envfat::padded(name, 8), t, texts, scale, npar, p, st);
  if (st != 0) return false;
  envfat::EFPFUV(envfat::padded(name, 8), static_cast<int32_t>(x.size()), x, y, st);
  return st == 0;
}

void RSSISC(int32_t choice, int32_t& status) { createFamily(issc(), choice, status); }
void RSSPMS(int32_t choice, int32_t& status) { createFamily(pm(), choice, status); }
void RSSGAM(int32_t choice, int32_t& status) { createFamily(gamma(), choice, status); }
void RSSTOR(int32_t choice, int32_t& status) { createFamily(torsethaugen(), choice, status); }

void RSSJON(int32_t choice, int32_t parameterisation, int32_t& status) {
  if (choice == 2) {
    createFamily(jonswapScatter(), choice, status);
  } else if (parameterisation == 2) {
    createFamily(jonswapAlpha(), choice, status);
  } else {
    createFamily(jonswapTz(), choice, status);
  }
}

void RSSOCH(int32_t choice, int32_t& status) {
  status = 0;
  if (choice != 3) {
    // Only one Ochi-Hubble spectrum is made at a time.
    base::MSGPUT("Ochi-Hubble spectra can only be created one at a time (Single)");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  ochiHubble(false, status);
}

void pointSpectrumMoments(const std::vector<float>& freq, const std::vector<float>& dens, float& hs, float& tz) {
  hs = 0.0f;
  tz = 0.0f;
  if (freq.empty()) return;
  std::vector<float> grid(kSpectrumPoints, 0.0f), unit(kSpectrumPoints, 1.0f), sq(kSpectrumPoints, 0.0f);
  numerics::EFLINS(freq.back(), freq.front(), grid.data(), kSpectrumPoints);
  // The squared interpolated density on the grid, then its root.
  numerics::EFRSPQ(static_cast<int32_t>(freq.size()), freq.data(), dens.data(), kSpectrumPoints, grid.data(),
                   unit.data(), sq.data());
  for (float& v : sq) v = std::sqrt(std::max(v, 0.0f));
  float m0 = 0, m1 = 0, m2 = 0, m4 = 0, eps = 0;
  numerics::EFSMOM(kSpectrumPoints, grid.data(), grid.data(), sq.data(), m0, m1, m2, m4, hs, tz, eps);
}

void RSSUSR(int32_t& status) {
  status = 0;
  const CommonDirectory dir;
  std::string name, descr;
  if (!envfat::cmd::get_text("Name", 8, name, status)) return;
  name = envfat::cmd::trim(name);
  if (envfat::EFEXIS("FUN.NAM", "", name) != 0) {
    cannotCreate(name);
    status = 1;
    return;
  }
  std::vector<float> freq, dens;
  // One more than a spectrum holds, so that too many points are seen.
  if (!envfat::cmd::get_text("Descr", 72, descr, status) ||
      !readPoints("Freq", kSpectrumPoints + 1, freq, status) || !readPoints("Dens", kSpectrumPoints + 1, dens, status))
    return;
  if (!checkPointCount(freq.size(), dens.size(), kSpectrumPoints, "No wave frequencies specified", status)) return;
  const int32_t n = static_cast<int32_t>(dens.size());
  freq.resize(dens.size());
  std::vector<int32_t> perm(static_cast<std::size_t>(n));
  numerics::EFSRT1(1, n, freq.data(), dens.data(), perm.data());
  float hs = 0, tz = 0;
  pointSpectrumMoments(freq, dens, hs, tz);
  if (!storeSpectrum(name, "WAV-SPC-USER", descr, {static_cast<float>(n), hs, tz}, freq, dens)) {
    storeFailed(name);
    status = 1;
    return;
  }
  base::MSGPUT("Created user defined wave spectrum:");
  base::MSGATX(1, name);
  base::MSGUSE(0);
}

bool readPoints(std::string_view item, int32_t capacity, std::vector<float>& values, int32_t& status) {
  values.assign(static_cast<std::size_t>(capacity), 0.0f);
  int32_t n = 0, st = 0;
  ui::XSGRVC(item, values, capacity, n, st);
  // A vector longer than the capacity is cut (-3): seen as one too many.
  if (st == -3) n = capacity;
  else if (st != 0) {
    status = 1;
    return false;
  }
  values.resize(static_cast<std::size_t>(std::clamp(n, 0, capacity)));
  return true;
}

bool checkPointCount(std::size_t nfreq, std::size_t ndens, int32_t most, std::string_view none, int32_t& status) {
  if (ndens == 0 || nfreq == 0) {
    base::MSGPUT(none);
    base::MSGPUT("The wave spectrum is not stored");
    base::MSGUSE(2);
    status = 1;
    return false;
  }
  if (nfreq != ndens || static_cast<int32_t>(ndens) > most) {
    base::MSGPUT(static_cast<int32_t>(std::max(nfreq, ndens)) > most
                     ? "More points are given than a wave spectrum can hold ($$$$$)"
                     : "The columns of the wave spectrum have different lengths");
    if (static_cast<int32_t>(std::max(nfreq, ndens)) > most) base::MSGFIN(most);
    base::MSGPUT("The wave spectrum is not stored");
    base::MSGUSE(2);
    status = 1;
    return false;
  }
  return true;
}

}  // namespace respstat

namespace respstat {

void RSSU2D(int32_t& status) {
  status = 0;
  const CommonDirectory dir;
  std::string name, descr;
  if (!envfat::cmd::get_text("Name", 8, name, status)) return;
  name = envfat::cmd::trim(name);
  // The name must be free among the functions and the directional spectra
  // alike: a second spectrum under a taken name would mix its headings
  // with the stored ones.
  if (envfat::EFEXIS("FUN.NAM", "", name) != 0 || envfat::EFEXIS("DWC.NAM", "", name) != 0) {
    base::MSGPUT("Cannot create wave spectrum $$$$$$$$");
    base::MSGFTX(name);
    base::MSGATX(2, "The name has already been used.");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  constexpr int32_t kMost = kMaxSpectrumHeadings * kSpectrumPoints;
  std::vector<float> head, freq, dens;
  if (!envfat::cmd::get_text("Descr", 72, descr, status) || !readPoints("Head-2D", kMost + 1, head, status) ||
      !readPoints("Freq-2D", kMost + 1, freq, status) || !readPoints("Dens-2D", kMost + 1, dens, status))
    return;
  if (head.size() != freq.size() ||
      !checkPointCount(freq.size(), dens.size(), kMost,
                       "Density not given for any headings                  or frequencies", status)) {
    if (status == 0) {
      base::MSGPUT("The columns of the wave spectrum have different lengths");
      base::MSGPUT("The wave spectrum is not stored");
      base::MSGUSE(2);
      status = 1;
    }
    return;
  }
  const int32_t n = static_cast<int32_t>(dens.size());
  std::vector<int32_t> perm(static_cast<std::size_t>(n));
  // Only equal headings form one group; the sort's last pair is grouped only
  // below the tolerance, so the tolerance is the smallest positive real.
  numerics::EFSRTG(1, std::numeric_limits<float>::min(), n, head.data(), freq.data(), dens.data(), perm.data());
  std::size_t start = 0;
  while (start < head.size()) {
    std::size_t end = start + 1;
    while (end < head.size() && head[end] == head[start]) ++end;
    const std::vector<float> f(freq.begin() + static_cast<std::ptrdiff_t>(start),
                               freq.begin() + static_cast<std::ptrdiff_t>(end));
    const std::vector<float> d(dens.begin() + static_cast<std::ptrdiff_t>(start),
                               dens.begin() + static_cast<std::ptrdiff_t>(end));
    if (f.size() > static_cast<std::size_t>(kSpectrumPoints)) {
      base::MSGPUT("More than $$$ frequencies are given for the heading $$$$$$$$");
      base::MSGFIN(kSpectrumPoints);
      base::MSGFRE(head[start]);
      base::MSGPUT("The heading is not stored");
      base::MSGUSE(2);
      status = 1;
      start = end;
      continue;
    }
    float hs = 0, tz = 0;
    pointSpectrumMoments(f, d, hs, tz);
    std::string type = envfat::padded("WAV-SPC-US2D", 16);
    std::vector<std::string> texts = {envfat::padded(descr, 72), envfat::padded("Angular Frequency (rad/s)", 72),
                                      envfat::padded("Energy density ((l**2)*s)", 72)};
    int32_t scale[2] = {1, 1}, npar = 3, cst = 0, pst = 0;
    std::vector<float> par = {static_cast<float>(f.size()), hs, tz};
    envfat::EFDWCC("PUT", envfat::padded(name, 8), type, texts, scale, npar, par, cst);
    if (cst == 0) envfat::EFPDWS(envfat::padded(name, 8), static_cast<int32_t>(f.size()), head[start], f, d, pst);
    status = (cst != 0 || pst != 0) ? 1 : status;
    start = end;
  }
  if (status != 0) {
    base::MSGPUT("The wave spectrum $$$$$$$$ could not be stored completely");
    base::MSGFTX(name);
    base::MSGUSE(2);
    return;
  }
  base::MSGPUT("Created user defined 2D wave spectrum:");
  base::MSGATX(1, name);
  base::MSGUSE(0);
}

}  // namespace respstat

namespace respstat {

namespace {

struct StoredSpectrum {
  std::string type, text;
  std::vector<float> par;
  bool found = false, directional = false;
};

// The control data of the spectrum NAME in the current directory: a
// directional spectrum first, then a function.
StoredSpectrum storedSpectrum(std::string_view name) {
  StoredSpectrum s;
  std::string type(16, ' ');
  std::vector<std::string> text(3, std::string(72, ' '));
  int32_t scale[2] = {1, 1}, npar = 20, st = 0;
  std::vector<float> par(20, 0.0f);
  s.directional = envfat::EFEXIS("DWC.NAM", "", name) != 0;
  if (s.directional)
    envfat::EFDWCC("GET", envfat::padded(name, 8), type, text, scale, npar, par, st);
  else
    envfat::EFFUNC("GET", envfat::padded(name, 8), type, text, scale, npar, par, st);
  if (st != 0) return s;
  s.found = true;
  s.type = envfat::cmd::trim(type);
  s.text = text[0];
  par.resize(static_cast<std::size_t>(std::clamp(npar, 0, 20)));
  s.par = par;
  return s;
}

float parameter(const StoredSpectrum& s, std::size_t k) { return k <= s.par.size() && k > 0 ? s.par[k - 1] : 0.0f; }

// A parametric spectrum computed again from the dialog under its name.
void changeFamily(const Family& f, int32_t& status) {
  const CommonDirectory dir;
  float g = 9.81f;
  tabledb::DAGERC("GRAVITY", g);
  const std::vector<float> grid = dataSetGrid(dir.saved);
  std::string name, descr;
  if (!envfat::cmd::get_text("Name", 8, name, status)) return;
  name = envfat::cmd::trim(name);
  if (!storedSpectrum(name).found) return missing(name, status);
  float h = 0, p = 0;
  std::vector<float> extra;
  if (!envfat::cmd::get_text("Descr", 72, descr, status) || !envfat::cmd::get_real(f.single[0], h, status) ||
      !envfat::cmd::get_real(f.single[1], p, status) || !readReals(f.single_extra, extra, status) ||
      !shapeTaken(f, extra, kNotChanged, status))
    return;
  Computed c = f.compute(grid, h, p, extra, g);
  if (f.type == "WAV-SPC-TH") c.par[2] = c.tz;
  if (!storeSpectrum(name, f.type, descr, c.par, grid, c.s)) {
    storeFailed(name);
    status = 1;
  }
}

void changeUser(int32_t& status) {
  const CommonDirectory dir;
  std::string name, descr;
  if (!envfat::cmd::get_text("Name", 8, name, status)) return;
  name = envfat::cmd::trim(name);
  if (!storedSpectrum(name).found) return missing(name, status);
  std::vector<float> freq, dens;
  if (!envfat::cmd::get_text("Descr", 72, descr, status) || !readPoints("Freq", kSpectrumPoints + 1, freq, status))
    return;
  if (static_cast<int32_t>(freq.size()) > kSpectrumPoints) {
    base::MSGPUT("Maximum number of frequencies is: $$$");
    base::MSGFIN(kSpectrumPoints);
    base::MSGPUT("This number has been exceeded. Change of");
    base::MSGPUT("wave spectrum $$$$$$$$ is terminated");
    base::MSGFTX(name);
    base::MSGUSE(2);
    status = 1;
    return;
  }
  if (!readPoints("Dens", kSpectrumPoints + 1, dens, status)) return;
  if (freq.empty() || dens.empty()) {
    base::MSGPUT("All wave frequencies removed");
    base::MSGPUT("The wave spectrum is not changed");
    base::MSGUSE(2);
    status = 1;
    return;
  }
  if (!checkPointCount(freq.size(), dens.size(), kSpectrumPoints, "All wave frequencies removed", status)) return;
  const int32_t n = static_cast<int32_t>(dens.size());
  std::vector<int32_t> perm(static_cast<std::size_t>(n));
  numerics::EFSRT1(1, n, freq.data(), dens.data(), perm.data());
  float hs = 0, tz = 0;
  pointSpectrumMoments(freq, dens, hs, tz);
  if (!storeSpectrum(name, "WAV-SPC-USER", descr, {static_cast<float>(n), hs, tz}, freq, dens)) {
    storeFailed(name);
    status = 1;
  }
}

struct Shown {
  std::string_view type, display, state;
};
constexpr Shown kShown[] = {{"WAV-SPC-GAMMA", "General Gamma", "SpcGamma"},
                            {"WAV-SPC-JONSWAP", "JONSWAP", "SpcJonswap"},
                            {"WAV-SPC-PM", "Pierson Moskowitz", "SpcPM"},
                            {"WAV-SPC-USER", "User Specified", "SpcUser"},
                            {"WAV-SPC-US2D", "2D User Specified", "SpcUS2D"},
                            {"WAV-SPC-TH", "Torsethaugen", "SpcTh"},
                            {"WAV-SPC-OCHIHUBB", "Ochi Hubble", "SpcOcciHubb"},
                            {"WAV-SPC-ISSC", "ISSC", "SpcISSC"}};

envfat::FieldIdCache& directionalIds() {
  static envfat::FieldIdCache ids;
  return ids;
}

// The directional spectrum NAME turned by "Rot" degrees: each of its
// directions d becomes d - Rot, taken into [0, 360). Nothing else changes.
void rotateDirectional(const std::string& name, int32_t& status) {
  const CommonDirectory dir;
  float rotation = 0.0f;
  if (!envfat::cmd::get_real("Rot", rotation, status)) return;
  // Beyond a million degrees a float no longer holds the fraction of a
  // turn, so the directions would come out wrong without a word.
  constexpr float kLargestRotation = 1.0e6f;
  if (!std::isfinite(rotation) || std::fabs(rotation) > kLargestRotation) {
    base::MSGPUT("Rotation refused: give at most 1000000 degrees either way");
    base::MSGUSE(2);
    ui::AINTRY(1);
    status = 1;
    return;
  }
  const auto& c = envfat::resolve_ids(directionalIds(), "DWC", {"DWC.NAM", "DWC.DIR", "DWC.WFD"});
  const int32_t rec = c[0] != 0 ? envfat::find_row(c[0], c[1], envfat::padded(name, 8)) : 0;
  if (rec == 0) {
    base::MSGPUT("Directional wave spectrum named $$$$$$$$ does not exist");
    base::MSGFTX(name);
    base::MSGPUT("No Directional wave spectrum data fetched");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  if (envfat::dynamic_count(c[0], rec, c[3]) < 1) return;
  const int32_t stored = envfat::dynamic_count(c[0], rec, c[2]);
  if (stored < 1) return;
  if (stored > envfat::kMaxSpectrumDirections) {
    base::MSGPUT("Directional wave spectrum $$$$$$$$ holds more directions than can be read");
    base::MSGFTX(name);
    base::MSGUSE(2);
    status = 1;
    return;
  }
  std::vector<float> radians(static_cast<std::size_t>(stored), 0.0f);
  int32_t n = stored, moved = 0;
  tabledb::DEDYAR(tabledb::JGET, c[0], rec, c[2], 1, n, radians, &moved);
  if (moved != stored) return void(status = 1);
  constexpr double kDegrees = 57.29577951308232;
  for (float& r : radians) {
    double d = static_cast<double>(r) * kDegrees - static_cast<double>(rotation);
    d = std::fmod(d, 360.0);
    if (d < 0.0) d += 360.0;
    r = static_cast<float>(d / kDegrees);
  }
  n = stored;
  tabledb::DEDYAR(tabledb::JPUT, c[0], rec, c[2], 1, n, radians, &moved);
  if (moved != stored) status = 1;
}

}  // namespace

void changeWaveSpectrum(int32_t& status) {
  status = 0;
  std::string name;
  if (!envfat::cmd::get_text("Name", 8, name, status)) return;
  StoredSpectrum s;
  {
    const CommonDirectory dir;
    s = storedSpectrum(envfat::cmd::trim(name));
  }
  if (!s.found) return missing(name, status);
  if (s.type == "WAV-SPC-ISSC") return changeFamily(issc(), status);
  if (s.type == "WAV-SPC-PM") return changeFamily(pm(), status);
  if (s.type == "WAV-SPC-GAMMA") return changeFamily(gamma(), status);
  if (s.type == "WAV-SPC-TH") return changeFamily(torsethaugen(), status);
  if (s.type == "WAV-SPC-JONSWAP")
    return changeFamily(std::lround(parameter(s, 9)) == 1 ? jonswapTz() : jonswapAlpha(), status);
  if (s.type == "WAV-SPC-OCHIHUBB") return ochiHubble(true, status);
  if (s.type == "WAV-SPC-USER") return changeUser(status);
  if (s.type == "WAV-SPC-US2D" && s.directional) return rotateDirectional(envfat::cmd::trim(name), status);
  // A type without a change routine is refused without a message.
  status = 1;
}

void showWaveSpectrum(int32_t& status) {
  status = 0;
  const CommonDirectory dir;
  std::string name;
  if (!envfat::cmd::get_text("Name", 8, name, status)) return;
  const StoredSpectrum s = storedSpectrum(envfat::cmd::trim(name));
  const Shown* shown = nullptr;
  for (const Shown& k : kShown)
    if (s.found && s.type == k.type) shown = &k;
  if (shown == nullptr) {
    base::MSGPUT("Change wave spectrum: Wave spectrum");
    base::MSGATX(1, envfat::cmd::trim(name));
    base::MSGATX(1, "does not exists or is not supported by the");
    base::MSGATX(1, "command.");
    base::MSGUSE(2);
    ui::AINTRY(1);
    status = 1;
    return;
  }
  for (const Shown& k : kShown) {
    if (&k == shown)
      ui::LuSetAppStateReq(k.state);
    else
      ui::LuClrAppStateReq(k.state);
  }
  const bool hstz = std::lround(parameter(s, 9)) == 1;
  if (shown->type == "WAV-SPC-JONSWAP") {
    (hstz ? ui::LuSetAppStateReq : ui::LuClrAppStateReq)("JonHsTz");
    (hstz ? ui::LuClrAppStateReq : ui::LuSetAppStateReq)("JonOmega");
  } else {
    ui::LuSetAppStateReq("JonHsTz");
    ui::LuSetAppStateReq("JonOmega");
  }
  if (!envfat::cmd::put_text("Descr", s.text, status) || !envfat::cmd::put_alt("SpcTyp", shown->display, status))
    return;
  std::vector<std::pair<std::string_view, std::size_t>> fields;
  const std::string_view t = shown->type;
  if (t == "WAV-SPC-GAMMA") fields = {{"GHs", 2}, {"GTz", 3}, {"GSL", 5}, {"GSN", 6}};
  if (t == "WAV-SPC-PM") fields = {{"PHs", 2}, {"PTz", 3}};
  if (t == "WAV-SPC-ISSC") fields = {{"IHs", 2}, {"IT1", 3}};
  if (t == "WAV-SPC-TH") fields = {{"THs", 2}, {"TTp", 5}};
  if (t == "WAV-SPC-OCHIHUBB")
    fields = {{"OHHss", 4}, {"OHTps", 5}, {"OHShs", 6}, {"OHHsw", 7}, {"OHTpw", 8}, {"OHShw", 9}};
  if (t == "WAV-SPC-JONSWAP") {
    if (!envfat::cmd::put_alt("SHsAl", hstz ? "Hs Tz" : "Alpha OmegaP", status)) return;
    fields = hstz ? decltype(fields){{"JHs", 2}, {"JTz", 3}, {"JSHGam", 6}, {"JSHSiA", 7}, {"JSHSiB", 8}}
                  : decltype(fields){{"JAlp", 5}, {"JOmP", 4}, {"JSAGam", 6}, {"JSASiA", 7}, {"JSASiB", 8}};
  }
  for (const auto& [item, k] : fields)
    if (!envfat::cmd::put_real(item, parameter(s, k), status)) return;
  if (t == "WAV-SPC-US2D") envfat::cmd::put_real("Rot", 0.0f, status);
  if (t == "WAV-SPC-USER") {
    const int32_t n = static_cast<int32_t>(std::lround(parameter(s, 1)));
    if (n <= 0) return;
    std::vector<float> x(kSpectrumPoints), y(kSpectrumPoints);
    int32_t got = 0, gst = 0;
    envfat::EFGFUV(envfat::padded(name, 8), got, x, y, gst);
    got = std::clamp(std::min(got, n), 0, kSpectrumPoints);
    if (envfat::cmd::put_reals("Freq", std::span<const float>(x.data(), static_cast<std::size_t>(got)), status))
      envfat::cmd::put_reals("Dens", std::span<const float>(y.data(), static_cast<std::size_t>(got)), status);
  }
}

void waveSpectrumParameters(int32_t& status) {
  status = 0;
  static std::vector<std::string> last;
  std::string name;
  if (!envfat::cmd::get_text("Name", 8, name, status)) return;
  StoredSpectrum s;
  {
    const CommonDirectory dir;
    s = storedSpectrum(envfat::cmd::trim(name));
  }
  const std::string_view t = s.type;
  std::vector<std::string> names;
  if (t == "WAV-SPC-PM" || t == "WAV-SPC-US2D") names = {"Hs", "Tz"};
  if (t == "WAV-SPC-ISSC") names = {"Hs", "T1"};
  if (t == "WAV-SPC-GAMMA") names = {"Hs", "Tz", "L", "N"};
  if (t == "WAV-SPC-TH") names = {"Hs", "Tp"};
  if (t == "WAV-SPC-OCHIHUBB") names = {"HsS", "TpS", "GamS", "HsW", "TpW", "GamW"};
  if (t == "WAV-SPC-JONSWAP") {
    names = std::lround(parameter(s, 9)) == 1 ? std::vector<std::string>{"Hs", "Tz"}
                                                : std::vector<std::string>{"Alpha", "Omega-p"};
    names.insert(names.end(), {"Gamma", "Sigma-A", "Sigma-B"});
  }
  if (s.found && !names.empty()) last = names;
  if (envfat::cmd::put_texts("Param", last, status)) envfat::cmd::put_real("Rot", 0.0f, status);
}

}  // namespace respstat

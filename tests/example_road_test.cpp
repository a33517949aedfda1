// The bundled example end to end: the keldar program runs the example's
// command file on a copy of the generated results file in a scratch folder.
// Its printed usage factors and the usage records read back from the
// reopened model database are checked against golden files, against a
// replay of the journal the run wrote, against the prints of the database
// reopened by the example's second command file, and against the
// narrow-band closed form computed here from the generator's transfer
// function, sea states and the settings the command file makes. The dump
// of a point, a damaged results file and the unchanged input file are
// checked as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fatigue/run/records/records.h"
#include "fatigue/selection/selection_test_support.h"
#include "envfat/library/sncurves.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "tools/example_model.h"

namespace {

struct UseRow {
  std::string run, member;
  int32_t position = 0, point = 0;  // USE.POS, USE.HTP
  double usage = 0.0;
};

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

std::string trimmed(std::string s) {
  s.erase(0, std::min(s.size(), s.find_first_not_of(' ')));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// FNV-1a of a file's bytes.
uint64_t checksum(const std::string& path) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : slurp(path)) h = (h ^ c) * 1099511628211ull;
  return h;
}

class ExampleRoad : public selection::test::SelectionModel {
 protected:
  std::string out;  // the last session's screen output

  void SetUp() override {
    SelectionModel::SetUp();
    std::filesystem::copy_file(KELDAR_EXAMPLE_KVN, path("EXAMPLE.KVN"));
  }
  // keldar in the scratch folder on model NAME with STATUS and a command
  // file; returns its exit status (-1 when it did not exit normally).
  int keldar(std::string_view name, std::string_view status, const std::string& commands) {
    const std::string cmd = std::string(KELDAR_EXE) + " /INTERFACE=LINE /PREFIX=./ /NAME=" + std::string(name) +
                            " /STATUS=" + std::string(status) + " /COMMAND-FILE=" + commands +
                            " < /dev/null > out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    out = slurp(path("out.txt"));
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  int example() { return keldar("EXAMPLE", "NEW", std::string(KELDAR_EXAMPLES) + "/example.jnl"); }

  // The usage records of the runs in the model database NAME, in table order.
  std::vector<UseRow> usage(std::string_view name) {
    std::vector<UseRow> rows;
    EXPECT_EQ(start("Old", name), 0);
    std::map<int32_t, std::string> runs;
    for (const char* r : {"R1", "R2", "R3"}) runs[run::findRun(r)] = r;
    in_model([&] {
      const int32_t tab = fid("USE");
      int32_t rec = tabledb::JNOADR;
      for (;;) {
        tabledb::DSADAD(tab, tabledb::JALLNX, rec);
        if (rec <= 0) break;
        const auto r = runs.find(respdata::get_int(tab, rec, fid("USE.RUN")));
        rows.push_back({r == runs.end() ? "?" : r->second, trimmed(respdata::get_text(tab, rec, fid("USE.MEM"), 8)),
                        respdata::get_int(tab, rec, fid("USE.POS")), respdata::get_int(tab, rec, fid("USE.HTP")),
                        respdata::get_real(tab, rec, fid("USE.REA"))});
      }
    });
    float life = 0.0f;
    tabledb::DAGERC("FATIGUE LIFE", life);
    life_ = life;
    finish();
    return rows;
  }
  double life_ = 0.0;
};

std::string text(const std::vector<UseRow>& rows) {
  std::ostringstream s;
  for (const UseRow& r : rows) {
    char b[96];
    std::snprintf(b, sizeof b, "%s %s %d %d %.6e\n", r.run.c_str(), r.member.c_str(), r.position, r.point, r.usage);
    s << b;
  }
  return s.str();
}

std::vector<UseRow> parse(const std::string& t) {
  std::vector<UseRow> rows;
  std::istringstream s(t);
  UseRow r;
  while (s >> r.run >> r.member >> r.position >> r.point >> r.usage) rows.push_back(r);
  return rows;
}

// Same runs, members and points in the same order, usage factors within
// 1e-5 relative.
void expectSame(const std::vector<UseRow>& want, const std::vector<UseRow>& got) {
  ASSERT_EQ(want.size(), got.size()) << text(got);
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(want[i].run, got[i].run) << i;
    EXPECT_EQ(want[i].member, got[i].member) << i;
    EXPECT_EQ(want[i].position, got[i].position) << i;
    EXPECT_EQ(want[i].point, got[i].point) << i;
    EXPECT_NEAR(want[i].usage, got[i].usage, 1e-5 * want[i].usage) << i << " " << want[i].member;
  }
}

std::vector<UseRow> golden() { return parse(slurp(std::string(KELDAR_TEST_DATA_DIR) + "/example/usage.golden")); }

// The tables of the two result prints in a session's output: from the
// column heads of the element print to its failure count, and of the
// hotspot print to its count of failed interpolation points.
std::string printedTables(const std::string& out) {
  std::string t;
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"Element Stat", "Number of elements failed"},
                                 {"HotName  FatPnt", "Number of interpolation points failed"}}) {
    const std::size_t a = out.find(from);
    const std::size_t b = a == std::string::npos ? a : out.find(to, a);
    if (b == std::string::npos) return t + "(no table from '" + from + "')\n";
    t += out.substr(a, out.find('\n', b) + 1 - a);
  }
  return t;
}

// The result rows of the element and hotspot prints in TEXT (fields split
// by blanks, and by SEPARATOR too): an element row is the element number,
// its status and usage factor; a hotspot row the hotspot TOE, the point,
// its status and usage factor. Keys in print order with their factors.
struct ResultRow {
  std::string key;
  double usage;
};
std::vector<ResultRow> resultRows(const std::string& text, char separator = ' ') {
  std::vector<ResultRow> rows;
  std::istringstream lines(text);
  const auto status = [](const std::string& t) { return t == "PASS" || t == "*FAIL" || t == "*FAIL*"; };
  for (std::string line; std::getline(lines, line);) {
    std::replace(line.begin(), line.end(), separator, ' ');
    std::istringstream f(line);
    std::vector<std::string> t;
    for (std::string w; f >> w;) t.push_back(w);
    if (t.size() >= 3 && std::all_of(t[0].begin(), t[0].end(), ::isdigit) && status(t[1]))
      rows.push_back({"element " + t[0], std::stod(t[2])});
    else if (t.size() >= 4 && t[0] == "TOE" && status(t[2]))
      rows.push_back({"TOE " + t[1], std::stod(t[3])});
  }
  return rows;
}

std::string printedGolden() { return slurp(std::string(KELDAR_TEST_DATA_DIR) + "/example/printed.golden"); }

// --- The independent computation -------------------------------------------------------------
// What the example's command file sets: direction probabilities, cos^2
// spreading about each main direction (weights over the directions'
// sectors), the QVT-NA sea states with
// Pierson-Moskowitz spectra, a one-slope SN curve (m = 3, log A = 12.164)
// with the standard thickness correction (reference 25 mm, exponent 0.25).
constexpr double kSlope = 3.0, kLogA = 12.164;
const double kProbability[12] = {0.12, 0.09, 0.07, 0.06, 0.07, 0.09, 0.12, 0.09, 0.07, 0.06, 0.07, 0.09};

// Gauss-Legendre rule of 10 points on [-1, 1].
constexpr double kGx[5] = {0.1488743389816312, 0.4333953941292472, 0.6794095682990244, 0.8650633666889845,
                           0.9739065285171717};
constexpr double kGw[5] = {0.2955242247147529, 0.2692667193099963, 0.2190863625159820, 0.1494513491505806,
                           0.0666713443086881};

template <class F>
double integrate(F f, double a, double b, int pieces = 16) {
  double s = 0.0;
  const double h = (b - a) / pieces;
  for (int p = 0; p < pieces; ++p) {
    const double c = a + (p + 0.5) * h, r = h / 2;
    for (int i = 0; i < 5; ++i) s += kGw[i] * r * (f(c - r * kGx[i]) + f(c + r * kGx[i]));
  }
  return s;
}

// The squared transfer function between the file's frequencies as the
// moments take it: a parabola per interval (from 0, where it is 0; the mean
// of the two parabolas through neighbouring triples inside; one parabola on
// the first and last interval), and beyond the last frequency a parabola
// in x = w^-4 through the origin and the last two points.
struct Interpolant {
  std::vector<double> w, y;  // w[0] = 0, y[0] = 0
  static double lagrange(const double* x, const double* v, double t) {
    double s = 0.0;
    for (int i = 0; i < 3; ++i) {
      double l = v[i];
      for (int j = 0; j < 3; ++j)
        if (j != i) l *= (t - x[j]) / (x[i] - x[j]);
      s += l;
    }
    return s;
  }
  // On interval k (w[k-1], w[k]), k = 1..n.
  double at(std::size_t k, double t) const {
    const std::size_t n = w.size() - 1;
    auto par = [&](std::size_t first) { return lagrange(&w[first], &y[first], t); };
    if (k == 1) return par(0);
    if (k == n) return par(n - 2);
    return 0.5 * (par(k - 2) + par(k - 1));
  }
  double tail(double t) const {
    const std::size_t n = w.size() - 1;
    const double x[3] = {0.0, std::pow(w[n - 1], -4.0), std::pow(w[n], -4.0)}, v[3] = {0.0, y[n - 1], y[n]};
    return lagrange(x, v, std::pow(t, -4.0));
  }
};

// Moments m0 and m2 of the response of a Pierson-Moskowitz sea state.
void moments(const Interpolant& h, double hs, double tz, double& m0, double& m2) {
  const double a = 4.0 * std::pow(example_model::kPi, 3) * hs * hs / std::pow(tz, 4);
  const double b = 16.0 * std::pow(example_model::kPi, 3) / std::pow(tz, 4);
  auto spectrum = [&](double w) { return w <= 0.0 ? 0.0 : a * std::pow(w, -5.0) * std::exp(-b * std::pow(w, -4.0)); };
  m0 = m2 = 0.0;
  const std::size_t n = h.w.size() - 1;
  for (std::size_t k = 1; k <= n; ++k) {
    m0 += integrate([&](double w) { return h.at(k, w) * spectrum(w); }, h.w[k - 1], h.w[k]);
    m2 += integrate([&](double w) { return w * w * h.at(k, w) * spectrum(w); }, h.w[k - 1], h.w[k]);
  }
  // The tail in u = 1 / w: dw = du / u^2.
  const double umax = 1.0 / h.w[n];
  m0 += integrate([&](double u) { return u <= 0 ? 0.0 : h.tail(1 / u) * spectrum(1 / u) / (u * u); }, 0.0, umax, 64);
  m2 += integrate([&](double u) { return u <= 0 ? 0.0 : h.tail(1 / u) * spectrum(1 / u) / (u * u * u * u); }, 0.0,
                  umax, 64);
}

// D = sum over main directions and sea states of P nu0 T / A (2 sqrt(2 m0))^m
// Gamma(1 + m/2) for the stress amplitude SCALE |H(w)| a(theta) of every
// wave direction, with cos^2 spreading about each main direction.
double closedFormDamage(double scale, double years) {
  const std::vector<float> dirs = example_model::directions(), omegas = example_model::frequencies();
  Interpolant h;
  h.w.push_back(0.0);
  h.y.push_back(0.0);
  for (float w : omegas) {
    h.w.push_back(w);
    h.y.push_back(std::norm(example_model::waveLoad(w)) * scale * scale);
  }
  const envfat::ScatterDiagram* na = nullptr;
  for (const auto& d : envfat::standard_scatter_diagrams())
    if (d.name == "QVT-NA") na = &d;
  EXPECT_NE(na, nullptr);
  if (!na) return 0.0;
  struct Sea {
    double p, m0, m2;
  };
  std::vector<Sea> seas;
  for (std::size_t j = 0; j < na->heights.size(); ++j)
    for (std::size_t k = 0; k < na->periods.size(); ++k) {
      const int32_t c = na->counts[j * na->periods.size() + k];
      if (c == 0) continue;
      Sea s{static_cast<float>(c * 1e-5), 0, 0};
      moments(h, na->heights[j], na->periods[k], s.m0, s.m2);
      seas.push_back(s);
    }
  const double t = years * 31536000.0, lnA = kLogA * std::log(10.0);
  double d = 0.0;
  for (std::size_t i = 0; i < dirs.size(); ++i) {
    // The spread direction factor sum_j w_ij a_j^2: the directions within 90
    // degrees of the main one, each weighted by the integral of cos^2 over
    // its sector (from half-way to its neighbours, the outer ones to +-90).
    std::vector<std::pair<double, double>> near;  // relative angle (radians), a_j^2
    for (float dj : dirs) {
      const double rel = std::remainder(static_cast<double>(dj) - dirs[i], 360.0);
      if (std::abs(rel) <= 90.0 + 1e-3)
        near.emplace_back(rel * example_model::kPi / 180.0, std::pow(example_model::directionFactor(dj), 2));
    }
    std::sort(near.begin(), near.end());
    auto cos2 = [](double t) { return t / 2 + std::sin(2 * t) / 4; };  // integral of cos^2 from 0
    double wsum = 0.0, a2 = 0.0;
    for (std::size_t j = 0; j < near.size(); ++j) {
      const double lo = j == 0 ? -example_model::kPi / 2 : (near[j - 1].first + near[j].first) / 2;
      const double hi = j + 1 == near.size() ? example_model::kPi / 2 : (near[j].first + near[j + 1].first) / 2;
      const double wt = cos2(hi) - cos2(lo);
      wsum += wt;
      a2 += wt * near[j].second;
    }
    a2 /= wsum;
    for (const Sea& s : seas) {
      const double m0 = a2 * s.m0, m2 = a2 * s.m2;
      const double nu0 = std::sqrt(m2 / m0) / (2.0 * example_model::kPi);
      d += kProbability[i] * s.p * nu0 * t * std::exp(-lnA) * std::pow(2.0 * std::sqrt(2.0 * m0), kSlope) *
           std::tgamma(1.0 + kSlope / 2.0);
    }
  }
  return d;
}

TEST_F(ExampleRoad, RunsToItsEndLeavesItsInputUnchangedAndMatchesTheGoldenFile) {
  const uint64_t before = checksum(path("EXAMPLE.KVN"));
  ASSERT_EQ(example(), 0) << out;
  for (const char* want : {"Superelement DECK transferred: 228 elements, 595 joints, 360 result cases.",
                           "Hotspot TOE created.", "Run R1 completed.", "Run R2 completed.",
                           "Model database ./EXAMPLE.mod saved and closed."})
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
  EXPECT_EQ(out.find("END OF INPUT"), std::string::npos) << out;
  EXPECT_EQ(checksum(path("EXAMPLE.KVN")), before);
  EXPECT_EQ(printedTables(out), printedGolden());
  // The dump of the hotspot run R3.
  const std::string dump = slurp(path("TOEDmp.lis"));
  EXPECT_NE(dump.find("H O T S P O T S"), std::string::npos) << out;
  EXPECT_NE(dump.find("RUN      : R3"), std::string::npos);
  EXPECT_NE(slurp(path("TOEPex.lis")).find("RUN      : R3"), std::string::npos);
  const std::vector<UseRow> rows = usage("EXAMPLE");
  expectSame(golden(), rows);
}

// A design life of 40 years, set by DEFINE FATIGUE-CONSTANTS before the
// runs, doubles every usage factor of the golden file (which holds those of
// the default 20 years), and the life is kept in the model database.
TEST_F(ExampleRoad, ADesignLifeOf40YearsDoublesEveryUsageFactor) {
  std::ifstream in(std::string(KELDAR_EXAMPLES) + "/example.jnl");
  std::ofstream jnl(path("example40.jnl"));
  bool inserted = false;
  for (std::string line; std::getline(in, line);) {
    if (!inserted && line.rfind("RUN FATIGUE-CHECK", 0) == 0) {
      jnl << "DEFINE FATIGUE-CONSTANTS : : 40 ;\n";
      inserted = true;
    }
    jnl << line << "\n";
  }
  jnl.close();
  ASSERT_TRUE(inserted);
  ASSERT_EQ(keldar("EXAMPLE", "NEW", "example40.jnl"), 0) << out;
  std::vector<UseRow> want = golden();
  ASSERT_FALSE(want.empty());
  for (UseRow& r : want) r.usage *= 2.0;
  expectSame(want, usage("EXAMPLE"));
  EXPECT_FLOAT_EQ(life_, 40.0f);
}

// The print file and the semicolon file of the work folder hold the same
// element and hotspot rows as the screen's tables, with the same usage
// factors to the screen's precision.
TEST_F(ExampleRoad, ItsPrintFileAndSemicolonFileHoldTheScreensResults) {
  ASSERT_EQ(example(), 0) << out;
  const std::vector<ResultRow> screen = resultRows(printedTables(out));
  ASSERT_EQ(screen.size(), 22u) << printedTables(out);
  for (const auto& [file, separator] : {std::pair<const char*, char>{"EXAMPLE.LIS", ' '}, {"EXAMPLE.csv", ';'}}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(std::filesystem::exists(path(file)));
    const std::vector<ResultRow> printed = resultRows(slurp(path(file)), separator);
    ASSERT_EQ(printed.size(), screen.size()) << slurp(path(file));
    for (std::size_t i = 0; i < screen.size(); ++i) {
      EXPECT_EQ(printed[i].key, screen[i].key) << i;
      EXPECT_NEAR(printed[i].usage, screen[i].usage, 6e-3 * screen[i].usage) << screen[i].key;
    }
  }
  // Only the semicolon file separates its fields by semicolons.
  EXPECT_NE(slurp(path("EXAMPLE.csv")).find(" 86      ;*FAIL;"), std::string::npos);
  EXPECT_EQ(slurp(path("EXAMPLE.LIS")).find(";*FAIL;"), std::string::npos);
}

TEST_F(ExampleRoad, ItsJournalReplayedInANewDatabasePrintsTheSameUsageFactors) {
  ASSERT_EQ(example(), 0) << out;
  ASSERT_EQ(keldar("REPLAY", "NEW", "EXAMPLE.JNL"), 0) << out;
  EXPECT_NE(out.find("Run R3 completed."), std::string::npos) << out;
  EXPECT_EQ(printedTables(out), printedGolden());
  expectSame(golden(), usage("REPLAY"));
}

// TEXT with every line that shows a clock time (hh:mm:ss: the dates and
// times of a session) put as "(clock)".
std::string withoutClock(const std::string& text) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::istringstream in(text);
  std::string line, s;
  while (std::getline(in, line)) {
    bool clock = false;
    for (std::size_t i = 0; i + 8 <= line.size() && !clock; ++i)
      clock = digit(line[i]) && digit(line[i + 1]) && line[i + 2] == ':' && digit(line[i + 3]) &&
              digit(line[i + 4]) && line[i + 5] == ':' && digit(line[i + 6]) && digit(line[i + 7]);
    s += clock ? std::string("(clock)") : line;
    s += '\n';
  }
  return s;
}

// The runs of the example on one thread, on two and on every core of the
// machine (KELDAR_THREADS, and by default): the same screen output, print file, semicolon
// file and dumps to the byte (dates and clock times aside), the same usage
// records to the bit, and the golden files.
TEST_F(ExampleRoad, OneTwoAndAllThreadsGiveTheSameFilesAndResults) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  struct Files {
    std::string screen, print, semicolon, dump, extremes;
    std::vector<UseRow> rows;
  };
  std::vector<Files> runs;
  // "": not set, every core by default.
  for (const std::string& threads : {std::string("1"), std::string("2"), std::to_string(cores), std::string()}) {
    SCOPED_TRACE("KELDAR_THREADS=" + threads);
    for (const char* f : {"EXAMPLE.mod", "EXAMPLE.JNL", "EXAMPLE.LIS", "EXAMPLE.csv", "TOEDmp.lis", "TOEPex.lis"})
      std::filesystem::remove(path(f));
    if (threads.empty()) ::unsetenv("KELDAR_THREADS");
    else ASSERT_EQ(::setenv("KELDAR_THREADS", threads.c_str(), 1), 0);
    ASSERT_EQ(example(), 0) << out;
    EXPECT_EQ(out.find("KELDAR_THREADS"), std::string::npos) << out;
    EXPECT_EQ(printedTables(out), printedGolden());
    Files f;
    f.screen = withoutClock(out);
    f.print = withoutClock(slurp(path("EXAMPLE.LIS")));
    f.semicolon = withoutClock(slurp(path("EXAMPLE.csv")));
    f.dump = withoutClock(slurp(path("TOEDmp.lis")));
    f.extremes = withoutClock(slurp(path("TOEPex.lis")));
    EXPECT_NE(f.dump.find("RUN      : R3"), std::string::npos);
    f.rows = usage("EXAMPLE");
    expectSame(golden(), f.rows);
    runs.push_back(std::move(f));
  }
  ::unsetenv("KELDAR_THREADS");
  for (std::size_t i = 1; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].screen, runs[0].screen) << i;
    EXPECT_EQ(runs[i].print, runs[0].print) << i;
    EXPECT_EQ(runs[i].semicolon, runs[0].semicolon) << i;
    EXPECT_EQ(runs[i].dump, runs[0].dump) << i;
    EXPECT_EQ(runs[i].extremes, runs[0].extremes) << i;
    ASSERT_EQ(runs[i].rows.size(), runs[0].rows.size());
    for (std::size_t r = 0; r < runs[0].rows.size(); ++r) {
      EXPECT_EQ(runs[i].rows[r].member, runs[0].rows[r].member) << r;
      EXPECT_EQ(runs[i].rows[r].position, runs[0].rows[r].position) << r;
      EXPECT_EQ(runs[i].rows[r].usage, runs[0].rows[r].usage) << r << " " << runs[0].rows[r].member;
    }
  }
}

// The example's command file up to its check points, then TAIL.
std::string exampleUpToTheRuns(const std::string& tail) {
  std::istringstream in(slurp(std::string(KELDAR_EXAMPLES) + "/example.jnl"));
  std::string line, s;
  while (std::getline(in, line) && line.rfind("RUN FATIGUE-CHECK", 0) != 0) s += line + "\n";
  return s + tail;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// An element in the middle of the element run whose damage cannot be
// computed ends the run with the one-thread messages, on one thread, on
// two and on four: the same screen and the same usage records stored before it.
TEST_F(ExampleRoad, APointThatFailsInAThreadedRunEndsItAsOnOneThread) {
  {
    std::ofstream f(path("bad.jnl"));
    f << exampleUpToTheRuns(
        "CREATE SN-CURVE CBAD LOGA 'steep' 3e38 3e38 7 DEFAULT-TAIL\n"
        "ASSIGN FATIGUE SN-CURVE 209 CBAD\n"
        "RUN FATIGUE-CHECK R1 'elements at the bracket toe' ELEMENT-FATIGUE-CHECK YES YES YES\n"
        "FILE EXIT\n");
  }
  std::vector<std::string> screens;
  std::vector<std::vector<UseRow>> stored;
  std::vector<int> codes;
  for (const char* threads : {"1", "2", "4"}) {
    SCOPED_TRACE(std::string("KELDAR_THREADS=") + threads);
    std::filesystem::remove(path("BAD.mod"));
    std::filesystem::remove(path("BAD.JNL"));
    ASSERT_EQ(::setenv("KELDAR_THREADS", threads, 1), 0);
    codes.push_back(keldar("BAD", "NEW", path("bad.jnl")));
    EXPECT_NE(codes.back(), 0) << out;
    EXPECT_EQ(occurrences(out, "Error fatigue checking element 209"), 1u) << out;
    EXPECT_EQ(occurrences(out, "Error in gamma function"), 1u) << out;
    EXPECT_NE(out.find("Run attempt R1 failed"), std::string::npos) << out;
    EXPECT_EQ(out.find("Run R1 completed."), std::string::npos) << out;
    screens.push_back(withoutClock(out));
    stored.push_back(usage("BAD"));
  }
  ::unsetenv("KELDAR_THREADS");
  for (std::size_t i = 1; i < codes.size(); ++i) {
    EXPECT_EQ(codes[i], codes[0]) << i;
    EXPECT_EQ(screens[i], screens[0]) << i;
    ASSERT_EQ(stored[i].size(), stored[0].size()) << i;
    for (std::size_t r = 0; r < stored[0].size(); ++r) {
      EXPECT_EQ(stored[i][r].member, stored[0][r].member) << r;
      EXPECT_EQ(stored[i][r].usage, stored[0][r].usage) << r;
    }
  }
}

// The element run of the example at every kind of element check point
// completes, with a usage factor for each of the 19 elements at the toe:
// the corner and surface extrapolations pair the shells' stress points
// through the thickness by their grid.
TEST_F(ExampleRoad, ElementRunsAtEveryKindOfCheckPointComplete) {
  for (const char* kind : {"STRS-PNT", "CORN-PNT", "SURF-PNT", "MID-PLAN"}) {
    SCOPED_TRACE(kind);
    std::string commands = exampleUpToTheRuns(
        "RUN FATIGUE-CHECK R1 'elements at the bracket toe' ELEMENT-FATIGUE-CHECK NO NO NO\nFILE EXIT\n");
    const std::string given = "ELEMENTS STRS-PNT TOP";
    const std::size_t at = commands.find(given);
    ASSERT_NE(at, std::string::npos);
    commands.replace(at, given.size(), std::string("ELEMENTS ") + kind + " TOP");
    {
      std::ofstream f(path("kind.jnl"));
      f << commands;
    }
    std::filesystem::remove(path("KIND.mod"));
    std::filesystem::remove(path("KIND.JNL"));
    ASSERT_EQ(keldar("KIND", "NEW", path("kind.jnl")), 0) << out;
    EXPECT_NE(out.find("Run R1 completed."), std::string::npos) << out;
    const std::vector<UseRow> rows = usage("KIND");
    std::set<std::string> members;
    for (const UseRow& r : rows) {
      if (r.run != "R1") continue;
      members.insert(r.member);
      EXPECT_GT(r.usage, 0.0f) << r.member;
    }
    EXPECT_EQ(members.size(), 19u);
  }
}

// A thread count that cannot be used is reported at the run, which goes on
// with one thread to the golden results.
TEST_F(ExampleRoad, AThreadCountThatCannotBeUsedIsReportedAndTheRunGoesOn) {
  {
    std::ofstream f(path("one.jnl"));
    f << exampleUpToTheRuns(
        "RUN FATIGUE-CHECK R1 'elements at the bracket toe' ELEMENT-FATIGUE-CHECK YES YES YES\nFILE EXIT\n");
  }
  std::vector<UseRow> want;
  for (const UseRow& r : golden())
    if (r.run == "R1") want.push_back(r);
  for (const char* threads : {"0", "-2", "100000", "all"}) {
    SCOPED_TRACE(std::string("KELDAR_THREADS=") + threads);
    std::filesystem::remove(path("ONE.mod"));
    std::filesystem::remove(path("ONE.JNL"));
    ASSERT_EQ(::setenv("KELDAR_THREADS", threads, 1), 0);
    ASSERT_EQ(keldar("ONE", "NEW", path("one.jnl")), 0) << out;
    EXPECT_EQ(occurrences(out, std::string("KELDAR_THREADS is \"") + threads +
                                   "\"; it must be a whole number from 1 to 256."),
              1u)
        << out;
    EXPECT_EQ(occurrences(out, "The fatigue check runs on one thread."), 1u) << out;
    EXPECT_NE(out.find("Run R1 completed."), std::string::npos) << out;
    expectSame(want, usage("ONE"));
  }
  ::unsetenv("KELDAR_THREADS");
}

TEST_F(ExampleRoad, TheReopenedDatabasePrintsTheSameUsageFactors) {
  ASSERT_EQ(example(), 0) << out;
  ASSERT_EQ(keldar("EXAMPLE", "OLD", std::string(KELDAR_EXAMPLES) + "/example-reopen.jnl"), 0) << out;
  EXPECT_EQ(out.find("END OF INPUT"), std::string::npos) << out;
  EXPECT_EQ(printedTables(out), printedGolden());
  expectSame(golden(), usage("EXAMPLE"));
}

// Each element's usage record holds its worst check position: for a
// 4-node deck shell (30 mm, with the thickness correction), an 8-node web
// shell (12 mm, none) and a 20-node solid at the toe it equals the closed
// form at the position nearest the toe; the hotspot's three points (the
// extrapolated hotspot, t/2 and 3t/2) of runs R2 and R3 equal it at their
// own x.
TEST_F(ExampleRoad, UsageFactorsEqualTheNarrowBandClosedFormOfTheTransferFunction) {
  ASSERT_EQ(example(), 0) << out;
  const std::vector<UseRow> rows = usage("EXAMPLE");
  ASSERT_GT(life_, 0.0);
  const example_model::Generated g = example_model::generate(1, example_model::directions(),
                                                             example_model::frequencies());
  const example_model::Layout& l = g.layout;
  const double x0 = l.toe(), gp = 1.0 / std::sqrt(3.0), cell = example_model::kCell;
  const double t = example_model::kDeckThickness;
  struct Element {
    int name;
    double x;                      // the worst position's x
    double thickness;              // thickness factor
    std::vector<int32_t> positions;  // the positions at that x
  } elements[] = {
      {g.names.deckElement, x0 - cell + cell * (1 + gp) / 2, std::pow(t / 25.0, 0.25), {7, 10}},
      {g.names.webElement, x0 - cell + cell * (1 + gp) / 2, 1.0, {6, 8}},
      {g.names.solidElement, x0 + t * (1 - gp) / 2, 1.0, {1, 3, 5, 7}},
  };
  for (const Element& e : elements) {
    const double want = closedFormDamage(example_model::pattern(l, e.x) * e.thickness, life_);
    int seen = 0;
    for (const UseRow& r : rows) {
      if (r.run != "R1" || r.member != std::to_string(e.name)) continue;
      ++seen;
      EXPECT_NEAR(r.usage, want, 1e-4 * want) << r.member;
      EXPECT_NE(std::find(e.positions.begin(), e.positions.end(), r.position), e.positions.end())
          << r.member << " " << r.position;
    }
    EXPECT_EQ(seen, 1) << e.name << "\n" << text(rows);
  }
  // The hotspot (point kind 1), its t/2 (2) and 3t/2 (3) points.
  const std::map<int32_t, double> hotspot = {{10001, example_model::pattern(l, x0)},
                                             {20001, example_model::pattern(l, x0 + t / 2)},
                                             {30001, example_model::pattern(l, x0 + 1.5 * t)}};
  std::map<int32_t, int> seen;
  for (const UseRow& r : rows) {
    if (r.run != "R2" && r.run != "R3") continue;
    const auto it = hotspot.find(r.point);
    ASSERT_NE(it, hotspot.end()) << r.point;
    const double d = closedFormDamage(it->second, life_);
    EXPECT_NEAR(r.usage, d, 1e-4 * d) << r.point;
    ++seen[r.point];
  }
  EXPECT_EQ(seen, (std::map<int32_t, int>{{10001, 2}, {20001, 2}, {30001, 2}})) << text(rows);
}

// A results file cut short or with a damaged head: a clear message, no
// run, and an exit code that says so; never a crash.
TEST_F(ExampleRoad, ADamagedResultsFileGivesAClearErrorAndAFailingExitCode) {
  const std::string good = slurp(path("EXAMPLE.KVN"));
  struct Damage {
    const char* what;
    std::string bytes;
    const char* message;
  } damages[] = {
      {"cut to a third", good.substr(0, good.size() / 3), "The results file's first data base cannot be selected."},
      {"head overwritten", std::string(4096, '\x7f') + good.substr(4096), "Results file holds no results"},
      {"empty", "", "Results file holds no results"}};
  for (const Damage& d : damages) {
    {
      std::ofstream f(path("EXAMPLE.KVN"), std::ios::binary | std::ios::trunc);
      f << d.bytes;
    }
    const int rc = std::system((std::string(KELDAR_EXAMPLES) + "/run-example " + std::string(KELDAR_BUILD_DIR) + " " +
                                dir.string() + " > script.txt 2>&1")
                                   .c_str());
    const std::string said = slurp(path("script.txt"));
    ASSERT_TRUE(WIFEXITED(rc)) << d.what << "\n" << said;
    EXPECT_NE(WEXITSTATUS(rc), 0) << d.what << "\n" << said;
    EXPECT_EQ(said.find("Run R1 completed."), std::string::npos) << d.what;
    EXPECT_NE(said.find(d.message), std::string::npos) << d.what << "\n" << said;
    // The failed FILE OPEN ends the session with the exit code of a failed command.
    EXPECT_NE(said.find("run-example: keldar ended with exit code 5"), std::string::npos) << d.what;
  }
}

}  // namespace

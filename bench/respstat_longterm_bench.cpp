// Long-term response with a Weibull fit (RSLTRS) on a scratch model
// database: 12 wave directions, a scatter diagram of 200 sea states (20
// heights x 10 periods, so 10 unit spectra per direction) and 10 response
// levels, beside a plain loop that forms the same Rayleigh exceedance sums
// from the short-term store the engine filled, once per direction.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "bench/scratch_database.h"
#include "bench/times_reporter.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/frame/frame.h"
#include "envfat/tables/tables.h"
#include "numerics/spectra/spectra.h"
#include "respdata/access/access.h"
#include "respdata/tables/tables.h"
#include "respstat/engine/engine.h"
#include "respstat/env/env.h"
#include "respstat/frame/frame.h"
#include "respstat/stats/stats.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/msgout.h"

namespace {

constexpr int kDirs = 12, kHeights = 20, kPeriods = 10, kGrid = 201;

std::vector<float> directions() {
  std::vector<float> d;
  for (int i = 0; i < kDirs; ++i) d.push_back(30.0f * static_cast<float>(i));
  return d;
}

bool setUp(const std::string& folder) {
  using namespace tabledb;
  if (!keldar_bench::begin_scratch_database(folder)) return false;
  int32_t ierr = 0;
  int32_t st = 0;
  DADADM(st);
  DADCTB(st);
  respdata::RSDSUP(st);
  respdata::FCDRIF(st);
  respdata::FCDLST(st);
  respdata::RSDTAB(st);
  respdata::FCDRES(st);
  envfat::EFDFUN(st);
  envfat::EFDFWD(st);
  envfat::EFDSNC(st);
  envfat::EFDWST(st);
  DSDIRU(20, 1, 0, " ", ierr);
  DEDCID(ierr);
  int32_t one = 1;
  DASDIR("INSTALL", one);
  DAINIC("FIL DBS UNIT", 20, " ", st);
  respstat::RSINCD(37, st);
  if (st != 0) return false;
  const float lo[1] = {0.05f}, hi[1] = {4.0f};
  DACHRA("LOWER FREQ", 1, lo, 1, st);
  DACHRA("UPPER FREQ", 1, hi, 1, st);
  // The shape, a unit transfer function at every direction, the diagram.
  std::vector<std::string> text = {"bench", " ", " "};
  int32_t scale[2] = {1, 1}, npar = 1;
  std::vector<float> par = {0};
  std::string type = "WAV-SHA-PM";
  envfat::EFFUNC("PUT", "PM", type, text, scale, npar, par, st);
  std::vector<float> om(kGrid), re(kGrid), im(kGrid, 0.0f);
  for (int i = 0; i < kGrid; ++i) {
    om[static_cast<std::size_t>(i)] = 0.05f + 3.95f * static_cast<float>(i) / (kGrid - 1);
    re[static_cast<std::size_t>(i)] = 1.0f / (1.0f + om[static_cast<std::size_t>(i)]);
  }
  std::string tt = "RIGID-MOTION";
  int32_t cpx = 1;
  float depth = 0;
  respdata::RSGTRC(respdata::Access::kPut, "HEAVE", tt, text, cpx, depth, st);
  for (float d : directions()) respdata::RSPTRD("HEAVE", d, 0.0f, kGrid, om, re, im, st);
  const int32_t tab = envfat::table_id("WST.NAM");
  const int32_t size[1] = {3}, fld[1] = {envfat::field_id("WST.PAR")};
  int32_t rec = 0;
  DERECV(tab, 1, size, fld, rec, ierr);
  envfat::put_text(tab, rec, envfat::field_id("WST.NAM"), "SCAT", 8);
  envfat::put_text(tab, rec, envfat::field_id("WST.TYP"), "SCATTER", 72);
  std::vector<float> hs, tz, prb;
  std::vector<std::string> spc, spr;
  for (int h = 0; h < kHeights; ++h)
    for (int t = 0; t < kPeriods; ++t) {
      hs.push_back(0.5f + 0.5f * static_cast<float>(h));
      tz.push_back(4.0f + static_cast<float>(t));
      prb.push_back(1.0f / (kHeights * kPeriods));
      spc.push_back(envfat::padded("PM", 8));
      spr.push_back(envfat::padded("NONE", 8));
    }
  float p3[3] = {kHeights, kPeriods, 1.0f};
  int32_t three = 3, n = static_cast<int32_t>(hs.size());
  DSXS(JPUT, tab, rec, fld[0], p3, 3, three);
  for (auto [key, v] : {std::pair{"WST.HSI", &hs}, std::pair{"WST.TZI", &tz}, std::pair{"WST.PRB", &prb}}) {
    int32_t nn = n, moved = 0;
    DEDYAR(JPUT, tab, rec, envfat::field_id(key), 1, nn, *v, &moved);
  }
  for (auto [key, v] : {std::pair{"WST.SPC", &spc}, std::pair{"WST.SPR", &spr}}) {
    int32_t nn = n;
    DEDYAC(JPUT, tab, rec, envfat::field_id(key), 1, nn, *v, 8);
  }
  for (float d : directions()) {
    std::string t2 = "bench", sta = "SCAT";
    float p = 1.0f / kDirs;
    respdata::RSGFWD(respdata::Access::kPut, d, t2, p, sta, st);
  }
  const std::vector<float> dirs = directions();
  std::vector<std::string> names(kDirs, std::string(8, ' '));
  std::vector<float> tot(kDirs);
  respstat::RSENVD(1, kDirs, dirs, 0.01f, 9.81f, 1.0f, names, tot, st);
  return st == 0;
}

void BM_LongTermResponse(benchmark::State& state) {
  const std::vector<float> dirs = directions();
  for (auto _ : state) {
    int32_t st = 0;
    respstat::RSLTRS("HEAVE", kDirs, 0, 0, 1025.0f, 9.81f, 1.0f, 0.0f, dirs, {}, {}, st);
    if (st != 0) state.SkipWithError("RSLTRS failed");
  }
}

// The same sums in a plain loop: per direction the 10 levels up to twice
// the largest scale, Q(i) = sum p / T exp(-(x_i / s)^2), normalised.
void BM_PlainSums(benchmark::State& state) {
  respstat::ShortTermStore& s = respstat::shortTermStore();
  const respstat::SeaEnvironment& e = respstat::seaEnvironment();
  const float root = std::sqrt(1.0f / 9.81f);
  for (auto _ : state) {
    double check = 0;
    for (int d = 1; d <= kDirs; ++d) {
      const respstat::EnvDirection& D = e.dirs[static_cast<std::size_t>(d - 1)];
      float smax = 0;
      for (std::size_t c = 0; c < D.cells.size(); ++c)
        smax = std::max(smax, s.R(static_cast<int32_t>(c + 1), d) * D.cells[c].hs / 2.828427f);
      double q[10] = {}, w = 0;
      for (std::size_t c = 0; c < D.cells.size(); ++c) {
        const int32_t cn = static_cast<int32_t>(c + 1);
        const float sc = s.R(cn, d) * D.cells[c].hs / 2.828427f, t = root * s.T(cn, d);
        if (!(t > 0)) continue;
        for (int i = 0; i < 10; ++i) {
          const float x = static_cast<float>(i + 1) * 2.0f * smax / 10.0f;
          q[i] += std::exp(-(x / sc) * (x / sc)) * D.cells[c].prob / t;
        }
        w += D.cells[c].prob / t;
      }
      for (double v : q) check += v / w;
    }
    benchmark::DoNotOptimize(check);
  }
}

BENCHMARK(BM_LongTermResponse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSums)->Unit(benchmark::kMillisecond);

class Reporter : public keldar_bench::TimesReporter {
 public:
  void print() const {
    const auto e = seconds_.find("BM_LongTermResponse"), p = seconds_.find("BM_PlainSums");
    if (e == seconds_.end() || p == seconds_.end() || p->second <= 0) return;
    std::printf("\nRSLTRS %.3f ms, plain exceedance sums %.3f ms: ratio %.1f (goal: within 2)\n", e->second * 1e3,
                p->second * 1e3, e->second / p->second);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // The engine's progress messages go nowhere.
  Reporter reporter;
  return keldar_bench::run_on_scratch_database(argc, argv, "respstat-bench", setUp, reporter,
                                               [&reporter] { reporter.print(); });
}

#pragma once
// A new model database for the statistics engine: settings, a frequency
// grid of 201 points from 0.05 to 4 rad/s, spectrum shapes and a spreading
// function, with helpers that store wave spectra, transfer functions, wave
// directions and scatter diagrams, and build the sea environment.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/frame/frame.h"
#include "envfat/library/newdb_test_support.h"
#include "numerics/spectra/spectra.h"
#include "respdata/access/access.h"
#include "respstat/env/env.h"
#include "respstat/frame/frame.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace respstat::testing_support {

inline constexpr int32_t kGrid = 201;

struct Cell {
  float hs, tz, prb;
  std::string shape = "PM", spreading = "NONE";
};

class EngineDatabaseTest : public envfat::testing_support::NewDatabaseTest {
 protected:
  EngineDatabaseTest() { stock = false; }
  void SetUp() override {
    NewDatabaseTest::SetUp();
    int32_t st = -1;
    RSINCD(37, st);
    ASSERT_EQ(st, 0);
    const float lo[1] = {0.05f}, hi[1] = {4.0f};
    tabledb::DACHRA("LOWER FREQ", 1, lo, 1, st);
    tabledb::DACHRA("UPPER FREQ", 1, hi, 1, st);
    for (int i = 0; i < kGrid; ++i) omega.push_back(0.05f + (4.0f - 0.05f) * static_cast<float>(i) / (kGrid - 1));
    function("PM", "WAV-SHA-PM", {0}, {});
    function("PM2", "WAV-SHA-PM", {0}, {});
    function("TORS", "WAV-SHA-TORS", {0}, {});
    function("COS2", "WAV-SPR-COS", {2}, {});
  }
  static void function(std::string_view name, std::string type, std::vector<float> par, const std::vector<float>& y,
                       const std::vector<float>& x = {}) {
    std::vector<std::string> t = {"a function", " ", " "};
    int32_t scale[2] = {1, 1}, npar = static_cast<int32_t>(par.size()), st = 0;
    envfat::EFFUNC("PUT", name, type, t, scale, npar, par, st);
    ASSERT_EQ(st, 0);
    if (!y.empty()) {
      envfat::EFPFUV(name, static_cast<int32_t>(y.size()), x, y, st);
      ASSERT_EQ(st, 0);
    }
  }
  // A Pierson-Moskowitz spectrum of HS and TZ on the grid.
  void pm(std::string_view name, float hs, float tz) {
    std::vector<float> s(kGrid);
    float h = hs, t = tz, a = 0, wp = 0;
    int32_t st = 0;
    numerics::EFSPEC(1, kGrid, omega.data(), s.data(), h, t, a, wp, 0, 0, 0, 0, 9.81f, st);
    function(name, "WAV-SPC-PM", {static_cast<float>(kGrid), hs, tz, wp}, s, omega);
  }
  // A transfer function of AMPLITUDE at every frequency, direction and Froude number.
  void variable(std::string_view name, std::string type, const std::vector<float>& dirs,
                const std::vector<float>& froudes = {0.0f}, float amplitude = 1.0f) {
    std::vector<std::string> t = {"a response", "Angular Frequency (rad/s)", "Amplitude"};
    int32_t cpx = 1, st = 0;
    float depth = 0;
    respdata::RSGTRC(respdata::Access::kPut, name, type, t, cpx, depth, st);
    ASSERT_EQ(st, 0);
    const std::vector<float> re(kGrid, amplitude), im(kGrid, 0.0f);
    for (float f : froudes)
      for (float d : dirs) {
        respdata::RSPTRD(name, d, f, kGrid, omega, re, im, st);
        ASSERT_EQ(st, 0);
      }
  }
  static void direction(float angle, float prob, std::string_view statistics) {
    std::string text = "a direction", sta(statistics);
    float p = prob;
    int32_t st = 0;
    respdata::RSGFWD(respdata::Access::kPut, angle, text, p, sta, st);
    ASSERT_EQ(st, 0);
  }
  static void statistics(std::string_view name, std::string_view type, const std::vector<Cell>& cells) {
    const int32_t tab = envfat::table_id("WST.NAM");
    const int32_t size[1] = {3}, fld[1] = {envfat::field_id("WST.PAR")};
    int32_t rec = 0, ierr = 0;
    tabledb::DERECV(tab, 1, size, fld, rec, ierr);
    ASSERT_EQ(ierr, 0);
    envfat::put_text(tab, rec, envfat::field_id("WST.NAM"), name, 8);
    envfat::put_text(tab, rec, envfat::field_id("WST.TYP"), type, 72);
    float total = 0;
    std::vector<float> hs, tz, prb;
    std::vector<std::string> spc, spr;
    for (const Cell& c : cells) {
      hs.push_back(c.hs);
      tz.push_back(c.tz);
      prb.push_back(c.prb);
      spc.push_back(envfat::padded(c.shape, 8));
      spr.push_back(envfat::padded(c.spreading, 8));
      total += c.prb;
    }
    float par[3] = {1, 1, total};
    int32_t three = 3;
    tabledb::DSXS(tabledb::JPUT, tab, rec, fld[0], par, 3, three);
    const int32_t n = static_cast<int32_t>(cells.size());
    for (auto [key, v] : {std::pair{"WST.HSI", &hs}, std::pair{"WST.TZI", &tz}, std::pair{"WST.PRB", &prb}}) {
      int32_t nn = n, moved = 0;
      tabledb::DEDYAR(tabledb::JPUT, tab, rec, envfat::field_id(key), 1, nn, *v, &moved);
    }
    for (auto [key, v] : {std::pair{"WST.SPC", &spc}, std::pair{"WST.SPR", &spr}}) {
      int32_t nn = n;
      tabledb::DEDYAC(tabledb::JPUT, tab, rec, envfat::field_id(key), 1, nn, *v, 8);
    }
  }
  // RSENVD over DIRS; the status.
  int32_t environment(int32_t iopt, const std::vector<float>& dirs, float toltz = 0.01f) {
    std::vector<std::string> names(dirs.size(), std::string(8, ' '));
    std::vector<float> tot(dirs.size());
    int32_t st = 9;
    RSENVD(iopt, static_cast<int32_t>(dirs.size()), dirs, toltz, 9.81f, 1.0f, names, tot, st);
    return st;
  }
  static std::vector<float> parameters(std::string_view name) {
    std::string type(16, ' ');
    std::vector<std::string> t(3, std::string(72, ' '));
    int32_t scale[2] = {1, 1}, npar = 10, st = 0;
    std::vector<float> p(10, 0.0f);
    envfat::EFFUNC("GET", name, type, t, scale, npar, p, st);
    if (st != 0) return {};
    p.resize(static_cast<std::size_t>(npar));
    return p;
  }
  std::vector<float> omega;
};

}  // namespace respstat::testing_support

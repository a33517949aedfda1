#pragma once
// Test fixture of the run engine on a transferred model: wave directions
// given probabilities and wave statistics, and scatter diagrams written into
// the wave statistics table, as the environment commands leave them.

#include <gtest/gtest.h>

#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "app/shell/shell_test_support.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace run::test {

// One cell of a scatter diagram.
struct Cell {
  float hs = 2.0f, tz = 8.0f, prb = 1.0f;
  std::string shape = "PDPM1", spreading = "NONE";
};

class WaveModel : public app::testing_support::ShellTest {
 protected:
  // A model with wave cases for DIRECTIONS (degrees) and OMEGAS, opened and
  // transferred; no direction has a probability yet.
  void model(std::vector<float> directions = {0.0f, 30.0f}, std::vector<float> omegas = {0.5f, 1.0f, 1.5f}) {
    ASSERT_EQ(start("New"), 0);
    write("WAVES", app::testing_support::fixture(std::move(directions), std::move(omegas)));
    ASSERT_EQ(open("WAVES"), 0);
    ASSERT_EQ(transfer(1), 0);
  }
  // Probability and statistics name of the K-th (0-based) FWD row.
  void direction(std::size_t k, float prb, std::string_view statistics) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    const std::vector<int32_t> r = rows(1, "FWD");
    ASSERT_LT(k, r.size());
    respdata::put_real(fid("FWD"), r[k], fid("FWD.PRB"), prb);
    respdata::put_text(fid("FWD"), r[k], fid("FWD.STA"), statistics, 8);
  }
  // The K-th FWD row keeps only its first N frequencies.
  void frequencies(std::size_t k, int32_t n) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    const std::vector<int32_t> r = rows(1, "FWD");
    ASSERT_LT(k, r.size());
    std::vector<float> omg(720, 0.0f);
    int32_t held = 0;
    tabledb::DSXS(tabledb::JGET, fid("FWD"), r[k], fid("FWD.OMG"), omg, 720, held);
    ASSERT_GE(held, n);
    tabledb::DSXS(tabledb::JPUT, fid("FWD"), r[k], fid("FWD.OMG"), omg, n, n);
  }
  // Wave statistics NAME of TYPE with CELLS.
  void statistics(std::string_view name, std::string_view type, const std::vector<Cell>& cells) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    const int32_t tab = fid("WST");
    const int32_t size[1] = {3}, fld[1] = {fid("WST.PAR")};
    int32_t rec = 0, ierr = 0;
    tabledb::DERECV(tab, 1, size, fld, rec, ierr);
    ASSERT_EQ(ierr, 0);
    ASSERT_GT(rec, 0);
    respdata::put_text(tab, rec, fid("WST.NAM"), name, 8);
    respdata::put_text(tab, rec, fid("WST.TYP"), type, 72);
    std::vector<float> hs, tz, prb;
    std::vector<std::string> shape, spreading;
    for (const Cell& c : cells) {
      hs.push_back(c.hs);
      tz.push_back(c.tz);
      prb.push_back(c.prb);
      shape.push_back(c.shape);
      spreading.push_back(c.spreading);
    }
    respdata::dyn_store(tab, rec, fid("WST.HSI"), std::span<const float>(hs));
    respdata::dyn_store(tab, rec, fid("WST.TZI"), std::span<const float>(tz));
    respdata::dyn_store(tab, rec, fid("WST.PRB"), std::span<const float>(prb));
    respdata::dyn_store(tab, rec, fid("WST.SPC"), std::span<const std::string>(shape), 8);
    respdata::dyn_store(tab, rec, fid("WST.SPR"), std::span<const std::string>(spreading), 8);
    ASSERT_EQ(respdata::dyn_count(tab, rec, fid("WST.TZI")), static_cast<int32_t>(cells.size()));
  }
  // A user SN curve NAME: one slope SLOPE and log a 12, or the ten
  // parameters PARAMETERS when given.
  void snCurve(std::string_view name, float slope = 3.0f, const float* parameters = nullptr) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    const int32_t tab = fid("SNC");
    int32_t rec = 0, ierr = 0;
    tabledb::DSRECN(tab, rec, ierr);
    ASSERT_GT(rec, 0);
    respdata::put_text(tab, rec, fid("SNC.NAM"), name, 16);
    respdata::put_text(tab, rec, fid("SNC.TYP"), "USER", 72);
    const float par[10] = {slope, 0, 0, 12.0f, 0, 0, 0, 0, 0, 0};
    respdata::put_reals(tab, rec, fid("SNC.PAR"), std::span<const float>(parameters != nullptr ? parameters : par, 10));
  }
  // The environment of the printing and display tests: scatter diagram
  // SCAT1 of two sea states (Hs 2 and 4, Tz 7 and 9, probabilities 0.6 and
  // 0.4) on both directions, with probabilities 0.7 and 0.3, and three
  // elements counted so far.
  void two_sea_states_on_two_directions() {
    std::vector<Cell> c(2);
    c[0].hs = 2.0f;
    c[0].tz = 7.0f;
    c[0].prb = 0.6f;
    c[1].hs = 4.0f;
    c[1].tz = 9.0f;
    c[1].prb = 0.4f;
    statistics("SCAT1", "SCATTER", c);
    direction(0, 0.7f, "SCAT1");
    direction(1, 0.3f, "SCAT1");
    ASSERT_TRUE(tabledb::DACHIC("ELEMENTS SO FAR", 3));
  }
  // True when the message lines, wrapped as the output wraps them, hold
  // TEXT; runs of blanks count as one blank on both sides.
  bool said(std::string_view text) const {
    auto squeeze = [](std::string_view t) {
      std::string r;
      for (char ch : t)
        if (ch != ' ' || (!r.empty() && r.back() != ' ')) r += ch;
      while (!r.empty() && r.back() == ' ') r.pop_back();
      return r;
    };
    std::string all;
    for (const auto& l : lines) all += squeeze(l) + " ";
    return all.find(squeeze(text)) != std::string::npos;
  }
  // N equal cells.
  static std::vector<Cell> cells(std::size_t n, float prb = 1.0f) {
    Cell c;
    c.prb = prb;
    return std::vector<Cell>(n, c);
  }
};

}  // namespace run::test

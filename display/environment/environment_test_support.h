#pragma once
// Rows of the environment tables written as the library stores them, and
// values put into the exchange buffer as a dialog leaves them, for the tests
// of the environment displays and prints (the library's directory current).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/frame/frame.h"
#include "tabledb/core/ds.h"
#include "ui/core/buffers.h"
#include "ui/core/exchange.h"

namespace display::environment::testing_support {

// A FUN row: its type, description and parameters, and its points when given.
inline void put_function(const std::string& name, const std::string& type, std::vector<float> par,
                         const std::string& text = "", std::vector<float> x = {}, std::vector<float> y = {}) {
  std::string t = type;
  std::vector<std::string> txt = {text, "", ""};
  int32_t scale[2] = {}, n = static_cast<int32_t>(par.size()), st = 0;
  envfat::EFFUNC("PUT", name, t, txt, scale, n, par, st);
  ASSERT_EQ(st, 0) << name;
  if (!x.empty()) {
    envfat::EFPFUV(name, static_cast<int32_t>(x.size()), x, y, st);
    ASSERT_EQ(st, 0) << name;
  }
}

// An SNC row: ten branch parameters, the two tail options, the thickness
// correction and the standard deviation of log K0.
inline void put_sn_curve(const std::string& name, std::vector<float> par, const std::string& o1,
                         const std::string& o2, std::vector<float> thi, float slk = 0.0f,
                         const std::string& text = "a test curve") {
  const int32_t tab = envfat::table_id("SNC");
  int32_t rec = 0, ierr = 0;
  tabledb::DSRECN(tab, rec, ierr);
  ASSERT_GT(rec, 0);
  envfat::put_text(tab, rec, envfat::field_id("SNC.NAM"), name, 16);
  envfat::put_text(tab, rec, envfat::field_id("SNC.TXT"), text, 72);
  envfat::put_text(tab, rec, envfat::field_id("SNC.TYP"), "USER", 72);
  envfat::put_texts(tab, rec, envfat::field_id("SNC.OPT"), std::vector<std::string>{o1, o2}, 72);
  int32_t n = 10;
  tabledb::DSXS(tabledb::JPUT, tab, rec, envfat::field_id("SNC.PAR"), par, n, n);
  n = 3;
  tabledb::DSXS(tabledb::JPUT, tab, rec, envfat::field_id("SNC.THI"), thi, n, n);
  tabledb::DSXR(tabledb::JPUT, tab, rec, envfat::field_id("SNC.SLK"), slk);
}

// The text vector V under key K, replacing what the buffer held.
inline void put_texts(std::string_view k, std::vector<std::string> v) {
  int32_t st = 0, n = 0;
  ui::XSTEST("IDENT", k);
  if (ui::BfEntry* e = ui::BfFindEntry(k)) ui::BfDeleteEntry(e);
  ui::XSPTVC(k, v, static_cast<int32_t>(v.size()), n, st);
}

}  // namespace display::environment::testing_support

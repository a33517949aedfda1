#pragma once
// A new model database with the module's common area and one data set of
// response tables in directory 2, current; and the store of a body matrix.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "respdata/access/access.h"
#include "respdata/access/access_test_support.h"
#include "respstat/frame/frame.h"

namespace respstat::testing_support {

// The 6 by 6 matrix KIND, column by column, at FREQ in the current
// directory; its control row is made when it is missing.
inline void storeMatrix(std::string_view kind, const std::vector<float>& m, float freq) {
  int32_t st = 0, npar = 0;
  std::vector<float> par(8, 0.0f);
  std::vector<std::string> got(2, std::string(72, ' '));
  respdata::RSGMAC(respdata::Access::kGet, kind, kind, got, npar, par, st);
  if (st != 0) {
    std::vector<std::string> text = {std::string(kind), "matrix"};
    npar = 0;
    respdata::RSGMAC(respdata::Access::kPut, kind, kind, text, npar, par, st);
    ASSERT_EQ(st, 0);
  }
  respdata::RSPMAT(kind, kind, freq, 6, 6, m, st);
  ASSERT_EQ(st, 0);
}

class DataSetTest : public respdata::testing_support::ResponseDatabaseTest {
 protected:
  void SetUp() override {
    ResponseDatabaseTest::SetUp();
    int32_t st = 0;
    RSINCD(30, st);
    ASSERT_EQ(st, 0);
    body_directory();
    respdata::RSSDIR(2, st);
    ASSERT_EQ(st, 0);
  }
};

}  // namespace respstat::testing_support

/*
 * Runs CRERVA against a test database by placing dialog values in the exchange, then checks the
 * status, the messages and, for a combination, the stored transfer function. The exchange has to
 * be filled before the call, since CRERVA takes all its input from there.
 */
#include "respstat/create/create.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "respdata/access/access_test_support.h"
#include "ui/core/exchange.h"

namespace respstat {
namespace {

using respdata::testing_support::ResponseDatabaseTest;

void put_text(std::string_view key, std::string_view value) {
  int32_t st = 0;
  ui::XSPTXT(key, value, st);
}
void put_alt(std::string_view key, std::string_view value) {
  int32_t st = 0;
  ui::XSPALT(key, value, st);
}

TEST_F(ResponseDatabaseTest, AnExistingNameStopsTheCreationBeforeAnythingElseIsRead) {
  body_directory();
  make_transfer_function("HEAVE");
  put_text("Name", "HEAVE");  // no "Descr" or "RType" in the exchange at all
  int32_t st = 0;
  CRERVA(st);
  EXPECT_EQ(st, 1);
  // The name is padded to 8 characters, so HEAVE is followed by three blanks plus the one in the
  // message.
  EXPECT_TRUE(saw("Response variable HEAVE    already exist"));
}

TEST_F(ResponseDatabaseTest, AGeneralCombinationFindsNamesWhateverTheirCase) {
  body_directory();
  make_transfer_function("HEAVE");
  const std::vector<float> f = {0.5f}, re = {2.0f}, im = {1.0f};
  int32_t st = 0, ns = 0;
  respdata::RSPTRD("HEAVE", 0.0f, 0.0f, 1, f, re, im, st);
  put_text("Name", "TWICE");
  put_text("Descr", "twice the heave");
  put_alt("RType", "General Combination");
  // Lower case on purpose: the lookup succeeds only because the dialog converts the names to upper
  // case first.
  const std::vector<std::string> names = {"heave"};
  ui::XSPTVC("GResp", names, 1, ns, st);
  const float factor[1] = {2.0f};
  ui::XSPRVC("Fact", factor, 1, ns, st);
  CRERVA(st);
  ASSERT_EQ(st, 0);
  std::vector<float> fr(201), r(201), i(201);
  int32_t n = 0;
  respdata::RSGTRD("TWICE", 0.0f, 0.0f, n, fr, r, i, st);
  ASSERT_EQ(n, 1);
  // The factor 2 scales both parts: 2 x 2.0 = 4 for the real one and 2 x 1.0 = 2 for the imaginary
  // one.
  EXPECT_EQ(r[0], 4.0f);
  EXPECT_EQ(i[0], 2.0f);
}

TEST_F(ResponseDatabaseTest, MissingSourcesAndPointsAreRefused) {
  body_directory();
  struct Case {
    const char* kind;
    const char* key;
    const char* message;
  } cases[] = {
      {"First Derivated", "FirNam", "Derivation terminated"},
      {"Second Derivated", "SecNam", "Response variable NOSUCH   does not exist"},
      {"Combined Motion", "PoiNam", "Please use the CREATE SPECIFIC-POINT command"},
  };
  for (const Case& c : cases) {
    // Without this a message left by the previous kind could satisfy the check.
    lines.clear();
    // The same name serves each round because a refused request creates nothing; otherwise the
    // next round would stop at the existing name.
    put_text("Name", "NEWVAR");
    put_text("Descr", "x");
    put_alt("RType", c.kind);
    put_text(c.key, "NOSUCH");
    int32_t st = 0;
    CRERVA(st);
    EXPECT_EQ(st, 1) << c.kind;
    EXPECT_TRUE(saw(c.message)) << c.kind;
  }
}

}  // namespace
}  // namespace respstat

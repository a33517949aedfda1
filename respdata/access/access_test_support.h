#pragma once
// A new model database with the common tables and the environment settings
// in directory 1, and a body directory 2 with the response tables.

#include <string>
#include <vector>

#include "envfat/library/newdb_test_support.h"
#include "respdata/access/access.h"

namespace respdata::testing_support {

class ResponseDatabaseTest : public envfat::testing_support::NewDatabaseTest {
 protected:
  ResponseDatabaseTest() { stock = false; }
  void SetUp() override {
    NewDatabaseTest::SetUp();
    int32_t st = -9;
    envfat::EFDEFS(st);
    ASSERT_EQ(st, 0);
  }
  // Directory 2 with the response tables, made current.
  void body_directory() {
    new_dir(20, 2, 1 << 22, 80, 500);
    int32_t st = 0;
    RSDTAB(st);
    end_definitions(20, 2);
  }
  int32_t current_dir() {
    int32_t d = 0;
    RSGDIR(d);
    return d;
  }
  void make_transfer_function(std::string_view name) {
    std::string type = "RIGID-MOTION";
    std::vector<std::string> text = {"line one", "Angular Frequency (rad/s)", "Displacement"};
    int32_t cpx = 1, st = 0;
    float depth = 100.0f;
    RSGTRC(Access::kPut, name, type, text, cpx, depth, st);
    ASSERT_EQ(st, 0);
  }
};

}  // namespace respdata::testing_support

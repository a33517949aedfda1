#pragma once
// A new model database in the shape the start-up gives it: directory 1
// with the administration and dictionary tables, installed as the
// dictionary directory.

#include <string>
#include <vector>

#include "tabledb/core/ds_test_support.h"
#include "tabledb/settings/settings.h"

namespace tabledb::testing_support {

class DictionaryTest : public DsTest {
 protected:
  void SetUp() override {
    DsTest::SetUp();
    new_file(20, "model.db");
    new_dir(20, 1, 1 << 22);
    int32_t st = 0;
    DADADM(st);
    DADCTB(st);
    end_definitions(20, 1);
    if (install_directory) {
      int32_t one = 1;
      DASDIR("INSTALL", one);
    }
  }
  // Forgets the dictionary directory, so the next test of the same
  // process starts as a fresh program does.
  void TearDown() override {
    int32_t none = -1;
    DASDIR("INSTALL", none);
    DsTest::TearDown();
  }
  bool install_directory = true;

  // A second directory that the tests make current to show that the
  // dictionary is found from anywhere.
  void other_directory() {
    new_dir(20, 2, 1 << 20);
    end_definitions(20, 2);
  }
  std::pair<int32_t, int32_t> current() {
    int32_t u = 0, d = 0;
    DSDIRG(u, d);
    return {u, d};
  }
};

}  // namespace tabledb::testing_support

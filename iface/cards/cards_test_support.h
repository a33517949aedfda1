#pragma once
// Test support for the card interface: a scratch directory as TMPDIR and
// working directory, the print unit captured, the toolkit started as the
// application starts it, generated interface files opened and connected.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/element_types/element_types.h"
#include "base/msg/message.h"
#include "festore/params/capture_test_support.h"
#include "festore/params/params.h"
#include "iface/cards/cards.h"
#include "iface/toolkit/toolkit.h"
#include "platform/fortio/units.h"
#include "platform/sys/stop.h"
#include "tools/iface_gen.h"
#include "base/util/tmpdir_test_support.h"

namespace iface::test {

// An element type of 4 nodes from the element-type table.
inline int fourNodeType() {
  for (int t = 1; t < 200; ++t) {
    int32_t n = 0, st = 0;
    base::ELTNOD(t, n, st);
    if (st == 0 && n == 4) return t;
  }
  return 0;
}

struct CardTest : ::testing::Test {
  std::string dir;
  base::testing_support::ScopedTmpdir tmpdir;  // given back when the case ends
  festore::test::UnitCapture out{7};
  CardTest() {
    char tmpl[] = "/tmp/iface_test_XXXXXX";
    dir = mkdtemp(tmpl);
    tmpdir.set(dir);
    if (chdir(dir.c_str()) != 0) ADD_FAILURE() << "chdir";
    platform::sys::set_stop_handler(platform::sys::throw_stop_requested);
    festore::set_print_page_writer([](std::string_view) {});
    base::MSGICK(0);
    int32_t ncda = 10, st = 0;
    const int32_t cdu[2] = {10, 11};
    const int32_t mdu[3] = {12, 13, 14};
    KVFTOL(7, -1, ncda, cdu, 3, mdu, st);
    EXPECT_EQ(st, 0);
  }
  ~CardTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string path(const std::string& name) const { return dir + "/" + name; }
  bool printed(const std::string& text) { return out.text().find(text) != std::string::npos; }

  // Writes a generated direct-access file and opens it for reading.
  std::string openKvn(const std::vector<unsigned char>& bytes, const std::string& name = "r.kvn",
                      const std::string& keyword = "READ", int64_t f = 1) {
    iface_gen::writeBytes(path(name), bytes);
    std::string status = keyword;
    OPEN73(f, dir + "/", name, "", status);
    return status;
  }
  // Opens the file of the sample's data bases and selects data base REF.
  void openSample(int32_t ref = 3) {
    ASSERT_EQ(openKvn(iface_gen::buildKvn(iface_gen::sample(fourNodeType()).file)), "RESULTS") << out.text();
    int32_t st = 0;
    CSEL73(ref, st);
    ASSERT_EQ(st, 0) << out.text();
  }
  // Connects a sequential file for reading on UNIT.
  void openSequential(const std::string& name, bool formatted, int32_t unit = 30) {
    platform::fortio::OpenOptions o;
    o.status = platform::fortio::OpenStatus::kOld;
    o.form = formatted ? platform::fortio::Form::kFormatted : platform::fortio::Form::kUnformatted;
    ASSERT_EQ(platform::fortio::open_unit(unit, path(name), o), 0);
    int64_t in = unit, outf = 0;
    int32_t st = 0;
    CURF73(in, formatted ? "FORMATTED" : "UNFORMATTED", outf, "DEFAULT", 0, st);
    ASSERT_EQ(st, 0);
  }
  // Reads the next card of the file current for reading.
  struct Read {
    std::string name;
    std::vector<float> words;
    int32_t status = 0;
  };
  Read next(int32_t length = 1000, std::string name = "        ") {
    Read r;
    r.name = name;
    std::vector<float> b(static_cast<std::size_t>(std::max(length, 1)), -99.0f);
    int32_t nw = 0, len = length;
    GREC73(r.name, nw, b, len, r.status);
    if (nw > 0) r.words.assign(b.begin(), b.begin() + std::min<int32_t>(nw, static_cast<int32_t>(b.size())));
    return r;
  }
};

}  // namespace iface::test

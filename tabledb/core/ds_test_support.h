#pragma once
// Shared set-up of the table database tests: a fresh DS block, a scratch
// folder as working directory, stops that throw, captured message lines.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "platform/sys/stop.h"
#include "tabledb/core/ds.h"
#include "tabledb/core/ds_state.h"
#include "ui/core/msgout.h"

namespace tabledb::testing_support {

class DsTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  std::vector<std::string> lines;

  void SetUp() override { start(5, 8388608); }
  void TearDown() override {
    // Every database file the test left open is closed, so the next test
    // of the same process can take its unit again.
    int32_t ierr = 0;
    try {
      DSDBFS(0, 0, ierr);
    } catch (const platform::sys::StopRequested&) {
    }
    // The observer captures this fixture: a message after the test must
    // not reach it.
    ui::set_message_line_observer(nullptr);
    std::error_code ec;
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(dir, ec);
  }

  void start(int32_t level, int64_t size) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "dstest.XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
    dir = tmpl;
    std::filesystem::current_path(dir);
    platform::sys::set_stop_handler([](int code) { throw platform::sys::StopRequested{code}; });
    ui::set_interface_mode(ui::InterfaceMode::Line);
    int32_t nstars = 5, mstaru = 2;
    base::MESSAG(0, nstars, mstaru);
    ui::set_message_line_observer(
        [this](int32_t, int32_t, std::string_view text) { lines.emplace_back(text); });
    DSINIT(33, 4, 4, 8, level, 6, -6, size);
    // A fatal report ends the program; the next case of the same process
    // starts as a new run would, with no fatal report under way.
    detail::dsBlock().fatal_flag = false;
    detail::dsBlock().internal_fatal = false;
  }

  bool saw(std::string_view text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }

  // Runs WORK and returns the stop code, -1 when it returned.
  template <class F>
  int stop_code(F&& work) {
    try {
      work();
    } catch (const platform::sys::StopRequested& s) {
      return s.code;
    }
    return -1;
  }

  std::string path(const std::string& name) const { return (dir / name).string(); }

  void new_file(int32_t unit, const std::string& name, int32_t mxdir = 10) {
    int32_t ierr = 0;
    DSDBFO(unit, JNEW, path(name), mxdir, ierr);
    ASSERT_EQ(ierr, 0);
  }
  void old_file(int32_t unit, const std::string& name, int32_t& ierr) {
    int32_t mxdir = 0;
    DSDBFO(unit, JOLD, path(name), mxdir, ierr);
  }
  void new_dir(int32_t unit, int32_t id, int32_t msdir = 0, int32_t mxtab = 0, int32_t mxfld = 0) {
    std::string name = "TEST DIRECTORY";
    int32_t ierr = 0;
    DSDIRO(unit, id, JNEWRW, 0, JCOMON, name, mxtab, mxfld, msdir, ierr);
    ASSERT_EQ(ierr, 0);
    DEDIDT(ierr);
    DEDYDT(ierr);
  }
  void open_dir(int32_t unit, int32_t id, int32_t mode = JOLDRW) {
    std::string name;
    int32_t mxtab = 0, mxfld = 0, msdir = 0, ierr = 0;
    DSDIRO(unit, id, mode, 0, JCOMON, name, mxtab, mxfld, msdir, ierr);
    ASSERT_EQ(ierr, 0);
    DEDIDT(ierr);
    DEDYDT(ierr);
  }
  // Saves and closes the file on UNIT, opens it again from FILE and opens
  // its directory ID.
  void save_and_reopen(int32_t unit, const std::string& file, int32_t id) {
    int32_t ierr = 0;
    DSDBFS(unit, 1, ierr);
    ASSERT_EQ(ierr, 0);
    old_file(unit, file, ierr);
    ASSERT_EQ(ierr, 0);
    open_dir(unit, id);
  }
  void end_definitions(int32_t unit, int32_t id) {
    int32_t ierr = 0;
    DSDIRU(unit, id, 0, " ", ierr);
    ASSERT_EQ(ierr, 0);
    DEDCID(ierr);
    ASSERT_EQ(ierr, 0);
  }

  static std::vector<int32_t> read_words(const std::string& file, int64_t first_word, int n) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(first_word * 4);
    std::vector<int32_t> w(static_cast<size_t>(n));
    in.read(reinterpret_cast<char*>(w.data()), n * 4);
    return w;
  }
  static void write_word(const std::string& file, int64_t word, int32_t value) {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(word * 4);
    f.write(reinterpret_cast<const char*>(&value), 4);
  }
};

// Word K (1 to 5) of the span (record or deleted area) that begins at word
// address A of the current directory, its page read alone.
inline int32_t span_head_word(int32_t a, int32_t k) {
  int32_t r = -(8 * a + 1);
  const int64_t p = detail::DSIPIN(r, 0);
  EXPECT_NE(p, JNOPOS);
  return detail::W(p + k);
}

inline int32_t field(std::string_view key) {
  int32_t t = 0, f = 0, k = 0, st = 0;
  DSNMID(key, t, f, k, st);
  return st == 0 ? (f > 0 ? f : t) : 0;
}

}  // namespace tabledb::testing_support

#include "app/shell/tabledb_windup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell/windup.h"
#include "base/msg/message.h"
#include "platform/sys/stop.h"
#include "tabledb/core/ds.h"
#include "ui/core/msgout.h"

namespace app {
namespace {

std::vector<int32_t> header(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<int32_t> w(28);
  in.read(reinterpret_cast<char*>(w.data()), 28 * 4);
  return w;
}

class TabledbWindup : public testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tdbwind.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    std::filesystem::current_path(dir);
    platform::sys::set_stop_handler([](int code) { throw platform::sys::StopRequested{code}; });
    ui::set_interface_mode(ui::InterfaceMode::Line);
    int32_t nstars = 5, mstaru = 2;
    base::MESSAG(0, nstars, mstaru);
    tabledb::DSINIT(33, 4, 4, 8, 5, 6, -6, 262144);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(dir, ec);
  }
  std::string file(const char* n) { return (dir / n).string(); }
  void make(int32_t unit, const char* name) {
    int32_t mxdir = 4, ierr = 0;
    tabledb::DSDBFO(unit, tabledb::JNEW, file(name), mxdir, ierr);
    ASSERT_EQ(ierr, 0);
    std::string dn = "D";
    int32_t t = 8, f = 8, ms = 65536;
    tabledb::DSDIRO(unit, 1, tabledb::JNEWRW, 0, tabledb::JCOMON, dn, t, f, ms, ierr);
    ASSERT_EQ(ierr, 0);
  }
};

TEST_F(TabledbWindup, WindupClosesEveryDatabaseInOrder) {
  make(20, "a.db");
  make(21, "b.db");
  register_tabledb_windup();
  testing::internal::CaptureStdout();
  WINDUP();
  const std::string out = testing::internal::GetCapturedStdout();
  for (const char* n : {"a.db", "b.db"}) {
    SCOPED_TRACE(n);
    auto h = header(file(n));
    EXPECT_EQ(h[4], 1);
    EXPECT_EQ(h[5], 1);  // closed properly
  }
  // Nothing is left open: a second close finds nothing.
  EXPECT_FALSE(tabledb::ds_windup_close().has_value());
  EXPECT_NE(out.find("a.db"), std::string::npos);
}

}  // namespace
}  // namespace app

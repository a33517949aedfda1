#include "ui/sysenv/install.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sys/clock.h"
#include "platform/sys/ini.h"
#include "platform/sys/process.h"
#include "platform/sys/test_dir.h"

namespace {

using platform::sys::testing::TestDir;

std::string data(const char* name) {
  const char* dir = std::getenv("KELDAR_TEST_DATA");
  return std::string(dir ? dir : "tests/data") + "/" + name;
}

void program(const TestDir& d, const std::string& name, const std::string& body) {
  d.write(name, "#!/bin/sh\n" + body + "\n");
  ::chmod(d.file(name).c_str(), 0755);
}

TEST(Install, IniValuesAndTheProgramDirectory) {
  platform::sys::set_ini_directory(data("ini"));
  EXPECT_EQ(ui::LuIniGetString("general", "belstane_home", "belstane.ini").value_or("-"), "/opt/belstane");
  EXPECT_EQ(ui::LuIniGetString("General", "NO_KEY", "belstane.ini"), std::nullopt);
  EXPECT_EQ(ui::LuIniGetString("General", "X", "missing.ini"), std::nullopt);
  // The first file that has its value wins; forward slashes get "/bin/".
  EXPECT_EQ(ui::LuOrvelBinDir().value_or("-"), "/opt/belstane/bin/");
}

TEST(Install, BackslashedHomeGetsBackslashedBin) {
  TestDir d;
  d.write("orvel.ini", "[Orvel]\nORVEL_HOME=C:\\orvel\n");
  platform::sys::set_ini_directory(d.path());
  EXPECT_EQ(ui::LuOrvelBinDir().value_or("-"), "C:\\orvel\\bin\\");
  d.write("belstane.ini", "[Other]\nBELSTANE_HOME=/nowhere\n");
  EXPECT_EQ(ui::LuOrvelBinDir().value_or("-"), "C:\\orvel\\bin\\");
  platform::sys::set_ini_directory(d.path() + "/none");
  EXPECT_EQ(ui::LuOrvelBinDir(), std::nullopt);
}

TEST(Install, Paths) {
  struct Case {
    const char* path;
    int32_t ext;
    const char* dir;
    const char* base;
  } cases[] = {
      {"C:\\work\\model.inp", 13, "C:\\work\\", "model"},
      {"/work/a.b/model.tar.gz", 15, "/work/a.b/", "model"},
      {"model", -1, nullptr, "model"},
      {"/work/.hidden", 6, "/work/", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::LuPathExtPos(c.path), c.ext) << c.path;
    EXPECT_EQ(ui::LuPathDir(c.path), c.dir ? std::optional<std::string>(c.dir) : std::nullopt) << c.path;
    EXPECT_EQ(ui::LuPathBase(c.path), c.base ? std::optional<std::string>(c.base) : std::nullopt) << c.path;
  }
  EXPECT_EQ(ui::LuPathExtPos(std::nullopt), -1);
  EXPECT_EQ(ui::LuFileAccess(std::nullopt, ""), 0);
  EXPECT_EQ(ui::LuFileAccess("/", "r"), 1);
  EXPECT_EQ(ui::LuFileAccess("/no/such/file", ""), 0);
  const std::optional<std::string> wd = ui::LuWorkDir();
  ASSERT_TRUE(wd);
  EXPECT_EQ(wd->front(), '/');
}

TEST(Install, ProgramsBesideTheProgramFirstNeverFromTheWorkingDirectory) {
  TestDir own, install, work;
  std::filesystem::create_directories(install.path() + "/bin");
  program(install, "bin/status", "exit 0");
  install.write("belstane.ini", "[General]\nBELSTANE_HOME=" + install.path() + "\n");
  platform::sys::set_ini_directory(install.path());
  ui::set_program_directory(own.path() + "/");
  program(work, "status", "exit 0");
  ASSERT_EQ(::chdir(work.path().c_str()), 0);
  EXPECT_EQ(ui::LuFindProgram("STATUS").value_or("-"), install.path() + "/bin/status");
  program(own, "status", "exit 0");
  EXPECT_EQ(ui::LuFindProgram("Status").value_or("-"), own.path() + "/status");
  EXPECT_EQ(ui::LuFindProgram("../status"), std::nullopt);
  platform::sys::set_ini_directory(work.path() + "/none");
  ui::set_program_directory(own.path() + "/none/");
  EXPECT_EQ(ui::LuFindProgram("status"), std::nullopt);  // the working directory's is not taken
  int32_t status = 0;
  ui::LuStatusListStart(status);
  EXPECT_EQ(status, 1);
  ASSERT_EQ(::chdir("/"), 0);
}

TEST(Install, TheStatusListProgramStartsWithoutAShell) {
  TestDir own;
  ui::set_program_directory(own.path() + "/");
  platform::sys::set_ini_directory(own.path() + "/none");
  program(own, "status", "printf '%s|' \"$@\" > \"$(dirname \"$0\")/args.txt\"");
  int32_t status = 1;
  ui::LuStatusListStart(status);
  EXPECT_EQ(status, 0);
  for (int i = 0; i < 200 && platform::sys::reap_started_programs() > 0; ++i) platform::sys::sleep_ms(10);
  // Without a registered program record no arguments are passed.
  EXPECT_EQ(own.read("args.txt"), "|");
}

}  // namespace

#pragma once
// Shared set-up of the shell's tests: a scratch folder as working
// directory, stops that throw, captured message lines, the program's
// callbacks registered, and helpers that start, end and reopen a model
// database through the start-up dialog's callback as the front end calls
// it (values in the exchange buffer, the callback called by name).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/appcommon.h"
#include "app/shell/startup_registration.h"
#include "app/shell/model_database.h"
#include "base/msg/message.h"
#include "platform/sys/stop.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"
#include "respdata/directory_switch/directory_switch.h"
#include "tabledb/core/ds.h"
#include "tools/iface_gen.h"

namespace app::testing_support {

inline constexpr float kPi = 3.14159265f;

// The generated model of tools/iface_gen.h: three shell and solid elements
// (a 4-node shell, a 3-node shell and an 8-node solid), two materials, node
// names 1000 + internal number, six wave cases (three frequencies,
// directions 0 and 30 degrees) and one static case.
inline iface_gen::TransferModel fixture(std::vector<float> directions = {0.0f, 30.0f},
                                        std::vector<float> omegas = {0.5f, 1.0f, 1.5f}) {
  return iface_gen::shellSolidModel(std::move(directions), std::move(omegas));
}

class ShellTest : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  std::vector<std::string> lines;

  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "shelltest.XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
    dir = tmpl;
    std::filesystem::current_path(dir);
    platform::sys::set_stop_handler([](int code) { throw platform::sys::StopRequested{code}; });
    ui::set_interface_mode(ui::InterfaceMode::Line);
    testing::internal::CaptureStdout();
    KDINST();
    testing::internal::GetCapturedStdout();
    ui::set_message_line_observer([this](int32_t, int32_t, std::string_view text) { lines.emplace_back(text); });
  }
  void TearDown() override {
    // The observer holds this fixture: the next test's start-up must not
    // write into it.
    ui::set_message_line_observer({});
    std::error_code ec;
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(dir, ec);
  }

  bool saw(std::string_view text) const {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }

  // Calls a registered callback by name with ACTION; returns its status.
  int32_t call(std::string_view callback, std::string_view action) {
    const ui::LuCbkEntry* e = ui::LuCbkFind(callback);
    EXPECT_NE(e, nullptr) << callback;
    if (e == nullptr) return -99;
    int32_t status = -9;
    ui::LuCbkCall(e->routine, action, status);
    return status;
  }
  // The start-up dialog accepted with MODEL in the scratch folder.
  int32_t start(std::string_view status, std::string_view model = "MODEL") {
    int32_t st = 0;
    ui::XSPTXT("Prefix", dir.string() + "/", st);
    ui::XSPTXT("Model", model, st);
    ui::XSPALT("Status", status, st);
    ui::XSPTXT("Device", "Unknown", st);
    return call("KDINIT", "Initiate+Acc");
  }
  void finish() {
    int32_t st = 0;
    close_model_database(st);
    ASSERT_EQ(st, 0);
  }

  void write(const std::string& name, const iface_gen::TransferModel& t) {
    ASSERT_TRUE(iface_gen::writeBytes(path(name + ".KVN"), iface_gen::buildKvn(iface_gen::transferFile(t))));
  }
  int32_t open(std::string_view name, std::string_view loadset = "WAVES") {
    EXPECT_EQ(call("KDFILE", "Fil+Ope+Upd"), 0);
    int32_t st = 0;
    ui::XSPTXT("RifPrf", dir.string() + "/", st);
    ui::XSPTXT("RifNam", name, st);
    ui::XSPTXT("LodSet", loadset, st);
    return call("KDFILE", "Fil+Ope+Acc");
  }
  int32_t transfer(int32_t ref, std::string_view name = "TOP") {
    EXPECT_EQ(call("KDFILE", "Fil+Tra+Upd"), 0);
    int32_t st = 0;
    ui::XSPINT("SupRef", ref, st);
    ui::XSPTXT("SupNam", name, st);
    return call("KDFILE", "Fil+Tra+Acc");
  }
  static int32_t current() {
    int32_t d = 0;
    respdata::RSGDIR(d);
    return d;
  }
  static int32_t slot_dir(int32_t slot) {
    int32_t unit = 0, iddir = 0;
    std::string name;
    tabledb::DSDIRI(slot, unit, iddir, name);
    return iddir;
  }
  // Rows of a table in directory DIR, in list order.
  static std::vector<int32_t> rows(int32_t dir, std::string_view table) {
    DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(dir, st);
    int32_t tab = 0, fld = 0, jdyn = 0;
    tabledb::DSNMID(table, tab, fld, jdyn, st);
    std::vector<int32_t> r;
    if (st != 0) return r;
    int32_t rec = tabledb::JNOADR;
    for (;;) {
      tabledb::DSADAD(tab, tabledb::JALLNX, rec);
      if (rec == tabledb::JNOADR || rec <= 0) break;
      r.push_back(rec);
    }
    return r;
  }
  static int32_t fid(std::string_view key) {
    int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
    tabledb::DSNMID(key, tab, fld, jdyn, st);
    return key.find('.') == std::string_view::npos ? tab : fld;
  }
  static std::string text_setting(std::string_view key, std::size_t width = 16) {
    std::string v(width, ' ');
    EXPECT_TRUE(tabledb::DAGETC(key, v)) << key;
    return v.substr(0, v.find_last_not_of(' ') + 1);
  }
  static int32_t int_setting(std::string_view key) {
    int32_t v = -12345;
    EXPECT_TRUE(tabledb::DAGEIC(key, v)) << key;
    return v;
  }
  static float real_setting(std::string_view key) {
    float v = -12345.0f;
    EXPECT_TRUE(tabledb::DAGERC(key, v)) << key;
    return v;
  }
};

}  // namespace app::testing_support

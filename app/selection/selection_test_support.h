#pragma once
// A transferred model for the selection tests: three elements (a 4-node
// shell "101" of material 1, a 3-node shell "102" of material 1, an 8-node
// solid "103" of material 2) and helpers to add rows to the model
// directory.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/shell_test_support.h"
#include "respdata/access/rowio.h"
#include "respdata/dirsw/dirsw.h"
#include "tabledb/core/ds.h"
#include "ui/core/exchange.h"

namespace selection::test {

class SelectionModel : public app::testing_support::ShellTest {
 protected:
  void model() {
    ASSERT_EQ(start("New"), 0);
    write("SELMOD", app::testing_support::fixture());
    ASSERT_EQ(open("SELMOD"), 0);
    ASSERT_EQ(transfer(1), 0);
  }
  // A row of TABLE in the model directory with its key field NAME.
  static int32_t add(std::string_view table, std::string_view key, std::string_view name, std::size_t width) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    return respdata::add_named(fid(table), fid(key), name, width, st);
  }
  // A RUN row (a variable-length record) named NAME of check kind KIND.
  static int32_t run_row(std::string_view name, std::string_view kind) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    const int32_t sizes[1] = {451};
    const int32_t fields[1] = {fid("RUN.IRS")};
    int32_t rec = 0, ierr = 0;
    tabledb::DERECV(fid("RUN"), 1, sizes, fields, rec, ierr);
    if (ierr != 0 || rec <= 0) return 0;
    respdata::put_text(fid("RUN"), rec, fid("RUN.NAM"), std::string(8 - name.size(), ' ') + std::string(name), 8);
    respdata::put_text(fid("RUN"), rec, fid("RUN.CHK"), kind, 8);
    return rec;
  }
  static void in_model(const std::function<void()>& f) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    f();
  }
  // The hotspot dialog's values of a hotspot NAME whose three points are
  // given by nodes (external numbers) with their elements, no auxiliary
  // point.
  static void node_hotspot(std::string_view name, const std::array<int32_t, 3>& nodes,
                           const std::array<int32_t, 3>& elements) {
    static constexpr const char* kSuffix[3] = {"hot", "t/2", "3t/2"};
    int32_t st = 0;
    ui::XSPTXT("HotNam", name, st);
    ui::XSPALT("CrdRef", "CURRENT-SUPERELEMENT", st);
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string s = kSuffix[i];
      ui::XSPALT("Id-" + s, "Node", st);
      ui::XSPINT("Nodn-" + s, nodes[i], st);
      ui::XSPINT("Elno-" + s, elements[i], st);
    }
    ui::XSPALT("Sel-aux", "Skip", st);
  }
  static int32_t member(std::string_view name) {
    app::DirectoryGuard keep;
    int32_t st = 0;
    respdata::RSSDIR(2, st);
    return respdata::find_named(fid("MEM"), fid("MEM.NAM"), std::string(8 - name.size(), ' ') + std::string(name), 8);
  }
};

}  // namespace selection::test

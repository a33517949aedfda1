#pragma once
// Models for the selection tests: a model of solids, a prism, a
// tetrahedron and a flat shell for the hotspot points (points_model), and
// the transferred fixture of three elements (a 4-node shell "101" of
// material 1, a 3-node shell "102" of material 1, an 8-node solid "103" of
// material 2) with helpers to add rows to the model directory.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/shell_test_support.h"
#include "fatigue/stress/geometry/geometry.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "tabledb/core/ds.h"
#include "ui/core/exchange.h"

namespace selection::test {

// LHEX21 box [x0, x1] x [0, 1] x [0, 1] on nodes FIRST .. FIRST + 7.
inline void box(iface_gen::Model& m, int internal, int external, int first, float x0, float x1) {
  iface_gen::ModelElement e{internal, external, 21, {}, {}, {}, -1};
  for (int k = 0; k < 8; ++k) {
    const double* c = stress::kHex8Nodes[k];
    m.coords[first + k] = {c[0] > 0 ? x1 : x0, c[1] > 0 ? 1.0f : 0.0f, c[2] > 0 ? 1.0f : 0.0f};
    e.nodes.push_back(first + k);
  }
  m.elements.push_back(e);
}

// Elements 101 and 102 (boxes sharing the face x = 2), 103 a 6-node prism
// (x = L1, y = 10 + L2, z = zeta), 104 a 4-node tetrahedron
// (x = 20 + L1, y = L2, z = L3), 105 a flat 4-node shell in z = 0 over
// [30, 32] x [0, 2], thickness 0.2. Node names are 1000 + internal number.
inline iface_gen::TransferModel points_model() {
  iface_gen::TransferModel t = app::testing_support::fixture();
  iface_gen::Model& m = t.model;
  m.coords.clear();
  m.elements.clear();
  box(m, 1, 101, 1, 0, 2);
  box(m, 2, 102, 9, 2, 4);
  iface_gen::ModelElement prism{3, 103, 32, {}, {}, {}, -1};
  for (int k = 0; k < 6; ++k) {
    const double* c = stress::kPrism6Nodes[k];
    m.coords[17 + k] = {static_cast<float>(c[0]), static_cast<float>(10 + c[1]), static_cast<float>(c[3])};
    prism.nodes.push_back(17 + k);
  }
  m.elements.push_back(prism);
  iface_gen::ModelElement tet{4, 104, 33, {23, 24, 25, 26}, {}, {}, -1};
  m.coords[23] = {21, 0, 0};
  m.coords[24] = {20, 1, 0};
  m.coords[25] = {20, 0, 1};
  m.coords[26] = {20, 0, 0};
  m.elements.push_back(tet);
  iface_gen::ModelElement shell{5, 105, 24, {27, 28, 29, 30}, {1}, {}, -1};
  m.coords[27] = {30, 0, 0};
  m.coords[28] = {32, 0, 0};
  m.coords[29] = {32, 2, 0};
  m.coords[30] = {30, 2, 0};
  m.thickness[1] = 0.2f;
  m.elements.push_back(shell);
  t.nodeNames.clear();
  for (int n = 1; n <= 30; ++n) t.nodeNames[n] = 1000 + n;
  t.elementMaterial = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 1}};
  return t;
}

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

// Member and model drawing: arbitrary element, node and displacement cards
// in a results interface file and arbitrary member, joint, section and
// eccentricity rows in a frame model database, drawn on the recording
// device by the model display, the member drawing in every mode and shape,
// and the selection display. Nothing may crash, hang or stop the program.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "festore/params/params.h"
#include "framecheck/drawing/drawing.h"
#include "framecheck/geometry/frame_model_fixture.h"
#include "fuzz/scratch_folder.h"
#include "drawing/core/drawing.h"
#include "drawing/pick/pick.h"
#include "drawing/plot/plot.h"
#include "drawing/recorder/recorder.h"
#include "graphics/drivers/install/install.h"
#include "iface/cards/cards.h"
#include "iface/toolkit/toolkit.h"
#include "platform/sys/stop.h"
#include "tools/iface_gen.h"
#include "ui/core/msgout.h"

namespace {

using namespace framecheck::testing_support;

struct Input {
  const uint8_t* data;
  size_t size;
  uint8_t byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  int32_t word() {
    int32_t v = 0;
    const size_t n = size < 4 ? size : 4;
    std::memcpy(&v, data, n);
    data += n;
    size -= n;
    return v;
  }
  // Mostly small numbers, now and then NaN, infinity, a tiny value or any
  // 32 bits of a finite value up to 1e6 in size.
  float real() {
    const uint8_t b = byte();
    if (b < 200) return static_cast<float>(static_cast<int8_t>(byte())) * 0.25f;
    if (b < 230) {
      constexpr float kSpecial[] = {NAN, INFINITY, -INFINITY, 1e-30f, -0.0f};
      return kSpecial[byte() % 5];
    }
    const int32_t w = word();
    float f = 0;
    std::memcpy(&f, &w, 4);
    return std::isfinite(f) ? std::clamp(f, -1e6f, 1e6f) : 0.0f;
  }
  int32_t small(int32_t n) { return n > 0 ? byte() % n : 0; }
  std::string name() { return std::string(1, static_cast<char>('A' + small(4))); }
};

std::string g_dir;

void start_once() {
  static bool started = false;
  if (started) return;
  started = true;
  g_dir = fuzzing::scratch_folder("fuzz_member.");
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  setenv("TMPDIR", g_dir.c_str(), 1);
  platform::sys::set_stop_handler([](int code) { throw platform::sys::StopRequested{code}; });
  ui::set_message_line_observer([](int32_t, int32_t, std::string_view) {});
  int32_t nstars = 0, mstaru = 0;
  base::MESSAG(6, nstars, mstaru);
  festore::set_print_page_writer([](std::string_view) {});
  base::MSGICK(0);
  int32_t ncda = 10, st = 0;
  const int32_t cdu[2] = {10, 11};
  const int32_t mdu[3] = {12, 13, 14};
  iface::KVFTOL(7, -1, ncda, cdu, 3, mdu, st);
  tabledb::DSINIT(33, 4, 4, 8, 5, 6, -6, 8388608);
  gdrivers::install_drivers();
  gdrawing::set_record_file("/dev/null");
  gdrawing::DWINIT("KELDAR", "1.0", "", 7, st);
  gdrawing::DWNDIS("3D", "MODEL", st);
  gdrawing::DWNDIS("3D", "FCDISP", st);
}

constexpr const char* kTypes[] = {"GPIPE",  "GBARM", "GBEAMG", "GBOX",  "GCHAN", "GCHANR", "GDOBO",
                                  "GIORH",  "GIORHR", "GLSEC", "GLSECR", "GTONP", "GUSYI",  "GFOO"};

// The results file: up to 8 nodes, 6 elements of any type and card
// length, node labels and displacements of two cases.
iface_gen::File results(Input& in) {
  iface_gen::Model m;
  const int nodes = 1 + in.small(8);
  for (int n = 1; n <= nodes; ++n) m.coords[n] = {in.real(), in.real(), in.real()};
  const int elements = in.small(7);
  for (int e = 1; e <= elements; ++e) {
    iface_gen::ModelElement el;
    el.internal = e;
    el.external = 100 + in.small(8);
    el.type = in.small(8) == 0 ? in.word() : 15 + in.small(20);
    for (int k = in.small(10); k > 0; --k) el.nodes.push_back(in.small(12));
    el.words = in.small(4) == 0 ? in.small(16) : -1;
    m.elements.push_back(el);
  }
  iface_gen::File f = iface_gen::modelFile(m);
  for (int n = 1; n <= nodes; ++n) {
    iface_gen::addCard(f, "GNODE", 31, {n, 0, 0}, {static_cast<float>(in.small(1000)), static_cast<float>(n), 6, 0});
    for (int c = 1; c <= 2; ++c) {
      if (in.small(4) == 0) continue;
      std::vector<float> w = {static_cast<float>(c), static_cast<float>(in.small(4) == 0 ? in.small(12) : n), 0};
      for (int k = in.small(16); k > 0; --k) w.push_back(in.real());
      iface_gen::addCard(f, "RVNODDIS", 2, {c, n, 0}, w);
    }
  }
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  start_once();
  Input in{data, size};
  try {
    const std::string db = g_dir + "/model.db";
    std::remove(db.c_str());
    if (!new_frame_database(db)) std::abort();
    iface_gen::writeBytes(g_dir + "/r.kvn", iface_gen::buildKvn(results(in)));
    std::string status = "READ";
    iface::OPEN73(1, g_dir + "/", "r.kvn", "", status);
    int32_t ref = 1, st = 0;
    iface::CSEL73(ref, st);
    // The model: load cases, joints, sections, eccentricities, members.
    const int32_t cases[2] = {load_case("ONE", 1, in.small(2) == 1, in.small(6) == 0 ? 2 : 0),
                              load_case("TWO", 2, in.small(2) == 1)};
    std::vector<int32_t> joints;
    for (int k = 0; k < 3; ++k) joints.push_back(joint("J" + std::to_string(k), {in.real(), in.real(), in.real()}, k + 1));
    for (int k = 0; k < 4; ++k) {
      std::vector<float> geometry;
      for (int g = in.small(12); g > 0; --g) geometry.push_back(in.real());
      std::vector<float> properties;
      for (int g = in.small(20); g > 0; --g) properties.push_back(in.real());
      section(std::string(1, static_cast<char>('A' + k)), kTypes[in.small(14)], geometry, properties);
    }
    eccentricity(1 + in.small(3), {in.real(), in.real(), in.real()});
    tabledb::DACHIC("ECCENTRICITY USED", in.small(3));
    tabledb::DACHIC("LOADCASE NAME", 1 + in.small(2));
    int32_t ds = 0;
    tabledb::DAINIC("COLOR CODING", in.small(3), " ", ds);
    tabledb::DAINIC("COLCOD NOFLEV", in.small(12) - 1, " ", ds);
    tabledb::DAINIC("COLCOD VALUE", in.small(2), " ", ds);
    tabledb::DAINRC("CCLIM ONE", in.real(), " ", ds);
    tabledb::DAINTC("COLOR ONE", "RED", " ", ds);
    std::vector<int32_t> members;
    for (int k = 0; k < 3; ++k) {
      MemberRow r("     10" + std::to_string(k));
      for (int e = in.small(8); e > 0; --e) {
        r.con.push_back(in.small(10) - 3);
        r.len.push_back(in.real());
        r.sections.push_back(in.name());
        r.second.push_back(in.small(3) == 0 ? in.name() : " ");
        r.materials.push_back(in.name());
      }
      if (in.small(5) == 0) r.len.resize(in.small(4));
      r.joints = {in.small(8) == 0 ? -1 : joints[in.small(3)], in.small(8) == 0 ? in.word() : joints[in.small(3)]};
      for (float& c : r.cosines) c = in.real();
      r.ecc = {in.small(4), in.small(4)};
      members.push_back(member(r));
    }
    // The model display, then every member in arbitrary options.
    gdrawing::DWSDEV(1, st);
    gdrawing::DWBDRW(st);
    if (st != 0) std::abort();
    gdrawing::DWBDIS("3D", "MODEL", st);
    int32_t ps = 0;
    if (in.small(2)) gdrawing::DWSPCK("ON", ps);
    // The hidden-display resolution comes from a dialog of bounded values.
    framecheck::FWFEMD(in.small(2) ? "Hidden Surface" : "Wireframe", 0.5f + static_cast<float>(in.small(8)),
                       in.small(2), in.small(2), st);
    gdrawing::DWEDIS(st);
    gdrawing::DWBPCK();
    gdrawing::DWBDIS("3D", "FCDISP", st);
    for (int32_t m : {members[0], members[1], members[2], -1}) {
      framecheck::MemberDrawing o;
      o.mode = 1 + in.small(2);
      for (auto& f : o.member_labels) f = in.small(2);
      for (auto& f : o.joint_options) f = in.small(2);
      for (auto& f : o.text_options) f = in.small(2);
      o.texts = {"CENTRE", "NAME(12)", in.small(2) ? "(" : "END)"};
      o.colours = {"GREEN", "ORANGE", "YELLOW", "RED", "BLUE", "CYAN"};
      o.shape = {in.small(7) - 1, in.small(4) == 0 ? -1 : cases[in.small(2)]};
      o.scale = {in.real(), in.real()};
      o.fineness = in.real();
      o.orientation = in.small(2);
      o.model_size = in.real();
      int32_t option = in.small(8);
      std::vector<float> positions, values;
      for (int v = in.small(12); v > 0; --v) {
        positions.push_back(in.real());
        values.push_back(in.real());
      }
      framecheck::DSPMEM(m, o, option, positions, values, {in.real(), in.real()}, st);
    }
    gdrawing::DWEDIS(st);
    // The selection display once it is established.
    framecheck::MemberDisplayState& s = framecheck::memberDisplayState();
    s = {};
    s.established = 1;
    s.drawing_begun = 1;
    s.mode = in.small(3);
    s.shape = {in.small(6), cases[in.small(2)]};
    s.scale = in.real();
    for (const char* action : {"Include", "Exclude", "Only"}) framecheck::FSMDIS(action, members[in.small(3)], st);
    s = {};
    gdrawing::DWEDRW(st);
    iface::CLOS73(1, st);
    int32_t ierr = 0;
    tabledb::DSDBFS(kModelUnit, 0, ierr);
  } catch (const platform::sys::StopRequested&) {
    std::abort();
  }
  return 0;
}

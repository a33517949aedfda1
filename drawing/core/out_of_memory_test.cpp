// Memory failures of the object store, hidden display and picking, reached
// through the allocation-failure injection: the messages, the statuses, what
// is drawn afterwards, and the element and member drawers stopping.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <vector>

#include "drawing/core/drawing.h"
#include "drawing/core/state.h"
#include "drawing/hidden/hidden.h"
#include "drawing/model/model.h"
#include "drawing/pick/pick.h"
#include "drawing/plot/plot.h"
#include "drawing/recorder/recorder.h"
#include "drawing/testing/drawing_test_support.h"
#include "graphics/kernel/picture/picture.h"
#include "platform/sys/alloc.h"
#include "platform/sys/test_dir.h"

namespace gdrawing {
namespace {

using testing::has_line;
using testing::run;

class OutOfMemory : public ::testing::Test {
 protected:
  platform::sys::testing::TestDir dir;
  void SetUp() override {
    testing::start_messages();
    set_record_file(file("start"));
    ASSERT_EQ(testing::start_drawing("3D", "MODEL"), 0);
  }
  void TearDown() override {
    platform::sys::clear_alloc_failures();
    set_record_file("");
  }
  std::string file(const char* name) const { return (std::filesystem::path(dir.path()) / name).string(); }
  // Records into the file NAME from here on, the kernel's picture codes
  // held so far passed on to the file before.
  void record_into(const char* name) const {
    gkernel::UPDAT(0);
    set_record_file(file(name));
  }
  // The lines of a record file that draw (points, polygons, colours) and
  // those that name picked objects or begin the pick segment.
  static std::vector<std::string> lines_of(const std::string& path, bool names) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
      const bool name = l.rfind("3.0 ", 0) == 0 || l == "10.0 101";
      const bool drawn = l.rfind("5.", 0) == 0 || l.rfind("8.11", 0) == 0 || l.rfind("11.0", 0) == 0;
      if (names ? name : drawn) lines.push_back(l);
    }
    return lines;
  }
  static detail::ObjectStore& store() { return detail::objectStore(); }
};

// The scene: lines or triangles with the identifiers 1 to N at depths that
// do not follow their order, so that the order recorded and the order of
// the depth keys differ.
void draw_scene(bool triangles, int32_t n, std::vector<int32_t>& status) {
  status.assign(static_cast<std::size_t>(n), 9);
  for (int32_t k = 0; k < n; ++k) {
    const float x = -0.8f + 1.6f * static_cast<float>(k % 97) / 97.0f;
    const float z = k % 2 == 0 ? 0.5f - 0.001f * static_cast<float>(k % 400) : -0.5f + 0.001f * static_cast<float>(k % 400);
    int32_t& st = status[static_cast<std::size_t>(k)];
    if (triangles) {
      const std::array<float, 3> xs = {x, x + 0.01f, x}, ys = {0, 0, 0.01f}, zs = {z, z, z};
      DWDPOL(k + 1, 0, {}, xs, ys, zs, 3, 1001, st);
    } else {
      const std::array<float, 2> xs = {x, x + 0.01f}, ys = {0, 0.01f}, zs = {z, z};
      DWDLIN(k + 1, xs, ys, zs, 1, st);
    }
  }
}

enum class Order { Sorted, Stored, AtOnce };

struct MemoryPath {
  const char* name;
  bool hidden;  // hidden display, else picking
  bool triangles;
  int32_t count;  // objects of the scene
  const char* site;
  int64_t after, failures;
  int32_t switch_status;  // of DWSHID or DWSPCK "ON"
  int32_t fails_at;       // the object whose drawing gives status -1, or -1
  std::vector<const char*> messages;
  Order order;       // of the records kept, when the collection ends
  bool pickable;     // drawn into the pick segment under names
  int64_t buffer;    // words of the pick buffer, -1 unchecked
};

TEST_F(OutOfMemory, EachPathReportsStopsAndDrawsAsItShould) {
  const MemoryPath paths[] = {
      {"a line record under picking", false, false, 4, "DWWSLN", 2, 1, 0, 2,
       {"Not enough memory. Cannot complete display"}, Order::Sorted, true, -1},
      {"a polygon record under hidden display", true, true, 5, "DWWSPL", 1, 1, 0, 1,
       {"Not enough memory.", "Cannot complete hidden display"}, Order::Sorted, false, -1},
      {"full key arrays under picking", false, false, 10003, "DWWKEY", 0, 1, 0, 10000,
       {"Cannot allocate enough memory. Unable to complete display"}, Order::Sorted, true, -1},
      {"full key arrays under hidden display", true, true, 50003, "DWWKEY", 0, 1, 0, 50000,
       {"Cannot allocate enough memory. Unable to complete display"}, Order::Sorted, false, -1},
      {"the key arrays of hidden display", true, true, 6, "DWSHID", 0, 1, -1, -1,
       {"Cannot allocate enough memory. Hidden display disabled."}, Order::AtOnce, false, -1},
      {"the key arrays of picking", false, false, 6, "DWSPCK", 0, 1, -1, -1,
       {"Cannot allocate enough memory. Pick in graphics window disabled."}, Order::AtOnce, false, -1},
      {"the sort of hidden display", true, true, 6, "RDXSRT", 0, 1, 0, -1,
       {"Cannot allocate enough memory for sorting.", "Hidden display feature not used."}, Order::Stored, false,
       -1},
      {"the sort of picking", false, false, 6, "RDXSRT", 1, 1, 0, -1,
       {"Cannot allocate enough memory for sorting.", "Picking may not select closest object."}, Order::Stored,
       true, -1},
      // 1000 records: 50,000 words, halved to 25,000, 12,500 and 6,250; no
      // further, as 6,250 is not above ten words a record.
      {"the pick buffer, had at the fourth size", false, false, 1000, "DWBPCK", 0, 3, 0, -1, {}, Order::Sorted,
       true, 6250},
      {"the pick buffer, not had", false, false, 1000, "DWBPCK", 0, 4, 0, -1,
       {"Cannot allocate enough memory. Pick in graphics window disabled."}, Order::Sorted, false, 0},
  };
  for (const MemoryPath& p : paths) {
    SCOPED_TRACE(p.name);
    for (const char* f : {"scene", "end", "reference"}) std::filesystem::remove(file(f));
    platform::sys::inject_alloc_failure(p.site, p.after, p.failures);
    record_into("scene");
    int32_t st = 9;
    std::vector<int32_t> status;
    const auto scene = run([&] {
      if (p.hidden) DWSHID("ON", 1.0f, st);
      else DWSPCK("ON", st);
      draw_scene(p.triangles, p.count, status);
    });
    EXPECT_EQ(st, p.switch_status);
    for (std::size_t k = 0; k < status.size(); ++k)
      if (status[k] != (static_cast<int32_t>(k) == p.fails_at ? -1 : 0)) {
        ADD_FAILURE() << "object " << k << " status " << status[k];
        break;
      }
    // The store after a failure holds only what was drawn after it.
    const std::size_t kept = p.order == Order::AtOnce ? 0 : static_cast<std::size_t>(p.count - p.fails_at - 1);
    ASSERT_EQ(store().records.size(), kept);
    const std::vector<detail::Record> records(store().records.begin(), store().records.end());
    const std::vector<int32_t> keys = store().keys;
    if (kept > 0) {
      EXPECT_EQ(records.front().pick, p.count - static_cast<int32_t>(kept) + 1);
    }

    record_into("end");
    const auto end = run([&] {
      if (p.hidden) DWBHID();
      else DWBPCK();
    });
    EXPECT_EQ(store().hidden, 0);
    EXPECT_EQ(store().pick_mode, 0);
    EXPECT_TRUE(store().records.empty());
    EXPECT_EQ(scene.stop, -1);
    EXPECT_EQ(end.stop, -1);
    const std::string said = scene.out + end.out;
    for (const char* m : p.messages) EXPECT_TRUE(has_line(said, m)) << said;
    const bool silent = p.messages.empty();
    EXPECT_EQ(said.find("memory") == std::string::npos, silent) << said;
    if (p.buffer >= 0) {
      EXPECT_EQ(detail::pick_buffer_words(), static_cast<std::size_t>(p.buffer));
    }

    // What was drawn: at once while drawing the scene, or from the records
    // in depth order (picking: nearest first) or in the order recorded.
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::size_t> sorted = order;
    std::stable_sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    if (p.order == Order::Sorted) order = sorted;
    else if (p.order == Order::Stored) {
      ASSERT_NE(order, sorted) << "the scene must tell the two orders apart";
    }
    if (!p.hidden) std::reverse(order.begin(), order.end());
    record_into("reference");
    if (p.order == Order::AtOnce) draw_scene(p.triangles, p.count, status);
    else
      for (std::size_t k : order) detail::draw_record(records[k]);
    record_into("start");
    if (p.order == Order::AtOnce) {
      EXPECT_EQ(lines_of(file("scene"), false), lines_of(file("reference"), false));
      EXPECT_TRUE(lines_of(file("end"), false).empty());
    } else {
      EXPECT_EQ(lines_of(file("end"), false), lines_of(file("reference"), false));
    }
    // Picked objects are drawn under their names in the pick segment, the
    // first drawn the first named; without the segment no names at all.
    const std::vector<std::string> names = lines_of(file("end"), true);
    if (p.pickable) {
      ASSERT_FALSE(names.empty());
      EXPECT_EQ(names.front(), "10.0 101");
      const int32_t first = records[order.front()].pick;
      EXPECT_EQ(names[2], "3.0 " + std::to_string(first % 3999 + 1));
    } else {
      EXPECT_TRUE(names.empty()) << names.front();
    }
    platform::sys::clear_alloc_failures();
  }
}

// The element and member drawers stop at the first polygon that cannot be
// recorded: the store, freed by the failure, stays empty.
TEST_F(OutOfMemory, ElementAndMemberDrawersStopAtTheFirstFailure) {
  std::vector<float> hexa;
  for (int k = 0; k < 8; ++k) {
    hexa.push_back((k == 1 || k == 2 || k == 5 || k == 6) ? 0.3f : -0.3f);
    hexa.push_back((k == 2 || k == 3 || k == 6 || k == 7) ? 0.3f : -0.3f);
    hexa.push_back(k >= 4 ? 0.3f : -0.3f);
  }
  std::vector<float> curved = {-0.2f, -0.2f, 0, 0, -0.2f, 0.1f, 0.2f, -0.2f, 0, 0.2f, 0, 0.1f,
                               0.2f,  0.2f,  0, 0, 0.2f,  0.1f, -0.2f, 0.2f, 0, -0.2f, 0, 0.1f};
  const std::array<float, 2> x = {-0.3f, 0.3f}, y = {0, 0}, z = {0, 0};
  const std::array<float, 3> up = {0, 0, 1};
  const std::array<float, 6> first = {-0.05f, 0.05f, 0, 0, -0.05f, 0.05f};
  const std::array<float, 6> second = {0.1f, 0.1f, 0.1f, -0.1f, -0.1f, -0.1f};
  const std::array<float, 3> wall = {0.01f, 0.008f, 0.01f};
  const std::array<int32_t, 4> shell_nodes = {11, 12, 13, 14};
  struct Drawer {
    const char* name;
    bool hidden;
    const char* site;
    std::function<void(int32_t&)> draw;
  };
  const Drawer drawers[] = {
      {"a solid under hidden display", true, "DWWSPL",
       [&](int32_t& st) {
         std::vector<float> c = hexa;
         DWDELE(1, 0, {}, c, 21, st);
       }},
      {"the edges of a shell under picking", false, "DWWSLN",
       [&](int32_t& st) {
         std::vector<float> c = {0, 0, 0, 0.3f, 0, 0, 0.3f, 0.3f, 0, 0, 0.3f, 0};
         DWDELE(2, 4, shell_nodes, c, 24, st);
       }},
      {"a curved face under hidden display", true, "DWWSPL",
       [&](int32_t& st) {
         const std::vector<float> xs = {curved[0], curved[3], curved[6], curved[9], curved[12], curved[15], curved[18], curved[21]};
         const std::vector<float> ys = {curved[1], curved[4], curved[7], curved[10], curved[13], curved[16], curved[19], curved[22]};
         const std::vector<float> zs = {curved[2], curved[5], curved[8], curved[11], curved[14], curved[17], curved[20], curved[23]};
         DWDHPL(3, 0, {}, xs, ys, zs, 8, 1, st);
       }},
      {"a round tube", true, "DWWSPL", [&](int32_t& st) { DWDCYL(4, x, y, z, 0.05f, st); }},
      {"a tapered tube", false, "DWWSPL", [&](int32_t& st) { DWDTAP(5, x, y, z, 0.05f, 0.03f, st); }},
      {"an extruded section", true, "DWWSPL",
       [&](int32_t& st) { DWDEXT(6, x, y, z, up, 3, first, second, wall, st); }},
  };
  for (const Drawer& d : drawers) {
    SCOPED_TRACE(d.name);
    int32_t st = 0;
    if (d.hidden) DWSHID("ON", 50.0f, st);
    else DWSPCK("ON", st);
    ASSERT_EQ(st, 0);
    // Without a failure the drawer records more than two objects.
    d.draw(st);
    ASSERT_EQ(st, 0);
    ASSERT_GT(store().records.size(), 2u);
    platform::sys::inject_alloc_failure(d.site, 2, 1);
    const auto o = run([&] { d.draw(st); });
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(store().records.empty()) << store().records.size();
    EXPECT_TRUE(has_line(o.out, d.hidden ? "Cannot complete hidden display" : "Not enough memory. Cannot complete display"))
        << o.out;
    // The collection goes on: the next drawing is recorded in a new store.
    d.draw(st);
    EXPECT_EQ(st, 0);
    EXPECT_GT(store().records.size(), 2u);
    if (d.hidden) DWBHID();
    else DWBPCK();
  }
}

// The display goes on after a failure: it ends and the drawing is closed
// without a complaint.
TEST_F(OutOfMemory, TheDrawingEndsAsUsualAfterAFailure) {
  int32_t st = 0;
  DWSHID("ON", 1.0f, st);
  platform::sys::inject_alloc_failure("DWWSPL", 0, -1);
  std::vector<int32_t> status;
  const auto o = run([&] {
    draw_scene(true, 3, status);
    DWBHID();
    DWEDIS(st);
    EXPECT_EQ(st, 0);
    DWEDRW(st);
    EXPECT_EQ(st, 0);
  });
  EXPECT_EQ(o.stop, -1);
  EXPECT_EQ(status, (std::vector<int32_t>{-1, -1, -1}));
  EXPECT_EQ(o.out.find("Programming error"), std::string::npos) << o.out;
}

}  // namespace
}  // namespace gdrawing

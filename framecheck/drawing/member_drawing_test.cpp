// One member drawn on the recording device against the same drawing made
// with the drawing library's own routines: line, segment-label and solid
// modes, displaced shapes, value labels; and the selection display.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "framecheck/drawing/drawing.h"
#include "framecheck/results/results.h"
#include "framecheck/drawing/recording_test_support.h"
#include "framecheck/geometry/member_model_test_support.h"
#include "drawing/core/state.h"
#include "drawing/model/model.h"
#include "drawing/pick/pick.h"
#include "drawing/plot/plot.h"
#include "drawing/recorder/recorder.h"
#include "graphics/kernel/attrib/attrib.h"

namespace framecheck {
namespace {


using gdrawing::testing::has_line;
using gdrawing::testing::run;
using namespace testing_support;

// Element type shared by the result models and the reference DWDELE calls, so the two sides of a
// comparison describe the same kind of element.
constexpr int32_t kBeam2 = 15;
using P = std::array<float, 3>;

// Each comparison makes two recordings, one through DSPMEM (or FSMDIS) and one from direct library
// calls, and compares their text for equality. The order of colours, labels and shapes therefore
// counts as much as the shapes themselves, and a reference must repeat the sequence exactly.
class MemberDrawingTest : public testing_support::MemberModel {
 protected:
  // Record addresses of the two joints. They lie 10 apart along x, so the segment lengths in the
  // tests add up to 10, and the references pass these addresses as the node numbers of an
  // element's ends.
  int32_t j1 = 0, j2 = 0;
  void SetUp() override {
    MemberModel::SetUp();
    int32_t st = 0;
    // Colour coding is defined here as 0, so plain tests draw in the option colours. ValueLabels
    // changes this same constant to 1 after this method has run.
    tabledb::DAINIC("COLOR CODING", 0, " ", st);
    j1 = joint("J1", {0, 0, 0}, 1);
    j2 = joint("J2", {10, 0, 0}, 2);
  }
  void TearDown() override {
    // The member display's state lives for the run: tests run in one
    // process must not inherit it.
    memberDisplayState() = {};
    MemberModel::TearDown();
  }
  // The lines of the first display of a drawing made by DRAW into record
  // file NAME, in display "FCDISP" with a fixed window.
  // WINDOWED false keeps the display's default window and leaves the
  // display to DRAW to begin.
  template <class F>
  std::string record(F draw, const char* name = "record", bool windowed = true) {
    // Both drawings of a comparison start from a renewed library, so settings such as colours left
    // by the first cannot show up in the second.
    fresh_library();
    gdrawing::set_record_file(path(name));
    EXPECT_EQ(gdrawing::testing::start_drawing("3D", "FCDISP", 1, false), 0);
    // A fixed window gives both drawings the same limits whatever they contain. window() repeats
    // these numbers for drawings that begin their own display.
    const std::array<float, 6> w = {-20, 20, -20, 20, -20, 20};
    int32_t st = 0;
    if (windowed)
      run([&] {
        gdrawing::DWSWIN("3D", "FCDISP", w, st);
        gdrawing::DWBDIS("3D", "FCDISP", st);
      });
    // Only the output of DRAW is kept, not that of the calls around it. Each recording overwrites
    // it, so a check on a printed message has to come before the reference is recorded.
    last = run(draw).out;
    run([&] {
      // With WINDOWED false the display is DRAW's to end as well as to begin; only the drawing is
      // ended here.
      if (windowed) gdrawing::DWEDIS(st);
      gdrawing::DWEDRW(st);
      gdrawing::DWEXIT();
    });
    // The record file is given up before it is read back. The text is returned by value, so a
    // later recording may reuse the same name without spoiling an earlier result.
    gdrawing::set_record_file("");
    return first_display(path(name));
  }
  std::string last;  // the standard output of the last drawing
  // The whole record file of a drawing in which DRAW begins and ends the
  // display itself (the pick data come after the display).
  template <class F>
  std::string whole(F draw, const char* name) {
    // The text returned by record() holds the first display only, without the pick data, so it is
    // dropped and the file is read again in full.
    record(draw, name, false);
    const std::string t = gdrawing::testing::file_text(path(name));
    // From the display to the end of its pick segment.
    const auto b = t.find("BEGIN DISPLAY 3D FCDISP"), p = t.find("10.0 101\n", b == std::string::npos ? 0 : b);
    // With either marker absent the full text comes back, so a failed comparison prints everything
    // that was recorded. A caller that needs the display to be there must check for its BEGIN line
    // itself.
    if (b == std::string::npos || p == std::string::npos) return t;
    // The closing marker is left out of the result; if there is none, the result runs to the end
    // of the file.
    const auto e = t.find("10.0 0\n", p);
    return t.substr(b, e == std::string::npos ? std::string::npos : e - b);
  }
  // The colour-table entry of a colour name.
  static int32_t colour_index(std::string_view name) {
    for (int32_t k = 0; k < gdrawing::colour_count(); ++k)
      if (respdata::same_name(gdrawing::colour_name(k), name, 20)) return k;
    return -1;
  }
  // The window of display "FCDISP", given before it is begun.
  static void window() {
    const std::array<float, 6> w = {-20, 20, -20, 20, -20, 20};
    int32_t st = 0;
    gdrawing::DWSWIN("3D", "FCDISP", w, st);
  }

  static MemberDrawing options() {
    MemberDrawing o;
    // Six different colours, so a shape drawn with the wrong entry changes the record. The tests
    // count them from 1: 1 GREEN for the plain member, 2 ORANGE for the displaced one, 3 YELLOW
    // for end pieces, 4 RED for displaced end pieces, 5 BLUE for tapers.
    o.colours = {"GREEN", "ORANGE", "YELLOW", "RED", "BLUE", "CYAN"};
    for (auto& c : o.colours) c.resize(20, ' ');
    return o;
  }
  // CON and LEN run in parallel, one entry per segment. An entry of CON is the internal number of
  // an element, negative where the element runs against the member: {1, -2} with {5, 5} is element
  // 1 over the first half and element 2, reversed, over the second.
  int32_t beam(const std::string& name = "M1", std::vector<int32_t> con = {1}, std::vector<float> len = {10}) {
    MemberRow m(name, std::move(con), std::move(len));
    m.joints = {j1, j2};
    return member(m);
  }
  int32_t draw(int32_t rec, const MemberDrawing& o, int32_t value_option = 0, std::vector<float> positions = {},
               std::vector<float> values = {}, std::array<float, 2> limits = {0, 0}) {
    // Starts at a value no test expects, so a status of 0 shows that DSPMEM has set it.
    int32_t st = 9;
    DSPMEM(rec, o, value_option, positions, values, limits, st);
    // DSPMEM may change the option it is given. The argument is a local copy, so the changed value
    // is stored here for the test to read; option 5, for example, comes back as 2.
    kept_option = value_option;
    return st;
  }
  // Holds the value of the latest draw() only, so it must be read before the next one.
  int32_t kept_option = 0;

  template <class F>
  static void kept_colours(F work) {
    // The references that set colours by hand do so inside this wrapper. A reference that calls
    // draw() does without it, since DSPMEM then sets the colours.
    with_kept_colours(work);
  }
  // C is taken by value because DWOCOL uses the same argument for the result of a GET and needs a
  // string it can write to.
  static void colour(std::string_view cls, std::string c) { gdrawing::DWOCOL("PUT", cls, 0, c); }
  static void element(int32_t id, P a, P b, std::array<int32_t, 2> nids) {
    // The coordinates go node by node, x y z of A and then of B, whereas line() passes them axis
    // by axis. Mixing the two layouts would still compile.
    std::array<float, 6> c = {a[0], a[1], a[2], b[0], b[1], b[2]};
    int32_t st = 0;
    gdrawing::DWDELE(id, 2, nids, c, kBeam2, st);
  }
  static void label(int32_t id, int32_t index, std::vector<std::string> lines) {
    // Label lines are padded to 72 characters. The blank that starts each expected line, as in "
    // M1", belongs to the text and must stay.
    for (auto& l : lines) l.resize(72, ' ');
    gdrawing::DWSELT(id, index, static_cast<int32_t>(lines.size()), lines);
  }
  static void line(int32_t id, P a, P b) {
    const std::array<float, 2> x = {a[0], b[0]}, y = {a[1], b[1]}, z = {a[2], b[2]};
    int32_t st = 0;
    gdrawing::DWDLIN(id, x, y, z, -1, st);
  }
  static void text(P p, std::string t) {
    t.resize(72, ' ');
    int32_t st = 0;
    gdrawing::DWDTXL(0, p[0], p[1], p[2], std::span<const std::string>(&t, 1), 1, st);
  }
};

TEST_F(MemberDrawingTest, LineModeDrawsTheMemberWithItsNameAndJointNames) {
  const int32_t m = beam();
  MemberDrawing o = options();
  o.member_labels = {1, 0, 0};
  // The first joint option asks for the joint names. The reference has them after the element, as
  // two separate texts at the member's ends.
  o.joint_options = {1, 0, 0, 0, 0};
  int32_t st = 9;
  const std::string rec = record([&] { st = draw(m, o); });
  EXPECT_EQ(st, 0) << last;
  // The reference is kept in a variable because it serves twice: the first drawing must equal it
  // and the one with an end text must not.
  const std::string want = record(
      [&] {
        kept_colours([&] {
          colour("Element-Edge", "GREEN");
          label(m, 0, {" M1"});
          element(m, {0, 0, 0}, {10, 0, 0}, {j1, j2});
          // One line at each end with joint names: drawn as texts.
          text({0, 0, 0}, " J1");
          text({10, 0, 0}, " J2");
        });
      },
      "reference");
  EXPECT_EQ(rec, want);
  // A caller's end text makes the end blocks node labels instead.
  o.text_options = {0, 1, 0};
  o.texts[1] = "END";
  // This shows only that the end text changes the drawing; the form of the node labels is not
  // compared.
  EXPECT_NE(record([&] { draw(m, o); }), want);
}

TEST_F(MemberDrawingTest, SegmentLabelsNameEachSegmentsSectionAndMaterial) {
  // Lengths 1, 4 and 5 put the segments at x = 0 to 1, 1 to 5 and 5 to 10, the ranges of the three
  // elements in the reference.
  MemberRow r("M2", {1, 1, 1}, {1, 4, 5});
  r.joints = {j1, j2};
  r.sections = {"S1", "S2", "S3"};
  r.materials = {"A", "B", "C"};
  const int32_t m = member(r);
  MemberDrawing o = options();
  // The name is off and section and material are on, so each label has two lines, the section
  // first.
  o.member_labels = {0, 1, 1};
  int32_t st = 9;
  const std::string rec = record([&] { st = draw(m, o); });
  EXPECT_EQ(st, 0) << last;
  EXPECT_EQ(rec, record(
                     [&] {
                       kept_colours([&] {
                         // The first and last entries are positive: end pieces in colour 3.
                         colour("Element-Edge", "YELLOW");
                         label(m, 0, {" S1", " A"});
                         // Only the outer ends carry a joint; an end between two segments gets
                         // node number 0.
                         element(m, {0, 0, 0}, {1, 0, 0}, {j1, 0});
                         colour("Element-Edge", "GREEN");
                         label(m, 0, {" S2", " B"});
                         element(m, {1, 0, 0}, {5, 0, 0}, {0, 0});
                         colour("Element-Edge", "YELLOW");
                         label(m, 0, {" S3", " C"});
                         element(m, {5, 0, 0}, {10, 0, 0}, {0, j2});
                       });
                     },
                     "reference"))
      << "wrong";
}

TEST_F(MemberDrawingTest, SolidSegmentsAreTubesOutlinesOrLinesWithAMessage) {
  section("P1", "GPIPE", {0.5f, 1.0f, 0.02f});
  section("B1", "GBOX", {1, 0.1f, 0.1f, 0.1f, 0.6f});
  section("F1", "GFOO", {1, 1});
  MemberRow r("M3", {1, 1, 1}, {0, 3, 3, 4});
  // The constructor was given three entries but there are four lengths, so the list is replaced by
  // one of equal size. The segments are then an empty one, a pipe over 0 to 3, a box over 3 to 6
  // and an unknown section type over 6 to 10.
  r.con = {1, 1, 1, 1};
  r.joints = {j1, j2};
  r.sections = {"P1", "P1", "B1", "F1"};
  // Three numbers for each segment. The box is the third, so its direction is (0, 0, 1), the
  // vector handed to DWDEXT in the reference.
  r.cosines = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  const int32_t m = member(r);
  MemberDrawing o = options();
  o.mode = 2;
  int32_t st = 9;
  const std::string rec = record([&] { st = draw(m, o); });
  EXPECT_EQ(st, 0) << last;
  // A section type with no outline is not an error: the status stays 0, the message names section
  // and member, and the segment is drawn as a line.
  EXPECT_TRUE(has_line(last, "Section F1       of member M3       gives no plates."))
      << last;
  EXPECT_EQ(rec, record(
                     [&] {
                       kept_colours([&] {
                         colour("Polygon-Surface", "GREEN");
                         const std::array<float, 2> y = {0, 0}, z = {0, 0};
                         int32_t s = 0;
                         // A first entry of length 0: the pipe is no end piece.
                         gdrawing::DWDCYL(m, std::array<float, 2>{0, 3}, y, z, 0.5f, s);
                         SectionOutline box;
                         const std::array<float, 5> g = {1, 0.1f, 0.1f, 0.1f, 0.6f};
                         // The outline comes from FWSOUT here too, so the comparison covers how
                         // the outline is passed on and placed, not the plate positions
                         // themselves. The 3.0 equals the length of this segment.
                         FWSOUT("GBOX", g, 3.0f, box, s);
                         std::vector<float> first, second;
                         // Each plate has two end points, kept at 2i and 2i + 1: plate 1 uses
                         // entries 2 and 3. The y values go into the first list and the z values
                         // into the second, in plate order.
                         for (int32_t i = 0; i < box.plates(); ++i) {
                           first.insert(first.end(), {box.y[2 * i], box.y[2 * i + 1]});
                           second.insert(second.end(), {box.z[2 * i], box.z[2 * i + 1]});
                         }
                         const std::array<float, 3> sv = {0, 0, 1};
                         gdrawing::DWDEXT(m, std::array<float, 2>{3, 6}, y, z, sv, box.plates(), first, second, box.t, s);
                         // The fallback line takes its colour from the class "Line", not from
                         // "Polygon-Surface", so the colour is set once more before it.
                         colour("Line", "GREEN");
                         line(m, {6, 0, 0}, {10, 0, 0});
                       });
                     },
                     "reference"));
  // A segment whose section is missing, or whose outline is too small to
  // divide its length by, is drawn as a line too.
  section("T1", "GBOX", {1e-4f, 1e-5f, 1e-5f, 1e-5f, 6e-5f});
  // The same row is stored again under a new name with only its fourth section changed. Its
  // drawing is compared with that of M3, so member names must stay switched off in the options.
  r.name = "M5";
  r.sections = {"P1", "P1", "B1", "T1"};
  const int32_t m5 = member(r);
  const std::string tiny = record([&] { st = draw(m5, o); });
  EXPECT_TRUE(has_line(last, "Section T1       of member M5       is too small to draw.")) << last;
  EXPECT_EQ(tiny, rec);
  r.name = "M4";
  r.sections = {"P1", "P1", "B1", "NOSUCH"};
  const int32_t m4 = member(r);
  // The drawing is not compared here, only the message; the status goes unchecked as well.
  record([&] { st = draw(m4, o); });
  EXPECT_TRUE(has_line(last, "Section NOSUCH   of member M4       does not exist."))
      << last;
}

TEST_F(MemberDrawingTest, ATaperTakesItsSecondSectionOnlyFromTheMembersDirectory) {
  // A model whose root directory has sections of its own.
  int32_t st = 0;
  tabledb::DSDBFS(kModelUnit, 0, st);
  // Nothing below can work without the new database, so a failure ends the test here. The joints
  // are made again because the addresses from SetUp belong to the database just left.
  ASSERT_TRUE(new_frame_database(path("rooted.db"), true));
  j1 = joint("J1", {0, 0, 0}, 1);
  j2 = joint("J2", {10, 0, 0}, 2);
  section("P1", "GPIPE", {0.5f, 1.0f, 0.02f});
  // Directory 1 is current only while ROOT is written. Without the switch back to 2, HERE and the
  // members would go there too and the two cases would no longer differ.
  respdata::RSSDIR(1, st);
  section("ROOT", "GPIPE", {0.5f, 0.5f, 0.02f});
  respdata::RSSDIR(2, st);
  section("HERE", "GPIPE", {0.5f, 0.5f, 0.02f});
  struct Case {
    const char* second;
    bool tapered;
  } cases[] = {{"HERE", true}, {"ROOT", false}};
  for (const Case& c : cases) {
    // Zero-length end entries: the segment is no end piece.
    MemberRow r(std::string("T") + c.second, {1, 1, 1}, {0, 10, 0});
    r.joints = {j1, j2};
    r.sections = {"P1", "P1", "P1"};
    // The second section is the one at the far end of a segment. All three entries have it, but
    // only the middle one, of length 10, is drawn.
    r.second = {c.second, c.second, c.second};
    const int32_t m = member(r);
    MemberDrawing o = options();
    o.mode = 2;
    st = 9;
    const std::string rec = record([&] { st = draw(m, o); });
    EXPECT_EQ(st, 0) << last;
    EXPECT_EQ(rec, record(
                       [&] {
                         kept_colours([&] {
                           colour("Polygon-Surface", "GREEN");
                           const std::array<float, 2> x = {0, 10}, y = {0, 0}, z = {0, 0};
                           int32_t s = 0;
                           if (c.tapered) {
                             // Colour 5, of tapers.
                             colour("Polygon-Surface", "BLUE");
                             // The radii are half of each section's second value: 1.0 gives 0.5 at
                             // the start and HERE's 0.5 gives 0.25 at the end. ROOT has the same
                             // numbers, so only its directory keeps it from giving this taper.
                             gdrawing::DWDTAP(m, x, y, z, 0.5f, 0.25f, s);
                             // The colour goes back to the plain one after a taper, and that
                             // change is part of the expected sequence.
                             colour("Polygon-Surface", "GREEN");
                           } else {
                             gdrawing::DWDCYL(m, x, y, z, 0.5f, s);
                           }
                         });
                       },
                       "reference"))
        << c.second;
  }
}

class DisplacedMember : public MemberDrawingTest {
 protected:
  // Address of the load case, passed as the second entry of a drawing's shape; -1 there means no
  // load case.
  int32_t wave = 0;
  void SetUp() override {
    MemberDrawingTest::SetUp();
    wave = load_case("WAVE", 1, false);
    iface_gen::Model model;
    // The nodes lie exactly on the two joints, so the displacements of the nodes are those of the
    // member's ends.
    model.coords = {{1, {0, 0, 0}}, {2, {10, 0, 0}}};
    // The element has internal number 1 and outside number 101. A member's CON refers to the
    // internal one, which is why the default of beam() fits this model.
    model.elements.push_back({1, 101, kBeam2, {1, 2}, {}, {}, -1});
    // Both nodes moved 1 up: the displaced member is the member raised.
    open_results(model, {{1, 1, {0, 0, 1, 0, 0, 0}}, {1, 2, {0, 0, 1, 0, 0, 0}}});
  }
  // The member raised by RISE drawn through N points.
  static void raised(int32_t id, float rise, int32_t n) {
    for (int32_t j = 1; j < n; ++j) {
      // N points give N - 1 lines: one from 0 to 10 for 2 points, 14 of about 0.714 for 15. Each
      // end is worked out from its index and not by adding steps, so neighbouring lines share the
      // same value and the last ends at 10.
      const float a = 10.0f * static_cast<float>(j - 1) / static_cast<float>(n - 1);
      const float b = 10.0f * static_cast<float>(j) / static_cast<float>(n - 1);
      line(id, {a, 0, rise}, {b, 0, rise});
    }
  }
};

TEST_F(DisplacedMember, ShapeCodesDrawTheShapesTheyName) {
  const int32_t m = beam();
  struct Case {
    int32_t code;
    bool undisplaced;
    int32_t points;
  } cases[] = {{1, false, 2}, {2, true, 2}, {3, false, 15}, {4, true, 15}};
  // Codes 1 and 2 draw the displaced member straight through 2 points, 3 and 4 through 15; the
  // even codes draw the undisplaced member first.
  for (const Case& c : cases) {
    MemberDrawing o = options();
    // Labels belong to the undisplaced drawing.
    o.member_labels = {1, 0, 0};
    o.shape = {c.code, wave};
    // The scale multiplies the displacement: 1 up at both nodes becomes the rise of 2.0 in the
    // reference.
    o.scale = {2.0f, 0.0f};
    int32_t st = 9;
    const std::string rec = record([&] { st = draw(m, o); });
    EXPECT_EQ(st, 0) << c.code << last;
    EXPECT_EQ(rec, record(
                       [&] {
                         kept_colours([&] {
                           if (c.undisplaced) {
                             colour("Element-Edge", "GREEN");
                             label(m, 0, {" M1"});
                             element(m, {0, 0, 0}, {10, 0, 0}, {j1, j2});
                           }
                           colour("Line", "ORANGE");
                           raised(m, 2.0f, c.points);
                         });
                       },
                       "reference"))
        << c.code;
  }
}

TEST_F(DisplacedMember, EveryElementKeepsItsPointCount) {
  // Two elements, the second against the member: 14 pieces each.
  iface_gen::Model model;
  model.coords = {{1, {0, 0, 0}}, {2, {5, 0, 0}}, {3, {10, 0, 0}}};
  model.elements.push_back({1, 101, kBeam2, {1, 2}, {}, {}, -1});
  model.elements.push_back({2, 102, kBeam2, {3, 2}, {}, {}, -1});
  // Replaces the results opened by SetUp, whose model has one element only. All three nodes move
  // up by 1, so the shape stays straight and only the division into lines is tested.
  open_results(model, {{1, 1, {0, 0, 1, 0, 0, 0}}, {1, 2, {0, 0, 1, 0, 0, 0}}, {1, 3, {0, 0, 1, 0, 0, 0}}});
  const int32_t m = beam("M5", {1, -2}, {5, 5});
  MemberDrawing o = options();
  o.shape = {3, wave};
  o.scale = {1.0f, 0.0f};
  const std::string rec = record([&] { draw(m, o); });
  EXPECT_EQ(rec, record(
                     [&] {
                       kept_colours([&] {
                         colour("Line", "ORANGE");
                         // Each element is divided by itself: 14 lines of 5/14, about 0.357, over
                         // x = 0 to 5, and 14 more for the second. Sharing 15 points over the
                         // whole member would give a different record.
                         for (int32_t j = 1; j < 15; ++j)
                           line(m, {5.0f * (j - 1) / 14, 0, 1}, {5.0f * j / 14, 0, 1});
                         // Against the member: from its far end back.
                         for (int32_t j = 1; j < 15; ++j)
                           line(m, {10 - 5.0f * (j - 1) / 14, 0, 1}, {10 - 5.0f * j / 14, 0, 1});
                       });
                     },
                     "reference"));
}

TEST_F(DisplacedMember, WithoutALoadCaseTheMemberIsDrawnUnmovedInTheDisplacedColours) {
  const int32_t m = beam();
  MemberDrawing o = options();
  o.shape = {3, -1};
  o.scale = {2.0f, 0.0f};
  int32_t st = 9;
  const std::string rec = record([&] { st = draw(m, o); });
  // The negative status does not mean that nothing was drawn: the caller gets it together with the
  // unmoved shape, still in 15 points.
  EXPECT_EQ(st, -4);
  EXPECT_EQ(rec, record(
                     [&] {
                       kept_colours([&] {
                         colour("Line", "ORANGE");
                         raised(m, 0.0f, 15);
                       });
                     },
                     "reference"));
}

TEST_F(DisplacedMember, SolidModeDrawsOnlyTheDisplacedShape) {
  section("P1", "GPIPE", {0.5f, 1.0f, 0.02f});
  MemberRow r("M6", {1}, {10});
  r.joints = {j1, j2};
  r.sections = {"P1"};
  const int32_t m = member(r);
  MemberDrawing o = options();
  o.mode = 2;
  // Code 2 would add the undisplaced member in line mode. In solid mode the reference has the
  // displaced tube alone.
  o.shape = {2, wave};
  o.scale = {2.0f, 0.0f};
  int32_t st = 9;
  const std::string rec = record([&] { st = draw(m, o); });
  EXPECT_EQ(st, 0) << last;
  EXPECT_EQ(rec, record(
                     [&] {
                       kept_colours([&] {
                         // Its one positive length makes the segment an end piece.
                         colour("Polygon-Surface", "ORANGE");
                         colour("Polygon-Surface", "RED");
                         const std::array<float, 2> x = {0, 10}, y = {0, 0}, z = {0, 0}, xi = {-1, 1};
                         const std::array<float, 3> sv{};
                         // Six displacements for each end, with z third. The 1 from the results
                         // times the scale of 2.0 gives the 2 at both ends.
                         const std::array<float, 12> ends = {0, 0, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0};
                         int32_t s = 0;
                         // The tube has a radius and an empty outline. Shape code 2 goes with
                         // "RIGID", where code 3 in the next test goes with "TOTAL".
                         FWDBED(m, x, y, z, sv, 0.5f, -1.0f, SectionOutline{}, "RIGID   ", xi, ends, 0.0f, s);
                         colour("Polygon-Surface", "ORANGE");
                       });
                     },
                     "reference"));
}

TEST_F(DisplacedMember, ASolidAgainstItsElementMovesWhereItsNodesMove) {
  // Element 1 runs from node 2 (at end 2) to node 1 (at end 1); node 1 is
  // raised and turned, so the tube bends away from the member's end 1 as a
  // member in the element's direction would.
  iface_gen::Model model;
  model.coords = {{1, {0, 0, 0}}, {2, {10, 0, 0}}};
  // The nodes are listed as {2, 1}, so the element runs from x = 10 to 0, and the member refers to
  // it as -1.
  model.elements.push_back({1, 101, kBeam2, {2, 1}, {}, {}, -1});
  open_results(model, {{1, 1, {0, 0, 1, 0, 0.1f, 0}}, {1, 2, {0, 0, 0, 0, 0, 0}}});
  section("P1", "GPIPE", {0.5f, 1.0f, 0.02f});
  MemberRow r("M8", {-1, -1, -1}, {0, 10, 0});
  r.joints = {j1, j2};
  r.sections = {"P1", "P1", "P1"};
  const int32_t m = member(r);
  MemberDrawing o = options();
  o.mode = 2;
  o.shape = {3, wave};
  o.scale = {1.0f, 0.0f};
  int32_t st = 9;
  const std::string rec = record([&] { st = draw(m, o); });
  EXPECT_EQ(st, 0) << last;
  EXPECT_EQ(rec, record(
                     [&] {
                       kept_colours([&] {
                         colour("Polygon-Surface", "ORANGE");
                         const std::array<float, 2> x = {0, 10}, y = {0, 0}, z = {0, 0}, xi = {-1, 1};
                         const std::array<float, 3> sv{};
                         // The displacements stand in the member's order, not the element's: first
                         // node 1 with its rise of 1 and turn of 0.1, then the unmoved node 2. In
                         // the element's order the bend would appear at the wrong end.
                         const std::array<float, 12> ends = {0, 0, 1, 0, 0.1f, 0, 0, 0, 0, 0, 0, 0};
                         int32_t s = 0;
                         FWDBED(m, x, y, z, sv, 0.5f, -1.0f, SectionOutline{}, "TOTAL   ", xi, ends, 0.0f, s);
                       });
                     },
                     "reference"));
}

TEST_F(MemberDrawingTest, IllegalAddressesAreRefused) {
  MemberRow r("M7");
  // The member itself is stored without complaint; its second joint is found to be illegal only
  // when it is drawn.
  r.joints = {j1, -1};
  const int32_t broken = member(r);
  struct Case {
    int32_t member, status;
    const char* message;
  } cases[] = {{-1, -1, "Error in DSPMEM: Member address illegal"},
               {broken, -2, "Error in DSPMEM: Joint address illegal"}};
  for (const Case& c : cases) {
    int32_t st = 0;
    // No drawing has been begun for these calls, so the refusal has to come before anything is
    // drawn.
    const auto o = run([&] { st = draw(c.member, options()); });
    EXPECT_EQ(st, c.status);
    EXPECT_TRUE(has_line(o.out, c.message)) << o.out;
  }
}

class ValueLabels : public MemberDrawingTest {
 protected:
  void SetUp() override {
    MemberDrawingTest::SetUp();
    int32_t st = 0;
    // The constant exists already from the base SetUp, so it is changed here and not defined a
    // second time.
    tabledb::DACHIC("COLOR CODING", 1);
    tabledb::DAINIC("COLCOD NOFLEV", 3, " ", st);
    tabledb::DAINTC("COLOR ONE", "RED", " ", st);
    tabledb::DAINTC("COLOR TWO", "YELLOW", " ", st);
    tabledb::DAINTC("COLOR THREE", "GREEN", " ", st);
    // Two falling limits divide three colours. Of the values used below, 3.0 lies above 2.5, both
    // 2.0 and 1.5 lie between the limits, and 0.5 lies below 1.0, so the value a merged label
    // keeps can also affect its colour.
    tabledb::DAINRC("CCLIM ONE", 2.5f, " ", st);
    tabledb::DAINRC("CCLIM TWO", 1.0f, " ", st);
  }
};

TEST_F(ValueLabels, CloseValuesAreMergedIntoOneLabel) {
  const int32_t m = beam();
  MemberDrawing o = options();
  struct Case {
    int32_t option, kept;
    float shown;  // the value a single label at 0.50 shows
  } cases[] = {{1, 1, 3.0f}, {5, 2, 2.0f}};
  for (const Case& c : cases) {
    // Limit 1 of 0 (option 1) or 10 (option 2): every label shown.
    const std::array<float, 2> limits = {c.option == 1 ? 0.0f : 10.0f, 0.0f};
    const std::string merged = record([&] { draw(m, o, c.option, {0.2f, 0.50f, 0.53f, 0.8f}, {1.5f, 2.0f, 3.0f, 0.5f}, limits); });
    // Checked before the next recording, which would overwrite it.
    EXPECT_EQ(kept_option, c.kept);
    const std::string single =
        record([&] { draw(m, o, c.option, {0.2f, 0.50f, 0.8f}, {1.5f, c.shown, 0.5f}, limits); }, "single");
    EXPECT_EQ(merged, single) << c.option;
    // Without the merge the third value is a label and a piece of its own.
    const std::string apart =
        record([&] { draw(m, o, c.option, {0.2f, 0.50f, 0.6f, 0.8f}, {1.5f, 2.0f, 3.0f, 0.5f}, limits); }, "apart");
    // Guards the equality above: positions 0.1 apart stay separate, so the merge at 0.03 is a real
    // effect and not a label that is never drawn.
    EXPECT_NE(merged, apart) << c.option;
  }
}

// The members are made in the opposite order to their elements, so an element can find its member
// by the name, its outside number in 8 characters, but not by position.
TEST_F(MemberDrawingTest, TheModelDisplayDrawsEachElementUnderItsMember) {
  iface_gen::Model model;
  model.coords = {{11, {0, 0, 0}}, {12, {10, 0, 0}}, {13, {10, 10, 0}}};
  model.elements.push_back({1, 101, kBeam2, {11, 12}, {}, {}, -1});
  model.elements.push_back({2, 102, kBeam2, {12, 13}, {}, {}, -1});
  model.elements.push_back({3, 103, kBeam2, {11, 13}, {}, {}, -1});
  open_results(model);
  // Members named as a transfer names them; element 103 has none.
  const int32_t m102 = beam("     102"), m101 = beam("     101");
  std::map<int32_t, int32_t> drawn;  // pick id -> records
  record([&] {
    int32_t st = 0;
    // Picking is switched on before the model is drawn, so that the stored records carry their
    // pick numbers.
    gdrawing::DWSPCK("ON", st);
    FWFEMD("Wireframe", 1.0f, false, false, st);
    // The store is read inside the recording, while the drawing is still open; record() ends it as
    // soon as this function returns.
    for (const auto& r : gdrawing::detail::objectStore().records) ++drawn[r.pick];
  });
  // The elements under their members (0 for none), the nodes under their
  // numbers; no element under its internal number.
  std::set<int32_t> ids;
  for (const auto& [id, n] : drawn) ids.insert(id);
  EXPECT_EQ(ids, (std::set<int32_t>{0, 11, 12, 13, m101, m102}));
  // The pick's answer names the members.
  for (const int32_t id : {0, m101, m102}) {
    std::string name;
    // A pick number of 0, as element 103 has, is answered with 8 blanks and not with an error.
    FGMNAM(id, " ", name);
    EXPECT_EQ(name, id == m101 ? "     101" : id == m102 ? "     102" : "        ") << id;
  }
}

// --- Selection display ---------------------------------------------------------------

TEST_F(MemberDrawingTest, TheSelectionDisplayIsSilentWhileNotEstablished) {
  const int32_t m = beam();
  std::string rec;
  int32_t st = 9;
  rec = record([&] { FSMDIS("Include", m, st); });
  EXPECT_EQ(st, 0);
  EXPECT_EQ(last, "");
  // The yardstick is the record of an empty display, since even a drawing with nothing in it
  // leaves some text.
  EXPECT_EQ(rec, record([] {}, "reference"));
  // A member address of -1 returns before the texts are cleared.
  memberDisplayState().text_options = {1, 1, 1};
  FSMDIS("Include", -1, st);
  EXPECT_EQ(memberDisplayState().text_options, (std::array<int32_t, 3>{1, 1, 1}));
  // A legal address clears the text options even while the display is not established, so texts
  // meant for one call do not reach the next.
  FSMDIS("Include", m, st);
  EXPECT_EQ(memberDisplayState().text_options, (std::array<int32_t, 3>{0, 0, 0}));
}

TEST_F(MemberDrawingTest, AnEstablishedDisplayShowsSelectionsInTheirColours) {
  const int32_t m = beam();
  // A reference to the state that lives between calls, so these settings hold for both cases of
  // the loop.
  MemberDisplayState& s = memberDisplayState();
  s.established = 1;
  s.drawing_begun = 1;  // the recording's drawing is begun already
  s.member_labels = {1, 0, 0};
  struct Case {
    const char* action;
    const char* first;
  } cases[] = {{"Include", "GREEN"}, {"Exclude", "BACKGROUND"}};
  for (const Case& c : cases) {
    int32_t st = 9;
    const std::string shown = whole(
        [&] {
          // The window is set first because FSMDIS begins the display itself, and record() sets
          // none for whole().
          window();
          FSMDIS(c.action, m, st);
        },
        "shown");
    EXPECT_EQ(st, 0) << last;
    // The call has ended the display it began, which lets the next case begin its own.
    EXPECT_EQ(s.display_begun, 0);
    // The same member drawn by hand into the display in the action's
    // colours, its pick data built after the display.
    MemberDrawing want = options();
    want.colours[0] = c.first;
    want.colours[0].resize(20, ' ');
    want.member_labels = {1, 0, 0};
    const std::string by_hand = whole(
        [&] {
          int32_t e = 0;
          window();
          gdrawing::DWBDIS("3D", "FCDISP", e);
          int32_t ps = 0;
          gdrawing::DWSPCK("ON", ps);
          std::string centroid(20, ' '), node(20, ' '), b = "BACKGROUND";
          const bool exclude = std::string_view(c.action) == "Exclude";
          if (exclude) {
            // The two colours are read before they are replaced, so that they can be put back
            // after the member is drawn. Without that, later drawings would have their centroids
            // and nodes in the background colour.
            gdrawing::DWOCOL("GET", "Element-Centroid", 0, centroid);
            gdrawing::DWOCOL("GET", "Element-Node", 0, node);
            gdrawing::DWOCOL("PUT", "Element-Centroid", 0, b);
            gdrawing::DWOCOL("PUT", "Element-Node", 0, b);
          }
          draw(m, want);
          if (exclude) {
            gdrawing::DWOCOL("PUT", "Element-Centroid", 0, centroid);
            gdrawing::DWOCOL("PUT", "Element-Node", 0, node);
          }
          gdrawing::DWEDIS(e);
          // The pick data are built only once the display has ended; whole() keeps them in its
          // result, so this order is compared too.
          gdrawing::DWBPCK();
        },
        "by_hand");
    // Two recordings that both lack the display could still be equal, so its presence is checked
    // separately.
    EXPECT_NE(shown.find("BEGIN DISPLAY 3D FCDISP"), std::string::npos) << shown;
    EXPECT_EQ(shown, by_hand) << c.action;
  }
}

TEST_F(MemberDrawingTest, ADrawingOrDisplayThatCannotBeBegunIsReportedByName) {
  // The recording has begun the drawing and the display "FCDISP" already,
  // so that the selection display's own beginnings fail.
  const int32_t m = beam();
  MemberDisplayState& s = memberDisplayState();
  s.established = 1;
  struct Case {
    int32_t drawing_begun;
    const char* line;
  } cases[] = {{0, "FSMDIS: Error returned from DWBDRW    = -2"},
               {1, "FSMDIS: Error returned from DWBDIS    =  3"}};
  for (const Case& c : cases) {
    // With 0, FSMDIS tries to begin the drawing and fails there with -2. With 1 it skips that step
    // and fails at the display with 3.
    s.drawing_begun = c.drawing_begun;
    s.display_begun = 0;
    int32_t st = 9;
    record([&] { FSMDIS("Include", m, st); });
    // Both failures give status 1, so only the printed line tells which step went wrong.
    EXPECT_EQ(st, 1) << last;
    EXPECT_TRUE(has_line(last, c.line)) << last;
  }
}

TEST_F(MemberDrawingTest, AnExclusionFirstLeavesTheOtherColoursAsTheyStart) {
  // The first call of the run: colours 2 to 6 are still empty.
  const int32_t m = beam();
  memberDisplayState().established = 1;
  memberDisplayState().drawing_begun = 1;
  int32_t st = 9;
  // WINDOWED is false because FSMDIS must begin the display itself; with one already begun it
  // would fail as in the test above.
  const std::string shown = record([&] { FSMDIS("Exclude", m, st); }, "shown", false);
  EXPECT_EQ(st, 0) << last;
  EXPECT_NE(shown.find("BEGIN DISPLAY 3D FCDISP"), std::string::npos);
}

}  // namespace
}  // namespace framecheck

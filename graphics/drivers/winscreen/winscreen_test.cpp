// The screen driver on the headless window system: the kernel's side of the
// protocol plays picture code and requests, and the tests compare the calls
// the driver made of the graphics window layer, the windows it made and the
// pixels of their backing bitmaps.

#include "graphics/drivers/winscreen/winscreen.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/drivers/install/install.h"
#include "graphics/drivers/testing/harness.h"
#include "graphics/drivers/winscreen/layer.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/core/state.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/text/text.h"
#include "graphics/kernel/transform/transform.h"
#include "platform/win/win.h"

namespace {

using gdrivers::gw_calls;
using gdrivers::gw_slot;
using gdrivers::testing::Kernel;
using gkernel::DEVREQ;
using gkernel::PICBLK;
namespace win = platform::win;

std::vector<std::string> calls_of(std::string_view prefix) {
  std::vector<std::string> out;
  for (const std::string& c : gw_calls())
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

// Window operation 2.K on window w.
int32_t window_op(Kernel& k, int32_t kind, int32_t w, std::initializer_list<int32_t> operands = {}) {
  return k.block(2 | (kind << 4) | (w << 8), operands);
}

struct Screen : ::testing::Test {
  Kernel k{&gdrivers::WSDRIV};
  void SetUp() override {
    gdrivers::gw_set_running(true);
    gdrivers::gw_log_calls(true);
  }
  void open(int bits = 24) {
    win::SetDisplayColourBits(bits);
    k.init();
    k.open(0);
    ASSERT_EQ(k.status(), 0);
    gw_calls().clear();
  }
  void picture() { k.op(10, 1); }
  // 'I' escape of function f with integer words and reals.
  int32_t escape(int32_t f, std::initializer_list<int32_t> ints, std::initializer_list<float> reals = {}) {
    k.request('I', (f / 100) * 256 + f % 100, ints, reals);
    return k.status();
  }
  // 'H' inquiry of function f asking for n integer words.
  void inquire(int32_t f, int32_t n) {
    DEVREQ().op() = (5 << 8) | 'H';
    DEVREQ().p(1) = (f / 100) * 256 + f % 100;
    DEVREQ().p(2) = n;
    DEVREQ().p(4) = 4;
    k.entry(gkernel::kControlRequest);
  }
  // 'F' for class f; returns ARG2.
  int32_t wait_input(int32_t f) {
    DEVREQ().op() = (5 << 8) | 'F';
    PICBLK().integer(1) = (f / 100) * 256 + f % 100;
    DEVREQ().p(3) = 0;
    k.entry(gkernel::kControlRequest);
    return DEVREQ().p(3);
  }
  // 'F' for class f as the kernel sends it (the function also in the status
  // word); returns the status word, the wait's answer: 1 input, -1 none.
  int32_t wait_answer(int32_t f) {
    DEVREQ().op() = (5 << 8) | 'F';
    PICBLK().integer(1) = (f / 100) * 256 + f % 100;
    DEVREQ().p(1) = PICBLK().integer(1);
    k.entry(gkernel::kControlRequest);
    return DEVREQ().p(1);
  }
  win::HWND hwnd(int32_t w) { return gw_slot(w).hwnd; }
  // A picture of one line across the middle of window 1 in colour index
  // COLOUR; the pixel at its middle (x, y down).
  win::POINT middle_line(int32_t colour) {
    picture();
    k.block(11, {colour});
    k.point(1, 0.1f, 0.5f);
    k.point(3, 0.9f, 0.5f);
    k.op(10, 0);
    const int32_t S = std::min(gw_slot(1).xmax, gw_slot(1).ymax);
    return {(S + 1) / 2, gw_slot(1).ymax - (S + 1) / 2};
  }
};

TEST(ScreenProbe, UsableOnlyWhileTheLayerRuns) {
  Kernel k{&gdrivers::WSDRIV};
  for (bool running : {false, true}) {
    SCOPED_TRACE(running);
    gdrivers::gw_set_running(running);
    PICBLK().op() = 0;
    k.entry(gkernel::kControlBlock);
    EXPECT_EQ(PICBLK().op(), running ? 0 : -1);
  }
  gdrivers::gw_set_running(false);
  k.open(0);
  EXPECT_EQ(DEVREQ().p(1), gkernel::kStatusNotUsable);
}

// Window 1 is docked in the main window whose handle the installation
// parameters give (14, with 16 non-zero), in either table of the device
// options; without a handle it is a window of its own.
TEST_F(Screen, WindowOneIsAChildOfTheMainWindowTheOptionsName) {
  struct Case {
    const char* what;
    int table;  // 0 no handle
    bool child;
  };
  for (const Case c : {Case{"first table", 1, true}, Case{"second table", 2, true}, Case{"no handle", 0, false}}) {
    SCOPED_TRACE(c.what);
    const win::HWND main = win::CreateWindowEx(0, "static", "Main", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, 0,
                                               0, 600, 400, 0, 0);
    const std::array<int32_t, 1> handle{static_cast<int32_t>(main)}, on{1};
    if (c.table == 1) {
      gkernel::DEVOPT(handle, -14, {}, 0, {}, 0);
      gkernel::DEVOPT(on, -16, {}, 0, {}, 0);
    } else if (c.table == 2) {
      gkernel::DEVOPT({}, 0, handle, -14, {}, 0);
      gkernel::DEVOPT({}, 0, on, -16, {}, 0);
    }
    open();
    gkernel::detail::installParams() = {};
    ASSERT_NE(hwnd(1), 0);
    EXPECT_EQ(win::GetParent(hwnd(1)) == main, c.child);
    k.release();
    win::DestroyWindow(main);
  }
}

TEST_F(Screen, WindowOperationStatuses) {
  open();
  // An adopted window: a plain window of the program handed over by handle.
  const win::HWND foreign = win::CreateWindow("static", "", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 200, 100, 0, 0);
  const int32_t handle = gdrivers::gw_handle_word(foreign);
  window_op(k, 0, 2, {2, 1});
  ASSERT_EQ(k.status(), 0);
  window_op(k, 0, 9, {4, handle});
  ASSERT_EQ(k.status(), 0);
  struct Case {
    const char* what;
    int32_t kind, w;
    std::vector<int32_t> operands;
    int32_t status;
  };
  const Case cases[] = {
      {"create window 0", 0, 0, {2, 1}, 1051},
      {"create window 11 (no class)", 0, 11, {2, 1}, 1051},
      {"create window 31", 0, 31, {1, 0}, 1051},
      {"clear window 0", 2, 0, {}, 1051},
      {"show window 0", 4, 0, {1}, 1051},
      {"create existing", 0, 2, {2, 1}, 1011},
      {"close window 1", 1, 1, {}, 1021},
      {"make a missing window current", 3, 5, {}, 1001},
      {"child of a missing parent", 0, 3, {2, 7}, 1071},
      {"child of parent 31", 0, 3, {2, 31}, 1071},
      {"reparent top-level", 9, 1, {2, 0}, 1041},
      {"reparent to a missing parent", 9, 2, {5, 0}, 1031},
      {"move an adopted window", 7, 9, {1, 1, 1, 4}, 1061},
      {"resize an adopted window", 8, 9, {10, 10, 1}, 1061},
      {"move window 30 (missing)", 7, 30, {0, 0, 0, 1}, 1001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gw_calls().clear();
    PICBLK().answer() = 0;
    PICBLK().count() = 1 + static_cast<int32_t>(c.operands.size());
    PICBLK().op() = 2 | (c.kind << 4) | (c.w << 8);
    for (std::size_t i = 0; i < c.operands.size(); ++i) PICBLK().operand(static_cast<int>(i + 1)) = c.operands[i];
    k.entry(gkernel::kControlBlock);
    EXPECT_EQ(k.status(), c.status);
    EXPECT_TRUE(calls_of("GwCreateWindow").empty());
    EXPECT_TRUE(calls_of("GwWindowOp").empty());
    EXPECT_TRUE(calls_of("GwClear").empty());
  }
  EXPECT_TRUE(win::IsWindow(hwnd(1)));
  EXPECT_EQ(escape(999, {1}), 411);
  EXPECT_EQ(escape(902, {40}), 1051);
  // 'C' reset the pending status.
  EXPECT_EQ(k.status(), 0);
}

TEST_F(Screen, LaterWindowGetsTheDefaultRectangleAndNumberedTitle) {
  open();
  const int32_t px = gw_slot(1).xmax, py = gw_slot(1).ymax;
  window_op(k, 0, 3, {2, 1});
  ASSERT_EQ(k.status(), 0);
  const int32_t s = std::min(px, py);
  const int32_t left = s / 5, right = s * 80 / 100, bottom = s / 4, top = s * 75 / 100;
  const auto created = calls_of("GwCreateWindow 3 2 1");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0], "GwCreateWindow 3 2 1 [" + std::to_string(left) + " " + std::to_string(py - top) + " " +
                            std::to_string(right - left) + " " + std::to_string(top - bottom) + "] QELM-F 03");
  EXPECT_EQ(win::GetWindowText(hwnd(3)), "QELM-F 03");
  EXPECT_EQ(win::GetClassName(hwnd(3)), "qelm_windows03");
  win::RECT c;
  win::GetClientRect(hwnd(3), &c);
  EXPECT_EQ(c.right, right - left);
  EXPECT_EQ(c.bottom, top - bottom);
}

TEST_F(Screen, MoveWithCornerTwoPutsTheBottomRightOnTheParents) {
  open();
  window_op(k, 0, 2, {2, 1});
  window_op(k, 7, 2, {0, 0, 0, 2});
  ASSERT_EQ(k.status(), 0);
  win::RECT parent, child;
  win::GetClientRect(hwnd(1), &parent);
  win::GetWindowRect(hwnd(2), &child);
  win::POINT br{child.right, child.bottom};
  win::ScreenToClient(hwnd(1), &br);
  EXPECT_EQ(br.x, parent.right);
  EXPECT_EQ(br.y, parent.bottom);
}

TEST_F(Screen, ClosingAWindowClosesItsDescendantsAndCurrentFallsBackToOne) {
  open();
  window_op(k, 0, 2, {2, 1});
  window_op(k, 0, 3, {2, 2});
  window_op(k, 0, 4, {2, 3});
  window_op(k, 0, 5, {2, 1});
  ASSERT_EQ(k.status(), 0);
  const win::HWND h4 = hwnd(4);
  window_op(k, 3, 4);
  gw_calls().clear();
  window_op(k, 1, 2);
  EXPECT_EQ(k.status(), 0);
  EXPECT_EQ(calls_of("GwWindowOp"),
            (std::vector<std::string>{"GwWindowOp 1 2 1 0", "GwWindowOp 1 3 0 0", "GwWindowOp 1 4 0 0"}));
  EXPECT_FALSE(win::IsWindow(h4));
  window_op(k, 3, 3);
  EXPECT_EQ(k.status(), 1001);
  window_op(k, 3, 5);  // a sibling survives
  EXPECT_EQ(k.status(), 0);
  window_op(k, 3, 4);
  window_op(k, 1, 5);
  gw_calls().clear();
  picture();
  EXPECT_EQ(calls_of("GwSelectWindow"), std::vector<std::string>{"GwSelectWindow 1"});
}

TEST_F(Screen, TwoColourDisplayCapabilities) {
  struct Case {
    int bits;
    int32_t word17, word18, word19;
    bool default_colours;
  };
  for (const Case c : {Case{1, 1, 1, 0, false}, Case{24, 0, 255, 2, true}}) {
    SCOPED_TRACE(c.bits);
    win::SetDisplayColourBits(c.bits);
    gdrivers::gw_log_calls(true);
    gw_calls().clear();
    k.open(0);
    EXPECT_EQ(calls_of("GwSetColours").size(), c.default_colours ? 1u : 0u);
    DEVREQ().op() = (2 << 8) | 'A';
    DEVREQ().p(1) = 27;
    DEVREQ().p(3) = 6;
    k.entry(gkernel::kControlRequest);
    EXPECT_EQ(PICBLK().integer(17), c.word17);
    EXPECT_EQ(PICBLK().integer(18), c.word18);
    EXPECT_EQ(PICBLK().integer(19), c.word19);
    EXPECT_EQ(PICBLK().integer(27), 235);
    k.release();
  }
}

TEST_F(Screen, LongRunsOfDrawPointsGoOutIn200PointPieces) {
  open();
  picture();
  for (int i = 0; i < 250; ++i) k.point(3, 0.1f + 0.003f * static_cast<float>(i), 0.2f + 0.001f * static_cast<float>(i));
  k.op(10, 0);
  const auto lines = calls_of("GwPolyline");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 15), "GwPolyline 200 ");
  EXPECT_EQ(lines[1].substr(0, 14), "GwPolyline 51 ");
  // The second piece starts at the first one's last point.
  const std::string last = lines[0].substr(lines[0].rfind(' ') + 1);
  const std::string second_first = lines[1].substr(lines[1].find(" w") + 4);
  EXPECT_EQ(second_first.substr(0, last.size()), last);
}

// A line drawn after a move to the pixel where the waiting polyline ends
// goes on that polyline (as the edge parts of a results drawing follow one
// another), so long as the pen is solid and neither piece is a dot; the
// bitmap gets the pixels it gets when each piece is a picture of its own.
TEST_F(Screen, LineAfterAMoveToTheEndGoesOnThePolyline) {
  open();
  struct Piece {
    float x0, y0, x1, y1;
  };
  struct Case {
    const char* what;
    int32_t line_type;
    std::vector<Piece> pieces;
    std::vector<int32_t> points;  // of each polyline the driver draws
  };
  const std::vector<Case> cases = {
      {"edge parts end to end", 1, {{0.1f, 0.1f, 0.3f, 0.1f}, {0.3f, 0.1f, 0.6f, 0.4f}, {0.6f, 0.4f, 0.6f, 0.8f}}, {4}},
      {"a closed outline", 1, {{0.2f, 0.2f, 0.7f, 0.2f}, {0.7f, 0.2f, 0.7f, 0.7f}, {0.7f, 0.7f, 0.2f, 0.2f}}, {4}},
      {"a move elsewhere", 1, {{0.1f, 0.1f, 0.3f, 0.1f}, {0.5f, 0.5f, 0.8f, 0.5f}}, {2, 2}},
      {"a dashed pen", 4, {{0.1f, 0.1f, 0.3f, 0.1f}, {0.3f, 0.1f, 0.6f, 0.4f}}, {2, 2}},
      {"a dotted pen", 3, {{0.1f, 0.1f, 0.3f, 0.1f}, {0.3f, 0.1f, 0.6f, 0.4f}}, {2, 2}},
      {"a dot before a line", 1, {{0.3f, 0.3f, 0.3f, 0.3f}, {0.3f, 0.3f, 0.6f, 0.3f}}, {2, 2}},
      {"a dot at a line's end", 1, {{0.3f, 0.3f, 0.6f, 0.3f}, {0.6f, 0.3f, 0.6f, 0.3f}}, {2, 2}},
      {"after a closed loop", 1,
       {{0.2f, 0.2f, 0.6f, 0.2f}, {0.6f, 0.2f, 0.2f, 0.2f}, {0.2f, 0.2f, 0.2f, 0.6f}}, {3, 2}},
  };
  const int32_t w = gw_slot(1).xmax, h = gw_slot(1).ymax;
  const auto bitmap = [&] {
    std::vector<win::COLORREF> px;
    px.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) px.push_back(gdrivers::gw_bitmap_pixel(1, x, y));
    return px;
  };
  const auto piece = [&](const Piece& p) {
    k.point(1, p.x0, p.y0);
    k.point(3, p.x1, p.y1);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each piece a picture of its own.
    gdrivers::GwClear(1);
    for (const Piece& p : c.pieces) {
      picture();
      k.block(11, {3});
      k.op(8, 1, c.line_type);
      piece(p);
      k.op(10, 0);
    }
    const std::vector<win::COLORREF> apart = bitmap();
    // All in one picture.
    gdrivers::GwClear(1);
    gw_calls().clear();
    picture();
    k.block(11, {3});
    k.op(8, 1, c.line_type);
    for (const Piece& p : c.pieces) piece(p);
    k.op(10, 0);
    std::vector<int32_t> points;
    for (const std::string& line : calls_of("GwPolyline")) points.push_back(std::stoi(line.substr(11)));
    EXPECT_EQ(points, c.points);
    const std::vector<win::COLORREF> together = bitmap();
    EXPECT_TRUE(together == apart);
    EXPECT_TRUE(std::any_of(together.begin(), together.end(), [](win::COLORREF p) { return p == win::RGB(0, 255, 0); }));
  }
}

TEST_F(Screen, WidthClassesOfIntensityAndWidthOperations) {
  open();
  struct Case {
    int32_t group, kind, param, width;
  };
  const Case cases[] = {{8, 2, 140, 0},  {8, 2, 141, 2}, {8, 2, 166, 2}, {8, 2, 167, 3}, {8, 2, 191, 3},
                        {8, 2, 192, 4},  {8, 2, 217, 4}, {8, 2, 218, 5}, {8, 2, 242, 5}, {8, 2, 243, 6},
                        {8, 2, 255, 6},  {12, 2, 0, 0},  {12, 2, 19, 0}, {12, 2, 20, 2}, {12, 2, 50, 5},
                        {12, 2, 60, 6},  {12, 2, 99, 6}};
  picture();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.group) + "." + std::to_string(c.kind) + " " + std::to_string(c.param));
    gw_calls().clear();
    k.point(1, 0.1f, 0.1f);
    k.op(c.group, c.kind, c.param);
    k.point(3, 0.5f, 0.5f);
    k.request('G');
    const auto lines = calls_of("GwPolyline");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" w" + std::to_string(c.width) + " "), std::string::npos) << lines[0];
  }
}

TEST_F(Screen, AsteriskMarkerAndTheSizeFloor) {
  open();
  picture();
  k.point(1, 0.5f, 0.5f);
  const auto strokes = [&](float size) {
    gw_calls().clear();
    k.reals(4 | (6 << 4), {size});
    k.op(8, 0, 12);
    return calls_of("GwPolyline");
  };
  const auto tiny = strokes(0.00001f);
  ASSERT_EQ(tiny.size(), 4u);
  // Plus first (vertical, horizontal), then the cross's two diagonals.
  int32_t x0, y0, x1, y1;
  ASSERT_EQ(std::sscanf(tiny[0].c_str(), "GwPolyline 2 c1 t1 w0 %d,%d %d,%d", &x0, &y0, &x1, &y1), 4);
  EXPECT_EQ(x0, x1);
  const int32_t span = y1 - y0;
  EXPECT_GT(span, 0);
  ASSERT_EQ(std::sscanf(tiny[1].c_str(), "GwPolyline 2 c1 t1 w0 %d,%d %d,%d", &x0, &y0, &x1, &y1), 4);
  EXPECT_EQ(y0, y1);
  EXPECT_EQ(x1 - x0, span);
  ASSERT_EQ(std::sscanf(tiny[2].c_str(), "GwPolyline 2 c1 t1 w0 %d,%d %d,%d", &x0, &y0, &x1, &y1), 4);
  EXPECT_EQ(x1 - x0, span);
  EXPECT_EQ(y1 - y0, span);
  // 2.5 mm: the floor that every smaller size gets.
  DEVREQ().op() = (2 << 8) | 'A';
  DEVREQ().p(1) = 0;
  DEVREQ().p(3) = 6;
  k.entry(gkernel::kControlRequest);
  const float metres_per_s = PICBLK().real(4);
  EXPECT_EQ(strokes(0.0025f / metres_per_s / 1000.0f * 1000.0f), tiny);
  EXPECT_NE(strokes(0.01f / metres_per_s / 1000.0f * 1000.0f), tiny);
}

TEST_F(Screen, NationalCharactersOfPrecisionTwo) {
  open();
  picture();
  k.reals(4 | (7 << 4), {1.0f, 1.0f});
  k.op(8, 12, 2);
  k.point(1, 0.1f, 0.5f);
  k.point(5, 0.5f, 0.5f);
  k.point(9, 0.1f, 0.6f);
  k.text("[~a");
  const auto texts = calls_of("GwText");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("\"\xC6\xAF" "a\""), std::string::npos) << texts[0];
}

TEST_F(Screen, LeftJustifiedTextContinuesWhereTheFirstEnded) {
  open();
  picture();
  k.reals(4 | (7 << 4), {1.0f, 1.0f});
  k.point(1, 0.1f, 0.5f);
  k.point(5, 0.3f, 0.5f);
  k.point(9, 0.1f, 0.6f);
  k.text("AB");
  k.point(5, 0.5f, 0.5f);
  k.point(9, 0.3f, 0.6f);
  k.text("CD");
  const auto texts = calls_of("GwText");
  ASSERT_EQ(texts.size(), 2u);
  int32_t x1, y1, x2, y2;
  ASSERT_EQ(std::sscanf(texts[0].c_str(), "GwText 2 at %d,%d", &x1, &y1), 2);
  ASSERT_EQ(std::sscanf(texts[1].c_str(), "GwText 2 at %d,%d", &x2, &y2), 2);
  // The width the layer measured for "AB" moves the second text on.
  int32_t width = 0;
  const std::vector<int32_t> ab{'A', 'B'};
  gdrivers::GwTextAttr attr;
  std::sscanf(texts[0].c_str(), "GwText 2 at %*d,%*d c%d f%d h%d s%d", &attr.colour, &attr.font, &attr.height,
              &attr.slant);
  gdrivers::GwText(ab, 2, attr, 0, 0, width);
  EXPECT_GT(width, 0);
  EXPECT_EQ(x2, x1 + width);
  EXPECT_EQ(y2, y1);
}

TEST_F(Screen, PatternStyle200NeedsABankAtOrAboveZeroAndEnoughHardwareStyles) {
  struct Case {
    int bits;
    int32_t bank_word;  // operation 12.1
    bool filled;
  };
  // -4084: operation 12.1 in a word below 0, a bank below 0 (200 + 128 x
  // bank is no style: the boundary is drawn).
  for (const Case c : {Case{24, 12 | (1 << 4), true}, Case{1, 12 | (1 << 4), false}, Case{24, -4084, false}}) {
    SCOPED_TRACE(::testing::Message() << c.bits << " bits, bank word " << c.bank_word);
    open(c.bits);
    picture();
    k.block(c.bank_word);
    k.op(8, 11, 200);
    k.point(1, 0.1f, 0.1f);
    k.point(3, 0.1f, 0.1f);
    k.point(3, 0.5f, 0.1f);
    k.point(3, 0.3f, 0.5f);
    k.op(8, 11, 0);
    k.request('G');
    const auto fills = calls_of("GwFillArea");
    if (c.filled) {
      ASSERT_EQ(fills.size(), 1u);
      EXPECT_EQ(fills[0], "GwFillArea 3 c1 e0");
    } else {
      EXPECT_TRUE(fills.empty());
      EXPECT_FALSE(calls_of("GwPolyline").empty());
    }
    k.release();
  }
}

TEST_F(Screen, WaitWithAnEmptyPickListReturnsAtOnce) {
  struct Case {
    const char* what;
    std::vector<std::vector<int32_t>> settings;
  };
  const Case cases[] = {{"emptied", {{0, 0}}},
                        {"last window removed", {{0, 0}, {1, 1}, {1, 0}}},
                        {"closed window left the list", {{0, 0}, {2, 1}, {-9}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    window_op(k, 0, 2, {2, 1});
    for (const auto& words : c.settings) {
      if (words[0] == -9) {
        window_op(k, 1, 2);
        continue;
      }
      PICBLK().integer(1) = words[0];
      PICBLK().integer(2) = words[1];
      k.request('I', 8 * 256 + 2, {words[0], words[1]});
      ASSERT_EQ(k.status(), 0);
    }
    gw_calls().clear();
    EXPECT_EQ(wait_input(201), 0);
    EXPECT_TRUE(calls_of("GwPick").empty());
    k.release();
  }
}

TEST_F(Screen, SamplingTheLeftButtonOverAListedWindow) {
  open();
  window_op(k, 0, 2, {2, 1});
  ASSERT_EQ(escape(802, {2, 1}), 0);
  struct Case {
    const char* what;
    int32_t window;  // where the mouse is
    bool down;
    int32_t word1, word2;
  };
  const Case cases[] = {{"down over window 2", 2, true, 1, 2},
                        {"up over window 2", 2, false, 0, 2},
                        {"down over window 1, not listed", 1, true, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    win::PostMessage(hwnd(c.window), c.down ? win::WM_LBUTTONDOWN : win::WM_LBUTTONUP, c.down ? win::MK_LBUTTON : 0,
                     win::MAKELPARAM(5, 5));
    ASSERT_EQ(escape(401, {-2}), 0);
    inquire(401, 2);
    EXPECT_EQ(PICBLK().integer(1), c.word1);
    EXPECT_EQ(PICBLK().integer(2), c.word2);
  }
  // Without sampling the button is not asked: word 1 is 0.
  inquire(401, 2);
  EXPECT_EQ(PICBLK().integer(1), 0);
}

TEST_F(Screen, PickedCharacterIsAnsweredWithBlanksForClass201) {
  open();
  const win::HWND h = hwnd(1);
  win::SetFocus(h);
  win::PostMessage(h, win::WM_MOUSEMOVE, 0, win::MAKELPARAM(10, 10));
  win::InjectChar('Q', 0);
  ASSERT_EQ(wait_input(201), 1);
  struct Case {
    int32_t f, word1;
  };
  for (const Case c : {Case{201, 'Q' + 538976256}, Case{211, 'Q'}}) {
    SCOPED_TRACE(c.f);
    inquire(c.f, 4);
    EXPECT_EQ(PICBLK().integer(1), c.word1);
    EXPECT_EQ(PICBLK().integer(2), 2);  // a character
    EXPECT_EQ(PICBLK().integer(5), 1);  // window 1
  }
}

// How a pick ends, and what the wait answers the kernel: a press or a key
// is input; Escape, the close box and a script that has nothing more to
// give are no input, unless the program takes window events as input. The
// keys reach the pick although another window had the keyboard, which gets
// it back afterwards.
TEST_F(Screen, EscapeAndTheCloseBoxEndAPickWithoutInput) {
  struct Case {
    const char* what;
    int32_t f;
    bool window_events;
    enum { kClick, kChar, kEscape, kEscapeMouseAway, kClose, kNothing } event;
    int32_t answer;
  };
  const Case cases[] = {{"a click", 201, false, Case::kClick, 1},
                        {"a character", 201, false, Case::kChar, 1},
                        {"Escape", 201, false, Case::kEscape, -1},
                        {"Escape at the locator", 3, false, Case::kEscape, -1},
                        {"Escape, the mouse over another window", 201, false, Case::kEscapeMouseAway, -1},
                        {"the close box", 201, false, Case::kClose, -1},
                        {"the close box as a window event", 211, true, Case::kClose, 1},
                        {"nothing more comes", 201, false, Case::kNothing, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    if (c.window_events) {
      ASSERT_EQ(escape(911, {1}), 0);
    }
    const win::HWND h = hwnd(1);
    // the keyboard elsewhere, as in the command window of the main window
    const win::HWND other = win::CreateWindowEx(0, "edit", "", win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE, 0, 0,
                                                100, 40, 0, 0);
    win::SetFocus(other);
    switch (c.event) {
      case Case::kClick:
        win::PostMessage(h, win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(20, 20));
        win::PostMessage(h, win::WM_LBUTTONUP, 0, win::MAKELPARAM(20, 20));
        break;
      case Case::kChar:
        win::PostMessage(h, win::WM_MOUSEMOVE, 0, win::MAKELPARAM(10, 10));
        win::InjectChar('Q', 0);
        break;
      case Case::kEscape:
        win::PostMessage(h, win::WM_MOUSEMOVE, 0, win::MAKELPARAM(10, 10));
        win::InjectKey(win::VK_ESCAPE, true, 0);
        win::InjectKey(win::VK_ESCAPE, false, 0);
        break;
      case Case::kEscapeMouseAway:
        window_op(k, 0, 2, {2, 1});  // window 2, not in the pick list
        ASSERT_EQ(escape(802, {0, 0}), 0);
        ASSERT_EQ(escape(802, {1, 1}), 0);
        win::PostMessage(hwnd(2), win::WM_MOUSEMOVE, 0, win::MAKELPARAM(10, 10));
        win::InjectKey(win::VK_ESCAPE, true, 0);
        win::InjectKey(win::VK_ESCAPE, false, 0);
        // a later press in the listed window does not make it a pick
        win::PostMessage(h, win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(20, 20));
        win::PostMessage(h, win::WM_LBUTTONUP, 0, win::MAKELPARAM(20, 20));
        break;
      case Case::kClose: win::PostMessage(h, win::WM_CLOSE, 0, 0); break;
      case Case::kNothing: break;
    }
    EXPECT_EQ(wait_answer(c.f), c.answer);
    for (win::MSG m; win::PeekMessage(&m, 0, 0, 0, win::PM_REMOVE);) {
    }
    EXPECT_EQ(win::GetFocus(), other);
    EXPECT_EQ(win::GetWindowText(other), "");  // no key went to it
    win::DestroyWindow(other);
    if (c.window_events) {
      ASSERT_EQ(escape(911, {0}), 0);
    }
    k.release();
  }
}

TEST_F(Screen, LocatorAnswersValidityFirstThenTheRecord) {
  open();
  const win::HWND h = hwnd(1);
  win::PostMessage(h, win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(40, 30));
  win::PostMessage(h, win::WM_LBUTTONUP, 0, win::MAKELPARAM(40, 30));
  ASSERT_EQ(wait_input(3), 1);
  inquire(3, 4);
  // The validity, with the window also in word 2 where the kernel's hit
  // search reads it, and in word ARG1 + 1.
  EXPECT_EQ(PICBLK().integer(1), -1);
  EXPECT_EQ(PICBLK().integer(2), 1);
  EXPECT_EQ(PICBLK().integer(3), -1);
  EXPECT_EQ(PICBLK().integer(4), -1);
  EXPECT_EQ(PICBLK().integer(5), 1);
  const float S = static_cast<float>(std::min(gw_slot(1).xmax, gw_slot(1).ymax));
  EXPECT_FLOAT_EQ(PICBLK().real(1), 40.0f / S);
  EXPECT_FLOAT_EQ(PICBLK().real(2), static_cast<float>(gw_slot(1).ymax - 30) / S);
  inquire(3, 4);
  EXPECT_EQ(PICBLK().integer(1), 1);  // left button
  EXPECT_EQ(PICBLK().integer(2), 1);  // kind 1
  EXPECT_EQ(PICBLK().integer(4), 0);  // a release
}

TEST_F(Screen, RubberRectangleEndIsClampedToTheClientArea) {
  open();
  ASSERT_EQ(escape(201, {8}), 0);
  const win::HWND h = hwnd(1);
  const int32_t xmax = gw_slot(1).xmax, ymax = gw_slot(1).ymax;
  win::PostMessage(h, win::WM_LBUTTONDOWN, win::MK_LBUTTON, win::MAKELPARAM(50, 60));
  win::PostMessage(h, win::WM_MOUSEMOVE, win::MK_LBUTTON, win::MAKELPARAM(5000, -40));
  win::PostMessage(h, win::WM_LBUTTONUP, 0, win::MAKELPARAM(5000, -40));
  ASSERT_EQ(wait_input(201), 1);
  inquire(211, 4);
  EXPECT_EQ(PICBLK().integer(2), 1);
  const float S = static_cast<float>(std::min(xmax, ymax));
  EXPECT_FLOAT_EQ(PICBLK().real(1), static_cast<float>(xmax) / S);  // end corner, clamped
  EXPECT_FLOAT_EQ(PICBLK().real(2), static_cast<float>(ymax) / S);
  EXPECT_FLOAT_EQ(PICBLK().real(3), 50.0f / S);  // the anchor
  EXPECT_FLOAT_EQ(PICBLK().real(4), static_cast<float>(ymax - 60) / S);
}

TEST_F(Screen, CloseBoxIsReportedAsKind13UntilTheWindowIsClosed) {
  open();
  window_op(k, 0, 2, {2, 1});
  ASSERT_EQ(escape(911, {1}), 0);
  ASSERT_EQ(escape(802, {2, 1}), 0);
  win::PostMessage(hwnd(2), win::WM_CLOSE, 0, 0);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(wait_input(211), 1);
    inquire(211, 4);
    EXPECT_EQ(PICBLK().integer(1), 2);
    EXPECT_EQ(PICBLK().integer(2), 13);
    EXPECT_EQ(PICBLK().integer(5), 2);
    EXPECT_TRUE(win::IsWindow(hwnd(2)));
  }
}

// Window events name the window itself, not the window at that position
// of the pick list.
TEST_F(Screen, WindowEventNamesItsOwnWindow) {
  open();
  window_op(k, 0, 2, {2, 1});
  window_op(k, 0, 3, {2, 1});
  ASSERT_EQ(escape(911, {1}), 0);
  ASSERT_EQ(escape(802, {0, 0}), 0);
  ASSERT_EQ(escape(802, {2, 1}), 0);
  ASSERT_EQ(escape(802, {3, 1}), 0);  // the list: 2, 3
  win::PostMessage(hwnd(2), win::WM_CLOSE, 0, 0);
  ASSERT_EQ(wait_input(211), 1);
  inquire(211, 4);
  EXPECT_EQ(PICBLK().integer(2), 13);
  EXPECT_EQ(PICBLK().integer(5), 2);
}

TEST_F(Screen, ReleaseInTheSamePassAsAResizeIsLost) {
  open();
  window_op(k, 0, 2, {2, 1});
  ASSERT_EQ(escape(911, {1}), 0);
  ASSERT_EQ(escape(802, {0, 1}), 0);
  gdrivers::GwWindowOp(8, 2, 30, 30);  // state 0 after the operation
  win::PostMessage(hwnd(2), win::WM_SIZE, win::SIZE_RESTORED, win::MAKELPARAM(31, 31));
  win::PostMessage(hwnd(1), win::WM_LBUTTONUP, 0, win::MAKELPARAM(10, 10));
  ASSERT_EQ(wait_input(211), 1);
  inquire(211, 4);
  EXPECT_EQ(PICBLK().integer(2), 11);
  EXPECT_EQ(PICBLK().integer(1), 2);
  EXPECT_EQ(PICBLK().integer(5), 2);
}

TEST_F(Screen, ReplayWithEraseRemovesALineFromTheBitmap) {
  open();
  const win::POINT m = middle_line(2);  // red
  const int32_t px = m.x, py = m.y;
  EXPECT_EQ(gdrivers::gw_bitmap_pixel(1, px, py), win::RGB(255, 0, 0));
  k.block(13 | (3 << 4) | (1 << 8));  // erase
  picture();
  k.block(11, {2});  // ignored while erasing
  k.point(1, 0.1f, 0.5f);
  k.point(3, 0.9f, 0.5f);
  k.op(10, 0);
  k.block(13 | (3 << 4));
  EXPECT_EQ(gdrivers::gw_bitmap_pixel(1, px, py), win::RGB(0, 0, 0));
}

TEST_F(Screen, ScrollLeavesTheBitmapEqualToTheScreen) {
  open();
  const win::POINT m = middle_line(3);  // green
  const int32_t px = m.x, py = m.y;
  ASSERT_EQ(gdrivers::gw_bitmap_pixel(1, px, py), win::RGB(0, 255, 0));
  EXPECT_EQ(escape(912, {1, 20}), 0);
  EXPECT_EQ(gdrivers::gw_bitmap_pixel(1, px, py + 20), win::RGB(0, 255, 0));
  EXPECT_EQ(gdrivers::gw_bitmap_pixel(1, px, py), win::RGB(0, 0, 0));
  // What the window shows is its bitmap.
  win::RECT wr;
  win::GetWindowRect(hwnd(1), &wr);
  win::POINT c{px, py + 20};
  win::ClientToScreen(hwnd(1), &c);
  EXPECT_EQ(win::ScreenshotPixel(hwnd(1), c.x - wr.left, c.y - wr.top), win::RGB(0, 255, 0));
}

// Lines go into the backing bitmap alone; before any other drawing on the
// window, the screen gets the pixels they touched.
TEST_F(Screen, LinesReachTheScreenBeforeTheNextDrawing) {
  open();
  struct Case {
    const char* what;
    std::function<void()> next;
  };
  const std::array<int32_t, 3> fx{2, 8, 2}, fy{2, 2, 8};
  const std::array<int32_t, 3> row{1, 1, 1};
  const std::vector<Case> cases = {
      {"a fill area", [&] { gdrivers::GwFillArea(fx, fy, 3, 1, 0); }},
      {"a pixel row", [&] { gdrivers::GwPixelRow(2, 2, row, 3); }},
      {"a text",
       [&] {
         const std::array<int32_t, 2> chars{'A', 'B'};
         int32_t width = 0;
         gdrivers::GwText(chars, 2, gdrivers::GwTextAttr{4, 4, 1, 0, 8, 0, 0}, 0, 1, width);
       }},
      {"a scroll by nothing", [&] { EXPECT_EQ(escape(912, {1, 0}), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gdrivers::GwClear(1);
    const win::POINT m = middle_line(3);  // green
    const int32_t px = m.x, py = m.y;
    ASSERT_EQ(gdrivers::gw_bitmap_pixel(1, px, py), win::RGB(0, 255, 0));
    c.next();
    const win::HDC dc = win::GetDC(hwnd(1));
    EXPECT_EQ(win::GetPixel(dc, px, py), win::RGB(0, 255, 0));
    EXPECT_EQ(win::GetPixel(dc, px + 20, py), gdrivers::gw_bitmap_pixel(1, px + 20, py));
    win::ReleaseDC(hwnd(1), dc);
  }
}

TEST_F(Screen, FinalFrameClosesTheWindows) {
  open();
  window_op(k, 0, 2, {1, 0});
  const win::HWND h1 = hwnd(1), h2 = hwnd(2);
  k.release();
  EXPECT_FALSE(win::IsWindow(h1));
  EXPECT_FALSE(win::IsWindow(h2));
  EXPECT_EQ(calls_of("GwDeleteFont").size(), 1u);
}

// The kernel's size inquiry on the screen (device 72, which answers 'J'):
// the length is the width the layer measured for the characters, in pixels
// divided by the window's scale, taken back to user units along the base
// line. The window is twice as wide in user units as it is high, so a text
// along x measures twice its width in picture units and one along y once.
TEST(ScreenTextMeasure, KernelGetsTheWidthTheLayerMeasured) {
  struct Case {
    float angle;
    const char* text;
    float user_per_picture;
  };
  for (const Case& c : {Case{0, "ABCD", 2}, Case{90, "ABCD", 1}, Case{0, "Wide text", 2}}) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.angle));
    gdrivers::install_drivers();
    gdrivers::gw_set_running(true);
    gdrivers::gw_log_calls(true);
    gkernel::NITDEV(72);
    int32_t status = -1;
    gkernel::INQOPN(status);
    ASSERT_EQ(status, 0);
    const float unit[4] = {0, 1, 0, 1}, wide[4] = {0, 2, 0, 1};
    gkernel::VPORT(unit);
    gkernel::WINDW(wide);
    gkernel::SOFCHA(0);
    gkernel::CSIZES(0.05f, 0.06f);
    gkernel::CROTAD(c.angle);
    gkernel::BGNPIC(1);
    gw_calls().clear();
    float length = -1;
    int32_t lines = 0;
    gkernel::DATCXC(c.text, length, lines);
    gkernel::ENDPIC();
    const auto measured = calls_of("GwText");
    const float S = static_cast<float>(std::max(1, std::min(gw_slot(1).xmax, gw_slot(1).ymax)));
    gkernel::RLSDEV(72);
    ASSERT_EQ(measured.size(), 1u);
    const std::string& m = measured[0];
    EXPECT_NE(m.find(" d0 \"" + std::string(c.text) + "\""), std::string::npos) << m;
    gdrivers::GwTextAttr attr;
    int32_t angle = -1;
    ASSERT_EQ(std::sscanf(m.c_str(), "GwText %*d at %*d,%*d c%d f%d h%d s%d a%d r%d", &attr.colour, &attr.font,
                          &attr.height, &attr.slant, &attr.align, &angle),
              6)
        << m;
    EXPECT_GT(attr.height, 0);
    EXPECT_EQ(angle, static_cast<int32_t>(c.angle) * 10);
    std::vector<int32_t> chars;
    for (const char* p = c.text; *p; ++p) chars.push_back(static_cast<unsigned char>(*p));
    int32_t width = 0;
    gdrivers::GwText(chars, static_cast<int32_t>(chars.size()), attr, angle, 0, width);
    ASSERT_GT(width, 0);
    EXPECT_EQ(lines, 1);
    EXPECT_NEAR(length, static_cast<float>(width) / S * c.user_per_picture, 1e-4f);
  }
}

}  // namespace

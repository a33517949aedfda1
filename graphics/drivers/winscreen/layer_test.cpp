// The graphics window layer on the headless window system: the notice to
// the parent, backing bitmaps through resizes, the metafile copy, the
// palette, line styles and the clipboard's text fed to a pick.

#include "graphics/drivers/winscreen/layer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win/win.h"

namespace {

namespace win = platform::win;
using namespace gdrivers;

std::vector<win::WPARAM>& notices() {
  static std::vector<win::WPARAM> n;
  return n;
}

win::LRESULT parent_proc(win::HWND h, win::UINT msg, win::WPARAM wp, win::LPARAM lp) {
  if (msg == win::WM_USER) notices().push_back(wp);
  return win::DefWindowProc(h, msg, wp, lp);
}

struct Layer : ::testing::Test {
  win::HWND parent = 0;
  int32_t parent_word = 0;
  void SetUp() override {
    win::WNDCLASS wc;
    wc.lpfnWndProc = &parent_proc;
    wc.lpszClassName = "test_parent";
    win::RegisterClass(wc);
    parent = win::CreateWindow("test_parent", "parent", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 600, 400, 0, 0);
    parent_word = gw_handle_word(parent);
    GwSetHandles(parent_word, 0);
  }
  void open(int32_t palette_wish = 0, int32_t background = 0) {
    std::array<int32_t, 5> results{};
    int32_t status = -1;
    GwOpen(palette_wish, background, results, status);
    ASSERT_EQ(status, 0);
  }
  // Window w, a child of the test parent, of 200 x 100 pixels.
  void create(int32_t w, int32_t backing = 1, int32_t background = 0) {
    GwWindowDesc d{};
    d[1] = background;
    d[2] = 10, d[3] = 10, d[4] = 200, d[5] = 100;
    d[7] = backing;
    GwCreateWindow(w, 3, parent_word, d, "t", "");
    GwSelectWindow(w);
    int32_t xm, ym, a, b;
    GwClientSize(1, w, 1, xm, ym, a, b);
  }
};

TEST_F(Layer, CreatedWindowIsAnnouncedToItsParent) {
  open();
  notices().clear();
  create(1);
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_EQ(notices()[0], static_cast<win::WPARAM>(gw_slot(1).hwnd));
  // Windows without a class never reach the window system.
  create(11);
  EXPECT_EQ(gw_slot(11).hwnd, 0);
  EXPECT_EQ(notices().size(), 1u);
}

// A resize draws the picture again to the new client size, scaled by the
// ratio of the smaller extents about the bottom-left corner: a red block of
// 40 x 20 pixels in the top-left corner of the 200 x 100 picture.
TEST_F(Layer, ResizeDrawsThePictureScaledToTheNewSize) {
  open();
  create(1, 0, 0);
  GwSetColours(2, std::vector<int32_t>{255, 0, 0}, 1);
  const std::vector<int32_t> row(40, 2);
  for (int32_t r = 0; r < 20; ++r) {
    int32_t x = 0, y = gw_slot(1).ymax - r;
    GwPixelRow(x, y, row, 40);
  }
  ASSERT_EQ(gw_bitmap_pixel(1, 39, 19), win::RGB(255, 0, 0));
  const win::COLORREF red = win::RGB(255, 0, 0), black = win::RGB(0, 0, 0);
  struct Case {
    int32_t w, h;      // the new client size
    int32_t x, y;      // a pixel of the block, scaled
    int32_t bx, by;    // a pixel outside the scaled picture or the block
  };
  // One after the other: 200 x 100 -> 300 x 150 (x 1.5): the block 60 x 30
  // at the top-left; -> 300 x 90 (x 0.6): 36 x 18; -> 180 x 270 (x 2):
  // 72 x 36, the picture 600 x 180 standing on the bottom edge (from row
  // 90), background above it.
  const Case cases[] = {{300, 150, 30, 15, 280, 140}, {300, 90, 18, 9, 250, 50}, {180, 270, 36, 108, 40, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const win::HBITMAP before = gw_slot(1).bitmap;
    GwWindowOp(8, 1, c.w, c.h);
    EXPECT_NE(gw_slot(1).bitmap, before);
    EXPECT_EQ(gw_slot(1).bitmap_w, c.w);
    EXPECT_EQ(gw_slot(1).bitmap_h, c.h);
    EXPECT_EQ(gw_bitmap_pixel(1, c.x, c.y), red);
    EXPECT_EQ(gw_bitmap_pixel(1, c.bx, c.by), black);
    EXPECT_EQ(gw_slot(1).state, 0);  // the resize's state went with the operation
  }
}

TEST_F(Layer, MetafileCopyRecordsTheDrawingAndClearingStartsAfresh) {
  open();
  create(1, 1);
  const std::array<int32_t, 3> x{10, 50, 90}, y{10, 50, 10};
  GwPolyline(x, y, 3, GwLineAttr{1, 1, 1});
  GwFillArea(x, y, 3, 1, 1);
  auto calls = win::MetafileCalls(gw_slot(1).metafile_dc);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Polyline 3"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Polygon 3"), calls.end());
  EXPECT_EQ(win::MetafileDescription(gw_slot(1).metafile_dc), "QELM");
  GwClear(1);
  calls = win::MetafileCalls(gw_slot(1).metafile_dc);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Polyline 3"), 0);
}

TEST_F(Layer, PaletteColoursFollowTheBackgroundMode) {
  struct Case {
    int32_t wish, mode;
    win::COLORREF colour0;
    bool palette_flag;
  };
  const Case cases[] = {{0, 0, win::RGB(0, 0, 0), true},
                        {0, 1, win::RGB(255, 255, 255), true},
                        {-1, 1, win::RGB(255, 255, 255), false},
                        {-1, 0, win::RGB(0, 0, 0), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wish) + " " + std::to_string(c.mode));
    open(c.wish, c.mode);
    EXPECT_EQ(gw_colour(0) & 0xFFFFFF, c.colour0);
    EXPECT_EQ((gw_colour(0) >> 24) == 2, c.palette_flag);
  }
}

TEST_F(Layer, NullAndMovingLineStylesDrawNothing) {
  open();
  create(1, 0);
  const std::array<int32_t, 2> x{10, 150}, y{50, 50};
  for (int32_t style : {0, 2}) {
    SCOPED_TRACE(style);
    GwPolyline(x, y, 2, GwLineAttr{1, style, 1});
    EXPECT_EQ(gw_bitmap_pixel(1, 80, gw_slot(1).ymax - 50), win::RGB(0, 0, 0));
  }
  GwPolyline(x, y, 2, GwLineAttr{1, 4, 0});
  EXPECT_EQ(gw_bitmap_pixel(1, 10, gw_slot(1).ymax - 50), win::RGB(255, 255, 255));
}

TEST_F(Layer, PasteFeedsAtMostAThousandCharactersAndNeverPastesItself) {
  open();
  create(1, 0);
  const win::HWND h = gw_slot(1).hwnd;
  std::string text(1500, 'x');
  text[3] = 22;  // a Ctrl+V among the characters is an ordinary character
  win::SetClipboardText(text);
  win::PostMessage(h, win::WM_MOUSEMOVE, 0, win::MAKELPARAM(5, 5));
  win::PostMessage(h, win::WM_CHAR, 22, 1);
  int32_t characters = 0;
  const std::array<int32_t, 1> list{1};
  for (int round = 0; round < 1100; ++round) {
    int32_t x, y, sx, sy, w;
    GwPickResult r;
    GwPick(0, {}, {0, 0}, list, 1, x, y, sx, sy, r, w);
    if (r.kind != 2) break;  // the queue ran dry: the pick ended as a close
    ++characters;
  }
  EXPECT_EQ(characters, 1000);
}

}  // namespace

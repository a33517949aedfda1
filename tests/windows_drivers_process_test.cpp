// The Windows screen and printer drivers behind the graphics kernel's own
// routines, on the headless window system: a picture drawn on the screen
// (device 72) in a test that starts the window layer and on the default
// printer (device 6) named in the profile; window 1's bitmap and the
// printed page written as PNG, checked by pngcheck and probed at the
// pixels of the drawn marks; a segment deleted on the screen erased by
// replay; a pick on a drawn line answered with its segment and names; and
// a missing printer leaving the session to go on. The plot-file drivers'
// test picture drawn by its program on both devices: its PNG pictures
// checked the same way.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/drivers/install/install.h"
#include "graphics/drivers/testing/harness.h"
#include "graphics/drivers/winscreen/layer.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/clip/clip.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/store/store.h"
#include "graphics/kernel/transform/transform.h"
#include "platform/win/win.h"
#include "tests/required_tool.h"

namespace {

namespace gk = gkernel;
namespace win = platform::win;

bool pngcheck_present() { return std::system("command -v pngcheck >/dev/null 2>&1") == 0; }

void expect_pngcheck(const std::string& file) {
  const std::string cmd = "pngcheck -q '" + file + "' >/dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

// The RGB colour of a PNG file's pixel, read back through cairo.
win::COLORREF png_pixel(const std::string& file, int x, int y) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  win::COLORREF c = win::CLR_INVALID;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && x >= 0 && y >= 0 &&
      x < cairo_image_surface_get_width(s) && y < cairo_image_surface_get_height(s)) {
    cairo_surface_flush(s);
    const auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    const std::uint32_t px = reinterpret_cast<const std::uint32_t*>(row)[x];
    c = win::RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
  }
  cairo_surface_destroy(s);
  return c;
}

void unit_view() {
  const float unit[4] = {0, 1, 0, 1};
  gk::VPORT(unit);
  gk::WINDW(unit);
}

// A horizontal line at height y from 0.1 to 0.9 in colour c as segment id
// inside the named group `name`.
void line_segment(int32_t id, int32_t name, int32_t colour, float y) {
  gk::BGNPIC(id);
  gk::BGNNAM(name);
  gk::COTIND(colour);
  gk::LINE(0.1f, y, 0);
  gk::LINE(0.9f, y, 1);
  gk::ENDNAM();
  gk::ENDPIC();
}

// Where a point of the unit square lands in window 1's client area.
win::POINT client_of(float x, float y) {
  const int32_t S = std::min(gdrivers::gw_slot(1).xmax, gdrivers::gw_slot(1).ymax);
  return win::POINT{static_cast<int32_t>(x * static_cast<float>(S) + 0.5f),
                    gdrivers::gw_slot(1).ymax - static_cast<int32_t>(y * static_cast<float>(S) + 0.5f)};
}

TEST(WindowsScreenDevice, PictureInWindowOneErasedSegmentAndPick) {
  gdrivers::testing::ScratchDir dir;
  gdrivers::install_drivers();
  gdrivers::gw_set_running(true);
  std::vector<int32_t> buffer(4000, 0);
  gk::NITDEV(72);
  int32_t status = -1;
  gk::INQOPN(status);
  ASSERT_EQ(status, 0);
  gk::NITBUF(buffer, static_cast<int32_t>(buffer.size()));
  gk::RETAIN(1);
  unit_view();
  line_segment(4, 7, 2, 0.5f);  // red
  line_segment(5, 8, 3, 0.3f);  // green
  gk::BGNPIC(6);
  gk::COTIND(4);  // blue marker
  gk::MSIZE(0.05f);
  gk::LINE(0.5f, 0.8f, 0);
  gk::MARKER(4);
  gk::ENDPIC();
  gk::LPSPIC(4, 1);
  gk::LPSPIC(5, 1);

  const std::string png = dir.file("window1.png");
  ASSERT_TRUE(gdrivers::gw_save_bitmap(1, png));
  if (pngcheck_present()) {
    expect_pngcheck(png);
  } else {
    ADD_FAILURE() << "pngcheck is not installed";
  }
  const win::POINT red = client_of(0.5f, 0.5f), green = client_of(0.4f, 0.3f), blue = client_of(0.5f, 0.8f);
  EXPECT_EQ(png_pixel(png, red.x, red.y), win::RGB(255, 0, 0));
  EXPECT_EQ(png_pixel(png, green.x, green.y), win::RGB(0, 255, 0));
  EXPECT_EQ(png_pixel(png, blue.x, blue.y), win::RGB(0, 0, 255));  // the cross's centre
  EXPECT_EQ(png_pixel(png, red.x, red.y - 20), win::RGB(0, 0, 0));

  // A pick on the red line: the mouse there, the hit device sampled.
  const win::HWND h = gdrivers::gw_slot(1).hwnd;
  win::PostMessage(h, win::WM_MOUSEMOVE, 0, win::MAKELPARAM(red.x, red.y));
  std::vector<int32_t> names(10, 0);
  int32_t count = -1;
  gk::SMPHIT(3, 10, names, count);
  names.resize(static_cast<std::size_t>(std::max(count, 0)));
  EXPECT_EQ(names, (std::vector<int32_t>{4, 7}));
  // Beside every line: nothing.
  win::PostMessage(h, win::WM_MOUSEMOVE, 0, win::MAKELPARAM(red.x, red.y - 40));
  names.assign(10, 0);
  gk::SMPHIT(3, 10, names, count);
  EXPECT_EQ(count, 0);

  // Deleting the red segment erases it by replay; the others stay.
  gk::store::delete_segment(4);
  ASSERT_TRUE(gdrivers::gw_save_bitmap(1, png));
  EXPECT_EQ(png_pixel(png, red.x, red.y), win::RGB(0, 0, 0));
  EXPECT_EQ(png_pixel(png, green.x, green.y), win::RGB(0, 255, 0));
  EXPECT_EQ(png_pixel(png, blue.x, blue.y), win::RGB(0, 0, 255));
  // What the window shows agrees with its bitmap.
  win::RECT wr;
  win::GetWindowRect(h, &wr);
  win::POINT g = green;
  win::ClientToScreen(h, &g);
  EXPECT_EQ(win::ScreenshotPixel(h, g.x - wr.left, g.y - wr.top), win::RGB(0, 255, 0));
  gk::RLSDEV(72);
  gk::RLSBUF(buffer);
}

// The printer named in a profile of DIR, its pages written there, opened.
void open_printer(const gdrivers::testing::ScratchDir& dir) {
  win::SetProfileFile(dir.file("keldar.ini"));
  win::WriteProfileString("windows", "device", "Office Laser, winspool, FILE:");
  win::SetPrinterOutputDirectory(dir.path.string());
  gdrivers::install_drivers();
  gk::NITDEV(6);
  int32_t status = -1;
  gk::INQOPN(status);
  ASSERT_EQ(status, 0);
}

// Where a point of the unit square lands on the printed 1240 x 1754 page
// of 150 dpi: device units from the drawable area's lower left, a 1 mm
// margin (5 dots).
win::POINT page_of(float x, float y) {
  const int32_t S = std::min(1240 - 2 * 5 - 1, 1754 - 2 * 5 - 1);
  return win::POINT{static_cast<int32_t>(x * static_cast<float>(S) + 0.5f) + 5,
                    1754 - static_cast<int32_t>(y * static_cast<float>(S) + 0.5f) - 5};
}

TEST(WindowsPrinterDevice, PrintedPageIsAPngWithTheMarks) {
  gdrivers::testing::ScratchDir dir;
  open_printer(dir);
  unit_view();
  gk::BGNPIC(1);
  gk::COTIND(2);
  gk::LINE(0.1f, 0.5f, 0);
  gk::LINE(0.9f, 0.5f, 1);
  gk::COTIND(4);
  gk::LINE(0.5f, 0.1f, 0);
  gk::LINE(0.5f, 0.3f, 1);
  gk::ENDPIC();
  gk::RLSDEV(6);
  const std::string page = dir.file("QELM Printer-job1.png");
  ASSERT_TRUE(std::filesystem::exists(page));
  if (pngcheck_present()) {
    expect_pngcheck(page);
  } else {
    ADD_FAILURE() << "pngcheck is not installed";
  }
  const auto page_x = [](float x) { return page_of(x, 0).x; };
  const auto page_y = [](float y) { return page_of(0, y).y; };
  EXPECT_EQ(png_pixel(page, page_x(0.3f), page_y(0.5f)), win::RGB(255, 0, 0));
  EXPECT_EQ(png_pixel(page, page_x(0.5f), page_y(0.2f)), win::RGB(0, 0, 255));
  EXPECT_EQ(png_pixel(page, page_x(0.3f), page_y(0.6f)), win::RGB(255, 255, 255));
}

// Zero-length lines (the stroke font's full stop): a thin red one at
// (0.3, 0.7) and a blue one five times as wide at (0.6, 0.7).
void points_to_draw() {
  unit_view();
  gk::BGNPIC(1);
  gk::COTIND(2);
  gk::LINE(0.3f, 0.7f, 0);
  gk::LINE(0.3f, 0.7f, 1);
  gk::COTIND(4);
  gk::LINWID(5.0f);
  gk::LINE(0.6f, 0.7f, 0);
  gk::LINE(0.6f, 0.7f, 1);
  gk::ENDPIC();
}

TEST(WindowsScreenDevice, ZeroLengthLinesAreDotsOfTheLineWidth) {
  gdrivers::testing::ScratchDir dir;
  gdrivers::install_drivers();
  gdrivers::gw_set_running(true);
  gk::NITDEV(72);
  int32_t status = -1;
  gk::INQOPN(status);
  ASSERT_EQ(status, 0);
  points_to_draw();
  const std::string png = dir.file("window1.png");
  ASSERT_TRUE(gdrivers::gw_save_bitmap(1, png));
  const win::POINT thin = client_of(0.3f, 0.7f), wide = client_of(0.6f, 0.7f);
  EXPECT_EQ(png_pixel(png, thin.x, thin.y), win::RGB(255, 0, 0));
  EXPECT_EQ(png_pixel(png, thin.x + 2, thin.y), win::RGB(0, 0, 0));
  for (int d : {-1, 0, 1}) {
    EXPECT_EQ(png_pixel(png, wide.x + d, wide.y), win::RGB(0, 0, 255)) << d;
    EXPECT_EQ(png_pixel(png, wide.x, wide.y + d), win::RGB(0, 0, 255)) << d;
  }
  EXPECT_EQ(png_pixel(png, wide.x + 8, wide.y), win::RGB(0, 0, 0));
  gk::RLSDEV(72);
}

TEST(WindowsPrinterDevice, ZeroLengthLinesAreDotsOfTheLineWidth) {
  gdrivers::testing::ScratchDir dir;
  open_printer(dir);
  points_to_draw();
  gk::RLSDEV(6);
  const std::string page = dir.file("QELM Printer-job1.png");
  ASSERT_TRUE(std::filesystem::exists(page));
  const auto page_x = [](float x) { return page_of(x, 0).x; };
  const auto page_y = [](float y) { return page_of(0, y).y; };
  EXPECT_EQ(png_pixel(page, page_x(0.3f), page_y(0.7f)), win::RGB(255, 0, 0));
  for (int d : {-1, 0, 1}) {
    EXPECT_EQ(png_pixel(page, page_x(0.6f) + d, page_y(0.7f)), win::RGB(0, 0, 255)) << d;
    EXPECT_EQ(png_pixel(page, page_x(0.6f), page_y(0.7f) + d), win::RGB(0, 0, 255)) << d;
  }
  EXPECT_EQ(png_pixel(page, page_x(0.5f), page_y(0.7f)), win::RGB(255, 255, 255));
}

TEST(WindowsPrinterDevice, MissingPrinterIsReportedAndTheSessionGoesOn) {
  gdrivers::testing::ScratchDir dir;
  win::SetProfileFile(dir.file("keldar.ini"));
  win::WriteProfileString("windows", "device", "Office Laser, winspool");
  gdrivers::install_drivers();
  int32_t usable = 0;
  gk::INQDRV(6, usable);
  EXPECT_EQ(usable, -1);
  gk::NITDEV(6);
  int32_t status = -1;
  gk::INQOPN(status);
  EXPECT_EQ(status, 233);
  // Another device opens and draws as before.
  const int fd = ::open(dir.file("plot.ps").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const int32_t options[1] = {fd};
  gk::NITOPT(options, 1);
  gk::NITDEV(90);
  gk::INQOPN(status);
  EXPECT_EQ(status, 0);
  gk::BGNPIC(1);
  gk::LINE(0.1f, 0.1f, 0);
  gk::LINE(0.9f, 0.9f, 1);
  gk::ENDPIC();
  gk::RLSDEV(90);
  ::close(fd);
  EXPECT_GT(std::filesystem::file_size(dir.file("plot.ps")), 100u);
}

// ---- the test picture's program on the two devices

// A picture file read once: its pixels and, for normalised device units,
// the drawable area's square of side S from its lower left, `margin`
// pixels in from each edge.
struct PicturePng {
  cairo_surface_t* surface;
  int width = 0, height = 0, margin = 0;
  PicturePng(const std::string& file, int margin_pixels)
      : surface(cairo_image_surface_create_from_png(file.c_str())), margin(margin_pixels) {
    if (ok()) {
      cairo_surface_flush(surface);
      width = cairo_image_surface_get_width(surface);
      height = cairo_image_surface_get_height(surface);
    }
  }
  ~PicturePng() { cairo_surface_destroy(surface); }
  PicturePng(const PicturePng&) = delete;
  PicturePng& operator=(const PicturePng&) = delete;
  bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
  int side() const { return std::min(width, height) - 2 * margin - 1; }
  int x(double u) const { return static_cast<int>(u * side() + 0.5) + margin; }
  int y(double v) const { return height - 1 - margin - static_cast<int>(v * side() + 0.5); }
  win::COLORREF at(int px, int py) const {
    if (px < 0 || py < 0 || px >= width || py >= height) return win::CLR_INVALID;
    const auto* row = cairo_image_surface_get_data(surface) + py * cairo_image_surface_get_stride(surface);
    const std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[px];
    return win::RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  // Whether the colour is at a pixel within `reach` pixels of (px, py).
  bool near(int px, int py, int reach, win::COLORREF want) const {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if (at(px + dx, py + dy) == want) return true;
    return false;
  }
};

enum class Ink { Foreground, Background, Rgb };

struct PictureProbe {
  int frame;
  double x, y;  // normalised device units
  Ink ink;
  win::COLORREF rgb;  // for Ink::Rgb
  const char* what;
};

// Marks of the test picture and places it leaves empty.
const PictureProbe kPictureProbes[] = {
    {1, 0.20, 0.95, Ink::Foreground, 0, "the first line type's line"},
    {1, 0.80, 0.89, Ink::Rgb, win::RGB(255, 0, 0), "colour 2 line"},
    {1, 0.80, 0.86, Ink::Rgb, win::RGB(0, 255, 0), "colour 3 line"},
    {1, 0.80, 0.83, Ink::Rgb, win::RGB(0, 0, 255), "colour 4 line"},
    {1, 0.80, 0.68, Ink::Rgb, win::RGB(0, 153, 0), "colour 9 from the program's table"},
    {1, 0.80, 0.665, Ink::Background, 0, "between colour 9's and 10's lines"},
    {1, 0.50, 0.75, Ink::Foreground, 0, "the 10-wide line"},
    {1, 0.17, 0.45, Ink::Foreground, 0, "the plus marker's centre"},
    {1, 0.23, 0.175, Ink::Rgb, win::RGB(255, 0, 0), "inside the solid polygon"},
    {1, 0.10, 0.175, Ink::Background, 0, "inside the hollow polygon"},
    {1, 0.05, 0.175, Ink::Foreground, 0, "the hollow polygon's left side"},
    {1, 0.50, 0.60, Ink::Background, 0, "nothing drawn there"},
    {2, 0.50, 0.50, Ink::Foreground, 0, "the crossing of the second frame's lines"},
    {2, 0.30, 0.30, Ink::Foreground, 0, "the solid diagonal"},
    {2, 0.30, 0.50, Ink::Background, 0, "between the diagonals"},
    {2, 0.23, 0.175, Ink::Background, 0, "the first frame's solid polygon, cleared"},
    {2, 0.80, 0.89, Ink::Background, 0, "the first frame's colour 2 line, cleared"},
};

struct PictureDevice {
  const char* name;
  int margin;  // pixels between the page's edge and the drawable area
  win::COLORREF foreground, background;
};

// Runs the test picture's program; its exit code.
int draw_test_picture(const std::string& args, const std::string& listing) {
  const std::string cmd = std::string(TEST_PICTURE_EXE) + " " + args + " > '" + listing + "' 2>&1";
  return std::system(cmd.c_str());
}

// pngcheck on each frame's file, then every probe of the test picture.
void check_test_picture(const PictureDevice& device, const std::vector<std::string>& frames) {
  for (const std::string& f : frames) {
    ASSERT_TRUE(std::filesystem::exists(f)) << f;
    expect_pngcheck(f);
  }
  const PicturePng first(frames[0], device.margin), second(frames[1], device.margin);
  ASSERT_TRUE(first.ok() && second.ok());
  ASSERT_GT(first.side(), 0);
  for (const PictureProbe& p : kPictureProbes) {
    const PicturePng& png = p.frame == 1 ? first : second;
    const win::COLORREF want = p.ink == Ink::Foreground   ? device.foreground
                               : p.ink == Ink::Background ? device.background
                                                          : p.rgb;
    const int reach = p.ink == Ink::Background ? 0 : 1;
    EXPECT_TRUE(png.near(png.x(p.x), png.y(p.y), reach, want))
        << device.name << ", frame " << p.frame << ": " << p.what << " at " << p.x << "," << p.y << " is "
        << std::hex << png.at(png.x(p.x), png.y(p.y)) << ", not " << want;
  }
  // The device's own text: some foreground inside the box it is written in.
  bool text = false;
  for (int y = first.y(0.39); y <= first.y(0.34) && !text; ++y)
    for (int x = first.x(0.55); x <= first.x(0.75) && !text; ++x) text = first.at(x, y) == device.foreground;
  EXPECT_TRUE(text) << device.name << ": no device text";
}

TEST(TestPictureProgram, ScreenWindowOneBitmapOfEachFrame) {
  REQUIRE_TOOL("pngcheck");
  gdrivers::testing::ScratchDir dir;
  const std::string png = dir.file("window1.png");
  ASSERT_EQ(draw_test_picture("72 '" + png + "'", dir.file("listing")), 0)
      << gdrivers::testing::read_bytes(dir.file("listing"));
  check_test_picture({"screen", 0, win::RGB(255, 255, 255), win::RGB(0, 0, 0)}, {png, dir.file("window1-2.png")});
}

TEST(TestPictureProgram, PrinterPageOfEachFrameFromTheProfilesPrinter) {
  REQUIRE_TOOL("pngcheck");
  gdrivers::testing::ScratchDir dir;
  const std::string ini = dir.file("keldar.ini");
  std::ofstream(ini) << "[windows]\ndevice=Office Laser, winspool, FILE:\n";
  const std::string pages = dir.file("pages");
  std::filesystem::create_directory(pages);
  ASSERT_EQ(draw_test_picture("--profile '" + ini + "' 6 '" + pages + "'", dir.file("listing")), 0)
      << gdrivers::testing::read_bytes(dir.file("listing"));
  // A 1 mm margin: 5 dots at the page's 150 dpi.
  check_test_picture({"printer", 5, win::RGB(0, 0, 0), win::RGB(255, 255, 255)},
                     {pages + "/QELM Printer-job1.png", pages + "/QELM Printer-job2.png"});
}

TEST(TestPictureProgram, PrinterWithoutAProfileEntryIsRefused) {
  gdrivers::testing::ScratchDir dir;
  const std::string ini = dir.file("keldar.ini");
  std::ofstream(ini) << "[windows]\n";
  EXPECT_EQ(draw_test_picture("--profile '" + ini + "' 6 '" + dir.path.string() + "'", dir.file("listing")) >> 8, 3)
      << gdrivers::testing::read_bytes(dir.file("listing"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("QELM Printer-job1.png")));
}

}  // namespace

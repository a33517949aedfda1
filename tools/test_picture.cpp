// test_picture [--profile INI] DEVICE FILE [OPTION ...]
//
// Opens device number DEVICE (code = DEVICE mod 100) on FILE with the given
// option words 2, 3, ... (option 1 is the file's descriptor, or its I/O
// unit for the neutral plot file) and draws, through the kernel's public
// routines, the test picture in two frames: every line type and several
// widths, the markers, the colours, hollow, solid and patterned polygons,
// texts in the kernel's stroke characters and in the device's own.
// Every straight line segment it draws is listed on the standard output as
// "segment <line type> x1 y1 x2 y2" in normalised device units, so that a
// test can compare the file with what was drawn; "frame 2" marks where the
// second frame begins.
//
// The window-system devices start the window system headless first (no X
// display, an empty event script). On the screen (code 72) FILE is where
// window 1's bitmap is saved as PNG at the end of the first frame; the
// second frame's goes beside it with "-2" before the extension. On the
// printer (code 6) FILE is the directory the printed pages are written to,
// and --profile names the ini file that holds the default printer.
//
// Exit codes: 0 done, 2 bad arguments, 3 the device or file did not open,
// 4 the window system did not start or a bitmap was not saved.

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "base/util/util.h"
#include "graphics/drivers/install/install.h"
#include "graphics/drivers/winscreen/layer.h"
#include "graphics/kernel/attrib/attrib.h"
#include "graphics/kernel/device/device.h"
#include "graphics/kernel/lines/lines.h"
#include "graphics/kernel/picture/picture.h"
#include "graphics/kernel/text/text.h"
#include "platform/fortio/units.h"
#include "platform/win/drive.h"
#include "platform/win/win.h"

namespace {

namespace gk = gkernel;

void segment(int32_t type, float x1, float y1, float x2, float y2) {
  gk::LINE(x1, y1, 0);
  gk::LINE(x2, y2, type);
  std::printf("segment %d %.5f %.5f %.5f %.5f\n", type, x1, y1, x2, y2);
}

void line_types() {
  const int32_t types[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 113};
  float y = 0.95f;
  for (int32_t t : types) {
    segment(t, 0.05f, y, 0.35f, y);
    y -= 0.04f;
  }
}

void widths() {
  const float w[] = {0.0f, 1.0f, 2.5f, 5.0f, 10.0f};
  float y = 0.95f;
  for (float v : w) {
    gk::LINWID(v);
    segment(1, 0.4f, y, 0.6f, y);
    y -= 0.05f;
  }
  gk::LINWID(1.0f);
}

void markers() {
  gk::MSIZE(0.02f);
  for (int32_t m = 0; m <= 8; ++m) {
    gk::LINE(0.05f + 0.04f * static_cast<float>(m), 0.45f, 0);
    gk::MARKER(m);
  }
}

void colours() {
  const float r[] = {1.0f, 0.0f, 0.0f, 1.0f}, g[] = {0.0f, 0.6f, 0.0f, 0.5f}, b[] = {0.0f, 0.0f, 1.0f, 0.0f};
  gk::COTRGB(8, r, g, b, 4);
  for (int32_t c = 1; c <= 11; ++c) {
    gk::COTIND(c);
    segment(1, 0.65f, 0.95f - 0.03f * static_cast<float>(c), 0.95f, 0.95f - 0.03f * static_cast<float>(c));
  }
  gk::COTIND(1);
}

void polygons() {
  // Hollow (2), solid (1) and patterned (3 to 7) polygons in a row.
  const int32_t fills[] = {2, 1, 3, 4, 5, 6, 7};
  float x0 = 0.05f;
  for (int32_t f : fills) {
    const std::vector<float> x = {x0, x0 + 0.1f, x0 + 0.1f, x0};
    const std::vector<float> y = {0.1f, 0.1f, 0.25f, 0.25f};
    gk::COTIND(f == 1 ? 2 : 1);
    gk::POLY(x, y, 4, f);
    x0 += 0.13f;
  }
  gk::COTIND(1);
}

void texts() {
  gk::CSIZES(0.02f, 0.03f);
  // The kernel's stroke characters, then the device's own.
  gk::SOFCHA(1);
  gk::LINE(0.05f, 0.35f, 0);
  gk::CHARC("Stroke [text] 0123");
  gk::SOFCHA(0);
  gk::LINE(0.55f, 0.35f, 0);
  gk::CHARC("Device text");
  gk::SOFCHA(1);
}

constexpr int32_t kScreen = 72, kPrinter = 6;

// The window system without a display: headless, on an empty event script.
bool start_headless(std::string& error) {
  ::unsetenv("DISPLAY");
  platform::win::drive::SetEventScript({});
  return platform::win::drive::StartWindowSystem(&error);
}

// Where the screen's bitmap of frame `frame` is saved: FILE itself for the
// first, "-2" before FILE's extension for the second.
std::string bitmap_file(const std::string& file, int frame) {
  if (frame == 1) return file;
  const std::size_t slash = file.find_last_of('/');
  const std::size_t dot = file.find_last_of('.');
  const bool has_ext = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string tag = "-" + std::to_string(frame);
  return has_ext ? file.substr(0, dot) + tag + file.substr(dot) : file + tag;
}

bool save_screen(int32_t code, const std::string& file, int frame) {
  if (code != kScreen) return true;
  const std::string png = bitmap_file(file, frame);
  if (gdrivers::gw_save_bitmap(1, png)) return true;
  std::fprintf(stderr, "test_picture: window 1's bitmap was not saved to %s\n", png.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string profile;
  int first = 1;
  if (argc > 2 && std::string(argv[1]) == "--profile") {
    profile = argv[2];
    first = 3;
  }
  if (argc - first < 2) {
    std::fprintf(stderr, "usage: test_picture [--profile INI] DEVICE FILE [OPTION ...]\n");
    return 2;
  }
  const int32_t device = std::atoi(argv[first]);
  const int32_t code = device % 100;
  const std::string file = argv[first + 1];
  std::vector<int32_t> options(1, 0);
  for (int i = first + 2; i < argc && options.size() < 10; ++i) options.push_back(std::atoi(argv[i]));

  if (code == kScreen || code == kPrinter) {
    if (!profile.empty()) platform::win::SetProfileFile(profile);
    if (code == kPrinter) platform::win::SetPrinterOutputDirectory(file);
    std::string error;
    if (!start_headless(error)) {
      std::fprintf(stderr, "test_picture: the window system did not start: %s\n", error.c_str());
      return 4;
    }
  }
  gdrivers::install_drivers();
  constexpr int32_t kNeutralUnit = 31;
  int32_t fd = -1;
  if (code == kScreen || code == kPrinter) {
    // No file: the screen draws in its windows, the printer in its pages.
  } else if (code == 8) {
    gk::NITTTY(8, file);
  } else if (code == 13) {
    namespace fio = platform::fortio;
    fio::OpenOptions o;
    o.status = fio::OpenStatus::kReplace;
    o.form = fio::Form::kUnformatted;
    if (fio::open_unit(kNeutralUnit, file, o) != 0) {
      std::fprintf(stderr, "test_picture: cannot open %s\n", file.c_str());
      return 3;
    }
    options[0] = kNeutralUnit;
  } else {
    fd = gk::NITTTY(code, file);
    if (fd < 0) {
      std::fprintf(stderr, "test_picture: cannot open %s\n", file.c_str());
      return 3;
    }
    options[0] = fd;
  }
  gk::NITOPT(options, static_cast<int32_t>(options.size()));
  gk::NITDEV(device);
  int32_t status = 0;
  gk::INQOPN(status);
  if (status % 10 >= 3) {
    std::fprintf(stderr, "test_picture: device %d refused the open: %d\n", device, status);
    return 3;
  }
  gk::BGNPIC(1);
  line_types();
  widths();
  markers();
  colours();
  polygons();
  texts();
  gk::ENDPIC();
  if (!save_screen(code, file, 1)) return 4;
  gk::CLRDEV(device, 0);  // the second frame
  std::printf("frame 2\n");
  gk::BGNPIC(2);
  segment(1, 0.1f, 0.1f, 0.9f, 0.9f);
  segment(4, 0.1f, 0.9f, 0.9f, 0.1f);
  gk::ENDPIC();
  if (!save_screen(code, file, 2)) return 4;
  gk::RLSDEV(device);
  if (code == 13) platform::fortio::close_unit(kNeutralUnit);
  if (fd >= 0) base::FDCLOS(fd);
  return 0;
}

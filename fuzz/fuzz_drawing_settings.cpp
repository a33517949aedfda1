// Drawing settings: arbitrary values of every setting that the drawing
// library reads from the model database, loaded by DWSDEF, then a drawing on
// the recording device with a graph display and a 3-D display. Nothing may
// crash or stop the program.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "fuzz/scratch_folder.h"
#include "drawing/core/drawing.h"
#include "drawing/hidden/hidden.h"
#include "drawing/model/model.h"
#include "drawing/plot/plot.h"
#include "drawing/recorder/recorder.h"
#include "drawing/testing/settings_store.h"
#include "graphics/drivers/install/install.h"
#include "platform/sys/stop.h"
#include "tabledb/settings/settings.h"
#include "ui/core/msgout.h"

namespace {

struct Input {
  const uint8_t* data;
  size_t size;
  int32_t word() {
    int32_t v = 0;
    const size_t n = size < 4 ? size : 4;
    std::memcpy(&v, data, n);
    data += n;
    size -= n;
    return v;
  }
  float real() {
    const int32_t w = word();
    float f = 0;
    std::memcpy(&f, &w, 4);
    return f;
  }
  std::string text() {
    const size_t n = size == 0 ? 0 : std::min<size_t>(data[0] % 64, size - 1);
    std::string t(reinterpret_cast<const char*>(data + (size > 0 ? 1 : 0)), n);
    data += size > 0 ? n + 1 : 0;
    size -= size > 0 ? n + 1 : 0;
    return t;
  }
};

const char* const kIntegers[] = {
    "DISP DEVICE ", "PLOT DEVICE ", "DISP DESTINA", "DISP WI LEFT", "DISP WI RIGH", "DISP WI BOTT", "DISP WI TOP ",
    "DRAW CHARACT", "DRAW FONT SZ", "PLOT PAGE-SI", "DISP COLOUR ", "PLOT COLOUR ", "DRAW FRAME", "DRAW FONT",
    "DRAW GRID", "GRA LIN MARK", "GRA HIS FILL", "GRA BAR FILL", "GRA PIE FILL", "GRA X DEC-FO", "GRA X FIX/FR",
    "GRA X LOGLIN", "GRA X TITLE", "GRA Y DEC-FO", "GRA Y FIX/FR", "GRA Y LOGLIN", "GRA Y TITLE", "GRA Z DEC-FO",
    "GRA Z FIX/FR", "GRA Z LOGLIN", "GRA Z TITLE", "GRA PIE EXPL", "GRA PIE LAB VIS", "GRA PIE LAB ORI",
    "GRA PIE LAB VAL", "GRA PIE LAB POS"};
const char* const kReals[] = {"DRAW EYE X", "DRAW EYE Y", "DRAW EYE Z", "DRAW FONT FA", "DRAW FONT MM",
                              "GRA LIN M-SI", "GRA X MIN",  "GRA X MAX",  "GRA Y MIN",    "GRA Y MAX",
                              "GRA Z MIN",  "GRA Z MAX"};
const char* const kTexts[] = {"COMPANY NAME", "GRA X TITLE", "GRA Y TITLE", "GRA Z TITLE", "GRA PIE SEGM",
                              "TITLE USER 1", "TITLE USER 2", "TITLE USER 3", "TITLE USER 4"};
const char* const kArrays[] = {"GRA LIN L-TY", "GRA LIN M-TY"};

std::string g_dir;

void start_once() {
  static bool started = false;
  if (started) return;
  started = true;
  g_dir = fuzzing::scratch_folder("fuzz_drawing.");
  platform::sys::set_stop_handler([](int code) { throw platform::sys::StopRequested{code}; });
  if (!gdrawing::testing::open_settings_store(g_dir, 0)) std::abort();
  // Messages are not looked at.
  ui::set_message_line_observer([](int32_t, int32_t, std::string_view) {});
  gdrivers::install_drivers();
  gdrawing::set_record_file("/dev/null");
  int32_t st = 0;
  gdrawing::DWINIT("KELDAR", "1.0", "ORVEL PROG VERS DATE QVT", 7, st);
  gdrawing::DWNDIS("GRAPH", "KELDAR GRAPH", st);
  gdrawing::DWNDIS("3D", "MODEL", st);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  start_once();
  Input in{data, size};
  for (const char* k : kIntegers) gdrawing::testing::put_setting(k, in.word());
  for (const char* k : kReals) gdrawing::testing::put_setting(k, in.real());
  for (const char* k : kTexts) gdrawing::testing::put_setting(k, in.text());
  for (const char* k : kArrays) {
    std::vector<int32_t> v(static_cast<size_t>(in.word() & 63));
    for (int32_t& x : v) x = in.word();
    int32_t st = 0;
    tabledb::DACHIA(k, static_cast<int32_t>(v.size()), v, 1, st);
  }
  // Plot files stay in the scratch folder.
  tabledb::DACHTC("FIL PLO PRFX", g_dir + "/");
  tabledb::DACHTC("FIL PLO NAME", "FUZZ");
  try {
    int32_t st = 0;
    gdrawing::DWSDEF(st);
    gdrawing::DWSDEV(1, st);
    gdrawing::DWBDRW(st);
    if (st == 0) {
      gdrawing::DWBDIS("GRAPH", "KELDAR GRAPH", st);
      gdrawing::DWEDIS(st);
      gdrawing::DWBDIS("3D", "MODEL", st);
      const std::array<float, 2> x = {-0.5f, 0.5f}, y = {0, 0.3f}, z = {0, 0.2f};
      gdrawing::DWDLIN(0, x, y, z, -1, st);
      const std::array<std::string, 2> t = {"NODE 1", "LOAD"};
      gdrawing::DWDTXL(0, 0, 0, 0, t, 2, st);
      // A shaded solid and member, and a title box.
      gdrawing::DWSHID("ON", 2.0f, st);
      std::vector<float> hexa;
      for (int k = 0; k < 8; ++k)
        for (float v : {(k == 1 || k == 2 || k == 5 || k == 6) ? 0.3f : -0.3f,
                        (k == 2 || k == 3 || k == 6 || k == 7) ? 0.3f : -0.3f, k >= 4 ? 0.3f : -0.3f})
          hexa.push_back(v);
      const std::array<int32_t, 8> nodes = {1, 2, 3, 4, 5, 6, 7, 8};
      gdrawing::DWDELE(1, 8, nodes, hexa, 21, st);
      gdrawing::DWDCYL(2, x, y, z, 0.05f, st);
      gdrawing::DWBHID();
      gdrawing::DWDMON(0.05f, 0.95f, 2, t, st);
      gdrawing::DWEDIS(st);
      gdrawing::DWEDRW(st);
    }
  } catch (const platform::sys::StopRequested&) {
    std::abort();
  }
  return 0;
}

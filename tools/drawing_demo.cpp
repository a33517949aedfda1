// Draws through the drawing library as the program's start-up and display
// commands do: the device lists, DWINIT with the identification template,
// the application's graph displays, the drawing settings from a settings
// dictionary, then for each plot device named on the command line two
// drawings into one plot file and one into a file of a new name. Each
// drawing holds a 3-D model, a graph of two curves with a legend and a pie
// graph.
//
// Usage: drawing_demo FOLDER DEVICE... (each device a plot device code).
// The messages of the library (opened and closed plot files) go to the
// standard output.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "drawing/core/drawing.h"
#include "drawing/graph/graph.h"
#include "drawing/hidden/hidden.h"
#include "drawing/model/model.h"
#include "drawing/plot/plot.h"
#include "drawing/testing/settings_store.h"
#include "graphics/drivers/install/install.h"

namespace {

using gdrawing::testing::put_setting;

// A 3-D display of a box frame with labels, a hidden display of a solid
// and two shells, a title box, and the graph display's frame.
void draw_model() {
  int32_t st = 0;
  gdrawing::DWBDIS("3D", "MODEL", st);
  if (st != 0) return;
  const float c[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                         {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (const auto& e : edges) {
    const std::array<float, 2> x = {c[e[0]][0], c[e[1]][0]}, y = {c[e[0]][1], c[e[1]][1]},
                               z = {c[e[0]][2], c[e[1]][2]};
    gdrawing::DWDLIN(0, x, y, z, -1, st);
  }
  const std::array<std::string, 2> label = {"JACKET", "LEG A1"};
  gdrawing::DWDTXL(0, 0, 0, 0, label, 2, st);
  // A solid and two shells, shaded and drawn back to front.
  gdrawing::DWSHID("ON", 1.0f, st);
  std::vector<float> solid;
  for (const auto& p : c)
    for (float v : p) solid.push_back(0.4f * v);
  const std::array<int32_t, 8> nodes = {1, 2, 3, 4, 5, 6, 7, 8};
  gdrawing::DWDELE(1, 8, nodes, solid, 21, st);
  for (float z0 : {-0.6f, 0.6f}) {
    std::vector<float> shell = {-0.8f, -0.8f, z0, 0.8f, -0.8f, z0, 0.8f, 0.8f, z0, -0.8f, 0.8f, z0};
    gdrawing::DWDELE(2, 4, nodes, shell, 24, st);
  }
  gdrawing::DWBHID();
  const std::array<std::string, 2> title = {"MODEL: DEMO JACKET", "HIDDEN DISPLAY"};
  gdrawing::DWDMON(0.02f, 0.98f, 2, title, st);
  gdrawing::DWEDIS(st);
}

// A graph of two response curves with axis titles and a legend; the status
// of the graph drawing goes to the standard output.
void draw_curves() {
  int32_t st = 0;
  // A graph display keeps its curves from drawing to drawing until it is
  // initialised again. The graphs share the right half of the page.
  gdrawing::DWIDIS("GRAPH", "KELDAR GRAPH", st);
  const std::array<float, 4> upper = {0.5f, 1.0f, 0.5f, 1.0f};
  gdrawing::DWSVPT("GRAPH", "KELDAR GRAPH", upper, st);
  gdrawing::DWBDIS("GRAPH", "KELDAR GRAPH", st);
  if (st != 0) return;
  gdrawing::DWDFRM();
  gdrawing::DWKCUR(-1);
  gdrawing::DWVDEL(-1);
  std::vector<float> f, low, high;
  for (int i = 0; i <= 24; ++i) {
    const float x = 0.02f * static_cast<float>(i + 1);
    f.push_back(x);
    low.push_back(2.5f / (1.0f + 40.0f * (x - 0.2f) * (x - 0.2f)));
    high.push_back(5.0f / (1.0f + 25.0f * (x - 0.15f) * (x - 0.15f)));
  }
  int32_t xid = -1, yid = -1, number = -1;
  const auto n = static_cast<int32_t>(f.size());
  gdrawing::DWVXYC(n, f, low, "RESPONSE HS 2.5 M", "Points", xid, yid, number, st);
  gdrawing::DWVXYC(n, f, high, "RESPONSE HS 5.0 M", "Points", xid, yid, number, st);
  std::string title = "FREQUENCY (HZ)";
  gdrawing::DWOATI("PUT", "X", title);
  title = "STRESS (MPA)";
  gdrawing::DWOATI("PUT", "Y", title);
  title = "SEA STATES";
  gdrawing::DWOLTI("PUT", title);
  gdrawing::DWDGRA(st);
  std::printf("Graph drawn: status %d\n", st);
  gdrawing::DWEDIS(st);
}

// A pie graph of the weights of wave directions.
void draw_pie() {
  int32_t st = 0, number = -1;
  gdrawing::DWIDIS("GRAPH", "PHASE", st);
  const std::array<float, 4> lower = {0.5f, 1.0f, 0.0f, 0.5f};
  gdrawing::DWSVPT("GRAPH", "PHASE", lower, st);
  gdrawing::DWBDIS("GRAPH", "PHASE", st);
  if (st != 0) return;
  gdrawing::DWKCUR(-1);
  gdrawing::DWVDEL(-1);
  const std::vector<float> weights = {12, 30, 25, 18, 10, 5};
  int32_t vid = -1;
  gdrawing::DWVPUT(vid, static_cast<int32_t>(weights.size()), weights, st);
  gdrawing::DWVCRV(vid, -1, -1, -1, "WAVE DIRECTIONS", number, st);
  gdrawing::DWOCUR("ADD", number, "Pie2D", st);
  // Hatched segments stay apart on a drawing without colour.
  std::string fill = "HATCHED";
  gdrawing::DWOTYP("PUT", "CURVE-FILL", number, fill);
  gdrawing::DWDGRA(st);
  std::printf("Pie drawn: status %d\n", st);
  std::fflush(stdout);
  gdrawing::DWEDIS(st);
}

void drawing(int32_t device) {
  int32_t st = 0;
  gdrawing::DWSDEF(st);
  gdrawing::DWBDRW(st);
  if (st != 0) return;
  draw_model();
  // LibreOffice (7.4) refuses to load a CGM file in which a text is drawn
  // with a base vector that has a y component, as the Y axis' labels and
  // title are; the metafile is well formed, the importer cannot turn text.
  // The CGM drawings therefore hold the pie graph only, so that the
  // conversion test checks the rest of the file.
  if (device != 335) draw_curves();
  draw_pie();
  gdrawing::DWEDRW(st);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: drawing_demo FOLDER DEVICE...\n");
    return 2;
  }
  const std::string dir = argv[1];
  if (!gdrawing::testing::open_settings_store(dir)) {
    std::fprintf(stderr, "drawing_demo: cannot make %s/model.db\n", dir.c_str());
    return 1;
  }
  gdrivers::install_drivers();
  std::array<std::string, 1> names = {std::string(20, ' ')};
  std::array<int32_t, 1> codes = {0};
  int32_t count = 0, st = 0;
  gdrawing::GRDVCE("HARDCOPY-DEFAULT", names, codes, 1, count, st);
  gdrawing::DWINIT("DRAWDEMO", "3.2-01", "ORVEL PROG VERS DATE QVT", 31, st);
  if (st != 0) return 1;
  for (const char* g : {"KELDAR GRAPH", "PHASE"}) gdrawing::DWNDIS("GRAPH", g, st);
  gdrawing::DWNDIS("3D", "MODEL", st);
  put_setting("COMPANY NAME", "NORTH SEA STRUCTURES");
  put_setting("DRAW CHARACT", 0);
  put_setting("DISP DESTINA", 2);
  put_setting("FIL PLO PRFX", dir + "/");
  for (int k = 2; k < argc; ++k) {
    const int32_t device = std::atoi(argv[k]);
    std::array<std::string, 1> name = {std::string(20, ' ')};
    std::array<int32_t, 1> code = {device};
    gdrawing::GRDVCE("DEVICE-NAME", name, code, 1, count, st);
    std::printf("Device %d: %s\n", device, name[0].c_str());
    std::fflush(stdout);
    put_setting("PLOT DEVICE ", device);
    put_setting("FIL PLO NAME", "DEMO");
    drawing(device);
    drawing(device);
    put_setting("FIL PLO NAME", "NEXT");
    drawing(device);
  }
  gdrawing::DWEXIT();
  return 0;
}

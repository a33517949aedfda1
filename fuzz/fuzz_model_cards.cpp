// The model size (KDMSIZ) and the drawing of an element with its labels
// (KDPELE) over results files of arbitrary card contents: node, coordinate,
// thickness, material and element cards whose keys, word counts and words
// come from the input. A model database with a transferred model of three
// elements is made once; each input replaces the results file under it, and
// every element of the database is drawn from the new cards into a 3-D
// display on the dummy device. Neither may crash, stop the program, read
// past a buffer or hang; bad cards give statuses and messages.
//
// Input: per card kind (GNODE, GCOORD, GELTH, MISOSEL, GELMNT1) a record
// count byte, then per record a key byte, a word-count byte and the words;
// a word is one byte for a small integer or a special value (NaN, the
// infinities, huge and tiny numbers), or the byte 255 and four raw bytes.

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "app/shell/appcommon.h"
#include "app/shell/startup_registration.h"
#include "display/model/model.h"
#include "display/results/results.h"
#include "fuzz/scratch_folder.h"
#include "drawing/core/drawing.h"
#include "drawing/plot/plot.h"
#include "iface/cards/cards.h"
#include "platform/sys/stop.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tools/iface_gen.h"
#include "ui/core/exchange.h"
#include "ui/core/msgout.h"
#include "ui/core/registry.h"

namespace {

std::string scratch;

int32_t call(std::string_view callback, std::string_view action) {
  const ui::LuCbkEntry* e = ui::LuCbkFind(callback);
  if (e == nullptr) std::abort();
  int32_t status = -9;
  ui::LuCbkCall(e->routine, action, status);
  return status;
}

// The records of the MEM table in the model directory.
std::vector<int32_t> members;

void startOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  scratch = fuzzing::scratch_folder("fuzz_model_cards_");
  // Every file is named with its folder: the fuzzer reads its corpus
  // relative to the working directory, which stays.
  setenv("TMPDIR", scratch.c_str(), 1);
  // The messages are not the fuzzer's business; a stop of the program is.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  platform::sys::set_stop_handler([](int) { std::abort(); });
  ui::set_interface_mode(ui::InterfaceMode::Line);
  app::KDINST();
  int32_t st = 0;
  ui::XSPTXT("Prefix", scratch + "/", st);
  ui::XSPTXT("Model", "FUZZ", st);
  ui::XSPALT("Status", "New", st);
  ui::XSPTXT("Device", "Unknown", st);
  if (call("KDINIT", "Initiate+Acc") != 0) std::abort();
  if (!iface_gen::writeBytes(scratch + "/MODEL.KVN",
                             iface_gen::buildKvn(iface_gen::transferFile(iface_gen::shellSolidModel()))))
    std::abort();
  call("KDFILE", "Fil+Ope+Upd");
  ui::XSPTXT("RifPrf", scratch + "/", st);
  ui::XSPTXT("RifNam", "MODEL", st);
  ui::XSPTXT("LodSet", "WAVES", st);
  if (call("KDFILE", "Fil+Ope+Acc") != 0) std::abort();
  call("KDFILE", "Fil+Tra+Upd");
  ui::XSPINT("SupRef", 1, st);
  ui::XSPTXT("SupNam", "TOP", st);
  if (call("KDFILE", "Fil+Tra+Acc") != 0) std::abort();
  int32_t tab = 0, fld = 0, dyn = 0;
  tabledb::DSNMID("MEM", tab, fld, dyn, st);
  for (int32_t rec = tabledb::JNOADR;;) {
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    if (rec == tabledb::JNOADR || rec <= 0) break;
    members.push_back(rec);
  }
  if (members.empty()) std::abort();
  gdrawing::DWNDIS("3D", "FUZZ", st);
}

struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  int byte() { return at < size ? data[at++] : -1; }
  float word() {
    const int b = byte();
    if (b < 0) return 0.0f;
    if (b < 200) return static_cast<float>(b - 100);
    static const float special[] = {std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity(),
                                    1.0e30f,
                                    -1.0e30f,
                                    3.3e38f,
                                    1.0e-30f,
                                    0.5f,
                                    -0.0f,
                                    2147483648.0f,
                                    -2147483904.0f,
                                    1.0e9f};
    if (b < 200 + static_cast<int>(std::size(special))) return special[b - 200];
    if (b == 255) {
      uint32_t u = 0;
      for (int k = 0; k < 4; ++k) u = (u << 8) | static_cast<uint32_t>(std::max(byte(), 0));
      float f;
      std::memcpy(&f, &u, sizeof f);
      return f;
    }
    return static_cast<float>(b);
  }
};

iface_gen::File cards(Input& in) {
  static const std::pair<const char*, int32_t> kinds[] = {
      {"GNODE", 31}, {"GCOORD", 21}, {"GELTH", 21}, {"MISOSEL", 21}, {"GELMNT1", 31}};
  iface_gen::File f;
  iface_gen::DataBase b;
  b.ref = 1;
  for (const auto& [name, type] : kinds) {
    const int n = std::max(in.byte(), 0) % 16;
    iface_gen::Table t = iface_gen::table(name, type, {1, 0, 0});
    int64_t last = 1;
    for (int r = 0; r < n; ++r) {
      const int key = 1 + std::max(in.byte(), 0) % 32;
      const int words = 1 + std::max(in.byte(), 0) % 24;
      std::vector<float> w(static_cast<std::size_t>(words));
      w[0] = static_cast<float>(words);
      for (int k = 1; k < words; ++k) w[static_cast<std::size_t>(k)] = in.word();
      t.records[{key, 0, 0}] = {w};
      last = std::max<int64_t>(last, key);
    }
    t.alloc = {last, 0, 0};
    if (t.records.empty()) continue;
    b.tables.push_back(static_cast<int>(f.tables.size()));
    f.tables.push_back(std::move(t));
  }
  f.bases = {b};
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  startOnce();
  if (size > 20000) return 0;
  Input in{data, size};
  const std::string file = scratch + "/CARDS.KVN";
  if (!iface_gen::writeBytes(file, iface_gen::buildKvn(cards(in)))) return 0;
  int32_t st = 0;
  iface::CLOS73(0, st);
  std::string status = "READ";
  iface::OPEN73(app::kResultsFile, scratch + "/", "CARDS.KVN", "", status);
  int32_t ref = 1;
  iface::CSEL73(ref, st);
  std::array<float, 6> window{};
  display::KDMSIZ(window, st);
  gdrawing::DWBDRW(st);
  if (st == 0) {
    gdrawing::DWBDIS("3D", "FUZZ", st);
    if (st == 0) {
      const display::LabelFlags flags{true, true, true};
      std::array<bool, display::kLabelSlots> shown{};
      shown.fill(true);
      std::vector<std::string> labels(display::kLabelSlots, std::string(display::kLabelWidth, 'x'));
      for (int32_t m : members) {
        int32_t es = 0;
        display::KDPELE(m, 1, flags, true, shown, labels, "RED", 0, es);
      }
      gdrawing::DWEDIS(st);
    }
    gdrawing::DWEDRW(st);
  }
  return 0;
}

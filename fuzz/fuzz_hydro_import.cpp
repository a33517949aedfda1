// Hydrodynamic results of any content into a fresh model database: the
// first byte chooses what the rest is. 0: a formatted results interface
// file opened, copied and transferred (a body and its matrices); 1: the
// WAMIT geometry file of a run whose other files are valid, the same bytes
// also its force control file (the panels and field points of its valid
// pressures and velocities); 2 to 9: the
// WAMIT output file of that extension (".2" ... ".9", ".1" for 9) beside
// a valid geometry file and motions. Each input is then read again by FILE
// READ into a fresh database. Nothing may crash, hang or read past
// a buffer; damage gives a status or a message.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "festore/params/params.h"
#include "iface/cards/cards.h"
#include "iface/toolkit/toolkit.h"
#include "platform/fortio/units.h"
#include "platform/sys/stop.h"
#include "respdata/hydro/hydro.h"
#include "respdata/bodies/bodies.h"
#include "respdata/hydro/wamit.h"
#include "respstat/commands/commands.h"
#include "tools/hydro_db.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/core/msgout.h"

namespace {

std::string folder() {
  static std::string dir = [] {
    const char* t = std::getenv("TMPDIR");
    std::string d = std::string(t != nullptr ? t : "/tmp") + "/fuzz_hydro_" + std::to_string(getpid()) + "/";
    if (::mkdir(d.c_str(), 0700) != 0 && errno != EEXIST) std::abort();
    return d;
  }();
  return dir;
}

void write(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream f(folder() + name, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
void write(const std::string& name, const std::string& text) {
  write(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void startOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  setenv("TMPDIR", folder().c_str(), 1);
  hydro_db::startQuietly();
}

const char* const kGeometry = "fuzz geometry\n 2.0 9.81\n";
const char* const kMotions = " 10.0 0.0 3 0.5 0 0.5 0\n 5.0 90.0 5 0.1 0 0.1 0\n";
const char* const kPressures = " 10.0 0.0 1 0.5 0 0.5 0\n 10.0 0.0 2 0.1 0 0.1 0\n 5.0 90.0 3 0.1 0 0.1 0\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  startOnce();
  try {
    hydro_db::freshDatabase(folder() + "model.db");
    const int which = data[0] % 10;
    int32_t fn = 0, st = 0;
    for (const char* ext : {"gdf", "frc", "1", "2", "3", "4", "5", "5p", "6", "6p", "7", "8", "9", "KVF"})
      std::remove((folder() + "run." + ext).c_str());
    if (which == 0) {
      write("run.KVF", data + 1, size - 1);
      respdata::RSORIF(folder(), "run", "KVF", fn, st);
    } else {
      write("run.gdf", which == 1 ? std::string() : std::string(kGeometry));
      if (which == 1) {
        write("run.gdf", data + 1, size - 1);
        write("run.frc", data + 1, size - 1);
        write("run.5p", kPressures);
        write("run.6p", kPressures);
      }
      write("run.4", kMotions);
      if (which > 1) write("run." + std::to_string(which == 9 ? 1 : which), data + 1, size - 1);
      respdata::RSRWAM(folder(), "run", fn, st);
    }
    if (st == 0) {
      const float speeds[1] = {0.0f};
      const int32_t cases[1] = {1};
      respdata::RSRBOD("BODY", "fuzz", 1, 1, speeds, cases, 9.81f, 1025.0f, 100.0f, st);
      respdata::RSRMAT(1, 1, 1, 1, 100.0f, st);
    }
    // The same input read by FILE READ into the fresh database's common area.
    int32_t cst = 0;
    iface::CLOS73(0, cst);
    hydro_db::freshDatabase(folder() + "model.db");
    respdata::create_common_data_set(cst);
    ui::XSPTXT("Format", which == 0 ? "KVF" : "WAMIT", cst);
    ui::XSPTXT("Prefix", folder(), cst);
    ui::XSPTXT("Name", "run", cst);
    std::string action = "Fil+Rea+Acc";
    respstat::PCREAD(action, cst);
  } catch (const platform::sys::StopRequested&) {
    std::abort();  // damaged input must never stop the program
  }
  return 0;
}

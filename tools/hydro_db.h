#pragma once
// A fresh model database for the hydrodynamic import outside the test
// fixtures (fuzz targets, benchmarks): directory 1 with the data-set,
// response and environment tables and the settings the import reads, and a
// body directory 2 with the response tables, left current.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "envfat/frame/frame.h"
#include "envfat/tables/tables.h"
#include "festore/params/params.h"
#include "iface/toolkit/toolkit.h"
#include "platform/fortio/units.h"
#include "platform/sys/stop.h"
#include "respdata/tables/tables.h"
#include "tabledb/core/ds.h"
#include "tabledb/core/ds_state.h"
#include "tabledb/settings/settings.h"
#include "ui/core/msgout.h"

namespace hydro_db {

inline constexpr int32_t kUnit = 20;

// Line mode with its messages and prints discarded (print unit 99 on
// /dev/null), a stop that throws, and the card toolkit started with three
// interface-file numbers.
inline void startQuietly() {
  platform::fortio::OpenOptions o;
  o.status = platform::fortio::OpenStatus::kUnknown;
  platform::fortio::open_unit(99, "/dev/null", o);
  platform::sys::set_stop_handler([](int code) { throw platform::sys::StopRequested{code}; });
  ui::set_interface_mode(ui::InterfaceMode::Line);
  int32_t nstars = 5, mstaru = 2;
  base::MESSAG(0, nstars, mstaru);
  ui::set_message_line_observer([](int32_t, int32_t, std::string_view) {});
  festore::set_print_page_writer([](std::string_view) {});
  int32_t ncda = 10, st = 0;
  const int32_t cdu[2] = {10, 11}, mdu[3] = {12, 13, 14};
  iface::KVFTOL(99, -1, ncda, cdu, 3, mdu, st);
}

inline void directory(int32_t id, int32_t words) {
  using namespace tabledb;
  std::string name = "HYDRO";
  int32_t mt = 80, mf = 500, ms = words, e = 0;
  DSDIRO(kUnit, id, JNEWRW, 0, JCOMON, name, mt, mf, ms, e);
  DEDIDT(e);
  DEDYDT(e);
}

inline void closeDefinitions(int32_t id) {
  int32_t e = 0;
  tabledb::DSDIRU(kUnit, id, 0, " ", e);
  tabledb::DEDCID(e);
}

// Closes the database of the unit (if any), starts a new table-database
// block of BLOCK words and makes FILE a new database whose directories
// may grow to WORDS words each.
inline void freshDatabase(const std::string& file, int64_t block = 1 << 20, int32_t words = 1 << 20) {
  using namespace tabledb;
  int32_t e = 0;
  DSDBFS(kUnit, 0, e);
  for (const auto& j : detail::dsBlock().journals)
    if (j.fd >= 0) ::close(j.fd);
  detail::dsBlock() = detail::DsBlock{};
  DSINIT(33, 4, 4, 8, 5, 6, -99, block);
  std::remove(file.c_str());
  int32_t mxdir = 4;
  DSDBFO(kUnit, JNEW, file, mxdir, e);
  directory(1, words);
  DADADM(e);
  DADCTB(e);
  respdata::RSDSUP(e);
  respdata::RSDTAB(e);
  envfat::EFDFUN(e);
  envfat::EFDFWD(e);
  closeDefinitions(1);
  int32_t one = 1;
  DASDIR("INSTALL", one);
  DAINIC("FIL DBS UNIT", kUnit, " ", e);
  envfat::EFDEFS(e);
  DAINIC("SCRATCH RIF", 30, " ", e);
  const std::vector<float> zeros(10, 0.0f);
  const std::vector<int32_t> izeros(10, 0);
  for (const char* k : {"CHAR LENGTH", "LOWER FREQ", "UPPER FREQ"}) DACHRA(k, 10, zeros, 1, e);
  DACHIA("FORWARD SPEED", 10, izeros, 1, e);
  for (const char* k : {"TOLER DIR DEG", "TOLERANCE FR", "TOLER FROUDE"}) DAINRC(k, 0.01f, " ", e);
  directory(2, words);
  respdata::RSDTAB(e);
  closeDefinitions(2);
}

}  // namespace hydro_db

#pragma once
// For tests, tools and fuzz targets: a model database of one directory in a
// folder, holding the settings dictionary with the program's settings, so
// that the drawing settings can be set and loaded (DWSDEF) as the program
// does. Messages go to the standard output.

#include <cstdint>
#include <string>

#include "base/msg/message.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/msgout.h"

namespace gdrawing::testing {

// Opens DIR/model.db as a new database with the settings dictionary, the
// messages going to MESSAGE_UNIT (0: none); false
// when the file could not be made.
inline bool open_settings_store(const std::string& dir, int32_t message_unit = 6, int32_t unit = 20) {
  using namespace tabledb;
  ui::set_interface_mode(ui::InterfaceMode::Line);
  int32_t nstars = 0, mstaru = 0;
  base::MESSAG(message_unit, nstars, mstaru);
  // Messages that the message output writes are not logged a second time.
  ui::set_log_copy_of_stream_text(false);
  DSINIT(33, 4, 4, 8, 5, 6, -6, 8388608);
  int32_t e = 0, mxdir = 10;
  DSDBFO(unit, JNEW, dir + "/model.db", mxdir, e);
  if (e != 0) return false;
  std::string name = "SETTINGS";
  int32_t mt = 0, mf = 0, ms = 1 << 22;
  DSDIRO(unit, 1, JNEWRW, 0, JCOMON, name, mt, mf, ms, e);
  DEDIDT(e);
  DEDYDT(e);
  DADADM(e);
  DADCTB(e);
  DSDIRU(unit, 1, 0, " ", e);
  DEDCID(e);
  int32_t one = 1;
  DASDIR("INSTALL", one);
  DAINCD(dir + "/", "MODEL", "KELDAR", "1.0", "01-JAN-2027", unit, e);
  return e == 0;
}

// Sets a setting, creating it when it is new.
inline void put_setting(std::string_view key, int32_t v) {
  int32_t st = 0;
  tabledb::DAINIC(key, v, " ", st);
  tabledb::DACHIC(key, v);
}
inline void put_setting(std::string_view key, float v) {
  int32_t st = 0;
  tabledb::DAINRC(key, v, " ", st);
  tabledb::DACHRC(key, v);
}
inline void put_setting(std::string_view key, std::string_view v) {
  int32_t st = 0;
  tabledb::DAINTC(key, v, " ", st);
  tabledb::DACHTC(key, v);
}

}  // namespace gdrawing::testing

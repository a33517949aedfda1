#pragma once
// A frame model database for the member geometry and drawing, shared by
// their tests and fuzz target: directory 1 holds the settings and the load
// cases, directory 2 members, joints, materials, sections, eccentricities
// and the load-case extremes; and the writers of their rows.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "framecheck/geometry/geometry.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/tables/tables.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace framecheck::testing_support {

using tabledb::JCARD;
using tabledb::JCKEY;
using tabledb::JIARD;
using tabledb::JIARF;
using tabledb::JIVAR;
using tabledb::JRARD;
using tabledb::JRARF;

// The member table of a frame model: every list as long as the member has
// entries.
inline constexpr respdata::FieldDef kFrameMem[] = {
    {"MEM.NAM", JCKEY, 0, 8, "Member name"},       {"MEM.KEY", JIVAR, 0, 0, "Session index"},
    {"MEM.CON", JIARD, 0, 0, "Elements"},          {"MEM.LEN", JRARD, 0, 0, "Lengths"},
    {"MEM.JNT", JIARD, 0, 0, "Joints"},            {"MEM.SEC", JCARD, 0, 0, "Sections"},
    {"MEM.SE2", JCARD, 0, 0, "Second sections"},   {"MEM.MAT", JCARD, 0, 0, "Materials"},
    {"MEM.COS", JRARF, 12, 0, "Direction cosines"}, {"MEM.ECC", JIARF, 2, 0, "Eccentricities"},
};
// The load cases as the displacements read them.
inline constexpr respdata::FieldDef kLoadCases[] = {
    {"RES.NAM", JCKEY, 0, 8, "Load case name"}, {"RES.IRS", tabledb::JIKEY, 0, 0, "Internal case"},
    {"RES.CPX", JIVAR, 0, 0, "Complex flag"},   {"RES.CNB", JIVAR, 0, 0, "Basic cases combined"}};
inline constexpr respdata::FieldDef kFrameJnt[] = {
    {"JNT.NAM", JCKEY, 0, 8, "Joint name"}, {"JNT.XYZ", JRARF, 3, 0, "Coordinates"}, {"JNT.INT", JIVAR, 0, 0, "Node"}};
inline constexpr respdata::FieldDef kFrameMat[] = {
    {"MAT.NAM", JCKEY, 0, 8, "Material name"}, {"MAT.VIS", JIVAR, 0, 0, "Deleted"}, {"MAT.PRO", JRARF, 20, 0, "Properties"}};

// One member of the model.
struct MemberRow {
  explicit MemberRow(std::string n = {}, std::vector<int32_t> c = {}, std::vector<float> l = {})
      : name(std::move(n)), con(std::move(c)), len(std::move(l)) {}
  std::string name;
  std::vector<int32_t> con;
  std::vector<float> len;
  std::array<int32_t, 2> joints{};
  std::vector<std::string> sections, second, materials;
  std::array<float, 12> cosines{};
  std::array<int32_t, 2> ecc{};
};

inline constexpr int32_t kModelUnit = 20;

// Creates the model database at PATH (table database started already) and
// makes directory 2 current; false when it cannot be made. ROOT_SECTIONS
// gives directory 1 a section table of its own too.
inline bool new_frame_database(const std::string& path, bool root_sections = false) {
  int32_t mxdir = 10, ierr = 0;
  tabledb::DSDBFO(kModelUnit, tabledb::JNEW, path, mxdir, ierr);
  if (ierr != 0) return false;
  auto open_new = [&](int32_t id) {
    std::string name = "TEST DIRECTORY";
    int32_t mxtab = 0, mxfld = 0, msdir = 1 << 20, e = 0;
    tabledb::DSDIRO(kModelUnit, id, tabledb::JNEWRW, 0, tabledb::JCOMON, name, mxtab, mxfld, msdir, e);
    if (e != 0) return false;
    tabledb::DEDIDT(e);
    tabledb::DEDYDT(e);
    return true;
  };
  auto close_definitions = [&](int32_t id) {
    int32_t e = 0;
    tabledb::DSDIRU(kModelUnit, id, 0, " ", e);
    if (e == 0) tabledb::DEDCID(e);
    return e == 0;
  };
  if (!open_new(1)) return false;
  int32_t st = 0;
  tabledb::DADADM(st);
  tabledb::DADCTB(st);
  respdata::define_table({"RES", "Load cases", kLoadCases});
  if (root_sections) respdata::define_section_tables();
  if (!close_definitions(1)) return false;
  int32_t one = 1;
  tabledb::DASDIR("INSTALL", one);
  tabledb::DAINIC("FIL DBS UNIT", kModelUnit, " ", st);
  tabledb::DAINIC("ECCENTRICITY USED", 1, " ", st);
  tabledb::DAINIC("LOADCASE NAME", 1, " ", st);
  if (!open_new(2)) return false;
  respdata::define_table({"MEM", "Members", kFrameMem});
  respdata::define_table({"JNT", "Joints", kFrameJnt});
  respdata::define_table({"MAT", "Materials", kFrameMat});
  respdata::define_section_tables();
  define_extremes_table();
  if (!close_definitions(2)) return false;
  respdata::RSSDIR(2, st);
  return st == 0;
}

inline int32_t table_of(std::string_view key, int32_t& fld) {
  int32_t tab = 0, jdyn = 0, st = 0;
  tabledb::DSNMID(key, tab, fld, jdyn, st);
  return st == 0 ? tab : 0;
}
inline int32_t field(std::string_view key) {
  int32_t fld = 0;
  table_of(key, fld);
  return fld;
}
inline int32_t row(std::string_view table) {
  int32_t fld = 0, ierr = 0;
  return respdata::new_row(table_of(std::string(table) + ".NAM", fld), ierr);
}

// A row of RES in directory 1: name, internal case, complex flag.
inline int32_t load_case(const std::string& name, int32_t internal, bool complex, int32_t combined = 0) {
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  const int32_t rec = row("RES");
  int32_t f = 0;
  const int32_t tab = table_of("RES.NAM", f);
  respdata::put_text(tab, rec, f, std::string(8 - name.size(), ' ') + name, 8);
  respdata::put_int(tab, rec, field("RES.IRS"), internal);
  respdata::put_int(tab, rec, field("RES.CPX"), complex ? 1 : 0);
  respdata::put_int(tab, rec, field("RES.CNB"), combined);
  respdata::RSSDIR(2, st);
  return rec;
}
inline int32_t joint(const std::string& name, std::array<float, 3> xyz, int32_t node = 0) {
  const int32_t rec = row("JNT");
  int32_t f = 0;
  const int32_t tab = table_of("JNT.NAM", f);
  respdata::put_text(tab, rec, f, name, 8);
  respdata::put_reals(tab, rec, field("JNT.XYZ"), xyz);
  respdata::put_int(tab, rec, field("JNT.INT"), node);
  return rec;
}
inline int32_t member(const MemberRow& m) {
  const int32_t rec = row("MEM");
  int32_t f = 0;
  const int32_t tab = table_of("MEM.NAM", f);
  respdata::put_text(tab, rec, f, m.name, 8);
  if (!m.con.empty()) respdata::dyn_store(tab, rec, field("MEM.CON"), std::span<const int32_t>(m.con));
  if (!m.len.empty()) respdata::dyn_store(tab, rec, field("MEM.LEN"), std::span<const float>(m.len));
  const std::array<int32_t, 2> j = m.joints;
  respdata::dyn_store(tab, rec, field("MEM.JNT"), std::span<const int32_t>(j));
  if (!m.sections.empty()) respdata::dyn_store(tab, rec, field("MEM.SEC"), std::span<const std::string>(m.sections), 8);
  if (!m.second.empty()) respdata::dyn_store(tab, rec, field("MEM.SE2"), std::span<const std::string>(m.second), 8);
  if (!m.materials.empty())
    respdata::dyn_store(tab, rec, field("MEM.MAT"), std::span<const std::string>(m.materials), 8);
  respdata::put_reals(tab, rec, field("MEM.COS"), m.cosines);
  respdata::put_ints(tab, rec, field("MEM.ECC"), m.ecc);
  return rec;
}
inline int32_t section(const std::string& name, const std::string& type, std::vector<float> geometry,
                std::vector<float> properties = {}) {
  const int32_t rec = row("SEC");
  int32_t f = 0;
  const int32_t tab = table_of("SEC.NAM", f);
  respdata::put_text(tab, rec, f, name, 8);
  respdata::put_text(tab, rec, field("SEC.TYP"), type, 8);
  if (!geometry.empty()) respdata::dyn_store(tab, rec, field("SEC.GEO"), std::span<const float>(geometry));
  if (!properties.empty()) respdata::put_reals(tab, rec, field("SEC.PRO"), properties);
  return rec;
}
inline int32_t eccentricity(int32_t number, std::array<float, 3> v) {
  int32_t f = 0, ierr = 0;
  const int32_t tab = table_of("ECC.NUM", f);
  const int32_t rec = respdata::new_row(tab, ierr);
  respdata::put_int(tab, rec, f, number);
  respdata::put_reals(tab, rec, field("ECC.VEC"), v);
  return rec;
}

}  // namespace framecheck::testing_support

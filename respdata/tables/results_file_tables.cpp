/*
 * Defines the tables that tie loadsets and load cases to their results files, and a small pair for
 * sections and eccentricities. A loadset row lists the addresses of its RES rows, and each RES row
 * names its results file by RES.RIF, which is matched with RIF.IDX. Each table has its own
 * function, so a caller can choose where in the directory's order it comes.
 */
#include "respdata/tables/tables.h"

namespace respdata {

namespace {

using namespace tabledb;

// The index and the loadset name are both keys, so a row can be found from a load case as well as
// from a loadset.
constexpr FieldDef kRif[] = {
    {"RIF.IDX", JIKEY, 0, 0, "Results file index (JIKEY)"},
    {"RIF.LSN", JCKEY, 0, 16, "Loadset name (JCKEY)"},
    {"RIF.PRF", JCVAF, 0, 80, "Results Interface File prefix (JCVAF)"},
    {"RIF.NAM", JCVAF, 0, 80, "Results Interface File name (JCVAF)"},
    {"RIF.DAT", JCVAF, 0, 72, "Results Interface File date (JCVAF)"},
};

// LST.USE is 0 for a usable loadset and 1 for one whose results file cannot be used; FCSELR brings
// it up to date. LST.REC is dynamic because the number of load cases varies.
constexpr FieldDef kLst[] = {
    {"LST.NAM", JCKEY, 0, 16, "Loadset name (JCKEY)"},
    {"LST.TXT", JCVAF, 0, 72, "Loadset text (JCVAF)"},
    {"LST.TYP", JIVAR, 0, 0, "Loadset type (JIVAR)"},
    {"LST.CMP", JIVAR, 0, 0, "Loadset complex flag (JIVAR)"},
    {"LST.REC", JIARD, 0, 0, "Record addresses of loadcases within loadset JIARV"},
    {"LST.USE", JIVAR, 0, 0, "Loadset usability flag (JIVAR)"},
    {"LST.UTS", JIVAR, 0, 0, "Loadset units (JIVAR)"},
};

// RES.ATR, RES.IDR and RES.REF describe the same attributes, so they are made with equal sizes.
// The combination arrays are dynamic, and RES.CNM stores integers although its text speaks of
// names.
constexpr FieldDef kRes[] = {
    {"RES.NAM", JCKEY, 0, 8, "Loadcase name (JCKEY)"},
    {"RES.TXT", JCVAF, 0, 72, "Loadcase text (JCVAF)"},
    {"RES.RIF", JIVAR, 0, 0, "Results Interface File Index (JIVAR)"},
    {"RES.IRS", JIKEY, 0, 0, "ORVEL Internal loadcase number (JIKEY)"},
    {"RES.ERS", JIVAR, 0, 0, "ORVEL External loadcase identification number (JIVAR)"},
    {"RES.CAL", JIVAR, 0, 0, "Loadcase type (JIVAR)"},
    {"RES.CPX", JIVAR, 0, 0, "Loadcase complex flag (JIVAR)"},
    {"RES.TAG", JIVAR, 0, 0, "Loadcase tag (JIVAR)"},
    {"RES.LIM", JCVAF, 0, 6, "Loadcase factors name (JCVAF)"},
    {"RES.FAC", JRVAR, 0, 0, "Loadcase factor (JRVAR)"},
    {"RES.ATR", JIARV, 0, 0, "Loadcase attributes (JIARV)"},
    {"RES.IDR", JIARV, 0, 0, "Loadcase attribute Identifications (JIARV)"},
    {"RES.REF", JRARV, 0, 0, "Loadcase attribute reference values (JRARV)"},
    {"RES.CNB", JIVAR, 0, 0, "Combination: Number of basic loadcases (JIVAR)"},
    {"RES.CNM", JIARD, 0, 0, "Combination: Basic loadcase names"},
    {"RES.CFC", JRARD, 0, 0, "Combination: Basic loadcase factors"},
    {"RES.CPH", JRARD, 0, 0, "Combination: Basic loadcase phase angles"},
};

// Sections and eccentricities of the member model: the least that the
// frame drawing reads (name, deleted mark, type, geometry, properties; the
// eccentricity's number and vector).
constexpr FieldDef kSec[] = {
    {"SEC.NAM", JCKEY, 0, 8, "Section name (JCKEY)"},
    {"SEC.VIS", JIVAR, 0, 0, "Section deleted when 1 (JIVAR)"},
    {"SEC.TYP", JCVAF, 0, 8, "Section type (JCVAF)"},
    {"SEC.GEO", JRARD, 0, 0, "Section geometry"},
    {"SEC.PRO", JRARF, 20, 0, "Section properties (JRARF)"},
};

constexpr FieldDef kEcc[] = {
    {"ECC.NUM", JIKEY, 0, 0, "Eccentricity number (JIKEY)"},
    {"ECC.VEC", JRARF, 3, 0, "Eccentricity vector (JRARF)"},
};

}  // namespace

// The temporary table definitions live until each call returns, which is enough because
// define_table keeps no reference to them.
void define_section_tables() {
  define_table({"SEC", "Section table name is SEC", kSec});
  define_table({"ECC", "Eccentricity table name is ECC", kEcc});
}

void FCDRIF(int32_t& status) {
  status = 0;
  define_table({"RIF", "Results Interface file table name is RIF", kRif});
}

void FCDLST(int32_t& status) {
  status = 0;
  define_table({"LST", "Loadset table name is LST", kLst});
}

void FCDRES(int32_t& status) {
  status = 0;
  define_table({"RES", "Loadcase table name is RES", kRes});
}

}  // namespace respdata

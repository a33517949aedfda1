/*
 * Holds the layouts of the model database's tables as constant arrays and stores them as
 * definitions in a directory. The definition routines name no directory, so each writes into the
 * one that is current, and new_directory makes the new one current before it calls the routine it
 * was given. Rows refer to one another by record address: a usage row names its run, joint and
 * hotspot that way, and an element its joints. The names and their order outlive the program run,
 * because databases on file keep the ids they were defined with and other code looks tables up by
 * name.
 */
#include "app/shell/model_tables.h"

#include "framecheck/layouts/layouts.h"
#include "framecheck/results/results.h"

#include <string>

#include "app/shell/appcommon.h"
#include "envfat/tables/tables.h"
#include "fatigue/run/sblock/sblock.h"
#include "respdata/tables/tables.h"
#include "tabledb/core/ds.h"
#include "tabledb/sets/sets.h"

namespace app {

namespace {

using respdata::FieldDef;
using respdata::TableDef;
using namespace tabledb;

// Sea states share their data through index fields. ENV.KTZ leads from a sea state to a spectrum
// combination (ENV.SPC, ENV.TZC, ENV.HSC), ENV.KDI to a spreading pair (ENV.ANG, ENV.SPR) and
// ENV.KMW to a wave direction (ENV.PRD, ENV.WDS). An entry removed from a shared list therefore
// shifts the indices of the sea states that use it.
constexpr FieldDef kEnv[] = {
    {"ENV.NAM", JCKEY, 0, 8, "Run environment name (JCKEY)"},
    {"ENV.NSZ", JIARF, 9, 0, "Sizes of the run environment (JIARF)"},
    {"ENV.PRD", JRARD, 0, 0, "Probability per wave direction"},
    {"ENV.ANG", JRARD, 0, 0, "Spreading angle per spreading pair"},
    {"ENV.SPR", JCARD, 0, 0, "Spreading function per spreading pair"},
    {"ENV.SPC", JCARD, 0, 0, "Wave spectrum per spectrum combination"},
    {"ENV.TZC", JRARD, 0, 0, "Zero up-crossing period per spectrum combination"},
    {"ENV.HSC", JRARD, 0, 0, "Significant wave height per spectrum combination"},
    {"ENV.KTZ", JIARD, 0, 0, "Spectrum combination per sea state"},
    {"ENV.KDI", JIARD, 0, 0, "Spreading pair per sea state"},
    {"ENV.KMW", JIARD, 0, 0, "Wave direction per sea state"},
    {"ENV.HSS", JRARD, 0, 0, "Significant wave height per sea state"},
    {"ENV.PRS", JRARD, 0, 0, "Probability per sea state"},
    {"ENV.WDS", JCARD, 0, 0, "Wave statistics per wave direction"},
};

// In each entry the first number is the length of a fixed array and the second the length of a
// text: RUN.WSP is 4 texts of 20 characters, RUN.RRS 50 reals, RUN.NAM one text of 8. Dynamic
// arrays give 0 for both. RUN.RDS holds pairs, so the values 1, 7, 3, 8 mean directory 7 for group
// 1 and directory 8 for group 3. When the database opens, the second value of each pair is read,
// and "RESULTS" directories that no run lists are deleted. A database without RUN.RDS is treated
// as an older layout that has no further directories.
constexpr FieldDef kRun[] = {
    {"RUN.NAM", JCKEY, 0, 8, "Run name (JCKEY)"},
    {"RUN.TXT", JCVAF, 0, 72, "Run text (JCVAF)"},
    {"RUN.COD", JCVAF, 0, 16, "Run code (JCVAF)"},
    {"RUN.TYP", JCVAF, 0, 16, "Run type (JCVAF)"},
    {"RUN.LSN", JCVAF, 0, 16, "Loadset name (JCVAF)"},
    {"RUN.STR", JRVAR, 0, 0, "Stress limit (JRVAR)"},
    {"RUN.KEY", JIVAR, 0, 0, "Session index (JIVAR)"},
    {"RUN.FCM", JCVAF, 0, 20, "Fatigue check method (JCVAF)"},
    {"RUN.WSP", JCAFF, 4, 20, "Wave spectra (JCAFF)"},
    {"RUN.WBL", JIVAR, 0, 0, "Stress blocks (JIVAR)"},
    {"RUN.DFL", JRVAR, 0, 0, "Design fatigue life (JRVAR)"},
    {"RUN.CRS", JCVAF, 0, 72, "Coordinate reference system (JCVAF)"},
    {"RUN.FLV", JRVAR, 0, 0, "Fatigue life (JRVAR)"},
    {"RUN.CHK", JCVAF, 0, 8, "Check kind ELEMENT or HOTSPOT (JCVAF)"},
    {"RUN.FCP", JCVAF, 0, 8, "Fatigue check position (JCVAF)"},
    {"RUN.FCS", JCVAF, 0, 8, "Fatigue check side (JCVAF)"},
    {"RUN.SPE", JIARF, 5, 0, "Special switches (JIARF)"},
    {"RUN.NFL", JIVAR, 0, 0, "Number of frequencies (JIVAR)"},
    {"RUN.RWS", JRARD, 0, 0, "Run work values"},
    {"RUN.MSG", JCARD, 0, 0, "Run messages"},
    {"RUN.MEM", JIARD, 0, 0, "Element record addresses"},
    {"RUN.HOT", JIARD, 0, 0, "Hotspot record addresses"},
    {"RUN.RES", JIARD, 0, 0, "Result case record addresses"},
    {"RUN.LCS", JIARD, 0, 0, "Load case record addresses"},
    {"RUN.IRS", JIARV, 0, 0, "Saved integer run state (JIARV)"},
    {"RUN.RRS", JRARF, 50, 0, "Saved real run state (JRARF)"},
    {"RUN.LRS", JIARF, 150, 0, "Saved logical run state (JIARF)"},
    {"RUN.TRS", JCAFF, 100, 72, "Saved text run state (JCAFF)"},
    {"RUN.IRZ", JIARF, 4, 0, "Used lengths of the saved run state (JIARF)"},
    {"RUN.LTC", JIARD, 0, 0, "Long-term stress component codes of the saved results"},
    {"RUN.RDS", JIARD, 0, 0, "Further result directories of the saved results: group, directory"},
};

// MEM.NAM is the external number kept as text, while MEM.CON holds the internal one, so the two
// must not be mixed in a lookup. MEM.JNT, MEM.FCK and MEM.WNL are record addresses and hold for
// rows of this same directory's tables.
constexpr FieldDef kMem[] = {
    {"MEM.NAM", JCKEY, 0, 8, "Element name, the external element number (JCKEY)"},
    {"MEM.KEY", JIVAR, 0, 0, "Session index (JIVAR)"},
    {"MEM.CON", JIARD, 0, 0, "Internal element number"},
    {"MEM.JNT", JIARD, 0, 0, "Joint record addresses"},
    {"MEM.TYP", JIVAR, 0, 0, "Element type (JIVAR)"},
    {"MEM.MAT", JCAFF, 1, 8, "Material names (JCAFF)"},
    {"MEM.SNC", JCAFF, 1, 16, "SN curve names (JCAFF)"},
    {"MEM.SEC", JCAFF, 1, 8, "Section names (JCAFF)"},
    {"MEM.LEN", JRARF, 2, 0, "Lengths (JRARF)"},
    {"MEM.ECC", JIARF, 2, 0, "Eccentricities (JIARF)"},
    {"MEM.COS", JRARF, 12, 0, "Direction cosines (JRARF)"},
    {"MEM.FCK", JIVAR, 0, 0, "Check position record address (JIVAR)"},
    {"MEM.NSP", JIVAR, 0, 0, "Number of result points (JIVAR)"},
    {"MEM.WNL", JIVAR, 0, 0, "Weld normal line record address (JIVAR)"},
    {"MEM.KFC", JRARF, 3, 0, "Stress concentration factors (JRARF)"},
};

// JNT.MEM is the reverse of MEM.JNT. A change to an element's joints has to be made on both sides,
// or a walk from the joint finds other elements than a walk from the element.
constexpr FieldDef kJnt[] = {
    {"JNT.NAM", JCKEY, 0, 8, "Joint name, the external node number (JCKEY)"},
    {"JNT.XYZ", JRARF, 3, 0, "Joint coordinates (JRARF)"},
    {"JNT.MEM", JIARD, 0, 0, "Member record addresses"},
    {"JNT.INT", JIVAR, 0, 0, "Internal node number (JIVAR)"},
};

constexpr FieldDef kMat[] = {
    {"MAT.NAM", JCKEY, 0, 8, "Material name, the material number (JCKEY)"},
    {"MAT.VIS", JIVAR, 0, 0, "Not offered in lists when 1 (JIVAR)"},
    {"MAT.PRO", JRARF, 20, 0, "Material properties (JRARF)"},
};

// No field here has a key type, so a row cannot be found by name. It is reached by its record
// address, which MEM.FCK holds. The arrays run in parallel, one entry per check position.
constexpr FieldDef kPos[] = {
    {"POS.VAL", JRARD, 0, 0, "Check position values"},
    {"POS.TXT", JCARD, 0, 0, "Check position texts"},
    {"POS.COD", JCARD, 0, 0, "Check position codes"},
    {"POS.SNC", JCARD, 0, 0, "SN curve per position"},
    {"POS.SCF", JIARD, 0, 0, "Stress concentration switches"},
    {"POS.FPD", JIARD, 0, 0, "Fatigue position definitions"},
    {"POS.FSF", JRARD, 0, 0, "Fatigue safety factors"},
};

constexpr FieldDef kHot[] = {
    {"HOT.NME", JCKEY, 0, 12, "Hotspot name (JCKEY)"},
    {"HOT.TXT", JCVAF, 0, 72, "Hotspot text (JCVAF)"},
    {"HOT.STA", JCVAF, 0, 12, "Hotspot status (JCVAF)"},
    {"HOT.REF", JCVAF, 0, 72, "Reference system (JCVAF)"},
    {"HOT.TRN", JIVAR, 0, 0, "Transformation (JIVAR)"},
    {"HOT.NDH", JIVAR, 0, 0, "Node of the hotspot (JIVAR)"},
    {"HOT.NDI", JIVAR, 0, 0, "Node of the t/2 point (JIVAR)"},
    {"HOT.NDJ", JIVAR, 0, 0, "Node of the 3t/2 point (JIVAR)"},
    {"HOT.ELH", JCVAF, 0, 12, "Element of the hotspot (JCVAF)"},
    {"HOT.ELI", JCVAF, 0, 12, "Element of the t/2 point (JCVAF)"},
    {"HOT.ELJ", JCVAF, 0, 12, "Element of the 3t/2 point (JCVAF)"},
    {"HOT.COH", JDARF, 3, 0, "Coordinates of the hotspot (JDARF)"},
    {"HOT.COI", JDARF, 3, 0, "Coordinates of the t/2 point (JDARF)"},
    {"HOT.COJ", JDARF, 3, 0, "Coordinates of the 3t/2 point (JDARF)"},
    {"HOT.SUH", JIVAR, 0, 0, "Surface of the hotspot (JIVAR)"},
    {"HOT.SUI", JIVAR, 0, 0, "Surface of the t/2 point (JIVAR)"},
    {"HOT.SUJ", JIVAR, 0, 0, "Surface of the 3t/2 point (JIVAR)"},
    {"HOT.XIH", JDARF, 4, 0, "Iso-parametric coordinates of the hotspot (JDARF)"},
    {"HOT.XII", JDARF, 4, 0, "Iso-parametric coordinates of the t/2 point (JDARF)"},
    {"HOT.XIJ", JDARF, 4, 0, "Iso-parametric coordinates of the 3t/2 point (JDARF)"},
    {"HOT.NDA", JIVAR, 0, 0, "Node of the auxiliary point (JIVAR)"},
    {"HOT.COA", JDARF, 3, 0, "Coordinates of the auxiliary point (JDARF)"},
    {"HOT.WNL", JIVAR, 0, 0, "Weld normal line record address (JIVAR)"},
};

// Rows are named by address from both HOT.WNL and MEM.WNL, so a line still in use by either must
// keep its record.
constexpr FieldDef kWnl[] = {
    {"WNL.NME", JCKEY, 0, 12, "Weld normal line name (JCKEY)"},
    {"WNL.TXT", JCVAF, 0, 132, "Weld normal line text (JCVAF)"},
    {"WNL.STA", JCVAF, 0, 12, "Weld normal line status (JCVAF)"},
    {"WNL.NOD", JIARF, 4, 0, "Nodes (JIARF)"},
    {"WNL.CRD", JRARF, 6, 0, "Coordinates (JRARF)"},
    {"WNL.COS", JRARF, 3, 0, "Direction (JRARF)"},
    {"WNL.ANG", JRVAR, 0, 0, "Angle in degrees (JRVAR)"},
    {"WNL.REF", JCVAF, 0, 72, "Reference system (JCVAF)"},
    {"WNL.SET", JCVAF, 0, 12, "Set name (JCVAF)"},
};

// The table has two integer keys, USE.INT and USE.SSI. The space estimate usage_rows_need charges
// 8 words a row for their index entries, so a third key would make that estimate too low. The
// field names are repeated in kUsageFields, which serves to compare the ids of two directories; a
// field added here belongs there too. Inserting one in the middle can change the ids of those
// after it, and then new usage directories no longer agree with databases already on file.
constexpr FieldDef kUse[] = {
    {"USE.INT", JIKEY, 0, 0, "Usage record key (JIKEY)"},
    {"USE.RUN", JIVAR, 0, 0, "Run record address (JIVAR)"},
    {"USE.MEM", JCVAF, 0, 8, "Element name (JCVAF)"},
    {"USE.JNT", JIVAR, 0, 0, "Joint record address (JIVAR)"},
    {"USE.RES", JCAFF, 1, 8, "Result case names (JCAFF)"},
    {"USE.REA", JRVAR, 0, 0, "Usage factor (JRVAR)"},
    {"USE.CYC", JRVAR, 0, 0, "Stress cycles (JRVAR)"},
    {"USE.POS", JIVAR, 0, 0, "Check position (JIVAR)"},
    {"USE.SRF", JIVAR, 0, 0, "Surface (JIVAR)"},
    {"USE.WBU", JRARF, 3, 0, "Weibull parameters (JRARF)"},
    {"USE.FCP", JCVAF, 0, 8, "Fatigue check position (JCVAF)"},
    {"USE.HOT", JIVAR, 0, 0, "Hotspot record address (JIVAR)"},
    {"USE.HTP", JIVAR, 0, 0, "Point kind and ordinal (JIVAR)"},
    {"USE.SNC", JCVAF, 0, 16, "SN curve (JCVAF)"},
    {"USE.SCF", JRARF, 3, 0, "Stress concentration factors (JRARF)"},
    {"USE.THC", JRARF, 10, 0, "Thickness correction (JRARF)"},
    {"USE.SSU", JRVAR, 0, 0, "Sea-state usage factor (JRVAR)"},
    {"USE.SSC", JRVAR, 0, 0, "Sea-state cycles (JRVAR)"},
    {"USE.SSM", JIVAR, 0, 0, "Governing sea state (JIVAR)"},
    {"USE.SSP", JIVAR, 0, 0, "Governing sea-state position (JIVAR)"},
    {"USE.SSI", JIKEY, 0, 0, "Sea-state key (JIKEY)"},
    {"USE.REC", JIARD, 0, 0, "Related records"},
};

// Result tables: key IDT (run, point, position or element number).
constexpr FieldDef kFs1[] = {
    {"FS1.IDT", JIARF, 3, 0, "Run, point and position (JIARF)"},
    {"FS1.FCC", JCVAF, 0, 8, "Fatigue check code (JCVAF)"},
    {"FS1.NSZ", JIVAR, 0, 0, "Number of values (JIVAR)"},
    {"FS1.SP1", JRARD, 0, 0, "Part usage factors per frequency and direction"},
    {"FS1.SP2", JRARD, 0, 0, "Stress cycles per frequency and direction"},
    {"FS1.SMX", JRARD, 0, 0, "Principal stress per frequency and direction"},
};
// The name FS2 also marks the directory: group_of_directory takes a directory in which it finds
// FS2, and not FS1, for group 2. A rename here has to be made in kGroupTables as well.
constexpr FieldDef kFs2[] = {
    {"FS2.IDT", JIARF, 3, 0, "Run, point and position (JIARF)"},
    {"FS2.FCC", JCVAF, 0, 8, "Fatigue check code (JCVAF)"},
    {"FS2.NSZ", JIVAR, 0, 0, "Number of values (JIVAR)"},
    {"FS2.SP3", JRARD, 0, 0, "Part usage factors per sea state"},
    {"FS2.SPM", JRARD, 0, 0, "Stress cycles per sea state"},
    {"FS2.WBP", JRARD, 0, 0, "Weibull parameters"},
    {"FS2.STA", JRARD, 0, 0, "Statistics"},
};
// PCS stands for the whole third group when a directory's group is looked up, although that group
// holds seven more tables.
constexpr FieldDef kPcs[] = {{"PCS.IDT", JIARF, 3, 0, "Run, point and position (JIARF)"},
                             {"PCS.PCS", JRARD, 0, 0, "Part cycles per sea state"}};
constexpr FieldDef kPds[] = {{"PDS.IDT", JIARF, 3, 0, "Run, point and position (JIARF)"},
                             {"PDS.PDS", JRARD, 0, 0, "Part damage per sea state"}};
// Each order of moment has a table of its own with the same identification, so the moments of one
// position are put together from rows with equal run, point and position. Orders 0, 1, 2 and 4 are
// kept; there is no table for order 3.
constexpr FieldDef kMm0[] = {{"MM0.IDT", JIARF, 3, 0, "Run, point and position (JIARF)"},
                             {"MM0.MM0", JRARD, 0, 0, "Spectral moments of order 0"}};
constexpr FieldDef kMm1[] = {{"MM1.IDT", JIARF, 3, 0, "Run, point and position (JIARF)"},
                             {"MM1.MM1", JRARD, 0, 0, "Spectral moments of order 1"}};
constexpr FieldDef kMm2[] = {{"MM2.IDT", JIARF, 3, 0, "Run, point and position (JIARF)"},
                             {"MM2.MM2", JRARD, 0, 0, "Spectral moments of order 2"}};
constexpr FieldDef kMm4[] = {{"MM4.IDT", JIARF, 3, 0, "Run, point and position (JIARF)"},
                             {"MM4.MM4", JRARD, 0, 0, "Spectral moments of order 4"}};
// The identification has a fourth value, the component code, so one position can have several rows
// here where the other tables of the group have one. That is why KDCNTP passes the number of
// components to the size estimate for group 3 and 0 for the other groups.
constexpr FieldDef kLts[] = {{"LTS.IDT", JIARF, 4, 0, "Run, point, position and component code (JIARF)"},
                             {"LTS.NSZ", JIVAR, 0, 0, "Number of result points (JIVAR)"},
                             {"LTS.LM0", JRARD, 0, 0, "Long-term moments of order 0 per sea state"},
                             {"LTS.LM2", JRARD, 0, 0, "Long-term moments of order 2 per sea state"},
                             {"LTS.SMX", JRARD, 0, 0, "Sea state of the largest amplitude per direction"},
                             {"LTS.STA", JRARD, 0, 0, "Static value per result point"}};
constexpr FieldDef kSta[] = {{"STA.IDT", JIARF, 3, 0, "Run, point and position (JIARF)"},
                             {"STA.STR", JRARD, 0, 0, "Stresses per sea state"},
                             {"STA.SMX", JRARD, 0, 0, "Largest stress per sea state"}};

}  // namespace

// Needs directory 1 to be current, with its dictionary tables already made, as new_directory
// arranges.
void KDINTB(int32_t& status) {
  int32_t st = 0;
  status = 0;
  respdata::RSDSUP(st);
  respdata::FCDRIF(st);
  respdata::FCDLST(st);
  respdata::RSDTAB(st);
  respdata::FCDRES(st);
  envfat::EFDFUN(st);
  envfat::EFDFWD(st);
  envfat::EFDSNC(st);
  envfat::EFDWST(st);
  envfat::define_directional_spectrum_tables(st);
  envfat::define_deterministic_direction_table(st);
  respdata::define_table({"ENV", "Run environment table name is ENV", kEnv});
}

// Also serves as the definition routine of the further usage directories, which use the USE table
// alone. They get the full set in the same order so that USE receives the same table and field ids
// as in the superelement's directory; readers of usage rows take the ids from there. Reordering
// these calls, or putting a table before USE, breaks that match for databases defined earlier.
void KDIUST(int32_t& status) {
  status = 0;
  respdata::define_table({"RUN", "Fatigue check run table name is RUN", kRun});
  respdata::define_table({"MEM", "Member (finite element) table name is MEM", kMem});
  respdata::define_table({"JNT", "Joint table name is JNT", kJnt});
  respdata::define_table({"MAT", "Material table name is MAT", kMat});
  respdata::define_table({"POS", "Check position table name is POS", kPos});
  respdata::define_table({"HOT", "Hotspot table name is HOT", kHot});
  respdata::define_table({"WNL", "Weld normal line table name is WNL", kWnl});
  respdata::define_table({"USE", "Usage factor table name is USE", kUse});
  // The result-table layouts of frame runs, beside their RUN rows.
  framecheck::define_ctb_table();
  framecheck::define_check_result_tables();
  run::DefineTable_LC_SBM();
  run::DefineTable_FLO();
  run::DefineTable_LTD();
  // The object sets get their tables in this directory because element sets, such as the current
  // selection and a run's own set, are kept beside the element rows they refer to.
  tabledb::DMTABD("INIT");
  tabledb::D1BTBD("INIT");
}

// Further result directories are defined through this routine too, so a run's rows have the same
// layout in a base directory and in one added later. Slot 1 and slot 2 get one table each; any
// other value gets the eight tables of the third group.
void define_result_tables(int32_t slot, int32_t& status) {
  status = 0;
  if (slot == 1) {
    respdata::define_table({"FS1", "Fatigue results per frequency and direction, FS1", kFs1});
  } else if (slot == 2) {
    respdata::define_table({"FS2", "Fatigue results per sea state, FS2", kFs2});
  } else {
    respdata::define_table({"PCS", "Part cycles per sea state, PCS", kPcs});
    respdata::define_table({"PDS", "Part damage per sea state, PDS", kPds});
    respdata::define_table({"MM0", "Spectral moments of order 0, MM0", kMm0});
    respdata::define_table({"MM1", "Spectral moments of order 1, MM1", kMm1});
    respdata::define_table({"MM2", "Spectral moments of order 2, MM2", kMm2});
    respdata::define_table({"MM4", "Spectral moments of order 4, MM4", kMm4});
    respdata::define_table({"STA", "Stress statistics per sea state, STA", kSta});
    respdata::define_table({"LTS", "Long-term results per stress component, LTS", kLts});
  }
}

// On a failure the new directory may be left open with part of its definitions. The caller has to
// deal with it: further_result_directory deletes such a directory.
void new_directory(int32_t idir, const char* name, void (*define)(int32_t& status), int32_t& status,
                   int32_t words) {
  std::string dname = name;
  // The name is brought to exactly 20 characters, filled with blanks or cut. The first characters
  // matter later, because directories whose names begin with "RESULTS" are the ones that can be
  // released when no run lists them.
  dname.resize(20, ' ');
  int32_t mxtab = kDirectoryTables, mxfld = kDirectoryFields, msdir = words;
  tabledb::DSDIRO(kDatabaseUnit, idir, JNEWRW, 0, JCOMON, dname, mxtab, mxfld, msdir, status);
  if (status != 0) return;
  // The dictionary tables come first, as they take the definitions that the define call stores
  // next.
  tabledb::DEDIDT(status);
  if (status == 0) tabledb::DEDYDT(status);
  if (status != 0) return;
  int32_t st = 0;
  // The routine's own status is held back in st so that the two calls after it still run when it
  // reports a problem.
  define(st);
  tabledb::DSDIRU(kDatabaseUnit, idir, 0, " ", status);
  if (status == 0) tabledb::DEDCID(status);
  // A database status takes precedence over the one from define. If define gave 3 and both later
  // calls gave 0, the caller gets 3; if DSDIRU gave 5, the caller gets 5 and DEDCID is not run.
  if (status == 0) status = st;
}

}  // namespace app

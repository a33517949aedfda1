/*
 * Holds the field lists of the superelement table and the seventeen response tables, and defines
 * them in the current directory through define_table. Results are mostly split in two: a control
 * table with a name key, and a data table without one, whose rows are reached through the record
 * addresses kept in the control row. Each entry gives key, kind, array length, text length and
 * description, and the kind decides how define_table treats it. SUP stands apart from the list
 * because RSDSUP defines it on its own, so that other tables can come between it and the response
 * tables.
 */
#include "respdata/tables/tables.h"

namespace respdata {

namespace {

using namespace tabledb;

constexpr FieldDef kSup[] = {
    {"SUP.NAM", JCKEY, 0, 16, "Superelement name (JCKEY)"},
    {"SUP.TYP", JIKEY, 0, 0, "Superelement type (JIKEY)"},
    {"SUP.IDX", JIVAR, 0, 0, "Superelement index (JIVAR)"},
    {"SUP.TXT", JCVAF, 0, 72, "Superelement text (JCVAF) "},
    {"SUP.HIE", JIVAR, 0, 0, "Superelement hierarchy reference number (JIVAR)"},
    {"SUP.DDS", JIVAR, 0, 0, "Superelement DS directory JIVAR"},
    {"SUP.DAT", JCVAF, 0, 72, "Superelement data (JCVAF)"},
    {"SUP.RIF", JIVAR, 0, 0, "Results Interface file number (JIVAR)"},
};

constexpr FieldDef kBod[] = {
    {"BOD.NAM", JCKEY, 0, 16, "Body characteristics name (JCKEY)"},
    {"BOD.TXT", JCVAF, 0, 72, "Body characteristics text (JCVAF)"},
    {"BOD.DAT", JCAFF, 10, 72, "Date records (JCAFF)"},
    {"BOD.TEX", JCAFF, 10, 72, "Text records (JCAFF)"},
    {"BOD.PNM", JCAFF, 31, 72, "Names of parameters (JCAFF)"},
    {"BOD.PAR", JRARF, 31, 0, "Body characteristics parameters (JRARF)"},
};

constexpr FieldDef kLtc[] = {
    {"LTC.NAM", JCKEY, 0, 8, "Long Term Response name (JCKEY)"},
    {"LTC.TXT", JCAFF, 3, 72, "Long Term Response text (JCAFF)"},
    {"LTC.TYP", JCVAF, 0, 16, "Long Term Response type (JCVAF)"},
    {"LTC.DIR", JRARD, 0, 0, "Long Term Response wave directions (JRARD)"},
    {"LTC.FWS", JRARD, 0, 0, "Long Term Response forward speeds (JRARD)"},
    {"LTC.LTD", JIARD, 0, 0, "Long Term Response data record addresses (JIARD)"},
};

// Has no key field: a row can be found only by an address from LTC.LTD, so losing that address
// loses the row.
constexpr FieldDef kLtd[] = {
    {"LTD.PAR", JRARD, 0, 0, "Long Term Response parameters (JRARD)"},
    {"LTD.QJF", JRARD, 0, 0, "Long Term Response probabilities (JRARD)"},
    {"LTD.XDM", JRARD, 0, 0, "Long Term Response values (JRARD)"},
};

// MAC.FRQ serves for either frequencies or wave directions, so a reader has to know which kind of
// matrix the row describes before using it.
constexpr FieldDef kMac[] = {
    {"MAC.NAM", JCKEY, 0, 8, "Global matrix name (JCKEY)"},
    {"MAC.TXT", JCAFF, 2, 72, "Global matrix text (JCAFF)"},
    {"MAC.PAR", JRARF, 8, 0, "Global matrix parameters (JRARF)"},
    {"MAC.FRQ", JRARD, 0, 0, "Frequencies or wave directions (JRARD)"},
    {"MAC.MAD", JIARD, 0, 0, "Global matrix data record addresses (JIARD)"},
};

// The matrix is stored as one flat dynamic array; the two integers of MAD.DIM are needed to give
// it its shape.
constexpr FieldDef kMad[] = {
    {"MAD.DIM", JIARF, 2, 0, "Global matrices dimension (JIARF)"},
    {"MAD.MAT", JRARD, 0, 0, "Global matrix values (JRARD)"},
};

constexpr FieldDef kSpp[] = {
    {"SPP.NAM", JCKEY, 0, 8, "Specific point name (JCKEY)"},
    {"SPP.TXT", JCVAF, 0, 72, "Specific point text (JCVAF)"},
    {"SPP.PAR", JRARF, 3, 0, "Specific point coordinates (JRARF)"},
};

// The two arrays are of the variable kind, not the dynamic one: define_table passes no length for
// them, and their sizes are given when a row is made.
constexpr FieldDef kTic[] = {
    {"TIC.NAM", JCKEY, 0, 8, "Specific point name (JCKEY)"},
    {"TIC.IAR", JIARV, 0, 0, "Time domain control integer data (JIARV)"},
    {"TIC.RAR", JRARV, 0, 0, "Time domain control real data (JRARV)"},
};

// TRC.DIR and TRC.FWS hold the directions and speeds once for the whole function, while the values
// by frequency lie in the TRD rows listed in TRC.TFD.
constexpr FieldDef kTrc[] = {
    {"TRC.NAM", JCKEY, 0, 8, "Transfer function name (JCKEY)"},
    {"TRC.TXT", JCAFF, 3, 72, "Transfer function text (JCAFF)"},
    {"TRC.TYP", JCVAF, 0, 16, "Transfer function type (JCVAF)"},
    {"TRC.CPX", JIVAR, 0, 0, "Transfer function complex flag (JIVAR)"},
    {"TRC.DEP", JRVAR, 0, 0, "Transfer function water depth (JRVAR)"},
    {"TRC.DIR", JRARD, 0, 0, "Transfer function wave directions (JRARD)"},
    {"TRC.FWS", JRARD, 0, 0, "Transfer function forward speeds (JRARD)"},
    {"TRC.TFD", JIARD, 0, 0, "Transfer function data record addresses (JIARD)"},
};

// Complex values are kept as two real arrays beside the frequencies, so the entries at one
// position belong together.
constexpr FieldDef kTrd[] = {
    {"TRD.FRQ", JRARD, 0, 0, "Transfer function frequency (JRARD)"},
    {"TRD.REA", JRARD, 0, 0, "Transfer function real values (JRARD)"},
    {"TRD.IMA", JRARD, 0, 0, "Transfer function imaginary values (JRARD)"},
};

// Differs from TRC in having two direction arrays, as a second order value belongs to a pair of
// waves.
constexpr FieldDef k2tc[] = {
    {"2TC.NAM", JCKEY, 0, 8, "Second order transfer function name (JCKEY)"},
    {"2TC.TXT", JCAFF, 3, 72, "Second order transfer function text (JCAFF)"},
    {"2TC.TYP", JCVAF, 0, 16, "Second order transfer function type (JCVAF)"},
    {"2TC.CPX", JIVAR, 0, 0, "Second order transfer function complex flag (JIVAR)"},
    {"2TC.DEP", JRVAR, 0, 0, "Second order transfer function water depth (JRVAR)"},
    {"2TC.DI1", JRARD, 0, 0, "Second order transfer function wave dir. 1 (JRARD)"},
    {"2TC.DI2", JRARD, 0, 0, "Second order transfer function wave dir. 2 (JRARD)"},
    {"2TC.FWS", JRARD, 0, 0, "Second order transfer function forward speeds (JRARD)"},
    {"2TC.TFD", JIARD, 0, 0, "Second order transfer function data rec. addr. (JIARD)"},
};

// Each value belongs to a pair of frequencies, hence the two frequency arrays.
constexpr FieldDef k2td[] = {
    {"2TD.FR1", JRARD, 0, 0, "Second order transfer function frequency 1 (JRARD)"},
    {"2TD.FR2", JRARD, 0, 0, "Second order transfer function frequency 2 (JRARD)"},
    {"2TD.REA", JRARD, 0, 0, "Second order transfer function real values (JRARD)"},
    {"2TD.IMA", JRARD, 0, 0, "Second order transfer function imag. values (JRARD)"},
};

// WAC.SCA and WAC.RVA are dynamic arrays of texts. Like the other dynamic fields they carry no
// length here, not even a text length.
constexpr FieldDef kWac[] = {
    {"WAC.NAM", JCKEY, 0, 8, "Workability Analysis name (JCKEY)"},
    {"WAC.TXT", JCVAF, 0, 72, "Workability Analysis text (JCVAF)"},
    {"WAC.DIR", JRARD, 0, 0, "Wave directions used (JRARD)"},
    {"WAC.SCA", JCARD, 0, 0, "Scatter diagrams assign to each directions (JCARD)"},
    {"WAC.OCC", JRARD, 0, 0, "Total nubmer of occrurencies"},
    {"WAC.RVA", JCARD, 0, 0, "Workability Analysis response variables (JCARD)"},
    {"WAC.RMS", JRARD, 0, 0, "Workability Analysis allowable level (JRARD)"},
    {"WAC.WAD", JIARD, 0, 0, "Workability Analysis data record addresses (JIARD)"},
};

constexpr FieldDef kWad[] = {
    {"WAD.WAM", JRARD, 0, 0, "Workability Analysis values (JRARD)"},
};

// Totals and damage by direction are kept in this row; the damage by wave height and period is in
// the FAD rows listed in FAC.FAD.
constexpr FieldDef kFac[] = {
    {"FAC.NAM", JCKEY, 0, 8, "Long term fatigue name (JCKEY)"},
    {"FAC.TXT", JCVAF, 0, 72, "Long term fatigue text (JCVAF)"},
    {"FAC.SNC", JCVAF, 0, 16, "SN curve used in long term fatigue (JCVAF)"},
    {"FAC.TDM", JRARD, 0, 0, "Long term fatigue total damage (JRVAR)"},
    {"FAC.DIR", JRARD, 0, 0, "Wave directions used (JRARD)"},
    {"FAC.FWS", JRARD, 0, 0, "Forwards speeds used (JRARD)"},
    {"FAC.SCA", JCARD, 0, 0, "Scatter diagrams assign to each directions (JCARD)"},
    {"FAC.PRO", JRARD, 0, 0, "Wave direction probability (JRARD)"},
    {"FAC.SDM", JRARD, 0, 0, "Damage for each wave direction (JRARD)"},
    {"FAC.FAD", JIARD, 0, 0, "Long term fatigue data record addresses (JIARD)"},
};

constexpr FieldDef kFad[] = {
    {"FAD.HSV", JRARD, 0, 0, "Significant wave height values (JRARD)"},
    {"FAD.TZV", JRARD, 0, 0, "Zero up-crossing period values (JRARD)"},
    {"FAD.OCC", JRARD, 0, 0, "Number of occurences in each cell (JRARD)"},
    {"FAD.PDM", JRARD, 0, 0, "Long term partial fatigue damage (JRARD)"},
};

// SPD.HS is shorter than the other keys, which is harmless because define_table pads each key to
// 16 characters.
constexpr FieldDef kSpd[] = {
    {"SPD.NAM", JCKEY, 0, 8, "Speed-reduction curve name (JCKEY)"},
    {"SPD.TXT", JCAFF, 3, 72, "Speed-reduction curve text (JCAFF)"},
    {"SPD.HS", JRARD, 0, 0, "speed-reduction curve frequency (JRARD)"},
    {"SPD.FRO", JRARD, 0, 0, "speed-reduction curve real values (JRARD)"},
};

constexpr FieldDef kSpc[] = {
    {"SPC.NAM", JCKEY, 0, 8, "speed-reduction curve name (JCKEY)"},
    {"SPC.DIR", JRARD, 0, 0, "speed-reduction curve wave directions (JRARD)"},
};

constexpr TableDef kSupTable{"SUP", "Superelement table name is SUP", kSup};

// The order here is the order of definition, and the table numbers are expected to rise with it. A
// table added or moved also needs the order list and the count of 17 in tables_test.cpp changed.
constexpr TableDef kResponse[] = {
    {"BOD", "Body characteristics table name is BOD", kBod},
    {"LTC", "Long Term Response table name is LTC", kLtc},
    {"LTD", "Long Term response Data table name is LTD", kLtd},
    {"MAC", "Global matrix control data table name is MAC", kMac},
    {"MAD", "Global matrices data table name is MAD", kMad},
    {"SPP", "Specific point table name is SPP", kSpp},
    {"TIC", "Time domain control data table name is TIC", kTic},
    {"TRC", "Transfer function table name is TRC", kTrc},
    {"TRD", "Transfer function data table name is TRD", kTrd},
    {"2TC", "Second order transfer function table name is 2TC", k2tc},
    {"2TD", "Second order transfer function data table name is 2TD", k2td},
    {"WAC", "Workability Analysis table name is WAC", kWac},
    {"WAD", "Workability Analysis Data table name is WAD", kWad},
    {"FAC", "Long term fatigue table name is FAC", kFac},
    {"FAD", "Long term fatigue data table name is FAD", kFad},
    {"SPD", "speed-reduction curve data table name is SPD", kSpd},
    {"SPC", "speed-reduction curve table name is SPC", kSpc},
};

}  // namespace

// The span points at constant data with static storage, so it stays valid for the whole run.
std::span<const TableDef> response_tables() { return kResponse; }

void RSDSUP(int32_t& status) {
  status = 0;
  define_table(kSupTable);
}

// Status 0 does not show that the definitions succeeded, since define_table returns nothing that
// could be passed on.
void RSDTAB(int32_t& status) {
  status = 0;
  for (const TableDef& t : kResponse) define_table(t);
}

}  // namespace respdata

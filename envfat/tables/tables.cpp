/*
 * Holds the layout of each environment and fatigue table as a constant field list and registers it
 * through respdata::define_table. Each public function sets its status to 0 and then passes a
 * table name, a description and the matching list. The tables go to whatever directory is current,
 * so the caller has to select that first.
 */
#include "envfat/tables/tables.h"

#include "respdata/tables/tables.h"

namespace envfat {

namespace {

using namespace tabledb;
using respdata::FieldDef;

// Each row gives the field name, its type code, two sizes and a description. The first size is
// nonzero just for the types JCAFF, JIARF and JRARF, as the 3 texts of FUN.TXT or the 2 values of
// FUN.SCL. The second is a character width, as the 8 of FUN.NAM, and is 0 for numeric fields.
constexpr FieldDef kFun[] = {
    {"FUN.NAM", JCKEY, 0, 8, "Function name (JCKEY)"},
    {"FUN.TXT", JCAFF, 3, 72, "Function text (JCAFF)"},
    {"FUN.TYP", JCVAF, 0, 16, "Function type (JCVAF)"},
    {"FUN.SCL", JIARF, 2, 0, "Axes scale (JIARF)"},
    {"FUN.PAR", JRARV, 0, 0, "Function parameters (JRARV)"},
    {"FUN.FRQ", JRARD, 0, 0, "Function abscissa values (JRARD)"},
    {"FUN.AMP", JRARD, 0, 0, "Function ordinate values (JRARD)"},
};

constexpr FieldDef kFwd[] = {
    {"FWD.DIR", JIKEY, 0, 0, "Frequency wave direction (JIKEY)"},
    {"FWD.TXT", JCVAF, 0, 72, "Frequency wave direction text (JCVAF)"},
    {"FWD.ANG", JRVAR, 0, 0, "Frequency wave direction angle (JRVAR)"},
    {"FWD.PRB", JRVAR, 0, 0, "Frequency wave direction probability (JRVAR)"},
    {"FWD.STA", JCVAF, 0, 8, "Wave statistics (JCVAF)"},
    {"FWD.OMG", JRARV, 0, 0, "List of angular frequencies (JRARV)"},
    {"FWD.RES", JIARV, 0, 0, "List of result cases (JIARV)"},
};

// SNC.PAR and SNC.THI have fixed sizes, 10 and 3 values, so a curve that needs more parameters
// needs a changed definition here.
constexpr FieldDef kSnc[] = {
    {"SNC.NAM", JCKEY, 0, 16, "S-N curve name (JCKEY)"},
    {"SNC.TXT", JCVAF, 0, 72, "S-N curve text (JCVAF)"},
    {"SNC.TYP", JCVAF, 0, 72, "S-N curve type (JCVAF)"},
    {"SNC.OPT", JCAFF, 2, 72, "S-N curve options (JCAFF)"},
    {"SNC.PAR", JRARF, 10, 0, "S-N curve parameters (JRARF)"},
    {"SNC.THI", JRARF, 3, 0, "S-N thickness correction parameters (JRARF)"},
    {"SNC.UTS", JIVAR, 0, 0, "S-N curve units index (JIVAR)"},
    {"SNC.SLK", JRVAR, 0, 0, "Standard deviation of log(K0) (JRVAR)"},
};

// WST.HSI, WST.TZI, WST.PRB, WST.SPC and WST.SPR are parallel lists: the same index in each
// describes one sea state, so they must be kept equally long and in the same order.
constexpr FieldDef kWst[] = {
    {"WST.NAM", JCKEY, 0, 8, "Wave statistics name (JCKEY)"},
    {"WST.TXT", JCVAF, 0, 72, "Wave statistics text (JCVAF)"},
    {"WST.TYP", JCVAF, 0, 72, "Wave statistics type (JCVAF)"},
    {"WST.PAR", JRARV, 0, 0, "Wave statistics parameters (JRARV)"},
    {"WST.HSI", JRARD, 0, 0, "Hs value (JRARD)"},
    {"WST.TZI", JRARD, 0, 0, "Tz value (JRARD)"},
    {"WST.PRB", JRARD, 0, 0, "Probability of occurence of ith seastate (JRARD)"},
    {"WST.SPC", JCARD, 0, 0, "Spectrum shape of ith seastate (JCARD)"},
    {"WST.SPR", JCARD, 0, 0, "Spreading function of ith seastate (JCARD)"},
    {"WST.ASP", JCVAF, 0, 72, "Spectrum of all parameter scatter (JCVAF)"},
    {"WST.INP", JCVAF, 0, 72, "Input type of scatter (JCVAF)"},
};

// A spectrum row holds its directions in DWC.DIR and the addresses of the matching DWF records in
// DWC.WFD; the frequencies and densities themselves are stored there.
constexpr FieldDef kDwc[] = {
    {"DWC.NAM", JCKEY, 0, 8, "Directional wave spectrum name (JCKEY)"},
    {"DWC.TYP", JCVAF, 0, 16, "Directional wave spectrum type (JCVAF)"},
    {"DWC.TXT", JCAFF, 3, 72, "Directional wave spectrum text (JCAFF)"},
    {"DWC.SCL", JIARF, 2, 0, "Axes scale (JIARF)"},
    {"DWC.PAR", JRARV, 0, 0, "Directional wave spectrum parameters (JRARV)"},
    {"DWC.DIR", JRARD, 0, 0, "Directional wave spectrum directions (JRARD)"},
    {"DWC.WFD", JIARD, 0, 0, "Directional wave spectrum data record addresses (JIARD)"},
};

// Has no key field, unlike the other tables here: a row is found through the address kept in
// DWC.WFD.
constexpr FieldDef kDwf[] = {
    {"DWF.FRQ", JRARD, 0, 0, "Directional wave spectrum frequencies (JRARD)"},
    {"DWF.DNS", JRARD, 0, 0, "Directional wave spectrum densities (JRARD)"},
};

constexpr FieldDef kDwd[] = {
    {"DWD.DIR", JIKEY, 0, 0, "Deterministic wave direction (JIKEY)"},
    {"DWD.ANG", JRVAR, 0, 0, "Deterministic wave direction angle (JRVAR)"},
};

}  // namespace

// Overwrites the status passed in, as do the other functions below, so a caller that chains calls
// must test an earlier status before this one.
void EFDFUN(int32_t& status) {
  status = 0;
  respdata::define_table({"FUN", "Function table name is FUN", kFun});
}

void EFDFWD(int32_t& status) {
  status = 0;
  respdata::define_table({"FWD", "Frequency wave direction table name is FWD", kFwd});
}

void EFDSNC(int32_t& status) {
  status = 0;
  respdata::define_table({"SNC", "S-N curve table name is SNC", kSnc});
}

void EFDWST(int32_t& status) {
  status = 0;
  respdata::define_table({"WST", "Wave statistics table name is WST", kWst});
}

// Defines both tables together because DWC rows refer to DWF records.
void define_directional_spectrum_tables(int32_t& status) {
  status = 0;
  respdata::define_table({"DWC", "Directional wave spectrum table name is DWC", kDwc});
  respdata::define_table({"DWF", "Directional wave spectrum data table name is DWF", kDwf});
}

void define_deterministic_direction_table(int32_t& status) {
  status = 0;
  respdata::define_table({"DWD", "Deterministic wave direction table name is DWD", kDwd});
}

}  // namespace envfat

// The groups of frame parameters: each a table of items over the settings
// dictionary and the value exchange, with the few special routines.

#include <algorithm>
#include <array>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <map>

#include "base/msg/message.h"
#include "drawing/core/drawing.h"
#include "respdata/superel/superel.h"
#include "framecheck/define/define.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"

namespace framecheck {

// Moves frame parameters between dialog fields and stored settings, in both directions. Each group
// is a table of items that name a setting key, a field and a kind: update_items shows them and
// accept_items stores them, item by item. Groups with cross-checks, lists or files have a routine
// that wraps or replaces that walk. Values read or stored through the helpers are also held by
// key, so a missing setting falls back to the last value known. Some routines share module state,
// so the accept of the general constants relies on the phase angle count left by their update.
FrameDefineState& frameDefineState() {
  static FrameDefineState s;
  return s;
}

namespace {

// --- Conversion tables ---------------------------------------------------------
// "Off"/"On" switches: update shows "On" for any value not 0, accept stores
// 0 for "Off" in any case and 1 for every other text.
constexpr AltRow kOffOnRows[] = {{0, "Off"}, {1, "On"}};
constexpr AltTable kOffOnSwitch{kOffOnRows, 1, 1, 0, true};
// Plain two-row tables whose second row takes every other value and text.
constexpr AltTable kOffOn{kOffOnRows, 1, 1};

constexpr AltRow kThkRows[] = {{0, "Default"}, {1, "Optional"}};
// The two numbers are row positions counted from 0, not stored values: the first picks the row
// shown for an unknown stored value, the second the row taken for an unknown text.
constexpr AltTable kThk{kThkRows, 1, 1};

constexpr AltRow kCalcRows[] = {{0, "A"}, {1, "B"}};
constexpr AltTable kCalc{kCalcRows, 1, 1};
constexpr AltRow kVmisRows[] = {{0, "ON"}, {1, "OFF"}, {2, "ONLY"}};
// Here 0 stands for ON and 1 for OFF, the reverse of kOffOnRows, so a switch cannot be moved from
// one table to the other without changing the meaning of settings already stored.
constexpr AltTable kVmis{kVmisRows, 2, 2};
constexpr AltRow kSectRows[] = {{0, "ON"}, {1, "OFF"}, {2, "SHEAR"}, {3, "COMBINED"}};
constexpr AltTable kSect{kSectRows, 3, 3};
constexpr AltRow kStabRows[] = {{0, "ON"}, {1, "OFF"}, {2, "AUTO"}};
constexpr AltTable kStab{kStabRows, 2, 2};
constexpr AltRow kElastRows[] = {{1, "ON"}, {0, "OFF"}};
// The two fallbacks differ on purpose of position: an unknown stored value is shown as row 0, ON,
// while an unknown text takes row 1, OFF, and stores 0. The rows are listed with value 1 first, so
// row position and stored value run opposite ways.
constexpr AltTable kElast{kElastRows, 0, 1};
constexpr AltRow kBspStruRows[] = {{0, "NONE"}, {1, "CAN REINFORCED"}, {2, "ALL JOINTS"}};
constexpr AltTable kBspStru{kBspStruRows, 2, 2, 3};
constexpr AltRow kBspSctRows[] = {{0, "ALL"}, {1, "PIPE ONLY"}};
constexpr AltTable kBspSct{kBspSctRows, 1, 1, 3};
constexpr AltRow kCmpStreRows[] = {{1, "CRITICAL"}, {0, "YIELD"}};
constexpr AltTable kCmpStre{kCmpStreRows, 1, 1, 3};
constexpr AltRow kSectH2Rows[] = {{1, "INCLUDE"}, {0, "EXCLUDE"}};
constexpr AltTable kSectH2{kSectH2Rows, 1, 1, 3};
constexpr AltRow kApiRows[] = {{1, "2007"}, {0, "2002"}};
constexpr AltTable kApi{kApiRows, 1, 1};
constexpr AltRow kAiscRows[] = {{1, "2010"}, {0, "1999"}};
constexpr AltTable kAisc{kAiscRows, 1, 1};
constexpr AltRow kExtrRows[] = {{1, "ON"}, {0, "OFF"}};
constexpr AltTable kExtr{kExtrRows, 1, 1};
constexpr AltRow kScfLimRows[] = {{0, "Actual"}, {1, "Limits"}, {2, "Maximum"}};
constexpr AltTable kScfLim{kScfLimRows, 2, 2};
constexpr AltRow kRngLimRows[] = {{0, "Actual"}, {1, "Limits"}, {2, "Neglect"}};
constexpr AltTable kRngLim{kRngLimRows, 2, 2};
constexpr AltRow kRngParRows[] = {{0, "Actual"}, {1, "Limits"}};
constexpr AltTable kRngPar{kRngParRows, 1, 1};
constexpr AltRow kSadParRows[] = {{0, "On"}, {1, "Overrule"}};
constexpr AltTable kSadPar{kSadParRows, 1, 1};
constexpr AltRow kOnOffRows[] = {{0, "On"}, {1, "Off"}};
// Reverse sense of kOffOn: a stored 1 is shown as "Off" here and as "On" there. The group "PSl"
// uses both tables, so check which one an item names before copying it.
constexpr AltTable kOnOff{kOnOffRows, 1, 1};
constexpr AltRow kIfmRows[] = {{0, "C"}, {1, "B"}, {2, "A"}};
constexpr AltTable kIfm{kIfmRows, 2, 2};
constexpr AltRow kNamConRows[] = {
    {0, "Internal Result Id"}, {1, "Load Case Name"}, {2, "Result Case Name"}, {3, "External Result Id"}};
constexpr AltTable kNamCon{kNamConRows, 3, 3};
constexpr AltRow kNamSetRows[] = {{0, "NONE"}, {1, "JOINTS ONLY"}, {2, "ELEMENTS ONLY"}, {3, "ALL"}};
constexpr AltTable kNamSet{kNamSetRows, 3, 3};

constexpr AltRow kF12Rows[] = {{1, "NO"}, {0, "YES"}};
constexpr AltTable kF12{kF12Rows, 1, 1, 2};
constexpr AltRow kTorsRows[] = {{1, "INCLUDE"}, {0, "EXCLUDE"}};
constexpr AltTable kTors{kTorsRows, 1, 1, 4};
constexpr AltRow kLocalRows[] = {{1, "OFF"}, {0, "ON"}};
constexpr AltTable kLocal{kLocalRows, 1, 1, 3};
constexpr AltRow kOmaeRows[] = {{0, "ISO"}, {1, "OMAE"}};
// An unknown stored value is shown as ISO, but an unknown text takes the second row and stores 1,
// OMAE.
constexpr AltTable kOmae{kOmaeRows, 0, 1, 3};
constexpr AltRow kCritRows[] = {{0, "NON CRITICAL"}, {1, "CRITICAL"}};
constexpr AltTable kCrit{kCritRows, 1, 1, 3};
constexpr AltRow kRestoreRows[] = {{1, "Off"}, {0, "On"}};
constexpr AltTable kRestore{kRestoreRows, 0, 1};

constexpr AltRow kPhaRows[] = {{0, "Max"}, {1, "All"}};
// kKeep in the accept position names no row: for an unknown text, accept_item passes the held
// value to alt_value, so the setting can stay as it was.
constexpr AltTable kPha{kPhaRows, 1, kKeep};
// Same rows as kPha, but an unknown text falls to the second row, "All", instead of keeping the
// held value.
constexpr AltTable kMaxAll{kPhaRows, 1, 1};
constexpr AltRow kComRows[] = {{0, "Hotspot"}, {1, "Section"}, {2, "Active"}, {3, "MaxTension"}, {4, "MaxCompression"}};
constexpr AltTable kCom{kComRows, 4, 4};
constexpr AltRow kLcNamRows[] = {{0, "Off"}, {1, "On"}, {2, "Split"}};
constexpr AltTable kLcNam{kLcNamRows, 2, 2, 0, true};
constexpr AltRow kLegendRows[] = {{1, "UPPER LEFT"}, {2, "LOWER LEFT"}, {3, "LOWER RIGHT"}};
// Stored values start at 1 while row positions start at 0, so the fallback 2 is the third row,
// LOWER RIGHT, which is stored as 3.
constexpr AltTable kLegend{kLegendRows, 2, 2};
constexpr AltRow kPunRows[] = {{0, "FULL"}, {1, "BRIEF"}};
constexpr AltTable kPun{kPunRows, 1, 1};
constexpr AltRow kResPreRows[] = {{0, "All"}, {1, "Selected"}};
constexpr AltTable kResPre{kResPreRows, 1, 1};
constexpr AltRow kResSumRows[] = {{0, "Off"}, {1, "All Positions"}, {2, "Max per Element"}};
constexpr AltTable kResSum{kResSumRows, 2, 2};
constexpr AltRow kDisPreRows[] = {{0, "Off"}, {1, "Maxcomp"}, {2, "Total"}};
constexpr AltTable kDisPre{kDisPreRows, 2, 2};
constexpr AltRow kSupReaRows[] = {{0, "Loadcasewise"}, {1, "Jointwise"}};
constexpr AltTable kSupRea{kSupReaRows, 1, 1, 4};
constexpr AltRow kSumOptRows[] = {{0, "Off"}, {1, "Each Load Case"}, {2, "All Load Cases"}};
constexpr AltTable kSumOpt{kSumOptRows, 2, 2};
constexpr AltRow kForComRows[] = {{1, "PX"}, {2, "QY"}, {3, "QZ"}, {4, "MX"}, {5, "MY"}, {6, "MZ"}};
// The fallback 5 is the sixth row, MZ, stored as 6. No row has the value 0, so a setting that was
// never stored, and is therefore held as 0, is shown as MZ and not as PX.
constexpr AltTable kForCom{kForComRows, 5, 5};
constexpr AltRow kSeaOptRows[] = {
    {1, "Absolute Maximum"}, {2, "Minimum"}, {3, "Maximum"}, {4, "Max and Min"}, {5, "Envelop"}};
constexpr AltTable kSeaOpt{kSeaOptRows, 4, 4};
constexpr AltRow kRForComRows[] = {{1, "FX"}, {2, "FY"}, {3, "FZ"}, {4, "MX"}, {5, "MY"}, {6, "MZ"}};
constexpr AltTable kRForCom{kRForComRows, 5, 5};
constexpr AltRow kRSeaOptRows[] = {{1, "Absolute Maximum"}, {2, "Minimum"}, {3, "Maximum"}};
constexpr AltTable kRSeaOpt{kRSeaOptRows, 2, 2};

using K = ItemKind;

// --- 20.102 fatigue constants --------------------------------------------------
// "GLOBAL FAB TOL" has no field in the dialog: it is neither shown nor read.
constexpr Item kFat[] = {
    {K::kReal, "FATIGUE LIFE", "Fat"},
    {K::kReal, "FATIGUE EXPOSURE", "FatExp"},
    {K::kText, "DEFAULT SN CURVE", "DSN", nullptr, 16},
    {K::kText, "ACCUMULATE FATIGUE RUN", "FatAcc", nullptr, 8},
    {K::kReal, "DEFAULT FATIGUE SF", "FatSF"},
    {K::kReal, "GLOBAL FPD", "FPDUni"},
    {K::kReal, "MARSHALL FACTOR", "Mar"},
    {K::kArrayReal, "BENDING SCF FAC", "BSFipb", nullptr, 0, 1},
    {K::kArrayReal, "BENDING SCF FAC", "BSFopb", nullptr, 0, 2},
    {K::kArrayReal, "MINIMUM SCF", "Mpa", nullptr, 0, 1},
    {K::kArrayReal, "MINIMUM SCF", "MSipb", nullptr, 0, 2},
    {K::kArrayReal, "MINIMUM SCF", "MSopb", nullptr, 0, 3},
    {K::kArrayReal, "GLOBAL SCF", "GSax", nullptr, 0, 1},
    {K::kArrayReal, "GLOBAL SCF", "GSipb", nullptr, 0, 2},
    {K::kArrayReal, "GLOBAL SCF", "GSopb", nullptr, 0, 3},
};
constexpr Item kFsf[] = {{K::kToggle, "DAMAGE FACTORS OPTION", "FSF"}};
// A switch kept as text and not as a number: "ON" or "OFF", padded to 16 characters, is what the
// setting holds, while the dialog shows "On" or "Off".
constexpr Item kWidBan[] = {{K::kSwitch, "WIDE BAND CORRECTION FACTOR", "WidBanCor", nullptr, 16}};
constexpr Item kFaPa[] = {{K::kAlt, "SN THICKNESS EFFECT", "ThkEffe", &kThk}};

// --- 20.103 joint and member code-check parameters ----------------------------
constexpr Item kDef[] = {
    {K::kReal, "MATERIAL FACTOR", "MFac"},
    {K::kReal, "GRAVITY", "Gra"},
    {K::kReal, "BRACE TOLERANCE", "Ang", nullptr, 0, 0, -1.0f},  // scale -1: degrees shown, radians kept
};
constexpr Item kJPm[] = {
    {K::kReal, "FREE CAN LENGTH", "MFCan"}, {K::kReal, "FREE STUB LENGTH", "MFStb"},
    {K::kReal, "STUB FRACTION", "SFrac"},   {K::kReal, "CAN FRACTION", "CFrac"},
    {K::kReal, "MERGE FRACTION", "MFrac"},  {K::kReal, "MINIMUM GAP LENGTH", "MinGap"},
};
constexpr Item kCPm[] = {{K::kReal, "CONE FAB TOLER", "FTole"}};
constexpr Item kMPm[] = {
    {K::kReal, "UNIT LEN FACTOR", "UniLF"},
    {K::kReal, "REF EMOD KSI", "RefEksi"},
    {K::kReal, "REF EMOD MPA", "RefEMPa"},
    {K::kAlt, "CALC HYDRO METHOD", "CalcM", &kCalc},
    {K::kAlt, "INCL VMIS CHECK", "CvMise", &kVmis},
    {K::kAlt, "SECT CAPA CHECK", "SectCC", &kSect},
    {K::kAlt, "STABIL CAP CHECK", "StabCC", &kStab},
    {K::kAlt, "ELAST CAPA ONLY", "ElClass", &kElast},
};
constexpr Item kBSp[] = {{K::kAlt, "BEAM SPLIT STUCT", "BspStru", &kBspStru},
                         {K::kAlt, "BEAM SPLIT SECTION", "BspSct", &kBspSct}};
constexpr Item kLYC[] = {{K::kAlt, "LRFD USE FC", "CmpStre", &kCmpStre}, {K::kAlt, "LRFD SCT H2", "SectH2", &kSectH2}};
constexpr Item kSTDVER[] = {{K::kAlt, "API RP2A VERSION", "APIopt", &kApi},
                            {K::kAlt, "AISC VERSION", "AISCopt", &kAisc}};
constexpr Item kHEOL[] = {{K::kAlt, "EXTREME FIBRE", "ExtrLoc", &kExtr}};
// The eight "MIN SCF SEPARATE" fields share one real array, and the last number of each row is the
// element, counted from 1. Changing a number makes the field read and overwrite another field's
// value in settings already stored.
constexpr Item kPSl[] = {
    {K::kAlt, "PARAM SCF LIMITS", "SCFLim", &kScfLim},
    {K::kAlt, "RING STIFF EFF", "RNGLim", &kRngLim},
    {K::kAlt, "RNG STIFF PAR", "RNGPar", &kRngPar},
    {K::kReal, "ACTIVE BRACE FOOT", "ActBF"},
    {K::kAlt, "UNSTIFF SADDLE", "SadPar", &kSadPar},
    {K::kAlt, "SADDLE CROWN MAX", "SadCro", &kOnOff},
    {K::kAlt, "SCF CHORD BRACE", "CBSepar", &kOnOff},
    {K::kArrayReal, "MIN SCF SEPARATE", "CBSCAC", nullptr, 0, 1},
    {K::kArrayReal, "MIN SCF SEPARATE", "CBSCAS", nullptr, 0, 2},
    {K::kArrayReal, "MIN SCF SEPARATE", "CBSCIC", nullptr, 0, 3},
    {K::kArrayReal, "MIN SCF SEPARATE", "CBSCOS", nullptr, 0, 4},
    {K::kArrayReal, "MIN SCF SEPARATE", "CBSBAC", nullptr, 0, 5},
    {K::kArrayReal, "MIN SCF SEPARATE", "CBSBAS", nullptr, 0, 6},
    {K::kArrayReal, "MIN SCF SEPARATE", "CBSBIC", nullptr, 0, 7},
    {K::kArrayReal, "MIN SCF SEPARATE", "CBSBOS", nullptr, 0, 8},
    {K::kAlt, "SCF INFLUENCE METHOD", "IFMethod", &kIfm},
    {K::kAlt, "ABS SCFs INFLUENCE METHOD", "AbsSCFs", &kOffOn},
};
constexpr Item kLNC[] = {{K::kAlt, "LOAD NAME CONV", "NamCon", &kNamCon}};
constexpr Item kRNS[] = {{K::kAlt, "NAMED SET READ", "RNamSet", &kNamSet}};
constexpr Item kSov[] = {{K::kToggle, "SECTION OVERWRITE", "SOve"}};
constexpr Item kGVR[] = {{K::kToggle, "GEOMETRY VALIDITY", "GVR"}};
constexpr Item kJTV[] = {{K::kToggle, "JOINT TYPE VER", "JTV"}};
constexpr Item kRCO[] = {{K::kToggle, "CONCEPT READ", "RCO"}};
constexpr Item kPBS[] = {{K::kToggle, "POSITION BOTHSIDE", "PBsd"}};
constexpr Item kEcc[] = {{K::kToggle, "ECCENTRICITY USED", "Ecc"}};

// --- 20.104 resistance factors and member redesign ----------------------------
#define FC_ELEM(key, field, n) {K::kArrayReal, key, field, nullptr, 0, n}
// All 23 fields live in one array setting. The numbers must stay unique and stable, since
// store_element writes by position alone; 23 is also the highest element used in these tables,
// well inside the 64 values store_element reads back.
constexpr Item kRFL[] = {
    FC_ELEM("LRFD RES FACTORS", "PTens", 1),    FC_ELEM("LRFD RES FACTORS", "PComp", 2),
    FC_ELEM("LRFD RES FACTORS", "PBend", 3),    FC_ELEM("LRFD RES FACTORS", "PShea", 4),
    FC_ELEM("LRFD RES FACTORS", "PHydr", 5),    FC_ELEM("LRFD RES FACTORS", "NTens", 6),
    FC_ELEM("LRFD RES FACTORS", "NComp", 7),    FC_ELEM("LRFD RES FACTORS", "NBend", 8),
    FC_ELEM("LRFD RES FACTORS", "NShea", 9),    FC_ELEM("LRFD RES FACTORS", "PYiel", 10),
    FC_ELEM("LRFD RES FACTORS", "PWeld", 11),   FC_ELEM("LRFD RES FACTORS", "PKTens", 12),
    FC_ELEM("LRFD RES FACTORS", "PKComp", 13),  FC_ELEM("LRFD RES FACTORS", "PKipb", 14),
    FC_ELEM("LRFD RES FACTORS", "PKopb", 15),   FC_ELEM("LRFD RES FACTORS", "PTYTens", 16),
    FC_ELEM("LRFD RES FACTORS", "PTYComp", 17), FC_ELEM("LRFD RES FACTORS", "PTYipb", 18),
    FC_ELEM("LRFD RES FACTORS", "PTYopb", 19),  FC_ELEM("LRFD RES FACTORS", "PXTens", 20),
    FC_ELEM("LRFD RES FACTORS", "PXComp", 21),  FC_ELEM("LRFD RES FACTORS", "PXipb", 22),
    FC_ELEM("LRFD RES FACTORS", "PXopb", 23),
};
constexpr Item kAIS[] = {
    FC_ELEM("AISC 2010 FACTORS", "ASDT", 1),  FC_ELEM("AISC 2010 FACTORS", "ASDC", 2),
    FC_ELEM("AISC 2010 FACTORS", "ASDB", 3),  FC_ELEM("AISC 2010 FACTORS", "ASDS", 4),
    FC_ELEM("AISC 2010 FACTORS", "ASDO", 5),  FC_ELEM("AISC 2010 FACTORS", "LRFDT", 6),
    FC_ELEM("AISC 2010 FACTORS", "LRFDC", 7), FC_ELEM("AISC 2010 FACTORS", "LRFDB", 8),
    FC_ELEM("AISC 2010 FACTORS", "LRFDS", 9), FC_ELEM("AISC 2010 FACTORS", "LRFDO", 10),
    {K::kAlt, "AISC USE F12_1", "F12_1", &kF12},
    {K::kAlt, "AISC USE G", "TorsG", &kTors},
    {K::kAlt, "AISC USE LOCALMOM", "LocalB", &kLocal},
};
constexpr Item kISO[] = {
    FC_ELEM("ISO RES FACTORS", "ISOMT", 1),   FC_ELEM("ISO RES FACTORS", "ISOMC", 2),
    FC_ELEM("ISO RES FACTORS", "ISOMB", 3),   FC_ELEM("ISO RES FACTORS", "ISOMS", 4),
    FC_ELEM("ISO RES FACTORS", "ISOMH", 5),   FC_ELEM("ISO RES FACTORS", "ISOTJ", 6),
    FC_ELEM("ISO RES FACTORS", "ISOYS", 7),   FC_ELEM("ISO RES FACTORS", "ISOBM", 8),
    FC_ELEM("ISO RES FACTORS", "ISOYC1", 9),  FC_ELEM("ISO RES FACTORS", "ISOXC1", 10),
    FC_ELEM("ISO RES FACTORS", "ISOKC1", 11), FC_ELEM("ISO RES FACTORS", "ISOMC1", 12),
    FC_ELEM("ISO RES FACTORS", "ISOYC2", 13), FC_ELEM("ISO RES FACTORS", "ISOXC2", 14),
    FC_ELEM("ISO RES FACTORS", "ISOKC2", 15), FC_ELEM("ISO RES FACTORS", "ISOMC2", 16),
    {K::kAlt, "ISO XJOINT OMAE", "ISOQU", &kOmae},
    {K::kAlt, "ISO CRITICAL JOINT", "ISOJI", &kCrit},
    {K::kReal, "UB FACTOR ISO", "ISOUB"},
    {K::kAlt, "ISO USE LOCALMOM", "ISOLBM", &kLocal},
};
#undef FC_ELEM
constexpr Item kMReOpt[] = {
    {K::kAlt, "MEMBER REDESIGN", "RedMod", &kOffOn},
    {K::kAlt, "MEMBER RED STYP", "LocTyp", &kOffOn},
    {K::kAlt, "MEMBER RED RESTORE", "AssSec", &kRestore},
    {K::kAlt, "MEMBER RED OPTIMIZE", "AllOpt", &kOffOn},
    {K::kReal, "MEMBER RED TARGET", "TarUF"},
};

// --- 20.105 result presentation ------------------------------------------------
constexpr Item kPreStr[] = {
    {K::kAlt, "STRESS TABLE PHA", "PhaAng", &kPha},
    {K::kAlt, "STRESS TABLE COM", "Comp", &kCom},
    {K::kAlt, "STRESS TBL FORMAT", "SpriFor", &kThk},
};
// The items of "Pre+CCP" before and after the colour levels.
constexpr Item kPreCcpHead[] = {
    {K::kAlt, "TENSION LABEL", "TnsLab", &kOffOnSwitch},
    {K::kAlt, "LOADCASE NAME", "Lc_Nam", &kLcNam},
    {K::kAlt, "LABEL ALIGNMENT", "LabAlig", &kOffOnSwitch},
    {K::kAlt, "COLOR CODING", "Col_Cod", &kOffOnSwitch},
};
// Kept apart from the head items because colour_coding accepts the levels and limits in between;
// when the limits are out of order it returns before these are read.
constexpr Item kPreCcpTail[] = {
    {K::kInt, "COLCOD NOFLEV", "ColLev"},
    {K::kReal, "CCLINE WIDTH", "ColWid"},
    {K::kAlt, "COLCOD VALUE", "Shw_Val", &kOffOnSwitch},
    {K::kAlt, "COLCOD LEGEND", "Legend", &kLegend},
};
constexpr Item kPrePrt[] = {
    {K::kAlt, "PRINT ALTERNATIVE", "PrtSimp", &kOffOnSwitch},
    {K::kAlt, "PUNCH CHK DATA", "PunDat", &kPun},
};
constexpr Item kPreRes[] = {
    {K::kAlt, "RESULT MEMB PRES", "ResPre", &kResPre},
    {K::kAlt, "RESULT PRINT SUM", "ResSum", &kResSum},
    {K::kAlt, "RESULT ELEMENT PRINT", "EleNum", &kOffOn},
    {K::kAlt, "RESULT CND PRINT", "LoaCon", &kOffOn},
    {K::kAlt, "RESULT DISPL PRES", "DisPre", &kDisPre},
    {K::kReal, "JOINT REAC PHASE", "PhaJR"},
    {K::kAlt, "SUPPORT REACTION PRINT", "SupRea", &kSupRea},
};
constexpr Item kPreFor[] = {
    {K::kAlt, "RESULT SUM OPTION", "SumOpt", &kSumOpt},
    {K::kAlt, "RESULT FORCE COMP", "ForCom", &kForCom},
    {K::kAlt, "RESULT FORCE SEARCH", "SeaOpt", &kSeaOpt},
    {K::kAlt, "FORCE TABLE PHA", "FPhaAng", &kMaxAll},
    {K::kInt, "DIAGRAM SPLIT", "DiaSP"},
};
constexpr Item kPreRea[] = {
    {K::kAlt, "REACTION SUM OPTION", "RSumOpt", &kOffOn},
    {K::kAlt, "REACTION FORCE COMP", "RForCom", &kRForCom},
    {K::kAlt, "REACTION FORCE SEARCH", "RSeaOpt", &kRSeaOpt},
    {K::kAlt, "REACTION TABLE PHA", "RPhaAng", &kMaxAll},
};

// --- Held values -----------------------------------------------------------------
// The last value of each setting that a group read or stored: what a
// missing key leaves in place and what a "keep" row stores again.
std::map<std::string, int32_t, std::less<>>& heldInts() {
  // Built on first call, so it is ready even for code that runs during static initialisation. Map
  // entries do not move when others are added, and std::less<> lets a lookup by string_view go
  // without building a string.
  static std::map<std::string, int32_t, std::less<>> m;
  return m;
}
std::map<std::string, float, std::less<>>& heldReals() {
  // Shared by single reals, under the plain key, and array elements, under the key with "#" and
  // the element number, so "MINIMUM SCF#2" cannot collide with "MINIMUM SCF#3".
  static std::map<std::string, float, std::less<>> m;
  return m;
}
std::map<std::string, std::string, std::less<>>& heldTexts() {
  static std::map<std::string, std::string, std::less<>> m;
  return m;
}

int32_t get_int(std::string_view key) {
  // The entry starts at 0 only when the key is new. The read then goes straight into the held
  // value, so a key that is missing leaves the last known value there, and that is what is
  // returned.
  auto [it, added] = heldInts().try_emplace(std::string(key), 0);
  tabledb::DAGEIC(key, it->second);
  return it->second;
}
float get_real(std::string_view key) {
  auto [it, added] = heldReals().try_emplace(std::string(key), 0.0f);
  tabledb::DAGERC(key, it->second);
  return it->second;
}
float get_element(std::string_view key, int32_t element) {
  // Each element needs its own held entry; under the bare key the elements of one array would
  // overwrite each other's last value.
  const std::string k = std::string(key) + "#" + std::to_string(element);
  auto [it, added] = heldReals().try_emplace(k, 0.0f);
  std::array<float, 1> v{};
  int32_t count = 1, st = 0;
  tabledb::DAGERA(key, 1, element, count, v, st);
  // The held value is replaced only when the read succeeded and delivered exactly one value. With
  // an array shorter than the element asked for, the earlier value, or 0, is returned instead.
  if (st == 0 && count == 1) it->second = v[0];
  return it->second;
}
std::string get_text(std::string_view key, int32_t width) {
  auto [it, added] = heldTexts().try_emplace(std::string(key), std::string(static_cast<std::size_t>(width), ' '));
  // The held text may have been stored with another length, so it is brought to the width asked
  // for before it serves as the read buffer. The result always has exactly that width,
  // blank-filled, and callers trim it when they compare.
  it->second.resize(static_cast<std::size_t>(width), ' ');
  tabledb::DAGETC(key, it->second);
  return it->second;
}
void store_int(std::string_view key, int32_t v) {
  // The held copy is set first and regardless of how the write goes, so later fallbacks and "keep"
  // rows see the value just accepted.
  heldInts()[std::string(key)] = v;
  tabledb::DACHIC(key, v);
}
void store_real(std::string_view key, float v) {
  heldReals()[std::string(key)] = v;
  tabledb::DACHRC(key, v);
}
void store_text(std::string_view key, std::string_view v) {
  heldTexts()[std::string(key)] = std::string(v);
  tabledb::DACHTC(key, v);
}
// Element ELEMENT of the real array KEY becomes V. An array shorter than
// that (or none yet) is filled up with zeros first, so that the value lands
// in its own element and not appended behind the last one.
void store_element(std::string_view key, int32_t element, float v) {
  // Same "#" key as get_element uses, so that a later read falls back to the value stored here.
  heldReals()[std::string(key) + "#" + std::to_string(element)] = v;
  constexpr int32_t kRoom = 64;
  std::vector<float> a(kRoom, 0.0f);
  int32_t count = 0, st = 0;
  tabledb::DAGERA(key, kRoom, 1, count, a, st);
  if (st < 0) count = 0;
  // The element already exists, so it is replaced alone and its neighbours are not rewritten.
  if (count >= element) {
    const std::array<float, 1> one{v};
    tabledb::DACHRA(key, 1, one, element, st);
    return;
  }
  // Cuts or extends the buffer to end at the wanted element. For example, storing 0.9 in element 5
  // of an array that holds 1.1 and 1.2 writes 1.1, 1.2, 0, 0, 0.9 from element 1 on. The values
  // read before are kept because the buffer still holds them.
  a.resize(static_cast<std::size_t>(element), 0.0f);
  a[static_cast<std::size_t>(element - 1)] = v;
  tabledb::DACHRA(key, element, a, 1, st);
}

// Gives a text of exactly the given width: longer input is cut without notice, shorter input is
// filled with blanks. Settings and lookups here work with such fixed-width texts, so names pass
// through this before they are stored or searched.
std::string padded(std::string_view text, int32_t width) {
  std::string t(text.substr(0, std::min(text.size(), static_cast<std::size_t>(width))));
  t.resize(static_cast<std::size_t>(width), ' ');
  return t;
}
// Items without a width of their own use 30 characters, the same length the colour fields and the
// On/Off switches use.
int32_t alt_width(const Item& it) { return it.width > 0 ? it.width : 30; }

// Degrees shown, radians kept, in single precision.
constexpr float kPi = 3.1415927f;
// A negative scale marks an angle; its size is not used. A kept 0.5235988 is shown as about 30.
// Any other scale is a plain factor, and it must not be 0, because kept() divides by it.
float shown(const Item& it, float v) { return it.scale < 0.0f ? 180.0f * v / kPi : v * it.scale; }
// Exact counterpart of shown(): a typed 30 degrees is kept as about 0.5235988. The two must be
// changed together, or each update followed by an accept would shift the stored value.
float kept(const Item& it, float v) { return it.scale < 0.0f ? v * kPi / 180.0f : v / it.scale; }

bool equal_any_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
// Drops leading blanks, and blanks and NUL characters at the end. An all-blank text gives an empty
// string, which callers take as "nothing entered".
std::string trim(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  // The length 2 is given explicitly because a view made from the literal alone would stop at the
  // NUL and leave it out of the set.
  return std::string(s.substr(b, s.find_last_not_of(std::string_view(" \0", 2)) - b + 1));
}

// Shows one setting in its field. The setting is read through the get helpers, so a missing key
// shows the held value; st carries the result of the field call alone and tells nothing about the
// setting.
void update_item(const Item& it, int32_t& st) {
  switch (it.kind) {
    case K::kReal:
      ui::XSPREA(it.field, shown(it, get_real(it.key)), st);
      break;
    case K::kInt:
      ui::XSPINT(it.field, get_int(it.key), st);
      break;
    case K::kAlt:
      // The text is padded to the field width so that a short alternative is passed on at full
      // length, with blanks behind it.
      ui::XSPALT(it.field, padded(alt_text(*it.table, get_int(it.key)), alt_width(it)), st);
      break;
    // Any stored value other than 0 is shown as 1, so the field sees just two states.
    case K::kToggle:
      ui::XSPLOG(it.field, get_int(it.key) != 0 ? 1 : 0, st);
      break;
    case K::kText:
      ui::XSPTXT(it.field, get_text(it.key, it.width), st);
      break;
    case K::kColour:
      ui::XSPALT(it.field, get_text(it.key, alt_width(it)), st);
      break;
    case K::kArrayReal:
      ui::XSPREA(it.field, get_element(it.key, it.element), st);
      break;
    case K::kSwitch:
      // The comparison is exact after trimming: only upper-case "ON" is shown as "On", and a blank
      // or unknown text as "Off".
      ui::XSPALT(it.field, padded(trim(get_text(it.key, it.width)) == "ON" ? "On" : "Off", 30), st);
      break;
  }
}

// Reads one field and stores its value. When the field cannot be read, st is not 0 and the setting
// keeps its old value, so each item succeeds or fails without touching the others.
void accept_item(const Item& it, int32_t& st) {
  switch (it.kind) {
    case K::kReal: {
      float v = 0.0f;
      ui::XSGREA(it.field, v, st);
      if (st == 0) store_real(it.key, kept(it, v));
      break;
    }
    case K::kInt: {
      int32_t v = 0;
      ui::XSGINT(it.field, v, st);
      if (st == 0) store_int(it.key, v);
      break;
    }
    case K::kAlt: {
      std::string t(static_cast<std::size_t>(alt_width(it)), ' ');
      ui::XSGALT(it.field, t, st);
      if (st == 0) {
        // Only a table that keeps the value for an unknown text needs the
        // value held; the setting is read for it when the group holds none.
        int32_t kept_value = 0;
        if (it.table->accept_other == kKeep) {
          const auto held = heldInts().find(it.key);
          kept_value = held == heldInts().end() ? get_int(it.key) : held->second;
        }
        store_int(it.key, alt_value(*it.table, t, kept_value));
      }
      break;
    }
    case K::kToggle: {
      int32_t v = 0;
      ui::XSGLOG(it.field, v, st);
      // Reduced to 0 or 1 before storing, as update_item does when showing.
      if (st == 0) store_int(it.key, v != 0 ? 1 : 0);
      break;
    }
    case K::kText:
    case K::kColour: {
      std::string t(static_cast<std::size_t>(it.kind == K::kText ? it.width : alt_width(it)), ' ');
      if (it.kind == K::kText)
        ui::XSGTXT(it.field, t, st);
      else
        ui::XSGALT(it.field, t, st);
      // Stored at full buffer width with its trailing blanks, which matches the width update_item
      // reads it back with.
      if (st == 0) store_text(it.key, t);
      break;
    }
    case K::kArrayReal: {
      float v = 0.0f;
      ui::XSGREA(it.field, v, st);
      if (st == 0) store_element(it.key, it.element, v);
      break;
    }
    case K::kSwitch: {
      std::string t(30, ' ');
      ui::XSGALT(it.field, t, st);
      if (st != 0) break;
      const std::string c = trim(t);
      // Stored in upper case, the only spelling update_item shows as "On". A text that is neither
      // On nor Off, in any case, stores nothing and still leaves st at 0.
      if (equal_any_case(c, "On")) store_text(it.key, padded("ON", it.width));
      if (equal_any_case(c, "Off")) store_text(it.key, padded("OFF", it.width));
      break;
    }
  }
}

// Puts a line of PIECES, one blank before each after the first, into the
// message buffer; the pieces flow onto further lines at the line width.
void message_line(std::initializer_list<std::string_view> pieces) {
  // The first piece starts the line through MSGPUT and the rest are appended, so the flag must
  // drop after the first round or each piece would start a line of its own.
  bool first = true;
  for (std::string_view p : pieces) {
    if (first)
      base::MSGPUT(p);
    else
      base::MSGATX(1, p);
    first = false;
  }
}
// Builds the line and then issues it with the severity. Callers that want other text around the
// line, as the blank lines in fatigue_constants, use message_line and issue it themselves.
void message(std::initializer_list<std::string_view> pieces, int32_t severity) {
  message_line(pieces);
  base::MSGUSE(severity);
}

// The constants that must be above 0, with their labels. A value typed
// above 0 but below the smallest normal single precision value is kept as
// 0 (or as a number no run can compute with), so it is refused as well.
constexpr std::pair<std::string_view, std::string_view> kPositiveConstants[] = {
    {"Fat", "Target Fatigue Life"},       {"FatExp", "Fatigue Exposure Time"},
    {"FatSF", "Default Fatigue Safety Factor"}, {"FPDUni", "Global Fatigue Part Damage"},
    {"Mar", "Marshall reduction"},        {"GSax", "Axial Global SCF"},
    {"GSipb", "In Plane Global SCF"},     {"GSopb", "Out of Plane Global"}};

// False, reported, when a constant that must be above 0 would be kept below
// the smallest normal single precision value; nothing is stored then.
bool positive_constants_kept() {
  // Stops at the first refused constant, so one message is given per attempt. The limit also
  // catches 0, negative numbers and, because the comparison fails, a value that is not a number.
  for (const auto& [field, label] : kPositiveConstants) {
    float v = 1.0f;
    int32_t st = 0;
    ui::XSGREA(field, v, st);
    // A field that cannot be read is passed over here; accept_item meets the same failure later
    // and reports it through its status. A typed 1e-40 is above 0 but below FLT_MIN, and is
    // refused.
    if (st != 0 || v >= FLT_MIN) continue;
    base::MSGPUT(std::string(label) + ": the value is kept as");
    base::MSGARE(1, v, "Pretty", 5);
    base::MSGATX(1, "in single precision; it must be at least 1.1754944e-38. No fatigue constant is changed.");
    base::MSGUSE(2);
    return false;
  }
  return true;
}

// "Def+Fat+Acc": the constants, the run to accumulate and the default SN
// curve, each checked before it is stored.
void fatigue_constants(const Group& g, bool accept, int32_t& status) {
  if (!accept) {
    update_items(g.items, status);
    return;
  }
  // Runs before the first store, so a refusal leaves all fatigue settings as they were. The later
  // refusals, for the run and the curve, come after some constants are already stored.
  if (!positive_constants_kept()) {
    status = 1;
    return;
  }
  int32_t failed = 0, st = 0;
  // Accepts a single item by its field name. This lets accept follow its own order and leave out
  // "FatAcc" and "DSN", which need checks that accept_item does not make; a name not in the table
  // is passed over silently.
  auto one = [&](std::string_view field) {
    for (const Item& it : g.items)
      if (it.field == field) {
        accept_item(it, st);
        if (st != 0) failed = 1;
      }
  };
  for (std::string_view f : {"Fat", "FatExp", "FatSF", "FPDUni"}) one(f);

  // The run whose damage is accumulated.
  std::string run(8, ' ');
  ui::XSGTXT("FatAcc", run, st);
  std::string name = trim(run);
  // A field that cannot be read, a blank one and "NONE" all mean that no run is accumulated, and
  // none of them is an error.
  if (st != 0 || name.empty() || name == "NONE") {
    name = "NONE";
  } else if (name != "USERSPEC" && name != "Userspec") {
    // Any name other than the two spellings of the user-specified run must be an existing run of
    // type FATIGUE. The lookup gets the name padded to 8, the width of run names.
    respdata::RunRow row;
    int32_t rec = 0;
    respdata::FCGRUN(padded(name, 8), row, rec);
    // The type is looked at only when a record was found, since the row holds nothing to judge
    // otherwise.
    if (rec <= 0 || trim(row.type) != "FATIGUE") {
      // One message, framed by a blank line before and after.
      base::MSGPUT(" ");
      if (rec <= 0)
        message_line({"The Run Name:", name, "you have defined to be added to the", "total accumulated fatigue, does not",
                 "exist. Accumulate fatigue run is", "reset to NONE.  Please try again."});
      else
        message_line({"The Run Name:", name, "you have defined to be added to the", "total accumulated fatigue, is a",
                 padded(row.type, 16), "run, not a FATIGUE run. Accumulate", "fatigue run is reset to NONE.",
                 " Please try again."});
      base::MSGPUT(" ");
      base::MSGUSE(1);
      // The reset is stored before returning. The curve and the constants below are then not read,
      // while the four accepted above stay stored.
      store_text("ACCUMULATE FATIGUE RUN", padded("NONE", 8));
      status = 1;
      return;
    }
  }
  // Reached with "NONE", a user-specified run or a checked fatigue run, so an unchecked name is
  // not stored.
  store_text("ACCUMULATE FATIGUE RUN", padded(name, 8));

  // The default SN curve.
  std::string curve(16, ' ');
  ui::XSGTXT("DSN", curve, st);
  const std::string cname = trim(curve);
  // "$NONE", the name that update shows for no curve, is taken back as none.
  if (st != 0 || cname.empty() || cname == "$NONE") {
    store_text("DEFAULT SN CURVE", padded("$NONE", 16));
  } else {
    int32_t dir = 0, rec = 0, found = 0;
    FGCADR("SNC", padded(cname, 16), dir, rec, found);
    // A negative result covers both a deleted curve, -1, and one that does not exist; the
    // distinction matters only for the message. The return keeps the old curve and skips the
    // factors below.
    if (found < 0) {
      message({"SN curve", cname, found == -1 ? "has been deleted." : "does not exist."}, 1);
      status = 1;
      return;
    }
    store_text("DEFAULT SN CURVE", padded(cname, 16));
  }
  one("Mar");
  for (std::string_view f : {"Mpa", "MSipb", "MSopb", "GSax", "GSipb", "GSopb", "BSFipb", "BSFopb"}) one(f);
  // Failures are gathered in one flag because accept_item gives a status per item. The run and
  // curve fields do not count here, as a failed read of either was taken as none.
  status = failed;
}

// "Def+Def": the general constants with the list of phase angles.
void general_constants(const Group& g, bool accept, int32_t& status) {
  FrameDefineState& s = frameDefineState();
  constexpr int32_t kRoom = 50;
  std::vector<float> a(kRoom, 0.0f);
  if (!accept) {
    update_items(g.items, status);
    int32_t count = 0, st = 0;
    tabledb::DAGERA("PHASE ANGLES", kRoom, 1, count, a, st);
    // Remembered for the accept, which removes the old list only if the update found one.
    s.phase_angles_found = st < 0 ? 0 : count;
    // Radians to degrees for display. The whole buffer is converted, but only the values counted
    // above are shown.
    for (float& v : a) v *= 57.295776f;
    int32_t stored = 0;
    ui::XSPRVC("Phi", a, s.phase_angles_found, stored, st);
    if (st != 0) status = 1;
    return;
  }
  accept_items(g.items, status);
  if (s.phase_angles_found > 0) tabledb::DADERA("PHASE ANGLES");
  int32_t n = 0, st = 0;
  ui::XSGRVC("Phi", a, kRoom, n, st);
  if (st != 0 || n <= 0) return;
  // Sorting puts equal angles next to each other, which the comparison below depends on, and gives
  // the stored list in ascending order.
  std::sort(a.begin(), a.begin() + n);
  std::vector<float> kept{a[0]};
  // Each angle is compared with its sorted neighbour, not with the last one kept. The angles 10,
  // 10.005 and 45 are reduced to 10 and 45. In a run of steps below 0.01 degrees, such as 0,
  // 0.008, 0.016, only the first remains.
  for (int32_t i = 1; i < n; ++i)
    if (std::abs(a[static_cast<std::size_t>(i)] - a[static_cast<std::size_t>(i - 1)]) > 0.01f)
      kept.push_back(a[static_cast<std::size_t>(i)]);
  // Back to radians only now, so that the tolerance above works in degrees.
  for (float& v : kept) v *= 0.017453292f;
  // The array is removed before writing from element 1, because the new list may be shorter and
  // old angles must not remain behind it.
  tabledb::DADERA("PHASE ANGLES");
  tabledb::DACHRA("PHASE ANGLES", static_cast<int32_t>(kept.size()), kept, 1, st);
  if (st != 0) status = 1;
}

// "Def+JPm": the reals with the minimum gap control, shown with an
// initial capital and stored in upper case.
void joint_parameters(const Group& g, bool accept, int32_t& status) {
  int32_t st = 0;
  if (!accept) {
    update_items(g.items, status);
    std::string t = get_text("MIN. GAP CONTROL", 4);
    // get_text returns a copy, so the change of case affects the display only and not the held or
    // stored text. The cast to unsigned char is needed because toupper and tolower are undefined
    // for negative character values.
    for (std::size_t i = 0; i < t.size(); ++i)
      t[i] = static_cast<char>(i == 0 ? std::toupper(static_cast<unsigned char>(t[i]))
                                      : std::tolower(static_cast<unsigned char>(t[i])));
    ui::XSPALT("GMROpt", t, st);
    if (st != 0) status = 1;
    return;
  }
  // The reals are stored before the gap control is read, so a failure there still leaves the new
  // reals in place.
  accept_items(g.items, status);
  std::string got(4, ' ');
  ui::XSGALT("GMROpt", got, st);
  if (st != 0) {
    status = 1;
    return;
  }
  // Undoes the mixed case made for the display; the setting is kept in capitals.
  for (char& c : got) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  store_text("MIN. GAP CONTROL", got);
}

// "Def+MRe+Opt": the options; accept also keeps the target usage factor.
void redesign_options(const Group& g, bool accept, int32_t& status) {
  if (!accept) {
    update_items(g.items, status);
    return;
  }
  // Must come before the copy below, since accepting the items is what refreshes the held target.
  // If the target was never read or stored, the lookup creates it as 0.
  accept_items(g.items, status);
  // The value accepted (or, after a failed get, the one held), without
  // reading the setting again.
  frameDefineState().redesign_target = heldReals()["MEMBER RED TARGET"];
}

// The redesign sections, kept in module state and in the text-array
// setting "MEMBER RED SECTIONS", so that the names outlive the session
// as their count "MEMBER RED ANTSEC" does.
std::vector<std::string>& sectionList() {
  static std::vector<std::string> s;
  return s;
}
constexpr int32_t kMaxSections = 500;

void redesign_sections(const Group&, bool accept, int32_t& status) {
  std::vector<std::string>& list = sectionList();
  int32_t st = 0;
  if (!accept) {
    const int32_t n = get_int("MEMBER RED ANTSEC");
    // With no sections the field is left untouched and the list in memory is not reloaded.
    if (n < 1) return;
    // The saved names are read only when the list in memory does not fit the stored count, as at
    // the start of a session. With equal lengths the list in memory is used as it is.
    if (static_cast<int32_t>(list.size()) != n) {
      std::vector<std::string> saved(static_cast<std::size_t>(n), std::string(8, ' '));
      int32_t count = n;
      tabledb::DAGETA("MEMBER RED SECTIONS", n, 1, count, saved, 8, st);
      if (st < 0) count = 0;
      // Two steps: the first drops entries the read did not deliver, the second fills up with
      // blank names to the stored count. With a count of 3 and 2 saved names, the third row is
      // blank, and the list has the length the display below is told.
      saved.resize(static_cast<std::size_t>(std::max(count, 0)));
      saved.resize(static_cast<std::size_t>(n), std::string(8, ' '));
      list = saved;
    }
    std::vector<std::string> shown_names;
    for (const std::string& s : list) shown_names.push_back(padded(trim(s), 8));
    int32_t stored = 0;
    ui::XSPTVC("MSecTab", shown_names, n, stored, st);
    if (st != 0) status = 1;
    return;
  }
  // One row more than allowed, so that a list that is too long shows up as 501 names and is
  // refused rather than cut to 500 without notice.
  std::vector<std::string> got(kMaxSections + 1, std::string(8, ' '));
  int32_t n = 0;
  FGDTVC("MSecTab", got, kMaxSections + 1, n, st);
  if (st != 0 && n <= 0) n = 0;
  if (n > kMaxSections) {
    base::MSGPUT("Maximum allowed number of sections is $$$$.");
    base::MSGFIN(kMaxSections);
    base::MSGUSE(1);
    status = 1;
    return;
  }
  for (int32_t i = 0; i < n; ++i) {
    // Works on an upper-case copy, so the messages below can still quote the name as it was typed.
    std::string u = got[static_cast<std::size_t>(i)];
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    int32_t dir = 0, rec = 0, found = 0;
    FGCADR("SEC", u, dir, rec, found);
    if (found < 0) {
      base::MSGPUT(found == -1 ? "Section $$$$$$$$ has been deleted." : "Section $$$$$$$$ does not exist.");
      base::MSGFTX(got[static_cast<std::size_t>(i)]);
      base::MSGUSE(1);
      status = 1;
      // Nothing has been stored yet: the list in memory and the settings change only after every
      // name has passed.
      return;
    }
    got[static_cast<std::size_t>(i)] = u;
  }
  got.resize(static_cast<std::size_t>(n));
  list = got;
  // The old array is removed first, so a shorter list leaves no old names behind. With no names
  // nothing is written afterwards and put stays 0, which counts as success.
  tabledb::DADETA("MEMBER RED SECTIONS");
  int32_t put = 0;
  if (n > 0) tabledb::DACHTA("MEMBER RED SECTIONS", n, list, 8, 1, put);
  // The count must match the list just written, because the update uses it to decide whether to
  // reload and how many rows to show.
  store_int("MEMBER RED ANTSEC", n);
  if (put != 0) status = 1;
}

// "Def+Pre+CCP": the label switches, the nine colour levels with the
// eight limits between them (descending), and the legend.
constexpr std::string_view kColourKeys[9] = {"COLOR ONE", "COLOR TWO",   "COLOR THREE", "COLOR FOUR", "COLOR FIVE",
                                             "COLOR SIX", "COLOR SEVEN", "COLOR EIGHT", "COLOR NINE"};
// One limit fewer than colours: limit k lies between level k and level k + 1, so the ninth level
// has none.
constexpr std::string_view kLimitKeys[8] = {"CCLIM ONE", "CCLIM TWO",   "CCLIM THREE", "CCLIM FOUR",
                                            "CCLIM FIVE", "CCLIM SIX", "CCLIM SEVEN", "CCLIM EIGHT"};
constexpr std::string_view kLevelFields[9] = {"FirLev", "SecLev", "ThrLev", "FouLev", "FivLev",
                                              "SixLev", "SevLev", "EigLev", "NinLev"};
// The full field name is a prefix with the colour's number from 1 to 12, so "SecLim4" is the
// second limit in the field that belongs to the fourth colour.
constexpr std::string_view kLimitPrefix[8] = {"FirLim", "SecLim", "ThrLim", "FouLim",
                                              "FivLim", "SixLim", "SevLim", "EigLim"};
// The order is part of the field names: the position here plus 1 is the number behind the limit
// prefix. Moving a colour would make the accept read another colour's field.
constexpr std::string_view kLimitColours[12] = {"RED",     "ORANGE", "YELLOW",          "GREEN",
                                                "CYAN",    "MAGENTA", "VIOLET",         "BLUE",
                                                "ANTI-BACKGROUND", "ABSINTHE", "REDDISH-BROWN", "DARK-GREEN"};

void colour_coding(const Group&, bool accept, int32_t& status) {
  int32_t st = 0;
  if (!accept) {
    update_items(kPreCcpHead, status);
    for (int k = 0; k < 9; ++k) {
      ui::XSPALT(kLevelFields[k], get_text(kColourKeys[k], 30), st);
      if (k < 8) {
        const float lim = get_real(kLimitKeys[k]);
        // The same limit goes into all twelve fields of the level, so the right number is there
        // whichever colour is chosen afterwards; the accept reads only the field of that colour.
        for (int f = 1; f <= 12; ++f) ui::XSPREA(std::string(kLimitPrefix[k]) + std::to_string(f), lim, st);
      }
    }
    update_items(kPreCcpTail, status);
    return;
  }
  int32_t failed = 0;
  for (const Item& it : kPreCcpHead) {
    // The drawing library writes texts along lines as the new label
    // alignment says, from before the colour coding is stored.
    if (it.field == "Col_Cod") {
      const auto held = heldInts().find("LABEL ALIGNMENT");
      // Depends on "LabAlig" standing before "Col_Cod" in the table, so that the held value is
      // already the new one. If nothing is held, the alignment is taken as off.
      gdrawing::DWSTAL(held != heldInts().end() && held->second != 0 ? 1 : 0);
    }
    accept_item(it, st);
    if (st != 0) failed = 1;
  }
  // Read before the loop overwrites it: it is the fallback for the first level when its colour is
  // not among the twelve.
  float previous = get_real(kLimitKeys[0]);
  for (int k = 0; k < 8; ++k) {
    std::string colour(30, ' ');
    ui::XSGALT(kLevelFields[k], colour, st);
    if (st != 0) {
      failed = 1;
      // A level whose colour cannot be read keeps its stored colour and limit, and the next level
      // is compared with the last limit that was accepted.
      continue;
    }
    store_text(kColourKeys[k], colour);
    // Starts from the limit above, so a colour without a limit field, or a limit that cannot be
    // read, repeats the previous limit and passes the order check.
    float limit = previous;
    const std::string c = trim(colour);
    for (int f = 0; f < 12; ++f)
      if (c == kLimitColours[f]) {
        float v = 0.0f;
        ui::XSGREA(std::string(kLimitPrefix[k]) + std::to_string(f + 1), v, st);
        if (st == 0)
          limit = v;
        else
          failed = 1;
      }
    store_real(kLimitKeys[k], limit);
    // Equal neighbours are allowed. Limits 1.0, 0.8, 0.9 stop at the third, as 0.9 is above 0.8.
    // The first level is exempt because previous still holds the old stored limit there, not a
    // value from this dialog.
    if (k > 0 && limit > previous) {
      base::MSGPUT("Limit values must be in descending order");
      base::MSGUSE(1);
      status = 1;
      return;
    }
    previous = limit;
  }
  std::string ninth(30, ' ');
  ui::XSGALT(kLevelFields[8], ninth, st);
  if (st == 0)
    store_text(kColourKeys[8], ninth);
  else
    failed = 1;
  // Given its own status, since accept_items only ever raises it to 1 and the failures of the loop
  // are counted separately.
  int32_t tail = 0;
  accept_items(kPreCcpTail, tail);
  status = failed != 0 || tail != 0 ? 1 : 0;
}

void time_history_files(const Group&, bool accept, int32_t& status);
void time_series_file(const Group&, bool accept, int32_t& status);

// C++ has no arrays of length 0, so one dummy item stands here. Groups that use it pass a span of
// length 0, and the dummy is not walked.
constexpr Item kNoItems[1] = {{K::kInt, "", ""}};


// "Def+THD": the names of the time-history files, derived once from the
// results interface file's.
void time_history_files(const Group&, bool accept, int32_t& status) {
  FrameDefineState& s = frameDefineState();
  int32_t st = 0;
  if (!accept) {
    ui::XSPALT("THToFile", padded(s.time_history_to_file ? "On" : "Off", 30), st);
    std::string prefix, name;
    // A value other than 0 says that names of their own were stored before. Otherwise they are
    // derived from the results interface file and the mark is set, so later changes to that file's
    // name no longer reach them.
    if (get_int("FIL THD FRST") != 0) {
      prefix = get_text("FIL THD PRFX", 80);
      name = get_text("FIL THD NAME", 80);
    } else {
      prefix = get_text("FIL RIF PRFX", 80);
      name = get_text("FIL RIF NAME", 80);
      store_text("FIL THD PRFX", prefix);
      // Only a leading capital R is changed: "RTEST" becomes "FTEST", and a name that starts
      // otherwise is taken over unchanged.
      if (!name.empty() && name[0] == 'R') name[0] = 'F';
      store_text("FIL THD NAME", name);
      store_int("FIL THD FRST", 1);
    }
    const std::string ext1 = get_text("FIL THD EXT1", 72), ext2 = get_text("FIL THD EXT2", 72);
    // Each step runs only if the one before succeeded, so st still holds the first failure at the
    // end.
    ui::XSPTXT("Prefix", prefix, st);
    if (st == 0) ui::XSPTXT("Name", name, st);
    if (st == 0) ui::XSPALT("Format1", ext1, st);
    if (st == 0) ui::XSPALT("Format2", ext2, st);
    status = st != 0 ? 1 : 0;
    return;
  }
  std::string onoff(3, ' ');
  ui::XSGALT("THToFile", onoff, st);
  // Switching off changes only the flag; the names and formats stay stored for the next time.
  if (st == 0 && equal_any_case(trim(onoff), "Off")) {
    s.time_history_to_file = false;
    return;
  }
  std::string prefix(80, ' '), name(80, ' '), f1(72, ' '), f2(72, ' ');
  ui::XSGTXT("Prefix", prefix, st);
  if (st == 0) ui::XSGTXT("Name", name, st);
  if (st == 0) ui::XSGALT("Format1", f1, st);
  // All three are read before anything is stored, so a failure leaves the old names and the flag
  // as they were.
  if (st != 0) {
    status = 1;
    return;
  }
  int32_t st2 = 0;
  ui::XSGALT("Format2", f2, st2);
  // The second format is optional: if it cannot be read, it is stored as blanks and the accept
  // still succeeds.
  if (st2 != 0) f2.assign(72, ' ');
  store_text("FIL THD PRFX", prefix);
  store_text("FIL THD NAME", name);
  store_text("FIL THD EXT1", f1);
  store_text("FIL THD EXT2", f2);
  s.time_history_to_file = true;
}

// "Def+FST": the file of fatigue stress time series, in module state.
void time_series_file(const Group&, bool accept, int32_t& status) {
  FrameDefineState& s = frameDefineState();
  int32_t st = 0;
  if (!accept) {
    // Filled in only once per session, so values accepted later survive the next update.
    if (!s.fst_defaults_set) {
      s.fst_prefix = padded("Tessiform", 80);
      s.fst_name = padded("FST", 80);
      s.fst_form = ".txt";
      s.fst_on_file = false;
      s.fst_read = true;
      s.fst_direction = padded("Read", 72);
      s.fst_defaults_set = true;
    }
    ui::XSPTXT("Prefix", s.fst_prefix, st);
    if (st == 0) ui::XSPTXT("Name", s.fst_name, st);
    if (st == 0) ui::XSPALT("FilForm", s.fst_form, st);
    if (st == 0) ui::XSPALT("FatStrTimSer", s.fst_direction, st);
    status = st != 0 ? 1 : 0;
    return;
  }
  std::string onoff(3, ' ');
  ui::XSGALT("FSTOnFile", onoff, st);
  if (st == 0 && equal_any_case(trim(onoff), "Off")) {
    s.fst_on_file = false;
    return;
  }
  // Reached for any text but "Off", and also when the switch could not be read. It is set before
  // the names are read, so it holds even if one of them fails.
  s.fst_on_file = true;
  std::string prefix(80, ' '), name(80, ' '), form(4, ' '), dir(72, ' ');
  ui::XSGTXT("Prefix", prefix, st);
  // Each value is taken over as soon as it is read. After a failure the earlier ones are new and
  // the rest old, unlike time_history_files, which stores nothing until its required fields are
  // read.
  if (st == 0) s.fst_prefix = prefix;
  if (st == 0) ui::XSGTXT("Name", name, st);
  if (st == 0) s.fst_name = name;
  if (st == 0) ui::XSGALT("FilForm", form, st);
  if (st == 0) {
    // The alternative is shown with its leading point; either spelling is taken.
    const std::string f = trim(form);
    // Both ".txt" and "txt" become ".txt". At most three characters follow the point, so "text"
    // becomes ".tex".
    s.fst_form = "." + (f.starts_with(".") ? f.substr(1) : f).substr(0, 3);
  }
  if (st == 0) ui::XSGALT("FatStrTimSer", dir, st);
  if (st == 0) {
    s.fst_direction = dir;
    // Only the exact word "Write" selects writing; any other text means reading.
    s.fst_read = trim(dir) != "Write";
  }
  if (st != 0) status = 1;
}

}  // namespace

// A row with a third entry has its own routine for update and accept; the others consist of their
// items alone. "Pre+CCP" lists just its head items, and colour_coding names its tables itself, so
// changing the items in that row does not change what the routine handles.
std::span<const Group> groups() {
  // Built on first use: the tables of other files read it while they
  // are initialised.
  static const Group kGroups[] = {
    {"Def", kDef, &general_constants},
    {"JPm", kJPm, &joint_parameters},
    {"CPm", kCPm},
    {"MPm", kMPm},
    {"BSp", kBSp},
    {"LYC", kLYC},
    {"STDVER", kSTDVER},
    {"HEOL", kHEOL},
    {"PSl", kPSl},
    {"FaPa", kFaPa},
    {"LNC", kLNC},
    {"RNS", kRNS},
    {"Sov", kSov},
    {"GVR", kGVR},
    {"JTV", kJTV},
    {"RCO", kRCO},
    {"PBS", kPBS},
    {"Ecc", kEcc},
    {"Fat", kFat, &fatigue_constants},
    {"FSF", kFsf},
    {"Wid+Ban", kWidBan},
    {"RFL", kRFL},
    {"AIS", kAIS},
    {"ISO", kISO},
    {"Pre+Str", kPreStr},
    {"Pre+CCP", std::span<const Item>(kPreCcpHead), &colour_coding},
    {"Pre+Prt", kPrePrt},
    {"Pre+Res", kPreRes},
    {"MRe+Opt", kMReOpt, &redesign_options},
    {"MRe+Sec", std::span<const Item>(kNoItems, 0), &redesign_sections},
    {"Pre+For", kPreFor},
    {"Pre+Rea", kPreRea},
    {"THD", std::span<const Item>(kNoItems, 0), &time_history_files},
    {"FST", std::span<const Item>(kNoItems, 0), &time_series_file},
  };
  // The span points into a static table, so it and the groups in it stay valid for the rest of the
  // program.
  return kGroups;
}

// Exact, case-sensitive search from the top. It returns null for an unknown word, so the caller
// must check; the pointer refers to the static table and is not to be freed.
const Group* find_group(std::string_view word) {
  for (const Group& g : groups())
    if (g.word == word) return &g;
  return nullptr;
}

// A failure does not stop the walk, so one bad field leaves the others shown. status is only ever
// set to 1 and not cleared, so the caller must start it at 0.
void update_items(std::span<const Item> items, int32_t& status) {
  for (const Item& it : items) {
    int32_t st = 0;
    update_item(it, st);
    if (st != 0) status = 1;
  }
}

void accept_items(std::span<const Item> items, int32_t& status) {
  for (const Item& it : items) {
    // Fresh for each item, so that an earlier failure cannot be mistaken for one of the next item.
    int32_t st = 0;
    accept_item(it, st);
    if (st != 0) status = 1;
  }
}

// Refers to the live list, which an update or accept of the sections group can replace; copy it to
// keep a fixed state. It may be empty until that group has been updated or accepted, even if names
// are stored.
const std::vector<std::string>& redesignSections() { return sectionList(); }

}  // namespace framecheck

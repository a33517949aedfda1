#pragma once
// Data sets and bodies: their SUP rows in directory 1, the common data set
// "COMMON" in lists of data-set names, the coupled pairs of a multiple-body
// solution, and the split of a body or body-pair selection into its bodies
// and the code under which its matrices are stored.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace respdata {

// The name of the common data set (directory 1).
inline constexpr std::string_view kCommonDataSet = "COMMON";

// Creates one SUP row in the current directory (the caller makes directory
// 1 current) with its eight fields: NAME (16), TYPE, INDEX, TEXT (72),
// HIERARCHY, DIRECTORY, DATA (72), RIFNUMBER. An existing row of the same
// name is not looked for. The status of the row creation is passed on;
// when it is not 0 nothing is stored.
void RSPSUP(std::string_view name, int32_t type, int32_t index, std::string_view text, int32_t hierarchy,
            int32_t directory, std::string_view data, int32_t rifnumber, int32_t& status);

// The SUP row of the common data set of a new database, in directory 1: its
// name from the setting "BODY NAME" ("COMMON" while it holds its initial
// value), type 0, index 0, text "Directory 1 for Common Data", hierarchy 0,
// directory 1, results file 0. A row of that name already there is kept.
// The caller's directory is current again on return.
void create_common_data_set(int32_t& status);

// Pair code of the bodies at list positions I and J: each right-justified
// in two characters with a point between (1 and 2 give " 1. 2").
std::string pair_code(int32_t i, int32_t j);

// Removes the first "COMMON" from the N names and, when the setting
// "MULTIPLE BODY" is 1, appends every ordered pair of two different names
// ("A-B"). Pairs beyond MAXNAMES (at most the size of NAMES) are counted in
// STATUS; the list stays valid.
void RSRMCO(int32_t maxnames, std::span<std::string> names, int32_t& n, int32_t& status);

// Splits SELECTION, one body name or two body names joined by one
// separator character ("HULL-BARGE"), against the data sets of directory 1
// ("COMMON" left out). One body: BODY1 its name, BODY2 blank, CODE the
// selection. A pair: BODY1 and BODY2 the names, CODE their pair code. A
// selection that is neither: STATUS -1, CODE blank. The outputs keep their
// widths (16 when empty).
void RSBODN(std::string_view selection, std::string& code, std::string& body1, std::string& body2, int32_t& status);

// What a SUP row of directory 1 names: nothing, the common data set
// (directory 1), a body (a directory that FILE READ made for it, named
// "Body directory: ...") or a superelement of the structural model.
enum class DataSetKind { kNone, kCommon, kBody, kSuperelement };
struct DataSetPlace {
  DataSetKind kind = DataSetKind::kNone;
  int32_t directory = 0;  // SUP.DDS of the row, 0 for kNone
};
// The row of NAME (trailing blanks ignored) among directory 1's data sets;
// the caller's directory is current again on return.
DataSetPlace data_set_place(std::string_view name);
// True when directory DIR of the database on UNIT is a body's (its name
// begins with "Body directory: ").
bool is_body_directory(int32_t unit, int32_t dir);

}  // namespace respdata

#pragma once
// The tables of the response data and of the results files, defined from
// lists of their fields: SUP (data sets, bodies and superelements), the
// seventeen response tables, and RIF, LST and RES (results interface files,
// loadsets and load cases). Every table is of the initialising kind; key
// fields get a key index of block length 1000; dynamic arrays are defined as
// such. Definition errors are counted by the table database and reported
// when the directory's definition is closed.

#include <cstdint>
#include <span>
#include <string_view>

#include "tabledb/core/ds.h"

namespace respdata {

// One field of a table definition. Array and text lengths of 0 stand for
// "none"; a dynamic kind (JIARD, JRARD, JCARD) is defined as a dynamic array.
struct FieldDef {
  std::string_view key;   // "TRC.NAM"
  int32_t kind;
  int32_t array_length;
  int32_t text_length;
  std::string_view description;
};

struct TableDef {
  std::string_view name;
  std::string_view description;
  std::span<const FieldDef> fields;
};

// Defines the table and its fields, in order, in the current directory.
void define_table(const TableDef& table);

// Response tables, in the order RSDTAB defines them.
std::span<const TableDef> response_tables();

// SUP in the current directory; status 0.
void RSDSUP(int32_t& status);
// The seventeen response tables in the current directory, in the order BOD,
// LTC, LTD, MAC, MAD, SPP, TIC, TRC, TRD, 2TC, 2TD, WAC, WAD, FAC, FAD, SPD,
// SPC; status 0.
void RSDTAB(int32_t& status);

// Results-file tables: RIF, LST and RES in the current directory; status 0.
void FCDRIF(int32_t& status);
void FCDLST(int32_t& status);
void FCDRES(int32_t& status);

// Sections (SEC) and eccentricities (ECC) of the member model in the
// current directory.
void define_section_tables();

}  // namespace respdata

#pragma once
// The FILE command's callback: FILE OPEN reads the superelement list of a
// direct-access results interface file (".KVN"), FILE TRANSFER copies one
// superelement's model and result cases into the model database, FILE
// EXIT saves and closes everything and ends the program.

#include <cstdint>
#include <string>

#include "ui/menu/cbktable.h"

namespace app {

// Action texts and the dialog keys each reads:
//   "Fil+Ope+Upd"  puts the dialog's defaults ("RifPrf", "RifNam", "LodSet")
//   "Fil+Ope+Acc"  reads "RifPrf", "RifNam", "LodSet"
//   "Fil+Tra+Upd"  puts the first listed superelement ("SupRef", "SupNam")
//   "Fil+Tra+Acc"  reads "SupRef", "SupNam"
//   "Fil+Exi+Acc"  (no keys)
const ui::LuCbkTable& KDFILE_table();

// Status 0 done, 1 refused (after a message), -1 after FILE EXIT (the
// program ends).
void KDFILE(std::string& text, int32_t& status);

// FILE OPEN of PREFIX + NAME + ".KVN" for LOADSET. Status 0 or 1.
void file_open(std::string_view prefix, std::string_view name, std::string_view loadset, int32_t& status);
// FILE TRANSFER of the superelement with hierarchy reference REF under
// NAME. Status 0 or 1.
void file_transfer(int32_t ref, std::string_view name, int32_t& status);
// FILE EXIT. Status -1, or 1 when closing the database failed.
void file_exit(int32_t& status);
// The closing message of a transfer: the superelement's name and counts,
// wrapped between words when it is longer than a line.
void report_transferred(std::string_view name, int64_t elements, int64_t joints, int64_t cases);

}  // namespace app

#pragma once
// DELETE of the results of frame checks and runs, and the member pick that
// names the members under the cursor.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ui/menu/cbktable.h"

namespace framecheck {

// DELETE of check results and runs: "Del+Chk+Upd" and "Del+Fcf+Upd" propose
// a run, "Del+Chk|Fcf|Ucf|Run+Acc" delete the run named by "RunNam" with
// its results and layout. STATUS 0 done, 1 error.
void FCDELU(std::string& action, int32_t& status);
const ui::LuCbkTable& FCDELU_table();

// Deletes the run NAME (which must exist) with the result records that its
// RUN.RES list names, each checked to be a live record of its table first,
// and its CTB record. STATUS 1, with nothing deleted, for a kind that
// cannot be deleted; otherwise left as it is.
void FCDRUN(std::string_view name, int32_t& status);

// Defines the tables of member and punching check results (CHK, PCH) in
// the current directory, the least that their deletion needs, and those
// that the member drawing reads: sections and eccentricities (SEC, ECC)
// and the load-case extremes (XTR).
void define_check_result_tables();

// The pick callback of the member name fields: "...+Pck" offers the names
// of the members under the pick position "PickX", "PickY" in
// "PickHitValue" and "PickHitDesc".
void FCXMEM(std::string& action, int32_t& status);
// The member name of MEM record RECORD with FILTER (" " every member; "B",
// "C" by its status pair); blank for no live member.
void FGMNAM(int32_t record, std::string_view filter, std::string& name);

// The objects under a pick position: the drawing library's pick input
// (drawing_pick) until another source is installed. Returns the count
// stored in IDS.
using PickSource = int32_t (*)(int32_t x, int32_t y, std::span<int32_t> ids);
void set_pick_source(PickSource source);
// The answer of a pick that hit IDS (MEM record addresses), as FCXMEM
// gives it; STATUS as FCXMEM's.
void answer_pick(std::span<const int32_t> ids, int32_t& status);

// The message of a failed value exchange of ROUTINE ("FCDELU", "FCXMEM")
// with its status ST; STATUS becomes 1.
void exchange_failed(std::string_view routine, int32_t st, int32_t& status);

}  // namespace framecheck

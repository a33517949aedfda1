#pragma once
// Superelements, loadsets and results files: the no-superelement guard, a
// superelement's directory by name, the selection of a superelement on the
// current results file, the superelement list and print of a results file,
// the SUP and LST rows of a transfer, the start-up check of every loadset's
// results file, runs by name and the sorted index of the usage tables.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace respdata {

// The loadset text of a loadset that cannot be used.
inline constexpr std::string_view kNoLoadset = "** None **";

// The application's current units code (stored with a new loadset) and
// session index (set from a run).
void set_units_code(int32_t code);
int32_t units_code();
void set_session_index(int32_t index);
int32_t session_index();

// STATUS 1 (with a warning) when directory 1 is current: no superelement.
void FCNSUP(int32_t& status);

// The superelement directory lookup; the only option there is.
enum class SuperelementOption { kGet };
// IDIR := SUP.DDS of superelement NAME (16); status 1 when it does not exist.
// The current directory is unchanged on return.
void SUPDIR(SuperelementOption option, std::string_view name, int32_t& idir, int32_t& status);

// Reads SUP.HIE of superelement NAME (blank: the setting "SUPERELEMENT") and
// selects it on the current results file; status 1 on failure.
void SUPHIE(std::string_view name, int32_t& href, int32_t& status);

// Checks the results file of every loadset (LST.USE) and selects LOADSET
// (16; blank: none), which becomes "** None **" when it cannot be used.
// Status 1 when its results file cannot be made current.
void FCSELR(std::string& loadset, int32_t& status);

// False when directory 1 cannot hold what this program saved in it: its
// superelement, loadset and results-file tables missing, the setting
// "SUPERELEMENT" missing or naming no SUP row, or the loadset LOADSET (16;
// blank or "** None **": none) without an LST row whose first load case
// leads to a RIF row. Read only, for the opening of a database whose
// selection failed: such a database is damaged, not the results file.
bool stored_selection_holds(std::string_view loadset);

// The superelement list of the current results file: N superelements with
// their hierarchy references HREF (N 0: a file without hierarchy, one row).
// The output arrays hold at least max(N, 1) entries; ROUTE texts keep their
// size (150 when empty).
void SUPLST(int32_t& n, std::span<const int32_t> href, std::span<int32_t> index, std::span<int32_t> itype,
            std::span<int32_t> iidx, std::span<int32_t> senum, std::span<std::string> route, int32_t& status);
// Prints the superelement table; every NAMES(i) becomes "Unknown".
void SUPPRT(int32_t n, std::span<const int32_t> itype, std::span<const int32_t> iidx, std::span<const int32_t> senum,
            std::span<const std::string> route, std::span<std::string> names);

// A new LST row (in the current directory).
void FCPLST(std::string_view name, std::string_view text, int32_t itype, int32_t icmplx, int32_t n,
            std::span<const int32_t> irec, int32_t& status);
// A new SUP row (in the current directory).
void FCPSUP(std::string_view name, int32_t itype, int32_t idx, std::string_view text, int32_t ihie, int32_t idds,
            std::string_view data, int32_t irif, int32_t& status);

// The RUN row NAME (8): IAREC its address, or -1 with the outputs unchanged.
struct RunRow {
  std::string name, text, code, type, loadset;
  float strlim = 0.0f;
};
void FCGRUN(std::string_view name, RunRow& run, int32_t& iarec);
// With ACTION "PUT": creates a RUN row with the fields of RUN and the
// session index as RUN.KEY, IAREC its address (-1 when it cannot be made),
// then lets the run-layout writer (if one is installed) write the run's
// result-table layout with ISTAT the creation status. Any other action
// gets the row as above.
void FCGRUN(std::string_view action, RunRow& run, int32_t& iarec, int32_t& istat);
// The writer of a new run's result-table layout, installed by the program.
using RunLayoutWriter = void (*)(std::string_view name, std::string_view code, std::string_view kind,
                                 int32_t& istat);
void set_run_layout_writer(RunLayoutWriter writer);
bool run_layout_writer_installed();

// Switches the sorted index of USE.INT ("MEMBER") or of PCH.NAM, USE.INT
// and USB.INT (any other kind); SWITCH "OFF" switches off, others on.
void FCSORT(std::string_view kind, std::string_view onoff);

}  // namespace respdata

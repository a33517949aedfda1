#pragma once
// The shell's services to the commands: warnings, the switch into the
// model directory, array-field lengths, the run's lists, element data from
// the model and the results file, directory sizes, the count of a run's
// elements by kind, and the connection of the stress library's hooks.
//
// Services whose work belongs to the run engine and the displays (the
// result-space estimate KDCNTP, the results store KDDSPG/KDDSLT, the SN
// curve of a check point KDGSNC, long-term deletions KDDLLT, the
// model-size record KDMSIZ) come with them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// 1: "WARNING - This functionality is not implemented" and "ACTION=" with
// ACTION; 2: the database of the KVN file is not open; 3: "Callback to S/R
// " ROUTINE " is illegal. Action code:" ACTION.
void KDWARN(int32_t code, std::string_view action, std::string_view routine);

// Number of elements of an integer-array field of a record of TABLE (in
// the current directory); 0 when the table, field or record is absent.
void KDRDIA(std::string_view table, int32_t record, std::string_view field, int32_t& length);

// FCNSUP, then directory 2 (the model directory) current unless it is;
// SAVED the directory to return to (0 when KDDIRE did not switch).
// Status 1 when there is no superelement or the switch fails.
void KDDIRE(int32_t& saved, int32_t& status);
// Makes SAVED current again when KDDIRE switched; status 1 on failure.
void KDDIRX(int32_t saved, int32_t& status);

// Appends ADDRESSES to RUN.RES, RUN.MEM, RUN.HOT or RUN.LCS (CODE "RES",
// "MEM", "HOT", "LCS") of the run record RUN in the model directory.
void KDRUNA(std::string_view code, int32_t run, std::span<const int32_t> addresses, int32_t count, int32_t& status);

// Result-point count, element type and the element's internal number of
// the MEM record MEMBER (in the model directory); all 0 when absent.
void KDMEMT(int32_t member, int32_t& points, int32_t& type, int32_t& internal);

// The number of result points of an element type: 10 for 2-D elements of
// 4 nodes, 6 for 2-D elements of 6 nodes, 4 for types 31 and 33, else 8.
int32_t result_points(int32_t type);

// Checks element INTERNAL of the current model on the results file.
// Status 0, -1 (no model directory or a number below 1), 7200 (its type
// is not in "KELDAR ELEMENTS"), 7210 (no element card), 7220 (the card
// cannot be read).
void KDELCH(int32_t internal, int32_t& external, int32_t& internal_out, int32_t& type, int32_t& family,
            int32_t& nodes, int32_t& dimension, int32_t& points, int32_t& status);

// Sizes of directory DIR of the model database in words: used is the space
// given out (SZDIR); free is what records can still take, total - used and
// the words of its deleted areas (which new records take before the
// directory grows), less a little per area that a record may leave unused.
// Status 1 when the directory cannot be selected.
void KDDCAP(int32_t dir, int64_t& total, int64_t& used, int64_t& free, int32_t& status);

// Properties of the material record RECORD (kind "MAT"): its name and up
// to CAPACITY values of MAT.PRO. Status 1 for another kind or record.
void KDTMRM(std::string_view kind, int32_t record, std::string& name, std::span<float> values, int32_t capacity,
            int32_t& count, int32_t& status);

// Nodal shell thicknesses of element INTERNAL from the results file (the
// geometry reference of its GELREF1 card, one or one per node, to GELTH):
// COUNT thicknesses (its nodes) and their MEAN. Status 0, 1 for an element
// that is not a shell (types 24, 25, 26, 28), 2 when a card is missing.
void KDELTH2(int32_t internal, std::span<float> thicknesses, float& mean, int32_t& count, int32_t& status);

// Counts the elements of the current selection, keeps the count as
// "ELEMENTS SO FAR", fills the run's element kinds and the shells-present
// flag, and, with a current run record, writes RUN.MEM grouped by kind.
// Status 1 when no selection is defined or no model directory exists.
void KDCNTE(int32_t& status);

// Connects the stress library's hooks: the member walk over the current
// selection, the superelement index, its line writer.
void install_shell_services();

}  // namespace app

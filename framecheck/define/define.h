#pragma once
// The framecheck/ layer, the library of the frame code check: its parameters
// (define/), member geometry (geometry/), result-table layouts (layouts/), the
// deletion of its results and the member pick (results/), and the model and
// member drawings (drawing/). It uses base/, tabledb/, ui/, respdata/,
// iface/, graphics/ (the kernel) and the drawing library (the top folder
// drawing/). Nothing of envfat/, respstat/, fatigue/, display/ or app/.
//
// DEFINE of the frame library's parameters: the command callback FCSDEF,
// its groups of settings over one table-driven value-text converter, and
// the record lookup by name that the groups and the member services share.
//
// This module uses respdata/ (access, directory switch, superelements),
// tabledb/, ui/, drawing/ and base/; nothing else of framecheck/.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/menu/cbktable.h"

namespace framecheck {

// --- The value-text converter --------------------------------------------------
// One row of an integer setting shown as an alternative.
struct AltRow {
  int32_t value;
  std::string_view text;
};
// The rows with the row that update shows for a value no row holds, the row
// whose value accept stores for a text no row matches (kKeep: the value the
// group held last), the number of leading characters accept compares (0:
// the whole text) and whether accept ignores case.
struct AltTable {
  std::span<const AltRow> rows;
  int32_t update_other;
  int32_t accept_other;
  int32_t first_n = 0;
  bool any_case = false;
};
constexpr int32_t kKeep = -1;

// The text update shows for VALUE.
std::string_view alt_text(const AltTable& table, int32_t value);
// The value accept stores for TEXT; HELD when the table keeps it.
int32_t alt_value(const AltTable& table, std::string_view text, int32_t held);

// --- Groups --------------------------------------------------------------------
enum class ItemKind {
  kReal,       // real setting, real field (times scale on update, divided on accept)
  kInt,        // integer setting, integer field
  kAlt,        // integer setting, alternative through a table
  kToggle,     // integer setting, logical toggle
  kText,       // text setting of `width`, text field
  kColour,     // text setting of `width`, alternative copied as it stands
  kArrayReal,  // element `element` of a real-array setting, real field
  kSwitch,     // text setting "ON"/"OFF", alternative "On"/"Off"; other texts change nothing
};
struct Item {
  ItemKind kind;
  std::string_view key;
  std::string_view field;
  const AltTable* table = nullptr;
  int32_t width = 0;    // texts; alternatives exchange 30 unless given
  int32_t element = 0;  // arrays
  float scale = 1.0f;
};

// One group: its action word and its items in the order of update and
// accept. A group with a special routine runs that in place of the items
// for the actions the routine takes.
struct Group {
  std::string_view word;
  std::span<const Item> items;
  // Runs the update (accept false) or accept (true); null: the items alone.
  void (*special)(const Group& group, bool accept, int32_t& status) = nullptr;
};

// The groups in the order of the dispatch.
std::span<const Group> groups();
const Group* find_group(std::string_view word);

// Puts every item's field from its setting; STATUS 1 when a put failed.
void update_items(std::span<const Item> items, int32_t& status);
// Gets every item's field and stores its setting. A field whose get fails
// stores nothing and makes STATUS 1; the other items are still stored.
void accept_items(std::span<const Item> items, int32_t& status);

// The print options of the application that the groups "Pfi", "Bdu" and
// "MCd" show and set; the application points them at its own.
struct PrintFlags {
  bool* pfi = nullptr;
  bool* bdu = nullptr;
  bool* mcd = nullptr;
};
void set_print_flags(const PrintFlags& flags);
bool print_flags_installed();

// Module state that later calls and other routines read.
struct FrameDefineState {
  std::string phase_kind;  // "Def+Pri+Acc"
  float phase_max = 0.0f, phase_min = 0.0f;
  int32_t phase_angles_found = 0;       // by the last "Def+Def+Upd"
  float redesign_target = 0.0f;         // "MEMBER RED TARGET"
  bool time_history_to_file = false;    // "Def+THD"
  // "Def+FST": the time-series file.
  bool fst_defaults_set = false;
  std::string fst_prefix, fst_name, fst_form;
  bool fst_on_file = false, fst_read = true;
  std::string fst_direction;
};
FrameDefineState& frameDefineState();

// "Def+FET": the exposure time and the time range of the fatigue damage;
// "TimRng+Fil": the time range list.
void exposure_time(bool accept, int32_t& status);
void time_range_list(int32_t& status);

// --- New-database defaults -------------------------------------------------------
// Installs the settings that the member drawing and the result-table
// layouts read, each with the value the reader falls back to; existing
// settings are kept. STATUS 0, or the first failing install's status.
void install_defaults(int32_t& status);

// --- The command ---------------------------------------------------------------
// DEFINE of frame parameters: "Def+<word>+Upd" fills the group's dialog
// from the settings, "Def+<word>+Acc" stores it. STATUS 0 done, 1 refused.
void FCSDEF(std::string& action, int32_t& status);
const ui::LuCbkTable& FCSDEF_table();

// The record of KIND ("MEM", "SEC", "JNT", "MAT", "SNC") named NAME.
// STATUS 0 found in the current directory, 1 found in the root directory,
// -2 not found, -1 found but marked invisible; DIRECTORY the directory it
// was found in, RECORD its address (JNOADR when none). The current
// directory is kept.
void FGCADR(std::string_view kind, std::string_view name, int32_t& directory, int32_t& record, int32_t& status);

// Gets the text list KEY into TEXTS (each entry keeps its width) and
// right-justifies each of the COUNT entries got.
void FGDTVC(std::string_view key, std::span<std::string> texts, int32_t capacity, int32_t& count, int32_t& status);

// The time-series table of time-history fatigue: 15 values per series
// (start, end and step time in rows 1 to 3; the range start, end, their
// saved-instant indices, the step interval and "TSSL" in rows 7 to 12).
// The time-history result reading fills it; while it is empty the groups
// "Def+FET" and "TimRng+Fil" do nothing.
std::vector<float>& timeSeriesTable();

// Module list of redesign sections (upper case, right-justified in 8).
const std::vector<std::string>& redesignSections();

}  // namespace framecheck

#pragma once
// The line mode's state, shared by its files. Not for use outside
// frontend/line.

#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "frontend/line/linemode.h"

namespace frontend::line_detail {

// An open command input file.
struct LuInputFile {
  std::FILE* stream = nullptr;
  std::string name;
  int32_t next_line = 1;
  bool opened_now = false;  // opened in the present reading
  bool opened_at_top = false;  // opened at the top command level
};

struct LineMode {
  std::optional<std::string> pending;  // a line that ended with a backslash
  std::deque<LuTtyToken> queue;        // tokens of the line not yet executed
  bool command_failed = false;
  bool interactive = false;
  bool line_interactive = false;       // the line being processed was typed
  int32_t errors = 0;                  // consecutive refused inputs
  bool input_refused = false;
  bool reading_files = false;
  int32_t lines_to_read = 0;
  std::vector<LuInputFile> files;      // oldest first; the back is the newest
  int32_t listing_depth = 0;           // nesting of alternatives listings
  bool help_selection_said = false;    // "Line mode selection" written once per help
  bool dbs_prompt = false;             // the start-up dialog is being answered
  bool expression_failed = false;      // an expression of the line reported an error
  bool command_failed_now = false;     // the last command's callback failed
  std::optional<double> last_interrupt;  // wall-clock seconds of the last Ctrl-C at the prompt
  bool command_completed = false;      // the last token completed a command
  bool loop_default_next = false;      // ... and the loop level's default is its loop marker
  bool first_of_line = false;          // the token being executed is the first of its line
  std::optional<std::string> word;     // the token being executed, as typed
  // The values the fields of the command being entered held before it gave
  // them new ones: a command that its callback refuses leaves them as they
  // were, so that a refused value is not offered as the next default.
  std::vector<std::pair<LuMenuItem*, LuText>> values_before;
  bool refused_in_command = false;     // its callback refused the command being entered
  int32_t input_lines = 0;             // lines read at the prompt
  bool leave_told = false;             // the command being entered said how to leave it
};
LineMode& lineMode();

// A refused input: counts it. Input from a command file or from a
// standard input that is not a terminal ends the program (exit code 2);
// at a terminal the error is reported and the prompt comes back.
void count_error();

// After a line read at the prompt: a save of the model database that
// failed on input that is not a terminal ends the program (exit code 6).
void after_prompt_line();
// The input (WHERE: its last line) ended inside a command, or with a line
// to be continued: the command is taken back, and the input that was
// written beforehand, not typed at a terminal, ends as refused (exit code
// 2; in Windows mode it goes on), the command named (on a line of its own
// AT_PROMPT).
void input_ended_inside_command(const std::string& where, bool at_prompt);
// Whether a command is being entered: below the top command level, or a
// line continued.
bool inside_command();

// After the start: a failed save of the opening ends input that is not a
// terminal before its first command (SAVE FAILED).
void after_start();

// Drops every pending journal token: the command being entered, and one
// interrupted by "#", did not take place.
void drop_pending_journal();

// Whether the line being processed was typed at a terminal (not read from
// a command file, a pipe or the start-up options).
bool typed_at_terminal();

// The end of the input: the empty text or the marker line.
bool is_end_of_input(std::string_view line);
void end_of_input_banner();

}  // namespace frontend::line_detail

#pragma once
// What the result-print callbacks share: the check that the model
// database with its superelement is open, the run table's fields, and the
// value-exchange error line.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace print {

// The start of every print callback: the directory slot 2 must hold
// directory 2 of the model database (else the three-line warning, severity
// 2, status 1) and the model must have a superelement (FCNSUP's status).
// The current directory is left as it was. True when the callback goes on.
bool modelReady(int32_t& status);

// A text as fields of the run table hold it.
std::string padded(std::string_view text, std::size_t width);
// Without leading and trailing blanks.
std::string trimmed(std::string_view text);

// The first text as a new message line, the others appended after one
// blank (directly after it when a text starts with '.', ',' or ':').
void compose(std::initializer_list<std::string_view> parts);

// Fields of one RUN record in directory 2.
struct RunFields {
  int32_t record = -1;   // -1 when the run does not exist
  std::string name;      // 8, right-justified
  std::string check;     // RUN.CHK, 8
  std::string points;    // RUN.FCP, 8
  float designLife = 0;  // RUN.DFL
};
// The run named NAME (compared right-justified); record -1 when absent.
RunFields runByName(std::string_view name);
// Makes the saved run NAME (8, right-justified) the current run with its
// own sea environment and saved state (KDGENV and KDRUNR "GET"), directory
// 2 current afterwards. Returns the first failing status, 0 when done.
int32_t readRunBack(std::string_view name);
// The run records of directory 2 in table order.
std::vector<int32_t> runRecords();
// The fields of run record REC.
RunFields runAt(int32_t rec);

// The program's identification for the headings of the print files, set
// by the start-up.
struct ProgramIdentity {
  std::string name, description, version, date;
};
ProgramIdentity& programIdentity();

// Names of the runs in the list CODE ("Exe", "SEx", "SEr", "SEl", ...),
// newest first.
std::vector<std::string> runList(std::string_view code);

}  // namespace print

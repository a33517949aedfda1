#pragma once
// fatigue/selection, the top of the fatigue check, holds the selection and
// assignment commands: SELECT ELEMENTS, CREATE FATIGUE-CHECK-POINTS and
// hotspots, weld normal lines, SN-curve and SCF assignment, DELETE, the
// fatigue-parameter definitions and the lists of the dialogs. It uses
// base/, ui/, tabledb/, iface/, respdata/, respstat/, framecheck/,
// fatigue/stress and fatigue/run; nothing of display/, app/print or
// app/shell, which use it. This folder (services/) is its bottom: the
// command folders of fatigue/selection build on it.
//
// Services of the selection and assignment commands: the record of a named
// model object, the report of a failed dialog-value or card read, the
// model-directory guard and the field readers shared by the commands.

#include <cstdint>
#include <string>
#include <string_view>

namespace selection {

// Record of the named object of KIND ("MEM", "SEC", "JNT", "MAT", "TYP",
// "SNC"): DIRECTORY where it was found (the current one, or 1), RECORD,
// STATUS 0 found, -1 found but not offered (visibility 1), -2 not found.
// Another kind stops the program as a programming error.
void KDCADR(std::string_view kind, std::string_view name, int32_t& directory, int32_t& record, int32_t& status);

// Two-line report of a failed read by ROUTINE (a dialog-value read or an
// interface-file card read) called by CALLER for IDENTIFIER.
void KDXSER(std::string_view routine, std::string_view caller, std::string_view identifier, int32_t status);

// Accept callback of the stress-block load dialogs: status 0.
void KDDTRF(std::string& action, int32_t& status);

// What a command that needs the model says before the first transfer.
inline constexpr const char* kNoModelYet =
    "No model has been transferred yet: use FILE OPEN and FILE TRANSFER first.";

// Makes the model directory (2) current for its lifetime. Without a
// transferred model the switch says so (kNoModelYet), unless QUIET (the
// list fills of a dialog that its own callback then refuses): then nothing
// is said, the directory stays and ok() is false.
class ModelDirectory {
 public:
  explicit ModelDirectory(bool quiet = false);
  ~ModelDirectory();
  ModelDirectory(const ModelDirectory&) = delete;
  ModelDirectory& operator=(const ModelDirectory&) = delete;
  bool ok() const { return status_ == 0; }

 private:
  int32_t saved_ = 0, status_ = 0;
  bool switched_ = false;
};

// The entry check of the commands on the model database: directory 2 of
// the model database is open (else the KVN-file warning, status 1) and the
// model has superelements (else that check's status). True when both hold.
bool modelDatabaseReady(int32_t& status);

// A text without its trailing blanks and leading blanks.
std::string trim(std::string_view text);
// NAME right-justified in WIDTH characters (cut to WIDTH).
std::string right(std::string_view name, std::size_t width);

}  // namespace selection

#pragma once
// The extended print module: printed tables on named logical devices.
//
// The application defines its devices once (a print file, the screen, a
// semicolon-separated file), selects one, and every print then defines a
// table (a record of 1 to 8 lines of up to 36 typed fields, table name lines,
// column names and explanatory texts) or activates one defined before, fills
// its records field by field and prints them, with page headings, column
// headings and a nomenclature. The page model underneath is the print pages
// module (base/print/print.h).
//
// Every routine ends with a status: 0 success, 1..126 a refused request,
// -1..-9 an internal inconsistency; PTMESS gives the text of a code. Beyond
// those this module returns:
//   9   also when an activated table needs more heading lines than the page
//       of its device holds (more than 14 output lines per record, or the
//       headings fill the page);
//   130 a line could not be written to the print file (disk full, a closed
//       unit); an error message naming the I/O status has been issued.
//
// Lines of a file device go through the application's line writer, which
// the application installs with set_print_line_writer; without one they are
// written straight to the device's unit.
//
// This module uses base/print, base/util, base/msg and base/callname,
// platform/fortio and ui/core; nothing else.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace base {

// Device kinds.
inline constexpr int32_t kDevicePrintFile = 0;
inline constexpr int32_t kDeviceScreen = 1;
inline constexpr int32_t kDeviceSemicolonFile = 2;

// Status of a failed write of print output.
inline constexpr int32_t kPrintWriteError = 130;

// The application's line writer: writes one line (without the
// carriage-control blank) on the current print unit and returns the I/O
// status. An empty function restores the direct write.
using PrintLineWriter = int (*)(std::string_view text);
void set_print_line_writer(PrintLineWriter writer);
bool print_line_writer_installed();

// Registration record of the module, installed by name as VERSION_7.
void VERSION_7(std::string& name, std::string& descr, std::string& version, std::string& update,
               std::string& remark, std::string& date);

// ---------------------------------------------------------------------------
// Module state, program heading and devices

void PTINIT(int32_t dump_unit, int32_t& status);

// The program's texts of the banner page of a new print file (as PTPHDG
// keeps them), without a page heading.
void set_banner_program(std::string_view system, std::string_view program, std::string_view long_text,
                        std::string_view version, std::string_view version2, std::string_view title,
                        std::string_view date);

// Program heading: the PROGRAM line (system name, program name, version,
// date), a blank line and up to three user title lines (4 or more give
// status 3, as the page heading holds 5 lines). The texts are kept for the
// banner page of a new print file.
void PTPHDG(std::string_view system, std::string_view program, std::string_view long_text,
            std::string_view version, std::string_view version2, std::string_view title,
            std::string_view date, int32_t nuser, std::span<const std::string> user_lines,
            int32_t& status);

void PTDDEV(std::string_view name, int32_t unit, int32_t kind, int32_t& device, int32_t& status);
void PTSDEV(std::string_view name, int32_t& device, int32_t& status);
void PTFDEV(std::string_view name, int32_t& unit, int32_t& status);
// Prepares the current device for a print; returns its line width (0 when
// no device is selected).
int32_t PTPREP();
void PTDSIZ(int32_t device, int32_t page_length, int32_t width, int32_t& status);
void PTFDFN(std::string_view device, std::string_view prefix, std::string_view file, int32_t& status);
// which = 0: closes the file of DEVICE (a screen has none: nothing is
// closed); otherwise every open file device.
// A closed device is opened again (a new file) at its next activation.
void PTCDEV(int32_t which, int32_t device, int32_t& status);
void PTOPNF(int32_t device, int32_t& status);
// The path of a print file as PTOPNF opens it (prefix "[]" is the current
// directory), and whether a file of that path can be made or replaced: its
// folder exists and takes new files, and the path is no folder.
std::string print_file_path(std::string_view prefix, std::string_view file, std::string_view ext);
bool print_file_can_open(const std::string& path);
// Why the print file PATH cannot be made or written, in the system's words
// where it has them ("the folder ./ro cannot be written (Permission
// denied)"); empty when it can.
std::string print_file_refusal(const std::string& path);

// ---------------------------------------------------------------------------
// Table definition

void PTDTAB(std::string_view name, int32_t mode, int32_t& table, bool& existed, int32_t& status);
void PTRTAB(std::string_view name, int32_t& status);
void PTTNAM(int32_t table, std::string_view text, int32_t& status);
void PTBREC(int32_t table, int32_t& status);
void PTNLIN(int32_t table, int32_t lines, int32_t& status);
// TYPE: "I", "F", "E", "A", "DF" or "DE".
void PTDFLD(int32_t table, int32_t line, int32_t seq, std::string_view name, std::string_view text,
            std::string_view type, int32_t& status);
void PTFATT(int32_t table, int32_t line, int32_t seq, int32_t width, int32_t decimals, int32_t& status);
void PTDLFL(int32_t table, int32_t line, int32_t seq, int32_t kind, int32_t ref_line, int32_t ref_seq,
            int32_t& status);
void PTEREC(int32_t table, int32_t& status);
void PTETAB(int32_t table, int32_t& status);
void PTTOPT(int32_t table, int32_t option, int32_t& status);
// Attribute 1..23 of a field slot; 0 values are taken from the table's
// default field of the field's type. A slot out of range is fatal.
int32_t PTGFPR(int32_t table, int32_t slot, int32_t attribute);

// ---------------------------------------------------------------------------
// Output

void PTSLIM(int32_t mode);
void PTSTAB(std::string_view name, int32_t& table, int32_t& status);
void PTPIVA(int32_t table, int32_t line, int32_t seq, int32_t value, int32_t& status);
// A single-precision value into a real field (F, E) or a double field (DF,
// DE); PTPDVA puts a double-precision value into either.
void PTPRVA(int32_t table, int32_t line, int32_t seq, float value, int32_t& status);
void PTPDVA(int32_t table, int32_t line, int32_t seq, double value, int32_t& status);
void PTPCVA(int32_t table, int32_t line, int32_t seq, std::string_view text, int32_t& status);
void PTPFTX(int32_t table, int32_t line, int32_t seq, std::string_view text, int32_t& mode,
            int32_t& status);
void PTPEND(int32_t table, int32_t& status);
void PTWLIN(int32_t table, std::string_view text, int32_t& status);
void PTATXT(int32_t table, int32_t lines, int32_t mode, int32_t& status);
void PTPAGE(int32_t table, int32_t& mode, int32_t& status);
void PTNOMN(int32_t table, int32_t& status);
bool PTUSTP();
void PTSEND(int32_t& status);

// ---------------------------------------------------------------------------
// Texts, wrapped text and dump

// TEXT := the text of status CODE (cut or blank-padded to TEXT's size; 60
// characters when TEXT is empty). The message buffer is not touched.
void PTMESS(int32_t code, std::string& text);

void PTWTXT(std::string_view label, std::string_view text, int32_t indent, int32_t hanging, int32_t mode,
            int32_t& status);
void PTDUMP();

}  // namespace base

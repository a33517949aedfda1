#pragma once
// Text routines shared by the computational libraries: lengths, case and
// adjustment conversions, lookup with abbreviation, number <-> text, words,
// appending and wildcard comparison.
//
// Texts are fixed-width and blank-padded: an input text is a string_view
// (its size is its length), an output text a std::string& whose size is the
// field width and which the routine leaves at that width. NUL characters
// count as blanks wherever the end or the start of a text is looked for.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace base {

// Position (1-based) of the last character that is neither blank nor NUL;
// 0 when there is none.
int32_t TXLEN(std::string_view text);

// Position (1-based) of the first character that is neither blank nor NUL;
// length + 1 when there is none.
int32_t TXFNB(std::string_view text);

// Converts `text` in place as the mode word says: "Center" (with "L" or "l"
// as the seventh character the odd blank goes left), "Initial", "Left",
// "Lower", "Right", "Upper", "+H", "-H", "-T", "X:<chars>". Other words
// change nothing.
void TXCONV(std::string& text, std::string_view mode);

// Finds `text` among the first `n` texts of `list` (case ignored, each
// hyphen-separated part may be abbreviated). Returns the 1-based index of
// the first exact match, else of the only abbreviated match, else minus the
// number of matches (0 none, -2 or less ambiguous).
int32_t TXFIND(std::string_view text, std::span<const std::string_view> list, int32_t n);
int32_t TXFIND(std::string_view text, std::span<const std::string> list, int32_t n);
int32_t TXFIND(std::string_view text, std::initializer_list<std::string_view> list);

// Integer to text, placed by the first letter of `adjust`: "C" centred and
// "R" right-adjusted in `iwidth` columns, "Z" right-adjusted with leading
// zeros, anything else left-adjusted. `nchar` gets the length used.
void TXINT(int32_t ival, std::string_view adjust, std::string& text, int32_t iwidth, int32_t& nchar);

// Real to text. `format` is a run-time format such as "(F7.2)", or begins
// with "P" for the compact "Pretty" form with `nsig` significant digits
// (0 means 6). Placed by the first letter of `adjust` as for TXINT. A write
// that fails fills `iwidth` columns with "*".
void TXREAL(float value, std::string_view adjust, std::string_view format, int32_t nsig,
            std::string& text, int32_t iwidth, int32_t& nchar);
void TXDBLE(double value, std::string_view adjust, std::string_view format, int32_t nsig,
            std::string& text, int32_t iwidth, int32_t& nchar);

// Text to number. A blank text gives 0 with ierr 0; a text without a digit
// gives 0 with ierr -3; a read failure gives 0 with the positive status.
float TXTORE(std::string_view text, int32_t& ierr);
double TXTODB(std::string_view text, int32_t& ierr);
// As TXTODB, then: ierr -1 and +-2147483647 when out of range; ierr -2 when
// a fraction was cut off (the value truncated toward zero is returned).
int32_t TXTOIN(std::string_view text, int32_t& ierr);

// Appends `add` after the trimmed text and `nblank` blanks, when `mode` is
// exactly "Append" and the new length (returned in `newlen`) is within `imax`.
void TXAPND(std::string& text, std::string_view mode, int32_t nblank, std::string_view add,
            int32_t imax, int32_t& newlen);

// Copies `add` (or writes `ival` left-adjusted) starting `nblank` columns
// after the trimmed text, when that column lies within `text`.
void TXATXT(std::string& text, int32_t nblank, std::string_view add);
void TXAINT(std::string& text, int32_t nblank, int32_t ival);

// Blanks `line` after column `ipos`, copies `text` from column
// ipos + nblank + 1 and advances `ipos` by nblank + istep.
void TXPLAC(std::string& line, int32_t& ipos, int32_t nblank, std::string_view text, int32_t istep);

// The n-th word of `text`, words separated by `sep` (compared at its full
// length). `word` is blanked first; ierr -1 when the text ends first.
void TXNWRD(std::string_view text, int32_t n, std::string_view sep, std::string& word, int32_t& ierr);

// Whether a(1..la) matches the pattern b(1..lb), trailing blanks dropped:
// "*" any run of characters, "&" exactly one; case significant.
bool TXSAME(std::string_view a, int32_t la, std::string_view b, int32_t lb);

// Registration record of the text library (name, description, version,
// two spares, build date), in the form of every library's record.
void text_library_record(std::string& p, std::string& s, std::string& v, std::string& i,
                         std::string& r, std::string& d);

// Names that commands store and find again by matching (SN curves, wave
// statistics, hotspots, runs, superelements ...) hold letters, digits and
// the characters "-_.+/" only. The position of the first other character
// of NAME (leading and trailing blanks aside), npos when there is none.
std::size_t stored_name_refused_at(std::string_view name);
// Refuses a new name of the kind WHAT ("SN curve") that holds another
// character: the message names the characters allowed (severity 2).
// True when refused.
bool refuse_stored_name(std::string_view what, std::string_view name);

}  // namespace base

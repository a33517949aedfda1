#pragma once
// The numerical library (numerics/): special functions, wave spectra,
// quadrature, linear algebra, FFT, grids, random numbers, rainflow counting
// and SN-curve segments, one module per subfolder, each reporting through
// this frame. It uses only base/ (the message buffer, library registration)
// and platform/sys; nothing above it.
//
// Frame of the numerical library: its registration record, the machine
// constants (single precision, double precision, integer) and the error state
// with its handler SETERR, through which the special functions report bad
// arguments.
//
// Error reports go to the message buffer. A report whose result cannot be used
// (option 2) and every misuse of the handler itself wind the application up and
// stop the program with a non-zero exit code; a report after which the result
// can still be used (option 1) is issued, recorded in the error state and
// returns to the caller, who may test it with ERSTAT.

#include <cstdint>
#include <string>
#include <string_view>

namespace numerics {

// Exit code of a stop from the error handler.
inline constexpr int kLibraryStopCode = 1;

// Registration record of the library, fields at their record widths
// (name 20, description 255, version 20, two spare fields 20 and 100, date 20).
void VERSION_11(std::string& name, std::string& description, std::string& version, std::string& text1,
                std::string& text2, std::string& date);

// Machine constants. SMCONS and DMCONS take 1..5, IMCONS 1..16 (see the
// tables in libframe.cpp). SMCONS/DMCONS return 0 for any other index;
// IMCONS reports "I1MACH - I OUT OF BOUNDS" and stops the program.
float SMCONS(int32_t i);
double DMCONS(int32_t i);
int32_t IMCONS(int32_t i);

// Records and reports an error. messg begins with the routine's name and two
// blanks; nmessg is its length (only the first 72 characters are kept); nerr
// the error number (not 0); iopt 1 recoverable, 2 fatal.
void SETERR(std::string_view messg, int32_t nmessg, int32_t nerr, int32_t iopt);

// Returns the current error number; with set true it becomes ivalue.
int32_t ERSTAT(int32_t ivalue, bool set);
// Clears the current error number.
void ERZERO();
// save true: keeps nerr and the first 72 characters of messg (nw long) as the
// saved error. save false: issues the saved error when the current error
// number is not 0.
void ERMESG(std::string_view messg, int32_t nw, int32_t nerr, bool save);
// ERMESG with save false.
void ERPRNT();
// Winds the application up and stops the program (non-zero exit code); on
// a thread whose messages are held it throws base::HeldSystemError instead.
[[noreturn]] void ERSTOP();

// Read-only view of the error state of the calling thread (for callers that
// want the saved text).
struct LibraryErrorState {
  int32_t current = 0;       // current error number, 0 when none
  int32_t saved_number = 0;  // number of the last saved error
  std::string saved_message; // its message, at most 72 characters
};
const LibraryErrorState& libraryErrorState();

// While an ErrorTrap lives on a thread, SETERR neither reports nor stops: it
// keeps the first error of the trap and returns to its caller, whose result
// is then not to be used. A caller that tries a computation on stored or
// typed data (a spectrum shape read back at a start) checks failed() and
// says in its own words what cannot be computed. Traps nest; the innermost
// collects.
class ErrorTrap {
 public:
  ErrorTrap();
  ~ErrorTrap();
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;
  bool failed() const { return failed_; }
  // "ERROR    n IN <message>" of the first error trapped, empty when none.
  const std::string& first_error() const { return first_error_; }

 private:
  friend void SETERR(std::string_view, int32_t, int32_t, int32_t);
  ErrorTrap* outer_;
  bool failed_ = false;
  std::string first_error_;
};

}  // namespace numerics

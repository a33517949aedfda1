// Frame of the numerical library: registration record, machine constants and
// the error state with its handler.

#include "numerics/libframe/libframe.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/callname/callname.h"
#include "base/msg/message.h"
#include "base/util/util.h"

namespace numerics {
namespace {

// Widths of the registration record.
void sizeRecord(std::string& p, std::string& s, std::string& v, std::string& i, std::string& r, std::string& d) {
  p.assign(base::kRecordNameWidth, ' ');
  s.assign(base::kRecordDescriptionWidth, ' ');
  v.assign(base::kRecordVersionWidth, ' ');
  i.assign(base::kRecordUpdateWidth, ' ');
  r.assign(base::kRecordRemarkWidth, ' ');
  d.assign(base::kRecordDateWidth, ' ');
}

// The error state of the library, kept for the whole run, one per thread
// (the threads that check points side by side keep theirs apart).
struct ErrorState {
  LibraryErrorState view;
};

ErrorState& errorState() {
  thread_local ErrorState state;
  return state;
}

// The innermost error trap of the thread, null when none.
ErrorTrap*& currentTrap() {
  thread_local ErrorTrap* trap = nullptr;
  return trap;
}

constexpr std::size_t kSavedMessageWidth = 72;
constexpr int32_t kRecoverableSeverity = 1;
constexpr int32_t kFatalSeverity = 2;

// An integer right-adjusted in `width` columns, all "*" when it does not fit.
std::string integerField(int32_t value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// Issues lines through the message buffer with a severity.
void issue(const std::vector<std::string>& lines, int32_t severity) {
  for (const std::string& line : lines) base::MSGPUT(line);
  base::MSGUSE(severity);
}

// The report of the saved error, as one line.
std::string savedErrorLine() {
  const LibraryErrorState& s = errorState().view;
  return "ERROR " + integerField(s.saved_number, 4) + " IN " + s.saved_message;
}

// The lines that introduce the saved message after a misuse of SETERR.
std::vector<std::string> misuseLines(std::string first) {
  return {std::move(first), "", "THE CURRENT ERROR MESSAGE FOLLOWS", "", "", ""};
}

}  // namespace

void VERSION_11(std::string& name, std::string& description, std::string& version, std::string& text1,
                std::string& text2, std::string& date) {
  sizeRecord(name, description, version, text1, text2, date);
  base::fill_library_record("TIRSA", " ", "5.4-06", __DATE__, name, description, version, text1, text2, date);
}

float SMCONS(int32_t i) {
  // Smallest positive magnitude (one unit above the smallest normal number),
  // largest magnitude 2^127, smallest and largest relative spacing, log10 2
  // (two units below the nearest single-precision value).
  static constexpr float kTable[5] = {1.1754945e-38f, 0x1p127f, 0x1p-24f, 0x1p-23f, 0.30102995f};
  if (i < 1 || i > 5) return 0.0f;
  return kTable[i - 1];
}

double DMCONS(int32_t i) {
  static constexpr double kTable[5] = {2.225073859e-308, 1.797693134e+308, 1.110223024625157e-16,
                                       2.220446049250314e-16, 0.3010299956639812};
  if (i < 1 || i > 5) return 0.0;
  return kTable[i - 1];
}

int32_t IMCONS(int32_t i) {
  // Units (input, output, punch, error messages), integer word (bits,
  // characters, base, digits, largest), reals (base; digits, smallest and
  // largest exponent of single and of double precision).
  static constexpr int32_t kTable[16] = {5, 6, 7, 6, 32, 4, 2, 31, 2147483647, 2, 24, -127, 127, 56, -127, 127};
  if (i < 1 || i > 16) {
    issue({"ERROR    1 IN I1MACH - I OUT OF BOUNDS"}, kFatalSeverity);
    base::call_windup();
    base::EXITPR(kLibraryStopCode);
  }
  return kTable[i - 1];
}

void SETERR(std::string_view messg, int32_t nmessg, int32_t nerr, int32_t iopt) {
  if (nmessg < 1) {
    issue({"ERROR    1 IN SETERR - MESSAGE LENGTH NOT POSITIVE."}, kFatalSeverity);
    ERSTOP();
  }
  const int32_t nw = std::min<int32_t>(nmessg, static_cast<int32_t>(kSavedMessageWidth));
  if (nerr == 0) {
    issue(misuseLines("ERROR    2 IN SETERR - CANNOT HAVE NERR=0"), kFatalSeverity);
    ERMESG(messg, nw, 0, true);
    ERSTAT(1, true);
    ERPRNT();
    ERSTOP();
  }
  ERSTAT(nerr, true);
  ERMESG(messg, nw, nerr, true);
  if (ErrorTrap* trap = currentTrap()) {
    if (!trap->failed_) trap->first_error_ = savedErrorLine();
    trap->failed_ = true;
    return;
  }
  if (iopt == 1) {
    // The result can still be used: report and return to the caller, who may
    // test the error number.
    issue({savedErrorLine()}, kRecoverableSeverity);
    return;
  }
  if (iopt != 2) issue(misuseLines("ERROR    4 IN SETERR - BAD VALUE FOR IOPT"), kFatalSeverity);
  ERPRNT();
  ERSTOP();
}

int32_t ERSTAT(int32_t ivalue, bool set) {
  int32_t& current = errorState().view.current;
  const int32_t old = current;
  if (set) current = ivalue;
  return old;
}

void ERZERO() { errorState().view.current = 0; }

void ERMESG(std::string_view messg, int32_t nw, int32_t nerr, bool save) {
  LibraryErrorState& s = errorState().view;
  if (save) {
    const std::size_t n = std::min({messg.size(), static_cast<std::size_t>(std::max(nw, 0)), kSavedMessageWidth});
    s.saved_number = nerr;
    s.saved_message.assign(messg.substr(0, n));
    while (!s.saved_message.empty() && (s.saved_message.back() == ' ' || s.saved_message.back() == '\0'))
      s.saved_message.pop_back();
    return;
  }
  if (s.current != 0) issue({savedErrorLine()}, kFatalSeverity);
}

void ERPRNT() { ERMESG("", 0, 0, false); }

void ERSTOP() {
  // With messages held the computation is done again where they are given.
  if (base::messages_held()) throw base::HeldSystemError();
  base::call_windup();
  base::EXITPR(kLibraryStopCode);
}

const LibraryErrorState& libraryErrorState() { return errorState().view; }

ErrorTrap::ErrorTrap() : outer_(currentTrap()) { currentTrap() = this; }

ErrorTrap::~ErrorTrap() {
  currentTrap() = outer_;
  ERZERO();
}

}  // namespace numerics

#pragma once
// The base/ layer, the bottom of the program's own code: messages (msg/),
// texts and stored names (text/), file units, settings, dates, the program
// stop and the system routines (util/), print pages and printed tables
// (print/, xprint/), the element-type table (element_types/) and the call-name
// stack (callname/). It uses only platform/ (formatted and unit I/O, system
// calls) and ui/core and ui/sysenv (the interface layer's message output and
// system environment); nothing above it. Every other layer may use it.
//
// Subfolders that use each other, and why:
// - callname/, msg/, text/ and util/: a message names the routine that
//   reports it (the call-name stack of callname/) and is composed with the
//   text routines and file units of text/ and util/, which in turn report
//   their own failures as messages.
//
// The message library: one shared buffer of 24 lines of 80 characters in
// which the computational libraries compose a message, fill numbers and
// names into "$" placeholder fields, and emit it with a severity through the
// interface layer's message output (ui::AIMSGL). Misuse of the library is
// reported on the standard output unit; the serious cases, and MSGSYS, wind
// the program up and end it with exit code 1.
//
// Beside the buffer the library keeps one status word (the outcome of the
// last operation that recorded one) and a trace switch.
//
// Texts are fixed-width and blank-padded: an input text is a string_view (its
// size is its length), an output text a std::string& whose size is the width
// the caller asks for.
//
// This module uses base/text, base/util and base/callname, platform/fortio and
// ui/core; nothing else.

#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// The characters of a line of the message buffer; a longer text put as one
// piece is split across lines with continuation marks.
inline constexpr int32_t kMessageColumns = 80;

// ---------------------------------------------------------------------------
// Initialisation and settings

// Initialises the library: log unit `iunit` (0 or less: no log), star column
// width `nstars` and largest star count `mstaru` (at most 10). Both are
// corrected in the caller's variables when out of range (reported, no abort).
// Resets the level switches and thresholds (IWAR 2, IERR 4) and the default
// star count (0); the buffer's text is kept. Installs the message library's
// hooks in the interface layer (log copy, status words).
void MESSAG(int32_t iunit, int32_t& nstars, int32_t& mstaru);

// Sets the default star count, clamped into 0..MSTARU (reported when it had
// to be clamped).
void MSGDSU(int32_t lstaru);

// Sets the star counts from which a message is an error and a warning; only
// when iwar < ierr, else the call is reported and ignored.
void MSGSEV(int32_t ierr, int32_t iwar);

// Switches severity levels off ("OFF": levels 0..level, nesting) and on
// ("ON"), or all on again ("RESET"). Any other option is a fatal misuse.
void MSGLVL(std::string_view option, int32_t level);

// iflag 0 sets the initialised mark; any other value checks it (fatal misuse
// when MESSAG was never called).
void MSGICK(int32_t iflag);

// ---------------------------------------------------------------------------
// Composing

// Adds `text` as a new line; a text longer than 80 characters is split into
// continuation lines (78 characters + " &", then "& " + up to 76 + " &", ...).
void MSGPUT(std::string_view text);

// Adds a new line holding the text of I/O status `ios`.
void MSGOPR(int32_t ios);

// Appends `text` to the last line after `nblank` blanks, wrapping at a blank
// so that the emitted line stays within 79 characters.
void MSGATX(int32_t nblank, std::string_view text);

// Appends an integer (its digits, no leading blanks) after `nblank` blanks.
void MSGAIN(int32_t nblank, int32_t ival);

// Appends a real formatted by `format` ("(F7.2)" ..., or "Pretty" with
// `nsig` significant digits) after `nblank` blanks.
void MSGARE(int32_t nblank, float value, std::string_view format, int32_t nsig);
void MSGADP(int32_t nblank, double value, std::string_view format, int32_t nsig);

// Fills the next "$" field with a text (left-adjusted; "*" when too long),
// an integer (Iw), or a real (1PEw.d, Fw.d or Gw.d by the field's kind).
// With no field left the value is appended to the last line instead.
void MSGFTX(std::string_view text);
void MSGFIN(int32_t ival);
void MSGFRE(float value);
void MSGFDP(double value);

// Finds the next "$" field from the scan position: its line, start column,
// width, decimals and kind ('I', 'E', 'F', 'G'); kind ' ' when none is left.
void FINDLC(int32_t& iline, int32_t& icol, int32_t& iwidth, int32_t& idec, char& kind);

// ---------------------------------------------------------------------------
// Emitting and reading back

// Severity values of MSGUSE.
inline constexpr int32_t kSeverityForced = -100;   // shown as a question (class 110)
inline constexpr int32_t kSeverityDefault = -1;    // the default star count
inline constexpr int32_t kSeverityDefaultPopup = 99;
inline constexpr int32_t kSeverityPopup = 100;     // 100 + star count: with pop-up

// Emits the buffer with severity `isev` and empties it.
void MSGUSE(int32_t isev);

// Takes the first line out of the buffer into `text` (cut or padded to
// text.size()); `len` gets its trimmed length, -1 when the buffer was empty.
void MSGGET(std::string& text, int32_t& len);

// Copies a text to the log unit, one record per line-feed-separated piece,
// each behind one blank.
void MSGLOG(std::string_view text);

// Fatal system error: shows the buffer under a banner naming `name` as an
// error, winds up, writes the walkback and ends the program with exit code 1.
[[noreturn]] void MSGSYS(std::string_view name);

// Misuse report on the standard output unit. ROUTINE "NO ABORT" only makes
// the next report non-fatal; otherwise, unless so prepared, the report ends
// the program (wind-up, walkback, exit code 1).
void MSGERR(std::string_view routine, std::string_view text, int32_t ivalue);

// Empties the buffer (line count 0, scan position 1); nothing is emitted.
void MSGCLR();

// Repeat folding over a long operation: while it is on, a message whose
// text was used kFoldShown times already is counted, not written. Turning
// it off writes, for each message that was held back, its first line and
// "... repeated N more times" (information), and forgets the counts.
inline constexpr int32_t kFoldShown = 3;
void MSGFLD(bool on);

// Turns repeat folding on for its lifetime (unless it was on already).
class MessageFolding {
 public:
  MessageFolding();
  ~MessageFolding();
  MessageFolding(const MessageFolding&) = delete;
  MessageFolding& operator=(const MessageFolding&) = delete;

 private:
  bool owner_;
};

// Messages held back on this thread for its lifetime: every entry point of
// the library called on the thread does nothing (an output is left empty,
// MSGSTE false; MSGSYS throws HeldSystemError) and notes that it was
// called. A computation that runs
// beside the program's own thread holds its messages; when it wanted one,
// it is done again on the program's thread, where the messages come out in
// their order. Nests: an inner hold reports only its own calls.
// MSGSYS with messages held throws this in place of ending the program:
// the holder does its work again without the hold.
struct HeldSystemError {};

class HeldMessages {
 public:
  HeldMessages();
  ~HeldMessages();
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;
  // A message call was made on this thread since the hold began.
  bool wanted() const;

 private:
  bool outerHeld_, outerWanted_;
};

// True on a thread whose messages are held (the call itself is not noted).
bool messages_held();

// ---------------------------------------------------------------------------
// Status word and tracing

// Records a status word (module and routine cut or padded to 40 characters);
// with the trace switch on a trace line is added to the buffer first.
void MSGSTS(std::string_view module, std::string_view routine, int32_t istat, int32_t isev);

// The recorded status number and severity.
void MSGSTG(int32_t& istat, int32_t& isev);

// The recorded module and routine names, cut or padded to the sizes of the
// caller's texts.
void MSGSTN(std::string& module, std::string& routine);

// True exactly when the recorded severity is 2 (ERROR).
bool MSGSTE();

// Emits (or with iopt -1 discards) the buffer by the recorded severity, then
// clears the status word. iopt is the lowest severity that still pops up.
void MSGSTU(int32_t iopt);

// With the trace switch on, adds a line "TRACE: text set by routine in module".
void MSGTRC(std::string_view module, std::string_view routine, std::string_view text);

// Sets / returns the trace switch (option "S"); other options are ignored.
void MSGSOP(std::string_view option, int32_t ival);
void MSGGOP(std::string_view option, int32_t& ival);

// Status severities.
inline constexpr int32_t kStatusOk = 0;
inline constexpr int32_t kStatusWarning = 1;
inline constexpr int32_t kStatusError = 2;

// ---------------------------------------------------------------------------
// Registration record of the message library (name, description, version,
// two spares, build date), in the form of every library's record; the
// application registers it by name as VERSION_9.
void message_library_record(std::string& p, std::string& s, std::string& v, std::string& i,
                            std::string& r, std::string& d);

}  // namespace base

// The message buffer: composing, "$" fields, emission with a severity, the
// log copy, the misuse report and the fatal system-error exit.

#include "base/msg/message.h"

#include <algorithm>
#include <cstring>

#include "base/callname/callname.h"
#include "base/msg/message_internal.h"
#include "base/text/text.h"
#include "base/util/util.h"
#include "platform/fortio/units.h"
#include "ui/core/msgout.h"
#include "ui/core/textutil.h"

namespace base {

using msg_detail::kColumns;
using msg_detail::kLines;
using msg_detail::MessageBuffer;
using msg_detail::messageBuffer;
using msg_detail::put_padded;
using msg_detail::size_output;

namespace {

constexpr int32_t kLevels = 11;               // suppression levels 0..10
// Equal to the highest suppression level, so a star count capped here can still serve as an index
// into the suppression counters.
constexpr int32_t kMaxStars = 10;
constexpr std::size_t kEmitWidth = 100;       // one emitted line

char* line_ptr(MessageBuffer& b, int32_t line) { return b.area.data() + (line - 1) * kColumns; }

std::string_view line_view(const MessageBuffer& b, int32_t line) {
  return std::string_view(b.area.data() + (line - 1) * kColumns, kColumns);
}

// Trimmed length of a buffer line, but at least 1.
std::size_t significant_length(const MessageBuffer& b, int32_t line) {
  return std::max<std::size_t>(1, ui::trimmed_length(line_view(b, line)));
}

// Writes `text` into the next line, blank-padded to 80 characters.
void store_line(MessageBuffer& b, std::string_view text) {
  // There is no check for a full buffer here, so callers make sure that nlines is below kLines
  // first. Text beyond 80 characters is cut.
  ++b.nlines;
  char* p = line_ptr(b, b.nlines);
  const std::size_t n = std::min<std::size_t>(text.size(), kColumns);
  std::memcpy(p, text.data(), n);
  std::memset(p + n, ' ', kColumns - n);
}

// A non-fatal report: the "NO ABORT" pseudo-report, then the report.
void report(std::string_view routine, std::string_view text, int32_t value) {
  // The pseudo-report clears the abort mark, so the real report that follows returns to its caller
  // instead of ending the program. The two calls must stay together and in this order.
  MSGERR("NO ABORT", " ", 0);
  MSGERR(routine, text, value);
}

// New line(s) from `text`, reported under `routine` when the buffer is full.
void put_text(std::string_view text, std::string_view routine) {
  MessageBuffer& b = messageBuffer();
  if (b.nlines >= kLines) {
    report(routine, "CLEARING BUFFER: TOO MANY LINES IN BUFFER:", b.nlines);
    MSGCLR();
  }
  const std::size_t len = ui::trimmed_length(text);
  if (len <= static_cast<std::size_t>(kColumns)) {
    store_line(b, text.substr(0, len));
    return;
  }
  // Split: 78 characters and " &"; "& ", 76 characters and " &" while more
  // than 78 remain; "& " and the rest. A continuation line that finds the
  // buffer full is dropped together with the rest of the text.
  char line[kColumns];
  // A text of 200 characters makes three lines: 78 characters, then 76 (pos 154), then the
  // remaining 46.
  std::memcpy(line, text.data(), 78);
  std::memcpy(line + 78, " &", 2);
  store_line(b, std::string_view(line, kColumns));
  std::size_t pos = 78;
  while (len - pos > 78) {
    if (b.nlines >= kLines) return;
    std::memcpy(line, "& ", 2);
    std::memcpy(line + 2, text.data() + pos, 76);
    std::memcpy(line + 78, " &", 2);
    store_line(b, std::string_view(line, kColumns));
    pos += 76;
  }
  if (b.nlines >= kLines) return;
  // Between 3 and 78 characters are left here, because the split starts above 80 and the loop goes
  // on only while more than 78 remain. With "& " in front they fit one line.
  const std::size_t rest = len - pos;
  std::memcpy(line, "& ", 2);
  std::memcpy(line + 2, text.data() + pos, rest);
  store_line(b, std::string_view(line, 2 + rest));
}

// The point counts as a letter because it marks an F field, as in "$$.$$".
bool is_real_letter(char c) { return c == '.' || c == 'E' || c == 'F' || c == 'G'; }

// Fills `width` columns from column `col` of `line` with "*".
void fill_stars(int32_t line, int32_t col, int32_t width) {
  std::memset(line_ptr(messageBuffer(), line) + col - 1, '*', static_cast<std::size_t>(width));
}

// Copies a formatted field of exactly `width` characters into the buffer.
void place_field(int32_t line, int32_t col, std::string_view text) {
  std::memcpy(line_ptr(messageBuffer(), line) + col - 1, text.data(), text.size());
}

// Integer right-adjusted in `width` columns (Iw), "*" on overflow.
void fill_integer(int32_t line, int32_t col, int32_t width, int32_t ival) {
  char out[kColumns];
  // FINDLC ends a field with its line, so the widths it hands over are at most 80 and fit in out.
  if (width >= 100 || !msg_detail::format_integer(ival, width, out)) {
    fill_stars(line, col, width);
    return;
  }
  place_field(line, col, std::string_view(out, static_cast<std::size_t>(width)));
}

// A real into a field by its kind: E as 1PEw.d, F as Fw.d, G as Gw.d. A real
// under an integer field cannot be formatted and comes out as "*".
void fill_real(int32_t line, int32_t col, int32_t width, int32_t dec, char kind, double value,
               bool single) {
  char out[kColumns];
  if (width >= 100 || dec >= 100 || kind == 'I' ||
      !msg_detail::format_real(value, single, kind, width, dec, out)) {
    fill_stars(line, col, width);
    return;
  }
  place_field(line, col, std::string_view(out, static_cast<std::size_t>(width)));
}

// The emitted text of one buffer line: `lead` blanks (line 1: blanks, stars
// and a blank), then the line's significant characters, cut at 100.
void emit_line(std::string_view lead, std::string_view body) {
  char text[kEmitWidth];
  std::memset(text, ' ', kEmitWidth);
  const std::size_t a = std::min(lead.size(), kEmitWidth);
  std::memcpy(text, lead.data(), a);
  // The lead has priority over the body. With 10 star columns the lead takes 11 and a full
  // 80-character line still fits; with 30 it takes 31 and the body is cut at 69.
  const std::size_t b = std::min(body.size(), kEmitWidth - a);
  std::memcpy(text + a, body.data(), b);
  ui::AIMSGL(-1, -1, std::string_view(text, kEmitWidth));
}

void emit_continuation_lines(int32_t from) {
  MessageBuffer& b = messageBuffer();
  char lead[kEmitWidth];
  const std::size_t nlead = std::min<std::size_t>(kEmitWidth, static_cast<std::size_t>(b.nstars) + 1);
  std::memset(lead, ' ', nlead);
  for (int32_t k = from; k <= b.nlines; ++k) {
    emit_line(std::string_view(lead, nlead), line_view(b, k).substr(0, significant_length(b, k)));
  }
}

void log_copy(std::string_view text) { MSGLOG(text); }

void record_error_status(std::string_view module, std::string_view routine, int32_t code) {
  MSGSTS(module, routine, code, kStatusError);
}

}  // namespace

namespace msg_detail {

// One buffer serves the whole process and is built at the first call, while the hold below is kept
// per thread.
MessageBuffer& messageBuffer() {
  static MessageBuffer buffer;
  return buffer;
}

namespace {
// While held is set, message calls on this thread return without doing their work; wanted records
// that at least one such call was turned away.
struct Hold {
  bool held = false, wanted = false;
};
thread_local Hold hold;
}  // namespace

// Asking has a side effect: under a hold the question itself sets wanted. Code that merely wants
// to know the state uses messages_held instead.
bool held() {
  if (!hold.held) return false;
  hold.wanted = true;
  return true;
}

}  // namespace msg_detail

// ---------------------------------------------------------------------------
// Initialisation and settings

void MESSAG(int32_t iunit, int32_t& nstars, int32_t& mstaru) {
  if (msg_detail::held()) return;
  // The cap on mstaru comes before the comparison with nstars. Given nstars 5 and mstaru 12,
  // mstaru becomes 10 and nstars is then raised to 10; both corrected values go back to the
  // caller.
  if (mstaru > kMaxStars) {
    report("MESSAG", "MSTARU TOO LARGE. MAX VALUE USED:", kMaxStars);
    mstaru = kMaxStars;
  }
  // A negative largest star count has no level to stand for.
  if (mstaru < 0) mstaru = 0;
  if (nstars < mstaru) {
    report("MESSAG", "NSTARS AND MSTARU INCOMPATIBLE. USING NSTARS:", mstaru);
    nstars = mstaru;
  }
  MessageBuffer& b = messageBuffer();
  b.nstars = nstars;
  b.mstaru = mstaru;
  // A different unit makes the remembered open state worthless, so MSGLOG has to inquire again.
  // The same unit keeps its known state.
  if (iunit != b.log_unit) b.log_open = MessageBuffer::LogOpen::kUnknown;
  b.log_unit = iunit;
  b.nlines = 0;
  b.scan = 1;
  b.lstaru = 0;
  // RESET reads mstaru from the buffer, so it must come after the new value has been stored.
  MSGLVL("RESET", 0);
  MSGSEV(4, 2);
  MSGICK(0);
  ui::set_message_log_hook(&log_copy);
  ui::set_status_hook(&record_error_status);
}

void MSGDSU(int32_t lstaru) {
  if (msg_detail::held()) return;
  MessageBuffer& b = messageBuffer();
  // The limit is the mstaru set by MESSAG: with mstaru 10, a request for 12 stores 10 and a
  // negative one stores 0. The value is stored before the report is made.
  const int32_t stored = std::clamp(lstaru, 0, b.mstaru);
  b.lstaru = stored;
  if (stored != lstaru) report("MSGDSU", "ILLEGAL VALUE OF LSTARU. USING:", stored);
}

void MSGSEV(int32_t ierr, int32_t iwar) {
  if (msg_detail::held()) return;
  MessageBuffer& b = messageBuffer();
  // The warning limit must lie strictly below the error limit. With 4 and 2, as set by MESSAG, 2
  // or 3 stars give a warning, 4 or more an error, and fewer than 2 neither.
  if (iwar < ierr) {
    b.ierr = ierr;
    b.iwar = iwar;
  } else {
    report("MSGSEV", "CALL IGNORED: IWAR MUST BE < IERR. IERR:", ierr);
  }
}

// Suppression is counted, so OFF and ON calls nest. OFF 3 followed by OFF 1 leaves levels 0 and 1
// at 2 and levels 2 and 3 at 1; a level speaks again once its counter is back at 0.
void MSGLVL(std::string_view option, int32_t level) {
  if (msg_detail::held()) return;
  MessageBuffer& b = messageBuffer();
  const std::string_view opt = ui::trimmed(option);
  // Levels above 10 have no counter: a call for them stands for all levels.
  const int32_t top = std::min(level, kLevels - 1);
  if (opt == "OFF") {
    for (int32_t k = 0; k <= top; ++k) ++b.suppress[static_cast<std::size_t>(k)];
  } else if (opt == "ON") {
    for (int32_t k = 0; k <= top; ++k) {
      int32_t& count = b.suppress[static_cast<std::size_t>(k)];
      // An ON without a matching OFF is reported and ends the loop, so that no counter drops below
      // zero.
      if (count <= 0) {
        report("MSGLVL", "ILLEGAL \"ON: CALL. LEVEL=", level);
        return;
      }
      --count;
    }
  } else if (opt == "RESET") {
    for (int32_t k = 0; k <= std::min(b.mstaru, kLevels - 1); ++k) {
      b.suppress[static_cast<std::size_t>(k)] = 0;
    }
  } else {
    std::string text = "ILLEGAL VALUE OF OPTION = ";
    text.append(option);
    if (text.size() > 79) text.resize(79);
    // No "NO ABORT" goes before this report, so with the abort mark set an unknown option ends the
    // program.
    MSGERR("MSGLVL", text, 0);
  }
}

void MSGICK(int32_t iflag) {
  if (msg_detail::held()) return;
  MessageBuffer& b = messageBuffer();
  // Zero marks the module as initialised, which MESSAG does; other values test for it. A failed
  // test is reported without "NO ABORT" and can therefore end the program.
  if (iflag == 0) {
    b.initialised = true;
  } else if (!b.initialised) {
    MSGERR("MSGICK", "MESSAG HAS NOT BEEN INITIALISED", 0);
  }
}

// ---------------------------------------------------------------------------
// Composing

void MSGPUT(std::string_view text) {
  if (msg_detail::held()) return;
  MSGICK(1);
  put_text(text, "MSGPUT");
}

void MSGOPR(int32_t ios) {
  if (msg_detail::held()) return;
  std::string text(72, ' ');
  IOSTXT(ios, text);
  put_text(text, "MSGOPR");
}

void MSGATX(int32_t nblank, std::string_view text) {
  if (msg_detail::held()) return;
  MSGICK(1);
  const std::size_t t = ui::trimmed_length(text);
  // A blank text adds nothing, not even the nblank blanks.
  if (t == 0) return;
  MessageBuffer& b = messageBuffer();
  std::size_t used = 0;
  if (b.nlines == 0) {
    // The placing below writes into the current line, so an empty buffer first gets a blank one.
    store_line(b, "");
  } else {
    used = ui::trimmed_length(line_view(b, b.nlines));
  }
  // Blanks are counted from the last visible character: 20 used columns and nblank 1 give start
  // column 22. The gap needs no writing, since the line is blank after its used part. The 64-bit
  // sum keeps a huge nblank from overflowing.
  const int64_t s = static_cast<int64_t>(used) + std::max(nblank, 0) + 1;  // start column
  // The last usable column leaves room for the lead: with 10 star columns it is 68, and the
  // emitted line ends at column 79 after its 11-column lead.
  const int64_t m = std::min<int64_t>(78 - static_cast<int64_t>(b.nstars), kColumns);
  const int64_t tl = static_cast<int64_t>(t);
  auto place = [&](std::size_t count) {
    char* p = line_ptr(b, b.nlines);
    const std::size_t start = static_cast<std::size_t>(s - 1);
    std::memcpy(p + start, text.data(), count);
    std::memset(p + start + count, ' ', kColumns - start - count);
  };
  if (s + tl - 1 <= m) {
    place(t);
    return;
  }
  if (s > m) {
    put_text(text.substr(0, t), "MSGATX");
    return;
  }
  // Part of the text fits: break at a blank at or before the last column
  // that fits; a word with no blank before it goes whole to a new line.
  const std::size_t p = static_cast<std::size_t>(m - s + 1);
  std::size_t q = 0;
  if (text[p - 1] == ' ') {
    q = p;
  } else {
    for (std::size_t k = p - 1; k >= 1; --k) {
      if (text[k - 1] == ' ') {
        q = k;
        break;
      }
    }
  }
  if (q == 0) {
    put_text(text.substr(0, t), "MSGATX");
    return;
  }
  place(q);
  put_text(text.substr(q, t - q), "MSGATX");
}

void MSGAIN(int32_t nblank, int32_t ival) {
  if (msg_detail::held()) return;
  MSGICK(1);
  char out[20];
  // An int32_t needs at most 11 characters, so 20 columns hold it; the leading blanks of the
  // right-adjusted number are then skipped.
  if (!msg_detail::format_integer(ival, 20, out)) return;
  const std::string_view digits(out, sizeof out);
  const int32_t first = FSTNBL(digits);
  if (first < 1) return;
  MSGATX(nblank, digits.substr(static_cast<std::size_t>(first - 1)));
}

void MSGARE(int32_t nblank, float value, std::string_view format, int32_t nsig) {
  if (msg_detail::held()) return;
  MSGICK(1);
  std::string text(30, ' ');
  int32_t nchar = 0;
  TXREAL(value, "Left", format, nsig, text, 30, nchar);
  MSGATX(nblank, std::string_view(text).substr(0, std::clamp<std::size_t>(nchar, 0, 30)));
}

void MSGADP(int32_t nblank, double value, std::string_view format, int32_t nsig) {
  if (msg_detail::held()) return;
  MSGICK(1);
  std::string text(30, ' ');
  int32_t nchar = 0;
  TXDBLE(value, "Left", format, nsig, text, 30, nchar);
  MSGATX(nblank, std::string_view(text).substr(0, std::clamp<std::size_t>(nchar, 0, 30)));
}

void MSGFTX(std::string_view text) {
  if (msg_detail::held()) return;
  int32_t line = 0, col = 0, width = 0, dec = 0;
  char kind = ' ';
  FINDLC(line, col, width, dec, kind);
  // A blank kind means that FINDLC found no field and has reported it. The value is appended to
  // the message instead, so it is not lost.
  if (kind == ' ') {
    MSGATX(1, text);
    return;
  }
  const std::size_t t = ui::trimmed_length(text);
  if (t > static_cast<std::size_t>(width)) {
    // A text too wide for its field is not cut: "ABCD" in a field of 3 gives "***".
    fill_stars(line, col, width);
    return;
  }
  char* p = line_ptr(messageBuffer(), line) + col - 1;
  // Text is left-adjusted and padded with blanks, whatever the kind of the field. An empty text
  // blanks the field, so its "$" signs do not stay in the message.
  std::memcpy(p, text.data(), t);
  std::memset(p + t, ' ', static_cast<std::size_t>(width) - t);
}

void MSGFIN(int32_t ival) {
  if (msg_detail::held()) return;
  int32_t line = 0, col = 0, width = 0, dec = 0;
  char kind = ' ';
  FINDLC(line, col, width, dec, kind);
  if (kind == ' ') {
    MSGAIN(1, ival);
    return;
  }
  fill_integer(line, col, width, ival);
}

void MSGFRE(float value) {
  if (msg_detail::held()) return;
  int32_t line = 0, col = 0, width = 0, dec = 0;
  char kind = ' ';
  FINDLC(line, col, width, dec, kind);
  if (kind == ' ') {
    MSGARE(1, value, "Pretty", 0);
    return;
  }
  fill_real(line, col, width, dec, kind, value, true);
}

void MSGFDP(double value) {
  if (msg_detail::held()) return;
  int32_t line = 0, col = 0, width = 0, dec = 0;
  char kind = ' ';
  FINDLC(line, col, width, dec, kind);
  if (kind == ' ') {
    MSGADP(1, value, "Pretty", 0);
    return;
  }
  fill_real(line, col, width, dec, kind, value, false);
}

// The search resumes at b.scan, a position counted from 1 across the lines as one string, and
// leaves it just behind the field found. Successive fill calls therefore take the fields from left
// to right, and their order must follow the text.
void FINDLC(int32_t& iline, int32_t& icol, int32_t& iwidth, int32_t& idec, char& kind) {
  if (msg_detail::held()) {
    iline = icol = iwidth = idec = 0;
    return;
  }
  MessageBuffer& b = messageBuffer();
  // Fields are looked for in the lines in use only; a field never runs on
  // from one line into the next.
  const int32_t end = b.nlines * kColumns;
  int32_t j = b.scan <= 0 ? 1 : b.scan;
  const char* a = b.area.data();
  auto at = [&](int32_t pos) { return a[pos - 1]; };
  auto same_line_next = [&](int32_t pos) { return pos < end && pos % kColumns != 0; };
  for (; j <= end; ++j) {
    const char c = at(j);
    if (c == '$') break;
    if (is_real_letter(c) && same_line_next(j) && at(j + 1) == '$') break;
  }
  if (j > end) {
    kind = ' ';
    iline = icol = iwidth = idec = 0;
    // The position stays just past the lines in use, so a field in a line added later can still be
    // found.
    b.scan = j;
    report("FINDLC", "$$ FIELD NOT FOUND, J=", j);
    return;
  }
  iline = (j - 1) / kColumns + 1;
  icol = (j - 1) % kColumns + 1;
  const int32_t line_end = iline * kColumns;  // last position of the line
  int32_t pos = j;
  int32_t n = 0;
  while (pos <= line_end && at(pos) == '$') {
    ++n;
    ++pos;
  }
  // A run of "$" with no letter after it is an integer field: "$$$$" has width 4. A point right
  // behind the run makes it a real field, so "$$." is F with width 3 and no decimals.
  if (n > 0 && (pos > line_end || !is_real_letter(at(pos)))) {
    kind = 'I';
    iwidth = n;
    idec = 0;
    b.scan = pos;
    return;
  }
  // A real field: the letter (F for a point), then m "$".
  kind = at(pos) == '.' ? 'F' : at(pos);
  ++pos;
  int32_t m = 0;
  while (pos <= line_end && at(pos) == '$') {
    ++m;
    ++pos;
  }
  // The width includes the letter itself: "$$$.$$" gives width 6 and 2 decimals, and "E$$$" width
  // 4 and 3 decimals.
  iwidth = n + 1 + m;
  idec = m;
  b.scan = pos;
  // A second letter directly behind the field is reported without "NO ABORT". The field values and
  // the scan position are already set by then.
  if (pos <= line_end && is_real_letter(at(pos))) {
    MSGERR("FINDLC", "$$ FIELD MAY NOT END WITH . E F G", 0);
  }
}

// ---------------------------------------------------------------------------
// Emitting and reading back

void MSGUSE(int32_t isev) {
  if (msg_detail::held()) return;
  MessageBuffer& b = messageBuffer();
  int32_t stars = 0;
  bool forced = false;
  bool popup = false;
  // A forced message carries no stars, so it is still subject to the suppression of level 0.
  if (isev == kSeverityForced) {
    forced = true;
  } else if (isev == kSeverityDefault) {
    stars = b.lstaru;
  } else if (isev >= 0 && isev <= 98) {
    stars = std::min(isev, b.mstaru);
  } else if (isev == kSeverityDefaultPopup) {
    stars = b.lstaru;
    popup = true;
  } else if (isev >= kSeverityPopup) {
    stars = std::min(isev - kSeverityPopup, b.mstaru);
    popup = true;
  } else {
    report("MSGUSE", "ILLEGAL VALUE OF ISEV=", isev);
    stars = b.lstaru;
  }
  stars = std::clamp(stars, 0, kLevels - 1);
  // A suppressed message is dropped together with its text, otherwise its lines would run into the
  // next message.
  if (b.suppress[static_cast<std::size_t>(stars)] > 0) {
    MSGCLR();
    return;
  }
  if (b.nlines == 0) return;
  if (b.folding) {
    std::string key;
    bool blank = true;
    for (int32_t k = 1; k <= b.nlines; ++k) {
      const std::string_view text = line_view(b, k).substr(0, significant_length(b, k));
      blank = blank && text.find_first_not_of(' ') == std::string_view::npos;
      // Lines are joined by line feeds, which lets MSGFLD take the message apart again. The
      // severity is not part of the key, so the same text with other stars counts as a repeat.
      key.append(text);
      key.push_back('\n');
    }
    // Blank lines are the layout of a report, never a repeated message.
    const int32_t used = blank ? 1 : ++b.repeats[key];
    // The map keeps no order, so the first use of a message also enters it in a list that MSGFLD
    // can replay in order of appearance.
    if (used == 1 && !blank) b.repeat_order.push_back(key);
    // The first kFoldShown uses go out normally; later ones are merely counted and their text is
    // cleared.
    if (used > kFoldShown) {
      MSGCLR();
      return;
    }
  }

  char lead[kEmitWidth];
  const std::size_t nstars = static_cast<std::size_t>(std::max(b.nstars, 0));
  const std::size_t nlead = std::min(kEmitWidth, nstars + 1);
  std::memset(lead, ' ', nlead);
  const std::size_t s = static_cast<std::size_t>(stars);
  // Stars stand at the right end of their room: with 10 star columns and 3 stars they fill columns
  // 8 to 10, column 11 is blank and the text starts in column 12.
  for (std::size_t k = nstars - std::min(nstars, s); k < nstars && k < kEmitWidth; ++k) lead[k] = '*';
  emit_line(std::string_view(lead, nlead), line_view(b, 1).substr(0, significant_length(b, 1)));
  emit_continuation_lines(2);

  int32_t cls = 0;
  if (forced) {
    cls = ui::kClassQuestion;
  } else {
    if (stars >= b.ierr) {
      cls = 2;
    } else if (stars >= b.iwar) {
      cls = 1;
    }
    if (popup) cls += 100;
  }
  // The class goes out in a call of its own after the text lines, which were all sent with -1.
  ui::AIMSGL(cls, -1, " ");
  MSGCLR();
}

void MSGGET(std::string& text, int32_t& len) {
  if (msg_detail::held()) {
    len = 0;
    return;
  }
  MessageBuffer& b = messageBuffer();
  size_output(text, kColumns);
  if (b.nlines == 0) {
    std::fill(text.begin(), text.end(), ' ');
    // A length of -1 tells an empty buffer from a blank line, which gives 0.
    len = -1;
    return;
  }
  put_padded(text, line_view(b, 1));
  len = static_cast<int32_t>(ui::trimmed_length(text));
  // Source and target overlap when more than two lines are in use, hence memmove. With a single
  // line nothing is moved.
  std::memmove(line_ptr(b, 1), line_ptr(b, 2), static_cast<std::size_t>(b.nlines - 1) * kColumns);
  --b.nlines;
  // The text has moved up by one line, so the scan position follows it: 95 becomes 15. If it lay
  // in the line taken out, it restarts at 1.
  b.scan = std::max(1, b.scan - kColumns);
}

void MSGLOG(std::string_view text) {
  if (msg_detail::held()) return;
  MessageBuffer& b = messageBuffer();
  if (b.log_unit <= 0) return;
  // The unit is inquired once and the answer is kept, also when it is not open, until MESSAG sets
  // another unit.
  if (b.log_open == MessageBuffer::LogOpen::kUnknown) {
    platform::fortio::UnitInquiry info;
    const bool open = platform::fortio::inquire_unit(b.log_unit, info) == 0 && info.opened;
    b.log_open = open ? MessageBuffer::LogOpen::kOpen : MessageBuffer::LogOpen::kNotOpen;
  }
  if (b.log_open != MessageBuffer::LogOpen::kOpen) return;
  const std::string_view t = ui::trimmed(text);
  char record[1 + 256];
  record[0] = ' ';
  auto write_piece = [&](std::string_view piece) {
    // Pieces of up to 256 characters fit behind the leading blank in the local record; longer ones
    // need a string of their own.
    if (piece.size() < sizeof record) {
      std::memcpy(record + 1, piece.data(), piece.size());
      platform::fortio::write_record(b.log_unit, std::string_view(record, 1 + piece.size()));
    } else {
      std::string long_record;
      long_record.reserve(piece.size() + 1);
      long_record.push_back(' ');
      long_record.append(piece);
      platform::fortio::write_record(b.log_unit, long_record);
    }
  };
  // The loop below would write nothing for an empty text, so the blank record is written here.
  if (t.empty()) {
    write_piece("");
    return;
  }
  std::size_t start = 0;
  while (start < t.size()) {
    const std::size_t lf = t.find('\n', start);
    if (lf == std::string_view::npos) {
      write_piece(t.substr(start));
      break;
    }
    write_piece(t.substr(start, lf - start));
    // A line feed at the very end of the text adds no further record, as the loop then stops.
    start = lf + 1;
  }
}

void MSGSYS(std::string_view name) {
  // Under a hold the process is not ended: the exception carries the failure up to the code that
  // placed the hold.
  if (msg_detail::held()) throw HeldSystemError();
  MessageBuffer& b = messageBuffer();
  const std::size_t nstars = static_cast<std::size_t>(std::max(b.nstars, 0));
  std::string head(std::min(nstars, kEmitWidth), '*');
  head += " SYSTEM ERROR IN ROUTINE: ";
  head.append(name);
  head += ' ';
  head.append(std::min(nstars, kEmitWidth), '*');
  if (head.size() > kEmitWidth) head.resize(kEmitWidth);
  ui::AIMSGL(-1, -1, head);
  emit_continuation_lines(1);
  ui::AIMSGL(-1, -1, " ");
  ui::AIMSGL(ui::kClassError, -1, " ");
  // The buffer is emptied before the wind-up, so messages composed from there on do not start with
  // the lines just shown.
  MSGCLR();
  call_windup();
  WALK();
  EXITPR(1);
}

void MSGERR(std::string_view routine, std::string_view text, int32_t ivalue) {
  if (msg_detail::held()) return;
  MessageBuffer& b = messageBuffer();
  // Nothing is printed for this pseudo-report; it only lets the next report return.
  if (ui::trimmed(routine) == "NO ABORT") {
    b.abort_mark = false;
    return;
  }
  int32_t in = 0, out = 0;
  STDUNI(2, in, out);
  // Records go straight to the output unit and not through the message buffer, whose contents are
  // listed further down and must stay unchanged.
  auto put = [out](std::string_view record) { platform::fortio::write_record(out, record); };
  put("***** ILLEGAL USE OF \"MESSAG\" MODULE *****");
  std::string record = "      SUBROUTINE: ";
  record.append(ui::trimmed(routine));
  put(record);
  char value[8];
  // Eight columns hold up to 99999999 and down to -9999999; a value beyond that shows as stars.
  if (!msg_detail::format_integer(ivalue, 8, value)) std::memset(value, '*', sizeof value);
  record.assign(6, ' ');
  record.append(text);
  record += ' ';
  record.append(value, sizeof value);
  put(record);
  if (b.nlines == 0) {
    put("      MESSAGE BUFFER IS EMPTY.");
  } else {
    put("      CONTENTS OF MESSAGE BUFFER:");
    for (int32_t k = 1; k <= b.nlines; ++k) {
      std::string_view t = ui::trimmed(line_view(b, k));
      record.assign(6, ' ');
      if (t.empty()) {
        record += ' ';
      } else {
        record.append(t);
      }
      put(record);
    }
  }
  put(" ");
  // The report is flushed before the program may end, so it is not left in a buffer.
  platform::fortio::flush_unit(out);
  if (b.abort_mark) {
    CLRSTP();
    call_windup();
    WALK();
    EXITPR(1);
  }
  // The exemption covers one report; the next one aborts again unless another "NO ABORT" comes
  // first.
  b.abort_mark = true;
}

void MSGCLR() {
  if (msg_detail::held()) return;
  MessageBuffer& b = messageBuffer();
  // The old characters stay in the buffer but are not seen again, since a new line is overwritten
  // over its full width.
  b.nlines = 0;
  b.scan = 1;
}

// ---------------------------------------------------------------------------

void message_library_record(std::string& p, std::string& s, std::string& v, std::string& i,
                            std::string& r, std::string& d) {
  // Empty texts get the record's own widths.
  size_output(p, kRecordNameWidth);
  size_output(s, kRecordDescriptionWidth);
  size_output(v, kRecordVersionWidth);
  size_output(i, kRecordUpdateWidth);
  size_output(r, kRecordRemarkWidth);
  size_output(d, kRecordDateWidth);
  fill_library_record("MESSAG", "Message and simple error handling", "6.1-07", __DATE__, p, s, v,
                      i, r, d);
}

}  // namespace base

namespace base {

void MSGFLD(bool on) {
  if (msg_detail::held()) return;
  MessageBuffer& b = messageBuffer();
  if (on) {
    b.folding = true;
    return;
  }
  if (!b.folding) return;
  // Folding must be off before the messages are replayed, or MSGUSE would count them again instead
  // of emitting them.
  b.folding = false;
  // The collected messages are moved to local variables and the members left empty, so that a
  // later folding starts from nothing.
  std::vector<std::string> order = std::move(b.repeat_order);
  std::unordered_map<std::string, int32_t> repeats = std::move(b.repeats);
  b.repeat_order.clear();
  b.repeats.clear();
  // Each folded message is told whole, then its count; messages that came
  // one after the other as often (the lines of one report, used one by
  // one) are told together, so that the count does not cut them apart.
  for (std::size_t i = 0; i < order.size();) {
    // Zero or less means that each use was already shown, and such messages are skipped. If two
    // neighbours were each used 4 times more than kFoldShown, both are told once, followed by a
    // single "... repeated 4 more times".
    const int32_t more = repeats[order[i]] - kFoldShown;
    std::size_t end = i + 1;
    while (end < order.size() && repeats[order[end]] - kFoldShown == more) ++end;
    if (more > 0) {
      MSGCLR();
      for (std::size_t k = i; k < end; ++k) {
        std::string_view rest = order[k];
        bool first = k == i;
        while (!rest.empty()) {
          const std::size_t nl = rest.find('\n');
          std::string_view line = rest.substr(0, nl);
          rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
          // The first line's lead is the room of the severity stars.
          if (first) {
            const std::size_t lead = line.find_first_not_of(' ');
            line.remove_prefix(lead == std::string_view::npos ? line.size() : lead);
          }
          first = false;
          MSGPUT(line);
        }
      }
      MSGPUT("... repeated " + std::to_string(more) + (more == 1 ? " more time" : " more times"));
      // The summary goes out with severity 0, without stars; the severity of the folded uses was
      // not kept.
      MSGUSE(0);
    }
    i = end;
  }
}

// Only the object that finds folding off owns it. A nested one changes nothing, so the summaries
// come when the outermost one ends.
MessageFolding::MessageFolding() : owner_(!msg_detail::held() && !messageBuffer().folding) {
  if (owner_) MSGFLD(true);
}

MessageFolding::~MessageFolding() {
  if (owner_) MSGFLD(false);
}

// The state of an enclosing hold is saved, and wanted starts afresh so that it tells only of calls
// made under this hold. Holds must end in the reverse order of their start, on the same thread.
HeldMessages::HeldMessages() : outerHeld_(msg_detail::hold.held), outerWanted_(msg_detail::hold.wanted) {
  msg_detail::hold.held = true;
  msg_detail::hold.wanted = false;
}

HeldMessages::~HeldMessages() {
  msg_detail::hold.held = outerHeld_;
  // A message turned away under an inner hold also counts for the enclosing one. Without an
  // enclosing hold the flag returns to its former value.
  msg_detail::hold.wanted = outerWanted_ || (outerHeld_ && msg_detail::hold.wanted);
}

bool HeldMessages::wanted() const { return msg_detail::hold.wanted; }

// Reads the state without marking a message as wanted.
bool messages_held() { return msg_detail::hold.held; }

}  // namespace base

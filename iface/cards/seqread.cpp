// Reading cards in file order: the formatted and unformatted forms card by
// card whatever their names, the direct-access form record by record of one
// name in the order of its pointer table.
#include <algorithm>
#include <cstring>

#include "base/util/util.h"
#include "festore/store/store.h"
#include "iface/cards/cards_internal.h"
#include "platform/fortio/iostat.h"

namespace iface {

namespace fio = platform::fortio;

// The value fields of a line after its 8-column name field.
int parseFields(const std::string& rec, float* v, std::size_t n, int w, bool& overflow) {
  // Field i starts at offset 8 + i * w, so with width 16 the third field starts at offset 40. A
  // line that ends early gives empty fields, which parseField turns into 0. A number out of range
  // raises the flag and parsing goes on, while an unreadable field ends it. The flag is not
  // cleared here, so the caller must start it as false.
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t at = 8 + i * static_cast<std::size_t>(w);
    const std::string_view f = at < rec.size() ? std::string_view(rec).substr(at, static_cast<std::size_t>(w)) : "";
    const int r = parseField(f, v[i]);
    if (r == 1) overflow = true;
    if (r == 2) return fio::kIosInputConversion;
  }
  return 0;
}

bool formatted(const Connection& c) { return c.kind == pad("FORMATTED", 11); }
// Every width other than 24, an unset 0 included, counts as 16.
int widthOf(const Connection& c) { return c.IFWDTH == 24 ? 24 : 16; }

// Returns 0 or an I/O status. The name comes back as exactly 8 characters, so it can be compared
// with padded card names such as "IEND    ".
int readFirstLine(Connection& c, std::string& name, std::array<float, 4>& v, bool& overflow) {
  const int w = widthOf(c);
  v.fill(0);
  if (formatted(c)) {
    static std::string rec;  // reused: no allocation per line
    const int ios = readLine(c, rec);
    if (ios != 0) return ios;
    name.assign(rec, 0, std::min<std::size_t>(8, rec.size()));
    name.resize(8, ' ');
    return parseFields(rec, v.data(), 4, w, overflow);
  }
  std::vector<std::byte> rec;
  const int ios = readUnfRecord(c, rec);
  if (ios != 0) return ios;
  const std::size_t vs = w == 24 ? 8 : 4;
  // The shortest record accepted is 8 + 4 * 4 = 24 bytes, or 40 with double values. Bytes beyond
  // that are ignored.
  if (rec.size() < 8 + 4 * vs) return fio::kIosInputTooMuchData;
  name.assign(reinterpret_cast<const char*>(rec.data()), 8);
  for (int i = 0; i < 4; ++i) {
    if (w == 24) {
      double d;
      std::memcpy(&d, rec.data() + 8 + 8 * i, 8);
      // The float result loses digits, so the double is also kept on the connection.
      c.NXDVAL[static_cast<std::size_t>(i)] = d;
      v[static_cast<std::size_t>(i)] = static_cast<float>(d);
    } else {
      std::memcpy(&v[static_cast<std::size_t>(i)], rec.data() + 8 + 4 * i, 4);
    }
  }
  return 0;
}

// Reads N values of continuation lines (8 columns skipped, 4 fields a line)
// or of one unformatted record into OUT.
int readContinuation(Connection& c, std::span<float> out, bool& overflow) {
  const int w = widthOf(c);
  const std::size_t n = out.size();
  // Returning here keeps a card without further values from using up the next record.
  if (n == 0) return 0;
  if (formatted(c)) {
    static std::string rec;
    // Six values take two lines: four fields from the first and two from the second.
    for (std::size_t done = 0; done < n; done += 4) {
      const int ios = readLine(c, rec);
      if (ios != 0) return ios;
      if (const int r = parseFields(rec, &out[done], std::min<std::size_t>(4, n - done), w, overflow)) return r;
    }
    return 0;
  }
  std::vector<std::byte> rec;
  const int ios = readUnfRecord(c, rec);
  if (ios != 0) return ios;
  const std::size_t vs = w == 24 ? 8 : 4;
  // The unformatted form must hold all N values in this one record, since no second one is read.
  if (rec.size() < n * vs) return fio::kIosInputTooMuchData;
  for (std::size_t i = 0; i < n; ++i) {
    if (w == 24) {
      double d;
      std::memcpy(&d, rec.data() + 8 * i, 8);
      out[i] = static_cast<float>(d);
    } else {
      std::memcpy(&out[i], rec.data() + 4 * i, 4);
    }
  }
  return 0;
}

// Reads one text line of up to LEN characters: formatted from column SKIP+1,
// unformatted one record.
int readTextLine(Connection& c, std::size_t skip, std::size_t len, std::string& text) {
  if (formatted(c)) {
    std::string rec;
    const int ios = readLine(c, rec);
    if (ios != 0) return ios;
    text = pad(skip < rec.size() ? std::string_view(rec).substr(skip) : std::string_view(), len);
    return 0;
  }
  std::vector<std::byte> rec;
  const int ios = readUnfRecord(c, rec);
  if (ios != 0) return ios;
  text = pad(std::string_view(reinterpret_cast<const char*>(rec.data()), rec.size()), len);
  return 0;
}

// Packs TEXT into BUF from word P (1-based); returns the words used, 0 when
// they do not fit within CAP.
int64_t packInto(const std::string& text, std::span<float> buf, int64_t p, int64_t cap) {
  std::string t = text;
  int64_t nchar = 0, k = 0;
  std::array<int32_t, 34> items{};
  HOLC00(t, nchar, items, k, 1);
  // The check comes before the copy, so text that does not fit leaves BUF untouched. What is
  // copied is the bit pattern of the packed words, which must not be used as numbers.
  if (p + k - 1 > cap) return 0;
  std::memcpy(&buf[static_cast<std::size_t>(p - 1)], items.data(), static_cast<std::size_t>(k) * 4);
  return k;
}

// Gives the space to reserve for a text before it is read: one word for each four characters
// begun, plus one. 72 characters need 71 / 4 + 2 = 19 words, and an empty text still counts as 2
// because -1 / 4 is 0.
int64_t packedWords(int64_t chars) {
  const int64_t n = std::clamp<int64_t>(chars, 0, 80);
  return (n - 1) / 4 + 2;
}

void readFailure(Connection& c, int ios, int32_t& istat, std::string_view routine, bool errorLine) {
  std::string txt(72, ' ');
  base::IOSTXT(ios, txt);
  if (formatted(c)) {
    istat = -7326;
    line("     Error reading formatted results file.");
    line("     Fortran I/O Status value:" + I(ios, 6) + " Unit" + I(c.file, 4));
  } else {
    istat = -7327;
    line("     Error reading unformatted results file.");
    line("     Status" + I(ios, 8) + " Unit" + I(c.file, 4) + " Record length" + I(c.IRSIZE, 8));
  }
  line("     " + txt);
  if (errorLine) errorReturn(routine, istat);
}

namespace {

// The data stopped at the end of the file or at an ENDFILE card, hence the negative status. An
// IEND card ends them with the positive 7301 or 7302 instead.
void endOfData(int32_t& istat) {
  istat = -7301;
  line("     End of result file data.");
}

void overflowLines(const std::string& name) {
  line("     Overflow or Underflow occurred when reading formatted results file.");
  line("     Fortran I/O Status value:" + I(fio::kIosInputConversion, 6) + " IDGR: " + name);
}

bool overflowStatus(const std::string& name, int32_t& istat) {
  istat = -7326;
  overflowLines(name);
  errorReturn("GREC73", istat);
  return true;
}

void traceCard(const std::string& name, std::span<const float> v) {
  auto& ci = cardInterface();
  if (ci.S >= 2) line("     GREC73, IDGR: " + name);
  if (ci.S >= 3) {
    std::string l = std::string(19, ' ') + name;
    for (float x : v) l += E16(x);
    line(l);
  }
}

// Delivers one card per call. Cards that only describe the file, such as table information, record
// size or 16-column width, are absorbed and the loop goes on to the next. When the buffer is too
// small the status is 7304, and for most layouts NXVAL notes how much is left.
void sequential(Connection& c, std::string& idgr, int32_t& nwords, std::span<float> buffer, int32_t& length,
                int32_t& istat) {
  auto& ci = cardInterface();
  const int64_t cap = std::max<int64_t>(0, std::min<int64_t>(length, static_cast<int64_t>(buffer.size())));
  // Words outside the usable buffer are dropped silently, so the first four values can be stored
  // before the capacity is checked.
  auto put = [&](int64_t word, float v) {
    if (word >= 1 && word <= cap) buffer[static_cast<std::size_t>(word - 1)] = v;
  };
  for (;;) {
    std::string name;
    std::array<float, 4> v{};
    bool overflow = false;
    // An earlier call may have read one line too far while looking for the end of its card. That
    // line is used up here first, and the name is blanked so that it is delivered once.
    if (!blank(c.NXNAME)) {
      name = c.NXNAME;
      c.NXNAME = std::string(8, ' ');
      v = c.NXVAL;
    } else {
      const int ios = readFirstLine(c, name, v, overflow);
      if (ios == fio::kIosEnd) return endOfData(istat);
      if (ios != 0) return readFailure(c, ios, istat, "GREC73", true);
    }
    idgr = name;
    traceCard(name, v);
    if (overflow) {
      overflowStatus(name, istat);
      return;
    }
    const int64_t nwg = nint(v[0]);
    nwords = static_cast<int32_t>(std::clamp<int64_t>(nwg, INT32_MIN, INT32_MAX));
    // A negative count marks the record and its size is the number of words. Up to three words the
    // type follows from the count, so -3 means type 2 with two table values. From four words on
    // the type is a word of its own. The third table value is written only when a fifth word
    // exists, otherwise lastItab keeps its earlier one.
    if (nwg < 0) {
      // Pointer-table information record.
      const int64_t n = -nwg;
      int64_t itype = 0;
      auto& itab = ci.lastItab;
      std::vector<float> more;
      if (n <= 3) {
        itype = n - 1;
        itab[0] = nint(v[1]);
        itab[1] = nint(v[2]);
      } else {
        itype = nint(v[1]);
        itab[0] = nint(v[2]);
        itab[1] = nint(v[3]);
        if (n >= 5) {
          // Never more than the file holds: values beyond 64 are skipped.
          const int64_t extra = std::min<int64_t>(n - 4, INT64_C(1) << 24);
          int ios = 0;
          if (formatted(c)) {
            std::string rec;
            // All lines of the record are read even though at most 64 values are stored. Stopping
            // sooner would leave the next card starting in the middle of this one.
            for (int64_t done = 0; done < extra && ios == 0; done += 4) {
              ios = readLine(c, rec);
              for (int64_t i = 0; i < 4 && done + i < extra && done + i < 64 && ios == 0; ++i) {
                const std::size_t at = 8 + 16 * static_cast<std::size_t>(i);
                float x = 0;
                if (parseField(at < rec.size() ? std::string_view(rec).substr(at, 16) : "", x) == 2)
                  ios = fio::kIosInputConversion;
                more.push_back(x);
              }
            }
          } else {
            std::vector<std::byte> rec;
            ios = readUnfRecord(c, rec);
            for (std::size_t i = 0; ios == 0 && i < 64 && (i + 1) * 4 <= rec.size() && static_cast<int64_t>(i) < extra; ++i) {
              float x;
              std::memcpy(&x, rec.data() + 4 * i, 4);
              more.push_back(x);
            }
          }
          if (ios == fio::kIosEnd) return endOfData(istat);
          if (ios != 0) return readFailure(c, ios, istat, "GREC73", true);
          if (!more.empty()) itab[2] = nint(more[0]);
        }
      }
      auto wordAt = [&](int64_t k) -> float {  // word k of the record (1-based)
        if (k >= 1 && k <= 4) return v[static_cast<std::size_t>(k - 1)];
        if (k >= 5 && k - 5 < static_cast<int64_t>(more.size())) return more[static_cast<std::size_t>(k - 5)];
        return 0.0f;
      };
      Connection* w = writeConn();
      // A word behind the type's own values gives the field width. With 6 words and type 3, word 6
      // is the width, and 24 turns the type into 203. Without such a word the writing connection
      // takes over the width of the reading one.
      if (n <= itype + 2 || itype < 0) {
        if (w != nullptr) w->IFWDTH = c.IFWDTH;
      } else {
        const int64_t width = nint(wordAt(itype + 3));
        if (w != nullptr) w->IFWDTH = width;
        if (width == 24) itype += 200;
      }
      const int32_t it3[3] = {static_cast<int32_t>(std::clamp<int64_t>(itab[0], INT32_MIN, INT32_MAX)),
                              static_cast<int32_t>(std::clamp<int64_t>(itab[1], INT32_MIN, INT32_MAX)),
                              static_cast<int32_t>(std::clamp<int64_t>(itab[2], INT32_MIN, INT32_MAX))};
      int32_t pst = 0;
      PTAB73(name, it3, static_cast<int32_t>(std::clamp<int64_t>(itype, 0, 999)), pst);
      if (pst < 0) {
        istat = pst;
        return errorReturn("GREC73", istat);
      }
      continue;
    }
    if (name == "IEND    ") {
      if (nwg == 4 || nwg == 2 || nwg == 0) {
        istat = 7301;
        if (ci.S >= 1) line("     End of result file data.");
      } else if (nwg == 1) {
        istat = 7302;
        if (ci.S >= 1) line("     End of superelement results.");
      }
      for (int i = 0; i < 4; ++i) put(i + 1, v[static_cast<std::size_t>(i)]);
      return;
    }
    if (name == "ENDFILE ") return endOfData(istat);
    if (name == "IRECSIZE") {
      c.IRSIZE = std::max<int64_t>(0, nint(v[1]));
      continue;
    }
    if (name.rfind("FORMAT", 0) == 0) {
      int64_t width = 0;
      if (name == "FORMAT16") width = 16;
      else if (name == "FORMAT24") width = 24;
      else {
        // The width is the integer part of the second value: 16.8 gives 16 and 24.16 gives 24. A
        // value that fits neither leaves width 0, and the card is then handled like any other.
        const double t = static_cast<double>(v[1]);
        if (t < 17) width = 16;  // integer part at most 16
        else if (t >= 24 && t < 25) width = 24;
      }
      if (width == 16) {
        c.IFWDTH = 16;
        continue;
      }
      if (width == 24) {
        // The new width is stored before the return, so the next call already reads 24-column
        // fields. Unlike a change to 16, this one is reported to the caller, with no words
        // delivered.
        c.IFWDTH = 24;
        nwords = 0;
        istat = 7354;
        return;
      }
    }
    if (blank(name)) {
      line("     Unsupported data type ignored.");
      continue;
    }
    if (name == "TEXT    " || name == "DATE    ") {
      if (ci.S >= 1) line(std::string(19, ' ') + name);
      const int64_t L = std::max<int64_t>(0, nint(v[2]));
      for (int i = 0; i < 4; ++i) put(i + 2, v[static_cast<std::size_t>(i)]);
      int64_t nw = std::min<int64_t>(5, cap);
      put(1, static_cast<float>(nw));
      nwords = static_cast<int32_t>(nw);
      for (int64_t j = 1; j <= L; ++j) {
        if (nw < 5 || nw + packedWords(72) > cap) {
          istat = 7304;
          length = static_cast<int32_t>(nw);
          c.NXVAL[2] = static_cast<float>(j);
          c.NXVAL[3] = static_cast<float>(L);
          return;
        }
        std::string text;
        const int ios = readTextLine(c, 0, 72, text);
        if (ios == fio::kIosEnd) return endOfData(istat);
        if (ios != 0) return readFailure(c, ios, istat, "GREC73", true);
        if (ci.S >= 1) line("     " + text);
        nw += packInto(text, buffer, nw + 1, cap);
        // Word 1 holds the number of words used and is renewed after each text, so it fits the
        // buffer at whatever line the loop stops.
        put(1, static_cast<float>(nw));
        nwords = static_cast<int32_t>(nw);
      }
      return;
    }
    if (name == "BNWALO  " || name == "BEWALO1 ") {
      // The limits keep the product below within 64 bits: at most about 1e9 * 3e9 = 3e18.
      const int64_t a = std::clamp<int64_t>(nint(v[2]), -1000000000, 1000000000);
      const int64_t b = std::clamp<int64_t>(nint(v[3]), -1000000000, 1000000000);
      // With a = 2 and b = 10 the card takes 10 * 3 + 5 = 35 words as BNWALO and 10 * 10 + 6 = 106
      // as BEWALO1. Word 1 gets this full size even when the buffer cuts the card short, so the
      // caller can see how much room it needs.
      const int64_t m = name == "BNWALO  " ? b * (a + 1) + 5 : b * (3 * a + 4) + 6;
      for (int i = 0; i < 4; ++i) put(i + 2, v[static_cast<std::size_t>(i)]);
      put(1, static_cast<float>(m));
      int64_t nw = m;
      if (m > cap) {
        istat = 7304;
        nw = cap;
      }
      nwords = static_cast<int32_t>(std::clamp<int64_t>(nw, INT32_MIN, INT32_MAX));
      if (nw > 5) {
        const int ios = readContinuation(c, buffer.subspan(5, static_cast<std::size_t>(nw - 5)), overflow);
        if (ios == fio::kIosEnd) return endOfData(istat);
        if (ios != 0) return readFailure(c, ios, istat, "GREC73", true);
        if (overflow) overflowStatus(name, istat);
      }
      return;
    }
    int32_t ind = 0, nref = 0, irec = 0, lst = 0;
    LKDG73(name, ind, nref, irec, lst);
    if (irec == 4) {
      // Text-description card.
      for (int i = 0; i < 4; ++i) put(i + 1, v[static_cast<std::size_t>(i)]);
      if (cap < 4) {
        istat = 7304;
        nwords = static_cast<int32_t>(cap);
        return;
      }
      const int64_t codnam = std::max<int64_t>(0, nint(v[2]));
      const int64_t codtxt = std::max<int64_t>(0, nint(v[3]));
      // Each code is 100 times the number of lines plus their length: 208 stands for 2 lines of 8
      // characters and 372 for 3 lines of 72. The lines of the first code are read before those of
      // the second.
      const int64_t n1 = codnam / 100, r1 = codnam % 100, n2 = codtxt / 100, r2 = codtxt % 100;
      int64_t p = 5;
      for (int64_t j = 1; j <= n1 + n2; ++j) {
        const int64_t r = j <= n1 ? r1 : r2;
        if (p + packedWords(r) - 1 > cap) {
          istat = 7304;
          length = static_cast<int32_t>(p - 1);
          // The resume position counts lines of the second group. With two lines in the first
          // group, stopping at j = 4 gives 2, while stopping inside the first group gives 1.
          c.NXVAL[2] = static_cast<float>(j <= n1 ? 1 : j - n1);
          c.NXVAL[3] = static_cast<float>(n2);
          nwords = static_cast<int32_t>(std::clamp<int64_t>(nwg, INT32_MIN, INT32_MAX));
          return;
        }
        std::string text;
        const int ios = readTextLine(c, formatted(c) ? 8 : 0, static_cast<std::size_t>(r), text);
        if (ios == fio::kIosEnd) return endOfData(istat);
        if (ios != 0) return readFailure(c, ios, istat, "GREC73", true);
        if (ci.S >= 3) line(std::string(8, ' ') + text);
        p += packInto(text, buffer, p, cap);
      }
      put(1, static_cast<float>(p - 1));
      nwords = static_cast<int32_t>(p - 1);
      return;
    }
    if (irec >= 2) {
      // Free-length card: continuation lines follow while their name is blank.
      for (int i = 0; i < 4; ++i) put(i + 2, v[static_cast<std::size_t>(i)]);
      if (cap < 5) {
        istat = 7304;
        length = static_cast<int32_t>(cap);
        nwords = static_cast<int32_t>(cap);
        put(1, static_cast<float>(cap));
        return;
      }
      put(1, 5.0f);
      nwords = 5;
      for (int64_t p = 6;; p += 4) {
        // The test comes before the read, so nothing is lost when the buffer is full. 7304 says
        // here that no further line fits, not that one follows: a buffer of 9 words takes one
        // continuation line and then returns 7304 in either case.
        if (p + 3 > cap) {
          istat = 7304;
          length = static_cast<int32_t>(p - 1);
          return;
        }
        std::string nx;
        std::array<float, 4> w{};
        const int ios = readFirstLine(c, nx, w, overflow);
        if (ios == fio::kIosEnd) {
          // The end of the file also ends this card normally. The ENDFILE card put back makes the
          // next call report the end of data.
          c.NXNAME = "ENDFILE ";
          c.NXVAL = {0, 0, 0, 0};
          return;
        }
        if (ios != 0) return readFailure(c, ios, istat, "GREC73", true);
        if (!blank(nx)) {
          // This line already belongs to the next card, so it is kept for the following call.
          c.NXNAME = pad(nx, 8);
          c.NXVAL = w;
          return;
        }
        if (overflow) {
          overflowStatus(name, istat);
          return;
        }
        for (int i = 0; i < 4; ++i) put(p + i, w[static_cast<std::size_t>(i)]);
        nwords = static_cast<int32_t>(p + 3);
        put(1, static_cast<float>(p + 3));
      }
    }
    // Counted card.
    for (int i = 0; i < 4; ++i) put(i + 1, v[static_cast<std::size_t>(i)]);
    if (formatted(c) || c.IRSIZE <= 0) {
      int64_t nw = nwg;
      if (cap < nwg) {
        istat = 7304;
        // Rounding down to whole lines avoids reading a line of which a part would be lost. For a
        // card of 20 words and a buffer of 10, 8 words are delivered and NXVAL[0] holds the 12
        // that remain.
        nw = (cap / 4) * 4;
        c.NXVAL[0] = static_cast<float>(nwg - nw);
      } else {
        c.NXVAL[0] = 0;
      }
      nwords = static_cast<int32_t>(std::clamp<int64_t>(nw, INT32_MIN, INT32_MAX));
      if (formatted(c)) {
        if (nw > 4) {
          const int ios = readContinuation(c, buffer.subspan(4, static_cast<std::size_t>(nw - 4)), overflow);
          if (ios == fio::kIosEnd) return endOfData(istat);
          if (ios != 0) return readFailure(c, ios, istat, "GREC73", true);
          // A number out of range is reported; the card keeps its status.
          if (overflow) overflowLines(name);
        }
        return;
      }
      // Record size 0: records of a blank name and 4 values; the last one
      // may carry fewer words of the card, the rest of it is not used.
      for (int64_t p = 5; p <= nw; p += 4) {
        std::string nx;
        std::array<float, 4> w{};
        const int ios = readFirstLine(c, nx, w, overflow);
        if (ios == fio::kIosEnd) return endOfData(istat);
        if (ios != 0) return readFailure(c, ios, istat, "GREC73", true);
        if (!blank(nx)) {
          // A named record before the count is reached starts the next card. It is put back, and
          // nwords falls to the words really read.
          c.NXNAME = pad(nx, 8);
          c.NXVAL = w;
          nwords = static_cast<int32_t>(p - 1);
          return;
        }
        for (int64_t i = 0; i < 4 && p + i <= nw; ++i) put(p + i, w[static_cast<std::size_t>(i)]);
      }
      return;
    }
    int64_t r = nwg - 4;
    int64_t p = 5;
    while (r > 0) {
      // The words after the first four come in records of IRSIZE words, the last one shorter. For
      // 1000 words and a size of 400 the records hold 400, 400 and 196 words and go to words 5,
      // 405 and 805. A record is read only if it fits whole; otherwise NXVAL[0] gets the words
      // still to come.
      const int64_t cnt = std::min<int64_t>(c.IRSIZE, r);
      if (p + cnt - 1 > cap) {
        nwords = static_cast<int32_t>(p - 1);
        istat = 7304;
        c.NXVAL[0] = static_cast<float>(r);
        return;
      }
      const int ios = readContinuation(c, buffer.subspan(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(cnt)), overflow);
      if (ios == fio::kIosEnd) return endOfData(istat);
      if (ios != 0) return readFailure(c, ios, istat, "GREC73", true);
      p += cnt;
      r -= cnt;
    }
    c.NXVAL[0] = 0;
    return;
  }
}

// One step of the walk through a table of two or three references.
bool advance(Header& h, int nref, int64_t order) {
  // The indices are references into the header, so the position in the table lasts from one call
  // to the next. Zero means that the walk has not begun.
  int64_t& i1 = h[kIDSEQ];
  int64_t& i2 = h[kIDSEQ2];
  int64_t& i3 = h[kIDSEQ3];
  const int64_t E1 = h[kNWALL], E2 = h[kNWALL2], E3 = nref == 3 ? h[kNWALL3] : 1;
  if (E1 <= 0 || E2 <= 0 || E3 <= 0) return false;
  if (nref == 2) {
    // Order 2 runs the first index fastest: with extents 2 and 3 the steps are (1,1), (2,1),
    // (1,2). Any other order gives (1,1), (1,2), (1,3), (2,1).
    if (order == 2) {
      if (i2 == 0) {
        i1 = i2 = 1;
      } else if (++i1 > E1) {
        i1 = 1;
        ++i2;
      }
    } else {
      if (i1 == 0) {
        i1 = i2 = 1;
      } else if (++i2 > E2) {
        i2 = 1;
        ++i1;
      }
    }
    return i1 >= 1 && i1 <= E1 && i2 >= 1 && i2 <= E2;
  }
  // Three references: the innermost index first, outer ones restart inner ones.
  int64_t* idx[3];
  int64_t ext[3];
  if (order == 2) {
    idx[0] = &i3, idx[1] = &i1, idx[2] = &i2;
    ext[0] = E3, ext[1] = E1, ext[2] = E2;
  } else if (order == 3) {
    idx[0] = &i1, idx[1] = &i2, idx[2] = &i3;
    ext[0] = E1, ext[1] = E2, ext[2] = E3;
  } else {
    idx[0] = &i3, idx[1] = &i2, idx[2] = &i1;
    ext[0] = E3, ext[1] = E2, ext[2] = E1;
  }
  const bool start = order == 1 ? i1 == 0 : i2 == 0;
  if (start) {
    i1 = i2 = i3 = 1;
  } else {
    int k = 0;
    while (k < 3 && ++*idx[k] > ext[k]) {
      // An index past its extent restarts at 1 and carries into the next. The outermost is left
      // beyond its extent, and the range test at the end then returns false.
      if (k < 2) *idx[k] = 1;
      ++k;
    }
  }
  return i1 >= 1 && i1 <= E1 && i2 >= 1 && i2 <= E2 && i3 >= 1 && i3 <= E3;
}

// Counts the chained records followed in a row, in one counter shared by all tables. It bounds a
// chain that loops back on itself: at kMaxWalk the reader leaves the chain and takes the next
// table entry.
int64_t& chainSteps() {
  static int64_t n = 0;
  return n;
}

// Reads the next record of the named group. The place reached is kept in the header, so repeated
// calls deliver the records one after another until 7303.
void direct(std::string_view idgrIn, int32_t& nwords, std::span<float> buffer, int32_t& length, int32_t& istat) {
  auto& ci = cardInterface();
  const std::string n = name8(idgrIn);
  if (ci.S >= 4) line("     GREC73, IDGR: " + n);
  int32_t ind = 0, nref = 0, irec = 0, st = 0;
  LKDG73(n, ind, nref, irec, st);
  if (ind == 0) {
    istat = 7309;
    if (ci.S >= 1) line("     Pointer table does not exist. IDGR: " + n);
    return;
  }
  Header& h = hdr(ind);
  int64_t pointer = 0;
  // A chain left open by the last call is followed before the table moves on, so all parts of one
  // entry come out together.
  if (irec == 5 && h[kIPSEQ] > 0 && chainSteps() < kMaxWalk) {
    pointer = h[kIPSEQ];
    ++chainSteps();
  } else {
    chainSteps() = 0;
    if (nref >= 2 && h[kNWALL] <= 0) {
      istat = 7321;
      if (ci.S >= 1) line("     Pointer table is temporary and not completed." + n);
      return;
    }
    for (;;) {
      bool in = false;
      if (nref <= 1) in = ++h[kIDSEQ] <= h[kNWTAB] && h[kIDSEQ] >= 1;
      else in = advance(h, nref, h[kIORTAB]);
      if (!in) {
        // Clearing the position lets the next call for this group start again at its first record.
        h[kIDSEQ] = h[kIDSEQ2] = h[kIDSEQ3] = 0;
        h[kIPSEQ] = 0;
        istat = 7303;
        if (ci.S >= 1) line("     End of data group type." + n);
        return;
      }
      const int64_t e = nref <= 1 ? h[kIPTAB] + h[kIDSEQ] : entryAddress(h, nref, h[kIDSEQ], h[kIDSEQ2], h[kIDSEQ3]);
      bool ok = false;
      pointer = readEntry(h, e, ok);
      if (!ok) {
        istat = -7324;
        line("     Error reading pointer table.");
        return errorReturn("GREC73", istat);
      }
      // A pointer of 0 or below marks an entry without a record, and the walk passes over it.
      if (pointer > 0) break;
    }
  }
  const int64_t f = h[kIFTAB];
  const int64_t pk = precisionKind(h[kNRTAB]);
  auto readErr = [&] {
    istat = -7325;
    line("     Error reading addressable results file." + n + I(nref, 4) + I(irec, 4) + I(ind, 6) + I(h[kIDSEQ], 8));
    errorReturn("GREC73", istat);
  };
  if (irec == 5) {
    int64_t chain = 0;
    if (!readChainWord(f, pk, pointer, chain)) return readErr();
    // The link is stored for the next call. 7351 tells the caller that another record follows in
    // the chain, 7352 that this is the last; a buffer that is too small replaces either with 7304.
    h[kIPSEQ] = chain;
    istat = chain > 0 ? 7351 : 7352;
  }
  // The first word is the record's length and is read alone to learn how much to fetch. The full
  // read starts at the same pointer, so the count is also word 1 of the buffer.
  std::array<float, 1> w1{};
  if (!readRecordWords(f, pk, pointer, 1, w1)) return readErr();
  const int64_t nwg = nint(w1[0]);
  if (nwg <= 0) {
    istat = -7356;
    line("     Record is empty or destroyed. IDGR:" + n);
    line("     POINTER:" + I(pointer, 12) + " NWG:" + I(nwg, 8));
    line("     NREF:" + I(nref, 4) + " IREF:" + I(h[kIDSEQ], 8) + I(h[kIDSEQ2], 8) + I(h[kIDSEQ3], 8));
    return errorReturn("GREC73", istat);
  }
  const int64_t cap = std::max<int64_t>(0, std::min<int64_t>(length, static_cast<int64_t>(buffer.size())));
  int64_t nw = nwg;
  if (cap < nwg) {
    istat = 7304;
    // The cut-off rest is not remembered. The position has already moved on, so the next call
    // returns the following record.
    nw = cap;
  }
  nwords = static_cast<int32_t>(std::min<int64_t>(nw, INT32_MAX));
  if (!readRecordWords(f, pk, pointer, nw, buffer)) return readErr();
  RDCH73(n, f, buffer, nwords);
  if (ci.S >= 4) {
    std::string l = std::string(19, ' ') + n;
    for (int64_t i = 0; i < std::min<int64_t>(nw, 4); ++i) l += E16(buffer[static_cast<std::size_t>(i)]);
    line(l);
  }
}

}  // namespace

// On a direct-access file IDGR is input and names the group to read; on a sequential file it is
// output and receives the name of the card found. Without a reading connection, or with another
// kind of file, the status is -7308.
void GREC73(std::string& idgr, int32_t& nwords, std::span<float> buffer, int32_t& length, int32_t& istat) {
  istat = 0;
  nwords = 0;
  Connection* c = readConn();
  const std::string kind = kindOf(c);
  if (kind == pad("KALMIR", 11)) return direct(idgr, nwords, buffer, length, istat);
  if (c != nullptr && (kind == pad("FORMATTED", 11) || kind == pad("UNFORMATTED", 11)))
    return sequential(*c, idgr, nwords, buffer, length, istat);
  istat = -7308;
  line("     Impossible file type for operation. " + kind);
  errorReturn("GREC73", istat);
}

}  // namespace iface

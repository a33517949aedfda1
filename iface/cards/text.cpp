// Text cards with their lines unpacked, the rest of a card read from a given
// word onward (or continued in the sequential forms), and clearing double
// arrays.
#include <algorithm>
#include <cstring>

#include "festore/store/store.h"
#include "iface/cards/cards_internal.h"
#include "platform/fortio/iostat.h"

namespace iface {

// Reads the whole record with GRES73, then unpacks its strings into the caller's targets. The
// sizes of TNAME and TLINES on entry fix how many characters they take; strings are cut or filled
// with blanks to that size. A group without references holds lines alone, one with a single
// reference may have a name before them.
void GTXT73(std::string_view idgr, std::span<const int32_t> iref, int32_t niref, std::string& tname,
            int32_t& nname, int32_t maxlin, std::span<std::string> tlines, int32_t& nlines, int32_t& istat) {
  const std::string n = name8(idgr);
  auto& ci = cardInterface();
  nname = nlines = 0;
  istat = 0;
  Connection* c = readConn();
  // The kind is kept with blanks up to 11 characters, so the comparison needs the padded form.
  if (c == nullptr || c->kind != pad("KALMIR", 11)) {
    istat = -7308;
    line("     Impossible file type for operation." + kindOf(c));
    return errorReturn("GTXT73", istat);
  }
  if (ci.S >= 4) {
    // With no count given the first value still names the card's position.
    std::string l = "     GTXT73, IDGR: " + n;
    // With NIREF 0 and one value in IREF that value is printed; with an empty IREF nothing is.
    const int32_t shown = std::min<int32_t>(std::max<int32_t>(niref, 1), static_cast<int32_t>(iref.size()));
    for (int32_t i = 0; i < shown; ++i) {
      if (i > 0 && i % 4 == 0) {
        line(l);
        // 27 blanks are the width of the heading with its 8 character name, so that further rows
        // of four values line up.
        l = std::string(27, ' ');
      }
      l += I(iref[static_cast<std::size_t>(i)], 8);
    }
    line(l);
  }
  std::vector<float> work(1024);
  int32_t nw = 0;
  GRES73(n, nw, iref, niref, work, 1024, istat);
  if (istat < 0) return errorReturn("GTXT73", istat);
  // These say that there is no record to decode, and go back to the caller without an error
  // return. A record cut at 1024 words goes on to the decoding.
  if (istat == 7305 || istat == 7306 || istat == 7309) return;
  int32_t ind = 0, nref = 0, irec = 0;
  LKDG73(n, ind, nref, irec, istat);
  istat = 0;
  if (ind == 0) {
    istat = 7309;
    if (ci.S >= 1) line("     Pointer table does not exist, IDGR:" + n);
    return;
  }
  if (irec != 4) {
    istat = -7301;
    line("     Impossible data group type.");
    return errorReturn("GTXT73", istat);
  }
  // The number of lines that may be filled, limited by both MAXLIN and the targets given, and 0
  // for a negative MAXLIN. The line length is taken from the first target alone.
  const int64_t lim = std::max<int32_t>(0, std::min<int32_t>(maxlin, static_cast<int32_t>(tlines.size())));
  const int64_t ltl = tlines.empty() ? 0 : static_cast<int64_t>(tlines[0].size());
  const int64_t nwg = nint(work[0]);
  // Decoding never passes the record's end nor the words delivered.
  const int64_t end = std::min<int64_t>(nwg, nw);
  // The position of the next packed string in WORK, counted from 1.
  int64_t ipb = 0;
  int64_t iline = 0;
  auto decodeError = [&] {
    istat = -7335;
    line("     Error decoding Text record, IDGR:" + n);
    line("     IPB" + I(ipb, 12) + " NWR" + I(nwg, 12) + " TNAME" + tname);
    // ILINE counts from 1 and can stand outside the targets, so the text is added only when there
    // is such a line.
    line("     ILINE" + I(iline, 12) + (iline >= 1 && iline <= static_cast<int64_t>(tlines.size()) ? tlines[static_cast<std::size_t>(iline - 1)] : std::string()));
    errorReturn("GTXT73", istat);
  };
  auto unpack = [&](std::string& target) {
    if (ipb < 1 || ipb > end) return false;
    // 34 items are the longest string HOLC00 accepts: one count word and 33 words of four
    // characters.
    std::vector<int32_t> items(static_cast<std::size_t>(std::min<int64_t>(end - ipb + 1, 34)));
    // The record was read as floats, but these words hold characters. Copying the bits keeps them,
    // where a conversion of the value would destroy them.
    std::memcpy(items.data(), &work[static_cast<std::size_t>(ipb - 1)], items.size() * 4);
    int64_t nchar = 0, k = 0;
    HOLC00(target, nchar, items, k, 2);
    // K is the number of words the string takes. A K below 1 would leave the position where it is,
    // or move it back, so decoding stops. A string HOLC00 rejects for another reason gives a blank
    // line and is still stepped over.
    if (k < 1) return false;
    ipb += k;
    if (ci.S >= 3) line(pad(target, 72));
    // After the last string IPB stands one past the end, which is allowed. With END 43, a string
    // of 19 words at 25 leaves IPB at 44.
    return ipb <= end + 1;
  };
  if (nref == 0) {
    // Word 4 is the number of lines and word 5 their length. The strings begin at word 6.
    const int64_t L = std::max<int64_t>(0, nint(work[3])), C = nint(work[4]);
    if (C > ltl || L > lim) {
      if (ci.S >= 3) line("     Data group longer than buffer.");
      nlines = static_cast<int32_t>(std::min(L, lim));
    } else {
      nlines = static_cast<int32_t>(L);
    }
    ipb = 6;
    for (iline = 1; iline <= nlines; ++iline)
      if (!unpack(tlines[static_cast<std::size_t>(iline - 1)])) return decodeError();
  } else if (nref == 1) {
    // Each word holds a count and a length as count * 100 + length: 108 is one name of 8
    // characters, 272 is two lines of 72.
    const int64_t codnam = nint(work[2]), codtxt = nint(work[3]);
    const int64_t NN = codnam / 100, LN = codnam % 100, NT = std::max<int64_t>(0, codtxt / 100), LT = codtxt % 100;
    if (LN <= static_cast<int64_t>(tname.size()) && NN <= 1 && LT <= ltl && NT <= lim) {
      nname = static_cast<int32_t>(NN);
      nlines = static_cast<int32_t>(NT);
    } else {
      if (ci.S >= 3) line("     Data group longer than buffer.");
      // There is one target for a name, so a larger count becomes 1. A count of zero or less is
      // passed on.
      nname = NN > 0 ? 1 : static_cast<int32_t>(std::max<int64_t>(NN, INT32_MIN));
      nlines = static_cast<int32_t>(std::min(NT, lim));
    }
    // Without this the caller's old text would stay in the first line of a group that has none.
    if (lim > 0 && nlines == 0) tlines[0].assign(tlines[0].size(), ' ');
    ipb = 5;
    // The name is stored ahead of the lines, so it has to be unpacked first to bring IPB to the
    // first line.
    if (nname > 0) {
      iline = 1;
      tname.assign(tname.size(), ' ');
      if (!unpack(tname)) return decodeError();
    }
    for (iline = 1; iline <= nlines; ++iline) {
      auto& t = tlines[static_cast<std::size_t>(iline - 1)];
      t.assign(t.size(), ' ');
      if (!unpack(t)) return decodeError();
    }
  }
  if (IERR() < 0) {
    istat = -7325;
    line("     Error reading from results file.");
    errorReturn("GTXT73", istat);
  }
}

namespace {

// Finds the record through the pointer table and reads it from word IWORD on. NWORDS is set only
// once the record's length is known; the returns before that leave it as it was. Positive statuses
// are warnings, printed from level 1 up; negative ones are printed at any level.
void remDirect(const std::string& n, int32_t ind, int32_t& nwords, std::span<const int32_t> iref, int32_t niref,
               int32_t iword, std::span<float> buffer, int32_t& length, int32_t& istat) {
  auto& ci = cardInterface();
  if (ci.S >= 4) line("     GREM73, IDGR: " + n);
  if (ind == 0) {
    istat = 7309;
    if (ci.S >= 1) line("     Pointer table does not exist, IDGR: " + n);
    return;
  }
  if (niref < 0 || niref > 3 || niref > static_cast<int32_t>(iref.size())) {
    istat = -7338;
    line("     Wrong number of Reference values. IDGR:" + n + " NIREF:" + I(niref, 4));
    return errorReturn("GREM73", istat);
  }
  if (iword < 1) {
    istat = 7332;
    if (ci.S >= 1) line("     Pointer is outside record size. " + n + I(iword, 8));
    return;
  }
  Header& h = hdr(ind);
  const int64_t i1 = niref >= 1 ? iref[0] : 0, i2 = niref >= 2 ? iref[1] : 0, i3 = niref >= 3 ? iref[2] : 0;
  bool valid = false;
  // No reference at all is handled like one reference of 0, which fails the range check below and
  // gives 7305.
  int nr = niref <= 1 ? 1 : niref;
  if (nr == 1) valid = i1 >= 1 && i1 <= h[kNWTAB];
  else if (nr == 2) {
    if (h[kNWALL] <= 0) {
      istat = 7321;
      if (ci.S >= 1) line("     Pointer table is temporary and not completed." + n);
      return;
    }
    valid = i1 >= 1 && i1 <= h[kNWALL] && i2 >= 1 && i2 <= h[kNWALL2];
  } else {
    valid = i1 >= 1 && i1 <= h[kNWALL] && i2 >= 1 && i2 <= h[kNWALL2] && i3 >= 1 && i3 <= h[kNWALL3];
  }
  if (!valid) {
    istat = 7305;
    if (ci.S >= 1) line("     Reference outside pointer table. IDGR: " + n + " NREF:" + I(niref, 4));
    return;
  }
  // The references are stored before the entry is read, so the header points here even when the
  // record turns out not to exist.
  h[kIDSEQ] = i1;
  if (nr >= 2) h[kIDSEQ2] = i2;
  if (nr >= 3) h[kIDSEQ3] = i3;
  bool ok = false;
  const int64_t P = readEntry(h, entryAddress(h, nr, i1, i2, i3), ok);
  if (!ok) {
    istat = -7324;
    line("     Error reading from pointer table. IDGR: " + n);
    return errorReturn("GREM73", istat);
  }
  if (P <= 0) {
    istat = 7306;
    if (ci.S >= 1) line("     Record does not exist. IDGR: " + n);
    return;
  }
  const int64_t f = h[kIFTAB], pk = precisionKind(h[kNRTAB]);
  std::array<float, 1> w1{};
  // The record's first word is its length, that word included. It is read alone, since the number
  // of words to fetch depends on it.
  if (!readRecordWords(f, pk, P, 1, w1)) {
    istat = -7325;
    line("     Error reading from results file. IDGR: " + n + I(iword, 8) + I(length, 8));
    return errorReturn("GREM73", istat);
  }
  const int64_t nwg = nint(w1[0]);
  if (nwg <= 0) {
    nwords = static_cast<int32_t>(std::max<int64_t>(nwg, INT32_MIN));
    istat = -7356;
    line("     Record is empty or destroyed. IDGR:" + n);
    line("     POINTER:" + I(P, 12) + " NWG:" + I(nwg, 8));
    return errorReturn("GREM73", istat);
  }
  if (nwg < iword) {
    // The caller gets the real length along with the status.
    nwords = static_cast<int32_t>(std::min<int64_t>(nwg, INT32_MAX));
    istat = 7332;
    if (ci.S >= 1) line("     Pointer is outside record size. " + n + I(i1, 8) + I(iword, 8));
    return;
  }
  const int64_t cap = std::max<int64_t>(0, std::min<int64_t>(length, static_cast<int64_t>(buffer.size())));
  // With 10 words and IWORD 5 there are 6 to deliver, starting at P + 4. If the buffer holds 4,
  // the status is 7304 and a further call with IWORD 9 gets the rest.
  int64_t cnt = nwg - iword + 1;
  if (cap < cnt) {
    istat = 7304;
    cnt = cap;
  }
  nwords = static_cast<int32_t>(cnt);
  if (!readRecordWords(f, pk, P + iword - 1, cnt, buffer)) {
    istat = -7325;
    line("     Error reading from results file. IDGR: " + n + I(iword, 8) + I(length, 8));
    return errorReturn("GREM73", istat);
  }
  if (ci.S >= 3) {
    std::string l = std::string(19, ' ') + n;
    for (int64_t i = 0; i < std::min<int64_t>(cnt, 4); ++i) l += E16(buffer[static_cast<std::size_t>(i)]);
    line(l);
  }
}

// Goes on where the last read of the card stopped. The file stands at the next line or record, and
// NXVAL tells what is still to come: line numbers for text, a word count for counted cards. The
// values must therefore match what was really read, also when the buffer is too short.
void remSequential(Connection& c, const std::string& n, int32_t irec, int32_t& nwords, int32_t iword,
                   std::span<float> buffer, int32_t& length, int32_t& istat) {
  auto& ci = cardInterface();
  namespace fio = platform::fortio;
  if (ci.S >= 4) line("     GREM73, IDGR: " + n);
  const int64_t cap = std::max<int64_t>(0, std::min<int64_t>(length, static_cast<int64_t>(buffer.size())));
  auto ioFail = [&](int ios) {
    if (ios == fio::kIosEnd) {
      istat = -7301;
      line("     End of result file data.");
      return;
    }
    readFailure(c, ios, istat, "GREM73", false);
  };
  bool overflow = false;
  if (irec == 4) {
    // The number of the next text line and that of the last one.
    const int64_t J = nint(c.NXVAL[2]), L = nint(c.NXVAL[3]);
    int64_t p = 1;
    for (int64_t j = J; j <= L && j - J < INT64_C(1) << 24; ++j) {
      // Room is checked before the line is read, so a line that does not fit stays in the file.
      // With 40 places two lines of 19 words go in, and the call ends with LENGTH 38. If not even
      // one line fits, the status is negative.
      if (p + packedWords(72) - 1 > cap) {
        istat = p == 1 ? -7304 : 7304;
        length = static_cast<int32_t>(p - 1);
        c.NXVAL[2] = static_cast<float>(j);
        c.NXVAL[3] = static_cast<float>(L);
        if (istat < 0) errorReturn("GREM73", istat);
        return;
      }
      std::string text;
      const int ios = readTextLine(c, 0, 72, text);
      if (ios != 0) return ioFail(ios);
      if (ci.S >= 1) line("     " + text);
      const int64_t k = packInto(text, buffer, p, cap);
      p += k;
      // The count is added to what NWORDS held on entry, so a caller that wants the words of this
      // call starts it at 0.
      nwords += static_cast<int32_t>(k);
    }
    c.NXVAL[2] = c.NXVAL[3] = 0;
    return;
  }
  if (irec >= 2) {
    int64_t p = 1;
    for (;;) {
      // A line brings four values and cannot be put back, so the room is checked first. With 10
      // places the call stops after 8 words.
      if (p + 3 > cap) {
        istat = 7304;
        length = static_cast<int32_t>(p - 1);
        return;
      }
      if (ci.S >= 2) line("     GREM73, IDGR: " + n + I(p, 8) + I(p + 3, 8) + I(4, 8));
      std::string nx;
      std::array<float, 4> v{};
      const int ios = readFirstLine(c, nx, v, overflow);
      if (ios == fio::kIosEnd) {
        // The end of the file also ends a free-length card. It is noted as the pending name and
        // not reported as a failure of this card.
        c.NXNAME = "ENDFILE ";
        c.NXVAL = {0, 0, 0, 0};
        if (p == 1) istat = 7332;
        return;
      }
      if (ios != 0) return ioFail(ios);
      if (!blank(nx)) {
        // A named line belongs to the next card. It is already consumed, so its name and values
        // are kept for the read that follows. If it comes at once, there was nothing left of this
        // card (7332).
        c.NXNAME = pad(nx, 8);
        c.NXVAL = v;
        if (p == 1) istat = 7332;
        return;
      }
      for (int i = 0; i < 4; ++i) buffer[static_cast<std::size_t>(p - 1 + i)] = v[static_cast<std::size_t>(i)];
      // Counts from the start of the card: with IWORD 5 the first line gives 4 + 1 + 3 = 8.
      nwords = static_cast<int32_t>(iword - 1 + p + 3);
      p += 4;
    }
  }
  int64_t r = std::max<int64_t>(0, nint(c.NXVAL[0]));
  auto tooLong = [&] {
    istat = -7304;
    if (ci.S >= 1) {
      line("     Record is too long to fit in record array.");
      std::string l = "     IDGR: " + n + " NWR: " + I(r, 6) + " NREC:" + I(length, 6) + " LENREC:";
      for (const auto& k : ci.conn) l += I(k.IRSIZE, 6);
      line(l);
    }
    errorReturn("GREM73", istat);
  };
  if (formatted(c)) {
    int64_t cnt = r;
    if (r > cap) {
      if (cap < 4) return tooLong();
      istat = 7304;
      // Cut at a whole line, since the rest of a line partly used would be lost. With 6 words to
      // come and 5 places, 4 are read and 2 stay noted in NXVAL.
      cnt = (cap / 4) * 4;
      c.NXVAL[0] = static_cast<float>(r - cnt);
    } else {
      c.NXVAL[0] = 0;
    }
    nwords = static_cast<int32_t>(cnt);
    const int ios = readContinuation(c, buffer.subspan(0, static_cast<std::size_t>(cnt)), overflow);
    if (ios != 0) return ioFail(ios);
    return;
  }
  const int64_t R = c.IRSIZE;
  if (r > cap && R > cap) return tooLong();
  int64_t p = 1;
  // Whole records are read while they fit. With 10 words left in records of 4 and room for 9, two
  // records are delivered, the status is 7304 and 2 words remain.
  while (r > 0 && R > 0) {
    const int64_t cnt = std::min(R, r);
    if (p + cnt - 1 > cap) {
      istat = 7304;
      break;
    }
    const int ios = readContinuation(c, buffer.subspan(static_cast<std::size_t>(p - 1), static_cast<std::size_t>(cnt)), overflow);
    if (ios != 0) return ioFail(ios);
    p += cnt;
    r -= cnt;
  }
  c.NXVAL[0] = static_cast<float>(r);
  nwords = static_cast<int32_t>(p - 1);
}

}  // namespace

// The kind of the current read file decides the path. The lookup's status is not passed on: a
// direct file shows a missing table by IND 0, and a sequential file needs just IREC, which is 0
// for an unknown name and leads to the counted form.
void GREM73(std::string_view idgr, int32_t& nwords, std::span<const int32_t> iref, int32_t niref, int32_t iword,
            std::span<float> buffer, int32_t& length, int32_t& istat) {
  const std::string n = name8(idgr);
  int32_t ind = 0, nref = 0, irec = 0;
  LKDG73(n, ind, nref, irec, istat);
  if (istat == 7331) istat = 0;
  Connection* c = readConn();
  const std::string kind = kindOf(c);
  if (kind == pad("KALMIR", 11)) {
    istat = 0;
    return remDirect(n, ind, nwords, iref, niref, iword, buffer, length, istat);
  }
  if (c != nullptr && (kind == pad("FORMATTED", 11) || kind == pad("UNFORMATTED", 11))) {
    istat = 0;
    return remSequential(*c, n, irec, nwords, iword, buffer, length, istat);
  }
  istat = -7308;
  line("     Impossible file type for operation. " + kind);
  errorReturn("GREM73", istat);
}

// Clears the first M * N elements but no more than the span holds. The product is formed in
// size_t, because two int32_t factors can exceed the range of their own type. A zero or negative
// extent changes nothing.
void CLRD73(std::span<double> a, int32_t m, int32_t n) {
  if (m <= 0 || n <= 0) return;
  const std::size_t cnt = std::min<std::size_t>(a.size(), static_cast<std::size_t>(m) * static_cast<std::size_t>(n));
  std::fill(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(cnt), 0.0);
}

}  // namespace iface

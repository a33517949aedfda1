// Reading cards by name and reference values on the direct-access form,
// counting a name's cards, positioning sequential reading, and restoring the
// character order of text parts read from a file of the other byte order.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "festore/store/store.h"
#include "iface/cards/cards_internal.h"

namespace iface {

namespace {

std::string refs(std::span<const int32_t> iref, int32_t n) {
  std::string s;
  for (int32_t i = 0; i < n && i < static_cast<int32_t>(iref.size()); ++i) s += I(iref[static_cast<std::size_t>(i)], 8);
  return s;
}

}  // namespace

// Reads the chain word in front of a layout-5 record at POINTER.
bool readChainWord(int64_t f, int64_t pk, int64_t pointer, int64_t& chain) {
  chain = 0;
  if (pk >= 2) {
    std::array<double, 1> d{};
    int64_t p = pointer - 1;
    if (p < 1 || !insideFile(f, 3, p, 1)) return false;
    festore::MARD02(f, p, 1, d);
    if (IERR() < 0) return false;
    chain = nint(d[0]);
    return true;
  }
  const int64_t P = intPrecision(f);
  std::array<int32_t, 2> w{};
  int64_t p = pointer - P;
  if (p < 1 || !insideFile(f, 1, p, P)) return false;
  festore::MARS02(f, p, P, std::span<int32_t>(w.data(), static_cast<std::size_t>(P)));
  if (IERR() < 0) return false;
  chain = P == 2 ? (static_cast<int64_t>(static_cast<uint32_t>(w[0])) | (static_cast<int64_t>(w[1]) << 32)) : w[0];
  return true;
}

void GRES73(std::string_view idgr, int32_t& nwords, std::span<const int32_t> iref, int32_t niref,
            std::span<float> buffer, int32_t length, int32_t& istat) {
  istat = 0;
  const std::string n = name8(idgr);
  auto& ci = cardInterface();
  Connection* c = readConn();
  if (c == nullptr || c->kind != pad("KALMIR", 11)) {
    istat = -7308;
    line("     Impossible file type for operation." + kindOf(c));
    return errorReturn("GRES73", istat);
  }
  if (ci.S > 3) line("     GRES73, IDGR: " + n + refs(iref, niref));
  int32_t ind = 0, nref = 0, irec = 0, st = 0;
  LKDG73(n, ind, nref, irec, st);
  if (ind == 0) {
    istat = 7309;
    if (ci.S > 0) line("     Pointer table does not exist, IDGR:" + n);
    return;
  }
  // More values than the name has references: the name's own count is used.
  // Fewer (or more than the array holds): the missing ones would be read from
  // beyond the caller's values, so the card is refused.
  const std::string wrong =
      "     Wrong number of Reference values. IDGR:" + n + " NIREF:" + I(niref, 4) + " NREF:" + I(nref, 4);
  if (niref < 0 || niref > static_cast<int32_t>(iref.size()) || (nref > 0 && niref < nref)) {
    istat = -7338;
    line(wrong);
    return errorReturn("GRES73", istat);
  }
  if (nref > 0 && niref > nref) line(wrong);
  Header& h = hdr(ind);
  // A name without references is read by the position of its card, the
  // first value, whether or not it was counted in NIREF.
  const int64_t r1 = !iref.empty() && (niref >= 1 || nref == 0) ? iref[0] : 0;
  const int64_t r2 = nref >= 2 ? iref[1] : 0;
  const int64_t r3 = nref >= 3 ? iref[2] : 0;
  bool in = false;
  if (nref <= 1) in = r1 >= 1 && r1 <= h[kNWTAB];
  else if (nref == 2) in = r1 >= 1 && r1 <= h[kNWALL] && r2 >= 1 && r2 <= h[kNWALL2];
  else in = r1 >= 1 && r1 <= h[kNWALL] && r2 >= 1 && r2 <= h[kNWALL2] && r3 >= 1 && r3 <= h[kNWALL3];
  if (!in) {
    istat = 7305;
    if (ci.S > 0)
      line("     Reference outside pointer table. IDGR:" + n + " NREF:" + I(nref, 4) + " IREF:" + refs(iref, niref));
    return;
  }
  h[kIDSEQ] = r1;
  if (nref >= 2) h[kIDSEQ2] = r2;
  if (nref >= 3) h[kIDSEQ3] = r3;
  bool ok = false;
  const int64_t P = readEntry(h, entryAddress(h, nref, r1, r2, r3), ok);
  if (!ok) {
    istat = -7324;
    line("     Error reading from pointer table.");
    return errorReturn("GRES73", istat);
  }
  if (P <= 0) {
    istat = 7306;
    if (ci.S > 0) line("     Record does not exist. IDGR:" + n + " NREF:" + I(nref, 4) + " IREF:" + refs(iref, niref));
    return;
  }
  const int64_t f = h[kIFTAB];
  const int64_t pk = precisionKind(h[kNRTAB]);
  if (irec == 5) {
    int64_t chain = 0;
    if (!readChainWord(f, pk, P, chain)) {
      istat = -7325;
      line("     Error reading from results file.");
      return errorReturn("GRES73", istat);
    }
    h[kIPSEQ] = chain;
    istat = chain > 0 ? 7351 : 7352;
  }
  const int64_t cap = std::max<int64_t>(0, std::min<int64_t>(length, static_cast<int64_t>(buffer.size())));
  std::array<float, 6> head{};
  if (!readRecordWords(f, pk, P, 1, head)) {
    istat = -7325;
    line("     Error reading from results file.");
    return errorReturn("GRES73", istat);
  }
  int64_t N = nint(head[0]);
  if (N > cap) {
    istat = 7304;
    N = cap;
  }
  nwords = static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(N, INT32_MAX), INT32_MIN));
  bool good = N > 0;
  if (good) {
    if (!readRecordWords(f, pk, P, N, buffer)) {
      istat = -7325;
      line("     Error reading from results file.");
      return errorReturn("GRES73", istat);
    }
    // The reference check words, read from the file when the caller's
    // buffer did not take them.
    int words[3] = {0, 0, 0};
    int nw = 0;
    if (nref == 1) words[nw++] = irec == 3 ? 3 : 2;
    else if (nref == 2) {
      words[nw++] = 2;
      words[nw++] = irec == 5 ? 6 : 3;
    } else if (nref == 3) {
      words[0] = 2;
      words[1] = 3;
      words[2] = 4;
      nw = 3;
    }
    const int64_t nwg = nint(head[0]);
    int need = 0;
    for (int i = 0; i < nw; ++i) need = std::max(need, words[i]);
    if (need > nwg) good = false;
    else if (need > N) {
      if (!readRecordWords(f, pk, P, need, head)) {
        istat = -7325;
        line("     Error reading from results file.");
        return errorReturn("GRES73", istat);
      }
    } else {
      for (int i = 0; i < need; ++i) head[static_cast<std::size_t>(i)] = buffer[static_cast<std::size_t>(i)];
    }
    const int64_t want[3] = {r1, r2, r3};
    for (int i = 0; good && i < nw; ++i)
      if (nint(head[static_cast<std::size_t>(words[i] - 1)]) != want[i]) good = false;
  }
  if (good) {
    RDCH73(n, f, buffer, nwords);
    if (ci.S > 2) {
      std::string l = std::string(19, ' ') + n;
      for (int64_t i = 0; i < std::min<int64_t>(N, 4); ++i) l += E16(buffer[static_cast<std::size_t>(i)]);
      line(l);
    }
    return;
  }
  istat = -7356;
  line("     Record is empty or destroyed. IDGR:" + n);
  line("     POINTER:" + I(P, 12) + " NWG:" + I(nwords, 8));
  line("     NREF:" + I(nref, 4) + " IREF:" + refs(iref, niref));
  std::string rl = "     RECORD:";
  for (int64_t i = 0; i < std::min<int64_t>(N, 6); ++i) rl += E12(buffer[static_cast<std::size_t>(i)]);
  line(rl);
  errorReturn("GRES73", istat);
}

bool locate_record(std::string_view idgr, std::span<const int32_t> iref, RecordPlace& place) {
  place = RecordPlace();
  const std::string n = name8(idgr);
  auto& ci = cardInterface();
  Connection* c = readConn();
  if (c == nullptr || c->kind != pad("KALMIR", 11) || ci.S > 0 || iref.size() < 2) return false;
  int32_t ind = 0, nref = 0, irec = 0, st = 0;
  LKDG73(n, ind, nref, irec, st);
  if (ind == 0 || nref != 2 || irec == 5) return false;
  Header& h = hdr(ind);
  const int64_t r1 = iref[0], r2 = iref[1];
  if (r1 < 1 || r1 > h[kNWALL] || r2 < 1 || r2 > h[kNWALL2]) return false;
  const int64_t f = h[kIFTAB];
  festore::DirectView view;
  if (precisionKind(h[kNRTAB]) >= 2 || !festore::direct_view(f, view)) return false;
  h[kIDSEQ] = r1;
  h[kIDSEQ2] = r2;
  bool ok = false;
  const int64_t P = readEntry(h, entryAddress(h, nref, r1, r2, 0), ok);
  if (!ok || P <= 0) return false;
  const auto& ro = ci.readOnlyWords;
  if (const auto it = ro.find(f); it != ro.end()) place.limit = 2 * it->second;
  place.fd = view.fd, place.words = view.words;
  place.map = view.map, place.mapped = view.mapped;
  place.pointer = P;
  place.refs[0] = r1, place.refs[1] = r2;
  return true;
}

int64_t locate_records(std::string_view idgr, std::span<const int32_t> firsts, int32_t second,
                       std::span<RecordPlace> places) {
  const std::size_t m = std::min(firsts.size(), places.size());
  if (m == 0) return 0;
  places[0] = RecordPlace();
  // What every call of locate_record would find alike: the connection, the
  // name's header, the file and its view.
  const std::string n = name8(idgr);
  auto& ci = cardInterface();
  Connection* c = readConn();
  if (c == nullptr || c->kind != pad("KALMIR", 11) || ci.S > 0) return 0;
  int32_t ind = 0, nref = 0, irec = 0, st = 0;
  LKDG73(n, ind, nref, irec, st);
  if (ind == 0 || nref != 2 || irec == 5) return 0;
  Header& h = hdr(ind);
  const int64_t r2 = second;
  // A second reference outside the table refuses every call, a first
  // outside it the first call before it looks at the file.
  if (r2 < 1 || r2 > h[kNWALL2] || firsts[0] < 1 || firsts[0] > h[kNWALL]) return 0;
  const int64_t f = h[kIFTAB];
  festore::DirectView view;
  if (precisionKind(h[kNRTAB]) >= 2 || !festore::direct_view(f, view)) return 0;
  int64_t limit = -1;
  if (const auto it = ci.readOnlyWords.find(f); it != ci.readOnlyWords.end()) limit = 2 * it->second;
  // The calls that get as far as the pointer table: up to the first whose
  // first reference lies outside it (that call changes nothing).
  std::size_t inRange = 0;
  while (inRange < m && firsts[inRange] >= 1 && firsts[inRange] <= h[kNWALL]) ++inRange;
  thread_local std::vector<int64_t> entries, pointers;
  entries.resize(inRange);
  pointers.resize(inRange);
  for (std::size_t i = 0; i < inRange; ++i) entries[i] = entryAddress(h, nref, firsts[i], r2, 0);
  // The entries from the file's map at once where all of them can be read
  // so (and may be, within the words of a file opened for reading only);
  // otherwise through the pool one by one, in order, as far as the calls
  // one by one would read them.
  bool mapped = h[kIATAB] <= 0 && inRange > 0;
  if (const auto it = ci.readOnlyWords.find(f); mapped && it != ci.readOnlyWords.end()) {
    // As insideFile for one integer each.
    const int64_t words = intPrecision(f) == 1 ? 2 * it->second : it->second;
    for (std::size_t i = 0; mapped && i < inRange; ++i) mapped = entries[i] >= 1 && entries[i] <= words;
  }
  mapped = mapped && festore::read_mapped_integers(f, view, entries, pointers.data());
  std::size_t done = 0;
  bool stopped = false;
  for (; done < inRange; ++done) {
    bool ok = true;
    if (!mapped) pointers[done] = readEntry(h, entries[done], ok);
    if (!ok || pointers[done] <= 0) {
      stopped = true;
      break;
    }
    RecordPlace& place = places[done];
    place = RecordPlace();
    place.limit = limit;
    place.fd = view.fd, place.words = view.words;
    place.map = view.map, place.mapped = view.mapped;
    place.pointer = pointers[done];
    place.refs[0] = firsts[done], place.refs[1] = r2;
  }
  // The sequence where the last call that reached the table left it.
  const std::size_t reached = stopped ? done + 1 : done;
  if (reached > 0) {
    h[kIDSEQ] = firsts[reached - 1];
    h[kIDSEQ2] = r2;
  }
  if (done < m) places[done] = RecordPlace();
  return static_cast<int64_t>(done);
}

bool read_located(const RecordPlace& place, std::span<float> buffer, int32_t& nwords) {
  const festore::DirectView view{place.fd, place.words, place.map, place.mapped};
  // The singles of the file from the record on that may be read.
  int64_t room = 2 * place.words - (place.pointer - 1);
  if (place.limit >= 0) room = std::min(room, place.limit - place.pointer + 1);
  const int64_t cap = std::min<int64_t>(static_cast<int64_t>(buffer.size()), INT32_MAX);
  // The words the record is expected to have come with its head in one read.
  const int64_t first = std::min({std::max<int64_t>(place.expected, 1), room, cap});
  if (first < 1 || !festore::read_singles(view, place.pointer, first, buffer.data())) return false;
  const int64_t N = nint(buffer[0]);
  // The reference words 2 and 3 must be in the record and in the buffer.
  if (N < 3 || N > cap || N > room) return false;
  if (N > first && !festore::read_singles(view, place.pointer + first, N - first, buffer.data() + first)) return false;
  if (nint(buffer[1]) != place.refs[0] || nint(buffer[2]) != place.refs[1]) return false;
  nwords = static_cast<int32_t>(N);
  return true;
}

int32_t card_words(std::string_view idgr, int32_t key, std::span<float> buffer) {
  int32_t nw = 0, st = 0;
  const std::array<int32_t, 1> k{key};
  GRES73(idgr, nw, k, 1, buffer, static_cast<int32_t>(buffer.size()), st);
  if (st != 0 || nw < 1) return 0;
  return std::min<int32_t>(nw, static_cast<int32_t>(buffer.size()));
}

void GNRC73(std::string_view idgr, int32_t& nrec, std::span<int32_t> iref, int32_t& nref, int32_t& istat) {
  const std::string n = name8(idgr);
  auto& ci = cardInterface();
  Connection* c = readConn();
  nrec = 0;
  if (c == nullptr || c->kind != pad("KALMIR", 11)) {
    istat = -7308;
    line(" *** ERROR GNRC73, FLAG=" + I(istat, 6) + " Impossible file type for operation.");
    return;
  }
  int32_t ind = 0, irec = 0;
  LKDG73(n, ind, nref, irec, istat);
  auto setRef = [&](std::size_t i, int64_t v) {
    if (i < iref.size()) iref[i] = static_cast<int32_t>(v);
  };
  if (istat == 7331) {
    if (ci.S > 0) line(" Unknown data group type " + n);
    setRef(0, 0);
    return;
  }
  if (istat == 7309 || ind == 0) {
    if (ci.S > 0) line(" No records of type " + n);
    for (int i = 0; i < std::max(nref, 1); ++i) setRef(static_cast<std::size_t>(i), 0);
    return;
  }
  const Header& h = hdr(ind);
  const int64_t f = h[kIFTAB];
  const int64_t pk = precisionKind(h[kNRTAB]);
  int64_t count = 0;
  bool fail = false, endless = false;
  int64_t chainBudget = kMaxWalk;
  auto countRun = [&](int64_t e0, int64_t len) {
    std::vector<int64_t> run(300);
    for (int64_t done = 0; done < len && !fail && !endless; done += 300) {
      const int64_t m = std::min<int64_t>(300, len - done);
      if (!readInts(f, h[kIATAB], e0 + done, std::span<int64_t>(run.data(), static_cast<std::size_t>(m)))) {
        fail = true;
        return;
      }
      for (int64_t i = 0; i < m; ++i) {
        int64_t r = run[static_cast<std::size_t>(i)];
        if (r <= 0) continue;
        ++count;
        if (irec != 5) continue;
        for (;;) {
          int64_t next = 0;
          if (!readChainWord(f, pk, r, next)) {
            fail = true;
            return;
          }
          if (next <= 0) break;
          // Chains of all entries together are bounded: a cycle is damage.
          if (--chainBudget < 0) {
            endless = true;
            return;
          }
          ++count;
          r = next;
        }
      }
    }
  };
  if (nref == 0) {
    count = h[kNWTAB];
  } else if (nref == 1) {
    if (h[kNWTAB] > 0) countRun(h[kIPTAB] + 1, h[kNWTAB]);
  } else {
    // Positions beyond the allocated extents are damage: they would visit
    // entries of other positions again.
    const int64_t e1 = std::min(h[kNWTAB], h[kNWALL]), e2 = std::min(h[kNWTAB2], h[kNWALL2]);
    const int64_t e3 = nref == 3 ? std::min(h[kNWTAB3], h[kNWALL3]) : 1;
    if (e1 > 0 && e2 > 0 && e3 > 0) {
      if (nref == 2)
        for (int64_t i = 1; i <= e1 && !fail && !endless; ++i) countRun(entryAddress(h, 2, i, 1, 0), e2);
      else
        for (int64_t i = 1; i <= e1 && !fail && !endless; ++i)
          for (int64_t j = 1; j <= e2 && !fail && !endless; ++j) countRun(entryAddress(h, 3, i, j, 1), e3);
    }
  }
  if (endless) {
    istat = -7356;
    line(" *** ERROR GNRC73, FLAG=" + I(istat, 6) + "     Record chain does not end, IDGR: " + n);
    return;
  }
  if (fail) {
    istat = -7324;
    line(" *** ERROR GNRC73, FLAG=" + I(istat, 6) + "     Error reading pointer table.");
    return;
  }
  nrec = static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
  setRef(0, h[kNWTAB]);
  if (nref >= 2) setRef(1, h[kNWTAB2]);
  if (nref >= 3) setRef(2, h[kNWTAB3]);
  if (ci.S > 3) line("     GNRC73, IDGR: " + n + " NREC:" + I(nrec, 8) + " IREF:" + I(h[kNWTAB], 8));
}

void GPOS73(std::string_view idgr, int32_t iorder, int32_t& istat) {
  istat = 0;
  Connection* c = readConn();
  if (c == nullptr || c->kind != pad("KALMIR", 11)) return;
  if (iorder != 0) c->order = iorder;
  const std::string n = name8(idgr);
  int32_t ind = 0, nref = 0, irec = 0, st = 0;
  LKDG73(n, ind, nref, irec, st);
  if (ind == 0) {
    istat = 7309;
    if (cardInterface().S > 0) line("     Pointer table does not exist, IDGR:" + n);
    return;
  }
  Header& h = hdr(ind);
  if (iorder != 0) h[kIORTAB] = iorder;
  if (h[kNWTAB] == 0) {
    istat = 7303;
    if (cardInterface().S > 0) line("     End of data group type." + n);
    return;
  }
  h[kIDSEQ] = 0;
  h[kIPSEQ] = 0;
  if (nref >= 2) h[kIDSEQ2] = 0;
  if (nref >= 3) h[kIDSEQ3] = 0;
}

void RDCH73(std::string_view idgr, int64_t ifile, std::span<float> buffer, int32_t nwords) {
  if (!swapped(ifile)) return;
  const std::string n = name8(idgr);
  int64_t start = 0;
  if (n == "DATE    " || n == "TEXT    ") start = 6;
  else if (predefined_type(n) == 41) start = 5;
  if (start == 0) return;
  const int64_t lim = std::min<int64_t>(nwords, static_cast<int64_t>(buffer.size()));
  for (int64_t w = start; w <= lim;) {
    const int64_t avail = lim - w + 1;
    std::vector<int32_t> items(static_cast<std::size_t>(std::min<int64_t>(avail, 34)));
    std::memcpy(items.data(), &buffer[static_cast<std::size_t>(w - 1)], items.size() * 4);
    const int64_t k = items[0] % 256;
    if (k < 1) break;
    SWPH00(ifile, items);
    std::memcpy(&buffer[static_cast<std::size_t>(w - 1)], items.data(), items.size() * 4);
    w += k;
  }
}

}  // namespace iface

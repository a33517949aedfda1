// Selecting a superelement's result data base on the file current for
// reading: the headers of the old data base are dropped (the hierarchy
// cards stay) and those of the chosen one are rebuilt from its directory.
#include <algorithm>

#include "festore/store/store.h"
#include "iface/cards/cards_internal.h"

namespace iface {

namespace {

// Switches the reading connection to another result data base in three stages: the headers held in
// memory for the file are cleared, the packets at the head of the file are walked until a RESULTS
// packet matches the wanted reference, and the directory it points to is read to fill one header
// slot for each usable entry. Clearing comes first because the rebuild looks for free slots.
// selRef is set to -1 before the clearing and gets the reference as the last step, so a call that
// stops midway leaves no data base marked as selected.
bool hierarchyName(const std::string& n) { return n == "HIERARCH" || n == "HSUPTRAN" || n == "HSUPSTAT"; }

}  // namespace

// IREF 0 asks for the first data base on the file and comes back holding its number. A negative
// ISTAT ends the selection; 7345 means the reference was not found, and 7337 that an empty header
// was skipped while the walk went on.
void CSEL73(int32_t& iref, int32_t& istat) {
  istat = 0;
  Connection* c = readConn();
  auto& ci = cardInterface();
  auto& t = headerTable();
  if (c == nullptr || c->kind != pad("KALMIR", 11)) {
    if (IERR() < 0) {
      istat = -7325;
      line("     Error reading addressable result file.");
      errorReturn("CSEL73", istat);
    }
    return;
  }
  const int64_t f = c->file;
  c->selRef = -1;
  auto err = [&](int32_t st) {
    istat = st;
    errorReturn("CSEL73", istat);
  };
  auto readError = [&](int64_t pos, bool directory) {
    istat = directory ? -7324 : -7325;
    line(directory ? "     Error reading pointer table." : "     Error reading addressable result file.");
    line("     File:" + I(f, 4) + " Pointer:" + I(pos, 12));
    errorReturn("CSEL73", istat);
  };
  // Forget the old data base of this file.
  for (int64_t l = std::min<int64_t>(t.NGROUP, kMaxHeaders); l >= 1; --l) {
    const auto& n = t.names[static_cast<std::size_t>(l - 1)];
    auto& h = t.h[static_cast<std::size_t>(l - 1)];
    if (h[kIFTAB] != f || blank(n)) continue;
    // A hierarchy card whose table length is 0 is dropped like the others. An address above 0 in
    // kIATAB has to go to ASFR73 before h.fill(0) wipes it.
    if (h[kNWTAB] == 0 || !hierarchyName(n)) {
      if (h[kIATAB] > 0) {
        int32_t st = 0;
        ASFR73(static_cast<int32_t>(h[kIATAB]), st);
      }
      t.names[static_cast<std::size_t>(l - 1)] = std::string(8, ' ');
      h.fill(0);
    }
  }
  trimHeaderCount();
  t.readCache = 0;
  t.selectPlace = 0;
  const int64_t ip = intPrecision(f);
  // Walk the head to the data base's "RESULTS" packet.
  int64_t pos = 1;
  int64_t D = 0;
  bool found = false;
  // The count also rises on the continue after an IEXT link, so links that lead in a circle end at
  // 1000 packets with -7346.
  for (int64_t n = 0; !found; ++n) {
    std::array<int32_t, 6> w{};
    int64_t p = pos;
    festore::MARS02(f, p, 6, std::span<int32_t>(w));
    if (IERR() < 0) return readError(pos, false);
    SWPH00(f, w);
    std::string key(8, ' ');
    int64_t nchar = 0, k = 0;
    HOLC00(key, nchar, w, k, 2);
    // k is the number of name words and also the index of the length word that follows them. Held
    // to 2 to 4, it stays inside the six words read.
    if (k < 2 || k > 4) k = 2;
    const int64_t L = w[static_cast<std::size_t>(k)];
    if (ci.S > 2) line("     CSEL73, Text: " + key);
    if (n >= 1000 || L < 1 || L > 100000) {
      istat = -7346;
      IERR() = 0;
      if (ci.S > 0) {
        line("     Superelement result data not found. IREF:" + I(iref, 8));
        line("     CSEL73, Text: " + key);
      }
      return err(istat);
    }
    if (key == "IEND    ") {
      istat = 7345;
      IERR() = 0;
      if (ci.S > 0) line("     Specified Reference not found. IREF:" + I(iref, 8));
      return;
    }
    if (key == "RESULTS ") {
      std::vector<int32_t> data(static_cast<std::size_t>(std::min<int64_t>(L - 1, 8)));
      // A packet is k name words, a length word and L - 1 data words. With pos 1, k 2 and L 4 the
      // data are words 4 to 6 and the next packet starts at 1 + 2 + 4 = 7.
      int64_t q = pos + k + 1;
      festore::MARS02(f, q, static_cast<int64_t>(data.size()), std::span<int32_t>(data));
      if (IERR() < 0) return readError(pos, false);
      if (data.size() >= 2) {
        const int64_t ref = data[0];
        // Long pointers lie low word first. The low half goes through uint32_t so that its sign
        // bit does not spread: words -1 and 1 give 8589934591.
        const int64_t dpos = ip == 2 && data.size() >= 3
                                 ? (static_cast<int64_t>(static_cast<uint32_t>(data[1])) |
                                    (static_cast<int64_t>(data[2]) << 32))
                                 : data[1];
        if (ref == iref || iref == 0) {
          if (iref == 0) iref = static_cast<int32_t>(ref);
          D = dpos;
          found = true;
          break;
        }
      }
    }
    if (key == "IEXT    ") {
      std::array<int32_t, 2> q{};
      // The link starts at the second data word, one further on than the data of a RESULTS packet.
      int64_t pq = pos + k + 2;
      festore::MARS02(f, pq, 2, std::span<int32_t>(q));
      if (IERR() < 0) return readError(pos, false);
      pos = ip == 2 ? (static_cast<int64_t>(static_cast<uint32_t>(q[0])) | (static_cast<int64_t>(q[1]) << 32)) : q[0];
      if (pos < 1) pos = 1;  // a damaged link is bounded by the packet count
      continue;
    }
    pos += k + L;
  }
  c->dirPos = D;
  auto destroyed = [&](int64_t at, const std::string& name) {
    line(" *** Pointer table header is empty or destroyed.");
    line("     File:" + I(f, 4) + " Pointer:" + I(at, 12) + " Text:" + name);
    err(-7337);
  };
  HeaderCopy dir;
  if (!readHeaderCopy(f, D, dir, true)) return readError(D, false);
  if (dir.name != "PTAB    " || dir.items.size() < 5) return destroyed(D, dir.name);
  if (ci.S > 3) line("     CSEL73, Text: " + dir.name + " Record:" + I(dir.items[0], 8));
  const int64_t used = dir.items[3];
  if (used < 0 || used >= 8192) {
    line("     Directory of pointer tables holds" + I(used, 12) + " entries; at most 8191 can be read.");
    return destroyed(D, dir.name);
  }
  const int64_t n = used % 8192;
  const int64_t base = dir.items[2];
  std::vector<int64_t> entries(static_cast<std::size_t>(n));
  if (n > 0 && !readInts(f, 0, base + 1, entries)) return readError(base + 1, true);
  for (int64_t i = 1; i <= n; ++i) {
    const int64_t Q = entries[static_cast<std::size_t>(i - 1)];
    if (Q <= 0) continue;
    HeaderCopy hc;
    if (!readHeaderCopy(f, Q, hc, true)) return readError(Q, false);
    if (hc.first[0] == 0) {
      istat = 7337;
      line(" *** Pointer table header is empty or destroyed.");
      line("     File:" + I(f, 4) + " Pointer:" + I(Q, 12) + " Text:");
      std::string hl = "     Header:";
      for (int64_t v : hc.first) hl += I(v, 10);
      line(hl);
      continue;
    }
    if (blank(hc.name)) return destroyed(Q, hc.name);
    const auto& it = hc.items;
    // A type code must have 0 to 3 references.
    if (it.size() < 5 || it[0] < 5 || it[0] > 9 || it[1] < 0 || nrefOf(it[1]) > 3) return destroyed(Q, hc.name);
    int32_t ind = 0, nref = 0, irec = 0, st = 0;
    LKDG73(hc.name, ind, nref, irec, st);
    int64_t L = 0;
    // A header already held for this name and file is filled again in place. Otherwise the search
    // resumes behind selectPlace, so slots passed earlier in this rebuild are not scanned again.
    if (ind > 0 && hdr(ind)[kIFTAB] == f) {
      L = place(ind);
    } else {
      for (int64_t l = t.selectPlace + 1; l <= kMaxHeaders && L == 0; ++l) {
        const auto& nm = t.names[static_cast<std::size_t>(l - 1)];
        const auto& h = t.h[static_cast<std::size_t>(l - 1)];
        if ((nm == hc.name && h[kIFTAB] == f) || (blank(nm) && h[kIFTAB] == 0)) L = l;
      }
      if (L == 0) {
        line("     Maximum number of Pointer tables exceeded.");
        return err(-7334);
      }
      t.selectPlace = L;
    }
    t.NGROUP = std::max(t.NGROUP, L);
    t.names[static_cast<std::size_t>(L - 1)] = hc.name;
    if (ci.S > 3) line("     CSEL73, Text: " + hc.name + " Record:" + I(it[0], 8) + I(it[1], 8) + I(it[2], 8));
    Header& h = t.h[static_cast<std::size_t>(L - 1)];
    h.fill(0);
    h[kIPHEAD] = Q;
    h[kIFTAB] = f;
    h[kNRTAB] = it[1];
    h[kIPTAB] = it[2];
    h[kNWTAB] = it[3];
    h[kNWALL] = it[4];
    const int nr = nrefOf(it[1]);
    if (it[0] <= 5) {
      if (nr == 2) {
        // Short headers pack the extents into one number, so the remainder must be taken before
        // the division: 1200045 gives 45 and then 12. With three references 12034005 gives 5, 34
        // and 12.
        h[kNWTAB2] = h[kNWTAB] % 100000;
        h[kNWTAB] /= 100000;
        h[kNWALL2] = h[kNWALL] % 100000;
        h[kNWALL] /= 100000;
        if (ci.S > 0) line("     Pointer table header " + hc.name + " expanded in memory.");
      } else if (nr == 3) {
        h[kNWTAB3] = h[kNWTAB] % 1000;
        h[kNWTAB2] = (h[kNWTAB] % 1000000) / 1000;
        h[kNWTAB] /= 1000000;
        h[kNWALL3] = h[kNWALL] % 1000;
        h[kNWALL2] = (h[kNWALL] % 1000000) / 1000;
        h[kNWALL] /= 1000000;
        if (ci.S > 0) line("     Pointer table header " + hc.name + " expanded in memory.");
      }
    } else {
      auto at = [&](std::size_t k) { return k < it.size() ? it[k] : 0; };
      h[kNWTAB2] = at(5);
      h[kNWALL2] = at(6);
      h[kNWTAB3] = at(7);
      h[kNWALL3] = at(8);
      if (ci.S > 2) line("     Expanded pointer table header " + hc.name + " read from file.");
    }
    if (!plausibleExtents(h, nr)) {
      // The slot is released before the error return, so no half-filled header stays in the table.
      // Headers restored from earlier entries remain.
      h.fill(0);
      t.names[static_cast<std::size_t>(L - 1)] = std::string(8, ' ');
      return destroyed(Q, hc.name);
    }
    h[kIORTAB] = c->order;
    h[kIPDIR] = base + i;
    h[kIREFW] = iref;
    if (ci.S > 2)
      line("     CSEL73, Data group restored, IDGR: " + hc.name + I(indOf(L), 8) + I(h[kNRTAB], 8) + I(h[kNWTAB], 8));
  }
  t.readCache = 0;
  c->selRef = iref;
}

}  // namespace iface

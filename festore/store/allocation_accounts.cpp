// Allocation accounts: allocating and releasing whole-sector areas of MD
// files, the free-area table, the account dump, and filling a file region.
#include <algorithm>
#include <vector>

#include "festore/store/store_internal.h"

namespace festore {

namespace {

int64_t cd(int64_t ip) { return ICDR00(10, ip); }
void setCd(int64_t ip, int64_t v) {
  const int64_t w[1] = {v};
  NCDW01(10, ip, 1, w);
}
int64_t acc(int64_t f, int k) { return cd(10 * f + k); }
void setAcc(int64_t f, int k, int64_t v) { setCd(10 * f + k, v); }
int64_t blockLength() { return cd(2); }

// Blocks of the free-area table are at most as many as fit in the array.
int64_t maxBlocks() { return bufferArea().at(bufferArea().ICDHB + 40) / std::max<int64_t>(1, dhsParameters().NWR - 3) + 2; }

struct Entry {
  int64_t block, index, start, end;
};

std::vector<Entry> tableEntries(int64_t f) {
  std::vector<Entry> out;
  int64_t t = acc(f, 8);
  const int64_t limit = maxBlocks();
  for (int64_t n = 0; t > 0 && n < limit && dhsParameters().IERR >= 0; ++n) {
    const int64_t count = cd(t + 1);
    for (int64_t i = 1; i <= count && 2 * i + 1 < blockLength(); ++i)
      out.push_back({t, i, cd(t + 2 * i), cd(t + 2 * i + 1)});
    t = cd(t);
  }
  return out;
}

// Empties entry I of block T, lowering the block's count past empty entries.
void removeEntry(int64_t t, int64_t i) {
  setCd(t + 2 * i, 0);
  setCd(t + 2 * i + 1, 0);
  int64_t count = cd(t + 1);
  if (i != count) return;
  --count;
  while (count > 0 && cd(t + 2 * count) <= 0) --count;
  setCd(t + 1, count);
}

const char* kAllocNames[3] = {"IAMS03", "IAMD03", "IAMI03"};
const char* kReleaseNames[3] = {"REMS03", "REMD03", "REMI03"};

void allocErrorLines(int kind, int64_t ifile, int64_t nw, int64_t f, bool dump) {
  auto& p = dhsParameters();
  put_empty();
  put_line(std::string(" *** ERROR RETURN FROM ") + kAllocNames[kind] + " ***");
  put_line("     ERROR FLAG =" + fmt_i(p.IERR, 3) + "  IFILE=" + fmt_i(ifile, 4) + "  NW=" + fmt_i(nw, 12));
  if (dump) {
    put_line("     Dump of allocation account of file" + fmt_i(f, 4) + " is attempted");
    const int64_t saved = p.IERR;
    p.IERR = 0;
    ALDP03(f);
    p.IERR = saved;
  }
}

int64_t allocate(int kind, int64_t& ifile, int64_t nw) {
  auto& p = dhsParameters();
  if (p.IERR < 0) return 0;
  if (p.IERR > 0) p.IERR = 0;
  const char* name = kAllocNames[kind];
  if (p.IPSWAL() > 2)
    put_line(std::string("     ENTERING ") + name + " : IFILE=" + fmt_i(ifile, 4) + " NW=" + fmt_i(nw, 12));
  const int64_t caller = ifile;
  int64_t f = caller < 0 ? -caller : caller;
  if (caller == 0 || f > p.NMDF || nw <= 0 || NWSI02(f) == 0) {
    p.IERR = -2;
    allocErrorLines(kind, caller, nw, f, false);
    ifile = f;
    return 0;
  }
  if (kind == 2 && MDIP02(f) == 1 && p.NSPI != 1) {
    const int64_t r = allocate(0, ifile, nw);
    if (p.IERR < 0) {
      p.IERR = -1;
      allocErrorLines(kind, caller, nw, f, true);
    }
    return r;
  }
  auto nwxFor = [&](int64_t file) {
    const int64_t s = std::max<int64_t>(1, std::abs(NWSI02(file)));
    const int64_t ipr = std::max<int64_t>(1, MDPR02(file));
    const int64_t nspi = std::max<int64_t>(1, p.NSPI);
    if (kind == 0) return ((nw - 1) / nspi / s + 1) * s;
    if (kind == 1) return ((nw * ipr - 1) / s + 1) * s;
    return ((nw - 1) / s + 1) * s;
  };
  int64_t nwx = nwxFor(f);
  int64_t pnt = 0;
  bool found = false;
  bool fullLimit = false;
  int64_t limitUsed = 0;
  auto refuse = [&] {
    const int64_t flag = p.NCDA >= 10 ? acc(f, 1) : 0;
    const int64_t ipl2 = p.NCDA >= 10 ? acc(f, 6) : 0;
    if (p.IERR < 0) p.IERR = 0;
    ifile = f;
    if (flag == 3 || ipl2 < 0) {
      p.IERR = -319;
      put_line(std::string(" *** ERROR RETURN FROM ") + name + " ***");
      put_line("     File is protected against writing. IFILE=" + fmt_i(caller, 4));
      WRLINE("     File is protected against writing. IFILE=" + fmt_i(caller, 4));
      return int64_t{0};
    }
    p.IERR = -3;
    if (p.IPSWAL() < 0) return int64_t{0};
    allocErrorLines(kind, caller, nw, f, false);
    put_line("     Allocation not possible or space not available in file" + fmt_i(caller, 4));
    WRLINE("");
    WRLINE(" *** Error in DHS file area allocation.");
    WRLINE("     Allocation not possible or space not available in file" + fmt_i(caller, 4));
    const int64_t l = limitUsed;
    if (p.NCDA >= 10 && (acc(f, 7) > l - nwx || acc(f, 5) > l - nwx))
      WRLINE("     Previous allocation plus the present request will exceed");
    const int64_t g = p.NBYIN * ((l / 1024 + 1) / 1024 / 1024);
    WRLINE("     allocation limit" + fmt_i(l, 20) + " corresponding to" + fmt_i(g, 10) +
           (kind == 0 ? "GByte file size." : "GB file size."));
    WRLINE("     Largest integer pointer is" + fmt_i(INT64_MAX, 20) +
           (kind == 0 ? " on the current version." : " on the current processor."));
    put_line("     Dump of allocation account of file" + fmt_i(f, 4) + " is attempted");
    p.IERR = 0;
    ALDP03(f);
    p.IERR = -3;
    return int64_t{0};
  };
  if (p.NCDA < 10) return refuse();
  // Step 8 on its own: the top of the used region.
  auto fromTop = [&](int64_t l, int64_t iplu, int64_t ipsl1, int64_t ipsl2) {
    const int64_t ipl1 = acc(f, 5);
    if (l - nwx < ipl1) return false;
    if (ipl1 >= iplu) {
      pnt = ipl1;
      setAcc(f, 5, ipl1 + nwx);
      return true;
    }
    if (l - nwx < iplu) return false;
    if (ipsl1 > 0) ALPF03(f, ipsl1, ipsl2);
    setAcc(f, 3, ipl1);
    setAcc(f, 4, iplu);
    pnt = iplu;
    setAcc(f, 5, iplu + nwx);
    return true;
  };
  int64_t next = f;
  while (!found) {
    const int64_t flag = acc(f, 1);
    if (flag > 0 && flag != 3) {
      if (p.IPSWAL() > 3) ALDP03(f);
      const int64_t iplu = acc(f, 7), ipl2 = acc(f, 6), ipsl1 = acc(f, 3), ipsl2 = acc(f, 4);
      const int64_t l = (caller < 0 && !fullLimit) ? (ipl2 / 10) * 8 : ipl2;
      limitUsed = l;
      bool toTop = false;
      if (ipsl2 - nwx >= ipsl1) {
        if (ipsl1 >= iplu) {
          pnt = ipsl1;
          setAcc(f, 3, ipsl1 + nwx);
          found = true;
        } else if (ipsl2 - nwx >= iplu) {
          setAcc(f, 4, ipsl2 - nwx);
          pnt = ipsl2 - nwx;
          found = true;
        } else {
          toTop = true;
        }
        if (found && acc(f, 4) - acc(f, 3) <= 0) ALGF03(f);
      } else if (ipsl1 > iplu) {
        for (const auto& e : tableEntries(f)) {
          if (e.end - nwx < e.start) continue;
          if (e.start >= iplu) {
            pnt = e.start;
            setCd(e.block + 2 * e.index, e.start + nwx);
          } else if (e.end - nwx >= iplu) {
            pnt = e.end - nwx;
            setCd(e.block + 2 * e.index + 1, e.end - nwx);
          } else {
            continue;
          }
          if (cd(e.block + 2 * e.index + 1) - cd(e.block + 2 * e.index) <= 0) removeEntry(e.block, e.index);
          found = true;
          break;
        }
        toTop = !found;
      } else {
        toTop = true;
      }
      if (found) break;
      if (toTop) {
        if (p.IERR != 0) {
          p.IERR = -1;
          allocErrorLines(kind, caller, nw, f, true);
          ifile = f;
          return 0;
        }
        if (fromTop(l, iplu, acc(f, 3), acc(f, 4))) {
          found = true;
          break;
        }
      }
    }
    // Step 9: no room in this file.
    if (p.IERR < 0) {
      p.IERR = -1;
      allocErrorLines(kind, caller, nw, f, true);
      ifile = f;
      return 0;
    }
    if (p.IERR > 0 || caller > 0) return refuse();
    const int64_t sector = NWSI02(-caller), prec = MDPR02(-caller);
    int64_t candidate = 0;
    for (int64_t g = next + 1; g <= p.NMDF; ++g)
      if (NWSI02(g) == sector && sector != 0 && MDPR02(g) == prec) {
        candidate = g;
        break;
      }
    if (candidate > 0) {
      f = next = candidate;
      nwx = nwxFor(f);
      continue;
    }
    p.IERR = 3;
    auto& warned = bufferArea().small_space_warned[static_cast<std::size_t>(kind)];
    if (!warned) {
      put_line(kind == 0 ? "   * WARNING from IAMS03 *" : std::string("   * WARNING from ") + name + " * ");
      put_line("     Remaining space in MD-file" + fmt_i(caller, 4) + " is small.");
      warned = true;
    }
    f = -caller;
    nwx = nwxFor(f);
    fullLimit = true;
    const int64_t flag2 = acc(f, 1);
    const int64_t ipl2 = acc(f, 6);
    limitUsed = ipl2;
    if (flag2 > 0 && flag2 != 3 && fromTop(ipl2, acc(f, 7), acc(f, 3), acc(f, 4))) {
      found = true;
      break;
    }
    return refuse();
  }
  int64_t result = 0;
  if (kind == 0) result = p.NSPI * (pnt - 1) + 1;
  else if (kind == 1) result = (pnt - 1) / std::max<int64_t>(1, MDPR02(f)) + 1;
  else result = pnt;
  if (p.IPSWAL() > 3) ALDP03(f);
  if (p.IERR < 0) {
    p.IERR = -1;
    allocErrorLines(kind, caller, nw, f, true);
    ifile = f;
    return 0;
  }
  ifile = f;
  if (p.IPSWAL() > 2)
    put_line(std::string("     LEAVING ") + name + " : " + name + "=" + fmt_i(result, 15) + " IFILE=" + fmt_i(f, 4));
  return result;
}

void releaseArea(int kind, int64_t ifile, int64_t ip, int64_t nw) {
  auto& p = dhsParameters();
  if (p.IERR < 0) return;
  p.IERR = 0;
  const char* name = kReleaseNames[kind];
  const int digits = kind == 2 ? 5 : 15, ndigits = kind == 2 ? 5 : 10;
  auto args = [&] { return " IFILE=" + fmt_i(ifile, 4) + " IP=" + fmt_i(ip, digits) + " NW=" + fmt_i(nw, ndigits); };
  if (p.IPSWAL() > 2) put_line(std::string("     ENTERING ") + name + " :" + args());
  auto error = [&](int64_t code) {
    p.IERR = code;
    put_empty(3);
    put_line(std::string(" *** ERROR RETURN FROM ") + name + " ***");
    put_line("     ERROR FLAG =" + fmt_i(code, 3) + args());
    if (ifile >= 1 && ifile <= p.NMDF) {
      put_line("     DUMP OF ALLOCATION ACCOUNT OF FILE" + fmt_i(ifile, 4) + " IS ATTEMPTED");
      p.IERR = 0;
      ALDP03(ifile);
      p.IERR = code;
    }
  };
  auto notAllocated = [&] {
    p.IERR = 1;
    if (p.IPSWAL() < 0) return;
    put_empty();
    put_line(std::string(" *** WARNING FROM ") + name + " ***");
    put_line("     Attempt to release area that was not allocated.");
    put_line("     ERROR FLAG =" + fmt_i(1, 3) + args());
  };
  if (ifile <= 0 || ifile > p.NMDF) return error(-2);
  if (kind == 2 && MDIP02(ifile) == 1 && p.NSPI != 1) return releaseArea(0, ifile, ip, nw);
  const int64_t nws = NWSI02(ifile);
  if (kind == 1 && nws == 0) {
    p.IERR = 0;
    put_line(" *** WARNING FROM REMD03 ***");
    put_line("     Attempt to release area on file that was not open.");
    put_line("     STATUS FLAG =" + fmt_i(0, 3) + args());
    return;
  }
  if (nws == 0 || nw <= 0 || ip <= 0 || p.NCDA < 10) return error(-2);
  const int64_t s = std::abs(nws);
  const int64_t nspi = std::max<int64_t>(1, p.NSPI);
  int64_t ipw = 0, p1 = 0, p2 = 0;
  if (kind == 0) {
    ipw = nspi == 1 ? ip : ip / nspi + 1;
    p1 = ((s + ipw - 2) / s) * s + 1;
    p2 = p1 + ((nw - 1) / nspi / s + 1) * s;
    if (nspi != 1 && (ip - 1) % nspi != 0) return error(-2);
  } else if (kind == 1) {
    const int64_t ipr = std::max<int64_t>(1, MDPR02(ifile));
    ipw = ipr * (ip - 1) + 1;
    p1 = ((s + ipw - 2) / s) * s + 1;
    p2 = p1 + ((nw * ipr - 1) / s + 1) * s;
  } else {
    ipw = ip;
    p1 = ((s + ipw - 2) / s) * s + 1;
    p2 = p1 + ((nw - 1) / s + 1) * s;
  }
  if (p1 != ipw || ipw == 0) return error(-2);
  if (p.IPSWAL() > 3) ALDP03(ifile);
  const int64_t flag = acc(ifile, 1);
  if (flag < 0 || flag == 3) return error(-2);
  if (flag == 0) {
    if (kind != 1) return error(-2);
    p.IERR = 2;
    put_line(" *** WARNING FROM REMD03 ***");
    put_line("     Attempt to release area on file without allocation.");
    put_line("     STATUS FLAG =" + fmt_i(2, 3) + args());
    return;
  }
  const int64_t f = ifile;
  const int64_t ipsl1 = acc(f, 3), ipsl2 = acc(f, 4);
  const auto entries = tableEntries(f);
  auto overlapsTable = [&](int64_t a1, int64_t a2) {
    for (const auto& e : entries)
      if (e.start > 0 && e.end > e.start && a1 < e.end && e.start < a2) return true;
    return false;
  };
  if (p1 > ipsl1) {
    const int64_t ipl1 = acc(f, 5);
    if (p1 > ipsl2) {
      if (p1 >= ipl1 || p2 > ipl1 || overlapsTable(p1, p2)) return notAllocated();
      if (p2 == ipl1) {
        setAcc(f, 5, p1);
      } else {
        if (ipsl1 > 0) ALPF03(f, ipsl1, ipsl2);
        setAcc(f, 3, p1);
        setAcc(f, 4, p2);
      }
    } else if (p1 < ipsl2) {
      return notAllocated();
    } else {
      if (p2 > ipl1 || overlapsTable(p1, p2)) return notAllocated();
      if (p2 < ipl1) {
        setAcc(f, 4, p2);
      } else {
        setAcc(f, 5, ipsl1);
        ALGF03(f);
      }
    }
  } else {
    if (p1 == ipsl1 || p2 > ipsl1) return notAllocated();
    const int64_t ipl1 = acc(f, 5);
    int mode = 0;
    if (p2 == ipsl1) {
      mode = 1;
      if (ipsl2 > p2) p2 = ipsl2;
      else if (ipsl2 < p2) mode = p2 < ipl1 ? 1 : 2;
    }
    // A dry run first: a span that overlaps a free area changes nothing.
    int64_t q1 = p1, q2 = p2, k = 0;
    std::vector<const Entry*> merged;
    for (const auto& e : entries) {
      const int64_t s0 = e.start, e0 = e.end;
      if (s0 > 0 && (q1 == s0 || (q1 < s0 && s0 < q2) || (s0 < q1 && q1 < e0))) return notAllocated();
      if (s0 > 0 && q2 == s0) {
        merged.push_back(&e);
        q2 = e0;
      } else if (s0 > 0 && e0 == q1) {
        merged.push_back(&e);
        q1 = s0;
      } else if (e0 < q1) {
        ++k;
      }
    }
    for (const Entry* e : merged) removeEntry(e->block, e->index);
    if (mode == 0) {
      ALPF03(f, q1, q2);
    } else if (mode == 1) {
      setAcc(f, 3, q1);
      setAcc(f, 4, q2);
    } else {
      setAcc(f, 5, q1);
      setAcc(f, 3, 0);
      setAcc(f, 4, 0);
      if (k > 0) ALGF03(f);
    }
  }
  if (p.IERR > 0) return notAllocated();
  if (p.IERR < 0) return error(-1);
  if (p.IPSWAL() > 3) ALDP03(f);
  if (p.IPSWAL() > 2) put_line(std::string("     LEAVING ") + name);
}

}  // namespace

int64_t IAMS03(int64_t& ifile, int64_t nw) { return allocate(0, ifile, nw); }
int64_t IAMD03(int64_t& ifile, int64_t nw) { return allocate(1, ifile, nw); }
int64_t IAMI03(int64_t& ifile, int64_t nw) { return allocate(2, ifile, nw); }
void REMS03(int64_t ifile, int64_t ip, int64_t nw) { releaseArea(0, ifile, ip, nw); }
void REMD03(int64_t ifile, int64_t ip, int64_t nw) { releaseArea(1, ifile, ip, nw); }
void REMI03(int64_t ifile, int64_t ip, int64_t nw) { releaseArea(2, ifile, ip, nw); }

void release_unused_tail(int64_t ifile, int64_t ip, int64_t nw) {
  auto& p = dhsParameters();
  if (p.IERR < 0 || nw <= 0 || ip <= 0 || ifile < 1 || ifile > p.NMDF) return;
  const int64_t saved = p.IERR;
  const int64_t s = std::abs(NWSI02(ifile));
  const int64_t nspi = std::max<int64_t>(1, p.NSPI);
  if (s <= 0) {
    p.IERR = saved;
    return;
  }
  const int64_t w1 = (ip - 1 + nspi - 1) / nspi + 1;  // first word wholly in the tail
  const int64_t w2 = (ip + nw - 1) / nspi;            // last word wholly in the tail
  const int64_t p1 = ((w1 - 1 + s - 1) / s) * s + 1;
  const int64_t p2 = (w2 / s) * s + 1;
  if (p2 > p1) {
    const int64_t quiet = p.IPSWAL();
    REMS03(ifile, nspi * (p1 - 1) + 1, (p2 - p1) * nspi);
    if (p.IERR != 0)
      put_line("     Unused sectors of file" + fmt_i(ifile, 4) + " from word" + fmt_i(p1, 15) +
               " not given back, flag" + fmt_i(p.IERR, 4));
    p.IPSWAL() = quiet;
  }
  p.IERR = saved;
}

void ALPF03(int64_t f, int64_t start, int64_t end) {
  auto& p = dhsParameters();
  if (p.IERR < 0) return;
  if (acc(f, 3) <= 0) {
    setAcc(f, 3, start);
    setAcc(f, 4, end);
    return;
  }
  const int64_t lb = blockLength();
  int64_t t = acc(f, 8);
  const int64_t limit = maxBlocks();
  for (int64_t n = 0; t > 0 && n < limit && p.IERR >= 0; ++n) {
    const int64_t count = cd(t + 1);
    for (int64_t i = 1; i <= count; ++i) {
      if (cd(t + 2 * i) <= 0) {
        setCd(t + 2 * i, start);
        setCd(t + 2 * i + 1, end);
        return;
      }
    }
    if (2 * count + 3 < lb) {
      setCd(t + 1, count + 1);
      setCd(t + 2 * (count + 1), start);
      setCd(t + 2 * (count + 1) + 1, end);
      return;
    }
    const int64_t link = cd(t);
    if (link == 0) {
      const int64_t m = IACD03(10, lb);
      if (p.IERR < 0) return;
      int64_t c = m;
      CDAC01(10, c, lb, 0);
      setCd(t, m);
      setCd(m, 0);
      setCd(m + 1, 1);
      setCd(m + 2, start);
      setCd(m + 3, end);
      return;
    }
    t = link;
  }
  if (p.IERR >= 0) p.IERR = -1;  // a table that does not end
}

void ALGF03(int64_t f) {
  auto& p = dhsParameters();
  if (p.IERR < 0) return;
  const Entry* best = nullptr;
  const auto entries = tableEntries(f);
  for (const auto& e : entries)
    if (e.start > 0 && (best == nullptr || e.start > best->start)) best = &e;
  if (best != nullptr) {
    const int64_t s = best->start, e = best->end;
    removeEntry(best->block, best->index);
    setAcc(f, 3, s);
    setAcc(f, 4, e);
  } else {
    setAcc(f, 3, 0);
    setAcc(f, 4, 0);
  }
}

void ALDP03(int64_t ifile) {
  auto& p = dhsParameters();
  put_empty();
  put_line("     Dump of allocation account of file" + fmt_i(ifile, 4));
  if (p.IERR < 0) {
    put_line("     Dump is prohibited by the error flag");
    return;
  }
  if (p.NCDA < 10 || ifile < 1 || ifile > p.NMDF || acc(ifile, 1) <= 0) {
    put_line("     This is a Non-Allocation file");
    return;
  }
  const int64_t f = ifile;
  put_line("     Main parameters: ISAV=" + fmt_i(acc(f, 2), 12) + " IPSL1=" + fmt_i(acc(f, 3), 12) + " IPSL2=" +
           fmt_i(acc(f, 4), 12));
  put_line("      IPL1 =" + fmt_i(acc(f, 5), 12) + " IPL2 =" + fmt_i(acc(f, 6), 12));
  put_line("      IPLU=" + fmt_i(acc(f, 7), 12) + " IPRFI=" + fmt_i(acc(f, 8), 12));
  put_line("     Internal free areas:   START      LENGTH    DISTANCE");
  int64_t total = acc(f, 4) - acc(f, 3);
  if (total > 0) put_line("     " + fmt_i(acc(f, 3), 12) + fmt_i(total, 12));
  if (total < 0) total = 0;
  int64_t counted = 0, empty = 0, prevEnd = -1;
  bool any = false;
  for (const auto& e : tableEntries(f)) {
    any = true;
    const int64_t len = e.end - e.start;
    if (len > 0) {
      total += len;
      ++counted;
      if (counted < 1000 || p.IPSWAL() > 1)
        put_line("     " + fmt_i(e.start, 12) + fmt_i(len, 12) + fmt_i(prevEnd < 0 ? 0 : e.start - prevEnd, 12));
      prevEnd = e.end;
    } else {
      ++empty;
    }
  }
  if (!any) {
    put_line("     None");
    return;
  }
  put_line("     Internal free areas total length:" + fmt_i(total, 10));
  put_line("     Number of empty entries" + fmt_i(empty, 6));
}

void MDCI02(int64_t ifile, int64_t& ip, int64_t nw, int64_t i) {
  auto& p = dhsParameters();
  if (p.IERR < 0) return;
  const int64_t ip0 = ip;
  auto entering = [&] {
    put_line("     ENTERING MDCI02 : IFILE=" + fmt_i(ifile, 4) + " IP=" + fmt_i(ip0, 15) + " NW=" + fmt_i(nw, 12) +
             " I =" + fmt_i(i, 12));
  };
  if (p.IPSWMD() > 2) entering();
  if (nw > 0) {
    const int64_t s = std::abs(NWSI02(ifile));
    // Whole sectors of a buffer of its own: 1024 words, or one sector when
    // the sector is longer; 4-byte integers move at most 1024 a call.
    int64_t chunk = s > 0 ? (1024 / s) * s : 0;
    if (chunk == 0) chunk = s;
    if (ifile >= 1 && ifile <= p.NMDF && MDIP02(ifile) == 1 && p.NSPI != 1) chunk = std::min<int64_t>(chunk, 1024);
    if (chunk <= 0 || p.IERR < 0) {
      if (p.IERR >= 0) p.IERR = -2;
    } else {
      const std::vector<int64_t> buffer(static_cast<std::size_t>(chunk), i);
      int64_t left = nw;
      while (left > 0 && p.IERR >= 0) {
        const int64_t n = std::min(chunk, left);
        MAWI02(ifile, ip, n, buffer);
        left -= n;
      }
      // A direct-transfer file moves the pointer on to the next sector
      // after a part sector; the region's own end is what callers get.
      if (p.IERR >= 0) ip = ip0 + nw;
    }
  }
  if (p.IERR < 0) {
    p.IERR = -1;
    put_empty(3);
    put_line(" *** ERROR RETURN FROM MDCI02 ***");
    put_line("     ERROR FLAG =" + fmt_i(-1, 3));
    entering();
    return;
  }
  if (p.IPSWMD() > 2) put_line("     LEAVING MDCI02 : IP=" + fmt_i(ip, 15));
}

}  // namespace festore

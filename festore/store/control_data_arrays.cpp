// Control-data arrays: numbered word arrays paged through frames of the
// buffer pool and backed by the CD file; the frame loader.
#include <algorithm>
#include <vector>

#include "festore/store/store_internal.h"

namespace festore {

namespace {

int64_t header(int64_t ia) { return bufferArea().ICDHB + 4 * ia; }

void ncdrEnteringLine(int64_t ia, int64_t ip, int64_t nw) {
  put_empty();
  put_line("     ENTERING NCDR01 : IA=" + fmt_i(ia, 4) + " IP=" + fmt_i(ip, 8) + " NW=" + fmt_i(nw, 20));
}

// The shared body of NCDR01 and NCDW01.
void transferWords(bool write, int64_t ia, int64_t& ip, int64_t nw, int64_t* buf, std::size_t cap) {
  auto& p = dhsParameters();
  auto& a = bufferArea();
  if (p.IERR < 0) return;
  const int64_t ip0 = ip;
  if (p.IPSWCD() > 1 || (p.IERR > 0 && p.IPSWCD() >= 0)) ncdrEnteringLine(ia, ip, nw);
  auto fail = [&](int64_t code, const char* msg) {
    p.IERR = code;
    if (msg != nullptr) {
      put_empty();
      put_line(msg);
    }
    error_return("NCDR01");
    ncdrEnteringLine(ia, ip0, nw);
  };
  if (ia < 1 || ia > p.NCDA || ip < 1 || nw < 0 || static_cast<int64_t>(cap) < nw || a.ICDHB <= 0) {
    fail(-2, " *** Input argument in error.");
    return;
  }
  const int64_t x = header(ia);
  const int64_t nwr = p.NWR;
  if (nw > 0 && !write && ip + nw - 1 > a.at(x)) {
    fail(-3, " *** Attempt to read outside written data.");
    return;
  }
  int64_t done = 0;
  while (done < nw) {
    int64_t f = 0;
    int64_t n = 0;
    for (int64_t c = a.at(x - 1); a.is_buffer(c) && n <= a.total_buffers(); c = a.at(c - 1), ++n) {
      const int64_t d = ip - a.at(c + 3);
      if (d >= 0 && d <= nwr - 4) {
        f = c;
        break;
      }
    }
    if (f == 0) {
      int64_t indi = 0;
      const int64_t r = IWRB01(ia, ip, indi);
      if (r < 0) {
        if (r == -4) fail(-4, " *** Attempt to write outside file limit.");
        else fail(-1, nullptr);
        return;
      }
      f = indi;
    }
    const int64_t off = ip - a.at(f + 3);
    const int64_t m = std::min(nw - done, nwr - 3 - off);
    int64_t* data = &a.at(f + 6 + off);
    if (write) {
      std::copy(buf + done, buf + done + m, data);
      a.at(f + 1) = a.ICDHB;  // changed: written back to the CD file before reuse
    } else {
      std::copy(data, data + m, buf + done);
    }
    chain_move_front(x, f);
    if (a.at(f + 2) != a.use) {
      ++a.use;
      a.at(f + 2) = a.use;
    }
    ip += m;
    done += m;
  }
  if (write && ip - 1 > a.at(x)) a.at(x) = ip - 1;
  if (p.IPSWCD() > 1) put_line("     LEAVING NCDR01 : IP=" + fmt_i(ip, 8));
}

}  // namespace

void NCDR01(int64_t ia, int64_t& ip, int64_t nw, std::span<int64_t> buf) {
  transferWords(false, ia, ip, nw, buf.data(), buf.size());
}

void NCDW01(int64_t ia, int64_t& ip, int64_t nw, std::span<const int64_t> buf) {
  auto& p = dhsParameters();
  if (p.IERR < 0) return;
  if (p.IPSWCD() > 1) {
    put_empty();
    put_line("     ENTERING NCDW01 : IA=" + fmt_i(ia, 4) + " IP=" + fmt_i(ip, 7) + " NW=" + fmt_i(nw, 6));
  }
  // The body only reads from the buffer when writing.
  transferWords(true, ia, ip, nw, const_cast<int64_t*>(buf.data()), buf.size());
  if (p.IERR < 0) {
    put_empty(3);
    put_line(" *** ERROR RETURN FROM NCDW01 ***");
  } else if (p.IPSWCD() > 1 || p.IERR > 0) {
    put_line("     LEAVING NCDW01 : IP=" + fmt_i(ip, 7));
  }
}

int64_t ICDR00(int64_t ia, int64_t ip) {
  auto& p = dhsParameters();
  auto& a = bufferArea();
  if (p.IERR < 0) return 0;
  const std::string entering = "     ENTERING ICDR00 : IA=" + fmt_i(ia, 4) + " IP=" + fmt_i(ip, 15);
  if (p.IPSWCD() > 0) {
    put_empty();
    put_line(entering);
  }
  auto fail = [&](int64_t code) {
    p.IERR = code;
    error_return("ICDR00");
    put_line(entering);
    return int64_t{0};
  };
  if (ia < 1 || ia > p.NCDA || ip < 1 || a.ICDHB <= 0) return fail(-2);
  if (ip > a.at(header(ia))) return fail(-3);
  int64_t buf[1] = {0};
  int64_t q = ip;
  NCDR01(ia, q, 1, buf);
  if (p.IERR < 0) return fail(-1);
  if (p.IPSWCD() > 0) {
    put_empty();
    put_line("     LEAVING ICDR00 : ICDR00=" + fmt_i(buf[0], 8));
  }
  return buf[0];
}

void CDAC01(int64_t iarr, int64_t& ip, int64_t nw, int64_t icd) {
  auto& p = dhsParameters();
  if (p.IERR < 0) return;
  const std::string entering = "     ENTERING CDAC01 : IARR=" + fmt_i(iarr, 6) + " IP=" + fmt_i(ip, 6) +
                               " NW=" + fmt_i(nw, 6) + " ICD=" + fmt_i(icd, 6);
  if (p.IPSWCD() > 0) {
    put_empty();
    put_line(entering);
  }
  std::vector<int64_t> work(300, icd);
  if (nw <= 300) {
    NCDW01(iarr, ip, nw, work);
  } else {
    int64_t left = nw;
    while (left > 0 && p.IERR >= 0) {
      const int64_t n = std::min<int64_t>(300, left);
      NCDW01(iarr, ip, n, work);
      left -= n;
    }
  }
  if (p.IERR < 0) {
    p.IERR = -1;
    error_return("CDAC01");
    put_line(entering);
  } else if (p.IPSWCD() > 0) {
    put_empty();
    put_line("     LEAVING CDAC01 : IP=" + fmt_i(ip, 6));
  }
}

int64_t CDRM03(int64_t ia, int64_t ip) {
  auto& a = bufferArea();
  auto& p = dhsParameters();
  const int64_t nwr = p.NWR, lb = nwr - 3;
  const int64_t d0 = a.ICDHB;
  const int64_t limit = a.at(d0 - 4), mrc = a.cd_sectors * nwr;
  const int64_t hw = a.at(header(ia));
  const int64_t arrayEnd = ((hw + lb - 1) / lb) * lb;
  return ((limit - mrc - 1) / nwr) * lb + arrayEnd - (ip - 1);
}

int64_t IACD03(int64_t iarr, int64_t nw) {
  auto& p = dhsParameters();
  if (p.IERR < 0) return 0;
  auto entering = [&] {
    put_line("     ENTERING IACD03 : IARR=" + fmt_i(iarr, 6) + " NW=" + fmt_i(nw, 6));
  };
  if (p.IPSWAL() > 2) entering();
  auto fail = [&](int64_t code) {
    p.IERR = code;
    error_return("IACD03");
    entering();
    return int64_t{0};
  };
  if (iarr < 1 || iarr > p.NCDA || nw < 0) return fail(-2);
  const int64_t ifftab = ICDR00(10, 10);
  const int64_t ip = ICDR00(10, ifftab + iarr - 1);
  if (p.IERR < 0) return fail(-1);
  if (nw == 0) return ip;
  if (ip <= 0) {
    p.IERR = 2;
    entering();
    put_empty(3);
    put_line(" *** WARNING FROM IACD03 ***");
    put_line(" FLAG =" + fmt_i(2, 3));
    put_line(" ALLOCATION POINTER IS NEGATIVE.");
    put_line(" IP=" + fmt_i(ip, 12));
    p.IERR = 0;
    put_line("     LEAVING IACD03 : IP=" + fmt_i(1, 6));
    return 1;
  }
  if (CDRM03(iarr, ip) < nw) return fail(-3);
  int64_t q = ifftab + iarr - 1;
  const int64_t next[1] = {ip + nw};
  NCDW01(10, q, 1, next);
  if (p.IERR < 0) return fail(-1);
  if (p.IPSWAL() > 2) put_line("     LEAVING IACD03 : IP=" + fmt_i(ip, 6));
  return ip;
}

void RECD03(int64_t iarr, int64_t ip, int64_t nw) {
  auto& p = dhsParameters();
  if (p.IERR < 0) return;
  auto entering = [&] {
    put_line("     ENTERING RECD03 : IARR=" + fmt_i(iarr, 6) + " IP=" + fmt_i(ip, 6) + " NW=" + fmt_i(nw, 6));
  };
  if (p.IPSWAL() > 2) entering();
  int64_t ff = 0;
  auto fail = [&](int64_t code) {
    p.IERR = code;
    error_return("RECD03");
    entering();
    if (code == -3) put_line("FIRST FREE ELEMENT IN CD-ARRAY:" + fmt_i(ff, 6));
  };
  if (iarr < 1 || iarr > p.NCDA || ip < 1 || nw < 1) return fail(-2);
  const int64_t ifftab = ICDR00(10, 10);
  ff = ICDR00(10, ifftab + iarr - 1);
  if (p.IERR < 0) return fail(-1);
  if (ip + nw == ff) {
    int64_t q = ifftab + iarr - 1;
    const int64_t v[1] = {ip};
    NCDW01(10, q, 1, v);
    if (p.IERR < 0) return fail(-1);
  } else if (ip + nw > ff) {
    return fail(-3);
  }
  if (p.IPSWAL() > 2) put_line("     LEAVING RECD03");
}

int64_t IWRB01(int64_t ia, int64_t jj, int64_t& indi) {
  auto& a = bufferArea();
  auto& p = dhsParameters();
  const int64_t nwr = p.NWR, lb = nwr - 3;
  auto fail = [&](const std::string& msg, int64_t status) {
    put_line(msg);
    put_line(" *** ERROR RETURN FROM IWRB01 ***");
    put_line("     ERROR FLAG =" + fmt_i(p.IERR, 3));
    put_line("INPUT ARGUMENTS : IA=" + fmt_i(ia, 6) + " JJ=" + fmt_i(jj, 10) + " INDI=" + fmt_i(indi, 10));
    return status;
  };
  if (ia < 1 || ia > p.NCDA || jj < 1 || lb <= 0) return fail("     A buffer pointer has an impossible value.", -1);
  const int64_t block = (jj - 1) / lb;
  const int64_t x = header(ia);
  auto key = std::make_pair(ia, block);
  auto it = a.cd_sector.find(key);
  bool fresh = false;
  int64_t addr = 0;
  if (it == a.cd_sector.end()) {
    const int64_t limit = a.at(a.ICDHB - 4);
    if ((a.cd_sectors + 1) * nwr > limit) return -4;
    addr = a.cd_sectors * nwr;
    ++a.cd_sectors;
    a.cd_sector.emplace(key, addr);
    fresh = true;
  } else {
    addr = it->second;
  }
  const int64_t b = IBGT02(x, addr, 0);
  if (b <= 0) return fail("     A buffer pointer has an impossible value. INDX=" + fmt_i(x, 10), b < 0 ? b : -1);
  a.at(b) = addr;
  a.at(b + 1) = -a.ICDHB;
  a.at(b + 2) = 0;
  hash_insert(b);
  int64_t* data = a.data(b);
  std::fill(data, data + nwr, 0);
  if (!fresh) {
    const int64_t r = IINP00(a.at(a.ICDHB - 3), nwr,
                             std::span<std::byte>(reinterpret_cast<std::byte*>(data), static_cast<std::size_t>(nwr * 8)),
                             addr, a.ICDHB - 18);
    if (r < 0 && r != -3) return fail("     Error reading from CD-file. ISTUS=" + fmt_i(r, 6), -1);
    if (r < 0 || r < nwr) std::fill(data + std::max<int64_t>(r, 0), data + nwr, 0);
  }
  data[0] = block * lb + 1;
  data[1] = ia;
  data[2] = block;
  indi = b;
  return b;
}

}  // namespace festore

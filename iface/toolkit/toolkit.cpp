#include "iface/toolkit/toolkit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "base/element_types/element_types.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/util/util.h"
#include "festore/params/params.h"
#include "festore/store/store.h"
#include "iface/cards/cards.h"
#include "iface/startcount/startcount.h"
#include "platform/sys/clock.h"

namespace iface {

namespace {

void message(std::string_view text) { base::MSGPUT(text); }

void reserve(int32_t slot, const char* kind, const char* name) { set_slot(slot, 2, kind, name); }

}  // namespace

void KVFTOL(int32_t iw, int32_t iwdhs, int32_t& ncda, std::span<const int32_t> mcdfu, int32_t nmdf,
            std::span<const int32_t> mmdfu, int32_t& istat) {
  if (FLGGET()[0] == 0 && CNTGET() > 0) return;
  CNTINC();
  int32_t in = 5, out = iw;
  base::STDUNI(1, in, out);
  std::string name, description, version, update, fifth, date;
  toolkit_banner(name, description, version, update, fifth, date);
  auto trim = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  message("Grendok    version $$$$$$$$ $$$$$$$$$$$");
  base::MSGFTX(trim(version));
  base::MSGFTX(trim(date));
  base::MSGUSE(0);
  message(" ");
  base::MSGUSE(0);
  auto finish = [&] {
    if (istat != 0) {
      message("ERROR RETURN FROM KVFTOL, ERROR FLAG = $$$$$$ ");
      base::MSGFIN(istat);
      base::MSGUSE(2);
    }
  };
  if (nmdf > 99) {
    message("*****    GRENDOK ACCESS IS REFUSED      *****");
    message("*****   TOO MANY MD-FILES SPECIFIED     *****");
    message("*****      NMD= $$$$$$$, MAX= $$$$$     *****");
    base::MSGFIN(nmdf);
    base::MSGFIN(99);
    base::MSGUSE(0);
    istat = -1;
    return finish();
  }
  istat = 0;
  auto& p = festore::dhsParameters();
  if (iwdhs == -1) {
    p.IW = iw;
    p.IPSWCD() = p.IPSWMD() = p.IPSWAL() = p.IPSWSA() = -1;
  } else {
    p.IW = iwdhs;
  }
  if (ncda == 10) ncda = 30;
  for (int32_t i = 1; i <= 99; ++i) set_slot(i, -2, "<NONE>", "NOT OPENED");
  for (int32_t i = 1; i <= std::min(ncda, 99); ++i) set_slot(i, 0, "<NONE>", "FREE");
  if (ncda < 50) {
    for (int32_t s : {10, 7, 8, 9}) reserve(s, "KVFTOL", "INTERNAL GRENDOK ARRAY");
  } else {
    for (int32_t s = 10; s <= 50; ++s) reserve(s, "KALMIR", "INTERNAL KALMIR ARRAY");
    for (int32_t s : {10, 45, 46, 47, 48, 49, 50}) reserve(s, "KVFTOL", "INTERNAL GRENDOK ARRAY");
  }
  const int32_t n = std::max(nmdf, 0);
  std::vector<int64_t> units(static_cast<std::size_t>(n)), given(static_cast<std::size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    const int64_t u = static_cast<std::size_t>(i) < mmdfu.size() ? mmdfu[static_cast<std::size_t>(i)] : 0;
    given[static_cast<std::size_t>(i)] = u;
    units[static_cast<std::size_t>(i)] = std::max<int64_t>(u, 0);
  }
  std::vector<int64_t> mnws(static_cast<std::size_t>(n), 1);
  std::vector<int64_t> cdu;
  for (int32_t u : mcdfu) cdu.push_back(u);
  cdu.resize(2, 0);
  int64_t nsf = 0, nwr = 0;
  std::vector<int64_t> none;
  festore::OPEN00(ncda, n, nsf, nwr, none, mnws, cdu, units, none);
  p.IW = iw;
  for (auto& u : given) u = u < 0 ? -u : u;
  set_md_files(n, given);
  if (p.IERR < 0) {
    message("*****    GRENDOK ACCESS IS REFUSED      *****");
    message("*****    CANNOT INITIATE I/O SYSTEM     *****");
    message("*****        (  KALMIR/DHS  )           *****");
    base::MSGUSE(0);
    istat = static_cast<int32_t>(p.IERR);
  }
  finish();
}

// --- Integer stack -------------------------------------------------------------------

namespace {
struct IntStack {
  std::array<int32_t, 200> cell{};
  int32_t count = 0;
};
IntStack& intStack() {
  static IntStack s;
  return s;
}
}  // namespace

void IPUSH(int32_t ival) {
  auto& s = intStack();
  if (s.count < 0 || s.count >= 200) {
    message("ERROR RETURN FROM IPUSH, ERROR FLAG= $$$$$");
    base::MSGFIN(s.count < 0 ? -1 : -2);
    base::MSGSYS("IPUSH");
  }
  s.cell[static_cast<std::size_t>(s.count++)] = ival;
}

void IPOP(int32_t& ival) {
  auto& s = intStack();
  if (s.count < 1 || s.count > 200) {
    message("ERROR RETURN FROM IPOP, ERROR FLAG= $$$$$ ");
    base::MSGFIN(s.count < 1 ? -1 : -2);
    base::MSGSYS("IPOP");
  }
  ival = s.cell[static_cast<std::size_t>(--s.count)];
}

bool stack_empty() { return intStack().count <= 0; }
void stack_reset() { intStack().count = 0; }

// --- Superelement lists ------------------------------------------------------------------

namespace {

constexpr int32_t kDamaged = -7356;  // "Record is empty or destroyed."

struct Hier {
  std::vector<float> w = std::vector<float>(1000);
  int32_t n = 0;
  int32_t word(int32_t k) const { return k >= 1 && k <= n ? static_cast<int32_t>(nint(w[static_cast<std::size_t>(k - 1)])) : 0; }
};

int32_t readHier(int32_t s, Hier& h) {
  int32_t st = 0;
  const int32_t ref[1] = {s};
  GRES73("HIERARCH", h.n, ref, 1, h.w, 1000, st);
  if (st == 0 && (h.n < 8 || h.word(8) < 0 || h.word(8) > h.n - 8)) st = kDamaged;
  return st;
}

void geslstError(int32_t s) {
  message("ERROR RETURN FROM GESLST, IHA = $$$$$$$ ");
  base::MSGFIN(s);
  base::MSGUSE(2);
}

}  // namespace

void GESLST(int32_t iha, std::span<int32_t> list, int32_t& nlist, int32_t& istat) {
  istat = 0;
  nlist = 0;
  int32_t count = 0, nref = 0;
  std::array<int32_t, 3> iref{};
  GNRC73("HIERARCH", count, iref, nref, istat);
  if (istat != 0) return geslstError(iha);
  if (count <= 1) {
    nlist = list.empty() ? 0 : count;
    if (!list.empty()) list[0] = 1;
    return;
  }
  stack_reset();
  struct Frame {
    int32_t s;
    std::vector<int32_t> children;
    std::size_t next = 0;
  };
  std::vector<Frame> path;
  std::set<int32_t> seen;
  auto visit = [&](int32_t s) {
    Hier h;
    istat = readHier(s, h);
    if (istat == 0 && (!seen.insert(s).second || path.size() >= 100)) istat = kDamaged;
    if (istat != 0) return false;
    if (h.word(5) == 1) {
      if (static_cast<std::size_t>(nlist) >= list.size()) {
        istat = -7304;
        return false;
      }
      list[static_cast<std::size_t>(nlist++)] = s;
    }
    Frame f{s, {}, 0};
    for (int32_t j = 1; j <= h.word(8); ++j) f.children.push_back(h.word(8 + j));
    path.push_back(std::move(f));
    return true;
  };
  if (!visit(iha)) {
    geslstError(iha);
    nlist = 0;
    return;
  }
  while (!path.empty()) {
    Frame& f = path.back();
    if (f.next >= f.children.size()) {
      path.pop_back();
      continue;
    }
    const int32_t c = f.children[f.next++];
    if (c == 0) continue;
    if (!visit(c)) {
      geslstError(c);
      nlist = 0;
      return;
    }
  }
}

void KVFHSL(int32_t isup, int32_t iparnt, int32_t iopt, std::span<int32_t> list, int32_t& nlist, int32_t& istat) {
  nlist = 0;
  istat = 0;
  int32_t a = isup;
  int32_t b = iparnt != 0 ? iparnt : a;
  std::set<int32_t> seen;
  Hier h;
  while (a != 1) {
    istat = readHier(b, h);
    if (istat != 0) {
      nlist = 0;
      return;
    }
    if (b == a) {
      b = h.word(7);
      if (b == a) {  // a superelement that is its own parent
        istat = kDamaged;
        nlist = 0;
        return;
      }
      continue;
    }
    int32_t place = 0;
    for (int32_t j = 1; j <= h.word(8) && place == 0; ++j)
      if (h.word(8 + j) == a) place = j;
    if (place == 0) break;
    if (!seen.insert(a).second || static_cast<std::size_t>(nlist) >= list.size()) {
      istat = seen.count(a) > 0 && static_cast<std::size_t>(nlist) < list.size() ? kDamaged : -7304;
      nlist = 0;
      return;
    }
    list[static_cast<std::size_t>(nlist++)] = iopt == 0 ? place : a;
    a = b;
    b = h.word(7);
  }
  std::reverse(list.begin(), list.begin() + nlist);
}

void KVFRDA(std::string_view idgr, int32_t& nwords, std::span<const int32_t> keys, int32_t nkeys,
            std::span<float> buffer, int32_t length, int32_t& index, int32_t& istat) {
  index = 0;
  int32_t n = 0, nref = 0;
  std::array<int32_t, 3> iref{};
  GNRC73(idgr, n, iref, nref, istat);
  if (istat != 0) return;
  const int32_t nk = std::clamp<int32_t>(nkeys, 0, static_cast<int32_t>(keys.size()));
  for (int32_t i = 1; i <= iref[0]; ++i) {
    const int32_t ref[1] = {i};
    GRES73(idgr, nwords, ref, 1, buffer, length, istat);
    if (istat != 0) return;
    bool match = nk + 1 <= nwords;
    for (int32_t k = 0; match && k < nk; ++k)
      match = nint(buffer[static_cast<std::size_t>(k + 1)]) == keys[static_cast<std::size_t>(k)];
    if (match) {
      index = i;
      return;
    }
  }
  istat = 7306;
}

// --- Element and result references --------------------------------------------------------

namespace {

struct ElementRefs {
  std::vector<float> card = std::vector<float>(420);
  int32_t nwords = 0;
  int32_t element = 0;
  int32_t nodes = 0;
};
ElementRefs& elementRefs() {
  static ElementRefs e;
  return e;
}

}  // namespace

void KVFGF1(std::string_view option, int32_t ielno, int32_t mxval, int32_t& nval, std::span<int32_t> ival,
            int32_t& istat) {
  auto& e = elementRefs();
  istat = 0;
  nval = 0;
  if (ielno != 0) {
    const int32_t ref[1] = {ielno};
    int32_t st = 0, nw = 0;
    GRES73("GELREF1", nw, ref, 1, e.card, 420, st);
    if (st != 0) {
      istat = -1;
      return;
    }
    e.nwords = nw;
    e.element = ielno;
    e.nodes = 0;
  } else if (e.element == 0) {
    message("KVFGF1 called with IELNO = 0, but no data has");
    message("been read. Call KVFGF1 with a positive element");
    message("number first.");
    base::MSGUSE(5);
    istat = -3;
    return;
  }
  static const std::string_view kOptions[] = {"MATNO", "ADDNO", "INTNO", "MINTNO", "STRANO", "STRENO",
                                              "STREPONO", "GEONO", "FIXNO", "ECCNO", "TRANSNO"};
  const int32_t k = base::TXFIND(option, std::span<const std::string_view>(kOptions), 11);
  if (k < 1 || k > 11) {
    message("KVFGF1 called with illegal OPTION: " + std::string(option));
    base::MSGUSE(5);
    istat = -2;
    return;
  }
  auto word = [&](int32_t w) -> int64_t {
    return w >= 1 && w <= e.nwords ? nint(e.card[static_cast<std::size_t>(w - 1)]) : 0;
  };
  auto badMx = [&] {
    message("KVFGF1 called with illegal value of MXVAL: $$$$$$$");
    base::MSGFIN(mxval);
    base::MSGATX(0, ". The value must be positive.");
    base::MSGUSE(5);
    istat = -6;
    nval = 0;
  };
  const int32_t cap = std::min<int32_t>(mxval, static_cast<int32_t>(ival.size()));
  const int64_t v = word(k + 2);
  if (k <= 7 || v > 0) {
    if (mxval <= 0) return badMx();
    if (cap < 1) return;
    nval = 1;
    ival[0] = static_cast<int32_t>(v);
    return;
  }
  if (v == 0) return;
  if (e.nodes == 0) {
    std::vector<float> b(4);
    int32_t nw = 0, len = 1, st = 0;
    const int32_t ref[1] = {e.element};
    GREM73("GELMNT1", nw, ref, 1, 4, b, len, st);
    if (st != 0 && st != 7304) {
      istat = -4;
      return;
    }
    int32_t nn = 0, est = 0;
    base::ELTNOD(static_cast<int32_t>(nint(b[0])), nn, est);
    if (est != 0 || nn <= 0) {
      istat = -5;
      return;
    }
    e.nodes = nn;
  }
  int64_t start = 13;
  for (int32_t o = 8; o < k; ++o)
    if (word(o + 2) < 0) start += e.nodes;
  if (mxval <= 0) return badMx();
  const int32_t want = std::min(e.nodes, cap);
  // The node-wise list must lie inside the card that was read.
  if (start + want > e.nwords) {
    istat = -1;
    return;
  }
  nval = want;
  if (nval < e.nodes) istat = 1;
  for (int32_t i = 0; i < nval; ++i) ival[static_cast<std::size_t>(i)] = static_cast<int32_t>(word(static_cast<int32_t>(start) + 1 + i));
}

void KVFRRF(std::string_view idgr, int32_t& ires, int32_t ndum, std::span<int32_t> ival, int32_t& nval,
            int32_t& istat) {
  istat = 0;
  nval = 0;
  const std::string n = std::string(idgr.substr(0, std::min<std::size_t>(8, idgr.size())));
  std::string n8 = n;
  n8.resize(8, ' ');
  if (n8 != "RDNODRES" && n8 != "RDSTRESS" && n8 != "RDSTRAIN" && n8 != "RDFORCES") {
    istat = -1;
    return;
  }
  std::vector<float> b(1000);
  int32_t nw = 0;
  if (ires < 1) {
    GPOS73(n8, 0, istat);
    if (istat != 0) return;
    std::string name = n8;
    int32_t len = 1000;
    GREC73(name, nw, b, len, istat);
    if (istat != 0) return;
    ires = static_cast<int32_t>(nint(b[1]));
  } else {
    const int32_t ref[1] = {ires};
    GRES73(n8, nw, ref, 1, b, 1000, istat);
    if (istat != 0) return;
  }
  const int64_t m = std::max<int64_t>(0, nint(b[2]));
  int64_t cap = static_cast<int64_t>(ival.size());
  if (ndum > 0) cap = std::min<int64_t>(cap, ndum);
  const int64_t avail = std::max(0, nw - 3);
  const int64_t got = std::min({m, cap, avail});
  nval = static_cast<int32_t>(got);
  for (int64_t i = 0; i < got; ++i) ival[static_cast<std::size_t>(i)] = static_cast<int32_t>(nint(b[static_cast<std::size_t>(3 + i)]));
  if (got < m) istat = 7304;
}

void KVFDPT(int32_t ielno, int32_t ispalt, int32_t& iv1, int32_t& iv2, int32_t& iv3, int32_t& iv4, int32_t& ni,
            int32_t& nj, int32_t& nk, std::span<int32_t> ipt, std::span<float> coord, int32_t& istat) {
  istat = 0;
  std::vector<float> b(1000);
  int32_t nw = 0;
  const int32_t ref[2] = {ispalt, ielno};
  GRES73("RDPOINTS", nw, ref, 2, b, 1000, istat);
  auto report = [&] {
    message("ERROR IN S/R KVFDPT WHEN READING STRESS POINT DEF.");
    message("INTERNAL ELEMENT NO     : $$$$$$ ");
    base::MSGFIN(ielno);
    message("STRESS POINT ALTERNATIVE: $$$$$$ ");
    base::MSGFIN(ispalt);
    message("ERROR STATUS            : $$$$$$ ");
    base::MSGFIN(istat);
    base::MSGUSE(2);
  };
  if (istat < 0) return report();
  if (istat > 0) return;
  auto word = [&](int64_t k) { return k >= 1 && k <= nw ? nint(b[static_cast<std::size_t>(k - 1)]) : 0; };
  iv1 = static_cast<int32_t>(word(4));
  iv2 = static_cast<int32_t>(word(5));
  iv3 = static_cast<int32_t>(word(6));
  iv4 = static_cast<int32_t>(word(8));
  const int64_t c = word(7);
  const int64_t A = c / 10000, B = (c % 10000) / 100;
  const int32_t ldi = std::max(ni, 1), ldj = std::max(nj, 1);
  nk = static_cast<int32_t>(c % 100);
  if (B > nj && A == 1) {
    ni = static_cast<int32_t>(B);
    nj = 1;
  } else {
    ni = static_cast<int32_t>(A);
    nj = static_cast<int32_t>(B);
  }
  int64_t w = 10;
  std::size_t points = 0;
  for (int64_t i = 1; i <= ni; ++i)
    for (int64_t j = 1; j <= nj; ++j)
      for (int64_t k = 1; k <= nk; ++k) {
        const int64_t at = (i - 1) + ldi * ((j - 1) + static_cast<int64_t>(ldj) * (k - 1));
        if (w > nw || at < 0 || at >= static_cast<int64_t>(ipt.size())) {
          // The table passes the card or the caller's arrays.
          istat = -7304;
          return report();
        }
        const int64_t v = word(w);
        ipt[static_cast<std::size_t>(at)] = static_cast<int32_t>(v);
        if (v != -1) {
          if (w + 3 > nw || 3 * (points + 1) > coord.size()) {
            istat = -7304;
            return report();
          }
          for (int q = 0; q < 3; ++q) coord[3 * points + static_cast<std::size_t>(q)] = b[static_cast<std::size_t>(w + q)];
          ++points;
          w += 4;
        } else {
          w += 1;
        }
      }
}

void KVFTEX(float, float, float, float, std::span<float> e) {
  const std::size_t n = std::min<std::size_t>(e.size(), 16);
  for (std::size_t i = 0; i < n; ++i) e[i] = -0.309017032f;
  for (std::size_t i = 0; i < 4; ++i)
    if (5 * i < n) e[5 * i] = 1.927051067f;
}

// --- Timing report ---------------------------------------------------------------------

namespace {
struct TimerState {
  double previous = 0;
  double dayOffset = 0;
};
TimerState& timerState() {
  static TimerState t;
  return t;
}
std::string fixed(double v, int w, int d) { return festore::fmt_f(v, w, d); }
}  // namespace

double WCLK00(double ref) {
  // The clock count in milliseconds, reduced to one day.
  const int64_t rate = 1000;
  const int64_t count = static_cast<int64_t>(std::floor(platform::sys::wall_seconds() * rate));
  const int64_t day = 86400 * rate;
  const double s = static_cast<double>(((count % day) + day) % day) / static_cast<double>(rate);
  double r = s - ref;
  if (r < 0) r += 86400;
  return r;
}

double CPUS00(double ref) { return static_cast<double>(static_cast<float>(platform::sys::cpu_seconds())) - ref; }

double DVAL00(double v) { return v; }

void TIMR73(float& tclock, float& tcpu, float& tchan, int32_t iopt) {
  const bool print = iopt > 1;
  const int32_t mode = print ? iopt - 2 : iopt;
  auto& t = timerState();
  auto formE = [&] {
    festore::put_empty();
    festore::put_line("     TIME USED  (IN SECONDS)");
    festore::put_line(std::string(12, ' ') + " CAU TIME        :" + fixed(tcpu, 10, 3));
    festore::put_line(std::string(12, ' ') + " CHANNEL TIME    :" + fixed(tchan, 10, 3));
    festore::put_line(std::string(12, ' ') + " REAL-CLOCK TIME :" + fixed(tclock, 10, 3));
  };
  if (mode < 0) {
    if (mode == -1) return formE();
    std::string l(mode == -2 ? 46 : 5, ' ');
    l += "CPU Time:" + fixed(tcpu, 10, 2) + "   Clock Time:" + fixed(tclock, 10, 2) + "   Channel Time:" +
         fixed(tchan, 10, 2);
    festore::put_line(l);
    return;
  }
  const double w = WCLK00(0);
  if (w < t.previous) t.dayOffset += 86400;
  t.previous = w;
  const double C = w + t.dayOffset;
  const double P = CPUS00(0);
  const double H = DVAL00(0);
  if (mode == 0) {
    tclock = static_cast<float>(C);
    tcpu = static_cast<float>(P);
    tchan = static_cast<float>(H);
    if (!print) return;
    const int64_t v = nint(tclock);
    const int64_t D = v / 86400;
    int64_t r = std::llabs(v - D * 86400);
    int64_t digits[6];
    const int64_t div[6] = {36000, 3600, 600, 60, 10, 1};
    for (int i = 0; i < 6; ++i) {
      digits[i] = r / div[i];
      r = std::llabs(r - digits[i] * div[i]);
    }
    char b[64];
    std::snprintf(b, sizeof b, "%2lld %lld%lld:%lld%lld:%lld%lld", static_cast<long long>(D),
                  static_cast<long long>(digits[0]), static_cast<long long>(digits[1]),
                  static_cast<long long>(digits[2]), static_cast<long long>(digits[3]),
                  static_cast<long long>(digits[4]), static_cast<long long>(digits[5]));
    festore::put_empty();
    festore::put_line("     REAL-CLOCK TIME:" + std::string(12, ' ') + b);
    festore::put_line("     TOTAL CAU TIME IN SECONDS    :   " + fixed(tcpu, 10, 3));
    festore::put_line("     TOTAL CHANNEL TIME IN SECONDS:   " + fixed(tchan, 10, 3));
    return;
  }
  tcpu = static_cast<float>(P - tcpu);
  tchan = static_cast<float>(H - tchan);
  double d = C - tclock;
  if (d < 0) d += 86400;
  tclock = static_cast<float>(d);
  if (print) formE();
}

}  // namespace iface

// Array slots, the connection table (file current for reading and for
// writing), opening an interface file of the direct-access form, and the
// wind-up that releases the headers and closes the files.
#include <algorithm>
#include <filesystem>

#include "base/util/util.h"
#include "festore/store/store.h"
#include "iface/cards/cards_internal.h"
#include "platform/fortio/units.h"

namespace iface {

// --- Array slots -----------------------------------------------------------------

void ASAL73(std::string_view kind, std::string_view name, int32_t& islot, int32_t& istat) {
  auto& c = cardInterface();
  for (int32_t i = 1; i <= kSlots; ++i) {
    if (c.slotStatus[static_cast<std::size_t>(i)] == 0) {
      c.slotStatus[static_cast<std::size_t>(i)] = 1;
      c.slotKind[static_cast<std::size_t>(i)] = pad(kind, 6);
      c.slotName[static_cast<std::size_t>(i)] = pad(name, 50);
      islot = i;
      istat = 0;
      return;
    }
  }
  istat = -1;
}

void ASFR73(int32_t islot, int32_t& istat) {
  auto& c = cardInterface();
  auto freeSlot = [&](int32_t i) {
    c.slotStatus[static_cast<std::size_t>(i)] = 0;
    c.slotKind[static_cast<std::size_t>(i)] = "<NONE>";
    c.slotName[static_cast<std::size_t>(i)] = pad("FREE", 50);
    c.scratch.erase(i);
  };
  if (islot == -1) {
    for (int32_t i = 1; i <= kSlots; ++i)
      if (c.slotStatus[static_cast<std::size_t>(i)] == 1) freeSlot(i);
    istat = 0;
    return;
  }
  if (islot < 1 || islot > kSlots) {
    istat = -1;
    return;
  }
  const int32_t s = c.slotStatus[static_cast<std::size_t>(islot)];
  if (s == 1) {
    freeSlot(islot);
    istat = 0;
  } else if (s == 2) {
    istat = -2;
  } else {
    istat = 1;
  }
}

void ASFN73(std::string_view kind, std::string& name, int32_t& islot, int32_t& istat) {
  auto& c = cardInterface();
  const std::string k = pad(kind, 6);
  std::string prefix(name);
  while (!prefix.empty() && (prefix.back() == ' ' || prefix.back() == '\0')) prefix.pop_back();
  std::vector<int32_t> order;
  if (islot >= 1 && islot <= kSlots) {
    for (int32_t i = islot; i <= kSlots; ++i) order.push_back(i);
    for (int32_t i = 1; i <= islot; ++i) order.push_back(i);
  } else {
    for (int32_t i = c.slotLast + 1; i <= kSlots; ++i) order.push_back(i);
    for (int32_t i = 1; i <= c.slotLast; ++i) order.push_back(i);
  }
  for (int32_t i : order) {
    const auto u = static_cast<std::size_t>(i);
    if (c.slotStatus[u] == 1 && c.slotKind[u] == k && c.slotName[u].rfind(prefix, 0) == 0) {
      name = c.slotName[u];
      islot = i;
      istat = 0;
      c.slotLast = i;
      return;
    }
  }
  istat = 1;
}

int32_t slot_status(int32_t islot) {
  return islot >= 1 && islot <= kSlots ? cardInterface().slotStatus[static_cast<std::size_t>(islot)] : -2;
}
std::string slot_kind(int32_t islot) {
  return islot >= 1 && islot <= kSlots ? cardInterface().slotKind[static_cast<std::size_t>(islot)] : "";
}
std::string slot_name(int32_t islot) {
  return islot >= 1 && islot <= kSlots ? cardInterface().slotName[static_cast<std::size_t>(islot)] : "";
}

void set_slot(int32_t islot, int32_t status, std::string_view kind, std::string_view name) {
  if (islot < 1 || islot > kSlots) return;
  auto& c = cardInterface();
  c.slotStatus[static_cast<std::size_t>(islot)] = status;
  c.slotKind[static_cast<std::size_t>(islot)] = pad(kind, 6);
  c.slotName[static_cast<std::size_t>(islot)] = pad(name, 50);
}

// --- Toolkit data ------------------------------------------------------------------

void set_md_files(int64_t nmdf, std::span<const int64_t> units) {
  auto& c = cardInterface();
  c.nmdf = nmdf;
  c.units.assign(units.begin(), units.end());
}

int64_t md_file_count() { return cardInterface().nmdf; }

int64_t md_file_unit(int64_t ifile) {
  const auto& u = cardInterface().units;
  if (ifile < 1 || ifile > static_cast<int64_t>(u.size())) return 0;
  const int64_t v = u[static_cast<std::size_t>(ifile - 1)];
  return v < 0 ? -v : v;
}

std::string read_kind() { return kindOf(readConn()); }
std::string write_kind() { return kindOf(writeConn()); }
int64_t read_file() { return readConn() != nullptr ? readConn()->file : 0; }
int64_t write_file() { return writeConn() != nullptr ? writeConn()->file : 0; }

void HOOK00() {}

// --- Connections -----------------------------------------------------------------

namespace {

void setupHeaderTable() {
  auto& t = headerTable();
  if (t.setup) return;
  t.setup = true;
  const int64_t ncda = festore::dhsParameters().NCDA;
  if (ncda < 50) {
    t.expandedArray = 7;
    t.tempArrays = {8, 9};
  } else {
    t.expandedArray = 45;
    t.tempArrays = {46, 47, 48, 49, 50};
  }
  for (auto& n : t.names) n = std::string(8, ' ');
  for (auto& h : t.h) h.fill(0);
  t.NGROUP = 0;
  for (auto& c : cardInterface().conn) c.order = 1;
  t.readCache = t.writeCache = 0;
}

void clearEntry(Connection& c) {
  c = Connection{};
}

std::string unitLabel(const std::string& kind, int64_t file) {
  return kind.rfind("KALMIR", 0) == 0 ? " MD-file" + I(file, 4) : " Unit" + I(file, 4);
}

// Walks the head of MD file F. Returns true when a "RESULTS" packet is met.
bool headHasResults(int64_t f) {
  int64_t pos = 1;
  for (int64_t n = 0; n < 1000 && pos >= 1; ++n) {
    std::array<int32_t, 6> w{};
    int64_t p = pos;
    festore::MARS02(f, p, 6, std::span<int32_t>(w));
    if (IERR() < 0) {
      IERR() = 0;
      return false;
    }
    SWPH00(f, w);
    std::string key(8, ' ');
    int64_t nchar = 0, k = 0;
    HOLC00(key, nchar, w, k, 2);
    if (nchar == 0 || k < 2 || k > 4) return false;
    const int64_t L = w[static_cast<std::size_t>(k)];
    if (key == "RESULTS ") return true;
    if (key == "IEXT    ") {
      std::array<int32_t, 2> q{};
      int64_t pq = pos + k + 2;
      festore::MARS02(f, pq, 2, std::span<int32_t>(q));
      if (IERR() < 0) {
        IERR() = 0;
        return false;
      }
      const int64_t next = intPrecision(f) == 2 ? (static_cast<int64_t>(static_cast<uint32_t>(q[0])) |
                                                   (static_cast<int64_t>(q[1]) << 32))
                                                : q[0];
      if (next <= 0) return false;
      pos = next;
      continue;
    }
    if (key != "KALMIR  " && key != "SCRATCH " && key != "ALLOCATE" && key != "FILENAME" && key != "EXTEND  ")
      return false;
    if (L < 1 || L > 100) return false;
    pos += k + L;
  }
  return false;
}

// Finds the entry of KIND and FILE, or the first free one (FREE).
int findEntry(const std::string& kind, int64_t file, int& freeEntry) {
  auto& ci = cardInterface();
  freeEntry = 0;
  for (int k = 1; k <= kConnections; ++k) {
    const auto& c = ci.conn[static_cast<std::size_t>(k - 1)];
    if (c.kind == kind && c.file == file && !blank(kind)) return k;
    if (freeEntry == 0 && c.file == 0 && blank(c.kind)) freeEntry = k;
  }
  return 0;
}

// One side of CURF73. Returns false when no entry was free.
bool connectSide(bool readSide, int64_t& ifil, std::string_view kindIn, int32_t& istat) {
  auto& ci = cardInterface();
  int& sel = readSide ? ci.read : ci.write;
  const std::string kind = pad(kindIn, 11);
  const char* label = readSide ? "     Input  result file is " : "     Output result file is ";
  if (sel > 0) {
    const auto& c = ci.conn[static_cast<std::size_t>(sel - 1)];
    if (c.kind == kind && c.file == ifil) return true;
  }
  int freeEntry = 0;
  const int found = findEntry(kind, ifil < 0 ? -ifil : ifil, freeEntry);
  if (found > 0) {
    if (ifil >= 0) {
      sel = found;
    } else {
      clearEntry(ci.conn[static_cast<std::size_t>(found - 1)]);
      sel = 0;
    }
    return true;
  }
  if (freeEntry == 0) {
    istat = 7399;
    return false;
  }
  auto& F = ci.conn[static_cast<std::size_t>(freeEntry - 1)];
  if (kind == pad("FORMATTED", 11) || kind == pad("UNFORMATTED", 11)) {
    if (ifil < 0) return true;
    sel = freeEntry;
    F.NXNAME = std::string(8, ' ');
    if (kind == pad("UNFORMATTED", 11)) F.IRSIZE = 1024;
    if (ci.S > 0) line(label + kind + unitLabel(kind, ifil));
  } else if (kind == pad("KALMIR", 11)) {
    if (ifil < 0) return true;
    sel = freeEntry;
    setupHeaderTable();
    if (readSide) {
      if (headHasResults(ifil)) {
        if (ci.S > 0) line("     MD-file:" + I(ifil, 5) + " is direct access Results file.");
      } else {
        istat = 7341;
        if (ci.S > 0) line("     MD-file:" + I(ifil, 5) + " is empty.");
      }
    }
    if (ci.S > 0) line(label + kind + unitLabel(kind, ifil));
  } else if (kind == pad("DEFAULT", 11)) {
    return true;
  } else if (kind == pad("CURRENT", 11)) {
    ifil = sel > 0 ? ci.conn[static_cast<std::size_t>(sel - 1)].file : 0;
    return true;
  } else {
    if (sel > 0) clearEntry(ci.conn[static_cast<std::size_t>(sel - 1)]);
    return true;
  }
  F.kind = kind;
  F.file = ifil;
  F.order = 1;
  return true;
}

}  // namespace

void CURF73(int64_t& ifili, std::string_view kindi, int64_t& ifilo, std::string_view kindo, int64_t ipsw,
            int32_t& istat) {
  auto& ci = cardInterface();
  istat = 0;
  ci.S = ipsw;
  if (ci.S > 2) {
    line("     IW:" + I(festore::dhsParameters().IW, 4) + " Printswitch" + I(ci.S, 4));
    line("     Input  result file is " + pad(kindi, 11) + " Unit" + I(ifili, 4));
    line("     Output result file is " + pad(kindo, 11) + " Unit" + I(ifilo, 4));
  }
  if (ci.first) {
    ci.first = false;
    for (auto& c : ci.conn) clearEntry(c);
  }
  if (!connectSide(true, ifili, kindi, istat)) return;
  // The file just selected for reading may be the one being written: its
  // open-size tables are completed first, so that they can be read.
  if (ci.read > 0 && ci.read == ci.write && ci.conn[static_cast<std::size_t>(ci.read - 1)].kind == pad("KALMIR", 11)) {
    auto& t = headerTable();
    const int64_t f = ci.conn[static_cast<std::size_t>(ci.read - 1)].file;
    for (int64_t l = 1; l <= t.NGROUP; ++l) {
      const auto& h = t.h[static_cast<std::size_t>(l - 1)];
      if (h[kIFTAB] == f && h[kNWALL] < 0 && !blank(t.names[static_cast<std::size_t>(l - 1)])) {
        int32_t st = 0;
        PTCL73(t.names[static_cast<std::size_t>(l - 1)], st);
      }
    }
  }
  int32_t wst = 0;
  if (!connectSide(false, ifilo, kindo, wst)) istat = 7399;
}

void forget_file(int64_t ifile) {
  if (ifile <= 0) return;
  auto& t = headerTable();
  auto& ci = cardInterface();
  for (int64_t l = 1; l <= std::min<int64_t>(t.NGROUP, kMaxHeaders); ++l) {
    auto& h = t.h[static_cast<std::size_t>(l - 1)];
    if (h[kIFTAB] != ifile) continue;
    if (h[kIATAB] > 0) {
      int32_t st = 0;
      ASFR73(static_cast<int32_t>(h[kIATAB]), st);
    }
    t.names[static_cast<std::size_t>(l - 1)] = std::string(8, ' ');
    h.fill(0);
  }
  trimHeaderCount();
  t.readCache = t.writeCache = 0;
  t.selectPlace = 0;
  for (int k = 1; k <= kConnections; ++k) {
    auto& c = ci.conn[static_cast<std::size_t>(k - 1)];
    if (c.kind == pad("KALMIR", 11) && c.file == ifile) {
      clearEntry(c);
      if (ci.read == k) ci.read = 0;
      if (ci.write == k) ci.write = 0;
    }
  }
  auto& ch = chunkAllocator();
  if (ch.file == ifile) ch = ChunkAllocator{};
}

void OPEN73(int64_t ifile, std::string_view prefix, std::string_view name, std::string_view ext,
            std::string& status) {
  std::string fname(512, ' ');
  int32_t flen = 0;
  base::FILNAM(prefix, name, ext, fname, flen);
  fname.resize(static_cast<std::size_t>(std::max(flen, 0)));
  auto& ci = cardInterface();
  if (ifile < 1 || ifile > ci.nmdf) {
    line(" Error from OPEN73: Could not open file.");
    line(" File name: " + fname);
    line(" Illegal MD-file number=" + I(ifile, 5));
    status = "ERROR";
    return;
  }
  // The old file of this number leaves nothing behind: headers, caches,
  // connections and chunks of it are dropped before it is closed.
  forget_file(ifile);
  ci.readOnlyWords.erase(ifile);
  festore::MACL02(ifile);
  if (IERR() > 0) IERR() = 0;
  std::string in = status;
  while (!in.empty() && in.back() == ' ') in.pop_back();
  int64_t nws = 1;
  std::string cname = fname;
  std::string st = in;
  festore::MAOP02(ifile, nws, md_file_unit(ifile), cname, st);
  auto fail = [&] {
    status = "ERROR";
    line(" Error from OPEN73: Could not open file.");
    line(" File name: " + fname);
    IERR() = 0;
  };
  if (IERR() < 0) return fail();
  while (!st.empty() && st.back() == ' ') st.pop_back();
  const bool reading = in == "OLD" || in == "READ";
  if (in == "READ") {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(cname.empty() ? fname : fname, ec);
    if (!ec) ci.readOnlyWords[ifile] = static_cast<int64_t>(bytes / 8);
  }
  if (reading && st == "EMPTY") {
    line(" Warning from OPEN73: Old file is empty.");
    line(" File name: " + fname);
  }
  int32_t ist = 0;
  int64_t f = ifile, zero = 0;
  if (reading) CURF73(f, "KALMIR", zero, "DEFAULT", 0, ist);
  else CURF73(zero, "DEFAULT", f, "KALMIR", 0, ist);
  // "RESULTS" only for a file whose head holds a result data base.
  status = st;
  if (ist < 0 || ist == 7399) fail();
}

int32_t close_interface_files() {
  int32_t st = 0;
  CLOS73(0, st);
  return st;
}

void CLOS73(int32_t iopt, int32_t& istat) {
  istat = 0;
  auto& ci = cardInterface();
  auto& t = headerTable();
  Connection* r = readConn();
  Connection* w = writeConn();
  const std::string kal = pad("KALMIR", 11);
  const bool rk = r != nullptr && r->kind == kal;
  const bool wk = w != nullptr && w->kind == kal;
  if (rk || wk) {
    int64_t ipt = 0;
    int32_t cst = 0;
    CHNK73("        ", 0, 0, 0, ipt, 0, cst);
    for (int64_t l = std::min<int64_t>(t.NGROUP, kMaxHeaders); l >= 1; --l) {
      auto& h = t.h[static_cast<std::size_t>(l - 1)];
      if (ci.S > 2)
        line("     CLOS73, Release of data group, IDGR: " + t.names[static_cast<std::size_t>(l - 1)] +
             I(nrefOf(h[kNRTAB]), 8) + I(indOf(l), 8) + I(h[kNWALL], 8));
      if (h[kNWALL] < 0 && h[kIATAB] > 0) {
        int32_t fst = 0;
        ASFR73(static_cast<int32_t>(h[kIATAB]), fst);
        if (fst < 0) {
          istat = -7311;
          line(" *** ERROR CLOS73, FLAG=" + I(istat, 6) + " Scratch array not located.");
          return;
        }
      }
      t.names[static_cast<std::size_t>(l - 1)] = std::string(8, ' ');
      h.fill(0);
      t.NGROUP = l - 1;
      t.readCache = 0;
    }
    t.writeCache = 0;
  }
  auto closeMd = [&](Connection* c) {
    const int64_t f = c->file;
    forget_file(f);
    festore::MACL02(f);
    if (IERR() < 0) {
      istat = -7349;
      line(" *** ERROR CLOS73, FLAG=" + I(istat, 6) + " Error closing result file.");
      IERR() = 0;
    } else if (IERR() > 0) {
      IERR() = 0;
    }
  };
  if (rk && wk && r->file == w->file) {
    closeMd(r);
  } else {
    if (wk) closeMd(w);
    if (rk && r->kind == kal) closeMd(r);
  }
  const std::string fmt = pad("FORMATTED", 11);
  for (Connection* c : {readConn(), writeConn()}) {
    if (c != nullptr && c->kind == fmt) {
      platform::fortio::close_unit(static_cast<int32_t>(c->file));
      c->kind = std::string(11, ' ');
      c->file = 0;
    }
  }
  if (iopt < 0) {
    base::STOPPR("GRENDOK");
    base::EXITPR(0);
  }
}

// --- Registration records ------------------------------------------------------------

namespace {
void putField(std::string& field, std::string_view text, std::size_t width) {
  const std::size_t w = field.empty() ? width : field.size();
  field = pad(text, w);
}
}  // namespace

namespace {
void library(std::string_view n, std::string_view d, std::string& name, std::string& description,
             std::string& version, std::string& update, std::string& fifth, std::string& date, std::string_view v) {
  putField(name, n, 20);
  putField(description, d, 255);
  putField(version, v, 20);
  putField(update, "", 20);
  putField(fifth, "", 100);
  putField(date, "14-MAY-2014", 20);
}
}  // namespace

void VERSION_4(std::string& name, std::string& description, std::string& version, std::string& update,
               std::string& fifth, std::string& date) {
  library("KALMIRD", "General Finite Element Library", name, description, version, update, fifth, date, "8.4-02");
}

void toolkit_banner(std::string& name, std::string& description, std::string& version, std::string& update,
                    std::string& fifth, std::string& date) {
  library("GRENDOKD", "Orvel Interface File Toolkit", name, description, version, update, fifth, date, "8.3-09");
}

}  // namespace iface

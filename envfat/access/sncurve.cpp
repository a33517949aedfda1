/*
 * Reads SN-curves, gets or puts their thickness correction, and lists curve names by library. The
 * stochastic switch and the chosen list live in one static object, so a choice made in one call
 * holds for later ones. EFSNLS turns a list name into a type prefix and leaves the search to
 * EFFLNA, while EFGSNC and EFTSNC find their row through sn_ids and find_row.
 */
#include <algorithm>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/frame/frame.h"
#include "tabledb/core/ds.h"

namespace envfat {

namespace {

using tabledb::JGET;
using tabledb::JPUT;

// SN-curve ids and the run's switches.
struct SnAccess {
  FieldIdCache ids;
  int32_t stochastic = 1;
  // A blank prefix matches every type, so all curves are listed until a list is chosen.
  std::string list_prefix = std::string(72, ' ');
};
SnAccess& snAccess() {
  static SnAccess s;
  return s;
}

const std::vector<int32_t>& sn_ids() {
  return resolve_ids(snAccess().ids, "SNC", {"SNC.NAM", "SNC.TXT", "SNC.TYP", "SNC.OPT", "SNC.PAR", "SNC.THI"});
}

std::string trimmed(std::string_view s) { return std::string(s.substr(0, static_cast<std::size_t>(base::TXLEN(s)))); }

struct LibraryList {
  std::string_view list, prefix;
};
// List names, compared exactly and with case, and the type prefix each selects; the blank prefix
// of the last entry selects all curves.
constexpr LibraryList kLists[] = {
    {"SNCrvABS", "LIBRARY-ABS"},
    {"SNCrvAPI", "LIBRARY-API"},
    {"SNCrvQVTOld", "LIBRARY-QVTOLD"},
    {"SNCrvQVT2010K417", "LIBRARY-QVTRPK417-2010"},
    {"SNCrvQVT2010N529", "LIBRARY-QVTCN52.9-2010"},
    {"SNCrvDOE", "LIBRARY-DOE"},
    {"SNCrvHSE", "LIBRARY-HSE"},
    {"SNCrvNO", "LIBRARY-NORSOK"},
    {"SNCrvNS", "LIBRARY-NS"},
    {"SNCrvAll", " "},
};

}  // namespace

// npar goes in as the number of parameters wanted and returns the number got; 0 or less skips
// them. The strings keep the lengths the caller gave them.
void EFGSNC(std::string_view name, std::string& type, std::string& text, std::span<std::string> opt,
            std::span<float> par, int32_t& npar, std::span<float> thi, int32_t& status) {
  const auto& id = sn_ids();
  const int32_t tab = id[0], rec = find_row(tab, id[1], name);
  if (rec == 0) {
    base::MSGPUT("SN-curve named");
    base::MSGATX(1, trimmed(name));
    base::MSGATX(1, "does not exist. Cannot get SN-curve data");
    base::MSGUSE(2);
    status = -1;
    return;
  }
  status = 0;
  type = padded(get_text(tab, rec, id[3], 72), type.size());
  text = padded(get_text(tab, rec, id[2], 72), text.size());
  std::vector<std::string> o(2, std::string(72, ' '));
  int32_t used = 2, nchar = 0;
  tabledb::DSXT(JGET, tab, rec, id[4], o, 72, used, used, nchar);
  for (std::size_t i = 0; i < opt.size() && i < 2; ++i) opt[i] = padded(blank_nuls(o[i]), opt[i].size());
  if (npar > 0) {
    int32_t got = 0;
    tabledb::DSXS(JGET, tab, rec, id[5], par, std::min<int32_t>(npar, static_cast<int32_t>(par.size())), got);
    npar = std::min<int32_t>(got, npar);
  }
  float t[3] = {};
  int32_t nt = 0;
  tabledb::DSXS(JGET, tab, rec, id[6], t, 3, nt);
  for (std::size_t i = 0; i < thi.size() && i < 3; ++i) thi[i] = t[i];
}

// Success returns from inside the last branch; both error branches run on to the shared closing
// message that ends their text.
void EFTSNC(std::string_view action, std::string_view name, std::span<float> thi, int32_t& status) {
  const auto& id = sn_ids();
  const int32_t tab = id[0], rec = find_row(tab, id[1], name);
  const std::string act = trimmed(action);
  if (act != "GET" && act != "PUT") {
    base::MSGPUT("PROGRAMMING ERROR: Illegal ACTION in EFTSNC");
    base::MSGPUT("EFTSNC called with ACTION:");
    base::MSGATX(1, act);
    base::MSGATX(0, ", SNCNAM:");
    base::MSGATX(1, trimmed(name));
    status = -2;
  } else if (rec == 0) {
    base::MSGPUT(trimmed(name));
    base::MSGATX(1, "is not an SN curve");
    status = -1;
  } else {
    float t[3] = {};
    int32_t n = 3;
    if (act == "GET") {
      tabledb::DSXS(JGET, tab, rec, id[6], t, 3, n);
      for (std::size_t i = 0; i < thi.size() && i < 3; ++i) thi[i] = t[i];
    } else {
      // A first value that is not positive stores three zeros, whatever follows it: {0, 5, 1}
      // gives {0, 0, 0}, while {25, 0.2} gives {25, 0.2, 0}.
      if (!thi.empty() && thi[0] > 0.f)
        for (std::size_t i = 0; i < thi.size() && i < 3; ++i) t[i] = thi[i];
      tabledb::DSXS(JPUT, tab, rec, id[6], t, 3, n);
    }
    return;
  }
  base::MSGPUT("Cannot access thickness correction for");
  base::MSGATX(1, trimmed(name));
  base::MSGUSE(2);
}

// Anything but GET is a store, and a nonzero value is kept as 1.
void EFSNST(std::string_view action, int32_t& value) {
  if (trimmed(action) == "GET") value = snAccess().stochastic;
  else snAccess().stochastic = value != 0 ? 1 : 0;
}

void EFSNLS(std::string_view list, int32_t maxn, int32_t& n, std::span<std::string> names) {
  const std::string l = trimmed(list);
  // An unknown list name leaves the prefix of the last known one in place.
  for (const LibraryList& e : kLists)
    if (l == e.list) snAccess().list_prefix = padded(e.prefix, 72);
  for (std::string& s : names) s = padded(s, 16);
  EFFLNA("SNC.NAM", snAccess().list_prefix, maxn, n, names);
}

// Returns the 1-based position, or -1. Both texts are padded to the longer length, so trailing
// blanks do not count: "ABS" equals "ABS  ".
int32_t EFTIDX(std::string_view text, std::span<const std::string> list, int32_t n) {
  const int32_t m = std::min<int32_t>(n, static_cast<int32_t>(list.size()));
  for (int32_t i = 0; i < m; ++i) {
    const std::string& s = list[static_cast<std::size_t>(i)];
    const std::size_t w = std::max(s.size(), text.size());
    if (padded(s, w) == padded(text, w)) return i + 1;
  }
  return -1;
}

}  // namespace envfat

/*
 * Makes a chosen table directory current, finds named records there and puts the earlier directory
 * back. ModelDirectory does the switching for a scope; KDCADR does its own, because its search may
 * move on to directory 1. The kKinds table tells KDCADR which key field to search and which
 * fallback to use, and find_here runs one search in whichever directory is current. Record numbers
 * are read only while their own directory is current, so the order of switch, search, field read
 * and restore matters.
 */
#include "fatigue/selection/services/services.h"

#include <charconv>

#include "fatigue/run/wavedata/wavedata.h"
#include "base/msg/message.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/superel/superel.h"
#include "tabledb/core/ds.h"

namespace selection {

ModelDirectory::ModelDirectory(bool quiet) {
  respdata::RSGDIR(saved_);
  if (run::bodiesWithoutModel()) {
    if (!quiet) {
      run::bodiesWithoutModelMessage();
      base::MSGUSE(2);
    }
    status_ = 1;
    return;
  }
  // With directory 2 already current, switched_ stays false and the destructor switches nothing,
  // so nested guards are harmless.
  if (saved_ == 2) return;
  // The model directory is made by the first transfer: before it, the
  // command is told so in one line, not with the database's report of a
  // directory that is not open.
  int32_t unit = 0, dir = 0;
  std::string name;
  tabledb::DSDIRI(2, unit, dir, name);
  if (dir != 2) {
    if (!quiet) {
      base::MSGPUT(kNoModelYet);
      base::MSGUSE(2);
    }
    status_ = 1;
    return;
  }
  respdata::RSSDIR(2, status_);
  // Set whatever status the switch gave, so the destructor goes back to saved_ even when ok() is
  // false.
  switched_ = true;
}
ModelDirectory::~ModelDirectory() {
  int32_t st = 0;
  if (switched_) respdata::RSSDIR(saved_, st);
}

bool modelDatabaseReady(int32_t& status) {
  if (!run::modelDirectoryOpen(run::KvnWarningForm::Paragraph, status)) return false;
  ModelDirectory md;
  int32_t st = 0;
  respdata::FCNSUP(st);
  if (st != 0) {
    status = st;
    return false;
  }
  return true;
}

std::string trim(std::string_view text) {
  const auto b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  // The explicit length 2 makes the NUL part of the set, so trailing NULs are dropped along with
  // blanks.
  const auto e = text.find_last_not_of(std::string_view(" \0", 2));
  return std::string(text.substr(b, e - b + 1));
}

std::string right(std::string_view name, std::size_t width) {
  std::string t = trim(name);
  // An overlong name loses its last characters; "101" in width 8 gets five blanks in front.
  if (t.size() > width) t.resize(width);
  return std::string(width - t.size(), ' ') + t;
}

namespace {

struct Kind {
  const char* kind;
  const char* table;
  const char* key;
  std::size_t width;
  const char* visibility;  // nullptr: none
  bool root;               // searched in directory 1 when not found here
  bool root_only;
};
constexpr Kind kKinds[] = {
    {"MEM", "MEM", "MEM.NAM", 8, nullptr, false, false}, {"SEC", "SEC", "SEC.NAM", 8, "SEC.VIS", true, false},
    {"JNT", "JNT", "JNT.NAM", 8, nullptr, false, false}, {"MAT", "MAT", "MAT.NAM", 8, "MAT.VIS", true, false},
    {"TYP", "MEM", "MEM.TYP", 0, nullptr, false, false}, {"SNC", "SNC", "SNC.NAM", 16, nullptr, true, true},
};

// Record of NAME in the current directory, 0 when none.
int32_t find_here(const Kind& k, std::string_view name, int32_t& tab) {
  int32_t fld = 0, jdyn = 0, st = 0;
  // Table and field numbers are looked up on each call, in the directory current at that moment.
  tabledb::DSNMID(k.key, tab, fld, jdyn, st);
  if (st != 0 || tab <= 0) return 0;
  if (k.width == 0) {
    // Element type: the first element of that type number.
    const std::string t = trim(name);
    int32_t type = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), type);
    // The whole text must be a number: "25" passes, "25A" and a blank name find nothing.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return 0;
    int32_t rec = tabledb::JNOADR;
    for (;;) {
      tabledb::DSADAD(tab, tabledb::JALLNX, rec);
      if (rec <= 0) return 0;
      if (respdata::get_int(tab, rec, fld) == type) return rec;
    }
  }
  return respdata::find_named(tab, fld, respdata::fit(name, k.width), k.width);
}

}  // namespace

void KDCADR(std::string_view kind, std::string_view name, int32_t& directory, int32_t& record, int32_t& status) {
  const Kind* k = nullptr;
  for (const Kind& c : kKinds)
    if (kind == c.kind) k = &c;
  // k is dereferenced below, so MSGSYS must not return here.
  if (k == nullptr) {
    base::MSGPUT("Programming error. Sorry!");
    base::MSGPUT("Routine KDCADR with a $$$ argument.");
    base::MSGFTX(kind.substr(0, 3));
    base::MSGSYS("KDCADR");
  }
  status = 0;
  record = 0;
  int32_t saved = 0;
  respdata::RSGDIR(saved);
  directory = saved;
  int32_t tab = 0;
  if (!k->root_only) {
    record = find_here(*k, name, tab);
  }
  if (record <= 0) {
    if (!k->root) {
      status = -2;
      return;
    }
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    // An "SNC" lookup made from directory 2 skips the first search and lands here.
    record = st == 0 ? find_here(*k, name, tab) : 0;
    if (record <= 0) {
      respdata::RSSDIR(saved, st);
      record = 0;
      status = -2;
      return;
    }
    directory = 1;
  }
  // This read comes before the switch back, since record belongs to the directory it was found in.
  // Status -1 still leaves directory and record filled.
  if (k->visibility != nullptr) {
    int32_t vtab = 0, vfld = 0, jdyn = 0, st = 0;
    tabledb::DSNMID(k->visibility, vtab, vfld, jdyn, st);
    if (st == 0 && respdata::get_int(vtab, record, vfld) == 1) status = -1;
  }
  int32_t st = 0;
  respdata::RSSDIR(saved, st);
}

void KDDTRF(std::string& /*action*/, int32_t& status) { status = 0; }

}  // namespace selection

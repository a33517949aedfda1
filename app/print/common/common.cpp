// Shared helpers of the result-print callbacks.

#include "app/print/common/common.h"
#include "app/print/common/keep_selection.h"
#include "fatigue/selection/services/services.h"

#include <algorithm>

#include "fatigue/run/wavedata/wavedata.h"
#include "fatigue/run/records/records.h"
#include "fatigue/selection/lists/lists.h"
#include "base/msg/message.h"
#include "respdata/access/rowio.h"
#include "respdata/members/members.h"
#include "respdata/superel/superel.h"
#include "tabledb/core/ds.h"

namespace print {

namespace {

// Reads runs from the RUN table of directory 2 into plain structs, and adds the message and
// selection helpers that the print callbacks share. Lookups by name end in runAt, and runList
// sizes its buffer from runRecords. readRunBack differs from these readers: it changes the current
// run and takes no KeepDirectory guard.
enum Field { kNam, kChk, kFcp, kDfl };

respdata::TableIds& runIds() {
  // The order must match Field, whose values index this list.
  static respdata::TableIds ids("RUN", {"RUN.NAM", "RUN.CHK", "RUN.FCP", "RUN.DFL"});
  return ids;
}

}  // namespace

ProgramIdentity& programIdentity() {
  static ProgramIdentity p;
  return p;
}

bool modelReady(int32_t& status) { return selection::modelDatabaseReady(status); }

std::string padded(std::string_view text, std::size_t width) { return respdata::fit(text, width); }

std::string trimmed(std::string_view text) { return run::trimmedName(text); }

void compose(std::initializer_list<std::string_view> parts) {
  bool first = true;
  for (std::string_view p : parts) {
    if (first) {
      base::MSGPUT(p);
    } else {
      // The empty test comes first because p[0] needs a character. For example "Run", "SV1", ":
      // done" gives "Run SV1: done".
      const bool direct = !p.empty() && (p[0] == '.' || p[0] == ',' || p[0] == ':');
      base::MSGATX(direct ? 0 : 1, p);
    }
    first = false;
  }
}

RunFields runAt(int32_t rec) {
  RunFields f;
  run::KeepDirectory keep;
  if (rec <= 0 || !run::enterDirectory(2)) return f;
  respdata::TableIds& r = runIds();
  if (!r.resolve() || !tabledb::DSRECX(rec, r.tab())) return f;
  // Set only once the record is found, so a positive record tells callers that the fields were
  // read; earlier exits leave -1.
  f.record = rec;
  f.name = respdata::get_text(r.tab(), rec, r[kNam], 8);
  f.check = respdata::get_text(r.tab(), rec, r[kChk], 8);
  f.points = respdata::get_text(r.tab(), rec, r[kFcp], 8);
  f.designLife = respdata::get_real(r.tab(), rec, r[kDfl]);
  return f;
}

RunFields runByName(std::string_view name) {
  const int32_t rec = run::findRun(run::rightJustified(name));
  if (rec <= 0) return RunFields{};
  return runAt(rec);
}

std::vector<int32_t> runRecords() {
  std::vector<int32_t> out;
  run::KeepDirectory keep;
  if (!run::enterDirectory(2)) return out;
  respdata::TableIds& r = runIds();
  if (!r.resolve()) return out;
  // rec is both the cursor and the result: each call steps on from it, and a value of 0 or less
  // ends the walk.
  int32_t rec = tabledb::JNOADR;
  for (;;) {
    tabledb::DSADAD(r.tab(), tabledb::JALLNX, rec);
    if (rec <= 0) break;
    out.push_back(rec);
  }
  return out;
}

std::vector<std::string> runList(std::string_view code) {
  // One spare entry keeps the buffer non-empty when there are no runs.
  const int32_t capacity = static_cast<int32_t>(runRecords().size()) + 1;
  std::vector<std::string> names(static_cast<std::size_t>(capacity), std::string(8, ' '));
  int32_t count = 0, st = 0;
  selection::KDFRUN(code, capacity, count, names, st, 8);
  if (st != 0 || count < 0) return {};
  // With 3 runs the capacity is 4; a count of 2 cuts the list to 2, and a count of 6 stays at 4.
  names.resize(static_cast<std::size_t>(std::min(count, capacity)));
  return names;
}

int32_t readRunBack(std::string_view name) {
  // KDGENV is given no name, so the current run must be set first. It stays changed even when a
  // later step fails.
  run::currentRun().name = std::string(name);
  int32_t st = 0;
  run::KDGENV("GET", false, st);
  if (st != 0) return st;
  run::RunDefinition def;
  def.name = std::string(name);
  run::KDRUNR("GET", def, st);
  run::enterDirectory(2);
  return st;
}

KeepSelection::KeepSelection() : set_(respdata::selectionState().current_set) {}

// The saved set number is put back after FSMEND, so it is the last value written.
KeepSelection::~KeepSelection() {
  respdata::FSMEND();
  respdata::selectionState().current_set = set_;
}

}  // namespace print

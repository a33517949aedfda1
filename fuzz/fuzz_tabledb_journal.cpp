// Damaged rollback journals beside a model database left by an unclosed
// use: opening the file (which judges and rolls back the journal) and
// reading everything in it must end either normally or with a DS error
// report, never with a crash or a hang.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/tabledb_fuzz_base.h"
#include "platform/sys/sync.h"

using namespace tabledb_fuzz;

namespace {

struct Base {
  std::vector<char> db, journal;
};

// The base database reopened, changed and saved with a flush that fails:
// the journal keeps the saved images of every page the save overwrote, and
// the use is left unclosed.
Base buildJournal(const std::string& file) {
  using namespace tabledb;
  buildBase(file);
  freshBlock();
  int32_t mxdir = 0, e = 0;
  DSDBFO(kUnit, JOLD, file, mxdir, e);
  std::string name;
  int32_t mt = 0, mf = 0, ms = 0;
  DSDIRO(kUnit, 1, JOLDRW, 0, JCOMON, name, mt, mf, ms, e);
  DEDIDT(e);
  DEDYDT(e);
  if (e != 0) std::abort();
  int32_t t = 0, f = 0, k = 0, st = 0;
  DSNMID("REC.R", t, f, k, st);
  int32_t a = JNOADR;
  float v = 7.0f;
  for (DSADAD(t, JALLNX, a); a != JNOADR; DSADAD(t, JALLNX, a)) DSXR(JPUT, t, a, GR{f, v});
  platform::sys::inject_sync_failure("tabledb.database");
  DSDIRS(kUnit, 1, 2, e);
  platform::sys::clear_sync_failures();
  if (e == 0) std::abort();
  Base b;
  platform::fortio::close_unit(kUnit);
  b.db = read_bytes(file);
  b.journal = read_bytes(file + std::string(kJournalSuffix));
  if (b.journal.size() < 512) std::abort();
  return b;
}

Base& journalBase() {
  static Base b;
  return b;
}

}  // namespace

// The input is a list of damages to the journal (see damage()); an input
// of at least 512 bytes is the journal itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  startOnce();
  const std::string& file = fileName();
  const std::string journal = file + std::string(tabledb::kJournalSuffix);
  if (journalBase().db.empty()) {
    freshBlock();
    journalBase() = buildJournal(file);
  }
  std::vector<char> bytes;
  if (size >= 512) {
    bytes.assign(data, data + size);
  } else {
    bytes = journalBase().journal;
    damage(bytes, data, size);
  }
  write_bytes(file, journalBase().db);
  write_bytes(journal, bytes);
  readChecked(file);
  std::remove(journal.c_str());
  std::remove((journal + ".bak").c_str());
  return 0;
}

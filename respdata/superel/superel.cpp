/*
 * Looks up superelements, loadsets and runs in the response database, adds rows for them and makes
 * a loadset's results current. The superelement and loadset lookups switch to directory 1 through
 * a scoped guard, while the routines that add rows and the run routines work in whatever directory
 * is current. FCSELR opens the results files, flags the loadsets as usable or not, selects the
 * file of the wanted loadset and then has SUPHIE select the stored superelement in it. SUPLST
 * fills from the results file the arrays that SUPPRT prints. A shared units code and session index
 * go into new loadset and run rows.
 */
#include "respdata/superel/superel.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/util/util.h"
#include "iface/cards/cards.h"
#include "iface/toolkit/toolkit.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace respdata {

namespace {

// Values that outlive a single call: FCPLST stamps units_code on a new loadset row, and FCGRUN
// stores session_index with a run and sets it again when that run is read.
struct ModelState {
  int32_t units_code = 0;
  int32_t session_index = 0;
};

// The function-local static is built on first use, so the setters work even when called during the
// start-up of other static objects.
ModelState& modelState() {
  static ModelState state;
  return state;
}

// Remembers the current directory, makes directory 1 current and goes back
// when it goes out of scope, so that every return path restores it.
class CommonDirectory {
 public:
  // The current directory is saved before the switch. Guards can therefore nest: when FCSELR calls
  // SUPHIE, the inner guard saves 1 and goes back to 1, and the outer one still returns to the
  // caller's directory.
  CommonDirectory() {
    RSGDIR(saved_);
    RSSDIR(1, status_);
  }
  // Goes back even when the switch failed. The status is dropped because a destructor has no way
  // to return it.
  ~CommonDirectory() {
    int32_t st = 0;
    RSSDIR(saved_, st);
  }
  // Must be tested before any table is read, since after a failed switch the lookup would run in
  // the wrong directory.
  bool ok() const { return status_ == 0; }

 private:
  int32_t saved_ = 0;
  int32_t status_ = 0;
};

// Drops trailing blanks only; a text of blanks becomes empty. Stored texts are blank-padded, so
// they need this before being compared or joined into a path.
std::string trimmed(std::string_view text) { return std::string(text.substr(0, static_cast<std::size_t>(base::TXLEN(text)))); }

// Positions in the field list of sup() below. The two orders must be changed together, or values
// are read from and written to the wrong fields.
enum { kSNam, kSTyp, kSIdx, kSTxt, kSHie, kSDds, kSDat, kSRif };
TableIds& sup() {
  static TableIds ids("SUP", {"SUP.NAM", "SUP.TYP", "SUP.IDX", "SUP.TXT", "SUP.HIE", "SUP.DDS", "SUP.DAT", "SUP.RIF"});
  return ids;
}

// Each run of $ is a field that the MSGFTX after it fills, so every MSGPUT with a field needs its
// fill call straight behind it, in the order of the fields.
void results_file_lines(std::string_view prefix, std::string_view name) {
  base::MSGPUT("Prefix  : " + std::string(53, '$'));
  base::MSGFTX(trimmed(prefix));
  base::MSGPUT("Name    : " + std::string(53, '$'));
  base::MSGFTX(trimmed(name));
}

void cannot_use(std::string_view loadset, bool trailing_blank) {
  base::MSGPUT(" ");
  base::MSGPUT("IMPORTANT : You cannot use Loadset $$$$$$$$$$$$$$$$");
  base::MSGFTX(loadset);
  if (trailing_blank) base::MSGPUT(" ");
}

// Reports a loadset whose results file was opened with status word WORD;
// true when the file holds results.
// FILE is the results file's path as the prefix and name give it.
bool report_results_file(const std::string& word, std::string_view loadset, std::string_view prefix,
                         std::string_view name, std::string_view date, const std::string& file) {
  // The status words are handled in three groups: RESULTS is the only success, ERROR means the
  // file could not be found or opened, and anything else counts as a file without usable results.
  if (word == "RESULTS") return true;
  if (word == "ERROR") {
    base::MSGPUT("I Cannot Find Results File associated with Loadset $$$$$$$$$$$$$$$$");
    base::MSGFTX(loadset);
    base::MSGPUT("The Results File details are as follows:");
    results_file_lines(prefix, name);
    base::MSGPUT("Created : $$$$$$$$$$$$$$ ");
    base::MSGFTX(trimmed(date));
    // A relative prefix is taken from the folder the program runs in.
    std::error_code ec;
    // The error_code overload keeps a failing path lookup from throwing; in that case the message
    // below shows the path as it was given.
    const std::filesystem::path where = std::filesystem::absolute(file, ec).lexically_normal();
    base::MSGPUT("Looked for: " + (ec ? file : where.string()));
    base::MSGUSE(2);
    cannot_use(loadset, true);
    base::MSGUSE(0);
    return false;
  }
  // Only EMPTY gets its own wording. Any other word left at this point is reported as a file that
  // contains no results.
  const bool empty = word == "EMPTY";
  base::MSGPUT(empty ? "Results file associated with Loadset $$$$$$$$$$$$$$$$ is empty"
                     : "Results file associated with Loadset $$$$$$$$$$$$$$$$contains no Results");
  base::MSGFTX(loadset);
  base::MSGPUT("Someone might have tampered with the original Results File ");
  base::MSGPUT("The Original Results File details are as follows:");
  results_file_lines(prefix, name);
  base::MSGUSE(2);
  base::MSGPUT("Created : $$$$$$$$$$$$$$ ");
  base::MSGFTX(trimmed(date));
  cannot_use(loadset, empty);
  base::MSGUSE(0);
  return false;
}

void selection_failed(std::string_view routine, int32_t status) {
  base::MSGPUT("An error occured during The Loadset setting");
  base::MSGPUT("Routine FCSELR, Call to $$$$$$, Status = $$$$$");
  base::MSGFTX(routine);
  base::MSGFIN(status);
  base::MSGPUT("Please contact your ORVEL representative");
  base::MSGUSE(0);
}

}  // namespace

// Affects loadset rows stored from now on; rows already written keep the code they were given.
void set_units_code(int32_t code) { modelState().units_code = code; }
int32_t units_code() { return modelState().units_code; }
void set_session_index(int32_t index) { modelState().session_index = index; }
int32_t session_index() { return modelState().session_index; }

// Directory 1 being current is taken as the sign that no superelement is available: status becomes
// 1 and the user is told how to read results in. In any other directory the routine is silent and
// status is 0.
void FCNSUP(int32_t& status) {
  status = 0;
  int32_t dir = 0;
  RSGDIR(dir);
  if (dir != 1) return;
  base::MSGPUT(" ");
  base::MSGPUT("WARNING - This database does not contain any superelements.");
  base::MSGPUT("Use commands FILE OPEN and FILE TRANSFER to read .KVN file.");
  base::MSGPUT(" ");
  base::MSGUSE(2);
  status = 1;
}

// Returns the directory number held in SUP.DDS but does not make it current; the guard puts the
// caller's directory back. When the name is not found, idir keeps its old value, so status must be
// checked first.
void SUPDIR(SuperelementOption, std::string_view name, int32_t& idir, int32_t& status) {
  status = 0;
  CommonDirectory common;
  TableIds& t = sup();
  // A failed switch, an unresolved table and an unknown name all give row 0 and so share the one
  // message below.
  const int32_t rec = common.ok() && t.resolve() ? find_named(t.tab(), t[kSNam], name, 16) : 0;
  if (rec == 0) {
    base::MSGPUT("I Cannot Find Superelement $$$$$$$$$$$$$$$$");
    base::MSGFTX(name);
    base::MSGPUT("Please try again!. If in doubt to the superelements");
    base::MSGPUT("stored in your database, use : PRINT SUPERELEMENTS");
    base::MSGUSE(1);
    status = 1;
    return;
  }
  idir = get_int(t.tab(), rec, t[kSDds]);
}

// A blank name stands for the superelement kept in the SUPERELEMENT setting. The results file must
// already be selected, because the reference found here is passed on to CSEL73. Status 1 covers a
// missing setting, an unknown name and a refused selection; in the last case href has already been
// set.
void SUPHIE(std::string_view name, int32_t& href, int32_t& status) {
  status = 0;
  std::string sename(16, ' ');
  if (base::TXLEN(name) == 0) {
    if (!tabledb::DAGETC("SUPERELEMENT", sename)) {
      status = 1;
      return;
    }
  } else {
    sename = fit(name, 16);
  }
  {
    // The inner block ends the guard before CSEL73 is called, so the selection runs with the
    // caller's directory current again.
    CommonDirectory common;
    TableIds& t = sup();
    const int32_t rec = common.ok() && t.resolve() ? find_named(t.tab(), t[kSNam], sename, 16) : 0;
    if (rec == 0) {
      status = 1;
      return;
    }
    href = get_int(t.tab(), rec, t[kSHie]);
  }
  // CSEL73 gets a copy, so that href keeps the value read from the table whatever the call does to
  // its argument.
  int32_t ref = href, st = 0;
  iface::CSEL73(ref, st);
  if (st != 0) status = 1;
}

namespace {

// The loadset, load case and results-file rows of directory 1.
enum { kLNam, kLRec, kLUse };
// Holds just the three fields the selection needs. FCPLST has its own seven-field list of the same
// table, in which the positions after the name differ.
TableIds& lst() {
  static TableIds ids("LST", {"LST.NAM", "LST.REC", "LST.USE"});
  return ids;
}
TableIds& res() {
  static TableIds ids("RES", {"RES.RIF"});
  return ids;
}
enum { kRIdx, kRPrf, kRNam, kRLsn, kRDat };
TableIds& rif() {
  static TableIds ids("RIF", {"RIF.IDX", "RIF.PRF", "RIF.NAM", "RIF.LSN", "RIF.DAT"});
  return ids;
}

// The results-file index (RES.RIF) of the first load case of the LST row
// LREC; nothing when the row holds no load case.
std::optional<int32_t> loadset_results_index(int32_t lrec) {
  // The caller must have resolved both lst() and res() and have directory 1 current. Only the
  // first load case is looked at: with LST.REC holding 7 and 8, the result is RES.RIF of row 7.
  const auto cases = dyn_ints(lst().tab(), lrec, lst()[kLRec], 1);
  if (cases.empty() || cases[0] <= 0) return std::nullopt;
  return get_int(res().tab(), cases[0], res()[0]);
}

}  // namespace

// Checks the stored superelement and the loadset against the tables without opening a results file
// or printing a message. It is true only if the superelement setting exists and names a known row
// or $NONE, and the loadset is blank, is kNoLoadset or leads to a RIF row.
bool stored_selection_holds(std::string_view loadset) {
  CommonDirectory common;
  TableIds& t = sup();
  if (!common.ok() || !t.resolve() || !lst().resolve() || !res().resolve() || !rif().resolve()) return false;
  if (!tabledb::DAEXIS("TC", "SUPERELEMENT")) return false;
  std::string sename(16, ' ');
  tabledb::DAGETC("SUPERELEMENT", sename);
  if (trimmed(sename) != "$NONE" && find_named(t.tab(), t[kSNam], sename, 16) == 0) return false;
  if (base::TXLEN(loadset) == 0 || trimmed(loadset) == kNoLoadset) return true;
  const int32_t lrec = find_named(lst().tab(), lst()[kLNam], loadset, 16);
  const std::optional<int32_t> index = lrec == 0 ? std::nullopt : loadset_results_index(lrec);
  if (!index) return false;
  // JNOADR starts the walk at the first row, and DSADAD moves rec on with each call. A RIF row
  // whose RIF.IDX equals the load case's RES.RIF proves that the results file is still registered.
  for (int32_t rec = tabledb::JNOADR;;) {
    tabledb::DSADAD(rif().tab(), tabledb::JALLNX, rec);
    if (rec == tabledb::JNOADR || rec <= 0) return false;
    if (get_int(rif().tab(), rec, rif()[kRIdx]) == *index) return true;
  }
}

// Works in two stages: every registered results file is opened and its loadset flagged, then the
// wanted loadset is selected. An unknown or unusable loadset is replaced by kNoLoadset with status
// still 0, so a caller must look at loadset as well as status. Status 1 means that the tables
// could not be reached or that a selection call failed.
void FCSELR(std::string& loadset, int32_t& status) {
  status = 0;
  // Taken before loadset is replaced, so that the replacement has the caller's width but is never
  // too short to hold kNoLoadset.
  const std::size_t width = std::max<std::size_t>(loadset.size(), kNoLoadset.size());
  CommonDirectory common;
  TableIds &lst = respdata::lst(), &res = respdata::res(), &rif = respdata::rif();
  if (!common.ok() || !lst.resolve() || !res.resolve() || !rif.resolve()) {
    status = 1;
    return;
  }
  int32_t rec = tabledb::JNOADR;
  for (;;) {
    tabledb::DSADAD(rif.tab(), tabledb::JALLNX, rec);
    if (rec == tabledb::JNOADR || rec <= 0) break;
    const int32_t index = get_int(rif.tab(), rec, rif[kRIdx]);
    const std::string prefix = get_text(rif.tab(), rec, rif[kRPrf], 80);
    const std::string name = get_text(rif.tab(), rec, rif[kRNam], 80);
    const std::string set = get_text(rif.tab(), rec, rif[kRLsn], 16);
    const std::string date = get_text(rif.tab(), rec, rif[kRDat], 72);
    const int32_t lrec = find_named(lst.tab(), lst[kLNam], set, 16);
    // A file that is not there is told once, below, naming where it was
    // looked for; the toolkit's own reports of the failed open are not
    // wanted on top of it.
    std::string file;
    base::FILNAM(trimmed(prefix), trimmed(name), ".KVN", file);
    file = trimmed(file);
    std::error_code ec;
    // The word goes in as the requested access and comes back from OPEN73 as the outcome, which is
    // what report_results_file judges.
    std::string word = "READ";
    if (std::filesystem::is_regular_file(file, ec))
      iface::OPEN73(index, trimmed(prefix), trimmed(name), ".KVN", word);
    else
      word = "ERROR";
    word = trimmed(word);
    const bool usable = report_results_file(word, set, prefix, name, date, file);
    // LST.USE is 0 for a usable loadset and 1 for one that is not. It is rewritten on every run,
    // so a file that has come back makes its loadset usable again. A results file whose loadset
    // has no row is still opened and reported.
    if (lrec != 0) put_int(lst.tab(), lrec, lst[kLUse], usable ? 0 : 1);
  }
  // With a blank loadset the call only refreshes the flags and opens the files; nothing is
  // selected.
  if (base::TXLEN(loadset) == 0) return;
  const int32_t lrec = find_named(lst.tab(), lst[kLNam], loadset, 16);
  if (lrec == 0) {
    base::MSGPUT("I cannot Find Loadset $$$$$$$$$$$$$$$$");
    base::MSGFTX(loadset);
    base::MSGPUT("Your database is corrupted. You are advised to re-create");
    base::MSGPUT("your database just to be on the safe side");
    base::MSGUSE(1);
    loadset = fit(kNoLoadset, width);
    return;
  }
  if (get_int(lst.tab(), lrec, lst[kLUse]) != 0) {
    loadset = fit(kNoLoadset, width);
    return;
  }
  // Starts as a failure, so a loadset without a load case, for which CURF73 is never called, is
  // reported instead of passing as selected.
  int32_t st = -1;
  if (const std::optional<int32_t> index = loadset_results_index(lrec)) {
    int64_t file = *index, none = 0;
    iface::CURF73(file, "KALMIR", none, "DEFAULT", 0, st);
  }
  if (st != 0) {
    selection_failed("SRES73", st);
    status = 1;
    return;
  }
  int32_t href = 0;
  // The blank name makes SUPHIE take the stored superelement. This has to follow CURF73, since the
  // reference is selected within the file made current there.
  SUPHIE(" ", href, st);
  if (st != 0) {
    selection_failed("SRES73", st);
    status = 1;
  }
}

// Fills one row per reference in href, or a single first-level row when n is 0 or less, in which
// case n becomes 1. The shortest output span limits the rows written. On a read failure the
// routine stops with that status, leaving the earlier rows filled.
void SUPLST(int32_t& n, std::span<const int32_t> href, std::span<int32_t> index, std::span<int32_t> itype,
            std::span<int32_t> iidx, std::span<int32_t> senum, std::span<std::string> route, int32_t& status) {
  status = 0;
  std::string routine = "GRES73";
  const std::size_t rows = std::min({index.size(), itype.size(), iidx.size(), senum.size(), route.size()});
  std::vector<float> buffer(2000);
  // Captures routine by reference, so the message names the call noted last; set routine before
  // each call that can fail.
  auto failed = [&](int32_t st) {
    base::MSGPUT("An error occured during the reading of Results File");
    base::MSGPUT("Routine SUPLST, Call to $$$$$$, Status = $$$$$");
    base::MSGFTX(routine);
    base::MSGFIN(st);
    base::MSGPUT("Please contact your local ORVEL representative");
    base::MSGUSE(0);
    status = st;
  };
  if (n <= 0) {
    if (rows < 1) return;
    const int32_t key[1] = {1};
    int32_t nw = 0, st = 0;
    iface::GRES73("IDENT", nw, key, 1, buffer, 2000, st);
    if (st != 0) return failed(st);
    index[0] = 1;
    // The third value counts only if at least three were read; otherwise the type is 0.
    itype[0] = static_cast<int32_t>(iface::nint(nw >= 3 ? buffer[2] : 0.0f));
    iidx[0] = 0;
    senum[0] = 0;
    // The text keeps the length of the caller's string, or gets 150 characters when that string is
    // empty.
    route[0] = fit("First level superelement", route[0].empty() ? 150 : route[0].size());
    n = 1;
    return;
  }
  const std::size_t count = std::min({rows, href.size(), static_cast<std::size_t>(n)});
  for (std::size_t i = 0; i < count; ++i) {
    routine = "GRES73";
    senum[i] = href[i];
    const int32_t key[1] = {href[i]};
    int32_t nw = 0, st = 0;
    // Cleared for each row, so that a short record gives zeros rather than values left from the
    // previous superelement.
    std::fill(buffer.begin(), buffer.end(), 0.0f);
    iface::GRES73("HIERARCH", nw, key, 1, buffer, 2000, st);
    if (st != 0) return failed(st);
    itype[i] = static_cast<int32_t>(iface::nint(buffer[2]));
    iidx[i] = static_cast<int32_t>(iface::nint(buffer[3]));
    index[i] = static_cast<int32_t>(i + 1);
    std::string text(150, ' ');
    routine = "GRROUT";
    std::vector<int32_t> list(50, 0);
    int32_t nlist = 0;
    iface::KVFHSL(href[i], static_cast<int32_t>(iface::nint(buffer[6])), 0, list, nlist, st);
    if (st != 0) return failed(st);
    // The route holds 50 numbers of three characters, which is exactly the 150 of text, so a
    // longer list is cut. Numbers 1 and 12 give "  1 12", which becomes "+ 1 12" once the mark is
    // set below.
    for (int32_t k = 0; k < std::min(nlist, 50); ++k) {
      std::string num(3, ' ');
      int32_t nc = 0;
      base::TXINT(list[static_cast<std::size_t>(k)], "Right", num, 3, nc);
      text.replace(static_cast<std::size_t>(3 * k), 3, fit(num, 3));
    }
    // The first character tells whether the superelement can be selected: + if CSEL73 accepts the
    // reference, - if not. A refusal is information for the list and does not end it.
    text[0] = '+';
    routine = "CSEL73";
    int32_t ref = href[i];
    iface::CSEL73(ref, st);
    if (st != 0) text[0] = '-';
    // Selecting reference 0 afterwards keeps the trial selection from staying in force. Only a
    // negative status counts as a failure here.
    ref = 0;
    iface::CSEL73(ref, st);
    if (st < 0) return failed(st);
    route[i] = fit(text, route[i].empty() ? 150 : route[i].size());
  }
}

void SUPPRT(int32_t n, std::span<const int32_t> itype, std::span<const int32_t> iidx, std::span<const int32_t> senum,
            std::span<const std::string> route, std::span<std::string> names) {
  base::MSGPUT(" ");
  base::MSGUSE(0);
  base::MSGPUT("---------------------------------------------------------------");
  base::MSGPUT("|         THE CONTENTS OF YOUR RESULTS FILE IS AS FOLLOWS     |");
  base::MSGPUT("--------------------------------------------------------------|");
  base::MSGUSE(0);
  base::MSGPUT("|    S U P E R E L E M E N T                       | F I L E  |");
  base::MSGPUT("|-------------------------------------------------------------|");
  base::MSGPUT("|  Key   Type  Index  Text/Route                   |  Ref-Id  |");
  base::MSGPUT("|-------------------------------------------------------------|");
  base::MSGUSE(0);
  // The max with 0 comes before the cast, because a negative n would turn into a huge unsigned
  // number. With n at 0 or less only the frame and headings are printed.
  const std::size_t count = std::min({itype.size(), iidx.size(), senum.size(), route.size(), static_cast<std::size_t>(std::max(n, 0))});
  for (std::size_t i = 0; i < count; ++i) {
    std::string idx = "N/A";
    // Index 0 means that there is none, as in the first-level row made by SUPLST, and is shown as
    // N/A. The number is passed as text so that both forms fit the same field.
    if (iidx[i] != 0) {
      int32_t nc = 0;
      idx.assign(3, ' ');
      base::TXINT(iidx[i], "Right", idx, 3, nc);
    }
    base::MSGPUT("|  $$$   $$$$   $$$   $$$$$$$$$$$$$$$$$$$$$$$$$$$$ |  $$$$    |");
    base::MSGFIN(static_cast<int32_t>(i + 1));
    base::MSGFIN(itype[i]);
    base::MSGFTX(idx);
    // The field is 28 characters wide, so a longer route shows only its first nine numbers and the
    // start of the next.
    base::MSGFTX(trimmed(fit(route[i], 28)));
    base::MSGFIN(senum[i]);
    base::MSGUSE(0);
  }
  // Only the names of the printed rows are set; any further entries keep what they held.
  for (std::size_t i = 0; i < std::min(names.size(), count); ++i) names[i] = fit("Unknown", names[i].empty() ? 16 : names[i].size());
  base::MSGPUT("---------------------------------------------------------------");
  base::MSGPUT(" ");
  base::MSGUSE(0);
}

// Adds the row in the directory that is current, without switching to directory 1, so the caller
// must have chosen the directory. A name already present is not looked for.
void FCPLST(std::string_view name, std::string_view text, int32_t itype, int32_t icmplx, int32_t n,
            std::span<const int32_t> irec, int32_t& status) {
  status = 0;
  // The order here differs from lst(): position 2 is LST.TYP and position 5 is LST.USE.
  static TableIds lst("LST", {"LST.NAM", "LST.TXT", "LST.TYP", "LST.CMP", "LST.REC", "LST.USE", "LST.UTS"});
  if (!lst.resolve()) {
    status = -1;
    return;
  }
  const int32_t rec = new_row(lst.tab(), status);
  if (rec == 0) {
    // A missing row with status 0 would look like success, so it is turned into -1.
    if (status == 0) status = -1;
    return;
  }
  put_text(lst.tab(), rec, lst[kLNam], name, 16);
  put_text(lst.tab(), rec, lst[1], text, 72);
  // kLUse is 2, which in this list is LST.TYP, so this stores the type. The use flag is written
  // through position 5 below and starts at 0, usable.
  put_int(lst.tab(), rec, lst[kLUse], itype);
  put_int(lst.tab(), rec, lst[3], icmplx);
  // The count is held between 0 and the length of irec: n of 5 with three records stores three,
  // and n of -1 stores none.
  dyn_store(lst.tab(), rec, lst[4], irec.first(std::min(irec.size(), static_cast<std::size_t>(std::max(n, 0)))));
  put_int(lst.tab(), rec, lst[5], 0);
  put_int(lst.tab(), rec, lst[6], units_code());
}

// Like FCPLST it writes to the current directory. SUPDIR and SUPHIE read from directory 1, so a
// row they are to find must be added while that directory is current.
void FCPSUP(std::string_view name, int32_t itype, int32_t idx, std::string_view text, int32_t ihie, int32_t idds,
            std::string_view data, int32_t irif, int32_t& status) {
  status = 0;
  TableIds& t = sup();
  if (!t.resolve()) {
    status = -1;
    return;
  }
  const int32_t rec = new_row(t.tab(), status);
  if (rec == 0) {
    if (status == 0) status = -1;
    return;
  }
  put_text(t.tab(), rec, t[kSNam], trimmed(name), 16);
  put_int(t.tab(), rec, t[kSTyp], itype);
  put_int(t.tab(), rec, t[kSIdx], idx);
  put_text(t.tab(), rec, t[kSTxt], trimmed(text), 72);
  put_int(t.tab(), rec, t[kSHie], ihie);
  put_int(t.tab(), rec, t[kSDds], idds);
  put_text(t.tab(), rec, t[kSDat], trimmed(data), 72);
  put_int(t.tab(), rec, t[kSRif], irif);
}

namespace {
// RUN.IRS is listed apart from the other fields and has position 7. FCGRUN tests it for a value
// above 0 before using it.
TableIds& runIds() {
  static TableIds t("RUN", {"RUN.NAM", "RUN.TXT", "RUN.COD", "RUN.TYP", "RUN.LSN", "RUN.STR", "RUN.KEY"},
                     {"RUN.IRS"});
  return t;
}
RunLayoutWriter& layoutWriter() {
  static RunLayoutWriter w = nullptr;
  return w;
}
}  // namespace

// Passing a null writer removes the installed one; FCGRUN then stores runs without calling any.
void set_run_layout_writer(RunLayoutWriter writer) { layoutWriter() = writer; }
bool run_layout_writer_installed() { return layoutWriter() != nullptr; }

// PUT adds a new run; any other action reads the run named in run.name. On success iarec is the
// row. An unresolved table, a name in use or a row that cannot be made gives -1 in iarec and a
// nonzero istat.
void FCGRUN(std::string_view action, RunRow& run, int32_t& iarec, int32_t& istat) {
  if (trimmed(action) != "PUT") {
    // The name passed is a view of run.name, which the call overwrites. This works because the row
    // is looked up before any field of run is assigned.
    FCGRUN(run.name, run, iarec);
    istat = iarec > 0 ? 0 : -1;
    return;
  }
  TableIds& t = runIds();
  iarec = -1;
  istat = 0;
  if (!t.resolve()) {
    istat = -1;
    return;
  }
  // A run name names one run: an existing row is not written over.
  if (find_named(t.tab(), t[0], fit(run.name, 8), 8) > 0) {
    istat = -1;
    return;
  }
  int32_t rec = 0;
  if (t[7] > 0) {
    // The run state of the program's own runs is a variable-length field:
    // the row is made with room for one value of it.
    const int32_t sizes[1] = {1};
    const int32_t fields[1] = {t[7]};
    tabledb::DERECV(t.tab(), 1, sizes, fields, rec, istat);
  } else {
    rec = create_row(t.tab(), istat);
  }
  if (rec <= 0) {
    if (istat == 0) istat = -1;
    return;
  }
  iarec = rec;
  put_text(t.tab(), rec, t[0], run.name, 8);
  put_text(t.tab(), rec, t[1], run.text, 72);
  put_text(t.tab(), rec, t[2], run.code, 16);
  put_text(t.tab(), rec, t[3], run.type, 16);
  put_text(t.tab(), rec, t[4], run.loadset, 16);
  put_real(t.tab(), rec, t[5], run.strlim);
  put_int(t.tab(), rec, t[6], session_index());
  // Called last, when the row is complete. A failure of the writer shows in istat, but the row
  // stays and iarec still points to it.
  if (layoutWriter() != nullptr) layoutWriter()(fit(run.name, 8), fit(run.code, 16), fit(run.type, 16), istat);
}

// Leaves run untouched and gives -1 in iarec when the name is not found. A successful read also
// changes shared state: the session index becomes the one stored with the run.
void FCGRUN(std::string_view name, RunRow& run, int32_t& iarec) {
  TableIds& t = runIds();
  iarec = -1;
  const int32_t rec = t.resolve() ? find_named(t.tab(), t[0], name, 8) : 0;
  if (rec == 0) return;
  iarec = rec;
  run.name = get_text(t.tab(), rec, t[0], 8);
  run.text = get_text(t.tab(), rec, t[1], 72);
  run.code = get_text(t.tab(), rec, t[2], 16);
  run.type = get_text(t.tab(), rec, t[3], 16);
  run.loadset = get_text(t.tab(), rec, t[4], 16);
  run.strlim = get_real(t.tab(), rec, t[5]);
  set_session_index(get_int(t.tab(), rec, t[6]));
}

// The kind MEMBER applies the sort mode to USE alone; any other kind applies it to PCH, USE and
// USB. Every onoff text except OFF turns sorting on.
void FCSORT(std::string_view kind, std::string_view onoff) {
  static TableIds use("USE", {"USE.INT"});
  static TableIds pch("PCH", {"PCH.NAM"});
  static TableIds usb("USB", {"USB.INT"});
  const int32_t mode = fit(onoff, 3) == "OFF" ? tabledb::JSTOFF : tabledb::JSTON;
  auto sort = [&](TableIds& t) {
    // A table or field that the database does not have is passed over silently, so the remaining
    // tables are still handled.
    if (t.resolve() && t[0] > 0) tabledb::DSSORT(t.tab(), t[0], tabledb::JNONE, mode);
  };
  // The length test is needed because fit cuts the text to six characters: MEMBERS would otherwise
  // match as well.
  if (fit(kind, 6) == "MEMBER" && base::TXLEN(kind) == 6) {
    sort(use);
    return;
  }
  sort(pch);
  sort(use);
  sort(usb);
}

}  // namespace respdata

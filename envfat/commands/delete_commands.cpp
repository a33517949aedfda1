// EFCDEL and the DELETE handlers of the environment data. A row is deleted
// only when it is of the handler's kind and nothing refers to it: a wave
// statistics named by a wave direction, a spreading function named by a
// sea state and an SN curve assigned to elements are kept, and the
// referrers are named.

#include <string>
#include <vector>

#include "base/callname/callname.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/commands/command_support.h"
#include "envfat/frame/frame.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"

namespace envfat {

namespace {

using cmd::trim;

// Per handler: the just-deleted flag of the spreading and statistics lists.
struct DeleteState {
  // Raised by accept when a spreading function goes, lowered by fill when it finds the list empty.
  // It keeps the refill after deleting the last one from reporting that none exist.
  bool spreading_deleted = false;
  bool statistics_deleted = false;
};
// One static instance, because accept and a later fill are separate calls and must see the same
// flags.
DeleteState& deleteState() {
  static DeleteState s;
  return s;
}

// The order matters: the value indexes the array in handler_of and kNouns in accept, so a new or
// moved kind must be changed in both.
enum class Kind { Damping, Spectrum, Spreading, Statistics, Curve };

struct Handler {
  std::string_view routine;
  // accept hands this same key to both table_id and field_id.
  std::string_view fieldkey;  // name field of the table
  // Also the filter for the names offered by fill; without a prefix deletable skips the type
  // check.
  std::string_view type;      // type prefix of the rows it deletes
  // Characters in a name: 16 for SN curves, 8 for the others. Names are read and padded to this
  // width.
  std::size_t width;
  // A function pointer, so the table is built when run first asks for it and not during static
  // initialisation.
  const HandlerTable& (*table)();
};

const Handler& handler_of(Kind k) {
  static const Handler h[] = {
      {"EFDLQD", "FUN.NAM", "EQU-DMP", 8, &EFDLQD_table}, {"EFDLQS", "FUN.NAM", "EQU-SPC", 8, &EFDLQS_table},
      {"EFDLSP", "FUN.NAM", "WAV-SPR", 8, &EFDLSP_table}, {"EFDLWS", "WST.NAM", "", 8, &EFDLWS_table},
      {"EFDLSN", "SNC.NAM", "", 16, &EFDLSN_table},
  };
  return h[static_cast<int>(k)];
}

// The wave directions (degrees) whose statistics is NAME.
std::vector<float> directions_naming(std::string_view name) {
  // Stays empty when the table or its statistics field is absent, which deletable takes as no
  // referrer.
  std::vector<float> found;
  const int32_t tab = table_id("FWD"), sta = field_id("FWD.STA"), ang = field_id("FWD.ANG");
  if (tab == 0 || sta == 0) return found;
  // The walk starts from JNOADR, DSADAD replaces rec by the next row, and JNOADR coming back marks
  // the end.
  for (int32_t rec = tabledb::JNOADR;;) {
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    if (rec == tabledb::JNOADR || rec <= 0) break;
    if (trim(get_text(tab, rec, sta, 8)) != trim(name)) continue;
    float a = 0.f;
    if (ang != 0) tabledb::DSXR(tabledb::JGET, tab, rec, ang, a);
    // The stored angle is in radians: 1.5708 is listed as 90 degrees.
    found.push_back(a * 180.f / cmd::kPi);
  }
  return found;
}

// The wave statistics whose sea states name the spreading function NAME.
std::vector<std::string> statistics_naming(std::string_view name) {
  std::vector<std::string> found;
  const int32_t tab = table_id("WST"), nam = field_id("WST.NAM"), spr = field_id("WST.SPR");
  if (tab == 0 || spr == 0) return found;
  for (int32_t rec = tabledb::JNOADR;;) {
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    if (rec == tabledb::JNOADR || rec <= 0) break;
    int32_t n = dynamic_count(tab, rec, spr);
    if (n <= 0) continue;
    // One blank string of 8 characters per sea state must exist before DEDYAC fills them.
    std::vector<std::string> s(static_cast<std::size_t>(n), std::string(8, ' '));
    tabledb::DEDYAC(tabledb::JGET, tab, rec, spr, 1, n, s, 8);
    for (const std::string& x : s)
      if (trim(blank_nuls(x)) == trim(name)) {
        found.push_back(trim(get_text(tab, rec, nam, 8)));
        // One match is enough, so a statistics with many sea states naming the function is listed
        // once.
        break;
      }
  }
  return found;
}

// Number of elements and check positions, in every open directory, that
// name the SN curve NAME.
int32_t elements_naming(std::string_view name) {
  int32_t unit0 = 0, dir0 = 0;
  // The current directory is remembered because the search below switches it for each open one.
  tabledb::DSDIRG(unit0, dir0);
  int32_t count = 0;
  std::string dname;
  for (int32_t slot = 1; slot <= 1024; ++slot) {
    int32_t unit = 0, dir = 0;
    tabledb::DSDIRI(slot, unit, dir, dname);
    if (unit <= 0 || dir <= 0) continue;
    int32_t st = 0;
    tabledb::DSDIRC(unit, dir, st);
    if (st != 0) continue;
    // The ids are looked up after the switch, so each directory is searched with its own.
    const int32_t mem = table_id("MEM"), snc = field_id("MEM.SNC");
    const int32_t pos = table_id("POS"), psn = field_id("POS.SNC");
    if (mem != 0 && snc != 0)
      for (int32_t rec = tabledb::JNOADR;;) {
        tabledb::DSADAD(mem, tabledb::JALLNX, rec);
        if (rec == tabledb::JNOADR || rec <= 0) break;
        // MEM.SNC is a fixed array of one curve name, not a plain text.
        if (trim(respdata::get_texts(mem, rec, snc, 1, 16)[0]) == trim(name)) ++count;
      }
    if (pos != 0 && psn != 0)
      for (int32_t rec = tabledb::JNOADR;;) {
        tabledb::DSADAD(pos, tabledb::JALLNX, rec);
        if (rec == tabledb::JNOADR || rec <= 0) break;
        const int32_t n = respdata::dyn_count(pos, rec, psn);
        if (n <= 0) continue;
        for (const std::string& x : respdata::dyn_texts(pos, rec, psn, n, 16))
          if (trim(x) == trim(name)) {
            // A check position counts once, however many of its entries name the curve.
            ++count;
            break;
          }
      }
  }
  int32_t st = 0;
  // Goes back to the caller's directory. accept still holds a table id and row address from there
  // and deletes with them next, so leaving another directory current would aim the deletion at the
  // wrong data.
  tabledb::DSDIRC(unit0, dir0, st);
  return count;
}

// True when NAME may be deleted; otherwise the reason is reported.
bool deletable(Kind k, int32_t tab, int32_t rec, std::string_view name) {
  // The type is checked first, then the referrers of the kind. Damping and spectrum functions have
  // no referrer check, so the right type is enough for them.
  const Handler& h = handler_of(k);
  // Damping, spectrum and spreading functions share the FUN table, so a lookup by name can find a
  // function of another kind. The prefix stops, say, the damping command from deleting a spreading
  // function.
  if (base::TXLEN(h.type) > 0) {
    const std::string type = get_text(tab, rec, field_id("FUN.TYP"), 16);
    if (!has_prefix(type, h.type)) {
      cmd::message({"Function", trim(name), "is of type", trim(type), "and is not deleted by this command."}, 2);
      return false;
    }
  }
  if (k == Kind::Statistics) {
    // The referrers are collected before any message text is put, so the message is built just
    // when there is something to name.
    const std::vector<float> dirs = directions_naming(name);
    if (dirs.empty()) return true;
    base::MSGPUT("Wave statistics");
    base::MSGATX(1, trim(name));
    base::MSGATX(1, "is assigned to the wave directions");
    for (float d : dirs) base::MSGARE(1, d, "Pretty", 5);
    base::MSGPUT("and is not deleted.");
    base::MSGUSE(2);
    return false;
  }
  if (k == Kind::Spreading) {
    const std::vector<std::string> stats = statistics_naming(name);
    if (stats.empty()) return true;
    base::MSGPUT("Wave spreading function");
    base::MSGATX(1, trim(name));
    base::MSGATX(1, "is assigned to the sea states of the wave statistics");
    for (const std::string& s : stats) base::MSGATX(1, s);
    base::MSGPUT("and is not deleted.");
    base::MSGUSE(2);
    return false;
  }
  if (k == Kind::Curve) {
    // A count is reported and not a list of names, unlike the two cases above. It covers all
    // directories that could be made current, as a curve may be used outside the one it is deleted
    // from.
    const int32_t n = elements_naming(name);
    if (n == 0) return true;
    base::MSGPUT("SN-curve");
    base::MSGATX(1, trim(name));
    base::MSGATX(1, "is assigned to");
    base::MSGAIN(1, n);
    base::MSGATX(1, "elements or check positions and is not deleted.");
    base::MSGUSE(2);
    return false;
  }
  return true;
}

// Puts the deletable names into the Name field. For damping and spectrum functions an empty list
// is put as it is; for spreading functions and statistics it clears the field and may report an
// error.
void fill(Kind k, int32_t& status) {
  const Handler& h = handler_of(k);
  const std::vector<std::string> list = cmd::names(h.fieldkey, h.type, h.width);
  const bool flagged = k == Kind::Spreading || k == Kind::Statistics;
  if (!flagged || !list.empty()) {
    cmd::put_texts("Name", list, status);
    return;
  }
  if (!cmd::undefine("Name", status)) return;
  bool& just = k == Kind::Spreading ? deleteState().spreading_deleted : deleteState().statistics_deleted;
  // Deleting the last function raises the flag; the next fill finds no names, lowers it and
  // returns quietly. A further fill finds it down, gives the message and sets status 1.
  if (just) {
    just = false;
    return;
  }
  if (k == Kind::Spreading) cmd::message({"No wave spreading function exist, thus none can be deleted."}, 1);
  else cmd::message({"No wave statistics exist,", "thus none can be deleted."}, 1);
  status = 1;
}

// Deletes the chosen names one by one, so a refused name does not stop those after it. Status
// becomes 1 when something was refused and nothing deleted.
void accept(Kind k, int32_t& status) {
  const Handler& h = handler_of(k);
  std::vector<std::string> chosen;
  if (!cmd::get_texts("Name", h.width, 1000, chosen, status)) return;
  const int32_t tab = table_id(h.fieldkey), fld = field_id(h.fieldkey);
  int32_t refused = 0, deleted = 0;
  for (const std::string& name : chosen) {
    const int32_t rec = find_row(tab, fld, name);
    // A name without a row counts neither as deleted nor as refused. This also covers a name
    // chosen twice whose row went the first time.
    if (rec == 0) continue;
    if (!deletable(k, tab, rec, name)) {
      ++refused;
      continue;
    }
    ++deleted;
    std::string text = padded(name, h.width);
    // Both calls are made by name while the row still exists, ahead of DERECD; keep them before
    // it.
    if (k == Kind::Statistics) base::CALLT1("WSSDEN", text);
    if (k == Kind::Curve) base::CALLT1("SNMDSN", text);
    tabledb::DERECD(tab, rec);
    if (k == Kind::Curve) cmd::message({"SN-curve", trim(name), "deleted"}, 0);
    if (k == Kind::Spreading) cmd::message({"Wave spreading function", trim(name), "deleted"}, 0);
    if (k == Kind::Statistics) cmd::message({"Wave statistics", trim(name), "deleted"}, 0);
    // Raised per deleted row, so a partly refused command also counts as a deletion for the next
    // fill.
    if (k == Kind::Spreading) deleteState().spreading_deleted = true;
    if (k == Kind::Statistics) deleteState().statistics_deleted = true;
  }
  if (refused == 0) return;
  // A deletion of several where some are refused keeps what it deleted, and
  // says so: the command has done what it could.
  if (deleted > 0) {
    // Indexed by Kind, so the order must follow the enum.
    static constexpr const char* kNouns[] = {"functions", "functions", "wave spreading functions",
                                             "wave statistics", "SN curves"};
    const std::string kept = std::to_string(refused), gone = std::to_string(deleted);
    // With three names found and one refused this reads 2 of the 3 named are deleted, the 1
    // refused above is kept. Status stays as it was.
    cmd::message({gone, "of the", std::to_string(deleted + refused), kNouns[static_cast<int>(k)], "named are deleted;",
                  "the", kept, refused == 1 ? "refused above is kept." : "refused above are kept."},
                 1);
    return;
  }
  status = 1;
}

// Common body of the five handlers. An action that the handler's own table does not take is
// reported before any work; the others are told apart by their ending.
void run(Kind k, std::string_view action, int32_t& status) {
  status = 0;
  const Handler& h = handler_of(k);
  const std::string a = trim(action);
  if (!cmd::takes(h.table(), a)) return cmd::illegal(h.routine, a, status);
  if (a.ends_with("+Fil")) fill(k, status);
  else if (a.ends_with("+Upd")) cmd::undefine("Name", status);
  else accept(k, status);
}

// Builds the actions of one handler: EFDLSP with code Spr gets Del+Spr+Nam+Fil, Del+Spr+Upd and
// Del+Spr+Acc. The endings must stay those that run tests for.
HandlerTable table(std::string_view routine, std::string_view code, bool fill, bool update) {
  const std::string p = "Del+" + std::string(code);
  HandlerTable t{routine, {}};
  if (fill) t.actions.push_back({p + "+Nam+Fil"});
  if (update) t.actions.push_back({p + "+Upd"});
  t.actions.push_back({p + "+Acc", {"Name"}});
  return t;
}

// Each three-character code must equal the one its table function passes to table(), or the route
// and the action names no longer agree.
const cmd::Route kRoutes[] = {
    {"EqD", &EFDLQD, &EFDLQD_table}, {"EqS", &EFDLQS, &EFDLQS_table}, {"Spr", &EFDLSP, &EFDLSP_table},
    {"WaS", &EFDLWS, &EFDLWS_table}, {"SNC", &EFDLSN, &EFDLSN_table},
};

}  // namespace

const HandlerTable& EFDLQD_table() {
  static const HandlerTable t = table("EFDLQD", "EqD", true, false);
  return t;
}
const HandlerTable& EFDLQS_table() {
  static const HandlerTable t = table("EFDLQS", "EqS", true, false);
  return t;
}
const HandlerTable& EFDLSP_table() {
  static const HandlerTable t = table("EFDLSP", "Spr", true, true);
  return t;
}
const HandlerTable& EFDLWS_table() {
  static const HandlerTable t = table("EFDLWS", "WaS", true, true);
  return t;
}
// No fill action here, so run does not reach fill for SN curves.
const HandlerTable& EFDLSN_table() {
  static const HandlerTable t = table("EFDLSN", "SNC", false, true);
  return t;
}

void EFDLQD(std::string_view action, int32_t& status) { run(Kind::Damping, action, status); }
void EFDLQS(std::string_view action, int32_t& status) { run(Kind::Spectrum, action, status); }
void EFDLSP(std::string_view action, int32_t& status) { run(Kind::Spreading, action, status); }
void EFDLWS(std::string_view action, int32_t& status) { run(Kind::Statistics, action, status); }
void EFDLSN(std::string_view action, int32_t& status) { run(Kind::Curve, action, status); }

const ui::LuCbkTable& EFCDEL_table() {
  static const ui::LuCbkTable t = cmd::routed_table("EFCDEL", kRoutes);
  return t;
}

void EFCDEL(std::string& text, int32_t& status) { cmd::routed_call("EFCDEL", kRoutes, text, status); }

}  // namespace envfat

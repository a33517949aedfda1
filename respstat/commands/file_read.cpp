// FILE READ: the hydrodynamic results of one multiple-body solution, or of
// single bodies, from a results interface file or WAMIT output into data
// sets of their own.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "base/util/util.h"
#include "envfat/commands/command_support.h"
#include "envfat/commands/commands.h"
#include "envfat/frame/frame.h"
#include "envfat/tables/tables.h"
#include "iface/cards/cards.h"
#include "respdata/bodies/bodies.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respdata/hydro/cards_internal.h"
#include "respdata/hydro/hydro.h"
#include "respdata/hydro/wamit.h"
#include "respdata/tables/tables.h"
#include "respstat/commands/commands.h"
#include "respstat/frame/frame.h"
#include "tabledb/core/ds.h"
#include "tabledb/core/ds_state.h"
#include "tabledb/settings/settings.h"

namespace respstat {

namespace {

constexpr int32_t kMaxDataSets = 10;
constexpr int32_t kMaxEntries = 10;

struct Body {
  int32_t number = 0;
  std::vector<float> values;   // the entries' values
  std::vector<int32_t> cards;  // the running number of the card of each
};

void terminated(std::initializer_list<std::string_view> lines, int32_t& status) {
  for (std::string_view l : lines) base::MSGPUT(l);
  base::MSGPUT("The FILE READ command is terminated");
  base::MSGUSE(2);
  status = 1;
}

void closeFiles() {
  int32_t st = 0;
  iface::CLOS73(0, st);
}

// The bodies of the "WBODCON" cards in order of first appearance. False
// (message, status 1) for a card that cannot be read, a triplet count past
// the words read, more than ten bodies or more than ten entries of a body.
bool collectBodies(int32_t ncards, std::vector<Body>& bodies, int32_t& status) {
  for (int32_t k = 1; k <= ncards; ++k) {
    const respdata::hydro::CardWords c = respdata::hydro::read_card("WBODCON", {k});
    float fbody = 0, ftrip = 0;
    if (c.status != 0 || !c.word(3, fbody) || !c.word(4, ftrip)) {
      respdata::hydro::unreadable("WBODCON", k);
      terminated({}, status);
      return false;
    }
    const int32_t ntrip = static_cast<int32_t>(iface::nint(ftrip));
    if (ntrip < 0 || 4 + 3 * static_cast<int64_t>(ntrip) > c.count()) {
      base::MSGPUT("Card WBODCON $$$$$ gives $$$$$ triplets, more than its words hold");
      base::MSGFIN(k);
      base::MSGFIN(ntrip);
      terminated({}, status);
      return false;
    }
    float value = 0.0f;
    for (int32_t t = 0; t < ntrip; ++t) {
      float a = 0, v = 0;
      c.word(5 + 3 * t, a);
      c.word(7 + 3 * t, v);
      if (static_cast<int32_t>(iface::nint(a)) == 1) value = v;
    }
    const int32_t number = static_cast<int32_t>(iface::nint(fbody));
    auto it = std::find_if(bodies.begin(), bodies.end(), [&](const Body& b) { return b.number == number; });
    if (it == bodies.end()) {
      if (static_cast<int32_t>(bodies.size()) >= kMaxDataSets) {
        base::MSGPUT("The file holds more than $$ bodies");
        base::MSGFIN(kMaxDataSets);
        terminated({}, status);
        return false;
      }
      bodies.push_back({number, {}, {}});
      it = bodies.end() - 1;
    }
    if (static_cast<int32_t>(it->values.size()) >= kMaxEntries) {
      base::MSGPUT("Body $$$$$ has more than $$ body-connection cards");
      base::MSGFIN(number);
      base::MSGFIN(kMaxEntries);
      terminated({}, status);
      return false;
    }
    it->values.push_back(value);
    it->cards.push_back(k);
  }
  return true;
}

// Today's date as the base services write it (dd-MON-yyyy).
std::string today() {
  std::string date(11, ' ');
  base::DATTXT(date);
  return date;
}

// The directory DIR of a body that could not be read given back to the
// database file, directory 1 current.
void releaseBodyDirectory(int32_t unit, int32_t dir) {
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  tabledb::DSDIRS(unit, dir, 5, st);
}

// Directory DIR made, current, with the module's tables; false on failure
// (the directory given back).
bool makeBodyDirectory(int32_t unit, int32_t dir, const std::string& name) {
  std::string text = "Body directory: " + name;
  text.resize(std::max<std::size_t>(text.size(), 20), ' ');
  int32_t mxtab = 96, mxfld = 288, msdir = 0, st = 0;
  tabledb::DSDIRO(unit, dir, tabledb::JNEWRW, 0, tabledb::JCOMON, text, mxtab, mxfld, msdir, st);
  if (st != 0) return false;
  tabledb::DEDIDT(st);
  if (st == 0) tabledb::DEDYDT(st);
  if (st != 0) {
    releaseBodyDirectory(unit, dir);
    return false;
  }
  int32_t tst = 0, fst = 0;
  respdata::RSDTAB(tst);
  envfat::EFDFUN(fst);
  tabledb::DSDIRU(unit, dir, 0, " ", st);
  if (st == 0) tabledb::DEDCID(st);
  if (st == 0 && tst == 0 && fst == 0) return true;
  releaseBodyDirectory(unit, dir);
  return false;
}

// The name and description of body NUMBER from its "TDBODNAM" card, else
// "BODY<s>" and "Body stored in data set <s>".
void bodyName(int32_t number, int32_t s, std::string& name, std::string& text) {
  std::string tname(16, ' ');
  std::vector<std::string> lines(1, std::string(72, ' '));
  int32_t nn = 0, nl = 0, st = 0;
  const int32_t ref[1] = {number};
  iface::GTXT73("TDBODNAM", ref, 1, tname, nn, 1, lines, nl, st);
  if (st == 0 && nn > 0) {
    name = envfat::cmd::upper(envfat::cmd::trim(tname.substr(0, std::min<std::size_t>(16, tname.size()))));
    text = nl > 0 ? envfat::cmd::trim(lines[0]) : std::string();
  }
  if (name.empty()) {
    name = "BODY" + std::to_string(s);
    text = "Body stored in data set " + std::to_string(s);
  }
}

// True when the database holds directory DIR already, open or on the file:
// the directory of a superelement or of its results, which a body must not
// take.
bool directoryHeld(int32_t unit, int32_t dir) {
  std::string name;
  // Slots past the table database's count read as unit and directory 0.
  for (int32_t slot = 1; slot <= 1024; ++slot) {
    int32_t u = 0, d = 0;
    tabledb::DSDIRI(slot, u, d, name);
    if (u == unit && d == dir) return true;
  }
  std::array<int32_t, 28> h{};
  int32_t ierr = 0;
  tabledb::detail::read_header(unit, h, ierr);
  if (ierr != 0 || dir > h[26]) return false;
  int32_t dbdir = 0, szddt = 0, msdir = 0;
  tabledb::detail::DSIDEN(1, unit, dir, name, dbdir, szddt, msdir, ierr);
  return ierr == 0 && dbdir >= 1;
}

// The names of the data sets recorded in directory 1, trimmed.
std::vector<std::string> dataSetNames() {
  const DirectoryKeeper keep;
  int32_t st = 0;
  respdata::RSSDIR(1, st);
  std::vector<std::string> names(kMaxDataSets + 90, std::string(16, ' '));
  int32_t n = 0;
  RSLNAM("SUP.NAM", "", static_cast<int32_t>(names.size()), n, names);
  names.resize(static_cast<std::size_t>(std::clamp<int32_t>(n, 0, static_cast<int32_t>(names.size()))));
  for (std::string& name : names) name = envfat::cmd::trim(name);
  return names;
}

void read(int32_t& status) {
  int32_t unit = 20;
  tabledb::DAGEIC("FIL DBS UNIT", unit);
  std::string format, prefix, name;
  if (!envfat::cmd::get_alt("Format", 20, format, status) || !envfat::cmd::get_text("Prefix", 72, prefix, status) ||
      !envfat::cmd::get_text("Name", 72, name, status))
    return;
  const std::string form = envfat::cmd::upper(envfat::cmd::trim(format)).substr(0, 3);
  int32_t fn = 0, st = 0;
  if (form == "KVF" || form == "KVN" || form == "KVU")
    respdata::RSORIF(envfat::cmd::trim(prefix), envfat::cmd::trim(name), form, fn, st);
  else
    respdata::RSRWAM(envfat::cmd::trim(prefix), envfat::cmd::trim(name), fn, st);
  if (st != 0) {
    status = 1;
    return;
  }
  std::vector<Body> bodies;
  const int32_t ncards = respdata::hydro::card_count("WBODCON");
  std::vector<std::string> held = dataSetNames();
  int32_t s = static_cast<int32_t>(held.size());
  std::string last;
  if (ncards > 0) {
    // Every check before any directory is made.
    if (!collectBodies(ncards, bodies, status)) return closeFiles();
    const int32_t b = static_cast<int32_t>(bodies.size());
    int32_t multiple = 0;
    tabledb::DAGEIC("MULTIPLE BODY", multiple);
    if (multiple == 1) {
      terminated({"The VINTRAMO data base may only contain one multiple body",
                  "solution or one or several single bodies"},
                 status);
      return closeFiles();
    }
    if (s >= kMaxDataSets || s + b > kMaxDataSets) {
      base::MSGPUT("Number of bodies or data sets stored in the same data base");
      base::MSGPUT("is too large. Maximum number including common area is $$$");
      base::MSGFIN(kMaxDataSets);
      terminated({}, status);
      return closeFiles();
    }
    if (s >= 2 && b >= 2) {
      terminated({"It is not allowed to store a multiple body solution",
                  "on the same data base as one or several single bodies"},
                 status);
      return closeFiles();
    }
    for (int32_t d = s + 1; d <= s + b; ++d)
      if (directoryHeld(unit, d)) {
        base::MSGPUT("Directory " + std::to_string(d) + " of the data base holds other data already");
        terminated({}, status);
        return closeFiles();
      }
    // A body takes a data-set name of its own: two data sets of one name
    // could not be told apart.
    std::vector<std::string> bnames(bodies.size()), btexts(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      bodyName(bodies[i].number, s + static_cast<int32_t>(i), bnames[i], btexts[i]);
      if (std::find(held.begin(), held.end(), bnames[i]) != held.end()) {
        base::MSGPUT("The data base holds a data set named $$$$$$$$$$$$$$$$");
        base::MSGFTX(bnames[i]);
        terminated({"already: a body needs a name of its own"}, status);
        return closeFiles();
      }
      held.push_back(bnames[i]);
    }
    float g = 9.81f, rho = 1025.0f, value = 0.0f;
    const respdata::hydro::CardWords glob = respdata::hydro::read_card("WGLOBDEF", {1});
    float gg = 0, rr = 0, flag = 0;
    if (glob.status == 0 && glob.word(2, gg) && glob.word(3, rr)) {
      g = gg;
      rho = rr;
      tabledb::DACHRC("GRAVITY", g);
      tabledb::DACHRC("WATER DENSITY", rho);
      if (glob.word(4, flag) && static_cast<int32_t>(iface::nint(flag)) != 0) glob.word(5, value);
    } else {
      tabledb::DAGERC("GRAVITY", g);
      tabledb::DAGERC("WATER DENSITY", rho);
    }
    if (b > 1) tabledb::DACHIC("MULTIPLE BODY", 1);
    for (const Body& body : bodies) {
      const std::size_t at = static_cast<std::size_t>(&body - bodies.data());
      const std::string& bname = bnames[at];
      const std::string& btext = btexts[at];
      base::MSGPUT(" ");
      base::MSGPUT("Transferring data for body $$$$$$$$$$$$$$$$");
      base::MSGFTX(bname);
      base::MSGPUT(" ");
      base::MSGUSE(0);
      const int32_t dir = s + 1;
      if (!makeBodyDirectory(unit, dir, bname)) {
        base::MSGPUT("The directory of body $$$$$$$$$$$$$$$$ cannot be made");
        base::MSGFTX(bname);
        base::MSGUSE(2);
        respdata::RSSDIR(1, st);
        status = 1;
        return closeFiles();
      }
      ++s;
      respdata::RSSDIR(dir, st);
      int32_t bst = 0, mst = 0;
      const int32_t index = static_cast<int32_t>(&body - bodies.data()) + 1;
      respdata::RSRBOD(bname, btext, body.number, static_cast<int32_t>(body.values.size()), body.values, body.cards,
                       g, rho, value, bst);
      if (bst == 0) respdata::RSRMAT(index, index, body.number, body.number, value, mst);
      respdata::RSSDIR(1, st);
      int32_t pst = 0;
      if (bst == 0 && mst == 0) respdata::RSPSUP(bname, 1, dir, btext, 1, dir, today(), fn, pst);
      if (bst != 0 || mst != 0 || pst != 0) {
        // The failed body's directory is given back and stays out of the
        // data sets; the read stops, the bodies before it kept.
        base::MSGPUT("Transfer of body $$$$$$$$$$$$$$$$ failed");
        base::MSGFTX(bname);
        base::MSGUSE(2);
        releaseBodyDirectory(unit, dir);
        --s;
        status = 1;
        return closeFiles();
      }
      base::MSGPUT("Transfer of body data completed");
      base::MSGPUT(" ");
      base::MSGUSE(0);
      last = bname;
    }
    if (b > 1) {
      base::MSGPUT("Transferring matrices for coupled bodies");
      base::MSGPUT(" ");
      base::MSGUSE(0);
      respdata::RSSDIR(1, st);
      for (int32_t i = 0; i < b; ++i)
        for (int32_t j = 0; j < b; ++j) {
          if (i == j) continue;
          int32_t mst = 0;
          respdata::RSRMAT(i + 1, j + 1, bodies[static_cast<std::size_t>(i)].number,
                           bodies[static_cast<std::size_t>(j)].number, value, mst);
          if (mst != 0) {
            status = 1;
            return closeFiles();
          }
        }
    }
    respdata::RSSDIR(s, st);
    tabledb::DACHTC("BODY NAME", last);
    base::MSGPUT("Current body is now: $$$$$$$$$$$$$$$$");
    base::MSGFTX(last);
    base::MSGUSE(0);
  }
  const bool scatter = respdata::hydro::card_count("WSCATTER") > 0;
  if (ncards <= 0 && !scatter) {
    // A file of other results (a structural model) has nothing to read
    // here: said, so that no one takes the read for done.
    base::MSGPUT("The results file " + envfat::cmd::trim(prefix) + envfat::cmd::trim(name) + "." + form +
                 " holds no body connection");
    base::MSGPUT("(WBODCON card) and no scatter diagram (WSCATTER card) of hydrodynamic results:");
    base::MSGPUT("nothing was read.");
    base::MSGUSE(1);
  }
  if (scatter) {
    base::MSGPUT(" ");
    base::MSGPUT("Transferring scatter diagrams");
    base::MSGPUT(" ");
    base::MSGUSE(0);
    int32_t here = 1, est = 0;
    respdata::RSGDIR(here);
    respdata::RSSDIR(1, st);
    envfat::EFRSCD(est);
    respdata::RSSDIR(here, st);
    if (est != 0) status = 1;
  }
  closeFiles();
}

}  // namespace

const ui::LuCbkTable& PCREAD_table() {
  static const ui::LuCbkTable t{"PCREAD", {{"Fil+Rea+Upd"}, {"Fil+Rea+Acc", {"Format", "Prefix", "Name"}}}};
  return t;
}

void PCREAD(std::string& action, int32_t& status) {
  status = 0;
  const std::string act = envfat::cmd::trim(action);
  const std::string_view reason = act.size() >= 11 ? std::string_view(act).substr(8, 3) : std::string_view();
  if (reason == "Upd") {
    std::string prefix(72, ' ');
    tabledb::DAGETC("FIL RIF PRFX", prefix);
    if (envfat::cmd::put_text("Prefix", prefix, status)) envfat::cmd::put_text("Name", "G1", status);
    return;
  }
  if (reason != "Acc") {
    envfat::cmd::illegal("PCREAD", act, status);
    return;
  }
  // A successful read leaves the last body's directory current. A failed
  // one that added no data set (a file that cannot be opened, a refused
  // mixture of bodies) leaves the directory that was current, so that the
  // bodies read before stay the session's; after any other failure
  // directory 1 is current.
  int32_t before = 1;
  respdata::RSGDIR(before);
  const std::size_t sets = dataSetNames().size();
  read(status);
  if (status != 0) {
    int32_t st = 0;
    respdata::RSSDIR(dataSetNames().size() == sets ? before : 1, st);
  }
}

}  // namespace respstat

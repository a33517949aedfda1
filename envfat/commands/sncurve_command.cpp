// CREATE and CHANGE of user SN curves (EFCSNC): the dialog filled from a new
// or a stored curve, and on accept the curve checked, its dependent
// parameters completed and stored in SNC. An accept starts from the stored
// curve (change) or the defaults (create), never from what an earlier
// command left, so a command file stores only what it names; library curves
// are neither created nor changed here.

#include <cmath>
#include <string>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/access/fieldio.h"
#include "envfat/commands/command_support.h"
#include "envfat/frame/frame.h"
#include "numerics/snseg/snseg.h"
#include "tabledb/core/ds.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace envfat {

namespace {

using cmd::trim;

constexpr float kTiny = 1.1754945e-38f;  // smallest positive normal single
// Base names of the ten parameters, in their order in SNC.PAR.
constexpr std::string_view kBase[10] = {"M0", "S0", "logN0", "logA0", "M1", "S1", "logN1", "logA1", "M2", "logA2"};
// The parameters exchanged with the dialog (0-based).
constexpr int kExchanged[] = {0, 1, 2, 3, 4, 6, 8};

struct Curve {
  std::string name = std::string(16, ' '), text, type, opt[2];
  float par[10] = {};
  float thi[3] = {};
  float sd = 0.f, logk0 = 0.f;
};

struct SncState {
  Curve work;
};
SncState& sncState() {
  static SncState s;
  return s;
}

struct Ids {
  int32_t tab, nam, txt, typ, par, opt, thi, slk;
};
Ids ids() {
  return {table_id("SNC"),     field_id("SNC.NAM"), field_id("SNC.TXT"), field_id("SNC.TYP"),
          field_id("SNC.PAR"), field_id("SNC.OPT"), field_id("SNC.THI"), field_id("SNC.SLK")};
}

int32_t switch_on() {
  int32_t v = 0;
  EFSNST("GET", v);
  return v;
}
bool stochastic_enabled() { return switch_on() == 1 && ids().slk != 0; }

Curve defaults(std::string_view name) {
  Curve c;
  c.name = padded(name, 16);
  c.text = padded("NONE", 72);
  c.type = padded(stochastic_enabled() ? "STOCHASTIC" : "USER", 72);
  c.opt[0] = padded("Arbitrary tail", 20);
  c.opt[1] = padded("Aligned with second", 20);
  const float p[10] = {3.0f, 0, 7.0f, 0, 5.0f, 0, 0, 0, 0, 0};
  for (int i = 0; i < 10; ++i) c.par[i] = p[i];
  return c;
}

// The stored curve NAME; false when absent.
bool load(std::string_view name, Curve& c) {
  const Ids d = ids();
  const int32_t rec = find_row(d.tab, d.nam, name);
  if (rec == 0) return false;
  c = Curve{};
  c.name = get_text(d.tab, rec, d.nam, 16);
  c.text = get_text(d.tab, rec, d.txt, 72);
  c.type = get_text(d.tab, rec, d.typ, 72);
  std::string opts[2] = {std::string(20, ' '), std::string(20, ' ')};
  int32_t used = 2, nchar = 0;
  tabledb::DSXT(tabledb::JGET, d.tab, rec, d.opt, opts, 20, used, used, nchar);
  c.opt[0] = padded(blank_nuls(opts[0]), 20);
  c.opt[1] = padded(blank_nuls(opts[1]), 20);
  int32_t n = 10;
  tabledb::DSXS(tabledb::JGET, d.tab, rec, d.par, c.par, 10, n);
  n = 3;
  tabledb::DSXS(tabledb::JGET, d.tab, rec, d.thi, c.thi, 3, n);
  if (d.slk != 0) tabledb::DSXR(tabledb::JGET, d.tab, rec, d.slk, c.sd);
  return true;
}

std::string key(char prefix, int i) {
  if (prefix == 'S' && i == 1) return "SlogK0";
  return (prefix == ' ' ? std::string() : std::string(1, prefix)) + std::string(kBase[i]);
}

void put_or_undefine(std::string_view k, float value, int32_t& status) {
  if (value > kTiny) cmd::put_real(k, value, status);
  else cmd::undefine(k, status);
}

void show(bool change, int32_t& status) {
  Curve& c = sncState().work;
  bool unnamed = false;
  if (change) {
    std::string name(16, ' ');
    int32_t st = 0;
    ui::XSGTXT("Name", name, st);
    if (st == 1) unnamed = true;
    else if (st != 0) {
      status = 1;
      return;
    } else if (!load(name, c)) {
      status = 1;
      return;
    }
  } else {
    c = defaults("");
  }
  const bool enabled = stochastic_enabled();
  c.logk0 = c.par[3] + 2.f * c.sd;
  for (std::string_view v : {"Stochastic", "Uncertainty"})
    if (cmd::present(v)) {
      int32_t st = 0;
      ui::AIVALF(v, enabled ? -1 : 0, st);
    }
  // The Change dialog opened before a curve is chosen: nothing to show.
  // This is no error, so that a typed CHANGE SN-CURVE goes on to the name.
  if (unnamed) return;
  if (!cmd::put_text("Descr", c.text, status)) return;
  if (enabled && !cmd::put_text("SDescr", c.text, status)) return;
  std::string shown = c.type;
  base::TXCONV(shown, "Initial");
  if (!cmd::put_alt("Curvtype", shown, status)) return;
  for (std::string_view k : {"Dir2segm", "ADir2segm"}) cmd::put_alt(k, c.opt[0], status);
  for (std::string_view k : {"Dir3segm", "ADir3segm"}) cmd::put_alt(k, c.opt[1], status);
  if (enabled) {
    cmd::put_alt("SDir2segm", c.opt[0], status);
    cmd::put_alt("SDir3segm", c.opt[1], status);
  }
  for (int i : kExchanged) {
    for (char p : {' ', 'A'})
      if (cmd::present(key(p, i))) put_or_undefine(key(p, i), c.par[i], status);
    if (enabled) put_or_undefine(key('S', i), i == 1 ? c.logk0 : c.par[i], status);
  }
  put_or_undefine("logN1h", c.par[6], status);
  put_or_undefine("AlogN1h", c.par[6], status);
  if (enabled) {
    put_or_undefine("SlogN1h", c.par[6], status);
    cmd::put_real("SSdlK0", c.sd, status);
    cmd::put_real("USdlK0", c.sd, status);
  }
}

void bad_value(std::string_view name, float value, std::string_view tail, bool& bad) {
  base::MSGPUT("Non-consistent value of $$$$$$$$ = $$$$$$G$$$" + std::string(tail));
  base::MSGFTX(name);
  base::MSGFRE(value);
  bad = true;
}

// Closes the lines of a refused accept with the curve's name and issues them.
void refuse(std::string_view name, bool create, int32_t& status) {
  base::MSGPUT("SN-curve");
  base::MSGATX(1, trim(name));
  base::MSGATX(1, create ? "is NOT created" : "is NOT modified");
  base::MSGUSE(2);
  status = 1;
}

// A new curve's name that a stored curve has: refused with its message
// (status 1). At the name itself line mode then asks for the name again.
bool name_taken(std::string_view name, const Curve& stored, bool exists, int32_t& status) {
  if (!exists) return false;
  const std::string stored_type = trim(stored.type);
  if (stored_type == "USER" || stored_type == "LOGA" || stored_type == "STOCHASTIC") {
    cmd::message({"SN curve", trim(name), "exists. Names must be unique.", "SN curve is NOT created."}, 2);
  } else {
    cmd::message({"SN curve", trim(name), "is a built-in curve: NOT created."}, 2);
    cmd::message({"Give the new curve another name."}, 2);
  }
  status = 1;
  return true;
}

// The name of a new curve, checked as soon as it is given: a taken name is
// asked for again, before the curve's values are typed.
void check_new_name(int32_t& status) {
  std::string name;
  if (!cmd::get_text("Name", 16, name, status)) return;
  Curve stored;
  const bool exists = load(name, stored);
  if (name_taken(name, stored, exists, status)) ui::AINTRY(1);
}

void accept(bool create, int32_t& status) {
  std::string name, type;
  if (!cmd::get_text("Name", 16, name, status) || !cmd::get_text("Curvtype", 72, type, status)) return;
  base::TXCONV(type, "Upper");
  type = padded(trim(type), 72);
  const Ids d = ids();
  Curve stored;
  const bool exists = load(name, stored);
  if (create && name_taken(name, stored, exists, status)) return;
  const std::string stored_type = trim(stored.type);
  if (!create && exists && stored_type.starts_with("LIBRARY")) {
    cmd::message({"SN curve", trim(name), "is a library curve and may not be changed by the user."}, 2);
    ui::AINTRY(1);
    status = 1;
    return;
  }
  // The working curve of this accept.
  Curve& c = sncState().work;
  if (create) c = defaults(name);
  else if (exists) c = stored;
  else {
    status = 1;
    return;
  }
  const std::string t = trim(type);
  const bool stochastic = t == "STOCHASTIC", loga = t == "LOGA", uncertainty = t == "UNCERTAINTY";
  if ((stochastic || uncertainty) && switch_on() != 1) {
    cmd::message({"Stochastic curves are currently not allowed"}, 2);
    ui::AINTRY(1);
    status = 1;
    return;
  }
  const std::string verb = create ? "created" : "modified";
  if (uncertainty) {
    float sd = 0.f;
    if (!cmd::get_real("USdlK0", sd, status)) return;
    const int32_t rec = find_row(d.tab, d.nam, name);
    if (rec == 0) {
      status = 1;
      return;
    }
    put_text(d.tab, rec, d.typ, "STOCHASTIC", 72);
    if (d.slk != 0) tabledb::DSXR(tabledb::JPUT, d.tab, rec, d.slk, sd);
    cmd::message({"SN-curve", trim(name), verb}, 0);
    return;
  }
  {
    std::string descr;
    int32_t st = 0;
    c.text = cmd::get_text(stochastic ? "SDescr" : "Descr", 72, descr, st) ? descr : padded(" ", 72);
  }
  const char prefix = stochastic ? 'S' : loga ? 'A' : ' ';
  const std::string p = prefix == ' ' ? "" : std::string(1, prefix);
  for (int s = 0; s < 2; ++s) {
    const std::string k = p + (s == 0 ? "Dir2segm" : "Dir3segm");
    if (cmd::present(k) && !cmd::get_alt(k, 20, c.opt[s], status)) return;
  }
  if (t.starts_with("LIBRARY")) {
    cmd::message({"Library curves may not be created by the user"}, 2);
    ui::AINTRY(1);
    status = 1;
    return;
  }
  for (int i : kExchanged) {
    const std::string k = key(prefix, i);
    if (!cmd::present(k)) continue;
    float v = 0.f;
    int32_t st = 0;
    if (!cmd::get_real(k, v, st)) v = 0.f;
    if (stochastic && i == 1) c.logk0 = v;
    else c.par[i] = v;
  }
  const std::string second = trim(c.opt[0]), third = trim(c.opt[1]);
  if (third == "Horisontal tail") {
    int32_t st = 0;
    if (!cmd::get_real(p + "logN1h", c.par[6], st)) c.par[6] = 0.f;
  }
  c.sd = 0.f;
  if (stochastic) {
    int32_t st = 0;
    if (!cmd::get_real("SSdlK0", c.sd, st)) c.sd = 0.f;
  }
  float &m0 = c.par[0], &s0 = c.par[1], &logn0 = c.par[2], &loga0 = c.par[3], &m1 = c.par[4], &s1 = c.par[5],
        &logn1 = c.par[6], &loga1 = c.par[7], &m2 = c.par[8], &loga2 = c.par[9];
  if (second == "Default tail") {
    m1 = 2.f * m0 - 1.f;
    logn1 = 0.f;
    m2 = 0.f;
  } else if (second == "Aligned with first") {
    m1 = m0;
    logn1 = 0.f;
    m2 = 0.f;
  } else if (second == "Horisontal tail") {
    m1 = logn1 = m2 = 0.f;
  } else if (third == "Aligned with second") {
    // The second slope throughout: the second segment reaches down to zero
    // from the knee at N0, as the two-slope curves of the library are kept.
    // A third segment of the same slope would need a knee at N1 that this
    // tail does not ask for.
    logn1 = 0.f;
    m2 = 0.f;
  } else if (third == "Horisontal tail") {
    m2 = 0.f;
  }
  bool bad = false;
  if (stochastic && c.logk0 <= 0.f) {
    base::MSGPUT("Non-consistent value of  log(K0) = $$$$$$G$$$");
    base::MSGFRE(c.logk0);
    bad = true;
  }
  if (loga && loga0 <= 0.f) bad_value("logA0", loga0, "", bad);
  if (loga && loga0 > 0.f && m0 > 0.f) s0 = std::pow(10.f, (loga0 - logn0) / m0);
  if (!stochastic && s0 <= 0.f) bad_value("S0", s0, "", bad);
  if (logn0 <= 0.f) bad_value("logN0", logn0, "", bad);
  if (logn1 > 0.f && logn1 <= logn0) bad_value("logN1", logn1, " <= logN0", bad);
  if (m1 > 0.f && m1 < m0) bad_value("M1", m1, " <= m0", bad);
  if (m2 > 0.f && m2 < m1) bad_value("M2", m2, " <= m1", bad);
  if (bad) {
    return refuse(name, create, status);
  }
  if (stochastic) {
    loga0 = c.logk0 - 2.f * c.sd;
    s0 = std::pow(10.f, (loga0 - logn0) / m0);
  } else {
    loga0 = m0 * std::log10(s0) + logn0;
  }
  loga1 = m1 > 0.f && s0 > 0.f ? loga0 + (m1 - m0) * std::log10(s0) : 0.f;
  s1 = logn1 > 0.f && s0 > 0.f && m1 > 0.f ? std::pow(10.f, std::log10(s0) - (logn1 - logn0) / m1) : 0.f;
  loga2 = m2 > 0.f && s1 > 0.f ? loga1 + (m2 - m1) * std::log10(s1) : 0.f;
  // The segments as the damage reads them must meet at a positive stress
  // range and end in a positive slope; a curve whose damage is undefined is
  // not stored.
  const numerics::SnCurveFault fault = numerics::snSegmentStructure(c.par).fault;
  if (fault == numerics::SnCurveFault::kNegativeSlope || fault == numerics::SnCurveFault::kBadIntersection) {
    base::MSGPUT(numerics::snCurveFaultText(fault));
    return refuse(name, create, status);
  }
  c.type = type;
  c.name = padded(name, 16);
  int32_t rec = find_row(d.tab, d.nam, name);
  if ((!create && rec == 0) || (create && rec != 0)) {
    status = 1;
    return;
  }
  if (create) {
    int32_t ierr = 0;
    tabledb::DSRECN(d.tab, rec, ierr);
    if (ierr != 0 || rec <= 0) {
      cmd::message({"Cannot establish SN-curve", trim(name), "status", std::to_string(ierr)}, 2);
      status = 1;
      return;
    }
  }
  put_text(d.tab, rec, d.nam, c.name, 16);
  put_text(d.tab, rec, d.txt, c.text, 72);
  put_text(d.tab, rec, d.typ, c.type, 72);
  put_texts(d.tab, rec, d.opt, c.opt, 20);
  int32_t n = 10;
  tabledb::DSXS(tabledb::JPUT, d.tab, rec, d.par, c.par, 10, n);
  n = 3;
  tabledb::DSXS(tabledb::JPUT, d.tab, rec, d.thi, c.thi, 3, n);
  if (d.slk != 0) tabledb::DSXR(tabledb::JPUT, d.tab, rec, d.slk, c.sd);
  cmd::message({"SN-curve", trim(name), verb}, 0);
}

}  // namespace

const HandlerTable& EFCSNC_table() {
  static const HandlerTable t{"EFCSNC",
                              {{"Cre+SNC+Upd"},
                               {"Cha+SNC+Upd", {"Name"}},
                               {"Cha+SNC+Nam+Upd", {"Name"}},
                               {"Cre+SNC+Acc", {"Name", "Curvtype"}},
                               {"Cha+SNC+Acc", {"Name", "Curvtype"}},
                               {"Cre+SNC+Nam+Acc", {"Name"}}}};
  return t;
}

void EFCSNC(std::string_view action, int32_t& status) {
  status = 0;
  switch (cmd::action_index(EFCSNC_table(), action)) {
    case 0: show(false, status); break;
    case 1:
    case 2: show(true, status); break;
    case 3: accept(true, status); break;
    case 4: accept(false, status); break;
    case 5: check_new_name(status); break;
    default: cmd::illegal("EFCSNC", action, status);
  }
}

}  // namespace envfat

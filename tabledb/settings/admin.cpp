// The administration table (one record per session of a model database)
// and the switch into the dictionary directory.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/callname/callname.h"
#include "base/text/text.h"
#include "base/util/util.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "tabledb/settings/settings_internal.h"

namespace tabledb {

namespace {

using settings_detail::fit;
using settings_detail::pad72;

constexpr const char* kNotClosed = "*** NOT CLOSED ***";

struct AdminFields {
  int32_t tab = 0, inx = 0, apn = 0, dbv = 0, apv = 0, dsv = 0, usr = 0, dta = 0, dte = 0, ttl = 0;
};

// The switch: the dictionary directory and, per open "DA", the unit and
// directory it left.
struct DirectorySwitch {
  int32_t dictionary = -1;
  std::vector<std::pair<int32_t, int32_t>> left;
};

DirectorySwitch& directorySwitch() {
  static DirectorySwitch state;
  return state;
}

// Stores a text at the field's width with its used length (at least 1).
void put_text(const AdminFields& f, int32_t rec, int32_t fld, std::string_view text, size_t width,
              int32_t used = -1) {
  std::string t = fit(text, width);
  int32_t n = used > 0 ? used : std::max<int32_t>(1, base::TXLEN(t));
  n = std::min<int32_t>(n, static_cast<int32_t>(width));
  DSXC(JPUT, f.tab, rec, fld, t, n);
}

void get_text(const AdminFields& f, int32_t rec, int32_t fld, std::string& text, size_t width) {
  if (text.empty()) text.assign(width, ' ');
  int32_t n = static_cast<int32_t>(text.size());
  DSXC(JGET, f.tab, rec, fld, text, n);
  // Characters past the used length of the stored text count as blanks.
  std::replace(text.begin(), text.end(), '\0', ' ');
}

// The access-date form: the date in characters 1 to 12, the time from 13.
std::string access_date() {
  std::string date(11, ' '), time(8, ' ');
  base::DATTXT(date);
  base::TIMTXT(time);
  return fit(fit(date, 12) + time, 24);
}

bool lookup(AdminFields& f) {
  int32_t fid = 0, jdyn = 0, st = 0;
  DSNMID("ADM", f.tab, fid, jdyn, st);
  if (st != 0) return false;
  struct Key {
    const char* name;
    int32_t AdminFields::*id;
  } keys[] = {{"ADM.INX", &AdminFields::inx}, {"ADM.APN", &AdminFields::apn}, {"ADM.DBV", &AdminFields::dbv},
              {"ADM.APV", &AdminFields::apv}, {"ADM.DSV", &AdminFields::dsv}, {"ADM.USR", &AdminFields::usr},
              {"ADM.DTA", &AdminFields::dta}, {"ADM.DTE", &AdminFields::dte}, {"ADM.TTL", &AdminFields::ttl}};
  for (const Key& k : keys) {
    int32_t t = 0;
    DSNMID(k.name, t, f.*(k.id), jdyn, st);
    if (st != 0) return false;
  }
  return true;
}

// A new session record; JNOADR with the status when none can be made.
int32_t new_session(const AdminFields& f, int32_t inx, int32_t dbv, std::string_view apn, std::string_view apv,
                    std::string_view ttl, int32_t& status) {
  int32_t rec = JNOADR;
  DERECN(f.tab, rec, status);
  if (status != 0 || rec == JNOADR) return JNOADR;
  std::string user(20, ' ');
  base::USRNAM(user);
  const std::string dta = access_date();
  DSXI(JPUT, f.tab, rec, f.inx, inx);
  DSXI(JPUT, f.tab, rec, f.dbv, dbv);
  put_text(f, rec, f.apn, apn, 16);
  put_text(f, rec, f.apv, apv, 16);
  put_text(f, rec, f.ttl, ttl, 72);
  put_text(f, rec, f.usr, user, 72);
  put_text(f, rec, f.dta, dta, 24);
  put_text(f, rec, f.dte, kNotClosed, 24, std::max<int32_t>(1, base::TXLEN(dta)));
  return rec;
}

int32_t last_session(const AdminFields& f) {
  int32_t rec = JNOADR;
  DSADAD(f.tab, JALLPV, rec);
  return rec;
}

}  // namespace

void DADADM(int32_t& status) {
  status = 0;
  int32_t tab = 0, f = 0;
  DSTAB(tab, fit("ADM", 16), JINIT, pad72("Data Base Administration"));
  struct Def {
    const char* key;
    int32_t kind, len, block;
    const char* text;
  } defs[] = {{"ADM.INX", JIKEY, JNONE, 100, "Session index"},
              {"ADM.APN", JCKEY, 16, 100, "Application name"},
              {"ADM.DBV", JIVAR, JNONE, JNONE, "Application data structure version"},
              {"ADM.APV", JCVAF, 16, JNONE, "Application version identification"},
              {"ADM.DSV", JCVAF, 16, JNONE, "Version id of file handling system (DS)"},
              {"ADM.USR", JCVAF, 72, JNONE, "User names"},
              {"ADM.DTA", JCVAF, 24, JNONE, "Database access date"},
              {"ADM.DTE", JCVAF, 24, JNONE, "Database exit date"},
              {"ADM.TTL", JCVAF, 72, JNONE, "Database title"}};
  for (const Def& d : defs) {
    int32_t kt = d.block == JNONE ? JNONE : 0;
    f = 0;
    DSFLD(f, d.key, d.kind, kt, d.block, JNONE, d.len, pad72(d.text));
  }
}

void DACADM(std::string_view action, std::string& apn, std::string& apv, int32_t& dbv, std::string& ttl,
            int32_t& status) {
  status = 0;
  AdminFields f;
  if (!lookup(f)) {
    status = -1;
    return;
  }
  int32_t nrec = 0;
  DSNREC(f.tab, nrec);
  const std::string act(action.substr(0, base::TXLEN(action)));
  if (act == "INIT") {
    if (nrec > 0) {
      status = -2;
      return;
    }
    new_session(f, 1, dbv, apn, apv, ttl, status);
    return;
  }
  if (act != "CHANGE" && act != "ENTER" && act != "LAST" && act != "EXIT") {
    status = -4;
    return;
  }
  if (nrec == 0) {
    status = -3;
    return;
  }
  const int32_t last = last_session(f);
  if (act == "EXIT") {
    const std::string dta = access_date();
    put_text(f, last, f.dte, dta, 24);
    return;
  }
  int32_t inx = 0;
  DSXI(JGET, f.tab, last, f.inx, inx);
  if (act == "CHANGE") {
    new_session(f, inx + 1, dbv, apn, apv, ttl, status);
    return;
  }
  std::string old_apn(16, ' '), old_apv(16, ' '), old_ttl(72, ' ');
  int32_t old_dbv = 0;
  DSXI(JGET, f.tab, last, f.dbv, old_dbv);
  get_text(f, last, f.apn, old_apn, 16);
  get_text(f, last, f.apv, old_apv, 16);
  get_text(f, last, f.ttl, old_ttl, 72);
  if (act == "ENTER") {
    // The new session records the program that runs it; the database keeps
    // its title.
    if (new_session(f, inx + 1, dbv, apn, apv, old_ttl, status) == JNOADR) return;
  }
  dbv = old_dbv;
  apn = fit(old_apn, apn.empty() ? 16 : apn.size());
  apv = fit(old_apv, apv.empty() ? 16 : apv.size());
  ttl = fit(old_ttl, ttl.empty() ? 72 : ttl.size());
}

void close_session(int32_t& status) {
  settings_detail::DictionaryDirectory dd;
  if (!dd.ok()) {
    status = kErrNoDictionary;
    return;
  }
  std::string apn, apv, ttl;
  int32_t dbv = 0;
  DACADM("EXIT", apn, apv, dbv, ttl, status);
}

void DASDIR(std::string_view action, int32_t& number_or_status) {
  DirectorySwitch& s = directorySwitch();
  const std::string act(action.substr(0, base::TXLEN(action)));
  if (act == "INSTALL") {
    settings_detail::settings_changed();
    s.dictionary = number_or_status;
    return;
  }
  if (act == "DA") {
    int32_t unit = 0, dir = 0;
    DSDIRG(unit, dir);
    s.left.emplace_back(unit, dir);
    number_or_status = 0;
    if (s.dictionary == -1 || unit == 0) {
      number_or_status = -1;
      return;
    }
    if (dir != s.dictionary) {
      int32_t ierr = 0;
      DSDIRC(unit, s.dictionary, ierr);
    }
    return;
  }
  if (act == "RESET") {
    number_or_status = 0;
    if (s.left.empty()) return;
    const auto [unit, dir] = s.left.back();
    s.left.pop_back();
    int32_t cu = 0, cd = 0;
    DSDIRG(cu, cd);
    if (unit != 0 && (unit != cu || dir != cd)) {
      int32_t ierr = 0;
      DSDIRC(unit, dir, ierr);
    }
    return;
  }
  number_or_status = -2;
}

void VERSION_6(std::string& name, std::string& descr, std::string& version, std::string& update,
               std::string& spare, std::string& date) {
  base::fill_library_record("MORVA", "DS Auxiliary library", "1.5-05", "May 14 2014", name, descr, version, update,
                            spare, date);
}

}  // namespace tabledb

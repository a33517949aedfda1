/*
 * Keeps two pieces of run-wide state in function-local statics: the directory switch of EFSDIR and
 * the callbacks handed over through EFINCB_install. A handover has to come before EFINCB, which
 * reads that list when it runs. EFSDIR works in pairs, "EF" saving the current directory and
 * selecting the library's, "RESET" going back. EFCPLO passes the stored identity of the last
 * display to the callback EFCDIS, which it calls by name. The FWD readers first resolve their
 * table and field keys to numbers and give an empty result when one is not defined.
 */
#include <algorithm>
#include "envfat/frame/frame.h"

#include <cmath>
#include <vector>

#include "base/callname/callname.h"
#include "envfat/commands/commands.h"
#include "ui/menu/cbktable.h"
#include "base/msg/message.h"
#include "base/text/text.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/core/registry.h"
#include "ui/menu/protocol.h"

namespace envfat {

namespace {

// Directory state of the library for the run.
struct EnvironmentDirectory {
  // -1 means not looked up yet: EFSDIR finds the directory on its first call with an option other
  // than INSTALL and keeps it for later calls.
  int32_t library_dir = -1;  // the settings dictionary's directory once known
  // The two saved values describe the caller's directory only while switched is true.
  int32_t saved_unit = 0;    // remembered by "EF", restored by "RESET"
  int32_t saved_dir = 0;
  // A flag and not a counter: a second "EF" changes nothing, so the first "RESET" already ends the
  // switch.
  bool switched = false;
};

EnvironmentDirectory& environmentDirectory() {
  static EnvironmentDirectory state;
  return state;
}

[[noreturn]] void directory_not_installed() {
  base::MSGPUT("PROGRAMMING ERROR:");
  base::MSGATX(1, "EFSDIR cannot be called with an option other");
  base::MSGATX(1, "than INSTALL before DASDIR has been");
  base::MSGATX(1, "called with the INSTALL option.");
  base::MSGSYS("EFSDIR");
}

// The command callbacks of the library, installed by EFINCB in this order
// with their tables of handled action texts. The displays and prints of the
// environment live in the display module, which hands them over through
// EFINCB_install; a callback without a routine is not installed.
struct Callback {
  const char* name;
  ui::CbkComputational routine;
  const ui::LuCbkTable& (*table)();
};
constexpr Callback kCallbacks[] = {
    {"EFCASS", &EFCASS, &EFCASS_table}, {"EFCCRE", &EFCCRE, &EFCCRE_table}, {"EFCDEL", &EFCDEL, &EFCDEL_table},
    {"EFCDIS", nullptr, nullptr},       {"EFCPRI", nullptr, nullptr},       {"EFCLST", &EFCLST, &EFCLST_table},
};

struct Handed {
  std::string name;
  ui::CbkComputational routine;
  const ui::LuCbkTable& (*table)();
};
// Built at first use, so EFINCB_install also finds a constructed list when it is called during the
// static initialization of another source file.
std::vector<Handed>& handedCallbacks() {
  static std::vector<Handed> h;
  return h;
}

}  // namespace

void EFINCB_install(std::string_view name, ui::CbkComputational routine, const ui::LuCbkTable& (*table)()) {
  for (Handed& h : handedCallbacks())
    if (h.name == name) {
      // A second handover under the same name replaces the first, so a name stands in the list
      // once.
      h.routine = routine;
      h.table = table;
      return;
    }
  handedCallbacks().push_back({std::string(name), routine, table});
}

std::string padded(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, std::min(text.size(), width)));
  s.resize(width, ' ');
  return s;
}

// A failed lookup and a field number that is not positive both give 0, so callers need one test
// before they use the number.
int32_t field_id(std::string_view key) {
  int32_t t = 0, f = 0, dyn = 0, st = 0;
  tabledb::DSNMID(key, t, f, dyn, st);
  return st == 0 && f > 0 ? f : 0;
}

int32_t table_id(std::string_view key) {
  int32_t t = 0, f = 0, dyn = 0, st = 0;
  tabledb::DSNMID(key, t, f, dyn, st);
  return st == 0 && t > 0 ? t : 0;
}

// __DATE__ is the day this source file was compiled, so the recorded date moves only when this
// file is rebuilt.
void VERSION_3(std::string& name, std::string& description, std::string& version, std::string& field4,
               std::string& field5, std::string& date) {
  base::fill_library_record("HAVKO", "Environment and Fatigue module", "3.5-12", __DATE__, name, description,
                            version, field4, field5, date);
}

namespace {

// The callback C with its routine and table, the handed-over ones in the
// place the library leaves for them; false when it has none.
bool installable(const Callback& c, ui::CbkComputational& routine, const ui::LuCbkTable& (*&table)()) {
  // The routine of the fixed row wins: the list is consulted only while routine is null, so a
  // handover named "EFCASS" has no effect.
  routine = c.routine;
  table = c.table;
  for (const Handed& h : handedCallbacks())
    if (routine == nullptr && h.name == c.name) {
      routine = h.routine;
      table = h.table;
    }
  return routine != nullptr && table != nullptr;
}

}  // namespace

void EFINCB() {
  for (const Callback& c : kCallbacks) {
    ui::CbkComputational routine = nullptr;
    const ui::LuCbkTable& (*table)() = nullptr;
    // A row still without routine or table is passed over without a message; a handover made
    // afterwards is not picked up by this call.
    if (!installable(c, routine, table)) continue;
    ui::AIRGCB(ui::kCbkComputational, routine, c.name);
    ui::LuCbkTableAdd(table());
  }
}

// Applies the same test to the same rows as EFINCB but registers nothing. The pointers refer to
// the objects the table functions return by reference, not to copies.
std::vector<const ui::LuCbkTable*> EFINCB_tables() {
  std::vector<const ui::LuCbkTable*> out;
  for (const Callback& c : kCallbacks) {
    ui::CbkComputational routine = nullptr;
    const ui::LuCbkTable& (*table)() = nullptr;
    if (installable(c, routine, table)) out.push_back(&table());
  }
  return out;
}

void EFSDIR(std::string_view option, int32_t& status) {
  EnvironmentDirectory& s = environmentDirectory();
  status = 0;
  // Cutting the option at its text length lets a blank-padded "EF  " compare equal to "EF".
  const std::string opt = padded(option, static_cast<std::size_t>(std::max<int32_t>(base::TXLEN(option), 0)));
  // INSTALL skips this lookup, so it may come before the settings dictionary exists. Any other
  // option stops the run when the dictionary's directory cannot be selected.
  if (s.library_dir == -1 && opt != "INSTALL") {
    int32_t st = 0;
    tabledb::DASDIR("DA", st);
    if (st != 0) directory_not_installed();
    int32_t unit = 0, dir = 0;
    // The directory has to be read between the two DASDIR calls: after RESET the caller's
    // directory is current again and would be taken for the library's.
    tabledb::DSDIRG(unit, dir);
    s.library_dir = dir;
    tabledb::DASDIR("RESET", st);
  }
  if (opt == "EF") {
    if (s.switched) return;
    if (s.library_dir <= 0) {
      status = -1;
      return;
    }
    tabledb::DSDIRG(s.saved_unit, s.saved_dir);
    s.switched = true;
    // A caller already in the library's directory needs no change, yet switched is set so that its
    // "RESET" is still matched. With library directory 1 and caller directory 2, "EF" saves 2 and
    // selects 1, and "RESET" selects 2.
    if (s.library_dir == s.saved_dir) return;
    int32_t st = 0;
    tabledb::DSDIRC(s.saved_unit, s.library_dir, st);
    status = st;
  } else if (opt == "RESET") {
    if (!s.switched) return;
    s.switched = false;
    if (s.saved_dir == s.library_dir) return;
    int32_t st = 0;
    tabledb::DSDIRC(s.saved_unit, s.saved_dir, st);
    status = st;
  } else if (opt != "INSTALL") {
    status = -2;
  }
}

void EFCPLO(std::string_view action, int32_t& status) {
  int32_t destination = 0;
  tabledb::DAGEIC("DISP DESTINA", destination);
  status = 0;
  const std::string act = padded(action, static_cast<std::size_t>(std::max<int32_t>(base::TXLEN(action), 0)));
  // The display destination is a shared setting that may be changed below, so each return path has
  // to run this first.
  auto restore = [&] { tabledb::DACHIC("DISP DESTINA", destination); };
  if (act != "Plo+Acc" && act != "Fil+Plo+Acc" && act != "Dis+Ref+Acc") {
    base::MSGPUT("Callback to S/R EFCPLO is illegal. Action code:");
    base::MSGPUT(action);
    base::MSGUSE(5);
    status = 1;
    restore();
    return;
  }
  std::string display(60, ' ');
  tabledb::DAGETC("DISPLAY ACTION", display);
  if (base::TXLEN(display) == 0) {
    base::MSGPUT("No display has been performed");
    base::MSGUSE(2);
    status = 1;
    restore();
    return;
  }
  // "Fil+Plo+Acc" contains "Plo+Acc" and also gets destination 2; "Dis+Ref+Acc" keeps the current
  // one.
  if (act.find("Plo+Acc") != std::string::npos) tabledb::DACHIC("DISP DESTINA", 2);
  ui::AISELB();
  std::string name(8, ' ');
  float space = 0.f;
  tabledb::DAGETC("DISPLAY ID Name", name);
  tabledb::DAGERC("DISPLAY ID Space", space);
  int32_t st = 0;
  ui::XSPTXT("Name", name, st);
  if (st != 0) status = 1;
  ui::XSPREA("Space", space, st);
  if (st != 0) status = 1;
  // The names of the last display are SN-curve names (16 characters) or
  // function names (8): they are given back whole.
  std::vector<std::string> members(1000, std::string(16, ' '));
  // The count stays 0 when the name table does not exist, and MName is then marked undefined
  // instead of being passed as an empty list.
  int32_t count = 0, ast = 0;
  if (tabledb::DAEXIS("TA", "DISPLAY ID Mname"))
    tabledb::DAGETA("DISPLAY ID Mname", 1000, 1, count, members, 16, ast);
  if (count > 0) {
    int32_t stored = 0;
    ui::XSPTVC("MName", std::span<const std::string>(members.data(), static_cast<std::size_t>(count)), count,
               stored, st);
  } else {
    ui::AIUNDF("MName", st);
  }
  if (st != 0) status = 1;
  // The display is repeated only when the name, the space and the member names were all handed
  // over; otherwise the callback would run on incomplete input.
  if (status == 0) {
    std::string text = padded(display, static_cast<std::size_t>(base::TXLEN(display)));
    int32_t dst = 0;
    base::CALLT2("EFCDIS", text, dst);
    int32_t call = 0;
    // The outcome of the call by name is checked apart from the callback's own status: dst counts
    // only when call is 0.
    base::CALLST(1, call);
    status = call != 0 ? 1 : dst;
  }
  restore();
}

// "INRC  12" gives 12. A name of four characters or fewer, or one with a blank tail, gives status
// -1, and number then keeps its old value.
void EFGNUM(std::string_view name, int32_t& number, int32_t& status) {
  status = 0;
  const std::string_view tail = name.size() > 4 ? name.substr(4) : std::string_view{};
  int32_t ierr = 0;
  const int32_t v = base::TXTOIN(tail, ierr);
  if (ierr != 0 || base::TXLEN(tail) == 0) {
    status = -1;
    return;
  }
  number = v;
}

// The length of the name passed in is kept, so the caller chooses the width: eight blanks with
// code 4 and number 12 become "INRC  12". An unlisted code leaves the name as it is with status 0.
void RGENAM(int32_t code, int32_t number, std::string& name, int32_t& status) {
  status = 0;
  std::string prefix;
  switch (code) {
    case 4: prefix = "INRC"; break;
    case 5: prefix = "INRS"; break;
    case 6: prefix = "ISTR"; break;
    case 0: prefix = padded(name.substr(0, std::min<std::size_t>(4, static_cast<std::size_t>(base::TXLEN(name)))), 4); break;
    default: return;
  }
  const std::size_t width = name.size();
  name = padded(prefix, width);
  std::string digits;
  if (number < 1 || number > 9999) {
    digits = "****";
    status = -1;
  } else {
    digits = std::to_string(number);
    digits.insert(0, 4 - digits.size(), ' ');
  }
  // The second condition keeps the digits inside a name shorter than eight characters.
  for (std::size_t i = 0; i < 4 && 4 + i < width; ++i) name[4 + i] = digits[i];
}

void EFWDAN(int32_t maxn, int32_t& n, std::span<float> angles, int32_t& status) {
  n = 0;
  status = 0;
  const int32_t tab = table_id("FWD");
  if (tab == 0 || field_id("FWD.DIR") == 0 || field_id("FWD.ANG") == 0) return;
  const std::vector<float> all = waveDirectionRadians();
  int32_t rows = 0;
  tabledb::DSNREC(tab, rows);
  const int32_t cap = std::min<int32_t>(maxn, static_cast<int32_t>(angles.size()));
  for (const float radians : all) {
    if (n >= cap) break;
    // 5729.5776 is 100 * 180 / pi, so the angle is rounded to whole hundredths of a degree:
    // 1.5707964 rad gives 9000 and then 90.
    const float hundredths = static_cast<float>(std::lround(radians * 5729.5776f));
    float deg = hundredths / 100.f;
    if (std::fabs(deg) < 0.001f) deg = 0.f;
    angles[static_cast<std::size_t>(n++)] = deg;
  }
  status = rows > n ? rows - n : 0;
}

std::vector<float> waveDirectionRadians() {
  std::vector<float> out;
  const int32_t tab = table_id("FWD"), dir = field_id("FWD.DIR"), ang = field_id("FWD.ANG");
  if (tab == 0 || dir == 0 || ang == 0) return out;
  int32_t rows = 0;
  tabledb::DSNREC(tab, rows);
  for (int32_t i = 1; i <= rows; ++i) {
    int32_t rec = 0;
    // Fetches the i-th record, counted from 1, in the order of FWD.DIR, so the result does not
    // depend on the order in which the rows were stored.
    tabledb::DSADIX(tab, dir, tabledb::JNONE, i, rec);
    if (rec <= 0) continue;
    float radians = 0.f;
    tabledb::DSXR(tabledb::JGET, tab, rec, ang, radians);
    out.push_back(radians);
  }
  return out;
}

bool waveFrequencyRange(float& lowest, float& highest) {
  lowest = highest = 0.f;
  const int32_t tab = table_id("FWD"), omg = field_id("FWD.OMG");
  if (tab == 0 || omg == 0) return false;
  bool any = false;
  std::vector<float> w(720, 0.f);
  // The search starts from JNOADR and feeds each record address back in to get the next one; an
  // address of 0 or less ends it.
  for (int32_t rec = tabledb::JNOADR;;) {
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    if (rec <= 0) break;
    int32_t held = 0;
    tabledb::DSXS(tabledb::JGET, tab, rec, omg, w, 720, held);
    for (int32_t i = 0; i < held && i < 720; ++i) {
      const float v = w[static_cast<std::size_t>(i)];
      // Written as a negation so that NaN is skipped along with zero and negative values.
      if (!(v > 0.f)) continue;
      lowest = any ? std::min(lowest, v) : v;
      highest = any ? std::max(highest, v) : v;
      any = true;
    }
  }
  return any;
}

// The tolerance is inclusive and the first match wins, even if a later value is closer.
int32_t EFFTOL(float value, std::span<const float> list, int32_t n, float tol) {
  const int32_t m = std::min<int32_t>(n, static_cast<int32_t>(list.size()));
  for (int32_t i = 0; i < m; ++i)
    if (std::fabs(value - list[static_cast<std::size_t>(i)]) <= tol) return i + 1;
  return -1;
}

void EFSORT(int32_t option, int32_t n, std::span<float> values, std::span<int32_t> perm) {
  const int32_t m = std::min<int32_t>({n, static_cast<int32_t>(values.size()), static_cast<int32_t>(perm.size())});
  for (int32_t i = 0; i < m; ++i) perm[static_cast<std::size_t>(i)] = i + 1;
  for (int32_t i = 0; i + 1 < m; ++i)
    for (int32_t j = i + 1; j < m; ++j) {
      float& a = values[static_cast<std::size_t>(i)];
      float& b = values[static_cast<std::size_t>(j)];
      // Equal values stay put in ascending order but are exchanged in descending order: {2, 2}
      // gives the permutation {1, 2} with option 1 and {2, 1} with option 2.
      const bool swap = option == 1 ? a > b : a <= b;
      if (swap) {
        std::swap(a, b);
        std::swap(perm[static_cast<std::size_t>(i)], perm[static_cast<std::size_t>(j)]);
      }
    }
}

}  // namespace envfat

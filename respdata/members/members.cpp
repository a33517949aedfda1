/*
 * Keeps the current member selection and walks it, copies it into named member sets, and finds
 * members for a set by section, by the line between two joints, by display window or by pick. A
 * selection text is first resolved to a set, one member or the whole list; the walk and the copy
 * share that step. The walk keeps its place in one process-wide state, so one walk runs at a time
 * and a new one ends the last. The selectors step through the member list on their own, leave that
 * state alone, and pass each hit on to the set and to the display if one is installed.
 */
#include "respdata/members/members.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "numerics/linalg/linalg.h"
#include "respdata/access/rowio.h"
#include "tabledb/core/ds.h"
#include "tabledb/sets/sets.h"
#include "ui/core/exchange.h"

namespace respdata {

namespace {

// Place of the joint walk, kept apart from the member walk so that the two can be interleaved.
struct JointWalk {
  int32_t position = -1;
};
JointWalk& jointWalk() {
  static JointWalk walk;
  return walk;
}
DisplayService& displayService() {
  static DisplayService service;
  return service;
}

// Indices into the column list of mem(); the order here must match the order of the names there.
enum { kNam, kKey, kSec, kJnt };
TableIds& mem() {
  static TableIds ids("MEM", {"MEM.NAM", "MEM.KEY", "MEM.SEC", "MEM.JNT"});
  return ids;
}
TableIds& jnt() {
  static TableIds ids("JNT", {"JNT.NAM", "JNT.XYZ"});
  return ids;
}

// Picks that end without a double click are bounded.
constexpr int32_t kMaxPicks = 100000;

// The fixed form in which selection texts are compared: "ALL" becomes "     ALL".
std::string right_justified(std::string_view text) {
  std::string t = fit(text, 8);
  base::TXCONV(t, "Right");
  return t;
}

void no_selection() {
  base::MSGPUT("A Selection of Members is not defined.");
  base::MSGUSE(1);
}

void set_not_stored(std::string_view name) {
  base::MSGPUT("The set $$$$$$$$ cannot be stored in the model database.");
  base::MSGFTX(fit(name, 8));
  base::MSGUSE(2);
}

void unknown_member(std::string_view text) {
  base::MSGPUT("Member $$$$$$$$ does not exist.");
  base::MSGFTX(fit(text, 8));
  base::MSGUSE(1);
}

// The next MEM record after REC in list order with a key not negative.
int32_t next_member(int32_t rec) {
  // Zero or a negative REC starts at the head of the list, so a loop begins with next_member(-1)
  // and runs while the result is positive.
  TableIds& m = mem();
  if (!m.resolve()) return -1;
  int32_t r = rec > 0 ? rec : tabledb::JNOADR;
  for (;;) {
    tabledb::DSADAD(m.tab(), tabledb::JALLNX, r);
    if (r == tabledb::JNOADR || r <= 0) return -1;
    if (get_int(m.tab(), r, m[kKey]) >= 0) return r;
  }
}

// What a selection text names, without changing the selection state.
struct Source {
  // kUndefined means that the current selection was asked for while none is defined; kUnknown
  // means that a name matched neither a member nor a set.
  enum Kind { kAll, kSet, kMember, kUndefined, kUnknown } kind;
  int32_t id = 0;  // the set or the member record
};
// Shared by FSMINI and FSMADD so that both read a text the same way. It only reports; FSMINI alone
// turns the answer into state, which lets FSMADD refuse a text without disturbing the selection.
Source selection_source(std::string_view text, int32_t dir) {
  const SelectionState& s = selectionState();
  TableIds& m = mem();
  const std::string t = right_justified(text);
  if (t == "        " || t == " CURRENT" || t == " Current") {
    if (s.current_set < 0) return {Source::kUndefined};
    if (s.current_set > 0) return {Source::kSet, s.current_set};
    // No set current: the " DEFAULT" set when it holds members, else all.
    int32_t set = 0;
    bool found = false;
    tabledb::DMFIND(" DEFAULT", m.tab(), set, found);
    bool complement = false;
    int32_t count = 0;
    if (found && set > 0) tabledb::DMINFO(set, dir, 0, m.tab(), complement, count);
    // A complement set with a count of zero still counts as holding members, so only a plain empty
    // " DEFAULT" falls back to the whole list.
    if (!found || set <= 0 || (count == 0 && !complement)) return {Source::kAll};
    return {Source::kSet, set};
  }
  if (t == "     ALL" || t == "     All") return {Source::kAll};
  // A name as given, else right-justified as the dialogs store names (so
  // that "DEFAULT" names the set " DEFAULT"); a member before a set.
  const std::string given = fit(text, 8);
  for (const std::string& name : {given, t})
    if (const int32_t rec = find_named(m.tab(), m[kNam], name, 8); rec != 0) return {Source::kMember, rec};
  for (const std::string& name : {given, t}) {
    int32_t set = 0;
    bool found = false;
    tabledb::DMFIND(name, m.tab(), set, found);
    if (found && set > 0) return {Source::kSet, set};
  }
  return {Source::kUnknown};
}

// Joint records of a member, at most 16. The count read is clamped before the resize, so an odd
// count cannot enlarge the list or make it negative.
std::vector<int32_t> joints_of(int32_t rec) {
  TableIds& m = mem();
  std::vector<int32_t> j(16, 0);
  int32_t used = 0;
  tabledb::DSXJ(tabledb::JGET, m.tab(), rec, m[kJnt], j, 16, used);
  j.resize(static_cast<std::size_t>(std::clamp(used, 0, 16)));
  return j;
}

// Section names of a member, at most 64 entries of 8 characters.
std::vector<std::string> sections_of(int32_t rec) {
  TableIds& m = mem();
  std::vector<std::string> s(64, std::string(8, ' '));
  int32_t used = 0, nchar = 0;
  tabledb::DSXT(tabledb::JGET, m.tab(), rec, m[kSec], s, 8, 64, used, nchar);
  s.resize(static_cast<std::size_t>(std::clamp(used, 0, 64)));
  return s;
}

// False, with XYZ untouched, when the record number is not positive, the record does not exist or
// fewer than three coordinates are stored.
bool joint_xyz(int32_t jrec, float xyz[3]) {
  TableIds& j = jnt();
  if (!j.resolve() || jrec <= 0 || !tabledb::DSRECX(jrec, j.tab())) return false;
  const auto v = get_reals(j.tab(), jrec, j[1], 3);
  if (v.size() < 3) return false;
  std::copy(v.begin(), v.end(), xyz);
  return true;
}

// The two joints of a member with exactly two valid joints.
bool member_ends(int32_t rec, float a[3], float b[3]) {
  // Members with one joint or with three and more are skipped by the geometric selectors, because
  // those test a straight line between two ends.
  const auto j = joints_of(rec);
  return j.size() == 2 && joint_xyz(j[0], a) && joint_xyz(j[1], b);
}

// The one place where selectors change a set. Only "Exclude" removes; any other action adds. The
// display is told after the set has changed, and the set is changed even when no display is
// installed.
void apply(std::string_view action, int32_t set, int32_t idir, int32_t isub, int32_t rec) {
  const std::string a = fit(action, 7);
  const int32_t type = mem().tab();
  if (a == "Exclude") tabledb::DMREMO(set, idir, isub, type, rec);
  else tabledb::DMADDO(set, idir, isub, type, rec);
  if (displayService().show_member) displayService().show_member(action, rec);
}

// The value read counts only with status 0; otherwise the default is returned, whatever the call
// left in the variable.
float dialog_real(std::string_view key, float dflt) {
  float v = dflt;
  int32_t st = 0;
  ui::XSGREA(key, v, st);
  return st == 0 ? v : dflt;
}

// Window corners and the modelling transformation; false without a display.
struct View {
  float lo[2] = {0, 0}, hi[2] = {1, 1};
  std::array<float, 16> t{};
};
// The window corners are the images of the device points (0,0) and (1,1), taken afresh at each
// call so that they belong to the view now shown.
bool current_view(View& v) {
  DisplayService& d = displayService();
  if (!d.ndc_to_window || !d.model_transform) return false;
  float z = 0;
  d.ndc_to_window(0, 0, 0, v.lo[0], v.lo[1], z);
  d.ndc_to_window(1, 1, 0, v.hi[0], v.hi[1], z);
  d.model_transform(v.t);
  return true;
}
// Multiplies the 4 by 4 matrix by the point with a fourth coordinate of 1, which lets the
// translation take part. There is no division by the resulting fourth coordinate; callers use the
// first two as they are.
void transformed(const View& v, const float p[3], float out[4]) {
  const float in[4] = {p[0], p[1], p[2], 1.0f};
  numerics::MXMULT(v.t.data(), in, out, 4, 4, 1);
}

}  // namespace

SelectionState& selectionState() {
  static SelectionState state;
  return state;
}

void set_display_service(DisplayService service) { displayService() = std::move(service); }

// Packs the name into two words with the first character in the highest byte, so that comparing
// the words as integers orders ASCII names alphabetically. "Memb0001" gives 0x4D454D42 and
// 0x30303031. The record is read in directory IDIR, and the directory found on entry is restored
// afterwards, since the sort calls this in the middle of other work.
void FSMKEY(int32_t idir, int32_t, int32_t iarec, int32_t idfld, std::array<int32_t, 2>& key) {
  int32_t saved = 0, st = 0;
  RSGDIR(saved);
  if (idir != saved) RSSDIR(idir, st);
  std::string name(8, ' ');
  TableIds& m = mem();
  if (m.resolve()) name = get_text(m.tab(), iarec, idfld > 0 ? idfld : m[kNam], 8);
  for (int w = 0; w < 2; ++w) {
    uint32_t v = 0;
    for (int c = 0; c < 4; ++c)
      v = (v << 8) | static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(name[static_cast<std::size_t>(4 * w + c)])));
    key[static_cast<std::size_t>(w)] = static_cast<int32_t>(v);
  }
  if (idir != saved) RSSDIR(saved, st);
}

// IAREC tells the outcome: -1 refused, 0 a walk over a set or the whole list, positive the record
// of the single member named. In the last case FSMNXT still delivers that member once.
void FSMINI(std::string_view text, int32_t& iarec) {
  iarec = 0;
  SelectionState& s = selectionState();
  // A walk still open is ended first, so that its set is closed before
  // another one is opened (or the same one opened again).
  FSMEND();
  s.position = -1;
  int32_t dir = 0;
  RSGDIR(dir);
  TableIds& m = mem();
  if (!m.resolve()) {
    iarec = -1;
    return;
  }
  const Source src = selection_source(text, dir);
  switch (src.kind) {
    case Source::kUndefined:
      no_selection();
      iarec = -1;
      return;
    case Source::kUnknown:
      unknown_member(text);
      // After an unknown name the selection is undefined, so a following blank or " CURRENT" text
      // is refused as well instead of falling back to an older set.
      s.current_set = -1;
      iarec = -1;
      return;
    case Source::kAll:
      // With 0 stored here, a later blank text goes through the " DEFAULT" test again and need not
      // mean the whole list.
      s.current_set = 0;
      s.walking = true;
      return;
    case Source::kMember:
      // A single member is held in the position alone; current_set keeps its value, so naming a
      // member does not replace the current selection.
      s.walking = false;
      s.position = src.id;
      iarec = src.id;
      return;
    case Source::kSet:
      break;
  }
  s.current_set = src.id;
  const int32_t nam = m[kNam];
  // Sorting comes before the set is opened, so a set is walked in order of member name, while the
  // walk over the whole list follows list order.
  tabledb::DMSORT(s.current_set, dir, 0, m.tab(), 2, true, 0,
                  [nam](int32_t d, int32_t, int32_t type, int32_t object, void*, std::span<int32_t> keys) {
                    std::array<int32_t, 2> k{};
                    FSMKEY(d, type, object, nam, k);
                    for (std::size_t i = 0; i < keys.size() && i < 2; ++i) keys[i] = k[i];
                  },
                  nullptr);
  tabledb::DMOPEN(s.current_set);
  tabledb::DMSTRT(s.current_set, m.tab());
  // Remembered separately because current_set is shared state and may be changed before the walk
  // ends; FSMEND must close the set that was opened here.
  s.open_set = s.current_set;
  s.walking = true;
}

void FSMNXT(int32_t& iarec) {
  SelectionState& s = selectionState();
  // Not walking: the position holds a single member or -1. It is handed out and cleared, so the
  // first call gives the member and the next gives -1.
  if (!s.walking) {
    iarec = s.position;
    s.position = -1;
    return;
  }
  if (s.current_set > 0) {
    int32_t d = 0, d2 = 0, type = 0, obj = -1;
    tabledb::DMNEXT(s.current_set, d, d2, type, obj);
    iarec = obj > 0 ? obj : -1;
    return;
  }
  if (s.current_set == 0) {
    iarec = next_member(s.position);
    // At the end the position becomes -1, which is also the start. A caller must stop at the first
    // -1, as one more call would begin the list again.
    s.position = iarec;
    return;
  }
  no_selection();
  iarec = -1;
}

void FSMEND() {
  SelectionState& s = selectionState();
  // Leaving early keeps the position of a single member that FSMNXT has still to deliver, and
  // makes a second call harmless.
  if (!s.walking) return;
  if (s.open_set > 0) tabledb::DMCLOS(s.open_set);
  else if (s.current_set == 0) s.position = -1;
  s.open_set = 0;
  s.walking = false;
}

void name_member_set(int32_t set, std::string_view name) {
  // The set names live in the object-set table, the table of SET.NAM.
  static TableIds sets("SET.NAM", {"SET.NAM"});
  // The number of a set is also its record number in the object-set table, so the name is written
  // straight to record SET.
  if (set > 0 && sets.resolve()) put_text(sets.tab(), set, sets[0], name, 8);
}

// Works in three steps: resolve the text, empty or create the target set, then fill it. Store
// failures are noticed by comparing the global failure count with its value at the start.
void FSMADD(std::string_view text, std::string_view setname, int32_t& status) {
  status = 0;
  TableIds& m = mem();
  if (!m.resolve()) {
    status = -1;
    return;
  }
  int32_t dir = 0;
  RSGDIR(dir);
  // What the text selects is known before the set is touched, so that a
  // refused copy leaves the set as it was.
  const Source src = selection_source(text, dir);
  if (src.kind == Source::kUndefined || src.kind == Source::kUnknown) {
    if (src.kind == Source::kUndefined) no_selection();
    else unknown_member(text);
    status = -1;
    return;
  }
  int32_t set = 0;
  bool found = false;
  // A set that cannot be stored whole is not kept: a failed store of its
  // record or of a node of its tree is reported and the set is removed.
  const int64_t failures = tabledb::ds_store_failures();
  tabledb::DMFIND(fit(setname, 8), m.tab(), set, found);
  // The set names live in the object-set table, the table of SET.NAM.
  static TableIds sets("SET.NAM", {"SET.NAM"});
  const bool created = !(found && set > 0);
  if (!created) {
    // Emptying the target would also empty the source here, and the set already holds what is
    // wanted.
    if (src.kind == Source::kSet && src.id == set) return;
    tabledb::DMREMT(set, dir, 0, m.tab());
  } else {
    tabledb::DMCREA(set);
    if (set == tabledb::JNOADR || set <= 0) {
      set_not_stored(setname);
      status = -1;
      return;
    }
    tabledb::DMADDT(set, dir, 0, m.tab());
    name_member_set(set, setname);
  }
  switch (src.kind) {
    case Source::kSet:
      // A set is copied by uniting it with the emptied target, without visiting its members one by
      // one.
      tabledb::DMUNIO(set, src.id);
      break;
    case Source::kMember:
      tabledb::DMADDO(set, dir, 0, m.tab(), src.id);
      break;
    default:
      // The loop stops at the first failed store rather than running through the remaining
      // members.
      for (int32_t rec = next_member(-1); rec > 0 && tabledb::ds_store_failures() == failures;
           rec = next_member(rec))
        tabledb::DMADDO(set, dir, 0, m.tab(), rec);
      break;
  }
  if (tabledb::ds_store_failures() != failures) {
    set_not_stored(setname);
    // Only a set created by this call is deleted; one that existed before keeps its record and
    // name.
    if (created && sets.resolve()) tabledb::DERECD(sets.tab(), set);
    status = -1;
  }
}

void FSJINI(int32_t& iarec) {
  jointWalk().position = -1;
  iarec = 0;
}

// The position is stored even when it is -1, so after the end another call starts again from the
// first joint.
void FSJNXT(int32_t& iarec) {
  TableIds& j = jnt();
  iarec = -1;
  if (!j.resolve()) return;
  int32_t r = jointWalk().position > 0 ? jointWalk().position : tabledb::JNOADR;
  tabledb::DSADAD(j.tab(), tabledb::JALLNX, r);
  iarec = r > 0 ? r : -1;
  jointWalk().position = iarec;
}

void FSJEND() { jointWalk().position = -1; }

// Looks in the current directory first and in directory 1 second, unless that is where it already
// is. A section marked deleted in the current directory ends the search with -1, so one of the
// same name in directory 1 is not considered. IDIR returns the directory of the hit, and the
// current directory is set back after the second pass.
void FGCADR(std::string_view name, int32_t& idir, int32_t& iarec, int32_t& status) {
  static TableIds sec("SEC", {"SEC.NAM"}, {"SEC.VIS"});
  RSGDIR(idir);
  const int32_t here = idir;
  status = -2;
  iarec = 0;
  for (int32_t pass = 0; pass < 2 && status == -2; ++pass) {
    int32_t st = 0;
    if (pass == 1) {
      if (here == 1) break;
      RSSDIR(1, st);
    }
    const int32_t rec = st == 0 && sec.resolve() ? find_named(sec.tab(), sec[0], name, 8) : 0;
    if (rec != 0) {
      iarec = rec;
      idir = pass == 0 ? here : 1;
      // The mark is read only when the SEC.VIS column has an id; without it a section found counts
      // as present.
      status = sec[1] > 0 && get_int(sec.tab(), rec, sec[1]) == 1 ? -1 : pass;
    }
    if (pass == 1) RSSDIR(here, st);
  }
}

void FSMSEC(std::string_view action, int32_t set, int32_t idir, int32_t isub, int32_t& status) {
  status = 0;
  std::string name(8, ' ');
  FGDTXT("Sec", name, status);
  if (status > 0) {
    base::MSGPUT("Section Name is not specified.");
    base::MSGUSE(1);
    status = 1;
    return;
  }
  if (status < 0) {
    base::MSGPUT("FSMSEC Error from Lumbra  ISTAT: $$$$$$$$");
    base::MSGFIN(status);
    base::MSGUSE(2);
    return;
  }
  int32_t sdir = 0, srec = 0;
  FGCADR(name, sdir, srec, status);
  if (status == -2 || status == -1) {
    base::MSGPUT(status == -2 ? "Section $$$$$$$$ does not exist." : "Section $$$$$$$$ has been deleted.");
    base::MSGFTX(name);
    base::MSGUSE(1);
    status = 1;
    return;
  }
  // FGCADR gives 1 for a section found in directory 1, which is a success, whereas 1 from this
  // selector means that the request was refused.
  status = 0;
  if (!mem().resolve()) return;
  // A member is found when any of its section entries names the section.
  for (int32_t rec = next_member(-1); rec > 0; rec = next_member(rec)) {
    const auto secs = sections_of(rec);
    // Testing for any match applies a member once even if several of its entries name the section.
    if (std::any_of(secs.begin(), secs.end(), [&](const std::string& s) { return same_name(s, name, 8); }))
      apply(action, set, idir, isub, rec);
  }
}

// Selects members lying along the line from joint Start to joint End. Both ends of a member must
// be near the line, so one that merely crosses it is left out.
void FSMJTL(std::string_view action, int32_t set, int32_t idir, int32_t isub, int32_t& status) {
  status = 0;
  std::string start(8, ' '), end(8, ' ');
  int32_t s1 = 0, s2 = 0;
  FGDTXT("Start", start, s1);
  FGDTXT("End", end, s2);
  if (s1 != 0 || s2 != 0) {
    base::MSGPUT("Joint name not specified.");
    base::MSGUSE(1);
    status = 1;
    return;
  }
  TableIds& j = jnt();
  float a[3], b[3];
  for (auto [text, p] : {std::pair{&start, a}, std::pair{&end, b}}) {
    const int32_t rec = j.resolve() ? find_named(j.tab(), j[0], *text, 8) : 0;
    if (rec == 0 || !joint_xyz(rec, p)) {
      base::MSGPUT("No Joint with this name: $$$$$$$$");
      base::MSGFTX(*text);
      base::MSGUSE(1);
      return;
    }
  }
  const float tol = dialog_real("Tolerance", 1.0f);
  const float len = std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
  // Start and end at one joint: a member is found when both its joints lie
  // within the tolerance of it (the line parameter does not count).
  const bool point = len == 0.0f;
  // The tolerance expressed in the line parameter, which runs from 0 at Start to 1 at End. With
  // tolerance 1 and length 10 it is 0.1, so an end 10.5 along the line (t = 1.05) is accepted and
  // one at 11.2 (t = 1.12) is not. For a line of no length the division is avoided.
  const float m = point ? 0.0f : tol / len;
  if (!mem().resolve()) return;
  for (int32_t rec = next_member(-1); rec > 0; rec = next_member(rec)) {
    float p[2][3];
    if (!member_ends(rec, p[0], p[1])) continue;
    bool found = true;
    for (const auto& q : p) {
      float z[3], d = 0, t = 0;
      numerics::LSQLIN(q, a, b, 3, z, d, t);
      if (d > tol || (!point && (t < -m || t > 1.0f + m))) found = false;
    }
    if (found) apply(action, set, idir, isub, rec);
  }
}

// Selects members with both ends inside the window, its edges included. A member that crosses the
// window with an end outside is not found, and depth is not looked at.
void FSMWIN(std::string_view action, int32_t set, int32_t idir, int32_t isub, int32_t& status) {
  status = 0;
  View v;
  if (!current_view(v) || !mem().resolve()) return;
  for (int32_t rec = next_member(-1); rec > 0; rec = next_member(rec)) {
    float p[2][3];
    if (!member_ends(rec, p[0], p[1])) continue;
    bool inside = true;
    for (const auto& q : p) {
      float w[4];
      transformed(v, q, w);
      if (w[0] < v.lo[0] || w[0] > v.hi[0] || w[1] < v.lo[1] || w[1] > v.hi[1]) inside = false;
    }
    if (inside) apply(action, set, idir, isub, rec);
  }
}

// Takes picks until two in a row fall within the tolerance of each other, a pick lies above the
// display area, picking fails or the limit is reached. Members already applied stay so when it
// stops.
void FSMPCK(std::string_view action, int32_t set, int32_t idir, int32_t isub, int32_t& status) {
  status = 0;
  DisplayService& d = displayService();
  if (!d.established || !d.established() || !d.pick) {
    base::MSGPUT("Graphic display must be established.");
    base::MSGUSE(1);
    status = 1;
    return;
  }
  const float tol = dialog_real("PckTol", 0.005f);
  base::MSGPUT("Mark a point within graphic display.");
  base::MSGPUT("Double click when completed.");
  base::MSGUSE(0);
  float px = 0, py = 0;
  for (int32_t n = 0; n < kMaxPicks; ++n) {
    float x = 0, y = 0;
    if (!d.pick(x, y)) {
      base::MSGPUT("Error picking point.");
      base::MSGUSE(1);
      status = 1;
      return;
    }
    if (std::fabs(x - px) < tol && std::fabs(y - py) < tol) return;
    // The raw pick is stored before y is scaled below, so that the double-click test compares like
    // with like.
    px = x;
    py = y;
    y *= 1.02927f;
    if (y > 1.0f) return;
    View v;
    // The view is fetched for each pick, so a change of view between picks is followed. Without
    // one the pick is passed over.
    if (!current_view(v) || !mem().resolve()) continue;
    float wx = 0, wy = 0, wz = 0;
    d.ndc_to_window(x, y, 0, wx, wy, wz);
    const float at[2] = {wx, wy};
    for (int32_t rec = next_member(-1); rec > 0; rec = next_member(rec)) {
      float p[2][3], e[2][4];
      if (!member_ends(rec, p[0], p[1])) continue;
      transformed(v, p[0], e[0]);
      transformed(v, p[1], e[1]);
      float z[2], dist = 0, t = 0;
      numerics::LSQLIN(at, e[0], e[1], 2, z, dist, t);
      // The pick must lie near the segment between the projected ends, not just near its endless
      // line; the parameter may overrun either end by one hundredth of the length.
      if (dist <= tol && t >= -0.01f && t <= 1.01f) {
        apply(action, set, idir, isub, rec);
        base::MSGPUT("Member $$$$$$$$  selected.");
        base::MSGFTX(get_text(mem().tab(), rec, mem()[kNam], 8));
        base::MSGUSE(0);
        // One pick applies at most one member: the first in list order within the tolerance, which
        // need not be the nearest.
        break;
      }
    }
  }
}

// The length of TEXT on entry is kept as given, except that an empty string becomes 8 blanks.
// Justification is applied only to a text that was read with status 0.
void FGDTXT(std::string_view key, std::string& text, int32_t& status) {
  if (text.empty()) text.assign(8, ' ');
  ui::XSGTXT(key, text, status);
  if (status == 0) base::TXCONV(text, "Right");
}

// Moves the text to the left and keeps its length: "   AB" becomes "AB   ". Blank text is left
// alone, and at most 132 characters are carried over.
void FCLADJ(std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return;
  const std::size_t width = text.size();
  std::string t = text.substr(first, 132);
  t.resize(width, ' ');
  text = t;
}

// TEXT is lengthened to WIDTH when shorter but not cut when longer.
void FCITXT(int32_t ivalue, std::string& text, int32_t width) {
  int32_t nchar = 0;
  if (static_cast<int32_t>(text.size()) < width) text.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  base::TXINT(ivalue, "Right", text, width, nchar);
}

// Joins the words with hyphens and adds the value with four decimals: "HEAVE RAO" and 0.25 give
// "HEAVE-RAO-0.2500". The words take at most 16 characters and the number 6, so with the hyphen
// between them the result fits into 24.
void FCJNAM(std::string_view words, float value, std::string& text) {
  std::string joined;
  const std::string w = fit(words, 16);
  for (std::size_t i = 0; i < w.size();) {
    const std::size_t s = w.find_first_not_of(' ', i);
    if (s == std::string::npos) break;
    const std::size_t e = std::min(w.find(' ', s), w.size());
    if (!joined.empty()) joined += '-';
    joined += w.substr(s, e - s);
    i = e;
  }
  char num[64];
  std::snprintf(num, sizeof num, "%6.4f", static_cast<double>(value));
  std::string v = num;
  // Six characters hold 0.0000 to 9.9999. Both 12.5 ("12.5000") and -0.5 ("-0.5000") need seven
  // and are shown as asterisks.
  if (v.size() > 6) v = "******";
  v.erase(0, v.find_first_not_of(' '));
  text = fit(joined + "-" + v, 24);
}

}  // namespace respdata

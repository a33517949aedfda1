// CHANGE of the response data: the values and text of a response variable
// (or their mirror onto the symmetric wave directions), the text and
// coordinates of a specific point, and one element of a body's mass or
// restoring matrix. The caller keeps the directory current on entry.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "envfat/commands/command_support.h"
#include "envfat/frame/frame.h"
#include "respdata/access/access.h"
#include "respdata/bodies/bodies.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/commands/commands.h"
#include "respstat/frame/frame.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace respstat {

namespace {

using envfat::cmd::trim;
// Serves the CHANGE actions for response variables, specific points and body matrices.
// changeResponseData picks the group by the first seven characters of the action, and the rest of
// the text decides between filling a list, updating fields and accepting them. Input and output
// pass through the dialog fields of the value exchange, while the variable, Froude number and
// direction shown last stay in changeState between callbacks. A direction or Froude update
// therefore builds on an earlier action that named a variable. Failures come back as status 1, and
// the point and matrix branches may leave another directory current for the caller to restore.
constexpr int32_t kMaxNames = 10000;

// What the response-variable dialog showed last.
struct ChangeState {
  // Stored trimmed; it is padded to eight characters again for each database call.
  std::string variable;
  float froude = 0.0f, direction = 0.0f;
};
// One object lives for the whole run, because the choices of variable, Froude number and direction
// arrive in separate callbacks that build on each other.
ChangeState& changeState() {
  static ChangeState s;
  return s;
}

// The list is handed over at full size with blank eight-character names and then cut to the count
// returned. The clamp keeps a negative or too large count from becoming a bad size.
std::vector<std::string> listed(std::string_view key, std::string_view kind) {
  std::vector<std::string> names(static_cast<std::size_t>(kMaxNames), std::string(8, ' '));
  int32_t n = 0;
  RSLNAM(key, kind, kMaxNames, n, names);
  names.resize(static_cast<std::size_t>(std::clamp(n, 0, kMaxNames)));
  return names;
}

// Ends an update or acceptance that has nothing to work on; noneListed is the shorter form for an
// empty name list, without the line on termination.
void terminated(std::string_view none, int32_t& status) {
  base::MSGPUT(none);
  base::MSGPUT("The CHANGE command is terminated");
  base::MSGUSE(2);
  ui::AINTRY(1);
  status = 1;
}

void noneListed(std::string_view none, int32_t& status) {
  base::MSGPUT(none);
  base::MSGUSE(2);
  ui::AINTRY(1);
  status = 1;
}

// The place 9 to 11 of an action text.
std::string_view reasonOf(std::string_view a) { return a.size() >= 11 ? a.substr(8, 3) : std::string_view(); }

// --- Response variables -----------------------------------------------------------

struct Directions {
  std::vector<float> dirs, froudes;
};
// Fails for a variable without a direction or without a Froude number, so callers may take front()
// of both lists unchecked.
bool directionsOf(const std::string& name, Directions& d, int32_t& status) {
  d.dirs.assign(static_cast<std::size_t>(respdata::kMaxDirections), 0.0f);
  d.froudes.assign(static_cast<std::size_t>(respdata::kMaxEntries), 0.0f);
  int32_t nd = 0, nf = 0, st = 0;
  respdata::RSTFDF(envfat::padded(name, 8), nd, d.dirs, nf, d.froudes, st);
  if (st != 0 || nd < 1 || nf < 1) {
    status = 1;
    return false;
  }
  d.dirs.resize(static_cast<std::size_t>(nd));
  d.froudes.resize(static_cast<std::size_t>(nf));
  return true;
}

// Shows the current variable's text and its values at the current wave
// direction and Froude number.
void showVariable(std::string_view act, int32_t& status) {
  const ChangeState& s = changeState();
  std::string type(16, ' ');
  std::vector<std::string> text(3, std::string(72, ' '));
  int32_t cpx = 0, st = 0;
  float depth = 0.0f;
  respdata::RSGTRC(respdata::Access::kGet, envfat::padded(s.variable, 8), type, text, cpx, depth, st);
  if (st != 0) return void(status = 1);
  // The three arrays have room for the largest number of frequencies, and n tells how many of them
  // were filled.
  const std::size_t m = static_cast<std::size_t>(respdata::kMaxFrequencies);
  std::vector<float> freq(m), re(m), im(m);
  int32_t n = 0;
  respdata::RSGTRD(envfat::padded(s.variable, 8), s.direction, s.froude, n, freq, re, im, st);
  if (st != 0) return void(status = 1);
  const std::string_view r = reasonOf(act);
  // The text is written when the dialog opens or a name is chosen. For "Dir" and "Fro" it is left
  // alone, so a description the user has typed survives a change of direction or Froude number.
  if ((r == "Upd" || r == "Nam") && !envfat::cmd::put_text("Descr", text[0], status)) return;
  const std::size_t k = static_cast<std::size_t>(std::clamp(n, 0, respdata::kMaxFrequencies));
  // The chain stops at the first field that cannot be written, with the failure left in status.
  if (envfat::cmd::put_reals("Freq", std::span<const float>(freq.data(), k), status) &&
      envfat::cmd::put_reals("RPart", std::span<const float>(re.data(), k), status))
    envfat::cmd::put_reals("IPart", std::span<const float>(im.data(), k), status);
}

// Each branch brings changeState up to date before showVariable reads it; a branch that fails
// returns early and shows nothing.
void variableUpdate(std::string_view act, int32_t& status) {
  const std::vector<std::string> all = listed("TRC.NAM", "");
  if (all.empty()) return terminated("No response variables exist", status);
  ChangeState& s = changeState();
  int32_t st = 0;
  Directions d;
  if (act == "Cha+RVa+Upd") {
    s.variable = trim(all.front());
    if (!envfat::cmd::put_text("Name", s.variable, status) || !directionsOf(s.variable, d, status)) return;
    s.froude = d.froudes.front();
    s.direction = d.dirs.front();
    // On opening, the field stays closed only for a single Froude number of zero: {0} gives 0,
    // while {0.2} and {0, 0.2} give -1.
    const bool several = d.froudes.size() > 1 || d.froudes.front() != 0.0f;
    ui::AIVALF("Froud", several ? -1 : 0, st);
  } else if (act == "Cha+RVa+Nam+Upd") {
    std::string name;
    if (!envfat::cmd::get_text("Name", 8, name, status)) return;
    s.variable = trim(name);
    if (!directionsOf(s.variable, d, status)) return;
    s.froude = d.froudes.front();
    s.direction = d.dirs.front();
    if (!envfat::cmd::put_real("Froud", s.froude, status)) return;
    // After a choice by name only the count matters: {0.2} gives 0 here, because its one value has
    // just been put in the field.
    ui::AIVALF("Froud", d.froudes.size() > 1 ? -1 : 0, st);
    if (!envfat::cmd::put_real("WavDir", s.direction, status)) return;
  } else if (act == "Cha+RVa+Nms+Upd") {
    // The list for mirroring starts empty; the variable shown last stays in changeState and is
    // shown again.
    if (!envfat::cmd::undefine("Names", status)) return;
  } else if (act == "Cha+RVa+Fro+Upd") {
    // The direction goes back to the variable's first one whenever another Froude number is
    // chosen.
    if (!envfat::cmd::get_real("Froud", s.froude, status) || !directionsOf(s.variable, d, status)) return;
    s.direction = d.dirs.front();
    if (!envfat::cmd::put_real("WavDir", s.direction, status)) return;
  } else if (act == "Cha+RVa+Dir+Upd") {
    // Variable and Froude number are kept from the earlier callbacks.
    if (!envfat::cmd::get_real("WavDir", s.direction, status)) return;
  }
  showVariable(act, status);
}

void variableAccept(int32_t& status) {
  std::string type;
  if (!envfat::cmd::get_alt("Type", 30, type, status)) return;
  int32_t st = 0;
  // Any choice other than "Mirror" is taken as replacing the values and text of one variable.
  if (trim(type) == "Mirror") {
    std::vector<std::string> names;
    if (!envfat::cmd::get_texts("Names", 8, kMaxNames, names, status)) return;
    respdata::RSMIRR(static_cast<int32_t>(names.size()), names, st);
  } else {
    std::string name, descr;
    if (!envfat::cmd::get_text("Name", 8, name, status) || !envfat::cmd::get_text("Descr", 72, descr, status))
      return;
    // Only name and text are handed over; direction, Froude number and the value lists are not
    // read in this function.
    respdata::RSRMRV(envfat::padded(trim(name), 8), descr, st);
  }
  if (st != 0) status = 1;
}

void variableDirections(int32_t& status) {
  Directions d;
  // The directions belong to the variable in changeState, not to whatever the "Name" field holds
  // now.
  if (!directionsOf(changeState().variable, d, status)) return;
  envfat::cmd::put_reals("WavDir", d.dirs, status);
}

// --- Specific points ----------------------------------------------------------------

void pointUpdate(std::string_view act, int32_t& status) {
  // On opening no point has been chosen yet, so the text and coordinates are cleared instead of
  // showing those of an earlier point.
  if (act == "Cha+SPP+Upd") {
    for (const char* key : {"Descr", "XCoor", "YCoor", "ZCoor"})
      if (!envfat::cmd::undefine(key, status)) return;
    return;
  }
  std::string name;
  if (!envfat::cmd::get_text("Name", 8, name, status)) return;
  std::string text(72, ' ');
  std::array<float, 3> xyz{};
  int32_t st = 0;
  // Looks in the current directory, which changeResponseData has set to 1 before the call.
  respdata::RSGSPP(envfat::padded(trim(name), 8), text, xyz, st);
  if (st != 0) return void(status = 1);
  if (envfat::cmd::put_text("Descr", text, status) && envfat::cmd::put_real("XCoor", xyz[0], status) &&
      envfat::cmd::put_real("YCoor", xyz[1], status))
    envfat::cmd::put_real("ZCoor", xyz[2], status);
}

void pointAccept(int32_t& status) {
  std::string name, descr;
  std::array<float, 3> xyz{};
  // Every field must be readable before anything is stored, so a missing coordinate leaves the
  // point unchanged.
  if (!envfat::cmd::get_text("Name", 8, name, status) || !envfat::cmd::get_text("Descr", 72, descr, status) ||
      !envfat::cmd::get_real("XCoor", xyz[0], status) || !envfat::cmd::get_real("YCoor", xyz[1], status) ||
      !envfat::cmd::get_real("ZCoor", xyz[2], status))
    return;
  int32_t st = 0;
  respdata::RSPSPP(2, envfat::padded(trim(name), 8), descr, xyz, st);
  if (st != 0) status = 1;
}

// --- Body matrices ------------------------------------------------------------------

constexpr std::string_view kMass = "BODYMASS";
// The restoring matrix is named by the first eight characters of "RESTORING".
constexpr std::string_view kRestoring = "RESTORIN";

bool multipleBody() {
  int32_t v = 0;
  tabledb::DAGEIC("MULTIPLE BODY", v);
  // Any setting other than 1 counts as a single-body database.
  return v == 1;
}

// The data sets of directory 1; in a multiple-body database the bodies
// ("COMMON" left out, the pairs added).
std::vector<std::string> bodies() {
  std::vector<std::string> names;
  {
    // The keeper lives in this inner block so that the entry directory is current again before the
    // bodies are worked out below.
    DirectoryKeeper keep;
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    names = listed("SUP.NAM", "");
  }
  if (!multipleBody()) return names;
  int32_t n = static_cast<int32_t>(names.size()), st = 0;
  // Widened before the call because pairs can make the list longer than it was: COMMON, HULL and
  // BARGE become HULL, BARGE, HULL-BARGE and BARGE-HULL. On entry n is the number of names, on
  // return the number of bodies and pairs.
  names.resize(static_cast<std::size_t>(kMaxNames), std::string(16, ' '));
  respdata::RSRMCO(kMaxNames, names, n, st);
  names.resize(static_cast<std::size_t>(std::clamp(n, 0, kMaxNames)));
  return names;
}

// The matrix's body: in a multiple-body database the body (whose directory
// becomes current) or pair of bodies named by "Body"; otherwise "DUMMY" in
// the data set current on entry. False after a message when it cannot be
// found.
bool matrixBody(std::string& code, int32_t& status) {
  // "Body" is not read here, so text left in that field has no effect.
  if (!multipleBody()) {
    code = "DUMMY";
    return true;
  }
  std::string body;
  // 33 characters hold two names of 16 and a character between them.
  if (!envfat::cmd::get_text("Body", 33, body, status)) return false;
  std::string body1(16, ' '), body2(16, ' ');
  code.assign(16, ' ');
  int32_t st = 0;
  respdata::RSBODN(trim(body), code, body1, body2, st);
  // A blank second name means a single body, whose directory is made current; for a pair the
  // directory stays. A failure here ends in the same message as an unknown name.
  if (st == 0 && trim(body2).empty()) respdata::RSGDDS(trim(body1), st);
  if (st != 0) {
    base::MSGPUT("Cannot find body specification:");
    base::MSGATX(1, trim(body));
    base::MSGUSE(2);
    status = 1;
    return false;
  }
  code = trim(code);
  return true;
}

// Row and column (1..6) of an element code ij; false after a message for
// a code that names no element of a 6 by 6 matrix.
bool elementOf(int32_t code, int32_t& row, int32_t& column, int32_t& status) {
  // Code 35 gives row 3 and column 5; 30 fails on column 0 and 71 on row 7. A negative code gives
  // a negative row and fails too.
  row = code / 10;
  column = code % 10;
  if (row >= 1 && row <= 6 && column >= 1 && column <= 6) return true;
  base::MSGPUT("Matrix element");
  base::MSGAIN(1, code);
  base::MSGATX(1, "is not one of 11 to 66");
  base::MSGUSE(2);
  status = 1;
  return false;
}

// The 6 by 6 matrix KIND of the body CODE at frequency 0, column by column.
bool matrixAtRest(const std::string& code, std::string_view kind, std::vector<float>& m, int32_t& status) {
  m.assign(36, 0.0f);
  // Sizes go in as 6 by 6 and are checked again after the call, since callers index the 36 values
  // by row and column.
  int32_t nrow = 6, ncol = 6, st = 0;
  respdata::RSGMAT(code, kind, 0.0f, nrow, ncol, m, st);
  if (st != 0 || nrow != 6 || ncol != 6) {
    // The message is for a matrix that was read but has another size; when the read itself fails,
    // nothing is printed here.
    if (st == 0) {
      base::MSGPUT("The matrix $$$$$$$$ is not of 6 rows and 6 columns");
      base::MSGFTX(kind);
      base::MSGUSE(2);
    }
    status = 1;
    return false;
  }
  return true;
}

// Ties a matrix's name in the database to its element and value fields and to its choice in
// "MatTyp", so that one piece of code serves both matrices.
struct MatrixKeys {
  std::string_view kind, element, value, choice;
};
constexpr MatrixKeys kMassKeys{kMass, "BElem", "BVal", "Body Matrix"};
constexpr MatrixKeys kRestoringKeys{kRestoring, "RElem", "RVal", "Restoring"};

void matrixUpdate(std::string_view act, int32_t& status) {
  int32_t st = 0;
  if (act == "Cha+Mat+Upd") {
    if (multipleBody()) {
      // The body field is opened only in a multiple-body database, where the first body is
      // proposed.
      ui::AIVALF("Body", -1, st);
      const std::vector<std::string> b = bodies();
      if (!b.empty() && !envfat::cmd::put_text("Body", trim(b.front()), status)) return;
    } else {
      ui::AIVALF("Body", 0, st);
    }
    for (const char* key : {"BElem", "RElem", "BVal", "RVal"})
      if (!envfat::cmd::undefine(key, status)) return;
    // The body matrix is the choice on opening.
    envfat::cmd::put_alt("MatTyp", kMassKeys.choice, status);
    return;
  }
  const MatrixKeys* keys = act == "Cha+Mat+BEl+Upd" ? &kMassKeys : act == "Cha+Mat+REl+Upd" ? &kRestoringKeys : nullptr;
  // Other updates of this group, such as one for the body, change nothing and leave status as it
  // is.
  if (keys == nullptr) return;
  std::string code;
  if (!matrixBody(code, status)) return;
  int32_t element = 0, row = 0, column = 0;
  std::vector<float> m;
  // The code is checked before the matrix is read, so the index below stays within the 36 values.
  if (!envfat::cmd::get_int(keys->element, element, status) || !elementOf(element, row, column, status) ||
      !matrixAtRest(code, keys->kind, m, status))
    return;
  // Column by column, code 35 is at (3 - 1) + 6 * (5 - 1) = 26. "MatTyp" is then set to the matrix
  // just shown, so an acceptance that follows works on the same one.
  if (envfat::cmd::put_int(keys->element, element, status) &&
      envfat::cmd::put_real(keys->value, m[static_cast<std::size_t>((row - 1) + 6 * (column - 1))], status))
    envfat::cmd::put_alt("MatTyp", keys->choice, status);
}

void matrixAccept(int32_t& status) {
  std::string code, choice;
  if (!matrixBody(code, status) || !envfat::cmd::get_alt("MatTyp", 30, choice, status)) return;
  // Any choice but "Body Matrix" selects the restoring matrix.
  const MatrixKeys& keys = trim(choice) == kMassKeys.choice ? kMassKeys : kRestoringKeys;
  int32_t element = 0, row = 0, column = 0;
  float value = 0.0f;
  std::vector<float> m;
  if (!envfat::cmd::get_int(keys.element, element, status) || !envfat::cmd::get_real(keys.value, value, status) ||
      !elementOf(element, row, column, status) || !matrixAtRest(code, keys.kind, m, status))
    return;
  // The matrix is read whole, changed in one place and written back whole, which keeps the other
  // 35 elements. All input has been checked by now, so a rejected code or body never gets as far
  // as the write.
  m[static_cast<std::size_t>((row - 1) + 6 * (column - 1))] = value;
  int32_t st = 0;
  respdata::RSPMAT(code, keys.kind, 0.0f, 6, 6, m, st);
  if (st != 0) status = 1;
}

}  // namespace

// The result tells whether the action was recognised, not whether it worked: a failure sets status
// and still returns true. On false the caller ignores updates and acceptances and reports anything
// else as illegal.
bool changeResponseData(std::string_view act, int32_t& status) {
  const std::string_view head = act.substr(0, std::min<std::size_t>(7, act.size()));
  const bool upd = act.ends_with("+Upd"), acc = reasonOf(act) == "Acc";
  if (head == "Cha+RVa") {
    if (act == "Cha+RVa+Nam+Fil" || act == "Cha+RVa+Nms+Fil") {
      // The list for one variable takes all kinds; the list for mirroring takes the kind "BASIC"
      // alone.
      const std::vector<std::string> names = listed("TRC.NAM", act == "Cha+RVa+Nam+Fil" ? "" : "BASIC");
      if (names.empty()) return noneListed("No response variables exist", status), true;
      envfat::cmd::put_texts(act == "Cha+RVa+Nam+Fil" ? "Name" : "Names", names, status);
    } else if (act == "Cha+RVa+Dir+Fil") {
      variableDirections(status);
    } else if (upd) {
      variableUpdate(act, status);
    } else if (acc) {
      variableAccept(status);
    } else {
      return false;
    }
    return true;
  }
  if (head == "Cha+SPP") {
    // Tested before the points are listed, so an unknown action is reported as illegal even when
    // no points exist.
    if (!upd && !acc && act != "Cha+SPP+Nam+Fil") return false;
    // The specific points live in directory 1.
    int32_t st = 0;
    // Directory 1 stays current on return, because pointUpdate and pointAccept depend on it; the
    // caller's keeper puts the entry directory back.
    respdata::RSSDIR(1, st);
    const std::vector<std::string> points = listed("SPP.NAM", "");
    if (points.empty()) {
      if (act == "Cha+SPP+Nam+Fil") return noneListed("No specific points exist", status), true;
      return terminated("No specific points exist", status), true;
    }
    if (act == "Cha+SPP+Nam+Fil") envfat::cmd::put_texts("Name", points, status);
    else if (upd) pointUpdate(act, status);
    else pointAccept(status);
    return true;
  }
  if (head == "Cha+Mat") {
    if (act == "Cha+Mat+Bdy+Fil") {
      envfat::cmd::put_texts("Body", bodies(), status);
    } else if (act == "Cha+Mat+BEl+Fil" || act == "Cha+Mat+REl+Fil") {
      std::vector<int32_t> codes;
      // Row by row: 11 to 16, then 21 to 26, up to 66.
      for (int32_t i = 1; i <= 6; ++i)
        for (int32_t j = 1; j <= 6; ++j) codes.push_back(10 * i + j);
      envfat::cmd::put_ints(act == "Cha+Mat+BEl+Fil" ? "BElem" : "RElem", codes, status);
    } else if (upd) {
      matrixUpdate(act, status);
    } else if (acc) {
      matrixAccept(status);
    } else {
      return false;
    }
    return true;
  }
  return false;
}

}  // namespace respstat

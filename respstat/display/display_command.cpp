// DISPLAY: opens the module's display dialogs, fills their lists and draws
// an accepted request into the graph display "VINTRAMO GRAPH", which it
// remembers for the replay.

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/frame/frame.h"
#include "drawing/core/drawing.h"
#include "drawing/graph/graph.h"
#include "drawing/plot/plot.h"
#include "respdata/bodies/bodies.h"
#include "respdata/directory_switch/directory_switch.h"
#include "respstat/display/display.h"
#include "respstat/display/frame.h"
#include "respstat/display/remembered.h"
#include "respstat/frame/frame.h"
#include "tabledb/settings/settings.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace respstat {

namespace display {

// Serves three phases of a display dialog from one entry point, PCDISF, which picks the phase by
// testing the action code: opening clears and validates the dialog items, filling loads a list,
// and accepting reads the request, draws it and stores its settings. Substrings of the action code
// select the items, lists and display routines, so several tests depend on their order. Accepting
// prepares the graph, reads the common items through a Request, begins a Drawing and runs the
// matching worker. Settings are stored once something has been drawn. The state in selection()
// outlives a call and carries directions, matrix kind and storage failures between steps.
const RememberedItem& rememberedItem(std::string_view item) {
  for (const RememberedItem& r : kRememberedItems)
    if (r.item == item) return r;
  // Every caller names one of the items; the first stands in otherwise.
  return kRememberedItems[0];
}

}  // namespace display

namespace {

using display::ItemKind;

constexpr std::string_view kGraph = "VINTRAMO GRAPH";
constexpr int32_t kMostValues = 10000;      // names, numbers and directions of a list
// Limits both the directions offered for "MWavDi5" and "MWavDi6" and those read back from them, so
// the two uses have to stay equal.
constexpr int32_t kMostSecondDirs = 360;    // directions of the second-order graph
constexpr int32_t kForwardSpeedDirs = 10;   // elements of "FORWARD SPEED" read
constexpr std::size_t kAltWidth = 20;

// Matches the part at any position and with exact case. A short word therefore also matches inside
// a longer action, which is why callers test longer words first.
bool has(std::string_view act, std::string_view part) { return act.find(part) != std::string_view::npos; }
// Dialogs differ in the items they hold, so code shared between them asks this before it touches
// an item.
bool dialogHas(std::string_view item) { return ui::XSTEST("IDENT", item); }

// --- Module state ------------------------------------------------------------------------
struct DisplaySelection {
  std::vector<float> dirs;                       // "MWavDir" of the last request that had it
  // Kept at 20 characters, blank padded. A matrix action that names no kind draws with the value
  // left here.
  std::string matrixKind = std::string(20, ' ');  // the kind of the last matrix request
  // Set once the display has been created, so a creation that failed is tried again by the next
  // request.
  bool graphMade = false;                        // "VINTRAMO GRAPH" exists
  // Raised by stored() and cleared by accepting() just before the worker runs, so it covers one
  // request.
  bool storeFailed = false;                      // a setting of this request was not stored
};
// The function-local static is built at the first call and lives until the program ends. Callers
// get a reference, so an assignment through it is seen by later requests.
DisplaySelection& selection() {
  static DisplaySelection s;
  return s;
}

// --- Settings ------------------------------------------------------------------------------
int32_t intSetting(std::string_view key) {
  // Starts at zero, so a lookup that leaves v untouched gives 0, which matches none of the setting
  // values flagsOf() compares with.
  int32_t v = 0;
  tabledb::DAGEIC(key, v);
  return v;
}

// A negative status or a count below 1 yields 0. A positive status is accepted as long as an
// element came back.
int32_t firstElement(std::string_view key) {
  std::array<int32_t, 1> v{};
  int32_t n = 1, st = 0;
  tabledb::DAGEIA(key, 1, 1, n, v, st);
  return st < 0 || n < 1 ? 0 : v[0];
}

// Worked out once per call of PCDISF and handed to whichever phase runs, so opening, filling and
// accepting decide by the same rules.
struct Flags {
  bool multiBody = false;
  bool forwardSpeed = false;
};

Flags flagsOf(std::string_view act, int32_t dir) {
  Flags f;
  // There are two ways in: a matrix action needs "MULTIPLE BODY" equal to 1, while "BODY ON PLOT"
  // equal to 2 turns bodies on for whatever action is running.
  f.multiBody = (has(act, "+Mat") && intSetting("MULTIPLE BODY") == 1) || intSetting("BODY ON PLOT") == 2;
  std::array<int32_t, kForwardSpeedDirs> speed{};
  int32_t n = kForwardSpeedDirs, st = 0;
  // Element dir - 1 belongs to directory dir: for dir = 3 at least three elements must have been
  // read and speed[2] must be above 0. For dir = 11 the bound min(n, 10) fails, so the index stays
  // inside the array.
  tabledb::DAGEIA("FORWARD SPEED", kForwardSpeedDirs, 1, n, speed, st);
  // A directory beyond the elements read has no forward speed.
  f.forwardSpeed = st >= 0 && dir >= 1 && dir <= std::min(n, kForwardSpeedDirs) && speed[static_cast<std::size_t>(dir - 1)] > 0;
  return f;
}

// Froude numbers are left out of long-term displays when the speed
// reduction is on, and of every display of a data set without forward speed.
bool froudeUsed(std::string_view act, const Flags& f) {
  // With forward speed present, an action holding "Dis+LTR" still gives false when the first
  // element of "SPEED_REDUCT" is 1. Both opening() and readCommon() ask here, so an item made
  // invalid is also not read.
  return f.forwardSpeed && !(has(act, "Dis+LTR") && firstElement("SPEED_REDUCT") == 1);
}

// Settings stored anew; a key that does not exist yet is made. A setting
// that cannot be stored fails the request.
void stored(bool ok) {
  // Raises the flag and does not lower it, so one failure among many stored settings survives the
  // successes after it.
  if (!ok) selection().storeFailed = true;
}
void storeText(std::string_view key, std::string_view text) {
  // Changing the existing value is tried first. When that fails the key is created, and the status
  // of the creation alone decides whether the setting counts as stored.
  if (tabledb::DACHTC(key, text)) return;
  int32_t st = 0;
  tabledb::DAINTC(key, text, " ", st);
  stored(st == 0);
}
void storeReal(std::string_view key, float v) {
  // Existence is asked for before the change. If the key exists but the change fails, control
  // still falls through to the creation below.
  if (tabledb::DAEXIS("RC", key) && tabledb::DACHRC(key, v)) return;
  int32_t st = 0;
  tabledb::DAINRC(key, v, " ", st);
  stored(st == 0);
}
void storeInt(std::string_view key, int32_t v) {
  if (tabledb::DAEXIS("IC", key) && tabledb::DACHIC(key, v)) return;
  int32_t st = 0;
  tabledb::DAINIC(key, v, " ", st);
  stored(st == 0);
}

// --- The selection read from the dialog -------------------------------------------------------
enum class Got { kValues, kEmpty, kFailed };

// The status is judged before the count: (1, 5) is kEmpty, (2, 0) is kFailed, (0, 0) is kEmpty and
// (0, 4) is kValues. The difference matters because an empty selection gets a message and a new
// try, and a failed read does not.
Got classify(int32_t st, std::size_t n) {
  if (st == 1) return Got::kEmpty;  // the item holds no value
  if (st != 0) return Got::kFailed;
  return n == 0 ? Got::kEmpty : Got::kValues;
}

// A list of ITEM (at most MAXN values) read by GET, an exchange getter.
template <class T, class Get>
Got readList(Get get, std::string_view item, int32_t maxn, const T& blank, std::vector<T>& out) {
  // The getter writes into existing elements, so the vector is given its full capacity first and
  // cut down afterwards.
  out.assign(static_cast<std::size_t>(maxn), blank);
  int32_t n = 0, st = 0;
  get(item, out, maxn, n, st);
  // The reported count is forced into 0 to maxn before it becomes a size: with maxn = 10, a count
  // of 12 keeps 10 elements and -1 keeps none. Without the clamp a negative count would turn into
  // a huge unsigned size.
  out.resize(static_cast<std::size_t>(std::clamp(n, 0, maxn)));
  return classify(st, out.size());
}
Got readTexts(std::string_view item, std::size_t width, int32_t maxn, std::vector<std::string>& out) {
  const Got got = readList(ui::XSGTVC, item, maxn, std::string(width, ' '), out);
  // Brings each text back to exactly width characters, padding or cutting as needed, since the
  // lists are later passed on as texts of a fixed element length.
  for (std::string& s : out) s.resize(width, ' ');
  return got;
}
Got readReals(std::string_view item, int32_t maxn, std::vector<float>& out) {
  return readList(ui::XSGRVC, item, maxn, 0.0f, out);
}
Got readInts(std::string_view item, int32_t maxn, std::vector<int32_t>& out) {
  return readList(ui::XSGIVC, item, maxn, int32_t{0}, out);
}

// "No <kind> has been selected" (severity 2) and a new try in line mode.
void nothingSelected(std::string_view kind) {
  base::MSGPUT("No " + std::string(kind) + " has been selected");
  base::MSGUSE(2);
  ui::AINTRY(1);
}

// A request being read: every failure ends it with status 1.
class Request {
 public:
  explicit Request(std::string_view act) : act_(act) {}
  // Failure is sticky: once ok_ is false the readers return false without asking the dialog again.
  // Workers can therefore chain reads, or ignore a result and test ok() later.
  bool ok() const { return ok_; }
  void fail() { ok_ = false; }

  // Common path of the list readers. The kind serves the message alone, which appears for an empty
  // selection; a failed read ends the request without a message from here. In both cases out may
  // have been overwritten.
  template <class T, class F>
  bool list(std::string_view item, std::string_view kind, std::vector<T>& out, F read) {
    if (!ok_) return false;
    switch (read(item, out)) {
      case Got::kValues:
        return true;
      case Got::kEmpty:
        nothingSelected(kind);
        break;
      case Got::kFailed:
        break;
    }
    ok_ = false;
    return false;
  }
  bool names(std::string_view item, std::string_view kind, std::vector<std::string>& out,
             std::size_t width = display::kNameWidth, int32_t maxn = kMostValues) {
    return list(item, kind, out, [&](std::string_view i, std::vector<std::string>& o) {
      return readTexts(i, width, maxn, o);
    });
  }
  bool reals(std::string_view item, std::string_view kind, std::vector<float>& out, int32_t maxn = kMostValues) {
    return list(item, kind, out, [&](std::string_view i, std::vector<float>& o) { return readReals(i, maxn, o); });
  }
  bool ints(std::string_view item, std::string_view kind, std::vector<int32_t>& out) {
    return list(item, kind, out,
                [&](std::string_view i, std::vector<int32_t>& o) { return readInts(i, kMostValues, o); });
  }
  bool real(std::string_view item, float& v) { return single(ui::XSGREA, item, v); }
  bool integer(std::string_view item, int32_t& v) { return single(ui::XSGINT, item, v); }
  // The text starts as blanks of the full name width, giving the getter a buffer of known length.
  bool text(std::string_view item, std::string& v) {
    v.assign(display::kNameWidth, ' ');
    return single(ui::XSGTXT, item, v);
  }
  // The alternative chosen for ITEM, its number among CHOICES (1-based).
  bool alternative(std::string_view item, std::initializer_list<std::string_view> choices, std::string& text,
                   int32_t& index) {
    text.assign(kAltWidth, ' ');
    // A true result means that the item was read, not that it matched. The caller has to look at
    // the index, where longTerm() and specificPoints() treat 0 as no match.
    if (!single(ui::XSGALT, item, text)) return false;
    index = base::TXFIND(text, choices);
    return true;
  }
  // "Programming error" for an alternative that matches none of its choices.
  void unknownAlternative(std::string_view item, std::string_view text) {
    // Besides composing the message this marks the request as failed, so accepting() returns
    // status 1 and remembers nothing.
    base::MSGPUT("Programming error: PCDISF does not recognise");
    base::MSGATX(1, "the alternative:");
    base::MSGATX(1, display::trimmedName(text));
    base::MSGPUT("Action code:");
    base::MSGATX(1, act_);
    base::MSGPUT("Ident:");
    base::MSGATX(1, item);
    base::MSGUSE(5);
    ok_ = false;
  }

 private:
  // Any nonzero status fails the request. Unlike list(), it does not tell an empty item from a
  // failed read and puts out no message.
  template <class Get, class T>
  bool single(Get get, std::string_view item, T& v) {
    if (!ok_) return false;
    int32_t st = 0;
    get(item, v, st);
    if (st != 0) ok_ = false;
    return ok_;
  }
  // An own copy of the action code, kept for the message in unknownAlternative().
  std::string act_;
  bool ok_ = true;
};

// --- Remembering ---------------------------------------------------------------------------------
// A list setting deleted and stored anew, so that a shorter list leaves no
// values of a longer one behind.
void rememberTexts(std::string_view item, const std::vector<std::string>& v, int32_t elen) {
  const std::string_view key = display::rememberedItem(item).key;
  tabledb::DADETA(key);
  int32_t st = 0;
  // An empty list writes nothing and leaves st at 0, so it counts as stored and the deleted
  // setting stays deleted. The same holds for the real and integer lists below.
  if (!v.empty()) tabledb::DACHTA(key, static_cast<int32_t>(v.size()), v, elen, 1, st);
  stored(st == 0);
}
void rememberReals(std::string_view item, const std::vector<float>& v) {
  const std::string_view key = display::rememberedItem(item).key;
  tabledb::DADERA(key);
  int32_t st = 0;
  if (!v.empty()) tabledb::DACHRA(key, static_cast<int32_t>(v.size()), v, 1, st);
  stored(st == 0);
}
void rememberInts(std::string_view item, const std::vector<int32_t>& v) {
  const std::string_view key = display::rememberedItem(item).key;
  tabledb::DADEIA(key);
  int32_t st = 0;
  if (!v.empty()) tabledb::DACHIA(key, static_cast<int32_t>(v.size()), v, 1, st);
  stored(st == 0);
}
void rememberText(std::string_view item, std::string_view v) { storeText(display::rememberedItem(item).key, v); }
// A single wave direction is stored under its own key and also under the
// key the five share, which keeps the last direction remembered.
void rememberReal(std::string_view item, float v) {
  const std::string_view key = display::rememberedItem(item).key;
  storeReal(key, v);
  if (key.starts_with("DISPLAY ID WD")) storeReal(display::kSharedDirectionKey, v);
}
void rememberInt(std::string_view item, int32_t v) { storeInt(display::rememberedItem(item).key, v); }

// --- Opening a dialog -------------------------------------------------------------------------------
void clearItems(std::initializer_list<std::string_view> items, int32_t& status) {
  for (std::string_view item : items) {
    // The first failure stops the clearing, since status then stays nonzero for the remaining
    // items. Items the dialog lacks are skipped, which lets one list serve several dialogs.
    if (status != 0 || !dialogHas(item)) continue;
    int32_t st = 0;
    ui::AIUNDF(item, st);
    if (st != 0) status = 1;
  }
}

// The item made valid and cleared, or invalid.
void validity(std::string_view item, bool valid, int32_t& status) {
  if (status != 0 || !dialogHas(item)) return;
  int32_t st = 0;
  ui::AIVALF(item, valid ? -1 : 0, st);
  // An item is cleared only when it has just been made valid; an invalid one keeps its content.
  if (st == 0 && valid) ui::AIUNDF(item, st);
  if (st != 0) status = 1;
}

void opening(std::string_view act, const Flags& f, int32_t& status) {
  if (has(act, "+RVa") && !has(act, "+LTR")) {
    int32_t st = 0;
    // A transfer-function dialog that is not for long-term statistics offers its second-order
    // choice only if second-order functions are found. A failure here also stops the steps below,
    // which do nothing once status is nonzero.
    ui::AIVALF("Second", envfat::EFEXIS("2TC.NAM", "", "") != 0 ? -1 : 0, st);
    if (st != 0) status = 1;
  }
  validity("MBody", f.multiBody, status);
  clearItems({"RVar", "RVaG", "SPC", "MWavDir", "MWavDi5", "MWavDi6", "Spec"}, status);
  validity("Body", f.multiBody, status);
  clearItems({"RCSp", "RSpec", "STR"}, status);
  // Uses the same test as readCommon(), so Froude numbers are selectable exactly when an accepted
  // request may read them.
  validity("Froude", froudeUsed(act, f), status);
  clearItems({"WavDir", "Freq", "Elem"}, status);
}

// --- Filling a list -------------------------------------------------------------------------------------
void putNames(std::string_view item, const std::vector<std::string>& names, int32_t& status) {
  int32_t n = 0, st = 0;
  ui::XSPTVC(item, names, static_cast<int32_t>(names.size()), n, st);
  if (st != 0) status = 1;
}

// Returns the names as blank-padded texts. With root set, the lookup runs in directory 1; the
// keeper is created before that switch and lives until the function returns.
std::vector<std::string> nameList(std::string_view key, std::string_view kind, bool root) {
  const DirectoryKeeper keep;
  int32_t st = 0;
  if (root) respdata::RSSDIR(1, st);
  std::vector<std::string> names(kMostValues, std::string(display::kNameWidth, ' '));
  int32_t n = 0;
  RSLNAM(key, kind, kMostValues, n, names);
  // Cuts the full-size buffer to the names delivered; a count outside 0 to kMostValues cannot
  // become the size.
  names.resize(static_cast<std::size_t>(std::clamp(n, 0, kMostValues)));
  return names;
}

// Makes an empty list an error for the caller. Callers that accept an empty list return before
// they get here.
void noneExist(std::string_view kind, int32_t& status) {
  base::MSGPUT("No " + std::string(kind) + " exist");
  base::MSGUSE(2);
  status = 1;
}

void fillNames(std::string_view item, std::string_view kind, const std::vector<std::string>& names, int32_t& status) {
  if (names.empty()) return noneExist(kind, status);
  putNames(item, names, status);
}

void fillNumbers(std::string_view item, std::string_view kind, std::string_view type, int32_t& status) {
  std::vector<int32_t> numbers;
  // Each name has to yield a number to be listed, and names that do not are dropped. If names
  // exist but none yields a number, the result is the same as for no names at all.
  for (const std::string& name : nameList("FUN.NAM", type, false)) {
    int32_t num = 0, st = 0;
    envfat::EFGNUM(name, num, st);
    if (st == 0) numbers.push_back(num);
  }
  if (numbers.empty()) return noneExist(kind, status);
  int32_t n = 0, st = 0;
  ui::XSPIVC(item, numbers, static_cast<int32_t>(numbers.size()), n, st);
  if (st != 0) status = 1;
}

// The item a wave-direction list goes to, by the action.
std::string_view directionItem(std::string_view act) {
  // Looks at characters 5 to 11 of the action, so "xxx+SFD+Dir" gives "WavDir". The length test
  // comes first because substr throws when its start lies beyond the end.
  if (act.size() >= 11 && act.substr(4, 7) == "SFD+Dir") return "WavDir";
  const std::size_t at = act.find("+Di");
  // The character after the first "+Di" picks the item: "+Di3+Fil" gives '3' and so "WavDi3",
  // while "+Dir+Fil" gives 'r' and falls to "MWavDir". A missing character is treated as 'r'.
  const char c = at != std::string_view::npos && at + 3 < act.size() ? act[at + 3] : 'r';
  switch (c) {
    case '1': return "WavDi1";
    case '2': return "WavDi2";
    case '3': return "WavDi3";
    case '4': return "WavDi4";
    case '5': return "MWavDi5";
    case '6': return "MWavDi6";
    default: return "MWavDir";
  }
}

void fillDirections(std::string_view act, int32_t& status) {
  const std::string_view item = directionItem(act);
  // The two second-order graph lists have room for 360 directions, the others for 10000. The
  // getter reports in left how many did not fit.
  const int32_t room = item == "MWavDi5" || item == "MWavDi6" ? kMostSecondDirs : kMostValues;
  std::vector<float> angles(static_cast<std::size_t>(room));
  int32_t n = 0, left = 0;
  {
    // The inner block ends the keeper's life before any message is put out or the dialog is
    // filled.
    const DirectoryKeeper keep;
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    envfat::EFWDAN(room, n, angles, left);
  }
  angles.resize(static_cast<std::size_t>(std::clamp(n, 0, room)));
  if (angles.empty()) return noneExist("Wave direction", status);
  // A list that did not fit is a warning, not a failure: status stays 0 and the directions that
  // were read are still offered.
  if (left > 0) {
    base::MSGPUT("Internal storage restriction hit.");
    base::MSGAIN(1, left);
    base::MSGPUT("wave directions not available.");
    base::MSGUSE(1);
  }
  int32_t stored = 0, st = 0;
  ui::XSPRVC(item, angles, static_cast<int32_t>(angles.size()), stored, st);
  if (st != 0) status = 1;
}

void fillBodies(std::string_view act, const Flags& f, int32_t& status) {
  // Without multiple bodies there is nothing to list and status stays 0, so the dialog is not
  // refused for it.
  if (!f.multiBody) return;
  std::vector<std::string> names = nameList("SUP.NAM", "", true);
  if (has(act, "+Mat")) {
    int32_t n = static_cast<int32_t>(names.size()), st = 0;
    // The vector is grown back to full capacity because the call is told it may use kMostValues
    // elements. The count n goes in as the number of names present and comes back as the number to
    // keep.
    names.resize(static_cast<std::size_t>(kMostValues), std::string(display::kNameWidth, ' '));
    respdata::RSRMCO(kMostValues, names, n, st);
    names.resize(static_cast<std::size_t>(std::clamp(n, 0, kMostValues)));
  }
  for (std::string& s : names) s.resize(display::kBodyWidth, ' ');
  // "MBody" takes precedence when the dialog has it, the same choice readCommon() makes when it
  // reads the selection.
  fillNames(dialogHas("MBody") ? "MBody" : "Body", "Body", names, status);
}

void filling(std::string_view act, const Flags& f, int32_t& status) {
  if (has(act, "+Bdy+Fil")) return fillBodies(act, f, status);
  if (has(act, "+RVa+Fil")) {
    const auto names = nameList("TRC.NAM", "", false);
    // No first-order functions are acceptable when second-order ones exist: the user gets a
    // message, status stays 0 and the second-order choice remains usable.
    if (names.empty() && envfat::EFEXIS("2TC.NAM", "", "") != 0) {
      base::MSGPUT("No first order response variable exist");
      base::MSGUSE(1);
      return;
    }
    return fillNames("RVar", "Response variable", names, status);
  }
  for (auto [word, item] : {std::pair{"+RVS+Fil", "RVaS"}, std::pair{"+RVC+Fil", "RVaC"}, std::pair{"+RVG+Fil", "RVaG"}})
    if (has(act, word)) {
      // The dialog that offers both orders fills every list on opening:
      // with first-order functions only, the second-order lists stay empty
      // (their choice is invalid) and the dialog opens.
      const auto names = nameList("2TC.NAM", "", false);
      if (names.empty() && envfat::EFEXIS("TRC.NAM", "", "") != 0) return;
      return fillNames(item, "Second order response variable", names, status);
    }
  if (has(act, "+RVL+Fil")) return fillNames("RVar", "Response variable", nameList("LTC.NAM", "RESPONSE", false), status);
  // The slamming request reads its stations from "Spec", where the list
  // goes when the dialog has it.
  if (has(act, "+SPL+Fil"))
    return fillNames(dialogHas("Spec") ? "Spec" : "RVar", "Slamming stations", nameList("LTC.NAM", "SLAMMING", false),
                     status);
  if (has(act, "+SPP+Fil")) return fillNames("Spec", "Specific point", nameList("SPP.NAM", "", true), status);
  for (std::string_view word : {"+Dir+Fil", "+Di1+Fil", "+Di2+Fil", "+Di3+Fil", "+Di4+Fil", "+Di5+Fil", "+Di6+Fil"})
    if (has(act, word)) return fillDirections(act, status);
  if (has(act, "+RCS+Fil")) return fillNumbers("RCSp", "Response Co spectrum", "RES-SPC-CROSS", status);
  if (has(act, "+RSp+Fil")) return fillNumbers("RSpec", "Response spectrum", "RES-SPC-AUTO", status);
  if (has(act, "+STR+Fil")) return fillNumbers("STR", "Short term response", "SHO-TRM-RESP", status);
  if (has(act, "+SPC+Fil")) return fillNames("SPC", "Speed-reduction curve", nameList("SPD.NAM", "", true), status);
  if (has(act, "+Ele+Fil")) {
    std::vector<int32_t> codes;
    // Builds the 36 codes of a 6 by 6 matrix, row digit first: row 2, column 5 gives 25, and the
    // codes run from 11 to 66. matrices() reads the chosen codes back in this form.
    for (int32_t row = 1; row <= 6; ++row)
      for (int32_t col = 1; col <= 6; ++col) codes.push_back(10 * row + col);
    int32_t n = 0, st = 0;
    ui::XSPIVC("Elem", codes, static_cast<int32_t>(codes.size()), n, st);
    if (st != 0) status = 1;
    return;
  }
  // Reached when none of the words above occurs in the action, because each branch above returns.
  status = 1;
  base::MSGPUT("Callback to S/R PCDISF is illegal. Action code:");
  base::MSGPUT(act);
  base::MSGUSE(5);
}

// --- Accepting a request -------------------------------------------------------------------------------
// What every display routine of a request gets.
struct Common {
  // An empty vector is a valid value here. Workers pass nbody() = 0 to the display routines rather
  // than treating it as an error.
  std::vector<std::string> bodies;  // 17 characters; none: the current data set
  std::vector<float> dirs;
  std::vector<float> froudes;
  // Tells that the dialog has the "Froude" item, even when its values were not read. accepting()
  // needs this to clear the remembered numbers in that case.
  bool froudeItem = false;
  int32_t nbody() const { return static_cast<int32_t>(bodies.size()); }
  int32_t ndir() const { return static_cast<int32_t>(dirs.size()); }
  int32_t nfro() const { return static_cast<int32_t>(froudes.size()); }
};

// The graph display emptied and initialised with the drawing settings; it
// is made at the module's first display.
bool prepareGraph() {
  DisplaySelection& s = selection();
  gdrawing::DWKCUR(-1);
  gdrawing::DWVDEL(-1);
  int32_t st = 0;
  // Creation happens once per program run, while the initialisation after it is repeated for each
  // request. It has to come first because DWIDIS works on the display by name.
  if (!s.graphMade) {
    gdrawing::DWNDIS("GRAPH", kGraph, st);
    if (st != 0) return false;
    s.graphMade = true;
  }
  gdrawing::DWIDIS("GRAPH", kGraph, st);
  if (st != 0) return false;
  gdrawing::DWSDEF(st);
  return st == 0;
}

// True for a transfer-function request whose "Order" is not "First Order".
bool secondOrderRequest(std::string_view act) {
  if (!has(act, "+RVa+Acc") || has(act, "LTR") || !dialogHas("Order")) return false;
  std::string order(kAltWidth, ' ');
  int32_t st = 0;
  ui::XSGALT("Order", order, st);
  // An alternative that matches neither choice also counts as second order, in line with
  // transferFunctions(), which takes the first-order path for index 1 alone. A failed read gives
  // false, and the common items are then read as usual.
  return st == 0 && base::TXFIND(order, {"First Order", "Second Order"}) != 1;
}

// Bodies, directions and Froude numbers of the request (steps before any
// drawing); false after an empty selection or a failed read.
bool readCommon(std::string_view act, const Flags& f, Common& c, Request& r) {
  if (f.multiBody) {
    if (dialogHas("MBody")) {
      // The result can be ignored because the request remembers the failure, and r.ok() is tested
      // before anything more is read.
      r.names("MBody", "Body", c.bodies, display::kBodyWidth, display::kMaxBodies);
    } else {
      // One body when the item has a value.
      std::string b(display::kBodyWidth, ' ');
      int32_t st = 0;
      // Read directly and not through the request, so a blank or unreadable body does not refuse
      // it; the vector stays empty instead.
      ui::XSGTXT("Body", b, st);
      if (st == 0 && base::TXLEN(b) > 0) c.bodies = {b};
    }
  }
  // Without the item the directions of the previous request stay in force.
  c.dirs = selection().dirs;
  // A second-order request of a dialog that offers both orders uses
  // neither the first order's directions nor its Froude numbers: they are
  // not read, so that their empty lists do not refuse it.
  if (secondOrderRequest(act)) return r.ok();
  std::vector<float> dirs;
  // The shared directions are replaced only after a successful read, so an empty selection keeps
  // the earlier ones. They are replaced before any drawing, so they also stay in force if the
  // display then fails.
  if (r.ok() && dialogHas("MWavDir") && r.reals("MWavDir", "Wave direction", dirs)) selection().dirs = dirs;
  c.dirs = selection().dirs;
  if (r.ok() && dialogHas("Froude")) {
    c.froudeItem = true;
    // The numbers are left empty when Froude numbers do not apply, and froudeItem still records
    // that the item was there.
    if (froudeUsed(act, f)) r.reals("Froude", "Froude number", c.froudes, display::kMaxFroudes);
  }
  return r.ok();
}

// The drawing and the graph display begun, and ended on every path.
class Drawing {
 public:
  Drawing() {
    int32_t st = 0;
    gdrawing::DWBDRW(st);
    // Each flag is set right after its own step succeeded. If the display cannot be begun,
    // drawing_ is true and display_ false, begun() reports failure, and the destructor still ends
    // the drawing.
    if (st != 0) return;
    drawing_ = true;
    gdrawing::DWBDIS("GRAPH", kGraph, st);
    if (st != 0) return;
    display_ = true;
    std::string mode = "Adjust";
    gdrawing::DWOGAD("PUT", mode);
  }
  ~Drawing() {
    int32_t st = 0;
    // Ends in reverse order of the beginning: the display first, then the drawing that encloses
    // it.
    if (display_) gdrawing::DWEDIS(st);
    if (drawing_) gdrawing::DWEDRW(st);
  }
  // A copy would end the same drawing a second time, so copying is ruled out.
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  bool begun() const { return display_; }

 private:
  bool drawing_ = false, display_ = false;
};

// One row of the accept table: the action words it takes and its worker,
// which reads its items, calls its display routine (STATUS as the routine
// gives it, -1 when nothing was drawn) and remembers its own items after a
// display that succeeded.
struct AcceptRow {
  std::initializer_list<std::string_view> words;
  void (*run)(std::string_view act, const Common& c, Request& r, int32_t& status);
};

void longTerm(std::string_view act, const Common& c, Request& r, int32_t& status) {
  const bool slamming = has(act, "Sla");
  const std::string_view item = slamming ? "Spec" : "RVar";
  std::vector<std::string> names;
  std::string absc;
  int32_t which = 0;
  float prob = 0;
  // Returning early leaves status at the -1 that accepting() put there, which is how a refused
  // read is reported as nothing drawn.
  if (!r.names(item, slamming ? "Specific point" : "Response variable", names)) return;
  if (!r.alternative("Absc", {"Log-Q", "Wave Direction"}, absc, which)) return;
  if (which == 0) return r.unknownAlternative("Absc", absc);
  // The probability is read and remembered only with wave direction as the abscissa. With "Log-Q"
  // the chosen directions are passed on instead.
  if (which == 2 && !r.real("Prob", prob)) return;
  const int32_t n = static_cast<int32_t>(names.size());
  if (which == 1) DISLTR(slamming, c.nbody(), c.bodies, n, names, c.ndir(), c.dirs, c.nfro(), c.froudes, status);
  else DISLTD(slamming, c.nbody(), c.bodies, n, names, prob, c.nfro(), c.froudes, status);
  // Nothing was drawn, so the remembered settings keep describing the last display that succeeded.
  // The other workers follow the same rule.
  if (status == -1) return;
  rememberTexts(item, names, static_cast<int32_t>(display::kNameWidth));
  rememberText("Absc", absc);
  if (which == 2) rememberReal("Prob", prob);
}

void sectionalLongTerm(std::string_view, const Common& c, Request& r, int32_t& status) {
  int32_t dof = 0, lseq = 0, useq = 0;
  float prob = 0;
  // The chain stops at the first item that fails, so all four values are known to be read when the
  // display routine is called.
  if (!r.integer("DoF", dof) || !r.real("Prob", prob) || !r.integer("LSeq", lseq) || !r.integer("USeq", useq)) return;
  DISLTS(c.nbody(), c.bodies, dof, prob, c.ndir(), c.dirs, lseq, useq, c.nfro(), c.froudes, status);
  if (status == -1) return;
  rememberInt("DoF", dof);
  rememberReal("Prob", prob);
  rememberInt("LSeq", lseq);
  rememberInt("USeq", useq);
}

void sectionalTransfer(std::string_view, const Common& c, Request& r, int32_t& status) {
  int32_t dof = 0, lseq = 0, useq = 0;
  float dir = 0;
  std::vector<float> freqs;
  // This display takes one direction from its own item "WavDir" and a list of frequencies; the
  // common directions are not passed on.
  if (!r.integer("DoF", dof) || !r.real("WavDir", dir) || !r.reals("Freq", "Frequency", freqs) ||
      !r.integer("LSeq", lseq) || !r.integer("USeq", useq))
    return;
  DISSFD(c.nbody(), c.bodies, dof, dir, static_cast<int32_t>(freqs.size()), freqs, lseq, useq, c.nfro(), c.froudes,
         status);
  if (status == -1) return;
  rememberInt("DoF", dof);
  rememberReal("WavDir", dir);
  rememberReals("Freq", freqs);
  rememberInt("LSeq", lseq);
  rememberInt("USeq", useq);
}

void matrices(std::string_view act, const Common& c, Request& r, int32_t& status) {
  // A reference into the shared state, so the kind set here is still there for a later matrix
  // action that names none of the three words.
  std::string& kind = selection().matrixKind;
  if (has(act, "+AdM")) kind = "ADDMASS";
  else if (has(act, "+Pot")) kind = "POTENTIA";
  else if (has(act, "+Tot")) kind = "DAMPING";
  // The assignments above shorten the text: "DAMPING" has 7 characters and gets 13 blanks to
  // restore the fixed length of 20.
  kind.resize(20, ' ');
  std::vector<int32_t> codes;
  if (!r.ints("Elem", "Matrix element", codes)) return;
  DISMAT(c.nbody(), c.bodies, kind, static_cast<int32_t>(codes.size()), codes, status);
  if (status != -1) rememberInts("Elem", codes);
}

void spectra(std::string_view act, const Common& c, Request& r, int32_t& status) {
  // The item also decides the message, the display routine and the key to remember. "STR" is what
  // remains when neither of the other words occurs.
  const std::string_view item = has(act, "+RCS") ? "RCSp" : has(act, "+RSp") ? "RSpec" : "STR";
  const std::string_view kind =
      item == "RCSp" ? "Response Co spectrum" : item == "RSpec" ? "Response spectrum" : "Short term response";
  std::vector<int32_t> numbers;
  if (!r.ints(item, kind, numbers)) return;
  const int32_t n = static_cast<int32_t>(numbers.size());
  if (item == "STR") DISSTR(c.nbody(), c.bodies, n, numbers, status);
  else DISRSP(item == "RCSp", c.nbody(), c.bodies, n, numbers, status);
  if (status != -1) rememberInts(item, numbers);
}

void speedCurves(std::string_view, const Common& c, Request& r, int32_t& status) {
  std::vector<std::string> names;
  if (!r.names("SPC", "speed-reduction curve", names)) return;
  DISSPC(c.nbody(), c.bodies, names, static_cast<int32_t>(names.size()), status);
  if (status != -1) rememberTexts("SPC", names, static_cast<int32_t>(display::kNameWidth));
}

// The second-order surface or contour of one response and one pair of
// directions.
void secondOrderSurface(const Common& c, Request& r, bool contour, std::string_view type, int32_t& status) {
  const std::string_view item = contour ? "RVaC" : "RVaS";
  const std::string_view first = contour ? "WavDi3" : "WavDi1", second = contour ? "WavDi4" : "WavDi2";
  std::string name;
  float d1 = 0, d2 = 0, low = 0, high = 0, step = 0;
  if (!r.text(item, name) || !r.real(first, d1) || !r.real(second, d2)) return;
  // The contour limits and step come from stored settings, not from the dialog. For a surface they
  // are passed as zeros.
  if (contour) {
    tabledb::DAGERC("RVAR CONTOUR LOW", low);
    tabledb::DAGERC("RVAR CONTOUR HIGH", high);
    tabledb::DAGERC("RVAR CONTOUR STEP", step);
  }
  // This display shows a single body, so the first one is used when several were selected. A blank
  // text stands for no selection.
  const std::string body = c.bodies.empty() ? std::string(display::kBodyWidth, ' ') : c.bodies.front();
  DISR2S(type, body, name, d1, d2, low, high, step, status);
  if (status == -1) return;
  // The directions are stored in the order first, second. If both belong to the keys that share a
  // direction, the shared key ends up with the second.
  rememberText(item, name);
  rememberReal(first, d1);
  rememberReal(second, d2);
}

// The second-order graph of cuts at a fixed frequency.
void secondOrderGraph(const Common& c, Request& r, int32_t& status) {
  std::vector<std::string> names;
  std::vector<float> first, second;
  float fixval = 0;
  if (!r.names("RVaG", "Second order response variable", names)) return;
  // A direction list is required only if the dialog has its item; otherwise it is passed on empty,
  // and remembering it below removes the earlier setting.
  if (dialogHas("MWavDi5") && !r.reals("MWavDi5", "Wave direction", first, kMostSecondDirs)) return;
  if (dialogHas("MWavDi6") && !r.reals("MWavDi6", "Wave direction", second, kMostSecondDirs)) return;
  if (!r.real("Fixval", fixval)) return;
  const int32_t fixed = intSetting("SECOND ORDER FIXED");
  // The abscissa depends on what is held fixed: fixing 1 gives abscissa 2 and fixing 2 gives 1.
  // For 3 it is read from "SECOND ORDER DIFX", and for any other value from "SECOND ORDER SUMX".
  const int32_t abscissa = fixed == 1   ? 2
                           : fixed == 2 ? 1
                           : fixed == 3 ? intSetting("SECOND ORDER DIFX")
                                        : intSetting("SECOND ORDER SUMX");
  DISRV2(c.nbody(), c.bodies, static_cast<int32_t>(names.size()), names, static_cast<int32_t>(first.size()), first,
         static_cast<int32_t>(second.size()), second, fixed, fixval, abscissa, status);
  if (status == -1) return;
  rememberTexts("RVaG", names, static_cast<int32_t>(display::kNameWidth));
  rememberReals("MWavDi5", first);
  rememberReals("MWavDi6", second);
  rememberReal("Fixval", fixval);
}

void transferFunctions(std::string_view, const Common& c, Request& r, int32_t& status) {
  std::string order;
  int32_t which = 0;
  if (!r.alternative("Order", {"First Order", "Second Order"}, order, which)) return;
  if (which == 1) {
    std::vector<std::string> names;
    if (!r.names("RVar", "Response variable", names)) return;
    DISRVA(c.nbody(), c.bodies, static_cast<int32_t>(names.size()), names, c.ndir(), c.dirs, c.nfro(), c.froudes,
           status);
    if (status == -1) return;
    rememberTexts("RVar", names, static_cast<int32_t>(display::kNameWidth));
    rememberText("Order", order);
    return;
  }
  std::string type;
  int32_t kind = 0;
  if (!r.alternative("2ndType", {"Surface", "Contour", "Graph"}, type, kind)) return;
  // Graph is the remaining case, so it is also taken when the type matches none of the choices.
  if (kind == 1 || kind == 2) secondOrderSurface(c, r, kind == 2, kind == 2 ? "Contour" : "Surface", status);
  else secondOrderGraph(c, r, status);
  // The two helpers return nothing, so their outcome has to be checked here. Otherwise the type
  // and order of a refused request would be remembered.
  if (!r.ok() || status == -1) return;
  rememberText("2ndType", type);
  rememberText("Order", order);
}

void specificPoints(std::string_view, const Common&, Request& r, int32_t& status) {
  std::vector<std::string> names;
  std::string plane;
  int32_t which = 0;
  if (!r.names("Spec", "Specific point", names)) return;
  if (!r.alternative("Plane", {"XY Plane", "XZ Plane", "YZ Plane"}, plane, which)) return;
  if (which == 0) return r.unknownAlternative("Plane", plane);
  {
    // The points are drawn from directory 1, the same directory their names were listed from. The
    // block ends the keeper before the settings are stored.
    const DirectoryKeeper keep;
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    DISSPP(static_cast<int32_t>(names.size()), names, plane, status);
  }
  if (status == -1) return;
  rememberTexts("Spec", names, static_cast<int32_t>(display::kNameWidth));
  rememberText("Plane", plane);
}

// Tested in this order; a row applies when its action holds any of its words.
const AcceptRow kAcceptRows[] = {
    {{"LTR+RVa+Acc", "LTR+Sla+Acc"}, &longTerm},
    {{"LTR+SFD+Acc"}, &sectionalLongTerm},
    {{"+Mat"}, &matrices},
    {{"+RCS+Acc", "+RSp+Acc", "+STR+Acc"}, &spectra},
    {{"+SPC+Acc"}, &speedCurves},
    {{"+RVa+Acc"}, &transferFunctions},
    {{"SFD+Acc"}, &sectionalTransfer},
    {{"+SPP+Acc"}, &specificPoints},
};

const AcceptRow* acceptRow(std::string_view act) {
  // The first matching row wins, so the row order carries meaning: "LTR+SFD+Acc" also contains
  // "SFD+Acc", and "LTR+RVa+Acc" contains "+RVa+Acc". The long-term rows must stay ahead, or their
  // requests would reach the transfer-function workers.
  for (const AcceptRow& row : kAcceptRows)
    for (std::string_view w : row.words)
      if (has(act, w)) return &row;
  return nullptr;
}

void illegal(std::string_view act, int32_t& status) {
  base::MSGPUT("Callback to S/R PCDISF is illegal. Action code:");
  base::MSGPUT(act);
  base::MSGUSE(5);
  status = 1;
}

void accepting(std::string_view act, const Flags& f, int32_t& status) {
  // The action is looked up before the graph is touched, so an illegal one leaves the current
  // display as it was.
  const AcceptRow* row = acceptRow(act);
  if (row == nullptr) return illegal(act, status);
  if (!prepareGraph()) {
    status = 1;
    return;
  }
  Request r(act);
  Common c;
  // The common items are read before the drawing begins, so an empty selection is refused without
  // a drawing being opened.
  if (!readCommon(act, f, c, r)) {
    status = 1;
    return;
  }
  // Lives until the function returns, so the display is ended on the early returns and, after a
  // success, once the settings have been stored.
  const Drawing drawing;
  if (!drawing.begun()) {
    status = 1;
    return;
  }
  // Starts as "nothing drawn", so a worker that returns before its display routine counts as
  // failed. Any value other than -1 counts as drawn.
  int32_t shown = -1;
  selection().storeFailed = false;
  row->run(act, c, r, shown);
  if (!r.ok() || shown == -1) {
    status = 1;
    return;
  }
  if (f.multiBody) {
    // With no body selected the list setting is deleted and "Body" is stored as a blank.
    rememberTexts("MBody", c.bodies, static_cast<int32_t>(display::kBodyWidth));
    rememberText("Body", c.bodies.empty() ? std::string_view(" ") : std::string_view(c.bodies.front()));
  }
  // For a second-order request these are the directions of an earlier request, because
  // readCommon() did not read new ones.
  if (dialogHas("MWavDir")) rememberReals("MWavDir", c.dirs);
  if (f.forwardSpeed && c.froudeItem) {
    // Deleted even when no numbers were read, for example in a long-term display with speed
    // reduction, so that old numbers are not replayed with this request.
    tabledb::DADERA(display::rememberedItem("Froude").key);
    if (!c.froudes.empty()) rememberReals("Froude", c.froudes);
  }
  storeText(display::kActionKey, act.substr(0, std::min(act.size(), display::kActionWidth)));
  storeText(display::kOriginKey, display::kModuleOrigin);
  // The display is already drawn at this point, yet the request reports failure because the
  // remembered settings are incomplete.
  if (selection().storeFailed) status = 1;
}

}  // namespace

void PCDISF(std::string& action, int32_t& status) {
  // Must be cleared first: the helpers raise status but do not reset it, and several of them skip
  // their work when it is nonzero.
  status = 0;
  const std::string act(display::trimmedName(action));
  const DirectoryKeeper keep;
  // The forward-speed lookup uses the directory the keeper saved on entry, before a phase switches
  // to directory 1.
  const Flags f = flagsOf(act, keep.saved());
  // The phases are tested in this order and each returns, so exactly one runs per call; an action
  // that passes none of the tests is reported as illegal.
  if (ui::XSTEST("UPD", act)) return opening(act, f, status);
  if (ui::XSTEST("FIL", act)) return filling(act, f, status);
  if (ui::XSTEST("ACC", act)) return accepting(act, f, status);
  illegal(act, status);
}

}  // namespace respstat

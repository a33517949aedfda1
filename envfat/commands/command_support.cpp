/*
 * Carries the work that the environment callbacks and their handlers have in common. routed_call
 * switches to the library's directory, picks a handler by three letters of the action text and
 * switches back, and routed_table builds the matching list of actions. Handlers move values to and
 * from the exchange buffer through thin wrappers that start a fresh local status and hand it to
 * ok, which turns a failure into status 1 and leaves status alone on success. That lets calls be
 * chained with && and keeps an earlier refusal standing.
 */
#include "envfat/commands/command_support.h"

#include <algorithm>
#include <cctype>

#include "base/msg/message.h"
#include "base/text/text.h"
#include "envfat/access/access.h"
#include "envfat/frame/frame.h"
#include "tabledb/core/ds.h"
#include "ui/core/exchange.h"
#include "ui/menu/protocol.h"

namespace envfat::cmd {

// A negative length from TXLEN counts as 0. Cast as it stands, it would become a huge size and
// substr would return the text uncut.
std::string trim(std::string_view text) {
  return std::string(text.substr(0, static_cast<std::size_t>(std::max(base::TXLEN(text), 0))));
}

std::string upper(std::string_view text) {
  std::string s(text);
  // toupper is undefined for most negative values, so a char above 127 must pass through unsigned
  // char first.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void illegal(std::string_view routine, std::string_view action, int32_t& status) {
  base::MSGPUT("Callback to S/R " + std::string(routine) + " is illegal. Action code:");
  base::MSGPUT(action);
  base::MSGUSE(5);
  status = 1;
}

// Only the incoming action is trimmed, so a table text with trailing blanks would never match.
// With equal texts the first one gives the index.
int32_t action_index(const HandlerTable& table, std::string_view action) {
  const std::string a = trim(action);
  for (std::size_t i = 0; i < table.actions.size(); ++i)
    if (table.actions[i].text == a) return static_cast<int32_t>(i);
  return -1;
}

bool takes(const HandlerTable& table, std::string_view action) { return action_index(table, action) >= 0; }

namespace {
bool ok(int32_t st, int32_t& status) {
  if (st == 0) return true;
  status = 1;
  return false;
}
}  // namespace

// The width is set by filling the string with blanks before the exchange, so whatever the caller's
// string held is lost even when the read fails.
bool get_text(std::string_view key, std::size_t width, std::string& text, int32_t& status) {
  text.assign(width, ' ');
  int32_t st = 0;
  ui::XSGTXT(key, text, st);
  return ok(st, status);
}

bool get_alt(std::string_view key, std::size_t width, std::string& text, int32_t& status) {
  text.assign(width, ' ');
  int32_t st = 0;
  ui::XSGALT(key, text, st);
  return ok(st, status);
}

bool get_real(std::string_view key, float& value, int32_t& status) {
  int32_t st = 0;
  ui::XSGREA(key, value, st);
  return ok(st, status);
}

bool get_int(std::string_view key, int32_t& value, int32_t& status) {
  int32_t st = 0;
  ui::XSGINT(key, value, st);
  return ok(st, status);
}

// maxn must not be negative, since it is cast to a size. The list is cut to the count reported, so
// 3 values with maxn 10 leave 3 elements, and a count outside 0 to maxn is clamped.
bool get_reals(std::string_view key, int32_t maxn, std::vector<float>& values, int32_t& status) {
  values.assign(static_cast<std::size_t>(maxn), 0.f);
  int32_t n = 0, st = 0;
  ui::XSGRVC(key, values, maxn, n, st);
  values.resize(static_cast<std::size_t>(std::clamp(n, 0, maxn)));
  return ok(st, status);
}

bool get_ints(std::string_view key, int32_t maxn, std::vector<int32_t>& values, int32_t& status) {
  values.assign(static_cast<std::size_t>(maxn), 0);
  int32_t n = 0, st = 0;
  ui::XSGIVC(key, values, maxn, n, st);
  values.resize(static_cast<std::size_t>(std::clamp(n, 0, maxn)));
  return ok(st, status);
}

bool get_texts(std::string_view key, std::size_t width, int32_t maxn, std::vector<std::string>& texts,
               int32_t& status) {
  texts.assign(static_cast<std::size_t>(maxn), std::string(width, ' '));
  int32_t n = 0, st = 0;
  ui::XSGTVC(key, texts, maxn, n, st);
  texts.resize(static_cast<std::size_t>(std::clamp(n, 0, maxn)));
  return ok(st, status);
}

bool put_text(std::string_view key, std::string_view text, int32_t& status) {
  int32_t st = 0;
  ui::XSPTXT(key, text, st);
  return ok(st, status);
}

bool put_alt(std::string_view key, std::string_view text, int32_t& status) {
  int32_t st = 0;
  ui::XSPALT(key, text, st);
  return ok(st, status);
}

bool put_real(std::string_view key, float value, int32_t& status) {
  int32_t st = 0;
  ui::XSPREA(key, value, st);
  return ok(st, status);
}

bool put_int(std::string_view key, int32_t value, int32_t& status) {
  int32_t st = 0;
  ui::XSPINT(key, value, st);
  return ok(st, status);
}

bool put_reals(std::string_view key, std::span<const float> values, int32_t& status) {
  int32_t stored = 0, st = 0;
  ui::XSPRVC(key, values, static_cast<int32_t>(values.size()), stored, st);
  return ok(st, status);
}

bool put_ints(std::string_view key, std::span<const int32_t> values, int32_t& status) {
  int32_t stored = 0, st = 0;
  ui::XSPIVC(key, values, static_cast<int32_t>(values.size()), stored, st);
  return ok(st, status);
}

bool put_texts(std::string_view key, std::span<const std::string> texts, int32_t& status) {
  int32_t stored = 0, st = 0;
  ui::XSPTVC(key, texts, static_cast<int32_t>(texts.size()), stored, st);
  return ok(st, status);
}

bool undefine(std::string_view key, int32_t& status) {
  int32_t st = 0;
  ui::AIUNDF(key, st);
  return ok(st, status);
}

bool present(std::string_view key) { return ui::XSTEST("IDENT", key); }

bool refused_new_name(std::string_view what, int32_t& status) {
  std::string name(80, ' ');
  int32_t st = 0;
  ui::XSGTXT("Name", name, st);
  // A failed read of Name is no refusal: the result is false and status stays as it was.
  if (st != 0 || !base::refuse_stored_name(what, name)) return false;
  status = 1;
  return true;
}

std::vector<std::string> names(std::string_view fieldkey, std::string_view type, std::size_t width, int32_t maxn) {
  std::vector<std::string> list(static_cast<std::size_t>(maxn), std::string(width, ' '));
  int32_t n = 0;
  EFFLNA(fieldkey, type, maxn, n, list);
  list.resize(static_cast<std::size_t>(std::clamp(n, 0, maxn)));
  return list;
}

void message(std::initializer_list<std::string_view> pieces, int32_t severity) {
  bool first = true;
  for (std::string_view p : pieces) {
    if (first) base::MSGPUT(p);
    else base::MSGATX(1, p);
    first = false;
  }
  base::MSGUSE(severity);
}

void statistics_missing(std::string_view name, int32_t& status) {
  base::MSGPUT("Wave statistics $$$$$$$$$$$$ does not exist");
  // The name is filled in before the next line is put, while the line with the dollar field is
  // still the latest one.
  base::MSGFTX(trim(name));
  base::MSGPUT("It may have been deleted by another command");
  base::MSGUSE(2);
  ui::AINTRY(1);
  status = 1;
}

bool get_sea_state_choice(SeaStateChoice& choice, int32_t& status) {
  std::string sea;
  if (!get_alt("SeaSta", 20, sea, status)) return false;
  const int32_t k = base::TXFIND(sea, {"All", "Part"});
  if (k != 1 && k != 2) {
    status = 1;
    return false;
  }
  choice.part = k == 2;
  // Choosing All leaves the four limits untouched. For Part the reads stop at the first failure,
  // and the limits after it are not read.
  if (!choice.part) return true;
  return get_real("LowHs", choice.low_hs, status) && get_real("UppHs", choice.upp_hs, status) &&
         get_real("LowTz", choice.low_tz, status) && get_real("UppTz", choice.upp_tz, status);
}

ui::LuCbkTable routed_table(std::string_view callback, std::span<const Route> routes,
                            std::vector<ui::LuCbkAction> own) {
  ui::LuCbkTable table{std::string(callback), std::move(own)};
  for (const Route& r : routes)
    for (const ui::LuCbkAction& a : r.table().actions) table.actions.push_back(a);
  return table;
}

void routed_call(std::string_view callback, std::span<const Route> routes, std::string& text, int32_t& status,
                 OwnActions own) {
  status = 0;
  const std::string action = trim(text);
  int32_t dst = 0;
  EFSDIR("EF", dst);
  if (dst != 0) {
    // The library's directory could not be made current: nothing is written.
    status = 1;
    EFSDIR("RESET", dst);
    return;
  }
  const Route* route = nullptr;
  // For Ass+WSt+Acc the code is WSt, at offsets 4 to 6. The length test keeps substr from throwing
  // on an action shorter than 4 characters, and with equal codes the last route wins.
  if (action.size() >= 7)
    for (const Route& r : routes)
      if (r.code == std::string_view(action).substr(4, 3)) route = &r;
  // An action that own claims ends here with the status own left, even if a route has the same
  // code.
  if (own != nullptr && own(action, status)) {
  } else if (route != nullptr) {
    route->handler(action, status);
  } else {
    illegal(callback, action, status);
  }
  // The reset reports into dst, so it cannot overwrite the handler's status.
  EFSDIR("RESET", dst);
}

// The comparison is with the values kept, not with the neighbour: of 1.0, 1.0008 and 1.0016 the
// second is dropped and the third, 0.0016 from the first, counts again, giving 2.
int32_t distinct(const std::vector<float>& values) {
  std::vector<float> seen;
  for (float x : values)
    if (EFFTOL(x, seen, static_cast<int32_t>(seen.size()), 0.001f) < 0) seen.push_back(x);
  return static_cast<int32_t>(seen.size());
}

// The row of TAB whose integer key field FLD holds KEY, walking the key index.
int32_t keyed_row(int32_t tab, int32_t fld, int32_t key) {
  // A zero table or field id gives 0, the same answer as a key that no row holds.
  if (tab == 0 || fld == 0) return 0;
  int32_t rows = 0;
  tabledb::DSNREC(tab, rows);
  for (int32_t i = 1; i <= rows; ++i) {
    int32_t rec = 0, k = 0;
    tabledb::DSADIX(tab, fld, tabledb::JNONE, i, rec);
    if (rec <= 0) continue;
    tabledb::DSXI(tabledb::JGET, tab, rec, fld, k);
    if (k == key) return rec;
  }
  return 0;
}

}  // namespace envfat::cmd

// The frame library's record lookup by name and its text-list getter.

#include <algorithm>

#include "base/msg/message.h"
#include "framecheck/define/define.h"
#include "respdata/access/rowio.h"
#include "respdata/directory_switch/directory_switch.h"
#include "tabledb/core/ds.h"
#include "ui/core/exchange.h"

namespace framecheck {

namespace {

// Resolves a kind and a name to a directory and a record number, and right-justifies text lists
// read from the dialog. FGCADR picks the kind's row in the table and lets find_here search the
// current directory, then directory 1 for kinds marked root. The current directory is shared state
// that is switched for the second search, so it is saved first and put back on the way out.
struct Kind {
  std::string_view kind, key;
  std::size_t width;
  const char* visibility;  // nullptr: none
  bool root;               // looked up in the root directory when not found here
  bool root_only;
};
constexpr Kind kKinds[] = {
    {"MEM", "MEM.NAM", 8, nullptr, false, false}, {"SEC", "SEC.NAM", 8, "SEC.VIS", true, false},
    {"JNT", "JNT.NAM", 8, nullptr, false, false}, {"MAT", "MAT.NAM", 8, "MAT.VIS", true, false},
    {"SNC", "SNC.NAM", 16, nullptr, true, true},
};

// Returns 0 both when the key does not resolve and when no record matches. The table number goes
// back through tab, because FGCADR later compares it with the table of the visibility column.
int32_t find_here(const Kind& k, std::string_view name, int32_t& tab) {
  int32_t fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID(k.key, tab, fld, jdyn, st);
  if (st != 0 || tab <= 0) return 0;
  // Names are kept left- or right-justified, depending on who wrote them.
  const auto b = name.find_first_not_of(' ');
  // Leading blanks go first, so the caller may pass either justification. With width 8, "  B1" is
  // searched as "B1" plus six blanks, then as six blanks plus "B1".
  const std::string core(b == std::string_view::npos ? std::string_view() : name.substr(b));
  const std::string left = respdata::fit(core, k.width);
  const int32_t rec = respdata::find_named(tab, fld, left, k.width);
  if (rec > 0) return rec;
  const std::string trimmed = left.substr(0, left.find_last_not_of(' ') + 1);
  // A name filling the whole width looks the same in both justifications, and a blank one has
  // nothing to shift, so a second search would only repeat the first.
  if (trimmed.empty() || trimmed.size() == k.width) return 0;
  return respdata::find_named(tab, fld, std::string(k.width - trimmed.size(), ' ') + trimmed, k.width);
}

}  // namespace

// Status 0 means found in the current directory, 1 found in directory 1, -1 found but with
// visibility value 1, and -2 not found or unknown kind. The -1 replaces a 1, so callers must read
// directory to learn where the record is.
void FGCADR(std::string_view kind, std::string_view name, int32_t& directory, int32_t& record, int32_t& status) {
  const Kind* k = nullptr;
  for (const Kind& c : kKinds)
    if (kind == c.kind) k = &c;
  if (k == nullptr) {
    base::MSGPUT("Programming error. Sorry!");
    base::MSGPUT("Routine FGCADR with a $$$ argument.");
    base::MSGFTX(kind.substr(0, std::min<std::size_t>(kind.size(), 3)));
    base::MSGPUT("Program deliberately crashed for traceback");
    base::MSGPUT("Please contact your ORVEL representative");
    base::MSGSYS("FGCADR");
    record = tabledb::JNOADR;
    status = -2;
    return;
  }
  status = 0;
  record = tabledb::JNOADR;
  int32_t saved = 0;
  respdata::RSGDIR(saved);
  directory = saved;
  int32_t tab = 0, rec = 0;
  if (!k->root_only) rec = find_here(*k, name, tab);
  if (rec <= 0) {
    if (!k->root) {
      status = -2;
      return;
    }
    int32_t st = 0;
    respdata::RSSDIR(1, st);
    rec = find_here(*k, name, tab);
    if (rec <= 0) {
      // This early return needs its own restore, or the caller would be left in directory 1.
      respdata::RSSDIR(saved, st);
      status = -2;
      return;
    }
    directory = 1;
    status = 1;
  }
  record = rec;
  if (k->visibility != nullptr) {
    int32_t vtab = 0, vfld = 0, jdyn = 0, st = 0;
    tabledb::DSNMID(k->visibility, vtab, vfld, jdyn, st);
    // The visibility value is read at row rec, which only fits if both columns belong to the same
    // table. It is read before the directory is restored, while the one where rec was found is
    // still current.
    if (st == 0 && vtab == tab && respdata::get_int(vtab, rec, vfld) == 1) status = -1;
  }
  int32_t st = 0;
  respdata::RSSDIR(saved, st);
}

void FGDTVC(std::string_view key, std::span<std::string> texts, int32_t capacity, int32_t& count, int32_t& status) {
  count = 0;
  ui::XSGTVC(key, texts, std::min<int32_t>(capacity, static_cast<int32_t>(texts.size())), count, status);
  // Both bounds are tested, so a count larger than the span cannot index past it.
  for (int32_t i = 0; i < count && i < static_cast<int32_t>(texts.size()); ++i) {
    std::string& t = texts[static_cast<std::size_t>(i)];
    const std::size_t w = t.size();
    const auto b = t.find_first_not_of(' ');
    // The explicit length 2 keeps the NUL in the set; a plain literal would end at it and only
    // blanks would be trimmed.
    const auto e = t.find_last_not_of(std::string_view(" \0", 2));
    const std::string core = b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
    // The text keeps its length w: "AB  " becomes "  AB".
    t = std::string(w - std::min(w, core.size()), ' ') + core.substr(0, w);
  }
}

}  // namespace framecheck

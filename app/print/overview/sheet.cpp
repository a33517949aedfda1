// The shared pieces of the overviews: line placement, number texts, name
// lists and table access.

#include "app/print/overview/sheet.h"

#include <algorithm>

#include "fatigue/run/records/records.h"
#include "base/text/text.h"
#include "base/xprint/xprint.h"
#include "respdata/access/rowio.h"
#include "respdata/members/members.h"
#include "tabledb/core/ds.h"
#include "tabledb/settings/settings.h"

namespace print::sheet {

// Trailing blanks are cut before the line goes to the table. An empty or all-blank text is written
// as one blank, which is how the overviews get their empty lines.
void Sheet::line(std::string_view text) const {
  const std::size_t end = text.find_last_not_of(' ');
  int32_t st = 0;
  base::PTWLIN(table, end == std::string_view::npos ? std::string_view(" ") : text.substr(0, end + 1), st);
}

// Places text from a column counted from 1; a column below 1 counts as 1. The row keeps its
// length: text past the end is cut, so on a row of 10 at(9, "abc") writes just "ab", and a start
// beyond the end changes nothing.
Row& Row::at(int32_t col, std::string_view text) {
  const std::size_t from = static_cast<std::size_t>(std::max(col, 1) - 1);
  if (from >= text_.size()) return *this;
  const std::size_t n = std::min(text.size(), text_.size() - from);
  text_.replace(from, n, text.substr(0, n));
  return *this;
}

// Right-justifies within the field and overwrites all of it, blanks included. Text that is too
// long loses its front: right(1, 4, "12345") places "2345". A blank text gives npos + 1, which is
// 0, and so clears the field.
Row& Row::right(int32_t col, int32_t width, std::string_view text) {
  const std::size_t w = static_cast<std::size_t>(width);
  std::string t(text.substr(0, text.find_last_not_of(' ') + 1));
  if (t.size() > w) t = t.substr(t.size() - w);
  return at(col, std::string(w - t.size(), ' ') + t);
}

// The counterpart of right: text that is too long loses its end, so width 3 makes "abc" of "abcd",
// and short text is filled with blanks that clear the rest of the field.
Row& Row::left(int32_t col, int32_t width, std::string_view text) {
  std::string t = trimmed(text);
  t.resize(static_cast<std::size_t>(width), ' ');
  return at(col, t);
}

// Each separator replaces the character in its column, so it has to be set after the texts, or a
// later text could overwrite it.
Row& Row::semicolons(const Sheet& s, std::initializer_list<int32_t> cols) {
  if (s.csv())
    for (int32_t c : cols) at(c, ";");
  return *this;
}

std::string formatted(double value, std::string_view format, int32_t width) {
  // The text is sized before the call because TXDBLE writes into it, and the result keeps the full
  // width.
  std::string t(static_cast<std::size_t>(width), ' ');
  int32_t n = 0;
  base::TXDBLE(value, "R", format, 0, t, width, n);
  return t;
}

std::string pretty(float value) {
  std::string t(8, ' ');
  int32_t n = 0;
  // The length in n is not used to shorten the result, unlike in integer below.
  base::TXREAL(value, "L", "Pretty", 7, t, 8, n);
  return t;
}

std::string integer(int32_t value) {
  // Twelve characters hold the longest value, "-2147483648", which takes eleven.
  std::string t(12, ' ');
  int32_t n = 0;
  base::TXINT(value, "L", t, 12, n);
  return t.substr(0, static_cast<std::size_t>(std::max(n, 0)));
}

std::string trimmed(std::string_view text) {
  // The length 2 is passed because the search set holds a zero byte. Taken as a plain C string it
  // would end there, and only blanks would be stripped.
  const std::size_t a = text.find_first_not_of(" \0", 0, 2);
  if (a == std::string_view::npos) return {};
  const std::size_t b = text.find_last_not_of(" \0", std::string_view::npos, 2);
  return std::string(text.substr(a, b - a + 1));
}

// Sets names right-justified in equal columns as wide as the longest trimmed name, at most full.
// Each takes one more character for the separator: with names of 3 characters, orientation 2 gives
// 73 / 4 = 18 a line and orientation 3 on destination 1 gives 132 / 4 = 33.
std::vector<std::string> nameLines(const std::vector<std::string>& names, int32_t full, int32_t orientation,
                                   int32_t destination, bool selectionList) {
  int32_t w = 0;
  for (const std::string& n : names) w = std::max<int32_t>(w, static_cast<int32_t>(trimmed(n).size()));
  // With no names, or only blank ones, there is no longest name to go by.
  if (w == 0) w = full;
  w = std::min(w, full);
  int32_t per = 0;
  if (orientation == 2)
    per = 73 / (w + 1);
  else if (orientation == 3)
    per = destination == 1 ? 132 / (w + 1) : 100;
  else
    per = (selectionList ? 131 : 132) / (w + 1);
  // A very wide column would give 0 a line, and the counter below, which starts comparing at 1,
  // would then never break the line.
  per = std::max(per, 1);
  const char separator = destination == 3 ? ';' : ' ';
  std::vector<std::string> out;
  std::string line;
  int32_t on = 0;
  for (const std::string& n : names) {
    std::string t = trimmed(n);
    // A name longer than the column keeps its end, as in Row::right.
    if (static_cast<int32_t>(t.size()) > w) t = t.substr(t.size() - static_cast<std::size_t>(w));
    line += std::string(static_cast<std::size_t>(w) - t.size(), ' ') + t + separator;
    if (++on == per) {
      out.push_back(line);
      line.clear();
      on = 0;
    }
  }
  // The last line may be partly filled; with no names no line is made at all.
  if (on > 0) out.push_back(line);
  return out;
}

void nameList(const Sheet& s, const std::vector<std::string>& names, int32_t full, bool selectionList) {
  for (const std::string& l : nameLines(names, full, s.orientation, s.destination, selectionList)) s.line(l);
}

// Defines the table and, if the name was already in use, calls PTRTAB on it and defines it again,
// until it comes back as new. The loop is limited to four tries; after that the number from the
// last one is returned.
int32_t freshTable(std::string_view name) {
  int32_t table = 0, st = 0;
  bool existed = false;
  for (int guard = 0; guard < 4; ++guard) {
    base::PTDTAB(name, 3, table, existed, st);
    if (!existed) break;
    base::PTRTAB(name, st);
  }
  return table;
}

std::string deviceName(int32_t destination) {
  switch (destination) {
    case 1: return respdata::fit("SCREEN", 12);
    case 2: return respdata::fit("FILE", 12);
    case 3: return respdata::fit("CSVFILE", 12);
    default: return {};
  }
}

bool selectSettingsDevice() {
  int32_t destination = 1, device = 0, st = 0;
  tabledb::DAGEIC("PRINT DESTIN", destination);
  const std::string name = deviceName(destination);
  // A destination other than 1 to 3 has no device name. Nothing is selected then, and this counts
  // as success.
  if (name.empty()) return true;
  base::PTSDEV(name, device, st);
  return st == 0;
}

// The id is 0 for a name DSNMID does not know. Callers such as recordCount, records and
// usageTables take 0 as an empty table.
int32_t tableId(std::string_view table) {
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID(table, tab, fld, jdyn, st);
  return st == 0 ? tab : 0;
}

int32_t fieldId(std::string_view key) {
  int32_t tab = 0, fld = 0, jdyn = 0, st = 0;
  tabledb::DSNMID(key, tab, fld, jdyn, st);
  return st == 0 ? fld : 0;
}

int32_t recordCount(int32_t tab) {
  if (tab <= 0) return 0;
  int32_t n = 0;
  tabledb::DSNREC(tab, n);
  return std::max(n, 0);
}

// Starts at JNOADR and asks for the record after the last one found until the answer is not
// positive.
std::vector<int32_t> records(const respdata::TableIn& tab) {
  std::vector<int32_t> r;
  if (tab.tab <= 0) return r;
  for (int32_t rec = respdata::next_record(tab, tabledb::JNOADR, tabledb::JALLNX); rec > 0;
       rec = respdata::next_record(tab, rec, tabledb::JALLNX))
    r.push_back(rec);
  return r;
}

// The table of directory 2 comes first, then those of the runs, each directory once. Runs in
// directories 2, 5 and 5 give the list 2, 5. The table id is the same throughout, so comparing
// directories is enough.
std::vector<respdata::TableIn> usageTables(const std::vector<int32_t>& runs) {
  const int32_t use = tableId("USE");
  std::vector<respdata::TableIn> out;
  if (use <= 0) return out;
  out.push_back({2, use});
  for (const int32_t r : runs) {
    const respdata::TableIn t = run::usageTable(r, use);
    if (std::none_of(out.begin(), out.end(), [&](const respdata::TableIn& o) { return o.dir == t.dir; }))
      out.push_back(t);
  }
  return out;
}

std::vector<int32_t> records(int32_t tab) {
  std::vector<int32_t> r;
  if (tab <= 0) return r;
  int32_t rec = tabledb::JNOADR;
  for (;;) {
    // rec goes in as the last record and comes back as the next, so it must not be changed between
    // calls.
    tabledb::DSADAD(tab, tabledb::JALLNX, rec);
    if (rec <= 0) break;
    r.push_back(rec);
  }
  return r;
}

std::vector<int32_t> selectedElements() {
  std::vector<int32_t> r;
  // Ends a member loop that may still be open before starting a new one; the call at the end
  // closes this one.
  respdata::FSMEND();
  int32_t rec = -1;
  respdata::FSMINI(" CURRENT", rec);
  // A result of 0 means that the first member is still to be fetched, while a negative one skips
  // both steps and leaves the list empty.
  if (rec == 0) respdata::FSMNXT(rec);
  while (rec > 0) {
    r.push_back(rec);
    respdata::FSMNXT(rec);
  }
  respdata::FSMEND();
  return r;
}

// Finds the run's usage record with the highest USE.INT position by walking the sorted table from
// the end, and returns its USE.FCP text. If the run has no such record, the current setting is
// used. The sorting stays switched on, so callers that need another order must set it again.
std::string runPointKind(int32_t run) {
  const respdata::TableIn use = run::usageTable(run, tableId("USE"));
  const int32_t n = use.tab > 0 ? respdata::record_count(use) : 0;
  if (n > 0) {
    const int32_t key = fieldId("USE.INT"), urun = fieldId("USE.RUN"), fcp = fieldId("USE.FCP");
    respdata::sort_key(use, key, tabledb::JSTON);
    for (int32_t pos = n; pos >= 1; --pos) {
      const int32_t u = respdata::record_at(use, key, pos);
      if (u > 0 && respdata::get_int(use, u, urun) == run) return respdata::get_text(use, u, fcp, 8);
    }
  }
  std::string v(8, ' ');
  tabledb::DAGETC("FATIGUE CHECK POINTS", v);
  return respdata::fit(v, 8);
}

// Switches the sorting by USE.INT off in each usage table that has records; useIndexRestore sets
// it again.
void useIndexOff(const std::vector<respdata::TableIn>& uses) {
  const int32_t key = fieldId("USE.INT");
  for (const respdata::TableIn& use : uses)
    if (respdata::record_count(use) > 0) respdata::sort_key(use, key, tabledb::JSTOFF);
}

void useIndexRestore(const std::vector<respdata::TableIn>& uses, std::string_view priority) {
  const int32_t key = fieldId("USE.INT");
  // With priority FEL the sorting stays off; any other value switches it on.
  const bool fel = trimmed(priority) == "FEL";
  for (const respdata::TableIn& use : uses)
    if (respdata::record_count(use) > 0) respdata::sort_key(use, key, fel ? tabledb::JSTOFF : tabledb::JSTON);
}

}  // namespace print::sheet

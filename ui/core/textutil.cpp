/*
 * Converts, matches, stores and formats texts for the interface layer. A text can be absent, which
 * is distinct from empty, and blank-padded fixed fields are turned into such texts and back. Name
 * lookup rests on LuStrAbbrevMatch, which judges one name, and on choose, which turns the verdicts
 * on a whole list or vector into one index. Number lookup and the narrower number readers rest on
 * LuParseNumber. The search pattern and the two number formats are process-wide state, the formats
 * being worked out on first use. Text lists are linked nodes that the caller owns and releases
 * with LuTextListFree.
 */
#include "ui/core/textutil.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/sys/alloc.h"
#include "platform/sys/process.h"
#include "ui/core/msgout.h"

namespace ui {

namespace {

// Folds the letters a to z only, independent of the locale; other bytes pass unchanged.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_char(char a, char b, bool exact_case) {
  return exact_case ? a == b : upper(a) == upper(b);
}

}  // namespace

// Blanks and NUL characters both count as padding, in any mixture. A text of nothing else has
// length 0.
std::size_t trimmed_length(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
  return n;
}

// The result is a view into the caller's text and is valid only as long as that text.
std::string_view trimmed(std::string_view text) { return text.substr(0, trimmed_length(text)); }

bool LuStrHasWildcard(std::optional<std::string_view> s) {
  return s && s->find_first_of("*&") != std::string_view::npos;
}

// "&" stands for exactly one character and "*" for any run, even an empty one. An absent pattern
// or text matches nothing, and an empty pattern matches only an empty text.
bool LuStrWildMatch(std::optional<std::string_view> pattern, std::optional<std::string_view> s,
                    int exact_case) {
  if (!pattern || !s) return false;
  const std::string_view p = *pattern;
  const std::string_view t = *s;
  const bool exact = exact_case != 0;
  // Greedy scan that returns to the last "*" on a mismatch and lets it take
  // one more character: the same answer as trying the rest of the pattern
  // at every later position, without the exponential cost of doing so.
  std::size_t pi = 0, ti = 0;
  std::size_t star = std::string_view::npos, star_t = 0;
  while (ti < t.size()) {
    if (pi < p.size() && p[pi] == '*') {
      if (pi + 1 == p.size()) return true;  // a final "*" takes the rest at once
      // Remembers where the star stands and lets it take nothing at first. For "A*C" against
      // "ABCC" it grows over B and, when the first C leaves text over, over that C too, so the
      // last C matches.
      star = pi++;
      star_t = ti;
    } else if (pi < p.size() && (p[pi] == '&' || same_char(p[pi], t[ti], exact))) {
      ++pi;
      ++ti;
    } else if (star != std::string_view::npos) {
      // Goes back to just behind the star and gives it one more character. Only the latest star
      // needs this, as an earlier one could gain nothing by taking more.
      pi = star + 1;
      ti = ++star_t;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  // Pattern characters left over after the final stars would need more text, so the match fails.
  return pi == p.size();
}

// Gives -1 for the full keyword, the keyword's length for an abbreviation and 0 for no match. Each
// hyphen-separated word can be shortened: "P-N" against "PARENT-NODE" matches P, jumps past the
// hyphen at 6, matches N and returns 11.
int32_t LuStrAbbrevMatch(std::optional<std::string_view> keyword,
                         std::optional<std::string_view> input) {
  if (!keyword || !input || input->empty()) return 0;
  const std::string_view k = *keyword;
  const std::string_view in = *input;
  // A keyword with a blank in it gets no hyphen jumps; a hyphen in the input must then match one
  // in the keyword directly.
  const bool keyword_has_blank = k.find(' ') != std::string_view::npos;
  std::size_t ki = 0, ii = 0;
  while (ki < k.size() && ii < in.size()) {
    if (upper(in[ii]) == upper(k[ki])) {
      ++ki;
      ++ii;
      continue;
    }
    // The jump needs at least one matched character before it, so an input that begins with a
    // hyphen cannot skip the first word.
    if (in[ii] == '-' && ii > 0 && !keyword_has_blank) {
      const std::size_t hyphen = k.find('-', ki);
      if (hyphen == std::string_view::npos) return 0;
      ki = hyphen + 1;
      ++ii;
      continue;
    }
    return 0;
  }
  if (ii < in.size()) return 0;
  // Equal lengths mean the full name was typed: a hyphen jump passes over more of the keyword than
  // of the input, so with a jump the input is always shorter.
  if (in.size() == k.size()) return -1;
  const bool is_exit = k.size() == 4 && upper(k[0]) == 'E' && upper(k[1]) == 'X' &&
                       upper(k[2]) == 'I' && upper(k[3]) == 'T';
  // A lone E never ends the session: EXIT is abbreviated from EX on.
  if (is_exit && in.size() < 2) return 0;
  return static_cast<int32_t>(k.size());
}

// The typed text comes first here but second in LuStrAbbrevMatch. Once it holds a wildcard, the
// pattern must cover the whole name and the abbreviation rule no longer applies.
bool LuStrMatch(std::optional<std::string_view> input, std::optional<std::string_view> name) {
  if (LuStrHasWildcard(input)) return LuStrWildMatch(input, name, 0);
  return LuStrAbbrevMatch(name, input) != 0;
}

// A width beyond the field is reduced to the field's size. A blank field gives a single blank; an
// empty text comes only from a zero width or an empty field, and an absent one only from failed
// allocation.
std::optional<std::string> LuStrFromFixed(int32_t width, std::string_view field) {
  const std::size_t w = width <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(width),
                                                                 field.size());
  std::size_t n = trimmed_length(field.substr(0, w));
  if (n == 0 && w > 0) n = 1;  // the first character is always kept
  // A failure reported here takes the same way out as a real bad_alloc below.
  if (platform::sys::alloc_fails("LuStrFromFixed")) return std::nullopt;
  try {
    return std::string(field.substr(0, n));
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

// Returns 1 when the text is longer than the width, even if only blanks are lost: "ABCDE" into
// width 3 stores "ABC" and returns 1. The field may grow but never shrinks, and characters past
// the width stay as they were. An absent text fills the width with blanks.
int32_t LuStrToFixed(std::optional<std::string_view> s, int32_t width, std::string& field) {
  if (width <= 0) return 0;
  const std::size_t w = static_cast<std::size_t>(width);
  if (field.size() < w) field.resize(w, ' ');
  const std::string_view src = s ? *s : std::string_view();
  const std::size_t n = std::min(src.size(), w);
  std::copy_n(src.data(), n, field.begin());
  std::fill(field.begin() + static_cast<std::ptrdiff_t>(n),
            field.begin() + static_cast<std::ptrdiff_t>(w), ' ');
  return src.size() > w ? 1 : 0;
}

// ===========================================================================
// Texts, lists, vectors, numbers and the operating-system command.

namespace {

// isspace is undefined for negative values, so a plain char must go through unsigned char first.
bool is_white(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upper_c(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool equal_no_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper_c(a[i]) != upper_c(b[i])) return false;
  return true;
}

// The state of the module: the search pattern and the two number formats.
struct TextUtilities {
  LuText search_pattern;
  std::string float_format;  // empty: not yet computed
  std::string real_format;
};

// Built on the first call, so it can also be used while other static objects are still being set
// up.
TextUtilities& textUtilities() {
  static TextUtilities t;
  return t;
}

// Digits of the default format of a kind: the number of powers 10^-k that
// still change 1 when added to it, less one when that is above 1.
template <typename T>
int default_digits() {
  int count = 0;
  // volatile makes the compiler store each sum in type T. Extra precision kept in a register would
  // otherwise let smaller steps count and yield too many digits.
  volatile T one = 1;
  T step = static_cast<T>(0.1);
  for (int k = 1; k < 40; ++k) {
    volatile T sum = one + step;
    if (sum == one) break;
    ++count;
    step = static_cast<T>(step / static_cast<T>(10));
  }
  // With IEEE types, float counts 7 steps and gives 6 digits; double counts 15 and gives 14.
  return count > 1 ? count - 1 : count;
}

std::string digits_format(int d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%%.%dg", d);
  return buf;
}

// A printf format that holds one floating conversion and nothing else
// that printf would read.
bool safe_real_format(std::string_view f) {
  // "%8.3f kg%%" passes, since "%%" prints a plain percent sign. "%d", "%*f" and "%lf" fail at the
  // conversion letter, and a format with two conversions or none fails at the end.
  std::size_t i = 0;
  int conversions = 0;
  while (i < f.size()) {
    if (f[i] != '%') {
      ++i;
      continue;
    }
    ++i;
    if (i < f.size() && f[i] == '%') {
      ++i;
      continue;
    }
    while (i < f.size() && std::string_view("-+ #0").find(f[i]) != std::string_view::npos) ++i;
    // At most three digits are taken for the width and again for the precision. A fourth one is
    // then read as the conversion letter and refused.
    std::size_t digits = 0;
    while (i < f.size() && is_digit(f[i]) && digits < 3) ++i, ++digits;
    if (i < f.size() && f[i] == '.') {
      ++i;
      digits = 0;
      while (i < f.size() && is_digit(f[i]) && digits < 3) ++i, ++digits;
    }
    if (i >= f.size() || std::string_view("eEfgG").find(f[i]) == std::string_view::npos)
      return false;
    ++i;
    ++conversions;
  }
  return conversions == 1;
}

// The format must come from digits_format or have passed safe_real_format, because snprintf is
// given exactly one double. Output beyond 511 characters is cut.
std::string print_with(const std::string& format, double x) {
  char buf[512];
  std::snprintf(buf, sizeof buf, format.c_str(), x);
  return buf;
}

}  // namespace

int32_t LuStrLen(LuTextArg s) { return s ? static_cast<int32_t>(s->size()) : 0; }

LuText LuStrDup(LuTextArg s) {
  if (!s) return std::nullopt;
  return std::string(*s);
}

// A negative count gives an empty text and a count past the end gives the whole text.
LuText LuStrNDup(int32_t n, LuTextArg s) {
  if (!s) return std::nullopt;
  return std::string(s->substr(0, n < 0 ? 0 : static_cast<std::size_t>(n)));
}

// An empty text is blank but an absent one is not, whereas LuStrIsEmpty holds for both.
bool LuStrIsBlank(LuTextArg s) {
  if (!s) return false;
  return std::all_of(s->begin(), s->end(), is_white);
}

bool LuStrIsEmpty(LuTextArg s) { return !s || s->empty(); }

// Absent only when both parts are; otherwise an absent part adds nothing.
LuText LuStrConcat(LuTextArg a, LuTextArg b) {
  if (!a && !b) return std::nullopt;
  std::string r;
  if (a) r.append(*a);
  if (b) r.append(*b);
  return r;
}

// Does not create a text: an absent target stays absent whatever is appended.
void LuStrAppendTo(LuTextArg s, LuText& var) {
  if (!s || !var) return;
  var->append(*s);
}

void LuStrReplace(LuText& var, LuText s) { var = std::move(s); }
void LuStrClear(LuText& var) { var.reset(); }

// Never returns an empty text. Input that is empty or all white space comes back as absent.
LuText LuStrTrim(LuTextArg s) {
  if (!s) return std::nullopt;
  std::size_t b = 0, e = s->size();
  while (b < e && is_white((*s)[b])) ++b;
  while (e > b && is_white((*s)[e - 1])) --e;
  if (b == e) return std::nullopt;
  return std::string(s->substr(b, e - b));
}

LuText LuStrUpper(LuTextArg s) {
  if (!s) return std::nullopt;
  std::string r(*s);
  for (char& c : r) c = upper_c(c);
  return r;
}

LuText LuStrLower(LuTextArg s) {
  if (!s) return std::nullopt;
  std::string r(*s);
  for (char& c : r) c = lower(c);
  return r;
}

void LuStrUpperInPlace(LuText& var) {
  if (var)
    for (char& c : *var) c = upper_c(c);
}

// Two absent texts do not count as equal, here and in the comparisons that ignore case.
bool LuStrEqual(LuTextArg a, LuTextArg b) { return a && b && *a == *b; }
bool LuStrEqualNoCase(LuTextArg a, LuTextArg b) { return a && b && equal_no_case(*a, *b); }

// Texts that end together within the first n characters are equal. "AB" and "ABC" agree for n = 2
// but not for 3, and n of 0 or less holds for any two present texts.
bool LuStrNEqualNoCase(LuTextArg a, LuTextArg b, int32_t n) {
  if (!a || !b) return false;
  for (int32_t i = 0; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const bool a_end = k >= a->size(), b_end = k >= b->size();
    if (a_end || b_end) return a_end && b_end;
    if (upper_c((*a)[k]) != upper_c((*b)[k])) return false;
  }
  return true;
}

// Finds the first ".exe" in any case and at any place, not just at the end: "a.exe.bak" gives 1.
int32_t LuStrExePos(LuTextArg s) {
  if (!s || s->size() < 4) return -1;
  for (std::size_t i = 0; i + 4 <= s->size(); ++i)
    if (equal_no_case(s->substr(i, 4), ".exe")) return static_cast<int32_t>(i);
  return -1;
}

// Reads a quoted text that starts exactly at position, with a doubled quote standing for one.
// "'it''s'" from 0 gives "it's" and moves position to 7. Without a closing quote the result is
// absent and position is unchanged.
LuText LuStrQuoted(LuTextArg s, std::size_t& position) {
  if (!s || position >= s->size() || (*s)[position] != '\'') return std::nullopt;
  std::string r;
  std::size_t i = position + 1;
  while (i < s->size()) {
    if ((*s)[i] == '\'') {
      if (i + 1 < s->size() && (*s)[i + 1] == '\'') {
        r.push_back('\'');
        i += 2;
        continue;
      }
      position = i + 1;
      // An empty pair of quotes yields one blank, the counterpart of LuStrQuote, which writes an
      // empty text as a quoted blank.
      if (r.empty()) r = " ";
      return r;
    }
    r.push_back((*s)[i++]);
  }
  return std::nullopt;
}

LuText LuStrQuote(LuTextArg s, char q) {
  if (!s) return std::nullopt;
  if (s->empty()) return std::string{q, ' ', q};
  // A text already enclosed in the quote character is returned as it is. The size check keeps a
  // lone quote character from passing as enclosed; it becomes four of them.
  if (s->size() >= 2 && s->front() == q && s->back() == q) return std::string(*s);
  std::string r(1, q);
  for (char c : *s) {
    r.push_back(c);
    if (c == q) r.push_back(q);
  }
  r.push_back(q);
  return r;
}

LuText LuStrQuoteIfBlank(LuTextArg s, char q) {
  if (!s || q == 0) return std::nullopt;
  if (s->empty()) return std::string{q, ' ', q};
  // Only the blank itself calls for quotes; a tab does not.
  if (s->find(' ') != std::string_view::npos) return LuStrQuote(s, q);
  return std::string(*s);
}

// Orders texts with trailing numbers by value and ignores case; an absent text comes before any
// present one. "A9" against "A10" is padded to "A 9", whose blank sorts before "1".
int32_t LuStrCompareNatural(LuTextArg a, LuTextArg b) {
  if (!a) return b ? -1 : 0;
  if (!b) return 1;
  std::string x(*a), y(*b);
  auto ends_in_digit = [](const std::string& t) { return !t.empty() && is_digit(t.back()); };
  // Padding is needed only when the lengths differ. The blanks go in front of the trailing digits,
  // so the numbers end in the same column.
  if (x.size() != y.size() && ends_in_digit(x) && ends_in_digit(y)) {
    const std::size_t len = std::max(x.size(), y.size());
    auto pad = [len](const std::string& t) {
      std::size_t d = t.size();
      while (d > 0 && is_digit(t[d - 1])) --d;
      std::string r = t.substr(0, d);
      r.append(len - t.size(), ' ');
      r.append(t.substr(d));
      return r;
    };
    x = pad(x);
    y = pad(y);
  }
  const std::size_t n = std::min(x.size(), y.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char c = upper_c(x[i]), d = upper_c(y[i]);
    if (c == d) continue;
    if (c == '0' && is_digit(d)) return -1;
    if (d == '0' && is_digit(c)) return 1;
    // Compared as unsigned, so bytes above 127 sort after the ASCII characters.
    return static_cast<unsigned char>(c) < static_cast<unsigned char>(d) ? -1 : 1;
  }
  if (x.size() < y.size()) return -1;
  if (x.size() > y.size()) return 1;
  return 0;
}

// ---------------------------------------------------------------------------
// Text lists

LuTextList* LuTextListNodeNew() { return new LuTextList; }

LuTextList* LuTextListNew(LuTextArg s) {
  LuTextList* n = new LuTextList;
  if (s) n->text = std::string(*s);
  return n;
}

// Inserts directly behind node, not at the end, and returns the new node rather than the head.
// With no node it starts a new list.
LuTextList* LuTextListAppend(LuTextArg s, LuTextList* node) {
  LuTextList* n = LuTextListNew(s);
  if (node) {
    n->prev = node;
    n->next = node->next;
    // The old successor must be linked back to the new node before node->next is overwritten.
    if (node->next) node->next->prev = n;
    node->next = n;
  }
  return n;
}

// When node was the head, the returned node is the new head and the caller must keep it.
LuTextList* LuTextListPrepend(LuTextArg s, LuTextList* node) {
  LuTextList* n = LuTextListNew(s);
  if (node) {
    n->next = node;
    n->prev = node->prev;
    if (node->prev) node->prev->next = n;
    node->prev = n;
  }
  return n;
}

LuTextList* LuTextListFirst(LuTextList* node) {
  while (node && node->prev) node = node->prev;
  return node;
}

LuTextList* LuTextListLast(LuTextList* node) {
  while (node && node->next) node = node->next;
  return node;
}

// Accepts any node of the list but returns the head. Duplicates are added too, so the flag is
// always set.
LuTextList* LuTextListAdd(LuTextList* list, LuTextArg s, bool* added) {
  if (added) *added = true;
  if (!list) return LuTextListNew(s);
  LuTextListAppend(s, LuTextListLast(list));
  return LuTextListFirst(list);
}

namespace {
// Only the value 1 asks for exact case; any other ignores it. Absent texts match nothing, not even
// each other.
bool node_holds(const LuTextList* n, LuTextArg s, int exact) {
  if (!n->text || !s) return false;
  return exact == 1 ? *n->text == *s : equal_no_case(*n->text, *s);
}
}  // namespace

// Searches from the given node onward, so nodes before it are not seen.
LuTextList* LuTextListFind(LuTextList* list, int exact, LuTextArg s) {
  for (LuTextList* n = list; n; n = n->next)
    if (node_holds(n, s, exact)) return n;
  return nullptr;
}

// Removes the first match only. The caller must replace its pointer by the returned head, which is
// null when the only node went.
LuTextList* LuTextListRemove(LuTextList* list, LuTextArg s, int exact, bool* removed) {
  if (removed) *removed = false;
  LuTextList* head = LuTextListFirst(list);
  LuTextList* n = LuTextListFind(head, exact, s);
  if (!n) return head;
  // The new head has to be taken before the node is released.
  if (n == head) head = n->next;
  LuTextListNodeFree(n);
  if (removed) *removed = true;
  return head;
}

// A negative n steps backward. A null result means the step left the list, while a node with no
// text gives a pointer to an absent text.
const LuText* LuTextListNth(const LuTextList* node, int32_t n) {
  while (node && n > 0) node = node->next, --n;
  while (node && n < 0) node = node->prev, ++n;
  return node ? &node->text : nullptr;
}

// Copies the whole list whichever node is given. Keeping the tail spares a walk to the end for
// each node.
LuTextList* LuTextListCopy(const LuTextList* node) {
  while (node && node->prev) node = node->prev;
  LuTextList* head = nullptr;
  LuTextList* tail = nullptr;
  for (; node; node = node->next) {
    tail = LuTextListAppend(node->text, tail);
    if (!head) head = tail;
  }
  return head;
}

void LuTextListNodeFree(LuTextList* node) {
  if (!node) return;
  if (node->prev) node->prev->next = node->next;
  if (node->next) node->next->prev = node->prev;
  delete node;
}

// Any node will do, since the release starts from the head; every pointer into the list is invalid
// afterwards.
void LuTextListFree(LuTextList* node) {
  LuTextList* n = LuTextListFirst(node);
  while (n) {
    LuTextList* next = n->next;
    delete n;
    n = next;
  }
}

int32_t LuTextListCount(const LuTextList* node) {
  while (node && node->prev) node = node->prev;
  int32_t c = 0;
  for (; node; node = node->next) ++c;
  return c;
}

// Starts at the given node, unlike LuTextListCount, which goes back to the head first.
LuTextVec LuTextListToVector(const LuTextList* list) {
  LuTextVec v;
  for (const LuTextList* n = list; n; n = n->next) v.push_back(n->text);
  return v;
}

namespace {
// The choice among names by the abbreviation rule.
template <typename Next>
int32_t choose(Next next_name) {
  // Returns the index of the name, -1 when ambiguous or -2 when nothing fits. With PRINT and
  // PRINTER, "PRINT" gives 0 because a full name beats an abbreviation, "PRI" gives -1 and
  // "PRINTE" gives 1. Two full matches are ambiguous as well.
  int32_t full = -2, abbrev = -2, abbrevs = 0;
  int32_t index = 0;
  LuTextArg name;
  LuTextArg input;
  while (next_name(name, input)) {
    const int32_t m = LuStrAbbrevMatch(name, input);
    if (m == -1) {
      if (full >= 0) return -1;
      full = index;
    } else if (m > 0) {
      ++abbrevs;
      abbrev = index;
    }
    // Counts absent and unmatched names too, so the result is a position in the caller's list.
    ++index;
  }
  if (full >= 0) return full;
  if (abbrevs == 1) return abbrev;
  return abbrevs > 1 ? -1 : -2;
}
}  // namespace

// Positions count from the node given, not from the head.
int32_t LuTextListMatch(const LuTextList* list, LuTextArg input) {
  const LuTextList* n = list;
  return choose([&](LuTextArg& name, LuTextArg& in) {
    if (!n) return false;
    name = n->text ? LuTextArg(*n->text) : std::nullopt;
    in = input;
    n = n->next;
    return true;
  });
}

int32_t LuOptionFind(std::span<const std::string> names, LuTextArg name) {
  std::size_t i = 0;
  return choose([&](LuTextArg& nm, LuTextArg& in) {
    if (i >= names.size()) return false;
    nm = names[i++];
    in = name;
    return true;
  });
}

int32_t LuOptionFind(const LuTextVec& names, int32_t n, LuTextArg name) {
  std::size_t i = 0;
  const std::size_t count = std::min<std::size_t>(names.size(), n < 0 ? 0 : static_cast<std::size_t>(n));
  return choose([&](LuTextArg& nm, LuTextArg& in) {
    if (i >= count) return false;
    nm = names[i] ? LuTextArg(*names[i]) : std::nullopt;
    ++i;
    in = name;
    return true;
  });
}

// Compares by value, so "1.50" finds "1.5". It returns the same -1 and -2 as the lookup by name.
int32_t LuOptionFindNumber(const LuTextVec& names, LuTextArg typed) {
  std::vector<int> flags;
  const int32_t hits = LuTextVecDoubleFlags(typed, names, static_cast<int32_t>(names.size()), flags);
  if (hits > 1) return -1;
  for (std::size_t i = 0; hits == 1 && i < flags.size(); ++i)
    if (flags[i]) return static_cast<int32_t>(i);
  return -2;
}

// Uses the wider match, so a typed wildcard also collects names; they keep their order.
LuTextVec LuOptionCandidates(const LuTextVec& names, LuTextArg input) {
  LuTextVec out;
  if (!input) return out;
  for (const LuText& n : names)
    if (n && LuStrMatch(input, *n)) out.push_back(n);
  return out;
}

std::string LuAmbiguousText(std::string_view input, const LuTextVec& candidates) {
  constexpr std::size_t kNamed = 12;
  std::string text = "Ambiguous input: " + std::string(input) + "\n";
  if (candidates.empty()) return text;
  text += "It matches";
  std::size_t named = 0;
  for (const LuText& c : candidates) {
    // Absent candidates are not named but do count in the total. Fifteen present ones give twelve
    // names and then ", ... (15 in all)".
    if (!c || named == kNamed) continue;
    text += (named++ == 0 ? ": " : ", ") + *c;
  }
  if (candidates.size() > named) text += ", ... (" + std::to_string(candidates.size()) + " in all)";
  return text + ".\n";
}

int32_t LuTextListWildFlags(LuTextArg pattern, const LuTextList* list, std::vector<int>& flags) {
  flags.clear();
  int32_t count = 0;
  for (const LuTextList* n = list; n; n = n->next) {
    const bool m = n->text && LuStrWildMatch(pattern, *n->text, 0);
    flags.push_back(m ? 1 : 0);
    count += m ? 1 : 0;
  }
  return count;
}

void LuTextSearchPatternSet(LuTextArg pattern) {
  // Keeps its own copy, because the pattern is used after the caller's text may be gone.
  textUtilities().search_pattern = pattern ? LuText(std::string(*pattern)) : std::nullopt;
}

// Looks in the given line first, so a search for the next hit must start from the following node.
// With no pattern set the line itself comes back with position -1. Case counts.
LuTextList* LuTextLineFindPattern(LuTextList* line, int32_t& position) {
  position = -1;
  const LuText& p = textUtilities().search_pattern;
  if (!p || p->empty()) return line;
  for (LuTextList* n = line; n; n = n->next) {
    if (!n->text) continue;
    const std::size_t at = n->text->find(*p);
    if (at != std::string::npos) {
      position = static_cast<int32_t>(at);
      return n;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Text vectors

LuTextVec LuVecAlloc(int32_t n) { return LuTextVec(n < 0 ? 0 : static_cast<std::size_t>(n)); }

LuTextVec LuTextVecCopy(int32_t n, const LuTextVec& vector) {
  const std::size_t c = std::min<std::size_t>(vector.size(), n < 0 ? 0 : static_cast<std::size_t>(n));
  return LuTextVec(vector.begin(), vector.begin() + static_cast<std::ptrdiff_t>(c));
}

// The count only decides whether anything happens: above 0 the whole vector is emptied, otherwise
// it is left alone.
void LuTextVecFree(LuTextVec& vector, int32_t n) {
  if (n <= 0) return;
  vector.clear();
  vector.shrink_to_fit();
}

int32_t LuTextVecIndex(const LuTextVec& vector, int32_t n, LuTextArg s) {
  for (int32_t i = 0; i < n && static_cast<std::size_t>(i) < vector.size(); ++i)
    if (vector[static_cast<std::size_t>(i)] && LuStrEqual(*vector[static_cast<std::size_t>(i)], s))
      return i;
  return -1;
}

int32_t LuTextVecIndexNoCase(LuTextArg s, const LuTextVec& vector, int32_t n) {
  for (int32_t i = 0; i < n && static_cast<std::size_t>(i) < vector.size(); ++i)
    if (vector[static_cast<std::size_t>(i)] &&
        LuStrEqualNoCase(*vector[static_cast<std::size_t>(i)], s))
      return i;
  return -1;
}

int32_t LuTextVecWildFlags(std::vector<int>& flags, int32_t n, LuTextArg pattern,
                           const LuTextVec& vector) {
  const std::size_t c = std::min<std::size_t>(vector.size(), n < 0 ? 0 : static_cast<std::size_t>(n));
  flags.assign(c, 0);
  int32_t count = 0;
  for (std::size_t i = 0; i < c; ++i) {
    if (vector[i] && LuStrWildMatch(pattern, *vector[i], 0)) {
      flags[i] = 1;
      ++count;
    }
  }
  return count;
}

// Both sides are rounded to float before the comparison, so "0.1" and "0.10000000001" are equal
// here but differ in LuTextVecDoubleFlags.
int32_t LuTextVecFloatFlags(int32_t n, LuTextArg s, const LuTextVec& vector,
                            std::vector<int>& flags) {
  const std::size_t c = std::min<std::size_t>(vector.size(), n < 0 ? 0 : static_cast<std::size_t>(n));
  flags.assign(c, 0);
  float want = 0;
  if (!LuParseFloat(s, want)) return 0;
  int32_t count = 0;
  for (std::size_t i = 0; i < c; ++i) {
    float v = 0;
    if (vector[i] && LuParseFloat(*vector[i], v) && v == want) {
      flags[i] = 1;
      ++count;
    }
  }
  return count;
}

int32_t LuTextVecDoubleFlags(LuTextArg s, const LuTextVec& vector, int32_t n,
                             std::vector<int>& flags) {
  const std::size_t c = std::min<std::size_t>(vector.size(), n < 0 ? 0 : static_cast<std::size_t>(n));
  flags.assign(c, 0);
  double want = 0;
  if (!LuParseNumber(s, want)) return 0;
  int32_t count = 0;
  for (std::size_t i = 0; i < c; ++i) {
    double v = 0;
    if (vector[i] && LuParseNumber(*vector[i], v) && v == want) {
      flags[i] = 1;
      ++count;
    }
  }
  return count;
}

void LuTextVecSortNatural(int32_t n, LuTextVec& vector) {
  const std::size_t c = std::min<std::size_t>(vector.size(), n < 0 ? 0 : static_cast<std::size_t>(n));
  if (c < 2) return;
  // The small addend keeps a logarithm that comes out just below a whole number from being rounded
  // down to the next lower one.
  const int k = static_cast<int>(std::floor(std::log2(static_cast<double>(c)) + 0.00001));
  // Shell sort with gaps one below a power of two. Ten texts give k = 3 and gaps 15, 7, 3 and 1;
  // the first pass finds nothing to do. Equal texts may change their order.
  std::size_t gap = ((std::size_t{1} << (k + 2)) - 2) / 2;
  auto greater = [](const LuText& a, const LuText& b) {
    return LuStrCompareNatural(a ? LuTextArg(*a) : std::nullopt,
                               b ? LuTextArg(*b) : std::nullopt) > 0;
  };
  for (; gap >= 1; gap /= 2) {
    for (std::size_t i = gap; i < c; ++i)
      for (std::size_t j = i; j >= gap && greater(vector[j - gap], vector[j]); j -= gap)
        std::swap(vector[j - gap], vector[j]);
  }
}

// Cuts a line into columns with three characters between them, whose content is not checked.
// Widths 3 and 2 split "ABC | XY" into "ABC" and "XY"; blanks inside a column are kept.
LuTextVec LuTextSplitFields(LuTextArg s, int32_t n, std::span<const int32_t> widths) {
  LuTextVec out;
  if (n <= 0) return out;
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(n), widths.size());
  std::size_t total = 0;
  for (std::size_t i = 0; i < count; ++i)
    total += static_cast<std::size_t>(std::max(0, widths[i])) + (i ? 3 : 0);
  std::string line = s ? std::string(*s) : std::string();
  // Padding to the full width keeps every substr start within the line, where it would otherwise
  // throw.
  if (line.size() < total) line.resize(total, ' ');
  std::size_t pos = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (i) pos += 3;
    const std::size_t w = static_cast<std::size_t>(std::max(0, widths[i]));
    out.emplace_back(line.substr(pos, w));
    pos += w;
  }
  return out;
}

// The counterpart of LuTextSplitFields, with three blanks between columns. Longer texts are cut to
// their column, and missing or absent ones leave it blank.
std::string LuTextJoinColumns(int32_t n, const LuTextVec& texts, std::span<const int32_t> widths) {
  std::string line;
  const std::size_t count = std::min<std::size_t>(n < 0 ? 0 : static_cast<std::size_t>(n), widths.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (i) line.append(3, ' ');
    const std::size_t w = static_cast<std::size_t>(std::max(0, widths[i]));
    std::string cell = (i < texts.size() && texts[i]) ? texts[i]->substr(0, w) : std::string();
    cell.resize(w, ' ');
    line += cell;
  }
  return line;
}

// ---------------------------------------------------------------------------
// Numbers

int32_t LuParseNumber(LuTextArg s, double& out) {
  // Returns 1 on success and sets out only then, so a caller's default survives a failure.
  if (!s || s->empty() || LuStrIsBlank(s)) return 0;
  // Checking the first character keeps out leading white space and words such as "inf" and "nan"
  // that strtod would accept.
  if (std::string_view("0123456789.+-").find(s->front()) == std::string_view::npos) return 0;
  std::string t(*s);
  for (char& c : t) {
    // Accepts D as exponent letter: "1.5D3" is read as 1.5e3, which is 1500.
    if (c == 'd' || c == 'D') c = 'e';
    if (c == 'x' || c == 'X' || c == 'p' || c == 'P') return 0;  // no hexadecimal forms
  }
  const std::size_t sign = (t[0] == '+' || t[0] == '-') ? 1 : 0;
  if (sign < t.size() && (t[sign] == '+' || t[sign] == '-')) return 0;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end == t.c_str()) return 0;
  // White space may follow the number but nothing else may: "12 " is read and "12a" is refused.
  for (const char* p = end; *p; ++p)
    if (!is_white(*p)) return 0;
  // An overflow such as "1e999" comes back from strtod as infinity and is refused here.
  if (!std::isfinite(v) || !(v > -DBL_MAX && v < DBL_MAX)) return 0;
  out = v;
  return 1;
}

int32_t LuParseWhole(LuTextArg s, int32_t& out) {
  double v = 0;
  if (!LuParseNumber(s, v)) return 0;
  // The range must be checked before the cast, which is undefined for values an int32_t cannot
  // hold. Both limits are excluded, so 2147483646 is the largest value taken; "1e3" gives 1000 and
  // "2.5" fails.
  if (v != std::floor(v) || !(v > -2147483647.0 && v < 2147483647.0)) return 0;
  out = static_cast<int32_t>(v);
  return 1;
}

int32_t LuParseFloat(LuTextArg s, float& out) {
  double v = 0;
  if (!LuParseNumber(s, v)) return 0;
  if (!(v > -3.4028235e38 && v < 3.4028235e38)) return 0;
  out = static_cast<float>(v);
  return 1;
}

std::string LuIntText(int32_t n) { return std::to_string(n); }

// Brings a printed number to its shortest form that still shows a decimal point: "1.500e+00" gives
// "1.5", "2" gives "2.0" and "1e+20" gives "1.0e+20".
std::string LuNumTextTidy(std::string_view text) {
  std::string t(text);
  const std::size_t e = t.find_first_of("eE");
  std::string mant = t.substr(0, e);
  std::string expo = e == std::string::npos ? std::string() : t.substr(e);
  if (std::none_of(mant.begin(), mant.end(), is_digit)) return t;  // inf, nan
  if (mant.find('.') != std::string::npos) {
    while (!mant.empty() && mant.back() == '0') mant.pop_back();
    // Removing zeros stops at the point at the latest, so "3.000" is now "3." and gets one zero
    // back.
    if (mant.back() == '.') mant.push_back('0');
  } else {
    mant += ".0";
  }
  // An exponent of zeros alone says nothing and is dropped.
  const bool keep = std::any_of(expo.begin(), expo.end(), [](char c) { return c >= '1' && c <= '9'; });
  return keep ? mant + expo : mant;
}

// An absent format restores the computed default. A refused one returns 0 and leaves the current
// format in force.
int32_t LuFloatFormatSet(LuTextArg format) {
  if (!format) {
    textUtilities().float_format = digits_format(default_digits<float>());
    return 1;
  }
  if (!safe_real_format(*format)) return 0;
  textUtilities().float_format = std::string(*format);
  return 1;
}

int32_t LuRealFormatSet(LuTextArg format) {
  if (!format) {
    textUtilities().real_format = digits_format(default_digits<double>());
    return 1;
  }
  if (!safe_real_format(*format)) return 0;
  textUtilities().real_format = std::string(*format);
  return 1;
}

std::string LuFloatText(float x) {
  if (textUtilities().float_format.empty()) LuFloatFormatSet(std::nullopt);
  return LuNumTextTidy(print_with(textUtilities().float_format, x));
}

std::string LuRealText(double x) {
  if (textUtilities().real_format.empty()) LuRealFormatSet(std::nullopt);
  return LuNumTextTidy(print_with(textUtilities().real_format, x));
}

// ---------------------------------------------------------------------------
// Computational text vectors

std::optional<LuTextVec> LuStrVecFromFixed(int32_t n, std::span<const std::string> fields,
                                           int32_t width) {
  // All or nothing: too few fields, or one text that cannot be made, gives no vector at all.
  if (n < 1 || width < 1 || fields.size() < static_cast<std::size_t>(n)) return std::nullopt;
  LuTextVec out;
  try {
    out.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
      std::string f = fields[static_cast<std::size_t>(i)];
      // Brings each field to exactly the width, so a shorter one counts as blank-padded.
      f.resize(static_cast<std::size_t>(width), ' ');
      LuText t = LuStrFromFixed(width, f);
      if (!t) return std::nullopt;
      out.push_back(std::move(t));
    }
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  return out;
}

int32_t LuStrVecToFixed(std::span<std::string> fields, int32_t n, const LuTextVec& vector,
                        int32_t width) {
  int32_t cut = 0;
  for (int32_t i = 0; i < n && static_cast<std::size_t>(i) < fields.size(); ++i) {
    std::string& f = fields[static_cast<std::size_t>(i)];
    const LuText* t = static_cast<std::size_t>(i) < vector.size() ? &vector[static_cast<std::size_t>(i)] : nullptr;
    // Sets the field to exactly the width first, since LuStrToFixed would leave old characters
    // beyond it.
    f.assign(static_cast<std::size_t>(std::max(0, width)), ' ');
    cut += LuStrToFixed(t && *t ? LuTextArg(**t) : std::nullopt, width, f);
  }
  return cut;
}

std::string LuDateTextTrim(std::string_view field) {
  // Takes at most 19 characters before trailing white space and NULs are cut, so anything behind
  // them is ignored.
  std::string t(field.substr(0, std::min<std::size_t>(field.size(), 19)));
  while (!t.empty() && (is_white(t.back()) || t.back() == '\0')) t.pop_back();
  return t;
}

// ---------------------------------------------------------------------------
// Operating-system command

int32_t LuSystemCommand(LuTextArg command) {
  // An absent or blank command counts as success and starts nothing.
  if (!command || LuStrIsBlank(command)) return 0;
  const int rc = platform::sys::run_command(*command);
  // A negative result means the command did not start and is reported as an error; a positive one
  // is its exit code and gives a warning. The caller gets the value in both cases.
  if (rc < 0) {
    LuMsgAdd("Cannot start the command: ");
    LuMsgAdd(*command);
    LuMsgAdd("\n");
    LuMsgFlush(kClassError, kOwnerNone);
  } else if (rc != 0) {
    LuMsgAdd("The command ");
    LuMsgAdd(*command);
    LuMsgAdd(" ended with exit code " + std::to_string(rc) + "\n");
    LuMsgFlush(kClassWarning, kOwnerNone);
  }
  return rc;
}

// Cuts the padding of a fixed field and drops the result, so a failure shows only in the message.
void AISYSC(std::string_view command) { LuSystemCommand(trimmed(command)); }

}  // namespace ui

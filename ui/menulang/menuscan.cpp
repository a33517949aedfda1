/*
 * Turns the characters of a menu description into tokens: keywords, names, variables, numbers,
 * strings, punctuation and the include mark. next() looks at one character and hands over to
 * string_constant, number or identifier, which read one character too far and return it with
 * unget. get() takes characters from the pushback first, then from the innermost open file, then
 * from the built-in lines, and keeps the line count together with unget. interval_ switches next()
 * to a narrower set of tokens between the two ends of a bounds interval. The scanner also owns the
 * layout variables, which tokens refer to by index.
 */
#include "ui/menulang/menuscan.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <limits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/sys/stop.h"
#include "ui/core/textutil.h"

namespace ui::menulang {

namespace {

using R = Role;
using A = LuAttribute;
// Lets the table rows below put members of either enumeration into one integer field; the Role
// beside it tells which enumeration the number belongs to.
constexpr int32_t n(A a) { return static_cast<int32_t>(a); }
constexpr int32_t n(LuItemType t) { return static_cast<int32_t>(t); }
using T = LuItemType;

// The keywords, in any order; sorted by byte value on first use.
const KeywordInfo kKeywordInfo[] = {
    {"AttDialogBox", R::ItemType, n(T::AttDialogBox)}, {"DialogBox", R::ItemType, n(T::DialogBox)},
    {"Dirname", R::ItemType, n(T::InputField), kValueDirname},
    {"Double", R::ItemType, n(T::InputField), kValueDouble},
    {"Filename", R::ItemType, n(T::InputField), kValueFilename},
    {"FinalButtons", R::ItemType, n(T::FinalButtons)}, {"FixedMenu", R::ItemType, n(T::Fixedmenu)},
    {"Integer", R::ItemType, n(T::InputField), kValueInteger}, {"Label", R::ItemType, n(T::Label)},
    {"ListBox", R::ItemType, n(T::ListBox)}, {"Matrix", R::ItemType, n(T::Matrix)},
    {"MenuButton", R::ItemType, n(T::MenuButton)}, {"MListBox", R::ItemType, n(T::MListBox)},
    {"Name", R::ItemType, n(T::InputField), kValueName},
    {"OptionButton", R::ItemType, n(T::OptionButton)}, {"OptionMenu", R::ItemType, n(T::OptionMenu)},
    {"PFListBox", R::ItemType, n(T::PFListBox)}, {"PullDownMenu", R::ItemType, n(T::PullDown)},
    {"PushButton", R::ItemType, n(T::PushButton)}, {"RadioBox", R::ItemType, n(T::RadioBox)},
    {"RadioButton", R::ItemType, n(T::RadioButton)},
    {"Real", R::ItemType, n(T::InputField), kValueReal}, {"Selection", R::ItemType, n(T::Selection)},
    {"Separator", R::ItemType, n(T::Separator)}, {"Slider", R::ItemType, n(T::Slider)},
    {"Text", R::ItemType, n(T::InputField), kValueText}, {"TextEdit", R::ItemType, n(T::TextEdit)},
    {"ToggleButton", R::ItemType, n(T::ToggleButton)},
    {"Accel", R::TextAttr, n(A::Accel)}, {"ActTxt", R::TextAttr, n(A::ActTxt)},
    {"Interrupt", R::TextAttr, n(A::Interrupt)}, {"Loop", R::TextAttr, n(A::Loop)},
    {"SetState", R::TextAttr, n(A::SetState)}, {"Tip", R::TextAttr, n(A::Tip)},
    {"TopLabel", R::TextAttr, n(A::TopLabel)},
    {"Action", R::ListAttr, n(A::Action)}, {"Bitmap", R::ListAttr, n(A::Bitmap)},
    {"Default", R::ListAttr, n(A::Default)}, {"HelpKey", R::ListAttr, n(A::HelpKey)},
    {"Ident", R::ListAttr, n(A::Ident)}, {"IfAppState", R::ListAttr, n(A::IfAppState)},
    {"IfFlag", R::ListAttr, n(A::IfFlag)}, {"IfState", R::ListAttr, n(A::IfState)},
    {"JnlReplace", R::ListAttr, n(A::JnlReplace)}, {"List", R::ListAttr, n(A::List)},
    {"NotFromList", R::ListAttr, n(A::NotFromList)}, {"Prompt", R::ListAttr, n(A::Prompt)},
    {"Type", R::ListAttr, n(A::Type)}, {"UpdateList", R::ListAttr, n(A::UpdateList)},
    {"Height", R::NumberAttr, n(A::Height)}, {"Length", R::NumberAttr, n(A::Length)},
    {"Width", R::NumberAttr, n(A::Width)},
    {"PosGlob", R::PosAttr, n(A::PosGlob)}, {"PosInp", R::PosAttr, n(A::PosInp)},
    {"PosLab", R::PosAttr, n(A::PosLab)},
    {"Bounds", R::BoundsAttr, n(A::Bounds)},
    {"CbkAcc", R::CbkAttr, n(A::CbkAcc)}, {"CbkEch", R::CbkAttr, n(A::CbkEch)},
    {"CbkFil", R::CbkAttr, n(A::CbkFil)}, {"CbkHlp", R::CbkAttr, n(A::CbkHlp)},
    {"CbkPck", R::CbkAttr, n(A::CbkPck)}, {"CbkUpd", R::CbkAttr, n(A::CbkUpd)},
    {"AppDef", R::FlagAttr, n(A::AppDef)}, {"Delete", R::FlagAttr, n(A::Delete)},
    {"Exit", R::FlagAttr, n(A::Exit)}, {"Filter", R::FlagAttr, n(A::Filter)},
    {"Graphics", R::FlagAttr, n(A::Graphics)}, {"Init", R::FlagAttr, n(A::Init)},
    {"JnlNewline", R::FlagAttr, n(A::JnlNewline)}, {"LastAsDef", R::FlagAttr, n(A::LastAsDef)},
    {"Line", R::FlagAttr, n(A::Line)}, {"NoLabel", R::FlagAttr, n(A::NoLabel)},
    {"Nolog", R::FlagAttr, n(A::NoLog)}, {"Obsolete", R::FlagAttr, n(A::Obsolete)},
    {"Return", R::FlagAttr, n(A::Return)}, {"Select", R::FlagAttr, n(A::Select)},
    {"Transient", R::FlagAttr, n(A::Transient)}, {"Transparent", R::FlagAttr, n(A::Transparent)},
    {"UpperCase", R::FlagAttr, n(A::UpperCase)}, {"Validate", R::FlagAttr, n(A::Validate)},
    {"DefineList", R::DefineList}, {"MenuBar", R::MenuBar}, {"PopUp", R::PopUp},
    {"ToolBar", R::ToolBar}, {"RefCopy", R::RefCopy}, {"RefJump", R::RefJump},
    {"OrvelDbs", R::OrvelDbs}, {"OrvelJnl", R::OrvelJnl},
};
// A keyword's token is this value plus its row in kKeywordInfo: AttDialogBox in row 0 is 257 and
// OrvelJnl in row 87 is 344. Moving a row changes the tokens of the rows it passes.
constexpr int32_t kFirstKeywordToken = 257;
constexpr std::size_t kKeywordCount = sizeof(kKeywordInfo) / sizeof(kKeywordInfo[0]);
// A row added or removed stops the build until this count is changed with it.
static_assert(kKeywordCount == 88);
// The limit includes the 13 predefined variables, which leaves 187 for a description.
constexpr std::size_t kMaxVariables = 200;

// The keyword table sorted by byte value; tokens number the info rows.
struct Sorted {
  std::vector<LuMenuKeyword> table;
  Sorted() {
    // Tokens are given out before the sort, so they follow the rows of kKeywordInfo and keyword_of
    // can index that table directly.
    for (std::size_t i = 0; i < kKeywordCount; ++i)
      table.push_back({kKeywordInfo[i].text, kFirstKeywordToken + static_cast<int32_t>(i)});
    std::sort(table.begin(), table.end(), [](const LuMenuKeyword& a, const LuMenuKeyword& b) {
      // Byte order puts capitals before small letters, so MListBox comes before Matrix. The binary
      // search in identifier uses the same comparison and would miss keywords if the two differed.
      return std::strcmp(a.text, b.text) < 0;
    });
  }
};
const Sorted& sorted() {
  // Built at the first call and kept until the program ends, so the span from LuMenuKeywords stays
  // valid.
  static const Sorted s;
  return s;
}

// The range test comes first because std::isalpha is defined only for EOF and the values of an
// unsigned char.
bool is_letter(int c) { return c >= 0 && c < 256 && std::isalpha(c); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Characters that start no token are copied to the standard output.
void stray(int c) {
  std::fputc(c, stdout);
}

}  // namespace

// The inverse of the numbering above. A token outside 257 to 344 gives null, so the result has to
// be checked.
const KeywordInfo* keyword_of(int32_t token) {
  const int32_t i = token - kFirstKeywordToken;
  if (i < 0 || i >= static_cast<int32_t>(kKeywordCount)) return nullptr;
  return &kKeywordInfo[i];
}

}  // namespace ui::menulang

namespace ui {
std::span<const LuMenuKeyword> LuMenuKeywords() { return menulang::sorted().table; }
}  // namespace ui

namespace ui::menulang {

bool Scanner::push_file(const std::string& path, const std::string& name_as_written) {
  std::FILE* f = std::fopen(path.c_str(), "r");
  // Nothing has been changed yet, so after a failure the scanner goes on reading where it was.
  if (!f) return false;
  Stream s;
  s.name = name_as_written;
  s.file.reset(f);
  struct stat st {};
  // Taken from the open handle and not from the path, so the identity is that of the file being
  // read. is_open compares against it.
  if (::fstat(fileno(f), &st) == 0) {
    s.device = static_cast<uint64_t>(st.st_dev);
    s.inode = static_cast<uint64_t>(st.st_ino);
  }
  // Characters given back belong to the including file.
  if (streams_.empty())
    builtin_pushback_ = std::move(pushback_);
  else
    streams_.back().pushback = std::move(pushback_);
  // A moved-from container has no guaranteed content, so it is emptied explicitly; otherwise
  // characters of the including file could be read as the start of the new one.
  pushback_.clear();
  streams_.push_back(std::move(s));
  // The includer's line need not be saved here: get() works it out again from that stream's own
  // line_feeds.
  line_ = 1;
  return true;
}

// Compares device and inode, so another spelling of the path or a link to the same file is
// recognised. A file that has been read to its end has left streams_ and may be included again. A
// path that stat cannot reach counts as not open.
bool Scanner::is_open(const std::string& path) const {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  for (const Stream& s : streams_)
    if (s.device == static_cast<uint64_t>(st.st_dev) && s.inode == static_cast<uint64_t>(st.st_ino))
      return true;
  return false;
}

// A line feed given back is counted again when it is read again, so the
// line count never runs ahead of the characters delivered.
void Scanner::unget(int c) {
  // Works as a stack: the character given back last is read first, so several must be given back
  // in reverse order.
  pushback_.push_back(c);
  if (c != '\n') return;
  --line_;
  if (streams_.empty())
    --builtin_line_feeds_;
  else
    --streams_.back().line_feeds;
}

// Delivers the next character across all sources. The end of an include file is not reported: the
// including file's characters follow directly, and EOF comes only when the outermost source has
// run out.
int Scanner::get() {
  int c = EOF;
  for (;;) {
    if (!pushback_.empty()) {
      c = pushback_.back();
      pushback_.pop_back();
      break;
    }
    if (!streams_.empty()) {
      c = std::fgetc(streams_.back().file.get());
      if (c != EOF) break;
      streams_.pop_back();
      // Back in the including file, right after the include statement,
      // with the characters it had given back; an include file of the
      // built-in lines goes back to those lines.
      if (streams_.empty()) {
        pushback_ = std::move(builtin_pushback_);
        line_ = builtin_line_feeds_ + 1;
        // Without built-in lines the stream just removed was the main file, so this is the end of
        // the description.
        if (!lines_ && pushback_.empty()) return EOF;
      } else {
        pushback_ = std::move(streams_.back().pushback);
        line_ = streams_.back().line_feeds + 1;
      }
      continue;
    }
    // lines_ is null when a file is the source; otherwise the null entry marks the end.
    if (!lines_ || !lines_[line_index_]) return EOF;
    const char* line = lines_[line_index_];
    if (line[line_pos_] != '\0') {
      // The cast keeps bytes from 0x80 up positive, so that 0xFF is not taken for EOF.
      c = static_cast<unsigned char>(line[line_pos_++]);
    } else {
      // The entries are lines without their line feed, so one is supplied after each. It separates
      // the last word of a line from the next line and keeps the count right.
      c = '\n';
      ++line_index_;
      line_pos_ = 0;
    }
    break;
  }
  if (c == '\n') {
    ++line_;
    if (streams_.empty())
      ++builtin_line_feeds_;
    else
      ++streams_.back().line_feeds;
  }
  return c;
}

// Runs from find_variable, so the predefined variables are present before the first lookup or
// assignment and take indexes 0 to 12.
void Scanner::ensure_variables() {
  if (vars_made_) return;
  vars_made_ = true;
  // Layout variables from the start values of the screen measures.
  const float row = 21.0f, chr = 7.0f, ratio = 0.6f;
  // Worked out in float and widened later, so the values carry single-precision rounding. hlb is
  // 0.285714 + 3.6 + 1 = 4.885714, which makes hpf 6.185714 and hmx 8.085714.
  const float hlb = 6.0f / row + 6.0f * ratio + 1.0f;
  const std::pair<const char*, float> predefined[] = {
      {"iop", 0.0f}, {"hop", 1.1f}, {"hpb", 1.1f}, {"hlb", hlb}, {"hpf", hlb + 1.3f},
      {"hmx", hlb + 1.0f + 2.2f}, {"ytb", 0.5f}, {"wtb", 26.02f / chr},
      {"htb", 23.02f / row + 0.3f}, {"btm", 0.5f}, {"ybt", 0.2f}, {"xAC", 26.0f}, {"xOA", 40.0f},
  };
  for (const auto& [name, value] : predefined) vars_.push_back({name, static_cast<double>(value)});
}

// Gives the index, or -1 if there is none. Variables are only ever appended, so an index handed
// out in a token stays valid.
int32_t Scanner::find_variable(const std::string& name) {
  ensure_variables();
  for (std::size_t i = 0; i < vars_.size(); ++i)
    if (LuStrEqualNoCase(vars_[i].name, name)) return static_cast<int32_t>(i);
  return -1;
}

// Overwrites a variable whose name matches regardless of case, so x and X never become two
// entries; the spelling of the first assignment is kept.
void Scanner::assign(const std::string& name, double value) {
  const int32_t i = find_variable(name);
  if (i >= 0) {
    vars_[static_cast<std::size_t>(i)].value = value;
    return;
  }
  // Checked only for a new name: a full table still accepts new values for the variables it holds.
  // LuMenuError does not return.
  if (vars_.size() >= kMaxVariables) LuMenuError("Too many variables. Cannot create " + name);
  vars_.push_back({name, value});
}

// An index out of range is ignored here, and variable() answers 0.0 for one.
void Scanner::set_variable(int32_t index, double value) {
  if (index >= 0 && static_cast<std::size_t>(index) < vars_.size())
    vars_[static_cast<std::size_t>(index)].value = value;
}

double Scanner::variable(int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= vars_.size()) return 0.0;
  return vars_[static_cast<std::size_t>(index)].value;
}

// Tries the word as an exact keyword, then as a variable, and otherwise returns it as a Name. A
// keyword therefore hides a variable of the same spelling.
Token Scanner::identifier(std::string text) {
  // Cleared for each word, so a pending note can concern only the word scanned last.
  case_note_.clear();
  Token t;
  const auto& table = sorted().table;
  const auto it = std::lower_bound(table.begin(), table.end(), text,
                                   [](const LuMenuKeyword& k, const std::string& s) {
                                     return std::strcmp(k.text, s.c_str()) < 0;
                                   });
  // lower_bound gives the first keyword not less than the word, which may be a different one, so
  // equality is tested too.
  if (it != table.end() && text == it->text) {
    t.kind = Tok::Keyword;
    t.ival = it->token;
    t.text = std::move(text);
    return t;
  }
  // A plain loop, because the byte order of the table does not help a search that ignores case.
  // The note does not change the token: width can still be a variable, and the note matters only
  // if an error is reported.
  for (const LuMenuKeyword& k : table) {
    if (LuStrEqualNoCase(k.text, text)) {
      case_note_ = "NOTE: " + text + " looks like " + k.text + ", but uses different case.\n";
      break;
    }
  }
  const int32_t v = find_variable(text);
  if (v >= 0) {
    t.kind = Tok::Variable;
    t.ival = v;
  } else {
    t.kind = Tok::Name;
  }
  t.text = std::move(text);
  return t;
}

// INTEGER or REAL by the longest match, starting with a digit or a point.
Token Scanner::number(int first) {
  std::string s;
  int c = first;
  while (is_digit(c)) {
    s += static_cast<char>(c);
    c = get();
  }
  // Inside an interval a whole number is Real as well, so the 1 in [1 : 2.5] arrives as 1.0.
  bool real = interval_;
  if (c == '.') {
    const bool leading = s.empty();
    std::string frac;
    int d = get();
    while (is_digit(d)) {
      frac += static_cast<char>(d);
      d = get();
    }
    // Digits are needed on one side of the point: "5." and ".5" are both numbers. For a lone point
    // the character after it is given back first, so that next() starts with it.
    if (leading && frac.empty()) {
      // A lone point starts no token.
      unget(d);
      stray('.');
      return next();
    }
    s += "." + frac;
    real = true;
    c = d;
  }
  if (c == 'E' || c == 'e') {
    std::string exp(1, static_cast<char>(c));
    int d = get();
    int sign = 0;
    if (d == '+' || d == '-') {
      sign = d;
      exp += static_cast<char>(d);
      d = get();
    }
    // An exponent counts only if a digit follows the optional sign: "2e3" is a Real, while "2em"
    // is the Integer 2 and then the word "em".
    if (is_digit(d)) {
      while (is_digit(d)) {
        exp += static_cast<char>(d);
        d = get();
      }
      s += exp;
      real = true;
      c = d;
    } else {
      // No exponent after all: give the characters back.
      unget(d);
      if (sign) unget(sign);
      unget(exp[0]);
      // The E is fetched again so that c holds the first character after the number on every path
      // and the one unget below serves them all.
      c = get();
    }
  }
  unget(c);
  Token t;
  if (real) {
    t.kind = Tok::Real;
    t.dval = std::strtod(s.c_str(), nullptr);
    // A number too large, such as 1e999, becomes the largest finite double, so infinity never
    // reaches the tree.
    if (!std::isfinite(t.dval)) t.dval = std::numeric_limits<double>::max();
  } else {
    t.kind = Tok::Integer;
    errno = 0;
    const long long v = std::strtoll(s.c_str(), nullptr, 10);
    // Held at INT32_MAX: 3000000000 gives 2147483647. There is no lower limit to check, because a
    // minus sign is a token of its own.
    t.ival = (errno == ERANGE || v > INT32_MAX) ? INT32_MAX : static_cast<int32_t>(v);
  }
  t.text = s;
  return t;
}

// Starts after the opening quote, which next() has consumed. Two quotes in a row stand for one:
// after the opening quote, Say ""hi""" gives Say "hi", the last quote being the end.
Token Scanner::string_constant() {
  std::string text;
  for (;;) {
    const int c = get();
    if (c == '"') {
      const int d = get();
      if (d == '"') {
        text += '"';
        continue;
      }
      unget(d);
      break;
    }
    if (c == '\n' || c == EOF) {
      // An unterminated string is cut at the last quote it holds.
      const std::size_t q = text.rfind('"');
      // A quote in text can only have come from a doubled one. With a doubled quote between ab and
      // cd and no end, the string becomes ab; without any, it becomes empty and the check below
      // ends the program.
      text = q == std::string::npos ? std::string() : text.substr(0, q);
      break;
    }
    text += static_cast<char>(c);
  }
  if (text.empty()) {
    // Standard output is flushed before the report so that characters already copied out appear
    // ahead of it when both streams go to one place.
    std::fflush(stdout);
    std::fprintf(stderr, "SCAN:Character constant cannot be empty.Line %d\n", line_);
    std::fflush(stderr);
    platform::sys::stop(1);
  }
  Token t;
  t.kind = Tok::String;
  t.text = std::move(text);
  return t;
}

// Returns the next token, or a default Token at the end of the input. Characters that start no
// token are copied out and scanning goes on, so they cause no syntax error by themselves.
Token Scanner::next() {
  for (;;) {
    const int c = get();
    if (c == EOF) return Token{};
    Token p;
    p.kind = Tok::Punct;
    p.punct = static_cast<char>(c);
    // Between the ends of an interval only signs, the colon, numbers and the closing marks are
    // tokens. Blanks, line feeds and letters are strays here and appear on standard output.
    if (interval_) {
      if (c == '+' || c == '-' || c == ':') return p;
      // '*' serves at both ends: it opens an interval when none is open and closes one otherwise,
      // so <0:* is complete without a bracket.
      if (c == ']' || c == '>' || c == '*') {
        interval_ = false;
        return p;
      }
      if (is_digit(c) || c == '.') return number(c);
      stray(c);
      continue;
    }
    switch (c) {
      case ' ': case '\t': case '\n': continue;
      // A comment runs to the end of its line. Inside a string '%' is an ordinary character,
      // because string_constant reads its own characters.
      case '%': {
        int d = get();
        while (d != '\n' && d != EOF) d = get();
        continue;
      }
      case '"': return string_constant();
      case ':': case ',': case '=': case '{': case '}': case '(': case ')': case '+': case '-':
        return p;
      case '[': case '<': case '*':
        interval_ = true;
        return p;
      case '#': {
        std::string word;
        int d = get();
        // Stops after seven letters, the length of "include", so the word is recognised even with
        // a letter right behind it. Include, with just one capital, is not accepted.
        while (is_letter(d) && word.size() < 7) {
          word += static_cast<char>(d);
          d = get();
        }
        if (word == "include" || word == "INCLUDE") {
          unget(d);
          Token t;
          t.kind = Tok::Include;
          return t;
        }
        // Not an include: the '#' starts no token; the rest is read again.
        unget(d);
        // Given back from the last letter to the first, so that "#if" copies out the '#' and then
        // yields the word "if".
        for (auto it = word.rbegin(); it != word.rend(); ++it) unget(*it);
        stray('#');
        continue;
      }
      default: break;
    }
    if (is_digit(c) || c == '.') return number(c);
    if (is_letter(c)) {
      std::string word(1, static_cast<char>(c));
      int d = get();
      // An underscore does not belong to a word: x_ gives the word x, and the underscore is then
      // copied out as a stray.
      while (is_letter(d) || is_digit(d)) {
        word += static_cast<char>(d);
        d = get();
      }
      unget(d);
      return identifier(std::move(word));
    }
    stray(c);
  }
}

}  // namespace ui::menulang

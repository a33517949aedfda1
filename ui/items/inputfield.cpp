// InputField: one typed value of a whole number, real, double, name, file
// name, directory name or text, its check and messages, its line-mode
// input, listing and help, and its exchange.

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/items/itemstate.h"
#include "ui/journal/journal.h"
#include "ui/lists/lists.h"
#include "ui/menu/protocol.h"

namespace ui {

using namespace items_detail;

namespace {

// Each phrase ends in a full stop and a newline because most callers append it as the end of a
// message. LuFieldTtyError cuts exactly those two characters off when it needs the words
// mid-sentence, so every case must keep that ending.
const char* kind_word(int32_t kind) {
  switch (kind) {
    case kValueInteger: return "whole number.\n";
    case kValueReal:
    case kValueDouble: return "numerical value.\n";
    case kValueName: return "name.\n";
    case kValueFilename: return "file name.\n";
    case kValueDirname: return "directory name.\n";
    default: return "text.\n";
  }
}

// This relies on the kind constants being numbered with whole number, real and double next to each
// other.
bool is_number_kind(int32_t kind) { return kind >= kValueInteger && kind <= kValueDouble; }

// The model database keeps seven-bit characters: a text with any other
// byte (an accented letter, a symbol such as the diameter sign) would be
// stored changed, so it is refused where it is typed.
bool is_ascii(std::string_view text) {
  // Plain char may be signed, in which case a byte such as 0xE9 is negative and would pass a
  // direct comparison with 0x80; hence the cast.
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The values a number field can hand to the exchange: whole numbers
// strictly between -2147483647 and 2147483647, single precision values
// below 3.4028235e38 in magnitude.
constexpr double kWholeLimit = 2147483647.0;
constexpr double kSingleLimit = 3.4028235e38;

// "the range of the field: ..." for a number that is well formed but
// outside what its kind holds; empty for any other text.
std::string out_of_range(int32_t kind, LuTextArg text) {
  double v = 0;
  if (!is_number_kind(kind) || !LuParseNumber(text, v)) return {};
  // A fraction such as 2.5 gives no range text, so the caller reports it as not a whole number,
  // while 3e9 is whole but too large and gets the range. Doubles have no range text at all.
  if (kind == kValueInteger && v == std::floor(v) && !(v > -kWholeLimit && v < kWholeLimit))
    return "a whole number from -2147483646 to 2147483646";
  if (kind == kValueReal && !(std::fabs(v) < kSingleLimit))
    return "a single precision value between -3.4028234e+38 and 3.4028234e+38";
  return {};
}

// The bound check of the first interval: 1, -1 too small, -2 too large.
int32_t check_bounds(const LuMenuItem* f, double v) {
  if (f->bounds.empty()) return 1;
  const LuBound& b = f->bounds.front();
  if (b.lower_kind == 1 && v <= b.lower) return -1;
  if (b.lower_kind == 2 && v < b.lower) return -1;
  if (b.upper_kind == 3 && v >= b.upper) return -2;
  if (b.upper_kind == 4 && v > b.upper) return -2;
  return 1;
}

// Whole numbers and names are compared as text, reals and doubles by value, and the remaining
// kinds as text without regard to case. An absent list value matches nothing.
bool matches_list_value(int32_t kind, std::string_view text, const LuText& value) {
  if (!value) return false;
  switch (kind) {
    case kValueInteger:
    case kValueName: return LuStrWildMatch(text, *value, 0);
    // Both sides are rounded to single precision first, so 0.1 and 0.10000000001 count as the same
    // real, though they differ in a double field.
    case kValueReal: {
      float a = 0, b = 0;
      return LuParseFloat(text, a) && LuParseFloat(*value, b) && a == b;
    }
    case kValueDouble: {
      double a = 0, b = 0;
      return LuParseNumber(text, a) && LuParseNumber(*value, b) && a == b;
    }
    default: return LuStrEqualNoCase(text, *value);
  }
}

// Describes acceptable input, for the prompt and for an empty entry without a label. Bounds are
// added for number kinds only, the length for the others.
std::string placeholder(const LuMenuItem* f) {
  const std::string len = std::to_string(LuFieldLength(f));
  std::string s = "     ";
  switch (f->value_type) {
    case kValueInteger: s += "<WHOLE NUMBER>"; break;
    case kValueReal:
    case kValueDouble: s += "<NUMERICAL VALUE>"; break;
    case kValueName: s += "<NAME> not longer than " + len + " characters"; break;
    case kValueFilename: s += "<FILE NAME> not longer than " + len + " characters"; break;
    case kValueDirname: s += "<DIRECTORY NAME> not longer than " + len + " characters"; break;
    default: s += "<TEXT> not longer than " + len + " characters"; break;
  }
  if (is_number_kind(f->value_type)) s += LuFieldBoundText(f);
  return s + ".\n";
}

void no_input(const LuMenuItem* f) {
  const LuText label = LuItemLabel(f);
  if (label) {
    LuMsgAdd("No input to: " + *label + ".\n");
  } else {
    LuMsgAdd("No input. " + placeholder(f));
  }
}

// The %g format keeps six significant digits, so DBL_MAX is shown as 1.79769e+308, well within the
// buffer.
std::string g_text(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

// A null item and a length of zero or less both give 80, so callers can cut or compare with the
// result without testing it.
int32_t LuFieldLength(const LuMenuItem* item) { return item && item->length > 0 ? item->length : 80; }

// Checks in the order kind, range or length, bounds, then the forbidden lists, and returns at the
// first failure. It does not store the value; LuFieldTtyInput does that after looking at the code.
int32_t LuFieldParse(LuMenuItem* f, LuTextArg text) {
  if (!f) return -9;
  if (!f->not_from_list.empty() && !itemValues().fields_refilled.count(f)) {
    // The field is marked before the refill, so a nested check of the same field while the lists
    // are being filled does not start another refill. Later checks skip it as long as the mark
    // stands.
    itemValues().fields_refilled.insert(f);
    LuListRefill(f->not_from_list, f, 1);
  }
  const int32_t kind = f->value_type;
  // An absent text is "not of the kind" for the other kinds, but a text field goes on to its own
  // case and answers -9.
  if (!text && kind != kValueText) return 0;
  switch (kind) {
    case kValueInteger: {
      double v = 0;
      // Any notation is accepted if the result is whole: 2.1e3 passes as 2100, 2.5 gives 0. The
      // limits are strict, so 2147483646 passes and 2147483647 gives 0. A bound failure instead
      // keeps its own code, -1 or -2.
      if (!LuParseNumber(text, v) || v != std::floor(v) || !(v > -kWholeLimit && v < kWholeLimit)) return 0;
      if (const int32_t b = check_bounds(f, v); b != 1) return b;
      break;
    }
    case kValueReal: {
      double v = 0;
      // The negated comparison also refuses a value that is not a number, which "fabs(v) >= limit"
      // would let through.
      if (!LuParseNumber(text, v) || !(std::fabs(v) < kSingleLimit)) return 0;
      if (const int32_t b = check_bounds(f, v); b != 1) return b;
      break;
    }
    case kValueDouble: {
      double v = 0;
      if (!LuParseNumber(text, v)) return 0;
      if (const int32_t b = check_bounds(f, v); b != 1) return b;
      break;
    }
    case kValueName:
      if (!LuIsIdentName(text)) return 0;
      [[fallthrough]];
    case kValueFilename:
    case kValueDirname:
      // A name has already passed LuIsIdentName, so this test concerns file and directory names.
      // It comes before the length test: a text that fails both is refused with -4 and not cut.
      if (kind != kValueName && !is_ascii(*text)) return -4;
      // The answer -3 still lets line mode take the value, cut to length. A text field that is too
      // long gets -9 below and is refused.
      if (static_cast<int32_t>(text->size()) > LuFieldLength(f)) return -3;
      break;
    case kValueText:
      // A text field in upper case holds a name, which its command checks
      // with the names' own message; other texts are kept as typed.
      if (text && !f->upper_case && !is_ascii(*text)) return -4;
      if (!text || static_cast<int32_t>(text->size()) > LuFieldLength(f)) return -9;
      break;
    default: return -9;
  }
  // The code tells which list matched: -101 for the first, -102 for the second, and so on.
  int32_t code = -101;
  for (const LuText& ident : f->not_from_list) {
    if (const LuListRec* list = LuListFind(ident)) {
      for (const LuText& v : list->values)
        if (matches_list_value(kind, *text, v)) return code;
    }
    // Counted down for a list that was not found as well, so that the code stays in step with the
    // positions in not_from_list.
    --code;
  }
  return 1;
}

// The text starts with a blank so that it can follow other words directly. A lower kind 1 at 0
// with an upper kind 4 at 10 reads " > 0 and <= 10", with the numbers as LuRealText writes them;
// no bounds give an empty text.
std::string LuFieldBoundText(const LuMenuItem* f) {
  if (!f || f->bounds.empty()) return {};
  const LuBound& b = f->bounds.front();
  std::string s;
  const bool lower = b.lower_kind == 1 || b.lower_kind == 2;
  const bool upper = b.upper_kind == 3 || b.upper_kind == 4;
  if (lower) s += (b.lower_kind == 1 ? " > " : " >= ") + LuRealText(b.lower);
  if (lower && upper) s += " and";
  if (upper) s += (b.upper_kind == 3 ? " < " : " <= ") + LuRealText(b.upper);
  return s;
}

// Turns a result of LuFieldParse into a pending message. The field must not be null. The cases
// particular to text and to characters outside ASCII return early, and the rest share the label
// prefix built further down.
void LuFieldTtyError(LuMenuItem* f, LuTextArg text, int32_t result) {
  // A text longer than its field is refused: the field's length says why.
  if (f->value_type == kValueText && result == -9 && text &&
      static_cast<int32_t>(text->size()) > LuFieldLength(f)) {
    std::string m;
    if (const LuText label = LuItemLabel(f)) m = *label + ": ";
    LuMsgAdd(m + std::string(*text) + " is longer than the field: at most " + std::to_string(LuFieldLength(f)) +
             " characters.\n");
    return;
  }
  if (result == -4 && text) {
    std::string m;
    if (const LuText label = LuItemLabel(f)) m = *label + ": ";
    std::string what = kind_word(f->value_type);
    what.resize(what.size() - 2);  // without ".\n"
    LuMsgAdd(m + std::string(*text) + " is refused: a " + what +
             " may hold only ASCII characters (the letters A to Z, the digits 0 to 9, blanks and punctuation).\n");
    return;
  }
  // Other refusals of a text field stay silent here.
  if (f->value_type == kValueText && result != -3) return;
  // This must also catch an absent text, because the text is dereferenced below.
  if (LuStrIsBlank(text)) {
    no_input(f);
    return;
  }
  std::string m;
  if (const LuText label = LuItemLabel(f)) m = *label + ": ";
  const std::string t(*text);
  if (result == 0) {
    const std::string range = out_of_range(f->value_type, t);
    // A field bounded on the side where the number lies beyond its kind
    // says its bounds: they are narrower than what the kind holds.
    bool bounded = false;
    if (!range.empty() && !f->bounds.empty()) {
      const LuBound& b = f->bounds.front();
      // Only the sign matters here: it tells on which side the number left the range of its kind.
      const bool above = std::strtod(t.c_str(), nullptr) > 0.0;
      // With an upper bound of 10, a whole number typed as 3e9 is answered with that bound. With
      // only a lower bound, the same number gets the range of the kind.
      bounded = above ? (b.upper_kind == 3 || b.upper_kind == 4) : (b.lower_kind == 1 || b.lower_kind == 2);
    }
    if (bounded)
      m += t + " is outside the range of the field: it must be" + LuFieldBoundText(f) + ".\n";
    else if (!range.empty())
      m += t + " is outside the range of the field: " + range + ".\n";
    else
      m += t + " is not a " + kind_word(f->value_type);
  } else if (result == -3) {
    const std::string cut = t.substr(0, static_cast<std::size_t>(LuFieldLength(f)));
    m += t + " has been truncated to " + cut + " (" + std::to_string(LuFieldLength(f)) +
         " characters)\n";
  } else if (result == -1 || result == -2) {
    m += t + (result == -2 ? " is too large." : " is too small.");
    if (!f->bounds.empty()) m += " It must be" + LuFieldBoundText(f);
    m += ".\n";
  } else if (result <= -101) {
    // Reverses the numbering of LuFieldParse: -101 gives index 0, -103 gives index 2.
    const std::size_t k = static_cast<std::size_t>(-101 - result);
    std::string list_label;
    // If the index or the list cannot be found, the message is still written, with an empty list
    // label.
    if (k < f->not_from_list.size())
      if (const LuListRec* list = LuListFind(f->not_from_list[k])) list_label = label_or_empty(list->item);
    m += t + " matches " + (f->value_type == kValueName ? "the name of " : "") + "an existing " +
         list_label + ".\n";
  }
  LuMsgAdd(m);
}

// Reads one token for the field. A value is stored only after LuFieldParse accepts it or finds it
// merely too long; a refusal leaves status as it was and a message pending, except for the silent
// cases of text fields.
int32_t LuFieldTtyInput(LuMenuItem* f, LuTtyToken& token) {
  switch (token.kind) {
    case kTokWhole:
    case kTokReal:
    case kTokQuoted:
    case kTokName:
    case kTokWord: {
      const int32_t r = LuFieldParse(f, token.value);
      if (r != 1 && r != -3) {
        // The message quotes the raw token, that is, the input as it stood in the line, while the
        // check used its value.
        LuFieldTtyError(f, token.raw, r);
        return kTtyRefused;
      }
      // Both texts are raised, so that the stored value and the one kept for the journal agree.
      if (f->upper_case) {
        token.value = LuStrUpper(token.value);
        token.raw = LuStrUpper(token.raw);
      }
      if (r == -3) {
        // The message must be made before the cut, since it shows the full text beside the
        // shortened one. It is flushed at once as a warning because the input is accepted and not
        // refused.
        LuFieldTtyError(f, token.value, -3);
        LuMsgFlush(kClassWarning, kOwnerNone);
        token.value = token.value->substr(0, static_cast<std::size_t>(LuFieldLength(f)));
        // The raw text takes the cut form too, so that it records what the field really holds.
        token.raw = token.value;
      }
      f->status = token.value;
      return kTtyDone;
    }
    case kTokAbort:
    // The input ends here with the field's value unchanged.
    case kTokBack: return kTtyDone;
    case kTokDefault:
    case kTokDefaults: {
      // A field with app_def, or one with last_as_def that already has a value, keeps its current
      // status as the default. Any other field takes the first entry of defaults; without one, the
      // answer is kTtyTaken and the item stays current.
      if (!(f->app_def || (f->last_as_def && f->status))) {
        if (f->defaults.empty() || !f->defaults.front()) return kTtyTaken;
        f->status = f->defaults.front();
      }
      // The value taken, as the journal gives it back: in apostrophes where
      // it would not read as itself (a blank, a "$" that starts an
      // expression, a ":" or "(").
      token.raw = LuJnlQuoteValue(f->status.value_or(""));
      return kTtyDone;
    }
    default:
      // A text field refuses other token kinds without a message.
      if (f->value_type == kValueText) return kTtyRefused;
      if (!LuStrIsBlank(token.raw)) {
        std::string m;
        if (const LuText label = LuItemLabel(f)) m = *label + ": ";
        LuMsgAdd(m + *token.raw + " is not a " + kind_word(f->value_type));
      } else {
        no_input(f);
      }
      return kTtyRefused;
  }
}

void LuFieldTtyPrompt(LuMenuItem* f) { LuMsgAdd(placeholder(f)); }

void LuFieldTtyHelp(LuMenuItem* f, bool title, bool closing) {
  static const char* const titles[] = {"Input of a whole number", "Single precision numerical input",
                                       "Double precision numerical input", "Input of a name",
                                       "Input of a file name", "Input of a directory name",
                                       "Text input"};
  // The titles are indexed by kind minus one, so their order must follow the numbers of the kinds.
  // A type outside 1 to 7 is treated as text, which keeps the index within the table.
  const int32_t kind = f->value_type >= 1 && f->value_type <= 7 ? f->value_type : kValueText;
  if (title) LuItemBanner(titles[kind - 1]);
  auto line = [](const std::string& s) { LuMsgAdd("     " + s + "\n"); };
  switch (kind) {
    case kValueInteger:
      line("A whole number can be entered in any format, as long as it transforms");
      line("to a whole number. Programming expressions can also be used.");
      line("Examples:    1000    1.0    2.1e3    $ 2.0**15 $");
      line("");
      break;
    case kValueReal:
    case kValueDouble:
      line(kind == kValueReal ? "A single precision numerical value can be entered in free format."
                              : "A double precision numerical value can be entered in free format.");
      line("Programming expressions can also be used.");
      line("Examples:     1000    1.055    2.1e-3    $ exp(3.2)*4.2 $");
      line("");
      break;
    case kValueName:
      line("A name must start with a letter or digit (a-zA-Z0-9) and other");
      line("characters must be letters (a-zA-Z), underscores (_), hyphens (-)");
      line("or digits (0-9).");
      break;
    case kValueFilename:
    case kValueDirname: line("A file name cannot contain any embedded blank space or tab character"); break;
    default:
      line("A text must be enclosed in '' if it contains blank(s) or special");
      line("characters.");
      break;
  }
  if (is_number_kind(kind)) {
    if (!f->bounds.empty()) line("The number must be" + LuFieldBoundText(f) + ".");
    const bool lower = !f->bounds.empty() && (f->bounds[0].lower_kind == 1 || f->bounds[0].lower_kind == 2);
    const bool upper = !f->bounds.empty() && (f->bounds[0].upper_kind == 3 || f->bounds[0].upper_kind == 4);
    // A limit of the kind is shown only for a side without a bound of its own. A field bounded
    // only above by 10 therefore still lists the smallest acceptable value.
    if (!lower) {
      // The whole number limits printed here and below are the outermost values that the strict
      // comparison in LuFieldParse accepts, so they must change together with kWholeLimit.
      if (kind == kValueInteger) line("The smallest acceptable whole number is: -2147483646");
      else if (kind == kValueReal) line("The smallest acceptable single precision value is: " + g_text(-3.4028234663852886e38));
      else line("The smallest acceptable double precision value is: " + g_text(-DBL_MAX));
    }
    if (!upper) {
      if (kind == kValueInteger) line("The largest acceptable whole number is:   2147483646");
      else if (kind == kValueReal) line("The largest acceptable single precision value is:   " + g_text(3.4028234663852886e38));
      else line("The largest acceptable double precision value is:   " + g_text(DBL_MAX));
    }
  }
  bool first = true;
  // Lists that are missing or empty are passed over, and the heading appears just once, before the
  // first list that has values.
  for (const LuText& ident : f->not_from_list) {
    const LuListRec* list = LuListFind(ident);
    if (!list || list->values.empty()) continue;
    if (first) LuMsgAdd("\n     It cannot be any of:\n\n");
    first = false;
    LuMsgColumns(list->values);
  }
  if (closing) LuItemBanner(std::nullopt);
}

// Writes the value to the exchange buffer under the field's first ident; without an ident nothing
// is exchanged. A field without a value makes the key undefined.
void FieldItemtoAi(LuMenuItem* f) {
  const LuText key = first_ident(f);
  if (!key) return;
  LuBufEnsure();
  if (!f->status) {
    LuAiSetUndefined(*key);
    return;
  }
  const int32_t status = LuAiPutValFromText(f->value_type, *key, f->status);
  // A text that cannot be stored as the field's kind leaves the key undefined, so a reader does
  // not take an earlier value for the current one. The warning below follows for this and for any
  // other nonzero status.
  if (status == kLuNotAValue || status == kLuNoKeyOrText) LuAiSetUndefined(*key);
  if (status != 0) exchange_warning("Error from FieldItemtoAi\n", true);
}

// The reverse of FieldItemtoAi, under the same ident. The value is not passed through
// LuFieldParse, so bounds, length and forbidden lists are not applied here.
void FieldAiToItem(LuMenuItem* f) {
  const LuText key = first_ident(f);
  if (!key) return;
  LuBufEnsure();
  int32_t status = 0;
  LuText t = LuAiGetValAsText(*key, f->value_type, status);
  // Status 1 is handled as "no value": the field is emptied without a warning, and with app_def
  // its defaults go too, so that the two stay in step. Any other nonzero status warns and keeps
  // the field's present value.
  if (status == 1) {
    f->status.reset();
    if (f->app_def) f->defaults.clear();
  } else if (status != 0) {
    exchange_warning("Error from FieldAiToItem\n", true);
  } else {
    // By the order of the kinds this trims numbers and names. File names, directory names and
    // texts keep their outer blanks.
    if (f->value_type <= kValueName) t = LuStrTrim(t);
    if (f->upper_case) t = LuStrUpper(t);
    f->status = t;
    // With app_def the value from the application also becomes the default, in the trimmed and
    // raised form just stored.
    if (f->app_def) set_default_to(f, t);
  }
}

}  // namespace ui

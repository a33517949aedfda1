// TextEdit: a text of several lines, typed in line mode as one value or
// as "(" lines ")", and its exchange as a text vector.

#include <algorithm>

#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/items/itemstate.h"
#include "ui/journal/journal.h"
#include "ui/menu/protocol.h"

namespace ui {

using namespace items_detail;

// Edits a stored list of lines in place, using a closed flag and a line index kept in the shared
// record. While closed, one value is a complete answer; after "(" each value goes to the next line
// until ")" ends the input. The prompt default and the list of choices are worked out from the
// same two fields, so they have to follow the branches of LuTextEditTtyInput. The exchange
// functions replace or send the lines as a whole.
LuTextEditRec& LuTextEditOf(const LuMenuItem* item) { return itemValues().text_edits[item]; }

// A missing item, or a length that is not positive, gives 132, so the result is always above 0.
int32_t LuTextEditLength(const LuMenuItem* item) {
  return item && item->length > 0 ? item->length : 132;
}

int32_t LuTextEditTtyInput(LuMenuItem* item, LuTtyToken& token) {
  LuTextEditRec& r = LuTextEditOf(item);
  // The stored lines are kept when the text is opened, so that they can be offered again one by
  // one.
  auto open = [&] {
    r.closed = false;
    r.index = 0;
    token.raw = "(";
    return kTtyTaken;
  };
  auto close = [&] {
    r.closed = true;
    r.index = 0;
    return kTtyDone;
  };
  switch (token.kind) {
    case kTokWhole:
    case kTokReal:
    case kTokQuoted:
    case kTokName:
    case kTokWord: {
      if (item->upper_case) {
        token.value = LuStrUpper(token.value);
        token.raw = LuStrUpper(token.raw);
      }
      const auto n = static_cast<int32_t>(r.lines.size());
      // Overwrites the line at the index, or appends when the index has reached the end.
      if (r.index >= n) {
        r.lines.push_back(token.value);
      } else {
        r.lines[static_cast<std::size_t>(r.index)] = token.value;
      }
      // A value typed without "(" is the whole input, so the index goes back to 0 for the next
      // time.
      if (r.closed) {
        r.index = 0;
        return kTtyDone;
      }
      ++r.index;
      return kTtyTaken;
    }
    case kTokDefault:
    case kTokDefaults:
      // An empty answer accepts what is stored. With lines a and b, four of them in a row give
      // "(", a, b and ")".
      if (r.closed) return open();
      if (r.index < static_cast<int32_t>(r.lines.size())) {
        // Quoted, so that a line with blanks can be read back from the journal as one value.
        token.raw = LuJnlQuoteValue(r.lines[static_cast<std::size_t>(r.index)].value_or(""));
        ++r.index;
        return kTtyTaken;
      }
      token.raw = ")";
      return close();
    case kTokOpen:
      if (r.closed) return open();
      LuMsgAdd("Repeated use of text input start ignored: (\n");
      LuMsgFlush(kClassInformation, kOwnerNone);
      return kTtyTaken;
    case kTokClose:
      // A ")" without an open text changes no line and is journaled as an empty pair.
      if (r.closed) {
        token.raw = "( )";
        return close();
      }
      // Lines not reached are dropped: if three are stored and one is typed between the brackets,
      // one remains.
      if (r.index < static_cast<int32_t>(r.lines.size())) r.lines.resize(static_cast<std::size_t>(r.index));
      return close();
    case kTokAbort:
    // Ends the input without cutting the list, so lines that were not reached stay.
    case kTokBack:
      return close();
    default:
      LuMsgAdd(token.raw.value_or("") + " is not a proper text value\n");
      return kTtyRefused;
  }
}

void LuTextEditTtyPrompt(LuMenuItem* item) {
  std::string text = "     <TEXT>";
  if (LuTextEditLength(item) > 0)
    text += " not longer than " + std::to_string(LuTextEditLength(item)) + " characters";
  LuMsgAdd(text + ".\n");
}

void LuTextEditTtyHelp(LuMenuItem*) {
  LuItemBanner("Text input");
  for (const char* line :
       {"A text must be enclosed in '' if it contains blank(s) or special", "characters.", "",
        "If more than one line is input, the text input must be opened with",
        "a left paranthesis: ( and closed with a right paranthesis: )"})
    LuMsgAdd(std::string("     ") + line + "\n");
  LuItemBanner(std::nullopt);
}

// Shows what an empty answer would do now: open the text, keep the current line, or close it after
// the last one.
LuText LuTextEditTtyDefault(LuMenuItem* item) {
  const LuTextEditRec& r = LuTextEditOf(item);
  if (r.closed) return std::string("(");
  if (r.index < static_cast<int32_t>(r.lines.size()))
    return LuJnlQuoteValue(r.lines[static_cast<std::size_t>(r.index)].value_or(""));
  return std::string(")");
}

LuTextVec LuTextEditTtyValues(LuMenuItem* item) {
  const LuTextEditRec& r = LuTextEditOf(item);
  const LuText line = r.index < static_cast<int32_t>(r.lines.size())
                          ? r.lines[static_cast<std::size_t>(r.index)]
                          : std::nullopt;
  LuTextVec out;
  // The default comes first in the list, so the bracket leads while closed and follows the stored
  // line while open.
  if (r.closed) {
    out.emplace_back("(");
    if (line) out.push_back(line);
  } else {
    if (line) out.push_back(line);
    out.emplace_back(")");
  }
  return out;
}

void TextEditItemtoAi(LuMenuItem* item) {
  const LuText key = first_ident(item);
  if (!key) return;
  LuBufEnsure();
  const LuTextEditRec& r = LuTextEditOf(item);
  // A text without lines is sent as undefined and not as a vector of length zero.
  if (r.lines.empty()) {
    LuAiSetUndefined(*key);
    return;
  }
  // Removes an earlier undefined mark before the new lines are put.
  LuUndefClear(*key);
  BfPutTvc(*key, static_cast<int32_t>(r.lines.size()), r.lines);
  if (LuBufStatus() != 0) exchange_warning("Error from TextEditItemtoAi\n", true);
}

void TextEditAiToItem(LuMenuItem* item) {
  const LuText key = first_ident(item);
  if (!key) return;
  LuBufEnsure();
  int32_t count = 0;
  LuTextVec values;
  BfGetTvc(*key, 1 << 20, 0, count, values);
  const int32_t status = LuBufStatus();
  LuTextEditRec& r = LuTextEditOf(item);
  if (status == 0) {
    // The reported count sets the number of lines, and a negative count gives none.
    values.resize(static_cast<std::size_t>(std::max(0, count)));
    r.lines = std::move(values);
  } else if (status == 1) {
    // Status 1 empties the text, and for an item with app_def set the defaults go too. Any other
    // status except 0 keeps the old lines and gives a warning.
    r.lines.clear();
    if (item->app_def) item->defaults.clear();
  } else {
    exchange_warning("Error from TextEditAiToItem\n", true);
  }
}

}  // namespace ui

// Conversions between item values and texts through the exchange buffer.

#include <string>

#include "platform/sys/alloc.h"
#include "ui/core/buffers.h"
#include "ui/core/msgout.h"
#include "ui/lists/lists.h"
#include "ui/menu/protocol.h"

namespace ui {

namespace {

// Both range checks depend on the order of the type constants: the numeric types lie together from
// Integer to Double, and Text is the last.
bool legal(int32_t type) { return type >= kLuValueInteger && type <= kLuValueText; }
bool numeric(int32_t type) { return type >= kLuValueInteger && type <= kLuValueDouble; }

void report_illegal(std::string_view routine, int32_t type, LuTextArg key) {
  LuMsgAdd(std::string(routine) + " called with illegal fieldtype:");
  LuMsgAdd(" " + std::to_string(type) + " and Ident ");
  LuMsgAdd(key ? std::string(*key) : std::string("NULL"));
  LuMsgNewlines(1);
  LuMsgFlush(kClassError, kOwnerNone);
}

// Strips blanks, tabs and line ends; a text of nothing else gives an empty string. For "  ab " the
// first kept index is 2 and the last 3, so the length is 3 - 2 + 1 = 2.
std::string trim(std::string_view s) {
  const std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1));
}

// A text of a text type as the item sees it.
LuText text_form(int32_t type, const LuText& t) {
  // Plain text keeps its surrounding blanks; the other text types are trimmed.
  if (!t || type == kLuValueText) return t;
  std::string s = trim(*t);
  // An empty file or directory name is shown as a single blank.
  if (s.empty() && (type == kLuValueFilename || type == kLuValueDirname)) s = " ";
  return s;
}

// Reads one text as a number of the type into the slot of that type.
bool read_number(int32_t type, const LuText& text, int32_t& i, float& r, double& d) {
  // Writes only the slot of its type. The default branch serves Double, as callers check numeric()
  // first.
  switch (type) {
    case kLuValueInteger: return LuParseWhole(text, i) == 1;
    case kLuValueReal: return LuParseFloat(text, r) == 1;
    default: return LuParseNumber(text, d) == 1;
  }
}

}  // namespace

// The outcome is in status, and a text may come back with a nonzero one. The type is checked
// before the key, so an illegal type is reported even when the key is null.
LuText LuAiGetValAsText(LuTextArg key, int32_t value_type, int32_t& status) {
  if (!legal(value_type)) {
    status = kLuIllegalType;
    report_illegal("LuAiGetValAsText", value_type, key);
    return std::nullopt;
  }
  if (!key) {
    status = kLuNoKeyOrText;
    return std::nullopt;
  }
  LuBufEnsure();
  LuText text;
  switch (value_type) {
    case kLuValueInteger: text = LuIntText(BfGetInt(*key)); break;
    case kLuValueReal: text = LuFloatText(BfGetRea(*key)); break;
    case kLuValueDouble: text = LuRealText(BfGetDbl(*key)); break;
    default: text = text_form(value_type, BfGetTxt(*key)); break;
  }
  status = LuBufStatus();
  if (status == kBfNoMemory) return std::nullopt;
  // A status from the buffer itself takes precedence over the name check. A text that is no valid
  // name is still returned, together with kLuNotAValue.
  if (status == 0 && value_type == kLuValueName && text && !LuIsIdentName(*text)) status = kLuNotAValue;
  return text;
}

std::optional<LuTextVec> LuAiGetVecAsText(int32_t value_type, LuTextArg key, int32_t& count,
                                          int32_t& status) {
  // Set first so that every early return leaves a count of 0.
  count = 0;
  if (!key) {
    status = kLuNoKeyOrText;
    return std::nullopt;
  }
  if (!legal(value_type)) {
    status = kLuIllegalType;
    report_illegal("LuAiGetVecAsText", value_type, key);
    return std::nullopt;
  }
  LuBufEnsure();
  LuTextVec out;
  int32_t n = 0;
  if (value_type == kLuValueInteger) {
    std::vector<int32_t> v;
    BfGetIvc(*key, 0, 0, n, v);
    for (const int32_t x : v) out.emplace_back(LuIntText(x));
  } else if (value_type == kLuValueReal) {
    std::vector<float> v;
    BfGetRvc(*key, 0, 0, n, v);
    for (const float x : v) out.emplace_back(LuFloatText(x));
  } else if (value_type == kLuValueDouble) {
    std::vector<double> v;
    BfGetDvc(*key, 0, 0, n, v);
    for (const double x : v) out.emplace_back(LuRealText(x));
  } else {
    BfGetTvc(*key, 0, 0, n, out);
    // Trimmed in place without text_form, so a blank file name comes back empty here, not as " ".
    if (value_type != kLuValueText)
      for (LuText& t : out)
        if (t) t = trim(*t);
  }
  status = LuBufStatus();
  if (status == kBfNoMemory) return std::nullopt;
  // Taken from the converted texts, so count always equals the size of the returned vector.
  count = static_cast<int32_t>(out.size());
  return out;
}

// All checks come before the first buffer call, so a rejected text leaves the value under the key
// as it was.
int32_t LuAiPutValFromText(int32_t value_type, LuTextArg key, LuTextArg text) {
  if (!key || !text) return kLuNoKeyOrText;
  if (!legal(value_type)) return kLuIllegalType;
  int32_t i = 0;
  float r = 0;
  double d = 0;
  if (numeric(value_type) && !read_number(value_type, std::string(*text), i, r, d))
    return kLuNotAValue;
  // The name is checked untrimmed, exactly as it will be stored.
  if (value_type == kLuValueName && !LuIsIdentName(*text)) return kLuNotAValue;
  LuBufEnsure();
  LuUndefClear(*key);
  switch (value_type) {
    case kLuValueInteger: BfPutInt(*key, i); break;
    case kLuValueReal: BfPutRea(*key, r); break;
    case kLuValueDouble: BfPutDbl(*key, d); break;
    default: BfPutTxt(*key, text); break;
  }
  return LuBufStatus();
}

int32_t LuAiPutVecFromText(int32_t value_type, int32_t count, LuTextArg key,
                           const LuTextVec* texts) {
  if (!key || !texts) return kLuNoKeyOrText;
  // Nothing to put counts as success and leaves the buffer untouched, even if the type is illegal.
  if (count <= 0) return 0;
  if (!legal(value_type)) return kLuIllegalType;
  const auto n = static_cast<std::size_t>(count);
  // count decides how many entries are put, not the size of texts. With count 3 and two texts, the
  // third entry is an absent text.
  auto text_at = [&](std::size_t k) -> LuText { return k < texts->size() ? (*texts)[k] : std::nullopt; };
  if (!numeric(value_type)) {
    LuTextVec values;
    if (!platform::sys::try_resize(values, n, "LuAiPutVecFromText")) return kBfNoMemory;
    for (std::size_t k = 0; k < n; ++k) values[k] = text_at(k);
    LuBufEnsure();
    LuUndefClear(*key);
    BfPutTvc(*key, count, values);
    return LuBufStatus();
  }
  // A single blank number makes the key undefined instead of failing. With a count of 2 or more, a
  // blank entry goes through read_number like the others.
  if (count == 1 && (!text_at(0) || LuStrIsBlank(text_at(0)))) {
    LuAiSetUndefined(*key);
    return 0;
  }
  std::vector<int32_t> iv;
  std::vector<float> rv;
  std::vector<double> dv;
  // Only the vector of the requested type is sized; the other two stay empty.
  const bool room = value_type == kLuValueInteger ? platform::sys::try_resize(iv, n, "LuAiPutVecFromText")
                    : value_type == kLuValueReal  ? platform::sys::try_resize(rv, n, "LuAiPutVecFromText")
                                                  : platform::sys::try_resize(dv, n, "LuAiPutVecFromText");
  if (!room) return kBfNoMemory;
  for (std::size_t k = 0; k < n; ++k) {
    int32_t i = 0;
    float r = 0;
    double d = 0;
    // One unreadable entry rejects the whole vector. As the numbers are collected locally first,
    // the buffer never receives part of them.
    if (!read_number(value_type, text_at(k), i, r, d)) return kLuNotAValue;
    if (value_type == kLuValueInteger) iv[k] = i;
    else if (value_type == kLuValueReal) rv[k] = r;
    else dv[k] = d;
  }
  LuBufEnsure();
  LuUndefClear(*key);
  if (value_type == kLuValueInteger) BfPutIvc(*key, count, iv);
  else if (value_type == kLuValueReal) BfPutRvc(*key, count, rv);
  else BfPutDvc(*key, count, dv);
  return LuBufStatus();
}

}  // namespace ui

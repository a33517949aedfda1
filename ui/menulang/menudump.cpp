// The action texts and callbacks an item yields, and the printed tree.

#include <cstdio>

#include "ui/menulang/menuread.h"

namespace ui {

namespace {

using T = LuItemType;

// An unset text prints as "" just like an empty one, so a caller that must tell them apart tests
// the optional first, as value_text() does.
std::string quoted(const LuText& t) { return "\"" + t.value_or("") + "\""; }

std::string list_text(const LuTextVec& l) {
  std::string s = "(";
  for (std::size_t k = 0; k < l.size(); ++k) s += (k ? ", " : "") + quoted(l[k]);
  return s + ")";
}

// Six significant digits are kept: 0.5 prints as 0.5, 1234567 as 1.23457e+06. The longest such
// text fits the 32 bytes.
std::string number(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

// The value as a person reads it; empty when it is at its start value.
std::string value_text(const LuAttrArg& v) {
  if (const auto* t = std::get_if<LuText>(&v)) return *t ? quoted(*t) : "";
  if (const auto* l = std::get_if<LuTextVec>(&v)) return l->empty() ? "" : list_text(*l);
  if (const auto* i = std::get_if<int32_t>(&v)) return *i ? std::to_string(*i) : "";
  if (const auto* p = std::get_if<LuPair>(&v))
    return (p->x == 0 && p->y == 0) ? "" : "(" + number(p->x) + ", " + number(p->y) + ")";
  if (const auto* b = std::get_if<LuBounds>(&v)) {
    std::string s;
    for (const LuBound& x : *b) {
      if (!s.empty()) s += ", ";
      // The kind codes are the ones Parser::interval() stores: 2 for [ and 1 for <, 4 for ] and 3
      // for >, with * for an end left open. Lower 0 of kind 2 and upper 10 of kind 3 print as
      // [0:10>.
      s += x.lower_kind == 2 ? "[" + number(x.lower) : x.lower_kind == 1 ? "<" + number(x.lower) : "*";
      s += ":";
      s += x.upper_kind == 4 ? number(x.upper) + "]" : x.upper_kind == 3 ? number(x.upper) + ">" : "*";
    }
    return s;
  }
  // A linked item is named by type and label and not walked, so a dialog reached from several
  // buttons does not repeat its tree here.
  if (const auto* m = std::get_if<LuMenuItem*>(&v))
    return *m ? LuItemTypeName(static_cast<int32_t>((*m)->type)) + " " + quoted(LuItemLabel(*m))
              : "";
  if (const auto* k = std::get_if<std::vector<int32_t>>(&v)) {
    std::string s;
    for (int32_t x : *k) s += (s.empty() ? "" : ",") + LuValueTypeName(x);
    return s.empty() ? "" : "(" + s + ")";
  }
  return "";
}

void dump(const LuMenuItem* item, int depth, std::string& out) {
  const std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
  const int32_t type = static_cast<int32_t>(item->type);
  out += pad + LuItemTypeName(type);
  if (item->type == T::InputField || item->type == T::DefineList)
    if (item->value_type) out += "(" + LuValueTypeName(item->value_type) + ")";
  if (!item->label.empty()) out += " " + list_text(item->label);
  if (item->hidden) out += " [hidden]";
  out += "\n";
  for (int32_t a = 0; a < kAttrCount; ++a) {
    // The start value of this attribute is -1, not 0. value_text() drops a zero, so state 0 would
    // vanish if it went the common way below.
    if (a == static_cast<int32_t>(LuAttribute::ValidState)) {
      if (item->valid_state != -1) out += pad + "    validation state " + std::to_string(item->valid_state) + "\n";
      continue;
    }
    if (!LuTypeGetsAttrib(type, a)) continue;
    LuAttrArg v;
    if (!LuMenuItemGetAttrib(item, a, v)) continue;
    const std::string s = value_text(v);
    if (s.empty()) continue;
    const std::string name = LuAttrName(a);
    out += pad + "    " + (name == "??????" ? "attribute " + std::to_string(a) : name) + " " + s + "\n";
  }
  for (const LuItemCall& c : LuItemCalls(item))
    out += pad + "    -> " + c.reason + " " + c.callback + (c.text.empty() ? "" : " \"" + c.text + "\"") + "\n";
  for (const LuMenuItem* c = item->first_child; c; c = c->next) dump(c, depth + 1, out);
}

}  // namespace

std::vector<LuItemCall> LuItemCalls(const LuMenuItem* item) {
  std::vector<LuItemCall> calls;
  // A FinalButtons item hands its callbacks to its buttons.
  if (item->type == T::FinalButtons) return calls;
  // An unset callback yields no call. The text is looked up under the reason with a plus sign,
  // such as "+Acc", and on the item itself even when the callback comes from its dialog.
  const auto add = [&](const char* reason, const LuText& cbk, bool with_text = true) {
    if (cbk) calls.push_back({reason, *cbk, with_text ? LuActionText(item, std::string("+") + reason) : ""});
  };
  add("Acc", item->cbk_acc);
  // An item's own update callback wins. Without one, an item with init set answers to the callback
  // of the dialog around it; the search starts at the parent. Dialogs are left out, so a nested
  // one does not take over the outer one's callback.
  if (item->cbk_upd) {
    add("Upd", item->cbk_upd);
  } else if (item->init && item->type != T::DialogBox && item->type != T::AttDialogBox) {
    const LuMenuItem* d = LuItemDialogOrAtt(const_cast<LuMenuItem*>(item->parent));
    if (d) add("Upd", d->cbk_upd);
  }
  add("Fil", item->cbk_fil);
  add("Hlp", item->cbk_hlp);
  add("Pck", item->cbk_pck);
  add("Ech", item->cbk_ech, false);
  return calls;
}

std::string LuMenuDump(const LuMenuItem* root) {
  std::string out;
  if (root) dump(root, 0, out);
  return out;
}

}  // namespace ui

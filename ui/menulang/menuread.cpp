// The parser of menu descriptions and what its productions do to the
// item tree: declaring items, attributes, RefCopy and RefJump references
// and named definitions.

#include "ui/menulang/menuread.h"

#include <cstdio>
#include <limits>
#include <list>

#include "platform/sys/env.h"
#include "platform/sys/stop.h"
#include "ui/core/msgout.h"
#include "ui/menulang/menuscan.h"
#include "ui/sysenv/options.h"

namespace ui {

namespace {

using menulang::KeywordInfo;
using menulang::Role;
using menulang::Scanner;
using menulang::Tok;
using menulang::Token;
using T = LuItemType;
using A = LuAttribute;
constexpr int32_t n(T t) { return static_cast<int32_t>(t); }
constexpr int32_t n(A a) { return static_cast<int32_t>(a); }

// Bound on Context::depth, which Parser::Hold checks; it stops runaway nesting and very long lists
// with a message before the recursion can exhaust the real stack.
constexpr int32_t kStackLimit = 500;
constexpr int32_t kRefAttrMax = 20;
// Stands in Context::declared in place of an item type while the attributes of a RefCopy are read.
// It lies outside the range of types, so LuAttrSet can tell that the value belongs to the
// reference and not to an item.
constexpr int32_t kDeclaredRef = -99;
// A description that copies definitions into one another can multiply its
// items; past this many the reading stops.
constexpr std::size_t kItemLimit = 200000;

// A reference waits here until the definition of its name is read. For a RefCopy, item is the
// parent the definition goes under and mark the placeholder among its children; for a RefJump,
// item is the button itself and mark stays null.
struct RefRecord {
  int32_t kind = 0;  // 0 RefCopy, 1 RefJump
  std::string name;
  LuMenuItem* item = nullptr;
  LuMenuItem* mark = nullptr;
  int32_t line = 0;
  // Attributes written after a RefCopy. They cannot be set at once because the item they belong to
  // does not exist yet; apply_ref_attrs() sets them when it does.
  std::vector<LuAttrValue> attrs;
  bool resolved = false;
};

// State of one reading, shared by the parser and by the free functions that reach it through
// current(). A new item goes under parent; last is the item that the next attributes apply to and
// that the next block enters.
struct Context {
  Scanner scan;
  LuMenuItem* main = nullptr;
  LuMenuItem* root = nullptr;
  LuMenuItem* parent = nullptr;
  LuMenuItem* last = nullptr;
  LuMenuItem* menubar = nullptr;
  // First item declared in the body of a named definition, which is what the RefCopy references to
  // that name receive. It counts only while in_definition is set.
  LuMenuItem* def_first = nullptr;
  bool in_definition = false;
  int32_t declared = -1;
  int32_t value_kind = 0;
  // This must stay a list: named_definition() keeps pointers to records while its body and the
  // copying of items append new ones, and a vector would move the records away.
  std::list<RefRecord> refs;
  int32_t depth = 0;
  Token look;
  bool has_look = false;
};

// Null except while a ReadGuard lives. LuMenuError, LuAttrSet and the copy hook are not handed the
// Context and find it here, so they have to cope with null.
Context*& current() {
  static Context* c = nullptr;
  return c;
}

// The reports of this language go to standard error in line mode (where a
// modal box would stop a batch run) and to a message box otherwise.
void menu_box(const std::string& text) {
  if (interface_mode() == InterfaceMode::Windows && systemEnvironment().message_box) {
    systemEnvironment().message_box(kClassError, "Error in menu file", text);
    return;
  }
  std::fflush(stdout);
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

void to_stderr(const std::string& text) {
  std::fflush(stdout);
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

std::string type_name(int32_t type, int32_t value_kind) {
  if (type == n(T::InputField) && value_kind >= 1 && value_kind <= 7)
    return LuValueTypeName(value_kind);
  return LuItemTypeName(type);
}

bool is_button(const LuMenuItem* i) {
  return i && (i->type == T::OptionButton || i->type == T::PushButton ||
               i->type == T::RadioButton);
}

// Does not return null, since LuMenuError ends the program. The limit is tested after the item is
// added, so 200000 items in the tree pass and the next one stops the reading.
LuMenuItem* new_item(LuMenuItem* parent, T type, int32_t value_kind = 0) {
  LuMenuItem* item = LuMenuItemNew(parent, n(type), value_kind);
  if (!item) LuMenuError(std::nullopt);
  if (menuTree().items.size() > kItemLimit)
    LuMenuError("The menu description makes more than " + std::to_string(kItemLimit) + " items");
  return item;
}

// A Root item serves as the placeholder. It keeps the position of the RefCopy among its siblings
// while later items are added behind it.
LuMenuItem* new_mark(LuMenuItem* target) {
  return LuMenuItemNew(T::Root, target);
}

// Puts the item where the mark stands among the mark's siblings.
void replace_mark(LuMenuItem* mark, LuMenuItem* item) {
  // Unlinking comes first because the item may already be a child of the same parent. With
  // children A, mark, B, X and X as the item, the list becomes A, mark, B and then A, X, B.
  // Searching first could leave the link pointing into the item being moved.
  LuItemUnlink(item);
  LuMenuItem* parent = mark->parent;
  LuMenuItem** link = &parent->first_child;
  while (*link && *link != mark) link = &(*link)->next;
  // The mark is no longer among its parent's children, so the item goes to the end.
  if (!*link) {
    LuItemAppend(parent, item);
    return;
  }
  item->next = mark->next;
  item->parent = parent;
  *link = item;
  // A cleared parent tells the final sweep in LuMenuReadSource that this mark has been used and
  // needs no unlinking.
  mark->next = nullptr;
  mark->parent = nullptr;
}

// Carries a pending reference over to a copy (see set_copy_hook).
void carry_reference(const LuMenuItem* source, LuMenuItem* copy) {
  // Without a reading in progress there are no pending references to carry.
  Context* c = current();
  if (!c) return;
  for (RefRecord& r : c->refs) {
    // A resolved reference is already being served by its definition; duplicating it would leave a
    // pending record that asks for the same definition again.
    if (r.resolved) continue;
    const bool mark_copy = source->type == T::Root && r.kind == 0 && r.mark == source;
    const bool jump_copy = source->type != T::Root && r.kind == 1 && r.item == source;
    if (!mark_copy && !jump_copy) continue;
    RefRecord nr;
    nr.kind = r.kind;
    nr.name = r.name;
    nr.item = copy;
    nr.line = r.line;
    nr.attrs = r.attrs;
    // The new mark is made under the copy, which becomes the target of the new reference, so a
    // definition read later fills the copied place as well as the original one.
    if (mark_copy) nr.mark = new_mark(copy);
    c->refs.push_back(std::move(nr));
    return;
  }
}

// Looks at the direct children of the root, where Parser::definition() puts each DefineList, and
// compares case-sensitively. A list is found only once it has been read, so it has to stand before
// the items that use it.
bool define_list_exists(const Context& c, const std::string& ident) {
  for (const LuMenuItem* i = c.root ? c.root->first_child : nullptr; i; i = i->next) {
    if (i->type != T::DefineList) continue;
    for (const LuText& id : i->ident)
      if (id && *id == ident) return true;
  }
  return false;
}

// Must agree with the kinds Parser::attribute() assigns. Callbacks and flags fall to the default,
// as both are stored there with the name kind.
int32_t expected_kind(int32_t attr) {
  switch (static_cast<A>(attr)) {
    case A::Accel: case A::ActTxt: case A::Interrupt: case A::Loop: case A::SetState:
    case A::Tip: case A::TopLabel:
      return kAttrKindText;
    case A::Action: case A::Bitmap: case A::Default: case A::HelpKey: case A::Ident:
    case A::IfAppState: case A::IfFlag: case A::IfState: case A::JnlReplace: case A::List:
    case A::NotFromList: case A::Prompt: case A::Type: case A::UpdateList:
      return kAttrKindList;
    case A::Height: case A::Length: case A::Width: return kAttrKindInteger;
    case A::PosGlob: case A::PosInp: case A::PosLab: return kAttrKindPair;
    case A::Bounds: return kAttrKindBounds;
    default: return kAttrKindName;
  }
}

void argument_error(const std::string& lines, int32_t attr, int32_t type, int32_t kind) {
  (void)kind;
  menu_box(lines + "Error in the argument for the " + LuAttrName(attr) + " attribute in " +
           LuItemTypeName(type) + " declaration\n");
}

// ---------------------------------------------------------------------------
// Parser

class Parser {
 public:
  explicit Parser(Context& c) : c_(c) {}
  void description();

 private:
  // Counts entries on the parse stack for as long as the object lives. Depth 500 is still accepted
  // and 501 ends the reading.
  struct Hold {
    Context& c;
    int32_t k;
    Hold(Context& ctx, int32_t count) : c(ctx), k(count) {
      c.depth += k;
      if (c.depth > kStackLimit) LuMenuError("yacc stack overflow");
    }
    ~Hold() { c.depth -= k; }
  };

  // One token of lookahead. The reference points into the Context, and the token is emptied by
  // take() and overwritten by the next peek(), so whatever is needed from it must be read or
  // copied before that.
  const Token& peek() {
    if (!c_.has_look) {
      c_.look = c_.scan.next();
      c_.has_look = true;
    }
    return c_.look;
  }
  Token take() {
    peek();
    c_.has_look = false;
    return std::move(c_.look);
  }
  [[noreturn]] void syntax_error() { LuMenuError("syntax error"); }
  bool is_punct(char p) { return peek().kind == Tok::Punct && peek().punct == p; }
  void expect(char p) {
    if (!is_punct(p)) syntax_error();
    take();
  }
  // Null when the next token is not a keyword. The entry has to outlive the token, since
  // attribute() goes on using it after take().
  const KeywordInfo* keyword() {
    return peek().kind == Tok::Keyword ? menulang::keyword_of(peek().ival) : nullptr;
  }
  bool is_role(Role r) {
    const KeywordInfo* k = keyword();
    return k && k->role == r;
  }
  bool is_attribute() {
    const KeywordInfo* k = keyword();
    if (!k) return false;
    switch (k->role) {
      case Role::TextAttr: case Role::ListAttr: case Role::NumberAttr: case Role::PosAttr:
      case Role::BoundsAttr: case Role::CbkAttr: case Role::FlagAttr:
        return true;
      default: return false;
    }
  }
  std::string take_string() {
    if (peek().kind != Tok::String) syntax_error();
    return take().text;
  }
  // The items of a comma-separated list, read one by one by READ, and the
  // closing parenthesis. Each item read stays on the parse stack until the
  // list ends.
  template <typename Read>
  void comma_list(Read read) {
    // The Hold ends with each pass, so a lasting entry is added by hand and all of them are given
    // back after the loop. Starting at depth 5, the k-th string is read at depth 5 + k: 495
    // strings fit and the 496th fails.
    int32_t held = 0;
    for (;;) {
      Hold h(c_, 1);
      read();
      ++held;
      c_.depth += 1;
      if (!is_punct(',')) break;
      take();
    }
    c_.depth -= held;
    expect(')');
  }

  void definition();
  void statement();
  void block();
  void include();
  void assignment();
  void attributes();
  LuAttrValue attribute();
  LuTextVec label_list();
  double expression();
  double unary();
  LuPair position();
  LuBounds bounds();
  LuBound interval();
  void item();
  void declare(const KeywordInfo& k, const LuTextVec& labels);
  void reference();
  void named_definition(const std::string& name);
  void bar_head();
  void start_item();

  Context& c_;
};

void Parser::description() {
  if (peek().kind != Tok::Name) syntax_error();
  menuRoot().app_name = take().text;
  expect(':');
  if (is_role(Role::OrvelDbs) || is_role(Role::OrvelJnl)) start_item();
  // definitions: at least one, each held until the list ends.
  int32_t held = 0;
  // The body runs before the end is tested, so a description with no definition at all fails as a
  // syntax error inside definition().
  do {
    Hold h(c_, 1);
    ++held;
    definition();
    c_.depth += 1;  // the definition stays on the stack
  } while (peek().kind != Tok::End);
  c_.depth -= held;
}

// The keyword must be examined before take() removes it. Setting declared to one of these two
// types makes LuAttrSet send the attributes to LuSetOrvelJnlDbsAttrib instead of to an item.
void Parser::start_item() {
  const bool dbs = is_role(Role::OrvelDbs);
  take();
  menuRoot().start_kind = dbs ? 1 : 0;
  c_.last = LuJnlDbsBuild(c_.root, dbs ? 1 : 0);
  c_.declared = n(dbs ? T::OrvelDbs : T::OrvelJnl);
  if (is_attribute()) attributes();
}

void Parser::definition() {
  const Token& t = peek();
  if (t.kind == Tok::Include) return include();
  if (t.kind == Tok::Variable) return assignment();
  // A name opens either a named definition or an assignment, and the token behind it decides. By
  // then the name is consumed, so assignment(), which takes the name itself, cannot be used here.
  if (t.kind == Tok::Name) {
    const std::string name = take().text;
    if (is_punct(':')) {
      take();
      return named_definition(name);
    }
    if (!is_punct('=')) syntax_error();
    take();
    c_.scan.assign(name, expression());
    return;
  }
  const KeywordInfo* k = keyword();
  if (!k) syntax_error();
  switch (k->role) {
    case Role::MenuBar:
    case Role::PopUp:
      bar_head();
      block();
      return;
    case Role::DefineList: {
      take();
      const std::string label = take_string();
      c_.last = new_item(c_.root, T::DefineList);
      c_.last->label = {label};
      c_.declared = n(T::DefineList);
      // Unlike the other definitions, a DefineList has no block, and at least one attribute is
      // required.
      if (!is_attribute()) syntax_error();
      attributes();
      return;
    }
    case Role::ToolBar: {
      take();
      const std::string label = take_string();
      c_.parent = c_.main;
      LuMenuItem* bar = nullptr;
      // A ToolBar named before, ignoring case, is opened again, so its block adds to the existing
      // one. If several children match, the last is taken.
      for (LuMenuItem* i = c_.main->first_child; i; i = i->next)
        if (i->type == T::ToolBar && i->label.size() && LuStrEqualNoCase(i->label.front(), label))
          bar = i;
      if (!bar) {
        bar = new_item(c_.main, T::ToolBar);
        bar->label = {label};
      }
      c_.last = bar;
      c_.declared = n(T::ToolBar);
      if (is_attribute()) attributes();
      block();
      return;
    }
    default: syntax_error();
  }
}

void Parser::bar_head() {
  if (is_role(Role::PopUp)) LuMenuError("PopUp menus are not supported");
  take();
  // There is one MenuBar for the whole description: a later MenuBar definition continues the
  // first, and its label, when given, replaces the earlier one.
  if (c_.menubar) {
    c_.parent = c_.menubar->parent;
  } else {
    if (!LegalMenuChild(n(c_.parent->type), n(T::MenuBar))) LuMenuError(std::nullopt);
    c_.menubar = new_item(c_.parent, T::MenuBar);
  }
  c_.last = c_.menubar;
  c_.declared = n(T::MenuBar);
  if (peek().kind == Tok::String) {
    c_.last->label = {take().text};
    // The default prompt fills in only where none is set. It comes before the attributes are read,
    // so a Prompt written in this head still takes effect.
    if (c_.last->prompt.empty()) c_.last->prompt = {"# "};
  }
  if (is_attribute()) attributes();
}

void Parser::block() {
  Hold h(c_, 1);
  expect('{');
  // Entering makes the item declared last the parent of what follows; leaving climbs one level
  // from the current parent and stays put at an item that has none. The caller must therefore set
  // last before calling.
  if (c_.last) c_.parent = c_.last;
  if (is_punct('}')) syntax_error();  // a block holds at least one statement
  int32_t held = 0;
  while (!is_punct('}')) {
    if (peek().kind == Tok::End) syntax_error();
    // Same counting as in comma_list(): a finished statement keeps one entry until the closing
    // brace, so long blocks use up depth just as nested ones do.
    Hold s(c_, 1);
    statement();
    ++held;
    c_.depth += 1;
  }
  c_.depth -= held;
  take();
  if (c_.parent && c_.parent->parent) c_.parent = c_.parent->parent;
}

void Parser::statement() {
  const Token& t = peek();
  // A block is a statement of its own. PullDown "File" { ... } is read as an item, which becomes
  // last, and then a block that enters it.
  if (t.kind == Tok::Punct && t.punct == '{') return block();
  if (t.kind == Tok::Include) return include();
  if (t.kind == Tok::Name || t.kind == Tok::Variable) return assignment();
  const KeywordInfo* k = keyword();
  if (!k) syntax_error();
  if (k->role == Role::ItemType) return item();
  if (k->role == Role::RefCopy || k->role == Role::RefJump) return reference();
  syntax_error();
}

void Parser::include() {
  take();
  // The file is opened as soon as its name is read, before any further token.
  const std::string name = take_string();
  const auto env = [](const char* var) { return platform::sys::get_env(var).value_or(""); };
  const auto join = [](const std::string& dir, const std::string& rest) {
    return dir.empty() ? rest : dir + "/" + rest;
  };
  // Tried in this order, and the first that opens for reading wins. An unset variable drops its
  // directory: with ORVEL_WRK unset, the name x is tried as x itself, and with ORVEL_MAIN unset as
  // inc/x.
  const std::string candidates[] = {join(env("ORVEL_WRK"), name),
                                    join(env("ORVEL_MAIN"), "inc/" + name),
                                    join(env("ORVEL_OFF"), "inc/" + name)};
  // If no candidate opens, the last one is kept so that push_file() fails below and the error
  // names the include.
  std::string chosen = candidates[2];
  for (const std::string& p : candidates) {
    if (std::FILE* f = std::fopen(p.c_str(), "r")) {
      std::fclose(f);
      chosen = p;
      break;
    }
  }
  if (c_.scan.is_open(chosen))
    LuMenuError("Cannot open menu file: " + name + " (it is already being read: an include cycle)");
  if (c_.scan.depth() >= 64)
    LuMenuError("Cannot open menu file: " + name + " (includes nest deeper than 64 files)");
  if (!c_.scan.push_file(chosen, name)) LuMenuError("Cannot open menu file: " + name);
}

void Parser::assignment() {
  // The whole token is taken by value because expression() replaces the lookahead before the name
  // or number is used.
  const Token t = take();
  expect('=');
  const double v = expression();
  if (t.kind == Tok::Variable)
    c_.scan.set_variable(t.ival, v);
  else
    c_.scan.assign(t.text, v);
}

// Addition and subtraction only, grouped from the left: 10 - 3 - 2 gives 7 and then 5.
double Parser::expression() {
  Hold h(c_, 1);
  double v = unary();
  while (is_punct('+') || is_punct('-')) {
    const char op = take().punct;
    const double r = unary();
    v = op == '+' ? v + r : v - r;
  }
  return v;
}

// A sign binds to the operand right behind it, so -2 + 5 is 3 and -(2 + 5) is -7. Each level of
// sign or parenthesis adds to the depth, which bounds the recursion.
double Parser::unary() {
  Hold h(c_, 1);
  const Token& t = peek();
  if (t.kind == Tok::Punct && (t.punct == '-' || t.punct == '+')) {
    const char op = take().punct;
    const double v = unary();
    return op == '-' ? -v : v;
  }
  if (t.kind == Tok::Punct && t.punct == '(') {
    take();
    const double v = expression();
    expect(')');
    return v;
  }
  if (t.kind == Tok::Integer) return take().ival;
  if (t.kind == Tok::Real) return take().dval;
  if (t.kind == Tok::Variable) return c_.scan.variable(take().ival);
  syntax_error();
}

// Accepts a lone string or a parenthesised list. Empty parentheses are a syntax error, so the
// result holds at least one text and declare() can take an empty list to mean that no label was
// written.
LuTextVec Parser::label_list() {
  LuTextVec texts;
  if (peek().kind == Tok::String) {
    texts.emplace_back(take().text);
    return texts;
  }
  expect('(');
  comma_list([&] { texts.emplace_back(take_string()); });
  return texts;
}

LuPair Parser::position() {
  expect('(');
  const double x = expression();
  expect(',');
  const double y = expression();
  expect(')');
  return {static_cast<float>(x), static_cast<float>(y)};
}

// The bracket stands before the lower value and after the upper one. [0:10> gives lower_kind 2
// with 0 and upper_kind 3 with 10; *:5] has lower_kind 0, and an end written as * carries no
// bracket.
LuBound Parser::interval() {
  LuBound b;
  if (is_punct('[') || is_punct('<')) {
    b.lower_kind = take().punct == '[' ? 2 : 1;
    b.lower = expression();
  } else if (is_punct('*')) {
    take();
    b.lower_kind = 0;
    b.lower = std::numeric_limits<double>::min();
  } else {
    syntax_error();
  }
  expect(':');
  if (is_punct('*')) {
    take();
    b.upper_kind = 0;
    b.upper = std::numeric_limits<double>::max();
  } else {
    b.upper = expression();
    if (is_punct(']'))
      b.upper_kind = 4;
    else if (is_punct('>'))
      b.upper_kind = 3;
    else
      syntax_error();
    take();
  }
  return b;
}

LuBounds Parser::bounds() {
  LuBounds list;
  if (!is_punct('(')) {
    list.push_back(interval());
    return list;
  }
  take();
  comma_list([&] { list.push_back(interval()); });
  return list;
}

// To be called only when is_attribute() holds, as keyword() is dereferenced unchecked. The roles
// handled here must match the ones listed there.
LuAttrValue Parser::attribute() {
  const KeywordInfo& k = *keyword();
  take();
  LuAttrValue v;
  v.attr = k.a;
  switch (k.role) {
    case Role::TextAttr:
      v.kind = kAttrKindText;
      v.value = LuText(take_string());
      break;
    case Role::ListAttr:
      v.kind = kAttrKindList;
      v.value = label_list();
      break;
    case Role::NumberAttr:
      // One integer token is required, not an expression, so a variable or a sum is refused here.
      if (peek().kind != Tok::Integer) syntax_error();
      v.kind = kAttrKindInteger;
      v.value = take().ival;
      break;
    case Role::PosAttr:
      v.kind = kAttrKindPair;
      v.value = position();
      break;
    case Role::BoundsAttr:
      v.kind = kAttrKindBounds;
      v.value = bounds();
      break;
    case Role::CbkAttr:
      if (peek().kind != Tok::Name) syntax_error();
      v.kind = kAttrKindName;
      v.value = LuText(take().text);
      break;
    default:  // flags carry nothing
      v.kind = kAttrKindName;
      break;
  }
  return v;
}

void Parser::attributes() {
  int32_t held = 0;
  while (is_attribute()) {
    Hold h(c_, 1);
    // Each attribute is set before the next is read. When LuAttrSet refuses one, it has printed
    // the reason if it has one, and LuMenuError adds the place and stops.
    const LuAttrValue v = attribute();
    if (!LuAttrSet(v, c_.declared, c_.last)) LuMenuError(std::nullopt);
    ++held;
    c_.depth += 1;
  }
  c_.depth -= held;
}

void Parser::item() {
  const KeywordInfo k = *keyword();
  take();
  LuTextVec labels;
  if (peek().kind == Tok::String || is_punct('(')) labels = label_list();
  declare(k, labels);
  if (is_attribute()) attributes();
}

void Parser::declare(const KeywordInfo& k, const LuTextVec& labels) {
  const int32_t type = k.a;
  if (type == n(T::Fixedmenu) || type == n(T::Slider))
    LuMenuError(std::string("The menu item ") + k.text + " is not yet implemented");
  const bool no_label_type =
      type == n(T::AttDialogBox) || type == n(T::FinalButtons) || type == n(T::Separator);
  // Checked before anything is created. The lookup of a PullDown below relies on it when it reads
  // the first label.
  if (no_label_type && !labels.empty())
    LuMenuError(type_name(type, k.b) + " cannot have a label.\n");
  if (!no_label_type && labels.empty()) LuMenuError(type_name(type, k.b) + " must have a label.\n");
  LuMenuItem* parent = c_.parent;
  c_.declared = type;
  c_.value_kind = k.b;
  // A PullDown already present under this parent with the same first label, ignoring case, is
  // continued rather than doubled. It becomes last, so the attributes and block that follow go to
  // it.
  if (type == n(T::PullDown)) {
    for (LuMenuItem* i = parent->first_child; i; i = i->next) {
      if (i->type == T::PullDown && !i->label.empty() &&
          LuStrEqualNoCase(i->label.front(), labels.front())) {
        c_.last = i;
        return;
      }
    }
  }
  if (!LegalMenuChild(n(parent->type), type)) LuMenuError(std::nullopt);
  // A dialog hangs under a button that opens it, so one is put in between where the description
  // gives none: in a MenuBar a MenuButton, in a PullDown a PushButton. Legality was tested above
  // against the parent as written, before this button exists.
  if (type == n(T::DialogBox)) {
    if (parent->type == T::MenuBar) {
      c_.parent = parent = new_item(parent, T::MenuButton);
    } else if (!(parent->type == T::MenuButton || is_button(parent))) {
      c_.parent = parent = new_item(parent, T::PushButton);
    }
  }
  LuMenuItem* item = new_item(parent, static_cast<T>(type), type == n(T::DialogBox) ? 0 : k.b);
  item->label = labels;
  c_.last = item;
  // Only the first item counts; those nested in it come with it. The dialog itself is recorded,
  // not a button inserted above it.
  if (c_.in_definition && !c_.def_first) c_.def_first = item;
}

void Parser::reference() {
  const bool copy = is_role(Role::RefCopy);
  take();
  const KeywordInfo* k = keyword();
  if (!k || k->role != Role::ItemType) syntax_error();
  const int32_t type = k->a;
  take();
  if (peek().kind != Tok::Name) syntax_error();
  const std::string name = take().text;
  RefRecord r;
  r.name = name;
  // The line is kept because the attributes are applied much later, when the scanner stands at the
  // definition instead of at this reference.
  r.line = c_.scan.line();
  if (copy) {
    c_.declared = type;
    LuMenuItem* target = c_.parent;
    // The button a dialog needs is made right away, so that the mark lands inside the button and
    // not beside it.
    if (type == n(T::DialogBox)) {
      if (target->type == T::MenuBar) {
        target = new_item(target, T::MenuButton);
        c_.last = target;
      } else if (target->type != T::MenuButton && !is_button(target)) {
        // A MenuButton holds the dialog itself, as it holds every later copy.
        target = new_item(target, T::PushButton);
        c_.last = target;
      }
    }
    r.kind = 0;
    r.item = target;
    r.mark = new_mark(target);
    // The record must be in the list before attributes are read, since LuAttrSet stores them in
    // the last one.
    c_.refs.push_back(std::move(r));
    c_.declared = kDeclaredRef;
    if (is_attribute()) attributes();
    return;
  }
  // The jump is a property of the enclosing button, so no item and no mark are made. A MenuButton
  // does not count as a button here.
  if (!is_button(c_.parent)) {
    to_stderr("Cannot set a RefJump on a menuitem of type: " + LuItemTypeName(n(c_.parent->type)) +
              "\n");
    LuMenuError(std::nullopt);
  }
  r.kind = 1;
  r.item = c_.parent;
  c_.refs.push_back(std::move(r));
}

void apply_ref_attrs(const RefRecord& r, LuMenuItem* item) {
  // The item's own type is passed as the declared one, which takes LuAttrSet past its storing
  // branch to the real setters.
  for (const LuAttrValue& v : r.attrs) {
    if (!LuAttrSet(v, n(item->type), item)) {
      to_stderr("Cannot set attribute from Ref: " + r.name + " at approx. line number " +
                std::to_string(r.line) + "\n");
      LuMenuError(std::nullopt);
    }
  }
}

void Parser::named_definition(const std::string& name) {
  // Only references read so far are served, so a definition has to come after its RefCopy; a name
  // nobody copies is an error even if a RefJump asks for it.
  std::vector<RefRecord*> copies, jumps;
  for (RefRecord& r : c_.refs) {
    if (r.resolved || r.name != name) continue;
    (r.kind == 0 ? copies : jumps).push_back(&r);
  }
  if (copies.empty()) LuMenuError("There is no RefCopy to: " + name + "\n");
  // Marked before the body is read. A RefCopy to the same name inside the body thus becomes a new
  // pending record, and the copy hook does not multiply the references being served now.
  for (RefRecord* r : copies) r->resolved = true;
  for (RefRecord* r : jumps) r->resolved = true;
  // The body is built in place under the first reference's target; the other references receive
  // copies of the result.
  c_.parent = c_.last = copies.front()->item;
  c_.def_first = nullptr;
  c_.in_definition = true;
  block();
  c_.in_definition = false;
  LuMenuItem* def = c_.def_first;
  c_.def_first = nullptr;
  // A body may declare no item, for instance when it holds just an assignment. The marks then stay
  // until LuMenuReadSource removes them.
  if (!def) return;
  const bool dialog = def->type == T::DialogBox;
  for (std::size_t k = 1; k < copies.size(); ++k) {
    RefRecord& r = *copies[k];
    LuMenuItem* target = r.item;
    LuMenuItem* placed = nullptr;  // what takes the mark's place
    // A reference written with DialogBox got its button in reference(). This serves the ones
    // written with another item type, whose target may still need a button, and an OptionMenu gets
    // an OptionButton.
    if (dialog) {
      if (target->type == T::MenuBar)
        placed = target = new_item(target, T::MenuButton);
      else if (target->type == T::OptionMenu)
        placed = target = new_item(target, T::OptionButton);
      else if (target->type != T::MenuButton && !is_button(target))
        placed = target = new_item(target, T::PushButton);
    }
    LuMenuItem* copy = LuMenuItemCopy(def, target);
    if (!copy) LuMenuError(std::nullopt);
    apply_ref_attrs(r, copy);
    // When a button was created, it takes the mark's place and the dialog stays inside it;
    // otherwise the copy itself does.
    replace_mark(r.mark, placed ? placed : copy);
    // Children that are pending references get records of their own here through
    // carry_reference(). The loop is not disturbed, as the references to serve were collected
    // beforehand.
    LuMenuItemCopyChildren(def, copy);
    // Copied children do not pass through new_item(), so the limit is tested again.
    if (menuTree().items.size() > kItemLimit)
      LuMenuError("The menu description makes more than " + std::to_string(kItemLimit) + " items");
    if (dialog) {
      LuMenuItem* button = copy->parent;
      // The button shares the dialog's conditions and graphics so that both appear under the same
      // circumstances. A PushButton standing inside another dialog keeps its own.
      if ((button->type == T::PushButton && !LuItemDialogOrAtt(button->parent)) ||
          button->type == T::MenuButton) {
        button->if_flag = copy->if_flag;
        button->graphics = copy->graphics;
        button->if_state = copy->if_state;
      }
    }
  }
  // The definition is moved and given the first reference's attributes only after all copies are
  // made; done earlier, those attributes would be copied into the other places too.
  replace_mark(copies.front()->mark, def);
  apply_ref_attrs(*copies.front(), def);
  if (dialog) LuDialogNameSet(name, def);
  if (!jumps.empty()) {
    if (!dialog) LuMenuError("RefJump can only refer to a DialogBox");
    // Jumps open the definition itself, the instance at the first RefCopy, and not one of the
    // copies.
    for (RefRecord* r : jumps) r->item->dialog_opened = def;
  }
}

// Clears the reading state however the reading ends.
struct ReadGuard {
  explicit ReadGuard(Context& c) {
    // The Context is a local of LuMenuReadSource, so the pointer must be cleared before it dies;
    // the guard is declared after it there and is destroyed first. Readings do not nest, as the
    // end sets null and not an earlier value.
    current() = &c;
    set_copy_hook(&carry_reference);
  }
  ~ReadGuard() {
    current() = nullptr;
    set_copy_hook(nullptr);
  }
};

}  // namespace

// ---------------------------------------------------------------------------

LuMenuRoot& menuRoot() {
  static LuMenuRoot r;
  return r;
}

// Does not return: the message is shown and the program stops with status 1. Without text, only
// the place is added, for callers whose reason has been printed already.
void LuMenuError(std::optional<std::string_view> text) {
  std::string m;
  Context* c = current();
  if (c) m += c->scan.case_note();
  if (text) {
    m += std::string(*text);
    if (m.empty() || m.back() != '\n') m += "\n";
  }
  m += "Error near line " + std::to_string(c ? c->scan.line() : 0);
  const char* const builtin = " in the menu description built into the program\n";
  if (c && !c->scan.reading_builtin()) {
    const auto& s = c->scan.streams();
    m += " in " + s.back().name + "\n";
    // Walks outwards from the file that included the current one. With three open streams, the
    // last is named above and the loop visits index 1 and then 0; testing before the decrement
    // keeps the unsigned index from wrapping.
    for (std::size_t k = s.size() - 1; k-- > 0;)
      m += "Included at line " + std::to_string(s[k].line_feeds + 1) + " in " + s[k].name + "\n";
    if (c->scan.has_builtin_lines())
      m += "Included in the menu description built into the program\n";
  } else {
    m += builtin;
  }
  menu_box(m);
  platform::sys::stop(1);
}

// Returns 1 or 0 and prints the refusal itself, so callers need only add the place. A new item
// type needs a case here, or it is reported as unknown.
int32_t LegalMenuChild(int32_t parent, int32_t child) {
  const auto in = [parent](std::initializer_list<T> types) {
    for (T t : types)
      if (n(t) == parent) return true;
    return false;
  };
  const std::initializer_list<T> fields = {T::AttDialogBox, T::DialogBox, T::Label,
                                           T::OptionButton, T::RadioButton, T::Selection};
  bool ok = false;
  bool unknown = false;
  switch (static_cast<T>(child)) {
    case T::AttDialogBox: ok = in({T::OptionButton, T::PushButton}); break;
    case T::DialogBox:
      ok = in({T::Fixedmenu, T::MenuBar, T::MenuButton, T::OptionButton, T::PullDown,
               T::PushButton});
      break;
    case T::Fixedmenu: case T::MenuButton: case T::PullDown:
      ok = in({T::Fixedmenu, T::MenuBar, T::PullDown});
      break;
    case T::MenuBar: case T::ToolBar: ok = in({T::MainWindow}); break;
    case T::OptionButton: ok = in({T::OptionMenu}); break;
    case T::PushButton:
      ok = in({T::AttDialogBox, T::DialogBox, T::Label, T::OptionButton, T::PullDown,
               T::RadioButton, T::Selection, T::ToolBar});
      break;
    case T::RadioButton: ok = in({T::RadioBox}); break;
    case T::Separator:
      ok = in({T::AttDialogBox, T::DialogBox, T::Fixedmenu, T::Label, T::OptionButton,
               T::PullDown, T::RadioButton, T::Selection});
      break;
    case T::OrvelDbs: case T::OrvelJnl: ok = in({T::Root}); break;
    case T::FinalButtons: case T::InputField: case T::Label: case T::ListBox: case T::Matrix:
    case T::MListBox: case T::OptionMenu: case T::PFListBox: case T::RadioBox: case T::Selection:
    case T::Slider: case T::TextEdit: case T::ToggleButton:
      ok = in(fields);
      break;
    default: unknown = true; break;
  }
  if (ok) return 1;
  std::string text;
  if (unknown)
    text = "Unknown menuitem: " + LuItemTypeName(child) + "  Number: " + std::to_string(child) +
           "\nidentified in routine: LegalMenuChild\n";
  text += LuItemTypeName(child) + " cannot be a child of: " + LuItemTypeName(parent) + "\n";
  menu_box(text);
  return 0;
}

int32_t LuAttrSet(const LuAttrValue& value, int32_t declared, LuMenuItem* item) {
  Context* c = current();
  // Attributes of a RefCopy are stored, not checked. They follow it directly, so the last record
  // is the right one; the twenty-first is refused.
  if (declared == kDeclaredRef) {
    if (!c || c->refs.empty()) return 0;
    RefRecord& r = c->refs.back();
    if (static_cast<int32_t>(r.attrs.size()) >= kRefAttrMax) {
      to_stderr("Too many attributes on Ref: " + r.name + "\n");
      to_stderr("Only " + std::to_string(kRefAttrMax) + " attributes allowed.\n");
      return 0;
    }
    r.attrs.push_back(value);
    return 1;
  }
  const int32_t attr = value.attr;
  const int32_t kind = c ? c->value_kind : 0;
  // This check also guards the list access below: the attributes that dereference it all expect
  // the list kind.
  if (value.kind != expected_kind(attr)) {
    argument_error("", attr, declared, kind);
    return 0;
  }
  // The value as the item setters take it.
  LuAttrArg arg = value.value;
  // A flag arrives without a value and means set.
  if (std::holds_alternative<std::monostate>(arg)) arg = int32_t{1};
  if (declared == n(T::OrvelDbs) || declared == n(T::OrvelJnl)) {
    if (LuSetOrvelJnlDbsAttrib(attr, arg)) return 1;
    menu_box("The " + LuAttrName(attr) + " attribute cannot be used with " +
             LuItemTypeName(declared) + "\n");
    return 0;
  }
  if (!item) return 0;
  const LuTextVec* list = std::get_if<LuTextVec>(&arg);
  if (attr == n(A::List) || attr == n(A::NotFromList) || attr == n(A::UpdateList)) {
    std::string lines;
    // Every missing name is collected, so one message shows them all.
    for (const LuText& t : *list)
      if (!t || !c || !define_list_exists(*c, *t))
        lines += "There is no List with Ident: " + t.value_or("") + "\n";
    if (!lines.empty()) {
      argument_error(lines, attr, declared, kind);
      return 0;
    }
  }
  std::string type_lines;
  // The words become kind codes in ten slots, with TEXT where none is given: ("INTEGER", "real")
  // yields integer, real and eight times text. An InputField of the filename kind keeps its texts
  // as they are.
  if (attr == n(A::Type) && !(declared == n(T::InputField) && kind == kValueFilename)) {
    static const std::pair<const char*, int32_t> names[] = {
        {"NAME", kValueName}, {"DIRNAME", kValueDirname}, {"FILENAME", kValueFilename},
        {"INTEGER", kValueInteger}, {"REAL", kValueReal}, {"DOUBLE", kValueDouble},
        {"TEXT", kValueText}};
    std::vector<int32_t> kinds(10, kValueText);
    for (std::size_t k = 0; k < list->size(); ++k) {
      const LuText& t = (*list)[k];
      if (k >= 10) {
        type_lines += "Too many arguments to Type attribute. Max allowed: 10\n";
        continue;
      }
      bool found = false;
      for (const auto& [word, code] : names) {
        if (t && LuStrEqualNoCase(*t, word)) {
          kinds[k] = code;
          found = true;
        }
      }
      if (!found) type_lines += "Illegal type specification: " + t.value_or("") + "\n";
    }
    arg = kinds;
  }
  // The item is taken to be of the declared type for this call.
  const T saved = item->type;
  // The range test keeps special values of declared out of the cast. The saved type has to be put
  // back before any return.
  if (declared >= 0 && declared < 30) item->type = static_cast<T>(declared);
  int32_t r = LuMenuItemSetAttrib(item, attr, arg);
  // A newly set validation has no result yet, so the state returns to -1. This runs while the
  // declared type is still in force, because the test depends on it.
  if (r && attr == n(A::Validate) && LuTypeSetsAttrib(n(item->type), n(A::ValidState)))
    LuMenuItemSetAttrib(item, n(A::ValidState), int32_t{-1});
  item->type = saved;
  if (!r) {
    menu_box("The " + LuAttrName(attr) + " attribute cannot be used with " +
             LuItemTypeName(declared) + "\n");
    return 0;
  }
  // Wrong words are reported after the setter has run, so an attribute that does not fit the type
  // at all is reported as that first.
  if (!type_lines.empty()) {
    argument_error(type_lines, attr, declared, kind);
    return 0;
  }
  return 1;
}

namespace {

// A button that opens a dialog and has no help of its own answers "??"
// with the dialog's: the help is written once, on the dialog, also for the
// buttons that placing a dialog creates.
void lend_dialog_help(LuMenuItem* item) {
  for (LuMenuItem* c = item->first_child; c; c = c->next) {
    const bool button = c->type == LuItemType::MenuButton || c->type == LuItemType::PushButton ||
                        c->type == LuItemType::OptionButton || c->type == LuItemType::RadioButton;
    // Help already on the button is left alone. Otherwise the first dialog directly below it that
    // has help supplies it.
    if (button && c->help_key.empty())
      for (LuMenuItem* d = c->first_child; d; d = d->next)
        if (d->type == LuItemType::DialogBox && !d->help_key.empty()) {
          c->help_key = d->help_key;
          break;
        }
    lend_dialog_help(c);
  }
}

}  // namespace

LuMenuReadResult LuMenuReadSource(LuMenuItem* main_window, const LuMenuSource& source) {
  Context c;
  ReadGuard guard(c);
  c.main = main_window;
  // The DefineList items hang from the window's parent; a window without one serves as its own
  // root.
  c.root = main_window ? main_window->parent : nullptr;
  c.parent = main_window;
  if (!c.root) c.root = main_window;
  bool file = false;
  if (source.file) {
    // A file that does not open is not fatal: a warning is shown and the lines are read instead.
    file = c.scan.push_file(*source.file, *source.file);
    if (!file) {
      LuMsgAdd("Cannot open menu file: " + *source.file +
               "; the menu description built into the program is read instead\n");
      LuMsgFlush(kClassWarning, kOwnerNone);
    }
  }
  if (!file) c.scan.set_lines(source.lines ? source.lines : LuBuiltinMenu());
  Parser(c).description();
  // Marks of references that no definition served are taken out again.
  for (RefRecord& r : c.refs)
    if (r.mark && r.mark->parent) LuItemUnlink(r.mark);
  if (!c.menubar) {
    to_stderr("Error in menu file: the menu description defines no MenuBar\n");
    platform::sys::stop(1);
  }
  // Must wait until all definitions are placed, so that copied dialogs and the buttons made for
  // them are covered too.
  lend_dialog_help(c.menubar);
  return {c.menubar, menuRoot().app_name};
}

LuMenuReadResult LuMenuRead(LuMenuItem* main_window) {
  LuMenuSource source;
  int status = 0;
  // Without a usable MENUFILE option the source stays empty, and LuMenuReadSource turns to the
  // built-in description.
  if (LuOptionGiven("MENUFILE") == 1) {
    std::optional<std::string> file = LuOptionText("MENUFILE", status);
    if (file && status == 0) source.file = std::move(file);
  }
  return LuMenuReadSource(main_window, source);
}

}  // namespace ui

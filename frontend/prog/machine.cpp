// Reading and running programming-mode expressions: the scanner, a parser
// that follows the LALR grammar of the language (its error productions and
// the depth of its parse stack included), the code it generates and the
// stack machine that runs the code.

#include <cmath>
#include <cstdio>
#include <deque>
#include <vector>

#include "frontend/line/linemode.h"
#include "frontend/prog/prog.h"
#include "ui/core/msgout.h"
#include "ui/core/textutil.h"

namespace frontend {

namespace {

enum class Op {
  Stop, LuOpConstPush, LuOpVarPush, LuOpEval, LuOpAssign, LuOpAdd, LuOpSub, LuOpMul, LuOpDiv, LuOpPower,
  LuOpNegate, LuOpBltin, LuOpProc, LuOpPrint, LuOpValue, LuOpCommand
};

// One program word: an operation, or an operand of the operation before it.
struct Word {
  Op op = Op::Stop;
  int32_t number = 0;  // symbol number or argument count
  double literal = 0;
  std::string text;
};

struct Entry {
  bool is_symbol = false;
  int32_t symbol = -1;
  double value = 0;
};

struct ProgMachine {
  std::vector<Word> program;
  std::vector<Entry> stack;
  bool running = false;
};

ProgMachine& machine() {
  static ProgMachine m;
  return m;
}

void error_line(std::string_view text) {
  ui::LuMsgAdd(std::string(text) + "\n");
  ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
}

// ---------------------------------------------------------------------------
// Scanner

struct Token {
  int32_t kind = 0;  // 0 the end of the text
  double number = 0;
  int32_t symbol = -1;
  std::string text;
};

// Reading stops: the message has been written and nothing is run.
struct Abandon {};

class Scanner {
 public:
  explicit Scanner(std::string text) : s_(std::move(text)) {}

  Token LuYylex() {
    for (;;) {
      while (p_ < s_.size() && (s_[p_] == ' ' || s_[p_] == '\t')) ++p_;
      if (p_ + 1 < s_.size() && s_[p_] == '\\' && s_[p_ + 1] == '\n') {
        p_ += 2;
        continue;
      }
      break;
    }
    Token t;
    if (p_ >= s_.size()) return t;
    const char c = s_[p_];
    if (is_digit(c) || (c == '.' && p_ + 1 < s_.size() && is_digit(s_[p_ + 1]))) return number();
    if (c == '?') {
      ++p_;
      t.kind = kSymShow;
      t.symbol = LuTtySymFind("show");
      return t;
    }
    if (is_letter(c)) return name();
    if (c == '"') {
      const std::size_t close = s_.find('"', p_ + 1);
      if (close != std::string::npos) {
        t.kind = kTokString;
        t.text = s_.substr(p_ + 1, close - p_ - 1);
        p_ = close + 1;
        return t;
      }
    }
    if (c == '*' && p_ + 1 < s_.size() && s_[p_ + 1] == '*') {
      p_ += 2;
      t.kind = kTokPow;
      return t;
    }
    ++p_;
    t.kind = static_cast<unsigned char>(c);
    return t;
  }

 private:
  static bool is_digit(char c) { return c >= '0' && c <= '9'; }
  static bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

  Token number() {
    const std::size_t start = p_;
    while (p_ < s_.size() && is_digit(s_[p_])) ++p_;
    if (p_ < s_.size() && s_[p_] == '.') {
      ++p_;
      while (p_ < s_.size() && is_digit(s_[p_])) ++p_;
    }
    // An exponent letter counts only with digits behind it.
    if (p_ < s_.size() && (s_[p_] == 'e' || s_[p_] == 'E' || s_[p_] == 'd' || s_[p_] == 'D')) {
      std::size_t q = p_ + 1;
      if (q < s_.size() && (s_[q] == '+' || s_[q] == '-')) ++q;
      if (q < s_.size() && is_digit(s_[q])) {
        while (q < s_.size() && is_digit(s_[q])) ++q;
        p_ = q;
      }
    }
    Token t;
    t.kind = kTokNumber;
    std::string digits = s_.substr(start, p_ - start);
    for (char& ch : digits)
      if (ch == 'd' || ch == 'D') ch = 'e';
    if (!ui::LuParseNumber(digits, t.number)) t.number = std::strtod(digits.c_str(), nullptr);
    return t;
  }

  Token name() {
    const std::size_t start = p_;
    while (p_ < s_.size() && (is_letter(s_[p_]) || is_digit(s_[p_]) || s_[p_] == '_')) ++p_;
    const std::string n = s_.substr(start, p_ - start);
    Token t;
    t.symbol = LuTtySymFind(n);
    if (t.symbol < 0) t.symbol = LuTtySymInstall(n, std::nullopt, kSymUndef, 0);
    if (t.symbol < 0) throw Abandon{};
    t.kind = LuTtySymGet(t.symbol)->type;
    return t;
  }

  std::string s_;
  std::size_t p_ = 0;
};

// ---------------------------------------------------------------------------
// Parser

struct SyntaxError {};

// Which statement-level production takes a syntax error: the line's error
// production, or one of those of a statement that began with SHOW, an
// undefined name, or a builtin's or procedure's "(".
enum class Catch { Line, Show, Undefined, BuiltinArgs, ProcedureArgs };

class Parser {
 public:
  Parser(std::string text, std::vector<Word>& program) : scan_(std::move(text)), code_(program) {}

  int32_t parse() {
    try {
      depth_ = 1;
      push();  // the empty statement list
      for (;;) {
        const int32_t k = peek().kind;
        if (k == '\n' || k == 0) {
          if (k == '\n') take();
          LuProgCode(Op::Stop);
          return 1;
        }
        if (k == kSymShow) {
          show();
          LuProgCode(Op::Stop);
          return 1;
        }
        statement();
      }
    } catch (const SyntaxError&) {
      try {
        recover();
      } catch (const Abandon&) {
      }
    } catch (const Abandon&) {
    }
    code_.clear();
    code_.push_back(Word{});
    return 0;
  }

 private:
  // The parse stack: one state per symbol, as deep as the grammar's.
  void push() {
    if (++depth_ > kProgParseDepth) {
      error_line("yacc stack overflow");
      throw Abandon{};
    }
  }
  void reduce(int32_t symbols) {
    depth_ -= symbols;
    push();
  }

  Token& peek(std::size_t ahead = 0) {
    while (look_.size() <= ahead) look_.push_back(scan_.LuYylex());
    return look_[ahead];
  }
  Token take() {
    Token t = peek();
    look_.pop_front();
    push();
    return t;
  }
  Token expect(int32_t kind) {
    if (peek().kind != kind) fail();
    return take();
  }
  [[noreturn]] void fail() {
    error_line("syntax error");
    throw SyntaxError{};
  }

  void LuProgCode(Op op) {
    Word w;
    w.op = op;
    append(std::move(w));
  }
  void LuProgCode(int32_t n) {
    Word w;
    w.number = n;
    append(std::move(w));
  }
  void LuProgCodeNumber(double v) {
    Word w;
    w.op = Op::LuOpConstPush;
    append(std::move(w));
    Word l;
    l.literal = v;
    append(std::move(l));
  }
  void append(Word w) {
    if (static_cast<int32_t>(code_.size()) >= kProgWords) {
      error_line("Program too big");
      throw Abandon{};
    }
    code_.push_back(std::move(w));
  }

  const std::string& name_of(int32_t symbol) { return LuTtySymGet(symbol)->name; }

  void recover() {
    switch (catch_) {
      case Catch::Show: LuTtySymShow(*LuTtySymGet(LuTtySymFind("show"))); return;
      case Catch::Undefined: LuTtyErrorText(name_of(catch_symbol_), "is undefined"); return;
      case Catch::BuiltinArgs:
      case Catch::ProcedureArgs: LuTtyErrorText("Illegal argument in", name_of(catch_symbol_)); return;
      case Catch::Line:
        // The rest of the line up to its end is read and skipped.
        while (peek().kind != '\n' && peek().kind != 0) look_.pop_front();
        return;
    }
  }

  void show() {
    catch_ = Catch::Show;
    take();
    const Token& t = peek();
    const bool named = t.kind == kSymVar || t.kind == kSymConst || t.kind == kSymBltin ||
                       t.kind == kSymProc || t.kind == kSymUndef || t.kind == kSymShow;
    if (t.kind == '\n' || (named && peek(1).kind == '\n')) {
      int32_t symbol = LuTtySymFind("show");
      int32_t symbols = 2;
      if (t.kind != '\n') {
        symbol = take().symbol;
        symbols = 3;
      }
      take();
      reduce(symbols);
      LuTtySymShow(*LuTtySymGet(symbol));
      reduce(2);
      return;
    }
    expr();
    expect('\n');
    LuProgCode(Op::LuOpPrint);
    reduce(3);
    reduce(2);
  }

  void statement() {
    const Token& t = peek();
    switch (t.kind) {
      case kTokString: {
        Word w;
        w.op = Op::LuOpCommand;
        append(std::move(w));
        Word text;
        text.text = take().text;
        append(std::move(text));
        reduce(1);
        reduce(2);
        return;
      }
      case kSymProc: {
        const int32_t symbol = t.symbol;
        if (peek(1).kind == '=') return assign_to_builtin("is a builtin procedure");
        take();
        if (peek().kind != '(') fail();
        catch_ = Catch::ProcedureArgs;
        catch_symbol_ = symbol;
        const int32_t count = arglist();
        catch_ = Catch::Line;
        LuProgCode(Op::LuOpProc);
        LuProgCode(symbol);
        LuProgCode(count);
        reduce(2);
        reduce(2);
        return;
      }
      case kSymConst:
        if (peek(1).kind == '=') return assign_to_builtin("is a constant");
        break;
      case kSymBltin:
        if (peek(1).kind == '=') return assign_to_builtin("is a builtin function");
        break;
      case kSymVar:
      case kSymUndef:
        if (peek(1).kind == '=') return assignment();
        if (t.kind == kSymUndef) {
          catch_ = Catch::Undefined;
          catch_symbol_ = t.symbol;
          take();
          fail();
        }
        break;
      default: break;
    }
    expr(true);
    LuProgCode(Op::LuOpValue);
    reduce(1);
    reduce(2);
  }

  void assignment() {
    const Token name = peek();
    if (name.kind == kSymUndef) {
      catch_ = Catch::Undefined;
      catch_symbol_ = name.symbol;
    }
    take();
    take();
    expr();
    LuProgCode(Op::LuOpVarPush);
    LuProgCode(name.symbol);
    LuProgCode(Op::LuOpAssign);
    LuTtySym* s = LuTtySymGet(name.symbol);
    s->type = kSymVar;
    catch_ = Catch::Line;
    reduce(3);  // asgn
    reduce(1);  // stmt
    reduce(2);  // list
  }

  // CONST, BLTIN or PROC "=" expr: refused with the name and WHAT.
  void assign_to_builtin(const char* what) {
    const int32_t symbol = take().symbol;
    take();
    expr();
    LuTtyErrorText(name_of(symbol), what);
    throw Abandon{};
  }

  // arglist: "(" ")" or "(" exprlist ")"; returns the count.
  int32_t arglist() {
    expect('(');
    int32_t count = 0;
    if (peek().kind != ')') {
      expr();
      reduce(1);
      count = 1;
      while (peek().kind == ',') {
        take();
        expr();
        reduce(3);
        ++count;
      }
    }
    expect(')');
    reduce(count == 0 ? 2 : 3);
    return count;
  }

  // expr at the lowest precedence; AT_START when the expression begins a
  // statement, where a builtin's "(" takes errors of its arguments.
  void expr(bool at_start = false) {
    term(at_start);
    while (peek().kind == '+' || peek().kind == '-') {
      const Op op = take().kind == '+' ? Op::LuOpAdd : Op::LuOpSub;
      term(false);
      LuProgCode(op);
      reduce(3);
    }
  }
  void term(bool at_start) {
    unary(at_start);
    while (peek().kind == '*' || peek().kind == '/') {
      const Op op = take().kind == '*' ? Op::LuOpMul : Op::LuOpDiv;
      unary(false);
      LuProgCode(op);
      reduce(3);
    }
  }
  void unary(bool at_start) {
    const int32_t k = peek().kind;
    if (k == '-' || k == '+') {
      take();
      unary(false);
      if (k == '-') LuProgCode(Op::LuOpNegate);
      reduce(2);
      return;
    }
    power(at_start);
  }
  void power(bool at_start) {
    primary(at_start);
    if (peek().kind == kTokPow) {
      take();
      unary(false);
      LuProgCode(Op::LuOpPower);
      reduce(3);
    }
  }
  void primary(bool at_start) {
    const Token& t = peek();
    switch (t.kind) {
      case kTokNumber: LuProgCodeNumber(take().number); reduce(1); return;
      case kSymVar: {
        const int32_t symbol = take().symbol;
        LuProgCode(Op::LuOpVarPush);
        LuProgCode(symbol);
        LuProgCode(Op::LuOpEval);
        reduce(1);
        return;
      }
      case kSymConst: LuProgCodeNumber(LuTtySymGet(take().symbol)->value); reduce(1); return;
      case kSymBltin: {
        const int32_t symbol = take().symbol;
        if (peek().kind != '(') fail();
        const Catch outer = catch_;
        if (at_start) {
          catch_ = Catch::BuiltinArgs;
          catch_symbol_ = symbol;
        }
        const int32_t count = arglist();
        catch_ = outer;
        LuProgCode(Op::LuOpBltin);
        LuProgCode(symbol);
        LuProgCode(count);
        reduce(2);
        return;
      }
      case '(':
        take();
        expr();
        expect(')');
        reduce(3);
        return;
      default: fail();
    }
  }

  Scanner scan_;
  std::vector<Word>& code_;
  std::deque<Token> look_;
  int32_t depth_ = 0;
  Catch catch_ = Catch::Line;
  int32_t catch_symbol_ = -1;
};

// ---------------------------------------------------------------------------
// Machine

// A stop of the run: the message has been written.
struct RunError {};

[[noreturn]] void run_error(std::string_view text, std::string_view name) {
  LuTtyErrorText(text, name);
  throw RunError{};
}

[[noreturn]] void too_complex(const char* what) {
  ui::LuMsgAdd(std::string(what) + "\n");
  ui::LuMsgAdd(" Computation is too complex\n");
  ui::LuMsgFlush(ui::kClassError, ui::kOwnerNone);
  throw RunError{};
}

void LuProgPush(double v) {
  std::vector<Entry>& s = machine().stack;
  if (static_cast<int32_t>(s.size()) >= kProgStack) too_complex("Stack overflow");
  s.push_back(Entry{false, -1, v});
}

void push_symbol(int32_t symbol) {
  std::vector<Entry>& s = machine().stack;
  if (static_cast<int32_t>(s.size()) >= kProgStack) too_complex("Stack overflow");
  s.push_back(Entry{true, symbol, 0});
}

Entry pop() {
  std::vector<Entry>& s = machine().stack;
  if (s.empty()) too_complex("Stack underflow");
  Entry e = s.back();
  s.pop_back();
  return e;
}

double LuProgPop() {
  const Entry e = pop();
  if (!e.is_symbol) return e.value;
  const LuTtySym* s = LuTtySymGet(e.symbol);
  return s ? s->value : 0;
}

void builtin_error(int32_t error, std::string_view name) {
  switch (error) {
    case kBltinArgCount: run_error("Illegal number of arguments: ", name);
    case kBltinArgValue: run_error("Illegal argument value:", name);
    case kBltinNoValue: run_error("Cannot calculate function:", name);
    default: return;
  }
}

void call(const Word* w, bool function) {
  LuTtySym* s = LuTtySymGet(w[0].number);
  if (!s) throw RunError{};
  const int32_t count = w[1].number;
  if (s->type != (function ? kSymBltin : kSymProc) || !s->routine)
    run_error(s->name, function ? "is not a builtin function" : "is not a builtin procedure");
  if (count > 99) run_error(function ? "Too many arguments in function:" : "Too many arguments in procedure:", s->name);
  double args[99];
  for (int32_t i = count - 1; i >= 0; --i) args[i] = LuProgPop();
  int32_t error = kBltinOk;
  const double r = s->routine(args, count, error);
  builtin_error(error, s->name);
  if (function) LuProgPush(r);
}

void execute(const LuProgSink& sink) {
  std::vector<Word>& p = machine().program;
  std::size_t pc = 0;
  while (pc < p.size() && p[pc].op != Op::Stop) {
    const Op op = p[pc++].op;
    switch (op) {
      case Op::LuOpConstPush: LuProgPush(p[pc++].literal); break;
      case Op::LuOpVarPush: {
        const int32_t symbol = p[pc++].number;
        const LuTtySym* s = LuTtySymGet(symbol);
        if (!s) throw RunError{};
        if (s->type != kSymVar && s->type != kSymUndef) run_error(s->name, "is not a variable or undefined");
        push_symbol(symbol);
        break;
      }
      case Op::LuOpEval: {
        const Entry e = pop();
        LuTtySym* s = e.is_symbol ? LuTtySymGet(e.symbol) : nullptr;
        if (!s) throw RunError{};
        if (s->type == kSymUndef) run_error("Cannot evaluate undefined variable", s->name);
        LuProgPush(s->value);
        break;
      }
      case Op::LuOpAssign: {
        const Entry target = pop();
        const double v = LuProgPop();
        LuTtySym* s = target.is_symbol ? LuTtySymGet(target.symbol) : nullptr;
        if (!s || (s->type != kSymVar && s->type != kSymUndef))
          run_error("Assignment to non-variable", s ? s->name : std::string());
        s->type = kSymVar;
        s->value = v;
        LuProgPush(v);
        break;
      }
      case Op::LuOpAdd:
      case Op::LuOpSub:
      case Op::LuOpMul:
      case Op::LuOpDiv: {
        const double b = LuProgPop();
        const double a = LuProgPop();
        LuProgPush(op == Op::LuOpAdd ? a + b : op == Op::LuOpSub ? a - b : op == Op::LuOpMul ? a * b : a / b);
        break;
      }
      case Op::LuOpPower: {
        const double y = LuProgPop();
        const double x = LuProgPop();
        int32_t error = kBltinOk;
        const double r = LuProgPowerValue(x, y, error);
        builtin_error(error, "exponentiation");
        LuProgPush(r);
        break;
      }
      case Op::LuOpNegate: LuProgPush(-LuProgPop()); break;
      case Op::LuOpBltin:
      case Op::LuOpProc:
        call(&p[pc], op == Op::LuOpBltin);
        pc += 2;
        break;
      case Op::LuOpPrint: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "    %.10g\n", LuProgPop());
        ui::LuMsgAdd(buf);
        ui::LuMsgFlush(ui::kClassInformation, ui::kOwnerNone);
        break;
      }
      case Op::LuOpValue: {
        const double v = LuProgPop();
        if (sink.value) sink.value(LuProgValueToken(v));
        break;
      }
      case Op::LuOpCommand: {
        const std::string text = p[pc++].text;
        if (sink.command) sink.command(text);
        break;
      }
      case Op::Stop: break;
    }
  }
}

}  // namespace

bool LuProgRunning() { return machine().running; }

int32_t LuYyparse(std::string_view text) {
  ProgMachine& m = machine();
  if (m.running) return 0;
  m.program.clear();
  m.stack.clear();
  Parser parser{std::string(text), m.program};
  return parser.parse();
}

int32_t LuProgRun(std::string_view text, const LuProgSink& sink) {
  ProgMachine& m = machine();
  if (m.running) {
    LuTtyErrorText("A programming expression cannot be run while another one runs:",
                   "$" + std::string(text) + "$");
    return 0;
  }
  LuProgInitSymbols();
  std::string prepared(text);
  bool has_line_end = false;
  for (char& c : prepared) {
    if (c == '\r') c = '\n';
    has_line_end = has_line_end || c == '\n';
  }
  if (!has_line_end) prepared.push_back('\n');
  if (LuYyparse(prepared) == 0) return 0;
  m.running = true;
  int32_t result = 1;
  try {
    execute(sink);
  } catch (const RunError&) {
    result = 0;
  }
  m.running = false;
  m.program.clear();
  m.stack.clear();
  return result;
}

}  // namespace frontend

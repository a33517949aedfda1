#pragma once
// The reader and scanner of menu descriptions, shared by the parser and the
// error report: the stack of open files, the built-in lines, the line
// count, the tokens, and the variable table.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/menulang/menuread.h"

namespace ui::menulang {

// Keyword roles in the grammar.
enum class Role : int32_t {
  ItemType, TextAttr, ListAttr, NumberAttr, PosAttr, BoundsAttr, CbkAttr, FlagAttr,
  DefineList, MenuBar, PopUp, ToolBar, RefCopy, RefJump, OrvelDbs, OrvelJnl,
};
struct KeywordInfo {
  const char* text;
  Role role;
  int32_t a = 0;  // item type or attribute number
  int32_t b = 0;  // InputField value kind
};
// The keyword of a token number, null for none.
const KeywordInfo* keyword_of(int32_t token);

enum class Tok : int32_t { End, Name, Variable, String, Integer, Real, Include, Keyword, Punct };
struct Token {
  Tok kind = Tok::End;
  std::string text;    // NAME, STRING, keyword text
  int32_t ival = 0;    // INTEGER, VARIABLE index, keyword token
  double dval = 0.0;   // REAL
  char punct = 0;
};

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
struct Stream {
  std::string name;
  std::unique_ptr<std::FILE, FileCloser> file;
  int32_t line_feeds = 0;
  uint64_t device = 0, inode = 0;
  std::vector<int> pushback;  // characters given back while an include is read
};

struct Variable {
  std::string name;
  double value = 0.0;
};

class Scanner {
 public:
  Scanner() = default;
  // The built-in lines, read when no file is open; none ends the input
  // with the last file.
  void set_lines(const char* const* lines) { lines_ = lines; }
  // Opens a file as the current stream; false when it cannot be opened.
  bool push_file(const std::string& path, const std::string& name_as_written);
  // Whether the file is already being read.
  bool is_open(const std::string& path) const;
  std::size_t depth() const { return streams_.size(); }
  Token next();
  int32_t line() const { return line_; }
  const std::vector<Stream>& streams() const { return streams_; }
  bool reading_builtin() const { return streams_.empty(); }
  bool has_builtin_lines() const { return lines_ != nullptr; }
  const std::string& case_note() const { return case_note_; }
  // Variables.
  int32_t find_variable(const std::string& name);
  void assign(const std::string& name, double value);  // creates when missing
  void set_variable(int32_t index, double value);
  double variable(int32_t index) const;
  const std::vector<Variable>& variables() { ensure_variables(); return vars_; }

 private:
  int get();
  void unget(int c);
  void ensure_variables();
  Token identifier(std::string text);
  Token number(int first);
  Token string_constant();
  Token interval_token(int c);

  const char* const* lines_ = nullptr;
  std::size_t line_index_ = 0, line_pos_ = 0;
  int32_t builtin_line_feeds_ = 0;
  std::vector<Stream> streams_;
  std::vector<int> pushback_;
  std::vector<int> builtin_pushback_;
  int32_t line_ = 1;
  bool interval_ = false;
  std::string case_note_;
  std::vector<Variable> vars_;
  bool vars_made_ = false;
};

}  // namespace ui::menulang

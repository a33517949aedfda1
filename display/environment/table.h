#pragma once
// A one-line print table of the extended print module as the environment
// prints use it: defined anew under its name (a table of that name is
// released first), title lines cut to their width, text lines and rows
// written with the page viewer's stop request asked after each.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace display::environment {

// TEXT without trailing blanks and NUL characters.
std::string trimmed(std::string_view text);

struct Field {
  std::string name;  // short header
  std::string text;  // explanatory text
  const char* type;  // "A", "I", "F" or "E"
  int32_t width;
  int32_t decimals;
};

class PrintTable {
 public:
  // Defines and activates table NAME; false when the print module refused.
  bool open(std::string_view name, const std::vector<std::string>& titles, std::size_t title_width,
            const std::vector<Field>& fields);
  // Releases the table (also when it was not opened).
  void close();
  ~PrintTable() { close(); }

  // Each returns false when the print is to end: a stop request (status
  // -1) or a failure of the print module (status 1 when STATUS was 0).
  bool line(std::string_view text, int32_t& status);
  bool blank(int32_t count, int32_t& status);
  bool row(int32_t& status);
  bool nomenclature(int32_t& status);
  bool page(int32_t mode, int32_t& status);
  bool room(int32_t lines, int32_t& status);

  void put(int32_t seq, float value);
  void put(int32_t seq, int32_t value);
  void put(int32_t seq, std::string_view text);
  // Free text from field SEQ on, over the following fields.
  void free_text(int32_t seq, std::string_view text);

  int32_t id() const { return table_; }
  int32_t module_status() const { return module_status_; }

 private:
  bool done(int32_t st, int32_t& status);
  std::string name_;
  int32_t table_ = 0;
  int32_t module_status_ = 0;
};

// A function of the FUN table as the prints read it: its type (trimmed),
// its three text lines and parameters.
struct FunctionRow {
  std::string type;
  std::vector<std::string> text;
  std::vector<float> par;
  // Reads NPAR parameters of NAME; false when it cannot be read.
  bool read(std::string_view name, int32_t npar);
  // Parameter I (1-based); 0 beyond those read.
  float p(int32_t i) const;
  std::string description() const { return text.empty() ? std::string() : trimmed(text[0]); }
};

// VALUE written by the run-time FORMAT ("(F7.3)", "(1PE10.3)"), right-adjusted
// in WIDTH columns.
std::string formatted(float value, std::string_view format, int32_t width);
// VALUE in the compact "Pretty" form with NSIG significant digits,
// left-adjusted in WIDTH columns.
std::string pretty(float value, int32_t nsig, int32_t width);
// N left-adjusted in WIDTH columns, or centred.
std::string integer_left(int32_t n, int32_t width);
std::string integer_centred(int32_t n, int32_t width);
// TEXT placed from 1-based COLUMN on in LINE, which grows as needed.
void place(std::string& line, int32_t column, std::string_view text);

// Nearest integer of a stored real count.
int32_t nearest(float value);

}  // namespace display::environment

// The prints of the FUN table: one function's ordinates (EFPRFN), a
// constant damping function (EFPRDC), the statistics table of the wave
// spectra of one kind (EFPRWS) and a spreading function with its
// directional weights (EFPRSF).

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/msg/message.h"
#include "base/print/print.h"
#include "base/xprint/xprint.h"
#include "display/environment/environment.h"
#include "display/environment/table.h"
#include "envfat/access/access.h"
#include "envfat/frame/frame.h"
#include "numerics/spectra/spectra.h"

namespace display::environment {

namespace {

// Each print reads one function row and lays it out through a PrintTable: the columns are opened,
// headings and page follow, then values are put by column number and sent row by row. The spectrum
// statistics keep their table between calls, so a caller opens it, adds rows and closes it in
// separate steps. The other prints use a local table and finish within one call. A print step that
// returns false, as on a stop, ends the routine at once, so no further rows are sent.
constexpr float kPi = 3.14159265f;

using Function = FunctionRow;

// Cuts a description for use as a title line; a shorter text is returned whole.
std::string first44(const std::string& s) { return s.substr(0, std::min<std::size_t>(s.size(), 44)); }

// --- EFPRWS ------------------------------------------------------------------------------------

struct SpectrumKind {
  const char* type;
  const char* title;
  std::vector<Field> fields;  // after Name, Hs and the period
  // Parameter numbers counted from 1, in step with the fields above: entry i fills the column of
  // field i. Both lists of a kind must have the same length, or values would land under the wrong
  // heading or in no column.
  std::vector<int32_t> parameters;
};

// The list is built at the first call and not changed afterwards, so pointers to its entries stay
// valid between the calls of a print.
const std::vector<SpectrumKind>& spectrumKinds() {
  static const std::vector<SpectrumKind> k = {
      {"WAV-SPC-PM", "Pierson-Moskowitz Wave Spectra", {{"OmgP", "Angular peak frequency", "F", 6, 3}}, {4}},
      {"WAV-SPC-ISSC", "ISSC Wave Spectra", {{"OmgP", "Angular peak frequency", "F", 6, 3}}, {4}},
      {"WAV-SPC-JONSWAP",
       "Jonswap Wave Spectra",
       {{"OmgP", "Angular peak frequency", "F", 6, 3},
        {"Alhpa", "Slope parameter", "E", 9, 3},
        {"Gamma", "Peak enhancement factor", "F", 7, 3},
        {"SigmaA", "Left width", "F", 7, 3},
        {"SigmaB", "Right width", "F", 7, 3}},
       {4, 5, 6, 7, 8}},
      {"WAV-SPC-GAMMA",
       "General Gamma Wave Spectra",
       {{"L-para", "L-parameter", "F", 6, 3}, {"N-para", "N-parameter", "F", 6, 3}},
       {5, 6}},
      {"WAV-SPC-TH",
       "Thorsethaugen Wave Spectra",
       {{"OmgP", "Angular peak frequency", "F", 6, 3}, {"Tp", "Peak period", "F", 6, 3}},
       {4, 5}},
      {"WAV-SPC-OCHIHUBB",
       "Ochi-Hubble Wave Spectra",
       {{"HsS", "Significant wave height of swell-part", "F", 6, 3},
        {"TpS", "Peak period of swell-part", "F", 6, 3},
        {"GammS", "Shape parameter of swell-part", "E", 9, 3},
        {"HsW", "Significant wave height of wind-part", "F", 6, 3},
        {"TpW", "Peak period of wind-part", "F", 6, 3},
        {"GammW", "Shape parameter of wind-part", "E", 9, 3}},
       {4, 5, 6, 7, 8, 9}},
      {"WAV-SPC-USER", "User-Specified Wave Spectra", {}, {}},
  };
  return k;
}

// The type must match in full once blanks are trimmed. A type that is not listed gives null, and
// callers must test for it.
const SpectrumKind* kindOf(const std::string& type) {
  const std::string t = trimmed(type);
  for (const SpectrumKind& k : spectrumKinds())
    if (t == k.type) return &k;
  return nullptr;
}

// What has to survive from opening to closing the statistics table: the open table and the kind
// that decides its columns. There is one such object, so two of these prints cannot be open at the
// same time.
struct SpectrumTable {
  PrintTable table;
  const SpectrumKind* kind = nullptr;
};
SpectrumTable& spectrumTable() {
  static SpectrumTable* s = new SpectrumTable;  // lives for the run
  return *s;
}

}  // namespace

// The order in which the kinds are to be printed, which differs from the order of the definitions
// above. A new kind has to be added to both lists.
const std::vector<std::string>& spectrum_kind_order() {
  static const std::vector<std::string> order = {"WAV-SPC-PM",   "WAV-SPC-JONSWAP", "WAV-SPC-GAMMA", "WAV-SPC-USER",
                                                 "WAV-SPC-TH",   "WAV-SPC-OCHIHUBB", "WAV-SPC-ISSC"};
  return order;
}

// Action 1 opens the table for the kind of the named function, action 2 adds that function as a
// row, and action 3 closes the table. The name is read before the action is looked at, so it must
// be that of a stored function in all three cases, also for closing.
void EFPRWS(int32_t action, std::string_view name, int32_t& status) {
  status = 0;
  if (action < 1 || action > 3) {
    status = -1;
    return;
  }
  Function f;
  if (!f.read(name, 9)) return;
  SpectrumTable& s = spectrumTable();
  if (action == 3) {
    s.table.close();
    s.kind = nullptr;
    return;
  }
  if (action == 1) {
    const SpectrumKind* k = kindOf(f.type);
    // An unlisted type is no error: no table is opened and the status stays 0.
    if (k == nullptr) return;
    const bool issc = std::string_view(k->type) == "WAV-SPC-ISSC";
    std::vector<Field> fields = {{"Name", "Name of the wave spectrum", "A", 8, 0},
                                 {"Hs", "Significant wave height", "E", 9, 3},
                                 {issc ? "T1" : "Tz", issc ? "Mean period" : "Zero upcrossing period", "F", 7, 3}};
    fields.insert(fields.end(), k->fields.begin(), k->fields.end());
    base::PTPREP();
    if (!s.table.open("WSPFUN", {k->title}, 72, fields)) {
      status = -1;
      return;
    }
    // Set only after the table is open, since rows are accepted on the strength of this pointer
    // and the table number.
    s.kind = k;
    if (!s.table.nomenclature(status) || !s.table.blank(2, status)) return;
    s.table.page(2, status);
    return;
  }
  if (s.kind == nullptr || s.table.id() == 0) return;
  s.table.put(1, trimmed(name));
  s.table.put(2, f.p(2));
  s.table.put(3, f.p(3));
  // Columns 1 to 3 are the name, the height and the period, so entry i goes to column i + 4. For
  // Jonswap, i = 2 puts parameter 6, the peak enhancement factor, in column 6.
  for (std::size_t i = 0; i < s.kind->parameters.size(); ++i)
    s.table.put(static_cast<int32_t>(i + 4), f.p(s.kind->parameters[i]));
  s.table.row(status);
}

// --- EFPRFN ------------------------------------------------------------------------------------

void EFPRFN(int32_t kind, int32_t destination, std::string_view name, int32_t& status) {
  status = 0;
  int32_t number = 0;
  // Kinds above 3 are labelled with a number looked up from the name; if the lookup fails, its
  // status is returned and nothing is printed.
  if (kind > 3) {
    envfat::EFGNUM(name, number, status);
    if (status != 0) return;
  }
  Function f;
  if (!f.read(name, 10)) return;
  const bool screen = destination == 1;
  // The number of pairs side by side: three on the screen, one in a file. It sets both the number
  // of columns and the step through the points.
  const int32_t a = screen ? 3 : 1;
  std::string label = trimmed(name), head = "Print of response spectrum/function: ", indent = "    ";
  if (kind == 1) head = "Print of wave spectrum: ", indent = "   ";
  if (kind >= 4) {
    label = std::to_string(number);
    head = kind == 4   ? "Print of cross response spectrum: "
           : kind == 5 ? "Print of auto response spectrum: "
           : kind == 6 ? "Print of short term response: "
                       : "Print of response spectrum: ";
    indent = "   ";
  }
  std::vector<std::string> titles;
  // In a file the heading text goes into the table titles. On the screen the titles stay empty and
  // the same text is printed as plain lines after the table is opened.
  if (!screen) {
    titles.push_back(head + label);
    if (!f.description().empty()) titles.push_back(first44(f.description()));
  }
  std::vector<Field> fields;
  for (int32_t i = 0; i < a; ++i) {
    if (kind == 6) {
      // A short-term response: its value per sea state, against the
      // period of the sea state's spectrum.
      fields.push_back({"Period", "Period of the sea state", "E", 10, 3});
      fields.push_back({"Response", "Short term response", "E", 10, 3});
    } else {
      fields.push_back({"Freq", "Angular frequency", "E", 10, 3});
      fields.push_back({"Ordinate", "Spectrum/function ordinate", "E", 10, 3});
    }
  }
  PrintTable t;
  base::PTPREP();
  if (!t.open("DMPSPC", titles, 72, fields)) {
    status = -1;
    return;
  }
  if (screen) {
    if (!t.blank(2, status) || !t.line(indent + head + label, status)) return;
    if (!f.description().empty() && !t.line("   " + f.description(), status)) return;
  }
  if (!t.blank(1, status) || !t.page(2, status)) return;
  std::vector<float> x(kMaxOrdinates), y(kMaxOrdinates);
  int32_t read = 0, st = 0;
  envfat::EFGFUV(name, read, x, y, st);
  if (st != 0) return;
  // The rows come from the ordinates read: the stored count may claim more.
  const int32_t n = std::clamp(std::min(nearest(f.p(1)), read), 0, kMaxOrdinates);
  if (f.type == "WAV-SPC-GAMMA") {
    if (!t.line("No spectrum ordinates exist for a general gamma spectrum", status)) return;
  } else {
    // The rows go under blank headings of the print unit.
    const std::string blank[1] = {" "};
    // The headings are blanked after the page with the column headings has been started, so that
    // page keeps them while pages begun by later rows do not repeat them.
    base::MAIHDG(blank, 1, false);
    base::SUBHDG(blank, 1, false);
    base::TABHDG(blank, 1);
    // Point first + j goes to columns 2j + 1 and 2j + 2. Seven points on the screen make rows
    // starting at 0, 3 and 6; the last has one pair and its other columns get no value.
    for (int32_t first = 0; first < n; first += a) {
      for (int32_t j = 0; j < a && first + j < n; ++j) {
        t.put(2 * j + 1, x[static_cast<std::size_t>(first + j)]);
        t.put(2 * j + 2, y[static_cast<std::size_t>(first + j)]);
      }
      if (!t.row(status)) return;
    }
  }
  t.blank(1, status);
}

// --- EFPRDC ------------------------------------------------------------------------------------

void EFPRDC(int32_t destination, std::string_view name, std::string_view description,
            std::span<const float> parameters, int32_t& status) {
  status = 0;
  const std::string d = trimmed(description);
  std::vector<std::string> titles = {"Print of constant damping: " + trimmed(name)};
  if (!d.empty()) titles.push_back(first44(d));
  PrintTable t;
  base::PTPREP();
  if (!t.open("EQUDAM", titles, 72, {{"Freq", "Dummy text string", "E", 10, 3}})) return;
  int32_t st = 0;
  if (destination == 1) {
    if (!t.blank(1, st) || !t.line("Print of constant damping function: " + trimmed(name), st)) return;
    if (!d.empty() && !t.line(d, st)) return;
  }
  if (!t.blank(2, st)) return;
  std::string line = "Damping as fraction of critical damping: ";
  // A function without parameters is printed as damping 0 instead of reading an empty span.
  place(line, 43, pretty(parameters.empty() ? 0.0f : parameters[0], 3, 10));
  if (!t.line(trimmed(line), st)) return;
  t.blank(1, st);
}

// --- EFPRSF ------------------------------------------------------------------------------------

std::vector<float> spreading_directions(float spacing) {
  // The count is the rounded number of steps plus one, held between 2 and 360. A spacing of 0.6
  // gives 301; 0.5 would give 361 and is cut to 360. The spacing must not be zero, because it
  // divides.
  const int32_t m = std::min(nearest(180.0f / spacing) + 1, 360);
  std::vector<float> r(static_cast<std::size_t>(std::max(m, 2)));
  r.front() = -kPi / 2;
  for (std::size_t k = 1; k + 1 < r.size(); ++k) r[k] = r[k - 1] + spacing * kPi / 180.0f;
  // The last direction is set and not stepped to, so the range ends at exactly 90 degrees and the
  // last step takes up the remainder. A spacing of 55 gives -90, -35, 20 and 90.
  r.back() = kPi / 2;
  return r;
}

void EFPRSF(std::string_view name, int32_t orientation, float spacing, int32_t& status) {
  status = 0;
  Function f;
  // A missing function does not return here: the table is still opened with its headings, and the
  // routine leaves before any row.
  const bool have = f.read(name, 3);
  const bool cos = have && f.type == "WAV-SPR-COS";
  // Only the cosine type computes its directions from the spacing, so other types accept any
  // value. The test comes before the print is prepared, so a refusal leaves no output, and it also
  // turns away values that are not finite.
  if (cos && !(std::isfinite(spacing) && spacing > kMinSpacing)) {
    base::MSGPUT("Spacing too small. Max value is:");
    base::MSGARE(1, kMinSpacing, "Pretty", 7);
    base::MSGPUT("Cannot print wave spreading function:");
    base::MSGATX(1, trimmed(name));
    base::MSGUSE(2);
    status = -1;
    return;
  }
  PrintTable t;
  base::PTPREP();
  if (!t.open("WSFUNC", {"Wave Spreading Functions"}, 72,
              {{"Name", "Name of the wave spreading function", "A", 8, 0},
               {"Direction", "Relative wave direction", "F", 9, 3},
               {"Weight", "Weight of the wave direction", "E", 10, 3},
               {"Description", "Description of the wave spreading function", "A", orientation == 1 ? 70 : 40, 0}})) {
    status = -1;
    return;
  }
  if (!t.blank(2, status) || !t.page(2, status)) return;
  if (!have) return;
  std::vector<float> dir, weight;
  if (cos) {
    dir = spreading_directions(spacing);
    weight.assign(dir.size(), 0.0f);
    float total = 0.0f;
    // The first parameter, rounded to a whole number, shapes the weights, which are filled in for
    // the directions just made.
    numerics::EFSPRW(nearest(f.p(1)), dir.data(), static_cast<int32_t>(dir.size()), weight.data(), total);
  } else {
    std::vector<float> x(kMaxOrdinates), y(kMaxOrdinates);
    int32_t n = 0, st = 0;
    envfat::EFGFUV(name, n, x, y, st);
    if (st != 0) return;
    // The count is held to the size of the buffers before it is used to form the end of the copied
    // range.
    n = std::clamp(n, 0, kMaxOrdinates);
    dir.assign(x.begin(), x.begin() + n);
    weight.assign(y.begin(), y.begin() + n);
  }
  for (std::size_t i = 0; i < dir.size(); ++i) {
    if (i == 0) t.put(1, trimmed(name));
    // Directions are held in radians for both types and printed in degrees: a stored point at 0.5
    // appears as 28.648.
    t.put(2, dir[i] * 180.0f / kPi);
    t.put(3, weight[i]);
    if (i == 0) t.put(4, f.description());
    if (!t.row(status)) return;
  }
}

}  // namespace display::environment
